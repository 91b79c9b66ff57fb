// Typing into every field of every page and writing with 書込 puts each value into the model and
// into the file at the field's own offset, and nowhere else. The fixture files are built here
// byte by byte at offsets typed from the game's layout.
#include <QCheckBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <tuple>

#include "datafile/schema.h"
#include "mainwindow/frmmain.h"
#include "platform/tabrows.h"
#include "settings/settings.h"
#include "support/modelfields.h"
#include "support/modelfile.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;
using vn2::test::Rec;

namespace {

// Short names for the file kinds, so that a table row reads as kind, tab and record. Save is also
// the kind everyFieldHasARow demands a row for; rows for S1 and S2 do not count there.
constexpr auto S1 = DataFileKind::Scenario1;
constexpr auto S2 = DataFileKind::Scenario2;
constexpr auto Save = DataFileKind::Save;
// The tab titles double as keys: typeWriteAndCheck finds a page by comparing them with tabText,
// and listName picks the list by them. A title changed in the window must be changed here as well,
// or the page is not found.
const QString KnightTab = QStringLiteral("騎士データ");
const QString CityTab = QStringLiteral("都市データ");
// This tab carries two kinds of record: the countries, chosen from a list, and the play data
// (year, month, played country), of which there is one set per file. Rows for the latter leave the
// record name empty.
const QString CountryTab = QStringLiteral("その他");
// Compared as the whole list of messages after a write, so any other wording, or a second message,
// fails the row.
const QString WriteDone = QStringLiteral("書込完了!!");

// A byte buffer filled at absolute offsets. It has its full size from the start and none of the
// helpers changes that, so an offset means the same place before and after each call. Callers must
// stay inside the buffer.
struct Image {
    QByteArray bytes;
    void u8(qint64 at, int v) { bytes[at] = static_cast<char>(v & 0xFF); }
    // Low byte first. No mask is needed on the shifted value because u8 cuts it to eight bits:
    // 1200 is 0x04B0 and becomes B0 at the offset and 04 after it.
    void le16(qint64 at, int v) {
        u8(at, v);
        u8(at + 1, v >> 8);
    }
    // Replaces exactly as many bytes as the text is long, so nothing behind it moves. The rest of
    // the name field keeps its zeros, which is how a short name such as K7 ends.
    void text(qint64 at, const QByteArray& ascii) { bytes.replace(at, ascii.size(), ascii); }
};

// A plausible file of the kind: every value inside the editor's limits (so that showing and
// storing a record changes nothing) and different from what the rows type.
QByteArray fixture(DataFileKind kind) {
    // Both scenarios share strides and field offsets and differ only in where the tables begin. A
    // save has its own bases, longer records and some fields that the scenarios lack.
    const bool save = kind == Save;
    // Scenario 2 starts both its knight and its city table 540 bytes before scenario 1: 8787 -
    // 8247 and 2791 - 2251. The offsets typed in addRows differ between the two by the same 540.
    const qint64 knightBase = save ? 763 : kind == S1 ? 8787 : 8247;
    const qint64 knightStride = save ? 85 : 80;
    const qint64 cityBase = save ? 98194 : kind == S1 ? 2791 : 2251;
    // In a save the 22 city records run right up to the country table: 98194 + 22 * 2797 = 159728.
    // A wrong stride or count would make the two overlap or leave a gap.
    const qint64 cityStride = save ? 2797 : 58;
    // A save ends after ten countries of 467 bytes, at 164398; a scenario ends after its 247
    // knights, at 28547 or 28007. Everything not set below stays zero, so a stray non-zero byte
    // written between the fields shows up in the comparison.
    Image f{QByteArray(save ? 159728 + 10 * 467 : knightBase + 247 * 80, '\0')};
    // All the records are filled, not just the one a row edits, because the check covers the whole
    // file: a write that altered a neighbouring record must be noticed too.
    for (int i = 0; i < 247; ++i) {
        const qint64 r = knightBase + i * knightStride;
        // The index makes each name unique, and the rows select their record by that name, K7 for
        // index 7. The longest, K246, takes four bytes and ends well before the first value at 22.
        f.text(r, "K" + QByteArray::number(i));
        f.u8(r + 22, 7);                  // Unn
        f.u8(r + 24, 2);                  // Chii
        f.u8(r + 26, 1);                  // Status
        f.u8(r + 27, 3);                  // Lv
        f.u8(r + 28, 4);                  // Exp
        f.le16(r + 29, 10);               // Int
        f.le16(r + 31, 11);               // Offence
        f.le16(r + 33, 12);               // Magic
        f.le16(r + 35, 13);               // Defence
        f.le16(r + 37, 14);               // MDefence
        f.le16(r + 39, 15);               // Agi
        f.le16(r + 41, 100);              // Hp
        f.le16(r + 43, 101);              // MaxHp
        f.le16(r + 45, 102);              // Mp
        f.le16(r + 47, 103);              // MaxMp
        // Each knight gets its own index as its number, unlike the other values, which are equal
        // in all knights. No row types into this field, so everyFieldHasARow passes only while the
        // schema marks it as derived or read-only, if it lists it.
        f.le16(r + 49, i);                // KisiNo
        f.u8(r + 51, 2);                  // Syozoku
        f.u8(r + 52, 3);                  // Syozai
        f.u8(r + 53, 5);                  // Class
        // From here the layouts part: Move and Sennou sit six bytes later in a save than in a
        // scenario, while the fields up to Class share their offsets. For knight 7 that gives 763
        // + 7 * 85 + 76 = 1434 in a save and 8787 + 7 * 80 + 70 = 9417 in scenario 1.
        f.le16(r + (save ? 76 : 70), 20); // Move
        f.u8(r + (save ? 79 : 73), 1);    // Sennou
    }
    for (int c = 0; c < 22; ++c) {
        // City 5 of a save starts at 98194 + 5 * 2797 = 112179, the base of all the save's city
        // offsets in addRows.
        const qint64 r = cityBase + c * cityStride;
        f.text(r, "C" + QByteArray::number(c));
        f.u8(r + 15, 2);      // CitySyozoku
        // This byte must agree with the defence of 250 below. If it did not, the program could
        // correct it while writing, and rows that type into another field would see a second
        // change. The Bougyodo row types 299 and also expects this byte to stay, so both defences
        // must give the same scale.
        f.u8(r + 16, 2);      // Kibo, as the defence gives it
        f.le16(r + 17, 250);  // Bougyodo
        f.le16(r + 19, 1000); // Money
        f.le16(r + 21, 1001); // Food
        f.le16(r + 23, 1002); // ChikusekiMP
        // Eleven two-byte counts from 25 to 46, each one higher than the last (200 to 210), so
        // that a value read from or written to the neighbouring slot can be told apart.
        for (int t = 0; t < 11; ++t)
            f.le16(r + 25 + 2 * t, 200 + t); // troops
        // The 80 numbers exist only in the long city record of a save; a scenario's 58-byte record
        // ends before offset 67. They run from 5 to 84, all of them valid knight indexes, since
        // there are 247 knights.
        if (save)
            for (int j = 0; j < 80; ++j)
                f.le16(r + 67 + 2 * j, 5 + j); // affiliated knight numbers
    }
    // Countries and play data are written for a save alone. The scenario buffers end before
    // 159728, so the same writes there would fall outside them.
    if (save) {
        // Country 3, which the rows edit, starts at 159728 + 3 * 467 = 161129.
        for (int n = 0; n < 10; ++n) {
            const qint64 r = 159728 + n * 467;
            f.text(r, "N" + QByteArray::number(n));
            // The counts cycle through 1 to 50, while the rows type 200 to 249, so each typed item
            // differs from what is there and its byte must change.
            for (int j = 0; j < 127; ++j)
                f.u8(r + 47 + j, j % 50 + 1); // items; the facility bytes stay 0
        }
        // The play data are single values at fixed places near the start of the file, before the
        // first knight at 763. Their rows therefore use these offsets as they are, with no base or
        // stride.
        f.le16(60, 1200); // YYYY
        f.u8(62, 4);      // MM
        f.u8(69, 1);      // PlayCountry
    }
    // The result depends on the kind alone. typeWriteAndCheck relies on this: it uses one call's
    // result both as the file's content and as the state to compare with afterwards.
    return f.bytes;
}

// The window is never told the kind by the test; it gets only a path with this name and the bytes
// behind it. Keep name and fixture of one kind together.
QString fileName(DataFileKind kind) {
    return kind == Save ? QStringLiteral("Dinar01.vn2")
           : kind == S1 ? QStringLiteral("SceDat1.vn2")
                        : QStringLiteral("SceDat2.vn2");
}

// Anything that is neither the knight nor the city tab gets the country list. It is asked only for
// rows that name a record, so the play data rows never come here.
QString listName(const QString& page) {
    return page == KnightTab ? QStringLiteral("lstMan")
           : page == CityTab ? QStringLiteral("lstCity")
                             : QStringLiteral("lstCountry");
}

// The bytes the file must hold for a stored value. For widths 1 and 2 this is the value with its
// low byte first: 998 is 0x03E6 and gives E6 03. It repeats le16's rule separately, as that one
// writes into an Image.
QByteArray littleEndian(int value, int width) {
    // The value is ignored for this width. The one row that uses it has 1 as the model's value but
    // FF FF FF FF as the file's, so it is no plain number conversion; an unticked flag cannot be
    // expressed here.
    if (width == 4) // the facility flag: set means four bytes of 255
        return QByteArray(4, '\xFF');
    QByteArray b;
    for (int i = 0; i < width; ++i)
        b += static_cast<char>((value >> (8 * i)) & 0xFF);
    return b;
}

// The offsets at which two files differ, in rising order, at most eight of them. The limit keeps a
// failure message short and hides nothing: a row expects four changes at most, so a cut-off list
// still does not match. Only the common length is compared, so the caller has to check the sizes
// first.
QList<qint64> differences(const QByteArray& a, const QByteArray& b) {
    QList<qint64> out;
    for (qint64 i = 0; i < std::min(a.size(), b.size()) && out.size() < 8; ++i)
        if (a[i] != b[i])
            out << i;
    return out;
}

// While set, the rows are only listed here, as "kind record-kind field slot", instead of run.
std::set<std::tuple<int, int, QString, int>>* listedRows = nullptr;

// Adds one row to the test table, or only notes which field it covers while listedRows is set.
// Sharing this one function keeps the coverage check tied to the rows that really run. slot is -1
// for a field that is not part of an array; offset counts from the start of the file.
void addRow(const char* label, DataFileKind kind, const QString& page, const char* record,
            const char* objectName, const char* typed, Rec rec, int index, const char* field,
            int slot, int stored, qint64 offset, int width) {
    // This must come before newRow, which Qt Test allows only inside a _data function;
    // everyFieldHasARow is not one. Several rows for the same field fall together in the set,
    // which does no harm, as only presence is asked for.
    if (listedRows) {
        listedRows->emplace(int(kind), int(rec), QString::fromLatin1(field), slot);
        return;
    }
    // The values go in by position, so their order and types must be those of the addColumn calls
    // in typeWriteAndCheck_data. The two enums go in as int, and offset must stay a qint64,
    // because Qt Test checks each value's type against its column.
    QTest::newRow(label) << int(kind) << page << QString::fromLatin1(record)
                         << QString::fromLatin1(objectName) << QString::fromLatin1(typed)
                         << int(rec) << index << QString::fromLatin1(field) << slot << stored
                         << offset << width;
}

} // namespace

