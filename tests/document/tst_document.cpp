// The document on models and files made for the test: which changes it takes, how they become
// undo steps, derived values, and the clean state across load, write, undo and redo.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

#include "document/document.h"
#include "support/modelfile.h"

using namespace vn2;
using Action = std::function<void(Document&)>;
// Qt Test stores data columns as QVariant, so a std::function needs this registration before it
// can be a column type. The same holds for the two enums. FieldRef needs it to be read back from
// the arguments a signal spy recorded.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(vn2::RecordKind)
Q_DECLARE_METATYPE(vn2::DataFileKind)
Q_DECLARE_METATYPE(vn2::FieldRef)

namespace {

// Offsets of the save file, typed from the layout so that the test does not borrow the schema.
constexpr qint64 SvKnight = 763, KnightStride = 85, OffenceAt = 31;
// An address is start + record * stride + offset. Country 2's flag is at 159728 + 2 * 467 + 459 =
// 161121.
constexpr qint64 SvCountry = 159728, CountryStride = 467, FlagAt = 459;
constexpr qint64 SyozokuAt = 51, SyozaiAt = 52;
// SlotsAt is where a city's list of knights begins. Each slot takes two bytes, so slot 12 of city
// 4 is at 98194 + 4 * 2797 + 67 + 2 * 12 = 109473.
constexpr qint64 SvCity = 98194, CityStride = 2797, SlotsAt = 67;

// Gives the schema index of a field; slot stays -1 for a field that is not a list.
int field(RecordKind kind, const char* name, int slot = -1) {
    const int i = SchemaOf(kind).fieldIndex(name, slot);
    // A mistyped name stops the whole run here, so that -1 is not passed on to the document as if
    // it were a field.
    if (i < 0)
        qFatal("no field %s", name);
    return i;
}

int knight(const char* name) {
    return field(RecordKind::Knight, name);
}

// Positions where two files differ, in ascending order. Only the length both have is compared, so
// bytes past the end of the shorter one are not listed.
QList<qint64> differences(const QByteArray& a, const QByteArray& b) {
    QList<qint64> out;
    for (qint64 i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << i;
    return out;
}

} // namespace

// Qt Test runs the private slots in order, each with a fresh temporary directory from init(). A
// slot ending in _data fills the rows for the slot of the same name. As the class is defined in a
// .cpp file, its moc output has to be included after it, at the end.
class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void whatItTakes_data();
    void whatItTakes();
    void derivedScale();
    void steps_data();
    void steps();
    void cleanAcrossLoadWriteUndoRedo();
    void flagThatCannotBeClearedKeepsTheHistory();
    void failedLoadKeepsEverything();
    void replacedJustAfterTheWriteKeepsTheEdits();
    void replayedStepsAreAnnounced();
    void moveKnightBytes();
    void moveToFullCityRefused();
    void fixesAsOneStep();

private:
    // Writes the model as a data file into the test's directory and returns the full path.
    QString writeFile(const EditModel& m, const QString& name = QStringLiteral("Dinar01.vn2"));
    std::unique_ptr<QTemporaryDir> dir;
};

// Runs before every test function and before every data row, so no test finds files left by
// another.
void TestDocument::init() {
    dir = std::make_unique<QTemporaryDir>();
}

void TestDocument::cleanup() {
    // Destroying the QTemporaryDir also removes the files the test wrote into it.
    dir.reset();
}