// Drives the real main window over files in a temporary folder. For each row typeWriteAndCheck
// restores the file, edits one control, presses the write button and compares model and file;
// everyFieldHasARow then holds the table against the schema. The window is kept from row to row,
// so each row must leave no edits and no messages behind, and a row that fails has its window
// thrown away.
class TestEveryField : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name and runs the test functions in the order declared. cleanup
    // runs after each row, cleanupTestCase once at the very end, and the function ending in _data
    // fills the table for the one without that ending.
    void cleanup();
    void cleanupTestCase();
    void typeWriteAndCheck_data();
    void typeWriteAndCheck();
    void everyFieldHasARow();

private:
    void addRows();
    QWidget* reveal(QWidget* page, const QString& objectName);
    void closeWindow();

    // One window for each file kind and page, kept while the rows of that kind and page run: each
    // row puts the fixture back into the file and reads it again (再読込), so that it starts from
    // the file as a window just opened on it would.
    std::unique_ptr<QTemporaryDir> dir;
    // Declared after dir and before the window, because members are destroyed in reverse order:
    // the window goes first, then the dialogs it refers to, then the folder with its files.
    // closeWindow follows the same order by hand.
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
    // windowKind and windowPage tell what the open window was made for. They mean something only
    // while w is set, and the window is reused only if both match the next row.
    int windowKind = -1;
    QString windowPage;
};

// The window goes first, since it was given the dialogs by reference and works on a file in the
// folder. Resetting the dialogs earlier would leave it with a dangling reference. Calling this
// with nothing open is harmless, as resetting an empty unique_ptr does nothing.
void TestEveryField::closeWindow() {
    w.reset();
    dialogs.reset();
    dir.reset();
    windowKind = -1;
    windowPage.clear();
}

// A failed row may leave edits or a half-done write behind: the next row starts afresh.
void TestEveryField::cleanup() {
    // After a row that passed the window stays open, which spares building it anew for each of the
    // many rows of a page.
    if (QTest::currentTestFailed())
        closeWindow();
}

void TestEveryField::cleanupTestCase() {
    // The window of the last row is still open if that row passed. Closing it here destroys the
    // widgets and removes the temporary folder while the application object still exists.
    closeWindow();
}

// The named control of the page; nested tabs are shown one by one until it is found, for pages
// that build a tab only when it is first shown.
QWidget* TestEveryField::reveal(QWidget* page, const QString& objectName) {
    // findChild searches all levels below the page, so a control on a hidden tab that has already
    // been built is returned at once and no tab is switched.
    if (auto* found = page->findChild<QWidget*>(objectName))
        return found;
    // The list is taken before any tab is switched, so a QTabWidget that first appears during the
    // loop is searched for the control but its own tabs are not stepped through.
    for (auto* tabs : page->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            // The search is repeated after each switch because showing a tab may be what creates
            // the control. The tab on which it was found stays in front.
            tabs->setCurrentIndex(i);
            if (auto* found = page->findChild<QWidget*>(objectName))
                return found;
        }
    // This second list is fetched only after the loop above, so it includes any TabRows created
    // while those tabs were shown.
    for (auto* tabs : page->findChildren<platform::TabRows*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            if (auto* found = page->findChild<QWidget*>(objectName))
                return found;
        }
    // Null tells the caller that no tab has the control; typeWriteAndCheck then fails with the
    // object name as its message.
    return nullptr;
}

void TestEveryField::typeWriteAndCheck_data() {
    // Each name and type here must match a QFETCH in typeWriteAndCheck, and the order must match
    // the values streamed in addRow. kind and rec are plain int and are cast back to their enums
    // when used.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("page");       // the tab of the main window
    QTest::addColumn<QString>("record");     // the list entry to select, empty for play data
    QTest::addColumn<QString>("objectName"); // the control
    QTest::addColumn<QString>("typed");      // typed text, a code to pick, or 1 to tick
    QTest::addColumn<int>("rec");
    QTest::addColumn<int>("index"); // the record in the model
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("stored");    // the model's value after the write
    QTest::addColumn<qint64>("offset"); // absolute offset of the field in the file
    QTest::addColumn<int>("width");
    addRows();
}

// Every field a page edits has a row above for a save, which holds every field: a field added to
// the schema without one fails here.
void TestEveryField::everyFieldHasARow() {
    std::set<std::tuple<int, int, QString, int>> rows;
    // From here until the reset addRows only fills the local set. The pointer has to be cleared
    // again before the function ends, as it would otherwise point to a destroyed set; nothing
    // between the two lines can return early.
    listedRows = &rows;
    addRows();
    listedRows = nullptr;
    // Pairs each record kind of the schema with the one the rows use. A kind left out of this list
    // would not be checked at all.
    const std::pair<RecordKind, Rec> kinds[] = {{RecordKind::Knight, Rec::Knight},
                                                {RecordKind::City, Rec::City},
                                                {RecordKind::Country, Rec::Country},
                                                {RecordKind::Global, Rec::Global}};
    // Gaps are gathered first and reported together, so one run names all the fields that still
    // need a row.
    QStringList missing;
    for (const auto& [kind, rec] : kinds)
        for (const FieldSchema& f : SchemaOf(kind).fields) {
            // Shown, never typed: the scale follows the defence, a read-only field is shown.
            if (f.edit == Edit::Derived || f.edit == Edit::ReadOnly)
                continue;
            // The length is passed along with the pointer, so the name need not end in a zero
            // byte.
            const QString name = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
            // Kind, record kind, name and slot must all match. Each slot of an array therefore
            // needs its own row, and a row for a scenario does not stand in for one in a save. In
            // the message a slot is shown in brackets, as in Item[5].
            if (!rows.count({int(Save), int(rec), name, f.slot}))
                missing << QStringLiteral("%1.%2%3").arg(
                    QString::fromLatin1(SchemaOf(kind).jsonName.data(),
                                        qsizetype(SchemaOf(kind).jsonName.size())),
                    name, f.slot < 0 ? QString() : QStringLiteral("[%1]").arg(f.slot));
        }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("no row types into ") + missing.join(QStringLiteral(", "))));
}