QString TestDocument::writeFile(const EditModel& m, const QString& name) {
    const QString path = dir->filePath(name);
    // qFatal is used because QVERIFY returns without a value, which a function returning QString
    // cannot do.
    if (!test::WriteBytes(path, test::MakeFileBytes(m)))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestDocument::whatItTakes_data() {
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    // The values must be streamed in the order of the addColumn calls above, with the same types.
    // The name is turned into a QString because the column is declared as one.
    const auto row = [](const char* what, DataFileKind file, RecordKind kind, const char* name,
                        int slot, int record, int value, bool accepted) {
        QTest::newRow(what) << file << kind << QString::fromLatin1(name) << slot << record << value
                            << accepted;
    };
    constexpr auto Sv = DataFileKind::Save;
    constexpr auto Sc = DataFileKind::Scenario1;
    // Knight 3 holds Hp 12000, above the limit 9999, as the file had it.
    row("Offence at its upper limit", Sv, RecordKind::Knight, "Offence", -1, 3, 999, true);
    // 999 and 1000 together pin the upper limit as inclusive.
    row("Offence above its limit", Sv, RecordKind::Knight, "Offence", -1, 3, 1000, false);
    row("Offence below its limit", Sv, RecordKind::Knight, "Offence", -1, 3, -1, false);
    row("Lv below its limit of 1", Sv, RecordKind::Knight, "Lv", -1, 3, 0, false);
    // The value already held is accepted though it breaks the limit, so a file with odd values can
    // be passed through unchanged. The test sets this 12000 before the document adopts the model.
    row("Hp outside the limits, as the file holds it", Sv, RecordKind::Knight, "Hp", -1, 3, 12000,
        true);
    // The exemption is for the held value only: 12001 is refused, while 9999 in the next row is an
    // ordinary change into the range.
    row("Hp outside the limits, another value", Sv, RecordKind::Knight, "Hp", -1, 3, 12001, false);
    row("Hp outside the limits, brought within", Sv, RecordKind::Knight, "Hp", -1, 3, 9999, true);
    row("Sex is read-only", Sv, RecordKind::Knight, "Sex", -1, 3, 2, false);
    row("KisiNo is read-only", Sv, RecordKind::Knight, "KisiNo", -1, 3, 5, false);
    // Knights are counted from 0 and the last is 246, so 247 is the first index past the end.
    row("no knight 247", Sv, RecordKind::Knight, "Offence", -1, 247, 5, false);
    row("no knight -1", Sv, RecordKind::Knight, "Offence", -1, -1, 5, false);
    row("Item of the last country", Sv, RecordKind::Country, "Item", 126, 5, 200, true);
    // Six countries means indexes 0 to 5. The row above takes record 5, this one the first index
    // after it.
    row("no country after the file's six", Sv, RecordKind::Country, "Item", 0, 6, 1, false);
    row("a knight slot of a city", Sv, RecordKind::City, "SyozokuKisiNo", 79, 21, 333, true);
    row("the play month", Sv, RecordKind::Global, "MM", -1, 0, 12, true);
    row("the play month 13", Sv, RecordKind::Global, "MM", -1, 0, 13, false);
    // The schema knows these fields for every kind of file, so the index is found. The refusal has
    // to come from the document, which knows that its model is a scenario.
    row("a scenario has no knight slots", Sc, RecordKind::City, "SyozokuKisiNo", 0, 0, 1, false);
    row("a scenario has no play date", Sc, RecordKind::Global, "YYYY", -1, 0, 1200, false);
    row("a scenario has no countries", Sc, RecordKind::Country, "Item", 0, 0, 1, false);
    row("a scenario's knight", Sc, RecordKind::Knight, "Offence", -1, 246, 500, true);
}

// Checks one row in three ways that must agree: accepts(), a single setField(), and a bulk
// setFields() that holds a change known to be good next to the row's own.
void TestDocument::whatItTakes() {
    QFETCH(DataFileKind, file);
    QFETCH(RecordKind, kind);
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(int, record);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    EditModel m = test::MakePlausibleModel(file);
    // Changed before adopt(), so that the document takes 12000 as the value from the file and not
    // as an edit.
    m.knights[3].Hp = 12000;
    Document doc;
    doc.adopt(m);
    const int f = SchemaOf(kind).fieldIndex(name.toStdString(), slot);
    QVERIFY(f >= 0);
    const FieldRef ref{kind, record, f};
    QCOMPARE(doc.accepts(ref, value), accepted);
    // accepted is tested first so that value() is not asked about records such as -1 or 247.
    const bool same = accepted && doc.value(kind, record, f) == value;
    // setField() tells whether something changed, not whether the value is allowed. For the Hp
    // 12000 row accepts() is true and setField() is false.
    QCOMPARE(doc.setField(kind, record, f, value), accepted && !same);
    if (accepted)
        QCOMPARE(doc.value(kind, record, f), value);
    // Refused alone, refused in a bulk change too: nothing of the bulk change is applied.
    const int offence = knight("Offence");
    // The good change comes first in the list, so a bulk change that was applied one by one would
    // leave 555 behind when the second is refused.
    const int changed = doc.setFields({{{RecordKind::Knight, 0, offence}, 555}, {ref, value}},
                                      QStringLiteral("bulk"));
    // Only "more than none" is checked, since the row's own value was already set above and no
    // longer counts as new.
    QCOMPARE(changed > 0, accepted);
    QCOMPARE(doc.value(RecordKind::Knight, 0, offence), accepted ? 555 : m.knights[0].Offence);
}

// A city's scale (Kibo) follows from its defence (Bougyodo), but only when the defence is changed.
// A scale that came with the file stays as it is until then.
void TestDocument::derivedScale() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.cities[2].Bougyodo = 300;
    m.cities[2].Kibo = 6; // not what the defence gives: the file's own
    Document doc;
    doc.adopt(m);
    QSignalSpy changed(&doc, &Document::fieldChanged);
    const int defence = field(RecordKind::City, "Bougyodo");
    const int scale = field(RecordKind::City, "Kibo");
    QVERIFY(doc.setField(RecordKind::City, 2, defence, 450));
    // The file's 6 gives way to 4, the scale for a defence of 450, within the same step as the
    // defence.
    QCOMPARE(doc.model().cities[2].Kibo, 4);
    QCOMPARE(changed.count(), 2); // the defence and the scale
    QCOMPARE(doc.stepCount(), 1);
    doc.undo();
    QCOMPARE(doc.model().cities[2].Bougyodo, 300);
    // Undo puts back the stored 6 and does not derive the scale anew from 300; otherwise the
    // document would differ from its file and could not be clean.
    QCOMPARE(doc.model().cities[2].Kibo, 6);
    QVERIFY(doc.isClean());
    // The same defence again derives nothing.
    QVERIFY(!doc.setField(RecordKind::City, 2, defence, 300));
    QCOMPARE(doc.model().cities[2].Kibo, 6);
    // A bulk change that gives the scale with its defence: the scale is what the defence gives,
    // or the change is refused whole.
    QCOMPARE(
        doc.setFields({{{RecordKind::City, 2, scale}, 9}, {{RecordKind::City, 2, defence}, 750}},
                      QStringLiteral("restore")),
        0);
    // A scale of 9 does not fit a defence of 750, so neither value is taken and the pair stays at
    // 6 and 300.
    QCOMPARE(doc.model().cities[2].Kibo, 6);
    QCOMPARE(doc.model().cities[2].Bougyodo, 300);
    QCOMPARE(
        doc.setFields({{{RecordKind::City, 2, scale}, 7}, {{RecordKind::City, 2, defence}, 750}},
                      QStringLiteral("restore")),
        1);
    // Both fields changed, the scale from 6 to 7 and the defence from 300 to 750, yet the call
    // returned 1. The result is therefore not a count of fields.
    QCOMPARE(doc.model().cities[2].Kibo, 7);
    QCOMPARE(doc.model().cities[2].Bougyodo, 750);
}

// Each row is an action on a fresh document, the number of steps it should leave, and the text
// undo should then show: the label of the last field, or the name given to a bulk change.
void TestDocument::steps_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("undoText");
    // The actions capture this by value, because they run after this function has returned.
    const auto set = [](Document& d, int record, const char* name, int v) {
        d.setField(RecordKind::Knight, record, knight(name), v);
    };
    QTest::newRow("typing into one field") << Action([=](Document& d) {
        // Three changes to the same field in a row merge into one step, as a user typing 123 would
        // expect.
        for (int v : {1, 12, 123})
            set(d, 3, "Offence", v);
    }) << 1 << QStringLiteral("攻撃力");
    // When merging brings the field back to where the step began, the step vanishes and the
    // document is clean again.
    QTest::newRow("typed back to the file's value") << Action([=](Document& d) {
        const int was = d.value(RecordKind::Knight, 3, knight("Offence"));
        set(d, 3, "Offence", 1);
        set(d, 3, "Offence", was);
    }) << 0 << QString();
    QTest::newRow("two fields") << Action([=](Document& d) {
        set(d, 3, "Offence", 1);
        set(d, 3, "Defence", 1);
    }) << 2 << QStringLiteral("防御力");
    // A change merges only with the latest step. The Defence step lies between, so the second
    // Offence change starts a third one.
    QTest::newRow("back to the first field") << Action([=](Document& d) {
        set(d, 3, "Offence", 1);
        set(d, 3, "Defence", 1);
        set(d, 3, "Offence", 2);
    }) << 3 << QStringLiteral("攻撃力");
    // Picks from a list do not merge as typed numbers do. The remainder keeps the value within 0
    // to 61: from 61 the picks are 0 and 1, so both differ from the start and from each other.
    QTest::newRow("a pick list twice") << Action([=](Document& d) {
        const int was = d.value(RecordKind::Knight, 3, knight("Class"));
        set(d, 3, "Class", (was + 1) % 62);
        set(d, 3, "Class", (was + 2) % 62);
    }) << 2 << QStringLiteral("職業");
    QTest::newRow("typing ended between") << Action([=](Document& d) {
        set(d, 3, "Offence", 1);
        // Ends the merging explicitly, so the next change to the same field opens a new step.
        d.endTyping();
        set(d, 3, "Offence", 2);
    }) << 2 << QStringLiteral("攻撃力");
    QTest::newRow("one field of two knights") << Action([=](Document& d) {
        set(d, 3, "Offence", 1);
        set(d, 4, "Offence", 1);
    }) << 2 << QStringLiteral("攻撃力");
    QTest::newRow("typing after an undo") << Action([=](Document& d) {
        set(d, 3, "Offence", 1);
        set(d, 3, "Defence", 1);
        // Undo ends the merging too. Offence is again the latest step, but the value 2 becomes a
        // step of its own, and it takes the place of the undone Defence step.
        d.undo();
        set(d, 3, "Offence", 2);
    }) << 2 << QStringLiteral("攻撃力");
    QTest::newRow("a bulk change") << Action([=](Document& d) {
        // Three fields of two knights make one step, labelled with the text passed in.
        d.setFields({{{RecordKind::Knight, 1, knight("Lv")}, 30},
                     {{RecordKind::Knight, 1, knight("Exp")}, 99},
                     {{RecordKind::Knight, 2, knight("Exp")}, 98}},
                    QStringLiteral("Max"));
    }) << 1 << QStringLiteral("Max");
    QTest::newRow("a bulk change with nothing new") << Action([=](Document& d) {
        const int lv = d.value(RecordKind::Knight, 1, knight("Lv"));
        d.setFields({{{RecordKind::Knight, 1, knight("Lv")}, lv}}, QStringLiteral("Max"));
    }) << 0 << QString();
    QTest::newRow("the value it holds") << Action([=](Document& d) {
        set(d, 3, "Offence", d.value(RecordKind::Knight, 3, knight("Offence")));
    }) << 0 << QString();
}