// The whole table, used both to run the rows and to list them. The offsets are written out as
// numbers and not computed from the schema, so a mistake in the schema cannot cancel itself out in
// the test. Arguments in order: label, kind, tab, list entry, control, what is typed, record kind
// and index, field, slot, model value, file offset and width in bytes.
void TestEveryField::addRows() {

    // Knight 7, city 5 and country 3. Save: knights 763 + 85 i, cities 98194 + 2797 i,
    // countries 159728 + 467 i. Scenario 1: knights 8787 + 80 i, cities 2791 + 58 i. Scenario 2:
    // knights 8247 + 80 i, cities 2251 + 58 i.
    addRow("Save uctLv", Save, KnightTab, "K7", "uctLv", "30", Rec::Knight, 7, "Lv", -1, 30, 1385,
           1);
    addRow("Save uctExp", Save, KnightTab, "K7", "uctExp", "99", Rec::Knight, 7, "Exp", -1, 99,
           1386, 1);
    // Neighbouring fields are given different numbers, 998, 997, 996 and so on, so that a value
    // stored in the wrong field can be recognised. Offsets for knight 7 start from 763 + 7 * 85 =
    // 1358; Offence at 31 gives 1389.
    addRow("Save uctOffence", Save, KnightTab, "K7", "uctOffence", "998", Rec::Knight, 7, "Offence",
           -1, 998, 1389, 2);
    addRow("Save uctDefence", Save, KnightTab, "K7", "uctDefence", "997", Rec::Knight, 7, "Defence",
           -1, 997, 1393, 2);
    addRow("Save uctMagic", Save, KnightTab, "K7", "uctMagic", "996", Rec::Knight, 7, "Magic", -1,
           996, 1391, 2);
    addRow("Save uctMDefence", Save, KnightTab, "K7", "uctMDefence", "995", Rec::Knight, 7,
           "MDefence", -1, 995, 1395, 2);
    addRow("Save uctInt", Save, KnightTab, "K7", "uctInt", "994", Rec::Knight, 7, "Int", -1, 994,
           1387, 2);
    addRow("Save uctAgi", Save, KnightTab, "K7", "uctAgi", "993", Rec::Knight, 7, "Agi", -1, 993,
           1397, 2);
    addRow("Save uctMove", Save, KnightTab, "K7", "uctMove", "999", Rec::Knight, 7, "Move", -1, 999,
           1434, 2);
    // 255 is the largest number one byte holds; read back as a signed byte it would come out as
    // -1, and the check of the model would fail.
    addRow("Save uctUnn", Save, KnightTab, "K7", "uctUnn", "255", Rec::Knight, 7, "Unn", -1, 255,
           1380, 1);
    addRow("Save uctHp", Save, KnightTab, "K7", "uctHp", "9999", Rec::Knight, 7, "Hp", -1, 9999,
           1399, 2);
    addRow("Save uctMaxHp", Save, KnightTab, "K7", "uctMaxHp", "9998", Rec::Knight, 7, "MaxHp", -1,
           9998, 1401, 2);
    addRow("Save uctMp", Save, KnightTab, "K7", "uctMp", "9997", Rec::Knight, 7, "Mp", -1, 9997,
           1403, 2);
    addRow("Save uctMaxMp", Save, KnightTab, "K7", "uctMaxMp", "9996", Rec::Knight, 7, "MaxMp", -1,
           9996, 1405, 2);
    addRow("Save uctSennou", Save, KnightTab, "K7", "uctSennou", "15", Rec::Knight, 7, "Sennou", -1,
           15, 1437, 1);
    // For a pick list the typed text is the code stored with the entry and not its position in the
    // list. Here code 17 is looked up, chosen and expected in the file as byte 0x11.
    addRow("Save cmbChii", Save, KnightTab, "K7", "cmbChii", "17", Rec::Knight, 7, "Chii", -1, 17,
           1382, 1);
    addRow("Save cmbStatus", Save, KnightTab, "K7", "cmbStatus", "8", Rec::Knight, 7, "Status", -1,
           8, 1384, 1);
    addRow("Save cmbClass", Save, KnightTab, "K7", "cmbClass", "61", Rec::Knight, 7, "Class", -1,
           61, 1411, 1);
    addRow("Save cmbSyozai", Save, KnightTab, "K7", "cmbSyozai", "21", Rec::Knight, 7, "Syozai", -1,
           21, 1410, 1);
    addRow("Save cmbSyozoku", Save, KnightTab, "K7", "cmbSyozoku", "9", Rec::Knight, 7, "Syozoku",
           -1, 9, 1409, 1);
    // A save keeps a city's owner: the pick list is locked, and a choice forced into it stays out
    // of the file.
    addRow("Save cmbCitySyozoku is kept", Save, CityTab, "C5", "cmbCitySyozoku", "8", Rec::City, 5,
           "CitySyozoku", -1, 2, 112194, 1);
    // 299 stays within the scale that the fixture's 250 has: only the two bytes of the defence may
    // change, and the derived scale byte just before them must not. Another number here may move
    // that byte and fail the row.
    addRow("Save uctBougyodo", Save, CityTab, "C5", "uctBougyodo", "299", Rec::City, 5, "Bougyodo",
           -1, 299, 112196, 2);
    // 50000 is 0xC350 and needs all sixteen bits. A field read as a signed number would come back
    // as -15536, so this row, like the next two, also tests that the value is taken as unsigned.
    addRow("Save uctMoney", Save, CityTab, "C5", "uctMoney", "50000", Rec::City, 5, "Money", -1,
           50000, 112198, 2);
    addRow("Save uctFood", Save, CityTab, "C5", "uctFood", "49999", Rec::City, 5, "Food", -1, 49999,
           112200, 2);
    addRow("Save uctChikusekiMP", Save, CityTab, "C5", "uctChikusekiMP", "45000", Rec::City, 5,
           "ChikusekiMP", -1, 45000, 112202, 2);
    // The eleven troop rows follow the fixture's loop: troop t lies at 112204 + 2 * t and gets
    // 15000 - t. The last, Waito with t = 10, is at 112224 and gets 14990.
    addRow("Save uctSensi", Save, CityTab, "C5", "uctSensi", "15000", Rec::City, 5, "Sensi", -1,
           15000, 112204, 2);
    addRow("Save uctMadousi", Save, CityTab, "C5", "uctMadousi", "14999", Rec::City, 5, "Madousi",
           -1, 14999, 112206, 2);
    addRow("Save uctSouryo", Save, CityTab, "C5", "uctSouryo", "14998", Rec::City, 5, "Souryo", -1,
           14998, 112208, 2);
    addRow("Save uctTouzoku", Save, CityTab, "C5", "uctTouzoku", "14997", Rec::City, 5, "Touzoku",
           -1, 14997, 112210, 2);
    addRow("Save uctSuraimu", Save, CityTab, "C5", "uctSuraimu", "14996", Rec::City, 5, "Suraimu",
           -1, 14996, 112212, 2);
    addRow("Save uctGoburinn", Save, CityTab, "C5", "uctGoburinn", "14995", Rec::City, 5,
           "Goburinn", -1, 14995, 112214, 2);
    addRow("Save uctHapii", Save, CityTab, "C5", "uctHapii", "14994", Rec::City, 5, "Hapii", -1,
           14994, 112216, 2);
    addRow("Save uctRizard", Save, CityTab, "C5", "uctRizard", "14993", Rec::City, 5, "Rizard", -1,
           14993, 112218, 2);
    addRow("Save uctSukeruton", Save, CityTab, "C5", "uctSukeruton", "14992", Rec::City, 5,
           "Sukeruton", -1, 14992, 112220, 2);
    addRow("Save uctZonbi", Save, CityTab, "C5", "uctZonbi", "14991", Rec::City, 5, "Zonbi", -1,
           14991, 112222, 2);
    addRow("Save uctWaito", Save, CityTab, "C5", "uctWaito", "14990", Rec::City, 5, "Waito", -1,
           14990, 112224, 2);
    // Slot j lies at 112246 + 2 * j and gets 333 - j, so slot 10 has 323 at 112266. The last part
    // of the object name, the slot argument and the offset must move together when a row is
    // changed.
    addRow("Save uctSyozokuKisiNo_0", Save, CityTab, "C5", "uctSyozokuKisiNo_0", "333", Rec::City,
           5, "SyozokuKisiNo", 0, 333, 112246, 2);
    addRow("Save uctSyozokuKisiNo_1", Save, CityTab, "C5", "uctSyozokuKisiNo_1", "332", Rec::City,
           5, "SyozokuKisiNo", 1, 332, 112248, 2);
    addRow("Save uctSyozokuKisiNo_2", Save, CityTab, "C5", "uctSyozokuKisiNo_2", "331", Rec::City,
           5, "SyozokuKisiNo", 2, 331, 112250, 2);
    addRow("Save uctSyozokuKisiNo_3", Save, CityTab, "C5", "uctSyozokuKisiNo_3", "330", Rec::City,
           5, "SyozokuKisiNo", 3, 330, 112252, 2);
    addRow("Save uctSyozokuKisiNo_4", Save, CityTab, "C5", "uctSyozokuKisiNo_4", "329", Rec::City,
           5, "SyozokuKisiNo", 4, 329, 112254, 2);
    addRow("Save uctSyozokuKisiNo_5", Save, CityTab, "C5", "uctSyozokuKisiNo_5", "328", Rec::City,
           5, "SyozokuKisiNo", 5, 328, 112256, 2);
    addRow("Save uctSyozokuKisiNo_6", Save, CityTab, "C5", "uctSyozokuKisiNo_6", "327", Rec::City,
           5, "SyozokuKisiNo", 6, 327, 112258, 2);
    addRow("Save uctSyozokuKisiNo_7", Save, CityTab, "C5", "uctSyozokuKisiNo_7", "326", Rec::City,
           5, "SyozokuKisiNo", 7, 326, 112260, 2);
    addRow("Save uctSyozokuKisiNo_8", Save, CityTab, "C5", "uctSyozokuKisiNo_8", "325", Rec::City,
           5, "SyozokuKisiNo", 8, 325, 112262, 2);
    addRow("Save uctSyozokuKisiNo_9", Save, CityTab, "C5", "uctSyozokuKisiNo_9", "324", Rec::City,
           5, "SyozokuKisiNo", 9, 324, 112264, 2);
    addRow("Save uctSyozokuKisiNo_10", Save, CityTab, "C5", "uctSyozokuKisiNo_10", "323", Rec::City,
           5, "SyozokuKisiNo", 10, 323, 112266, 2);
    addRow("Save uctSyozokuKisiNo_11", Save, CityTab, "C5", "uctSyozokuKisiNo_11", "322", Rec::City,
           5, "SyozokuKisiNo", 11, 322, 112268, 2);
    addRow("Save uctSyozokuKisiNo_12", Save, CityTab, "C5", "uctSyozokuKisiNo_12", "321", Rec::City,
           5, "SyozokuKisiNo", 12, 321, 112270, 2);
    addRow("Save uctSyozokuKisiNo_13", Save, CityTab, "C5", "uctSyozokuKisiNo_13", "320", Rec::City,
           5, "SyozokuKisiNo", 13, 320, 112272, 2);
    addRow("Save uctSyozokuKisiNo_14", Save, CityTab, "C5", "uctSyozokuKisiNo_14", "319", Rec::City,
           5, "SyozokuKisiNo", 14, 319, 112274, 2);
    addRow("Save uctSyozokuKisiNo_15", Save, CityTab, "C5", "uctSyozokuKisiNo_15", "318", Rec::City,
           5, "SyozokuKisiNo", 15, 318, 112276, 2);
    addRow("Save uctSyozokuKisiNo_16", Save, CityTab, "C5", "uctSyozokuKisiNo_16", "317", Rec::City,
           5, "SyozokuKisiNo", 16, 317, 112278, 2);
    addRow("Save uctSyozokuKisiNo_17", Save, CityTab, "C5", "uctSyozokuKisiNo_17", "316", Rec::City,
           5, "SyozokuKisiNo", 17, 316, 112280, 2);
    addRow("Save uctSyozokuKisiNo_18", Save, CityTab, "C5", "uctSyozokuKisiNo_18", "315", Rec::City,
           5, "SyozokuKisiNo", 18, 315, 112282, 2);
    addRow("Save uctSyozokuKisiNo_19", Save, CityTab, "C5", "uctSyozokuKisiNo_19", "314", Rec::City,
           5, "SyozokuKisiNo", 19, 314, 112284, 2);
    addRow("Save uctSyozokuKisiNo_20", Save, CityTab, "C5", "uctSyozokuKisiNo_20", "313", Rec::City,
           5, "SyozokuKisiNo", 20, 313, 112286, 2);
    addRow("Save uctSyozokuKisiNo_21", Save, CityTab, "C5", "uctSyozokuKisiNo_21", "312", Rec::City,
           5, "SyozokuKisiNo", 21, 312, 112288, 2);
    addRow("Save uctSyozokuKisiNo_22", Save, CityTab, "C5", "uctSyozokuKisiNo_22", "311", Rec::City,
           5, "SyozokuKisiNo", 22, 311, 112290, 2);
    addRow("Save uctSyozokuKisiNo_23", Save, CityTab, "C5", "uctSyozokuKisiNo_23", "310", Rec::City,
           5, "SyozokuKisiNo", 23, 310, 112292, 2);
    addRow("Save uctSyozokuKisiNo_24", Save, CityTab, "C5", "uctSyozokuKisiNo_24", "309", Rec::City,
           5, "SyozokuKisiNo", 24, 309, 112294, 2);
    addRow("Save uctSyozokuKisiNo_25", Save, CityTab, "C5", "uctSyozokuKisiNo_25", "308", Rec::City,
           5, "SyozokuKisiNo", 25, 308, 112296, 2);
    addRow("Save uctSyozokuKisiNo_26", Save, CityTab, "C5", "uctSyozokuKisiNo_26", "307", Rec::City,
           5, "SyozokuKisiNo", 26, 307, 112298, 2);
    addRow("Save uctSyozokuKisiNo_27", Save, CityTab, "C5", "uctSyozokuKisiNo_27", "306", Rec::City,
           5, "SyozokuKisiNo", 27, 306, 112300, 2);
    addRow("Save uctSyozokuKisiNo_28", Save, CityTab, "C5", "uctSyozokuKisiNo_28", "305", Rec::City,
           5, "SyozokuKisiNo", 28, 305, 112302, 2);
    addRow("Save uctSyozokuKisiNo_29", Save, CityTab, "C5", "uctSyozokuKisiNo_29", "304", Rec::City,
           5, "SyozokuKisiNo", 29, 304, 112304, 2);
    addRow("Save uctSyozokuKisiNo_30", Save, CityTab, "C5", "uctSyozokuKisiNo_30", "303", Rec::City,
           5, "SyozokuKisiNo", 30, 303, 112306, 2);
    addRow("Save uctSyozokuKisiNo_31", Save, CityTab, "C5", "uctSyozokuKisiNo_31", "302", Rec::City,
           5, "SyozokuKisiNo", 31, 302, 112308, 2);
    addRow("Save uctSyozokuKisiNo_32", Save, CityTab, "C5", "uctSyozokuKisiNo_32", "301", Rec::City,
           5, "SyozokuKisiNo", 32, 301, 112310, 2);
    addRow("Save uctSyozokuKisiNo_33", Save, CityTab, "C5", "uctSyozokuKisiNo_33", "300", Rec::City,
           5, "SyozokuKisiNo", 33, 300, 112312, 2);
    addRow("Save uctSyozokuKisiNo_34", Save, CityTab, "C5", "uctSyozokuKisiNo_34", "299", Rec::City,
           5, "SyozokuKisiNo", 34, 299, 112314, 2);
    addRow("Save uctSyozokuKisiNo_35", Save, CityTab, "C5", "uctSyozokuKisiNo_35", "298", Rec::City,
           5, "SyozokuKisiNo", 35, 298, 112316, 2);
    addRow("Save uctSyozokuKisiNo_36", Save, CityTab, "C5", "uctSyozokuKisiNo_36", "297", Rec::City,
           5, "SyozokuKisiNo", 36, 297, 112318, 2);
    addRow("Save uctSyozokuKisiNo_37", Save, CityTab, "C5", "uctSyozokuKisiNo_37", "296", Rec::City,
           5, "SyozokuKisiNo", 37, 296, 112320, 2);
    addRow("Save uctSyozokuKisiNo_38", Save, CityTab, "C5", "uctSyozokuKisiNo_38", "295", Rec::City,
           5, "SyozokuKisiNo", 38, 295, 112322, 2);
    addRow("Save uctSyozokuKisiNo_39", Save, CityTab, "C5", "uctSyozokuKisiNo_39", "294", Rec::City,
           5, "SyozokuKisiNo", 39, 294, 112324, 2);
    addRow("Save uctSyozokuKisiNo_40", Save, CityTab, "C5", "uctSyozokuKisiNo_40", "293", Rec::City,
           5, "SyozokuKisiNo", 40, 293, 112326, 2);
    addRow("Save uctSyozokuKisiNo_41", Save, CityTab, "C5", "uctSyozokuKisiNo_41", "292", Rec::City,
           5, "SyozokuKisiNo", 41, 292, 112328, 2);
    addRow("Save uctSyozokuKisiNo_42", Save, CityTab, "C5", "uctSyozokuKisiNo_42", "291", Rec::City,
           5, "SyozokuKisiNo", 42, 291, 112330, 2);
    addRow("Save uctSyozokuKisiNo_43", Save, CityTab, "C5", "uctSyozokuKisiNo_43", "290", Rec::City,
           5, "SyozokuKisiNo", 43, 290, 112332, 2);
    addRow("Save uctSyozokuKisiNo_44", Save, CityTab, "C5", "uctSyozokuKisiNo_44", "289", Rec::City,
           5, "SyozokuKisiNo", 44, 289, 112334, 2);
    addRow("Save uctSyozokuKisiNo_45", Save, CityTab, "C5", "uctSyozokuKisiNo_45", "288", Rec::City,
           5, "SyozokuKisiNo", 45, 288, 112336, 2);
    addRow("Save uctSyozokuKisiNo_46", Save, CityTab, "C5", "uctSyozokuKisiNo_46", "287", Rec::City,
           5, "SyozokuKisiNo", 46, 287, 112338, 2);
    addRow("Save uctSyozokuKisiNo_47", Save, CityTab, "C5", "uctSyozokuKisiNo_47", "286", Rec::City,
           5, "SyozokuKisiNo", 47, 286, 112340, 2);
    addRow("Save uctSyozokuKisiNo_48", Save, CityTab, "C5", "uctSyozokuKisiNo_48", "285", Rec::City,
           5, "SyozokuKisiNo", 48, 285, 112342, 2);
    addRow("Save uctSyozokuKisiNo_49", Save, CityTab, "C5", "uctSyozokuKisiNo_49", "284", Rec::City,
           5, "SyozokuKisiNo", 49, 284, 112344, 2);
    addRow("Save uctSyozokuKisiNo_50", Save, CityTab, "C5", "uctSyozokuKisiNo_50", "283", Rec::City,
           5, "SyozokuKisiNo", 50, 283, 112346, 2);
    addRow("Save uctSyozokuKisiNo_51", Save, CityTab, "C5", "uctSyozokuKisiNo_51", "282", Rec::City,
           5, "SyozokuKisiNo", 51, 282, 112348, 2);
    addRow("Save uctSyozokuKisiNo_52", Save, CityTab, "C5", "uctSyozokuKisiNo_52", "281", Rec::City,
           5, "SyozokuKisiNo", 52, 281, 112350, 2);
    addRow("Save uctSyozokuKisiNo_53", Save, CityTab, "C5", "uctSyozokuKisiNo_53", "280", Rec::City,
           5, "SyozokuKisiNo", 53, 280, 112352, 2);
    addRow("Save uctSyozokuKisiNo_54", Save, CityTab, "C5", "uctSyozokuKisiNo_54", "279", Rec::City,
           5, "SyozokuKisiNo", 54, 279, 112354, 2);
    addRow("Save uctSyozokuKisiNo_55", Save, CityTab, "C5", "uctSyozokuKisiNo_55", "278", Rec::City,
           5, "SyozokuKisiNo", 55, 278, 112356, 2);
    addRow("Save uctSyozokuKisiNo_56", Save, CityTab, "C5", "uctSyozokuKisiNo_56", "277", Rec::City,
           5, "SyozokuKisiNo", 56, 277, 112358, 2);
    addRow("Save uctSyozokuKisiNo_57", Save, CityTab, "C5", "uctSyozokuKisiNo_57", "276", Rec::City,
           5, "SyozokuKisiNo", 57, 276, 112360, 2);
    addRow("Save uctSyozokuKisiNo_58", Save, CityTab, "C5", "uctSyozokuKisiNo_58", "275", Rec::City,
           5, "SyozokuKisiNo", 58, 275, 112362, 2);
    addRow("Save uctSyozokuKisiNo_59", Save, CityTab, "C5", "uctSyozokuKisiNo_59", "274", Rec::City,
           5, "SyozokuKisiNo", 59, 274, 112364, 2);
    addRow("Save uctSyozokuKisiNo_60", Save, CityTab, "C5", "uctSyozokuKisiNo_60", "273", Rec::City,
           5, "SyozokuKisiNo", 60, 273, 112366, 2);
    addRow("Save uctSyozokuKisiNo_61", Save, CityTab, "C5", "uctSyozokuKisiNo_61", "272", Rec::City,
           5, "SyozokuKisiNo", 61, 272, 112368, 2);
    addRow("Save uctSyozokuKisiNo_62", Save, CityTab, "C5", "uctSyozokuKisiNo_62", "271", Rec::City,
           5, "SyozokuKisiNo", 62, 271, 112370, 2);
    addRow("Save uctSyozokuKisiNo_63", Save, CityTab, "C5", "uctSyozokuKisiNo_63", "270", Rec::City,
           5, "SyozokuKisiNo", 63, 270, 112372, 2);
    addRow("Save uctSyozokuKisiNo_64", Save, CityTab, "C5", "uctSyozokuKisiNo_64", "269", Rec::City,
           5, "SyozokuKisiNo", 64, 269, 112374, 2);
    addRow("Save uctSyozokuKisiNo_65", Save, CityTab, "C5", "uctSyozokuKisiNo_65", "268", Rec::City,
           5, "SyozokuKisiNo", 65, 268, 112376, 2);
    addRow("Save uctSyozokuKisiNo_66", Save, CityTab, "C5", "uctSyozokuKisiNo_66", "267", Rec::City,
           5, "SyozokuKisiNo", 66, 267, 112378, 2);
    addRow("Save uctSyozokuKisiNo_67", Save, CityTab, "C5", "uctSyozokuKisiNo_67", "266", Rec::City,
           5, "SyozokuKisiNo", 67, 266, 112380, 2);
    addRow("Save uctSyozokuKisiNo_68", Save, CityTab, "C5", "uctSyozokuKisiNo_68", "265", Rec::City,
           5, "SyozokuKisiNo", 68, 265, 112382, 2);
    addRow("Save uctSyozokuKisiNo_69", Save, CityTab, "C5", "uctSyozokuKisiNo_69", "264", Rec::City,
           5, "SyozokuKisiNo", 69, 264, 112384, 2);
    addRow("Save uctSyozokuKisiNo_70", Save, CityTab, "C5", "uctSyozokuKisiNo_70", "263", Rec::City,
           5, "SyozokuKisiNo", 70, 263, 112386, 2);
    addRow("Save uctSyozokuKisiNo_71", Save, CityTab, "C5", "uctSyozokuKisiNo_71", "262", Rec::City,
           5, "SyozokuKisiNo", 71, 262, 112388, 2);
    addRow("Save uctSyozokuKisiNo_72", Save, CityTab, "C5", "uctSyozokuKisiNo_72", "261", Rec::City,
           5, "SyozokuKisiNo", 72, 261, 112390, 2);
    addRow("Save uctSyozokuKisiNo_73", Save, CityTab, "C5", "uctSyozokuKisiNo_73", "260", Rec::City,
           5, "SyozokuKisiNo", 73, 260, 112392, 2);
    addRow("Save uctSyozokuKisiNo_74", Save, CityTab, "C5", "uctSyozokuKisiNo_74", "259", Rec::City,
           5, "SyozokuKisiNo", 74, 259, 112394, 2);
    addRow("Save uctSyozokuKisiNo_75", Save, CityTab, "C5", "uctSyozokuKisiNo_75", "258", Rec::City,
           5, "SyozokuKisiNo", 75, 258, 112396, 2);
    addRow("Save uctSyozokuKisiNo_76", Save, CityTab, "C5", "uctSyozokuKisiNo_76", "257", Rec::City,
           5, "SyozokuKisiNo", 76, 257, 112398, 2);
    addRow("Save uctSyozokuKisiNo_77", Save, CityTab, "C5", "uctSyozokuKisiNo_77", "256", Rec::City,
           5, "SyozokuKisiNo", 77, 256, 112400, 2);
    // From this slot on the typed numbers fit in one byte, so the high byte stays 0 as in the
    // fixture. Here 255 replaces 83 and only the byte at 112402 changes, although the field is two
    // bytes wide; typeWriteAndCheck works out the expected changes byte by byte for such cases.
    addRow("Save uctSyozokuKisiNo_78", Save, CityTab, "C5", "uctSyozokuKisiNo_78", "255", Rec::City,
           5, "SyozokuKisiNo", 78, 255, 112402, 2);
    addRow("Save uctSyozokuKisiNo_79", Save, CityTab, "C5", "uctSyozokuKisiNo_79", "254", Rec::City,
           5, "SyozokuKisiNo", 79, 254, 112404, 2);
    // Item j of country 3 lies at 161129 + 47 + j, one byte each, and gets 200 + j % 50. Record
    // and file agree on the slot, so item 126 is the last, at 161302.
    addRow("Save uctItem_0", Save, CountryTab, "N3", "uctItem_0", "200", Rec::Country, 3, "Item", 0,
           200, 161176, 1);
    addRow("Save uctItem_1", Save, CountryTab, "N3", "uctItem_1", "201", Rec::Country, 3, "Item", 1,
           201, 161177, 1);
    addRow("Save uctItem_2", Save, CountryTab, "N3", "uctItem_2", "202", Rec::Country, 3, "Item", 2,
           202, 161178, 1);
    addRow("Save uctItem_3", Save, CountryTab, "N3", "uctItem_3", "203", Rec::Country, 3, "Item", 3,
           203, 161179, 1);
    addRow("Save uctItem_4", Save, CountryTab, "N3", "uctItem_4", "204", Rec::Country, 3, "Item", 4,
           204, 161180, 1);
    addRow("Save uctItem_5", Save, CountryTab, "N3", "uctItem_5", "205", Rec::Country, 3, "Item", 5,
           205, 161181, 1);
    addRow("Save uctItem_6", Save, CountryTab, "N3", "uctItem_6", "206", Rec::Country, 3, "Item", 6,
           206, 161182, 1);
    addRow("Save uctItem_7", Save, CountryTab, "N3", "uctItem_7", "207", Rec::Country, 3, "Item", 7,
           207, 161183, 1);
    addRow("Save uctItem_8", Save, CountryTab, "N3", "uctItem_8", "208", Rec::Country, 3, "Item", 8,
           208, 161184, 1);
    addRow("Save uctItem_9", Save, CountryTab, "N3", "uctItem_9", "209", Rec::Country, 3, "Item", 9,
           209, 161185, 1);
    addRow("Save uctItem_10", Save, CountryTab, "N3", "uctItem_10", "210", Rec::Country, 3, "Item",
           10, 210, 161186, 1);
    addRow("Save uctItem_11", Save, CountryTab, "N3", "uctItem_11", "211", Rec::Country, 3, "Item",
           11, 211, 161187, 1);
    addRow("Save uctItem_12", Save, CountryTab, "N3", "uctItem_12", "212", Rec::Country, 3, "Item",
           12, 212, 161188, 1);
    addRow("Save uctItem_13", Save, CountryTab, "N3", "uctItem_13", "213", Rec::Country, 3, "Item",
           13, 213, 161189, 1);
    addRow("Save uctItem_14", Save, CountryTab, "N3", "uctItem_14", "214", Rec::Country, 3, "Item",
           14, 214, 161190, 1);
    addRow("Save uctItem_15", Save, CountryTab, "N3", "uctItem_15", "215", Rec::Country, 3, "Item",
           15, 215, 161191, 1);
    addRow("Save uctItem_16", Save, CountryTab, "N3", "uctItem_16", "216", Rec::Country, 3, "Item",
           16, 216, 161192, 1);
    addRow("Save uctItem_17", Save, CountryTab, "N3", "uctItem_17", "217", Rec::Country, 3, "Item",
           17, 217, 161193, 1);
    addRow("Save uctItem_18", Save, CountryTab, "N3", "uctItem_18", "218", Rec::Country, 3, "Item",
           18, 218, 161194, 1);
    addRow("Save uctItem_19", Save, CountryTab, "N3", "uctItem_19", "219", Rec::Country, 3, "Item",
           19, 219, 161195, 1);
    addRow("Save uctItem_20", Save, CountryTab, "N3", "uctItem_20", "220", Rec::Country, 3, "Item",
           20, 220, 161196, 1);
    addRow("Save uctItem_21", Save, CountryTab, "N3", "uctItem_21", "221", Rec::Country, 3, "Item",
           21, 221, 161197, 1);
    addRow("Save uctItem_22", Save, CountryTab, "N3", "uctItem_22", "222", Rec::Country, 3, "Item",
           22, 222, 161198, 1);
    addRow("Save uctItem_23", Save, CountryTab, "N3", "uctItem_23", "223", Rec::Country, 3, "Item",
           23, 223, 161199, 1);
    addRow("Save uctItem_24", Save, CountryTab, "N3", "uctItem_24", "224", Rec::Country, 3, "Item",
           24, 224, 161200, 1);
    addRow("Save uctItem_25", Save, CountryTab, "N3", "uctItem_25", "225", Rec::Country, 3, "Item",
           25, 225, 161201, 1);
    addRow("Save uctItem_26", Save, CountryTab, "N3", "uctItem_26", "226", Rec::Country, 3, "Item",
           26, 226, 161202, 1);
    addRow("Save uctItem_27", Save, CountryTab, "N3", "uctItem_27", "227", Rec::Country, 3, "Item",
           27, 227, 161203, 1);
    addRow("Save uctItem_28", Save, CountryTab, "N3", "uctItem_28", "228", Rec::Country, 3, "Item",
           28, 228, 161204, 1);
    addRow("Save uctItem_29", Save, CountryTab, "N3", "uctItem_29", "229", Rec::Country, 3, "Item",
           29, 229, 161205, 1);
    addRow("Save uctItem_30", Save, CountryTab, "N3", "uctItem_30", "230", Rec::Country, 3, "Item",
           30, 230, 161206, 1);
    addRow("Save uctItem_31", Save, CountryTab, "N3", "uctItem_31", "231", Rec::Country, 3, "Item",
           31, 231, 161207, 1);
    addRow("Save uctItem_32", Save, CountryTab, "N3", "uctItem_32", "232", Rec::Country, 3, "Item",
           32, 232, 161208, 1);
    addRow("Save uctItem_33", Save, CountryTab, "N3", "uctItem_33", "233", Rec::Country, 3, "Item",
           33, 233, 161209, 1);
    addRow("Save uctItem_34", Save, CountryTab, "N3", "uctItem_34", "234", Rec::Country, 3, "Item",
           34, 234, 161210, 1);
    addRow("Save uctItem_35", Save, CountryTab, "N3", "uctItem_35", "235", Rec::Country, 3, "Item",
           35, 235, 161211, 1);
    addRow("Save uctItem_36", Save, CountryTab, "N3", "uctItem_36", "236", Rec::Country, 3, "Item",
           36, 236, 161212, 1);
    addRow("Save uctItem_37", Save, CountryTab, "N3", "uctItem_37", "237", Rec::Country, 3, "Item",
           37, 237, 161213, 1);
    addRow("Save uctItem_38", Save, CountryTab, "N3", "uctItem_38", "238", Rec::Country, 3, "Item",
           38, 238, 161214, 1);
    addRow("Save uctItem_39", Save, CountryTab, "N3", "uctItem_39", "239", Rec::Country, 3, "Item",
           39, 239, 161215, 1);
    addRow("Save uctItem_40", Save, CountryTab, "N3", "uctItem_40", "240", Rec::Country, 3, "Item",
           40, 240, 161216, 1);
    addRow("Save uctItem_41", Save, CountryTab, "N3", "uctItem_41", "241", Rec::Country, 3, "Item",
           41, 241, 161217, 1);
    addRow("Save uctItem_42", Save, CountryTab, "N3", "uctItem_42", "242", Rec::Country, 3, "Item",
           42, 242, 161218, 1);
    addRow("Save uctItem_43", Save, CountryTab, "N3", "uctItem_43", "243", Rec::Country, 3, "Item",
           43, 243, 161219, 1);
    addRow("Save uctItem_44", Save, CountryTab, "N3", "uctItem_44", "244", Rec::Country, 3, "Item",
           44, 244, 161220, 1);
    addRow("Save uctItem_45", Save, CountryTab, "N3", "uctItem_45", "245", Rec::Country, 3, "Item",
           45, 245, 161221, 1);
    addRow("Save uctItem_46", Save, CountryTab, "N3", "uctItem_46", "246", Rec::Country, 3, "Item",
           46, 246, 161222, 1);
    addRow("Save uctItem_47", Save, CountryTab, "N3", "uctItem_47", "247", Rec::Country, 3, "Item",
           47, 247, 161223, 1);
    addRow("Save uctItem_48", Save, CountryTab, "N3", "uctItem_48", "248", Rec::Country, 3, "Item",
           48, 248, 161224, 1);
    addRow("Save uctItem_49", Save, CountryTab, "N3", "uctItem_49", "249", Rec::Country, 3, "Item",
           49, 249, 161225, 1);
    // The numbers start again at 200 here and once more at item 100. Items that share a number are
    // thus 50 bytes apart, and a neighbour never has the same one.
    addRow("Save uctItem_50", Save, CountryTab, "N3", "uctItem_50", "200", Rec::Country, 3, "Item",
           50, 200, 161226, 1);
    addRow("Save uctItem_51", Save, CountryTab, "N3", "uctItem_51", "201", Rec::Country, 3, "Item",
           51, 201, 161227, 1);
    addRow("Save uctItem_52", Save, CountryTab, "N3", "uctItem_52", "202", Rec::Country, 3, "Item",
           52, 202, 161228, 1);
    addRow("Save uctItem_53", Save, CountryTab, "N3", "uctItem_53", "203", Rec::Country, 3, "Item",
           53, 203, 161229, 1);
    addRow("Save uctItem_54", Save, CountryTab, "N3", "uctItem_54", "204", Rec::Country, 3, "Item",
           54, 204, 161230, 1);
    addRow("Save uctItem_55", Save, CountryTab, "N3", "uctItem_55", "205", Rec::Country, 3, "Item",
           55, 205, 161231, 1);
    addRow("Save uctItem_56", Save, CountryTab, "N3", "uctItem_56", "206", Rec::Country, 3, "Item",
           56, 206, 161232, 1);
    addRow("Save uctItem_57", Save, CountryTab, "N3", "uctItem_57", "207", Rec::Country, 3, "Item",
           57, 207, 161233, 1);
    addRow("Save uctItem_58", Save, CountryTab, "N3", "uctItem_58", "208", Rec::Country, 3, "Item",
           58, 208, 161234, 1);
    addRow("Save uctItem_59", Save, CountryTab, "N3", "uctItem_59", "209", Rec::Country, 3, "Item",
           59, 209, 161235, 1);
    addRow("Save uctItem_60", Save, CountryTab, "N3", "uctItem_60", "210", Rec::Country, 3, "Item",
           60, 210, 161236, 1);
    addRow("Save uctItem_61", Save, CountryTab, "N3", "uctItem_61", "211", Rec::Country, 3, "Item",
           61, 211, 161237, 1);
    addRow("Save uctItem_62", Save, CountryTab, "N3", "uctItem_62", "212", Rec::Country, 3, "Item",
           62, 212, 161238, 1);
    addRow("Save uctItem_63", Save, CountryTab, "N3", "uctItem_63", "213", Rec::Country, 3, "Item",
           63, 213, 161239, 1);
    addRow("Save uctItem_64", Save, CountryTab, "N3", "uctItem_64", "214", Rec::Country, 3, "Item",
           64, 214, 161240, 1);
    addRow("Save uctItem_65", Save, CountryTab, "N3", "uctItem_65", "215", Rec::Country, 3, "Item",
           65, 215, 161241, 1);
    addRow("Save uctItem_66", Save, CountryTab, "N3", "uctItem_66", "216", Rec::Country, 3, "Item",
           66, 216, 161242, 1);
    addRow("Save uctItem_67", Save, CountryTab, "N3", "uctItem_67", "217", Rec::Country, 3, "Item",
           67, 217, 161243, 1);
    addRow("Save uctItem_68", Save, CountryTab, "N3", "uctItem_68", "218", Rec::Country, 3, "Item",
           68, 218, 161244, 1);
    addRow("Save uctItem_69", Save, CountryTab, "N3", "uctItem_69", "219", Rec::Country, 3, "Item",
           69, 219, 161245, 1);
    addRow("Save uctItem_70", Save, CountryTab, "N3", "uctItem_70", "220", Rec::Country, 3, "Item",
           70, 220, 161246, 1);
    addRow("Save uctItem_71", Save, CountryTab, "N3", "uctItem_71", "221", Rec::Country, 3, "Item",
           71, 221, 161247, 1);
    addRow("Save uctItem_72", Save, CountryTab, "N3", "uctItem_72", "222", Rec::Country, 3, "Item",
           72, 222, 161248, 1);
    addRow("Save uctItem_73", Save, CountryTab, "N3", "uctItem_73", "223", Rec::Country, 3, "Item",
           73, 223, 161249, 1);
    addRow("Save uctItem_74", Save, CountryTab, "N3", "uctItem_74", "224", Rec::Country, 3, "Item",
           74, 224, 161250, 1);
    addRow("Save uctItem_75", Save, CountryTab, "N3", "uctItem_75", "225", Rec::Country, 3, "Item",
           75, 225, 161251, 1);
    addRow("Save uctItem_76", Save, CountryTab, "N3", "uctItem_76", "226", Rec::Country, 3, "Item",
           76, 226, 161252, 1);
    addRow("Save uctItem_77", Save, CountryTab, "N3", "uctItem_77", "227", Rec::Country, 3, "Item",
           77, 227, 161253, 1);
    addRow("Save uctItem_78", Save, CountryTab, "N3", "uctItem_78", "228", Rec::Country, 3, "Item",
           78, 228, 161254, 1);
    addRow("Save uctItem_79", Save, CountryTab, "N3", "uctItem_79", "229", Rec::Country, 3, "Item",
           79, 229, 161255, 1);
    addRow("Save uctItem_80", Save, CountryTab, "N3", "uctItem_80", "230", Rec::Country, 3, "Item",
           80, 230, 161256, 1);
    addRow("Save uctItem_81", Save, CountryTab, "N3", "uctItem_81", "231", Rec::Country, 3, "Item",
           81, 231, 161257, 1);
    addRow("Save uctItem_82", Save, CountryTab, "N3", "uctItem_82", "232", Rec::Country, 3, "Item",
           82, 232, 161258, 1);
    addRow("Save uctItem_83", Save, CountryTab, "N3", "uctItem_83", "233", Rec::Country, 3, "Item",
           83, 233, 161259, 1);
    addRow("Save uctItem_84", Save, CountryTab, "N3", "uctItem_84", "234", Rec::Country, 3, "Item",
           84, 234, 161260, 1);
    addRow("Save uctItem_85", Save, CountryTab, "N3", "uctItem_85", "235", Rec::Country, 3, "Item",
           85, 235, 161261, 1);
    addRow("Save uctItem_86", Save, CountryTab, "N3", "uctItem_86", "236", Rec::Country, 3, "Item",
           86, 236, 161262, 1);
    addRow("Save uctItem_87", Save, CountryTab, "N3", "uctItem_87", "237", Rec::Country, 3, "Item",
           87, 237, 161263, 1);
    addRow("Save uctItem_88", Save, CountryTab, "N3", "uctItem_88", "238", Rec::Country, 3, "Item",
           88, 238, 161264, 1);
    addRow("Save uctItem_89", Save, CountryTab, "N3", "uctItem_89", "239", Rec::Country, 3, "Item",
           89, 239, 161265, 1);
    addRow("Save uctItem_90", Save, CountryTab, "N3", "uctItem_90", "240", Rec::Country, 3, "Item",
           90, 240, 161266, 1);
    addRow("Save uctItem_91", Save, CountryTab, "N3", "uctItem_91", "241", Rec::Country, 3, "Item",
           91, 241, 161267, 1);
    addRow("Save uctItem_92", Save, CountryTab, "N3", "uctItem_92", "242", Rec::Country, 3, "Item",
           92, 242, 161268, 1);
    addRow("Save uctItem_93", Save, CountryTab, "N3", "uctItem_93", "243", Rec::Country, 3, "Item",
           93, 243, 161269, 1);
    addRow("Save uctItem_94", Save, CountryTab, "N3", "uctItem_94", "244", Rec::Country, 3, "Item",
           94, 244, 161270, 1);
    addRow("Save uctItem_95", Save, CountryTab, "N3", "uctItem_95", "245", Rec::Country, 3, "Item",
           95, 245, 161271, 1);
    addRow("Save uctItem_96", Save, CountryTab, "N3", "uctItem_96", "246", Rec::Country, 3, "Item",
           96, 246, 161272, 1);
    addRow("Save uctItem_97", Save, CountryTab, "N3", "uctItem_97", "247", Rec::Country, 3, "Item",
           97, 247, 161273, 1);
    addRow("Save uctItem_98", Save, CountryTab, "N3", "uctItem_98", "248", Rec::Country, 3, "Item",
           98, 248, 161274, 1);
    addRow("Save uctItem_99", Save, CountryTab, "N3", "uctItem_99", "249", Rec::Country, 3, "Item",
           99, 249, 161275, 1);
    addRow("Save uctItem_100", Save, CountryTab, "N3", "uctItem_100", "200", Rec::Country, 3,
           "Item", 100, 200, 161276, 1);
    addRow("Save uctItem_101", Save, CountryTab, "N3", "uctItem_101", "201", Rec::Country, 3,
           "Item", 101, 201, 161277, 1);
    addRow("Save uctItem_102", Save, CountryTab, "N3", "uctItem_102", "202", Rec::Country, 3,
           "Item", 102, 202, 161278, 1);
    addRow("Save uctItem_103", Save, CountryTab, "N3", "uctItem_103", "203", Rec::Country, 3,
           "Item", 103, 203, 161279, 1);
    addRow("Save uctItem_104", Save, CountryTab, "N3", "uctItem_104", "204", Rec::Country, 3,
           "Item", 104, 204, 161280, 1);
    addRow("Save uctItem_105", Save, CountryTab, "N3", "uctItem_105", "205", Rec::Country, 3,
           "Item", 105, 205, 161281, 1);
    addRow("Save uctItem_106", Save, CountryTab, "N3", "uctItem_106", "206", Rec::Country, 3,
           "Item", 106, 206, 161282, 1);
    addRow("Save uctItem_107", Save, CountryTab, "N3", "uctItem_107", "207", Rec::Country, 3,
           "Item", 107, 207, 161283, 1);
    addRow("Save uctItem_108", Save, CountryTab, "N3", "uctItem_108", "208", Rec::Country, 3,
           "Item", 108, 208, 161284, 1);
    addRow("Save uctItem_109", Save, CountryTab, "N3", "uctItem_109", "209", Rec::Country, 3,
           "Item", 109, 209, 161285, 1);
    addRow("Save uctItem_110", Save, CountryTab, "N3", "uctItem_110", "210", Rec::Country, 3,
           "Item", 110, 210, 161286, 1);
    addRow("Save uctItem_111", Save, CountryTab, "N3", "uctItem_111", "211", Rec::Country, 3,
           "Item", 111, 211, 161287, 1);
    addRow("Save uctItem_112", Save, CountryTab, "N3", "uctItem_112", "212", Rec::Country, 3,
           "Item", 112, 212, 161288, 1);
    addRow("Save uctItem_113", Save, CountryTab, "N3", "uctItem_113", "213", Rec::Country, 3,
           "Item", 113, 213, 161289, 1);
    addRow("Save uctItem_114", Save, CountryTab, "N3", "uctItem_114", "214", Rec::Country, 3,
           "Item", 114, 214, 161290, 1);
    addRow("Save uctItem_115", Save, CountryTab, "N3", "uctItem_115", "215", Rec::Country, 3,
           "Item", 115, 215, 161291, 1);
    addRow("Save uctItem_116", Save, CountryTab, "N3", "uctItem_116", "216", Rec::Country, 3,
           "Item", 116, 216, 161292, 1);
    addRow("Save uctItem_117", Save, CountryTab, "N3", "uctItem_117", "217", Rec::Country, 3,
           "Item", 117, 217, 161293, 1);
    addRow("Save uctItem_118", Save, CountryTab, "N3", "uctItem_118", "218", Rec::Country, 3,
           "Item", 118, 218, 161294, 1);
    addRow("Save uctItem_119", Save, CountryTab, "N3", "uctItem_119", "219", Rec::Country, 3,
           "Item", 119, 219, 161295, 1);
    addRow("Save uctItem_120", Save, CountryTab, "N3", "uctItem_120", "220", Rec::Country, 3,
           "Item", 120, 220, 161296, 1);
    addRow("Save uctItem_121", Save, CountryTab, "N3", "uctItem_121", "221", Rec::Country, 3,
           "Item", 121, 221, 161297, 1);
    addRow("Save uctItem_122", Save, CountryTab, "N3", "uctItem_122", "222", Rec::Country, 3,
           "Item", 122, 222, 161298, 1);
    addRow("Save uctItem_123", Save, CountryTab, "N3", "uctItem_123", "223", Rec::Country, 3,
           "Item", 123, 223, 161299, 1);
    addRow("Save uctItem_124", Save, CountryTab, "N3", "uctItem_124", "224", Rec::Country, 3,
           "Item", 124, 224, 161300, 1);
    addRow("Save uctItem_125", Save, CountryTab, "N3", "uctItem_125", "225", Rec::Country, 3,
           "Item", 125, 225, 161301, 1);
    addRow("Save uctItem_126", Save, CountryTab, "N3", "uctItem_126", "226", Rec::Country, 3,
           "Item", 126, 226, 161302, 1);
    // The typed 1 means a click on the check box. The model then holds 1, while the file gets four
    // bytes of FF at 161129 + 459 = 161588, so all four are expected to change from the fixture's
    // zeros.
    addRow("Save chkNaiseiF", Save, CountryTab, "N3", "chkNaiseiF", "1", Rec::Country, 3, "NaiseiF",
           -1, 1, 161588, 4);
    // With an empty record name no list entry is selected, and the model index is 0, as there is
    // just one set of play data. 9999 replaces 1200 at offset 60.
    addRow("Save uctYYYY", Save, CountryTab, "", "uctYYYY", "9999", Rec::Global, 0, "YYYY", -1,
           9999, 60, 2);
    addRow("Save uctMM", Save, CountryTab, "", "uctMM", "12", Rec::Global, 0, "MM", -1, 12, 62, 1);
    // Again a code to look up and not a position: the entry with code 8 is chosen, in place of the
    // fixture's 1.
    addRow("Save cmbPlayCountry", Save, CountryTab, "", "cmbPlayCountry", "8", Rec::Global, 0,
           "PlayCountry", -1, 8, 69, 1);
    // The scenario rows are a selection and not a full set; everyFieldHasARow looks at saves
    // alone. Knight 7 starts at 8787 + 7 * 80 = 9347 here, so Lv at 27 is at 9374.
    addRow("S1 uctLv", S1, KnightTab, "K7", "uctLv", "30", Rec::Knight, 7, "Lv", -1, 30, 9374, 1);
    // Tests the field offset that differs from the save: 9347 + 70 instead of a record start plus
    // 76.
    addRow("S1 uctMove", S1, KnightTab, "K7", "uctMove", "999", Rec::Knight, 7, "Move", -1, 999,
           9417, 2);
    addRow("S1 uctSennou", S1, KnightTab, "K7", "uctSennou", "15", Rec::Knight, 7, "Sennou", -1, 15,
           9420, 1);
    addRow("S1 cmbSyozoku", S1, KnightTab, "K7", "cmbSyozoku", "9", Rec::Knight, 7, "Syozoku", -1,
           9, 9398, 1);
    // The counterpart of the save row in which the owner is kept: in this scenario the choice does
    // reach the file, and 8 replaces 2 at 3081 + 15 = 3096.
    addRow("S1 cmbCitySyozoku", S1, CityTab, "C5", "cmbCitySyozoku", "8", Rec::City, 5,
           "CitySyozoku", -1, 8, 3096, 1);
    addRow("S1 uctBougyodo", S1, CityTab, "C5", "uctBougyodo", "299", Rec::City, 5, "Bougyodo", -1,
           299, 3098, 2);
    addRow("S1 uctMoney", S1, CityTab, "C5", "uctMoney", "50000", Rec::City, 5, "Money", -1, 50000,
           3100, 2);
    // The last of the eleven troop counts, at 3081 + 45 = 3126; it would be off if any count
    // before it had the wrong width.
    addRow("S1 uctWaito", S1, CityTab, "C5", "uctWaito", "14990", Rec::City, 5, "Waito", -1, 14990,
           3126, 2);
    // Each offset from here on is the one of the matching scenario 1 row less 540, as in 9374 -
    // 540 = 8834.
    addRow("S2 uctLv", S2, KnightTab, "K7", "uctLv", "30", Rec::Knight, 7, "Lv", -1, 30, 8834, 1);
    addRow("S2 uctMove", S2, KnightTab, "K7", "uctMove", "999", Rec::Knight, 7, "Move", -1, 999,
           8877, 2);
    addRow("S2 uctSennou", S2, KnightTab, "K7", "uctSennou", "15", Rec::Knight, 7, "Sennou", -1, 15,
           8880, 1);
    addRow("S2 cmbSyozoku", S2, KnightTab, "K7", "cmbSyozoku", "9", Rec::Knight, 7, "Syozoku", -1,
           9, 8858, 1);
    addRow("S2 uctBougyodo", S2, CityTab, "C5", "uctBougyodo", "299", Rec::City, 5, "Bougyodo", -1,
           299, 2558, 2);
    addRow("S2 uctMoney", S2, CityTab, "C5", "uctMoney", "50000", Rec::City, 5, "Money", -1, 50000,
           2560, 2);
    addRow("S2 uctWaito", S2, CityTab, "C5", "uctWaito", "14990", Rec::City, 5, "Waito", -1, 14990,
           2586, 2);
}