void TestDocument::steps() {
    QFETCH(Action, action);
    QFETCH(int, steps);
    QFETCH(QString, undoText);
    Document doc;
    doc.adopt(test::MakePlausibleModel(DataFileKind::Save));
    action(doc);
    // A step that was taken back but can be redone is not counted. This allows for one such step
    // at most.
    QCOMPARE(doc.stepCount() - (doc.canRedo() ? 1 : 0), steps);
    QCOMPARE(doc.undoText(), undoText);
    // In these rows the document is clean exactly when no step is left.
    QCOMPARE(doc.isClean(), steps == 0);
    // Undoing every step leaves the document as the file has it.
    while (doc.canUndo())
        doc.undo();
    QVERIFY(doc.isClean());
    // The clean state belongs to the whole document, while isEdited() is asked per record, so both
    // are checked.
    for (RecordKind kind : {RecordKind::Knight, RecordKind::City})
        for (int r = 0; r < SchemaOf(kind).recordCount(doc.model()); ++r)
            QVERIFY(!doc.isEdited(kind, r));
}

// Follows one edit through load, write, undo and redo, comparing the file's bytes after each
// write.
void TestDocument::cleanAcrossLoadWriteUndoRedo() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    const QString path = writeFile(m);
    const QByteArray original = test::ReadBytes(path);
    Document doc;
    // Watched from before the load: the count of 1 after the first edit shows that loading did not
    // signal a change of the clean state.
    QSignalSpy clean(&doc, &Document::cleanChanged);
    // The path has to be set first, as load() is given only the kind of file.
    doc.setFilePath(path);
    const Result<bool> read = doc.load(DataFileKind::Save);
    QVERIFY(read.ok() && read.value());
    QVERIFY(doc.isClean());

    // 0x123 is 291, within the limit of 999, and its two bytes differ, so the byte order shows in
    // the file.
    QVERIFY(doc.setField(RecordKind::Knight, 5, knight("Offence"), 0x123));
    QVERIFY(!doc.isClean());
    QCOMPARE(clean.count(), 1);
    QVERIFY(doc.isEdited(RecordKind::Knight, 5));
    QVERIFY(!doc.isEdited(RecordKind::Knight, 4));
    QCOMPARE(doc.loadedValue(RecordKind::Knight, 5, knight("Offence")), m.knights[5].Offence);

    WriteOptions noBackup;
    noBackup.backup = false;
    QVERIFY(doc.write(noBackup).ok());
    QVERIFY(doc.isClean());
    // A write makes the written values the new base for comparison, so the knight no longer counts
    // as edited.
    QVERIFY(!doc.isEdited(RecordKind::Knight, 5));
    const QByteArray edited = test::ReadBytes(path);
    // 763 + 5 * 85 + 31 = 1219. The comparison below requires that this byte and the next are the
    // only ones that changed.
    const qint64 at = SvKnight + 5 * KnightStride + OffenceAt;
    QCOMPARE(differences(original, edited), (QList<qint64>{at, at + 1}));
    // Numbers are stored with the low byte first: 0x23, then 0x01.
    QCOMPARE(edited.mid(at, 2), QByteArray("\x23\x01", 2));

    // The written step can still be taken back: the file's bytes return exactly.
    QVERIFY(doc.canUndo());
    doc.undo();
    // The model again holds the values first loaded, but the file now holds the edit, so the
    // document is not clean.
    QVERIFY(!doc.isClean());
    QVERIFY(doc.write(noBackup).ok());
    QCOMPARE(test::ReadBytes(path), original);
    doc.redo();
    QVERIFY(doc.write(noBackup).ok());
    QCOMPARE(test::ReadBytes(path), edited);
    QVERIFY(doc.isClean());
}

// The facility flag is written only as set, never cleared: unticking a set flag is no change,
// so a write leaves the file, the model and the history in step.
void TestDocument::flagThatCannotBeClearedKeepsTheHistory() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.countries[2].NaiseiF = 1;
    const QString path = writeFile(m);
    Document doc;
    doc.setFilePath(path);
    QVERIFY(doc.load(DataFileKind::Save).ok());
    QCOMPARE(doc.model().countries[2].NaiseiF, 1);
    // An ordinary edit gives the write something to do and the history a step that must survive
    // it.
    QVERIFY(doc.setField(RecordKind::Knight, 0, knight("Offence"), 7));
    // The refusal shows as false, and no step is added: the single step counted below is the
    // Offence edit.
    QVERIFY(!doc.setField(RecordKind::Country, 2, field(RecordKind::Country, "NaiseiF"), 0));
    QCOMPARE(doc.model().countries[2].NaiseiF, 1);
    QCOMPARE(doc.stepCount(), 1);
    WriteOptions noBackup;
    noBackup.backup = false;
    QVERIFY(doc.write(noBackup).ok());
    // A set flag fills four bytes with 0xFF; in the model it reads as 1.
    QCOMPARE(test::ReadBytes(path).mid(SvCountry + 2 * CountryStride + FlagAt, 4),
             QByteArray(4, '\xFF'));
    QCOMPARE(doc.model().countries[2].NaiseiF, 1);
    QVERIFY(doc.isClean());
    QVERIFY(doc.canUndo());
    QCOMPARE(doc.undoText(), QStringLiteral("攻撃力"));
}