void TestEveryField::typeWriteAndCheck() {
    // QFETCH looks a column up by the variable's name and needs the very type it was declared
    // with, which is why offset is a qint64 here too.
    QFETCH(int, kind);
    QFETCH(QString, page);
    QFETCH(QString, record);
    QFETCH(QString, objectName);
    QFETCH(QString, typed);
    QFETCH(int, rec);
    QFETCH(int, index);
    QFETCH(QString, field);
    QFETCH(int, slot);
    QFETCH(int, stored);
    QFETCH(qint64, offset);
    QFETCH(int, width);
    const auto fileKind = static_cast<DataFileKind>(kind);

    // Serves twice: as the content put into the file now and as the state that the written file is
    // compared with at the end.
    const QByteArray before = fixture(fileKind);
    // The rows are ordered by kind and page, so a run without failures opens just seven windows:
    // three for the save and two for each scenario. Rows placed out of that order still work but
    // cost an extra window each.
    if (!w || windowKind != kind || windowPage != page) {
        // The old window has to be gone before the assignments below replace the folder and the
        // dialogs it still refers to.
        closeWindow();
        dir = std::make_unique<QTemporaryDir>();
        dialogs = std::make_unique<platform::ScriptedDialogs>();
        const QString path = dir->filePath(fileName(fileKind));
        // The file and the settings that point to it must both exist before Load, which is given
        // no path and has to get it from the SaveFile entry.
        QVERIFY(test::WriteBytes(path, before));
        const QString ini = dir->filePath(QStringLiteral("vn2edit.ini"));
        QVERIFY(SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), path));
        // The window gets the scripted dialogs in place of real ones, so messages are collected in
        // a list the test can read and do not stop the run waiting for a click.
        w = std::make_unique<frmMain>(*dialogs, ini);
        w->Load();
        w->show();
        // Set only once the window is up. If a check above fails, the function returns with w
        // still empty, and the next row builds everything again.
        windowKind = kind;
        windowPage = page;
    } else {
        // The previous row's write changed the file, so the fixture is put back before the window
        // reads it again. In the other order the window would load the earlier row's value.
        QVERIFY(test::WriteBytes(dir->filePath(fileName(fileKind)), before));
        // The previous row must have ended with its edit written. A pending edit would mean that
        // the window does not regard that write as complete, and this row would not start from a
        // clean state.
        QVERIFY(!w->HasUnwrittenEdits());
        command(w, "cmdRead")->click();
    }
    const QString path = dir->filePath(fileName(fileKind));
    QCOMPARE(w->model().FilePath, path);
    // Neither opening nor reading again may raise a message or a question; a damaged or
    // implausible fixture would most likely show here first. This needs the list to have been
    // emptied at the end of the previous row's write.
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(dialogs->questions.empty());

    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("stbForm"));
    QVERIFY(tabs);
    QWidget* pageWidget = nullptr;
    // The title decides, not the position, so reordering the tabs does not affect the test. The
    // page is brought to the front before anything is searched in it, as its content may be built
    // only when shown.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == page) {
            tabs->setCurrentIndex(i);
            pageWidget = tabs->widget(i);
        }
    QVERIFY(pageWidget);
    // Choosing the entry loads that record into the controls. It has to happen before typing, or
    // the edit would go to whichever record is shown. Play data rows have nothing to choose.
    if (!record.isEmpty()) {
        auto* list = pageWidget->findChild<platform::ListBox*>(listName(page));
        QVERIFY(list);
        QVERIFY(list->setText(record));
    }

    QWidget* control = reveal(pageWidget, objectName);
    QVERIFY2(control, qPrintable(objectName));
    // The control's class decides how it is operated. An unknown class fails the row instead of
    // passing without an edit.
    if (auto* number = qobject_cast<uctUDText*>(control)) {
        number->textBox()->setFocus();
        // With everything selected the first key replaces the number shown. Without it the keys
        // would be added to the old text, so that 30 typed into a field showing 3 could become
        // 330.
        number->textBox()->selectAll();
        // Real key events are sent, one per character, so the text passes through the box's own
        // input handling as it would for a user; setting the text directly would bypass that.
        QTest::keyClicks(number->textBox(), typed);
    } else if (auto* pick = qobject_cast<platform::PickList*>(control)) {
        // Turns the code into the entry's position. A negative result means the list has no such
        // code, and selecting it would only clear the choice.
        const int item = pick->findDataWord(typed.toInt());
        QVERIFY(item >= 0);
        // Setting the index from code also works on a list that is locked against the user, which
        // the row for the save's city owner needs.
        pick->setCurrentIndex(item);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        // A click toggles the box, so it sets the flag only if the box was clear before. The
        // fixture's zero bytes must therefore be shown as unticked.
        QVERIFY(!check->isChecked());
        check->click();
    } else {
        QFAIL("the control is of no kind the test can type into");
    }

    // Searched from the window and not from the page, as the write button need not belong to the
    // page being edited.
    auto* write = w->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
    QVERIFY(write);
    write->click();
    // The list must hold this one message and nothing else, so an added warning or error fails the
    // row even if the write went through.
    QCOMPARE(dialogs->messages, QStringList{WriteDone});
    // Emptied so that the next row, which may use the same window, finds no messages at its start.
    dialogs->messages.clear();

    // The model after the write holds the value (the write reloads the file it wrote).
    EditModel held = w->model();
    // Null means that the model has no such field, slot or record; this is checked before the
    // pointer is followed. The cast undoes the int that the table holds.
    const int* inModel = test::modelValue(held, static_cast<Rec>(rec), field, slot, index);
    QVERIFY(inModel);
    // Compared with stored and not with typed, since the two can differ: the save's city owner is
    // set to 8 in the control and must still be 2 here.
    QCOMPARE(*inModel, stored);

    // The file changed at the field's bytes only, to the value.
    const QByteArray after = test::ReadBytes(path);
    // Comes before the byte comparison because differences stops at the shorter file and would not
    // notice bytes added to or cut off the end.
    QCOMPARE(after.size(), before.size());
    const QByteArray expected = littleEndian(stored, width);
    // Compared as hex text so that a failure prints readable bytes, such as e6 03 for 998.
    QCOMPARE(after.mid(offset, width).toHex(' '), expected.toHex(' '));
    QList<qint64> changed;
    // Lists only those bytes of the field whose value really changes, since a byte that is the
    // same before and after cannot show up as a difference. For Lv, 3 to 30, that is 1385 alone;
    // for the kept city owner it is nothing, so the whole file must be unchanged.
    for (int i = 0; i < width; ++i)
        if (before[offset + i] != expected[i])
            changed << offset + i;
    // The two lists must be equal, which checks both directions at once: each expected byte
    // changed, and no byte elsewhere did. Both are in rising order, as the comparison needs.
    QCOMPARE(differences(before, after), changed);
}

// Creates the application object that widgets need and runs the class. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEveryField)
#include "tst_everyfield.moc"