void TestDocument::failedLoadKeepsEverything() {
    const QString path = writeFile(test::MakePlausibleModel(DataFileKind::Save));
    Document doc;
    doc.setFilePath(path);
    QVERIFY(doc.load(DataFileKind::Save).ok());
    QVERIFY(doc.setField(RecordKind::Knight, 0, knight("Offence"), 7));
    // Created after the successful load, so that only a reset from the failed one would be
    // counted.
    QSignalSpy reset(&doc, &Document::modelReset);
    QVERIFY(QFile::remove(path));
    // Tried as another kind: the kind goes with the records, so it stays too.
    QVERIFY(!doc.load(DataFileKind::Scenario1).ok());
    // If only the kind changed, the save's records would be treated as a scenario's.
    QCOMPARE(doc.model().DataFileKind, DataFileKind::Save);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(doc.model().knights[0].Offence, 7);
    QVERIFY(!doc.isClean());
    QVERIFY(doc.canUndo());
}

// The game renames its save over the name just after the write swapped ours in: the file lacks
// the edit, so the document keeps it, with its step, to be written again.
void TestDocument::replacedJustAfterTheWriteKeepsTheEdits() {
#ifdef Q_OS_LINUX
    const QString path = writeFile(test::MakePlausibleModel(DataFileKind::Save));
    Document doc;
    doc.setFilePath(path);
    QVERIFY(doc.load(DataFileKind::Save).ok());
    QVERIFY(doc.setField(RecordKind::Knight, 0, knight("Offence"), 7));
    QByteArray game = test::ReadBytes(path);
    // Flipping one bit makes the game's file differ from the one loaded, and it also lacks the
    // edit, so it can be told from both.
    game[60] = char(game[60] ^ 0x01); // another year
    WriteOptions options;
    options.backup = false;
    // The write calls this at each stage. Acting only at Swapped puts the other file in place
    // after ours has taken the name and before write() returns.
    options.duringWrite = [&](WriteStage stage) {
        if (stage != WriteStage::Swapped)
            return;
        const QString fresh = dir->filePath(QStringLiteral("game.tmp"));
        QVERIFY(test::WriteBytes(fresh, game));
        // QFile::rename does not replace an existing file, whereas the POSIX rename does so in one
        // step.
        QVERIFY(::rename(QFile::encodeName(fresh).constData(),
                         QFile::encodeName(path).constData()) == 0);
    };
    QSignalSpy reset(&doc, &Document::modelReset);
    const Status w = doc.write(options);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::ReplacedAfterWrite);
    QCOMPARE(test::ReadBytes(path), game);
    // The document was not reloaded from the game's file; a reset would have thrown away the edit
    // and its step.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(doc.model().knights[0].Offence, 7);
    QVERIFY(!doc.isClean());
    QVERIFY(doc.canUndo());
    QCOMPARE(doc.undoText(), QStringLiteral("攻撃力"));
    // Written again over the game's save, as the user may choose: the edit is in the file.
    WriteOptions again;
    again.backup = false;
    // The file at this path is the game's and no longer the one loaded, so writing over it has to
    // be asked for.
    again.overwriteChanged = true;
    QVERIFY(doc.write(again).ok());
    EditModel read;
    // Read into a separate model, so the check rests on the file and not on what the document
    // remembers.
    QVERIFY(ReadDataFile(read, path, DataFileKind::Save).ok());
    QCOMPARE(read.knights[0].Offence, 7);
    QVERIFY(doc.isClean());
#else
    QSKIP("names are swapped on Linux only");
#endif
}

void TestDocument::replayedStepsAreAnnounced() {
    Document doc;
    doc.adopt(test::MakePlausibleModel(DataFileKind::Save));
    QSignalSpy replayed(&doc, &Document::stepReplayed);
    const int item = field(RecordKind::Country, "Item", 40);
    QVERIFY(doc.setField(RecordKind::Country, 4, item, 9));
    QCOMPARE(replayed.count(), 0); // made where the user is
    doc.undo();
    doc.redo();
    // One signal for the undo and one for the redo. Both carry the field, with its record and
    // slot, so a view can go to the place that changed.
    QCOMPARE(replayed.count(), 2);
    for (const QList<QVariant>& args : replayed)
        QCOMPARE(args[0].value<FieldRef>(), (FieldRef{RecordKind::Country, 4, item}));
}

// A knight moved on a save: only its own place and country and the slots of the city it leaves
// and the one it joins change in the file; undo and a write give back the file's bytes.
void TestDocument::moveKnightBytes() {
    const QString path = writeFile(test::MakeTidyModel(DataFileKind::Save));
    const QByteArray original = test::ReadBytes(path);
    Document doc;
    doc.setFilePath(path);
    QVERIFY(doc.load(DataFileKind::Save).ok());
    // Knight 30 (騎士No 31) lives in city 8, listed in slot 1 of its 11; city 4 lists 12.
    const Document::MoveReport r = doc.moveKnights({30}, 4, true);
    QVERIFY(r.moved());
    QCOMPARE(doc.stepCount(), 1);
    QCOMPARE(doc.undoText(), QStringLiteral("騎士の移動"));
    WriteOptions noBackup;
    noBackup.backup = false;
    QVERIFY(doc.write(noBackup).ok());
    const QByteArray moved = test::ReadBytes(path);
    const qint64 knightAt = SvKnight + 30 * KnightStride;
    const qint64 oldSlots = SvCity + 8 * CityStride + SlotsAt;
    // City 4 lists 12 knights in slots 0 to 11, so the newcomer goes into slot 12, 24 bytes into
    // the list.
    const qint64 newSlot = SvCity + 4 * CityStride + SlotsAt + 2 * 12;
    // City 8 may change only in slots 1 to 10: slot 0 lies before the gap, and the later entries
    // move up by one. In city 4 only the low byte changes, since 31 fits in one byte and the high
    // byte stays 0.
    for (qint64 at : differences(original, moved))
        QVERIFY2(at == knightAt + SyozokuAt || at == knightAt + SyozaiAt ||
                     (at >= oldSlots + 2 && at < oldSlots + 2 * 11) || at == newSlot,
                 qPrintable(QString::number(at)));
    QCOMPARE(moved[knightAt + SyozaiAt], char(4));
    QCOMPARE(moved[knightAt + SyozokuAt], char(4)); // city 4's country is 4
    // 0x1F is 31, the number of knight 30.
    QCOMPARE(moved.mid(newSlot, 2), QByteArray("\x1F\x00", 2));
    // City 8 closes up: 騎士No 9, 53, 75, ..., then free slots.
    QCOMPARE(moved.mid(oldSlots, 6), QByteArray("\x09\x00\x35\x00\x4B\x00", 6));
    // The list had 11 entries. Its last, 0xE5 = 229, moves from slot 10 to slot 9, and slot 10
    // becomes 0, which marks it free.
    QCOMPARE(moved.mid(oldSlots + 2 * 9, 4), QByteArray("\xE5\x00\x00\x00", 4));
    // The knight's own place and the slots of both cities agree after the move, so no hint is
    // raised.
    QVERIFY(FindHints(doc.model()).empty());

    doc.undo();
    QVERIFY(doc.write(noBackup).ok());
    QCOMPARE(test::ReadBytes(path), original);
}

void TestDocument::moveToFullCityRefused() {
    EditModel m = test::MakeTidyModel(DataFileKind::Save);
    auto& listed = m.cities[4].SyozokuKisiNo;
    // Fills the free slots with 260 and up. Knight numbers end at 247, so none of these repeats a
    // listed knight, yet the slots count as taken.
    for (std::size_t j = 12; j < listed.size(); ++j)
        listed[j] = 248 + static_cast<int>(j);
    Document doc;
    doc.adopt(m);
    const Document::MoveReport r = doc.moveKnights({30}, 4, true);
    QVERIFY(!r.moved());
    // The report names the city that had no room, and the checks below show that the refused move
    // left neither a step nor a changed knight.
    QCOMPARE(r.plan.fullCity, 4);
    QCOMPARE(doc.stepCount(), 0);
    QCOMPARE(doc.model().knights[30].Syozai, 8);
    // A scenario has no slots: only the place changes.
    Document scenario;
    scenario.adopt(test::MakeTidyModel(DataFileKind::Scenario1));
    QVERIFY(scenario.moveKnights({30}, 4, false).moved());
    QCOMPARE(scenario.model().knights[30].Syozai, 4);
    // With false as the last argument the country stays 8 though the place becomes 4; the move on
    // the save above passed true and changed both.
    QCOMPARE(scenario.model().knights[30].Syozoku, 8);
    QCOMPARE(scenario.model().cities, test::MakeTidyModel(DataFileKind::Scenario1).cities);
}

// Several hints fixed together are one undo step, which undo takes back whole.
void TestDocument::fixesAsOneStep() {
    EditModel m = test::MakeTidyModel(DataFileKind::Save);
    // Three separate inconsistencies: knight 30 is missing from the list of its city, a slot holds
    // 300 where numbers end at 247, and a knight has 3 Hp more than its maximum.
    m.cities[8].SyozokuKisiNo[1] = 0;
    m.cities[3].SyozokuKisiNo[20] = 300;
    m.knights[50].Hp = m.knights[50].MaxHp + 3;
    const QString path = writeFile(m);
    const QByteArray original = test::ReadBytes(path);
    Document doc;
    doc.setFilePath(path);
    QVERIFY(doc.load(DataFileKind::Save).ok());
    const std::vector<Hint> hints = FindHints(doc.model());
    QCOMPARE(hints.size(), std::size_t(3));
    // FixHints() works out the changes from the model and the hints, and setPlanned() applies them
    // together under one label. Nothing may be refused here, or some hints would remain.
    const StepReport r = doc.setPlanned(FixHints(doc.model(), hints), QStringLiteral("修正"));
    QVERIFY(r.refused.empty());
    QCOMPARE(doc.stepCount(), 1);
    QVERIFY(FindHints(doc.model()).empty());
    doc.undo();
    // Undo brings back the same hints in the same order, so the inconsistent values return as the
    // file had them.
    QCOMPARE(FindHints(doc.model()), hints);
    WriteOptions noBackup;
    noBackup.backup = false;
    QVERIFY(doc.write(noBackup).ok());
    // Writing after the undo keeps the odd values as they were: they are not put right on the way
    // to the file.
    QCOMPARE(test::ReadBytes(path), original);
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
