// The editor end to end: start-up, load and open, write, shutdown, through frmMain and scripted
// dialogs, on files made for the test.
#include <QDir>
#include <QFile>
#include <QScreen>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include <QTemporaryDir>
#include <QTest>

#include "datafile/sample.h"
#include "mainwindow/frmmain.h"
#include "platform/metrics.h"
#include "settings/settings.h"
#include "support/heldfile.h"
#include "support/modelfile.h"
#include "support/window.h"

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// The message texts are written out in full here and compared whole, so a change of wording in the
// editor has to be made in this test too.
const QString ScenarioInvalid = QStringLiteral("このシナリオデータは有効ではありません。");
const QString SaveInvalid = QStringLiteral("このセーブデータは有効ではありません。");
const QString WriteDone = QStringLiteral("書込完了!!");
const QString NameWithoutKind = QStringLiteral(
    "ファイル名から種類が分かりません。ファイル名には SceDat1、SceDat2、Dinar "
    "のどれかが含まれている必要があります（ゲームが付けた名前のまま開いてください）。");

// Offsets of the save file, spelled out here so that the test does not borrow the editor's table.
constexpr qint64 SvKnight = 763, SvCity = 98194, SvCountry = 159728;

// The offsets at which two byte arrays differ.
QList<qint64> differences(const QByteArray& a, const QByteArray& b) {
    // Only the common length is compared, so extra bytes at the end of one array give no entry.
    // The offsets come out in ascending order, and the tests list their expected offsets in that
    // order as well.
    QList<qint64> out;
    for (qint64 i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << i;
    return out;
}

// Selecting the old text first makes the typed keys replace it instead of adding to it. The text
// arrives as key events, so the field handles it as it would a user's typing.
void typeInto(uctUDText* field, const QString& text) {
    field->textBox()->selectAll();
    QTest::keyClicks(field->textBox(), text);
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init() before and cleanup() after each
// one and each data row. A slot ending in _data fills the table that the slot of the same name
// reads with QFETCH.
class TestEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstStartWithoutSettings();
    void startWithStoredSaveFile();
    void writeRightAfterLoadChangesNothing_data();
    void writeRightAfterLoadChangesNothing();
    void knightEditsReachTheFile();
    void cityAndCountryEditsReachTheFile();
    void playDateAndCountry();
    void unknownPlayCountryIsKept();
    void reloadKeepsShownRecords();
    void rejections_data();
    void rejections();
    void rejectedNameKeepsPreviousFile();
    void unreadableFile();
    void writeFailuresKeepEdits_data();
    void writeFailuresKeepEdits();
    void fileHeldByAnotherProgram();
    void vanishedFileAsksForAnother();
    void fileChangedSinceLoad_data();
    void fileChangedSinceLoad();
    void noDataFileAtLoad_data();
    void noDataFileAtLoad();
    void openAndCancel();
    void openWithoutFileDoesNothing();
    void shutdownWritesInOrder();
    void settingsKeepForeignLines();
    void storedValuesFallBack_data();
    void storedValuesFallBack();

private:
    QString writeFile(const QString& name, const EditModel& m);
    void start(const QString& storedFile);
    // The settings file lies in the test's own folder, so no test reads or changes the settings of
    // another.
    QString iniPath() const { return dir->filePath(QStringLiteral("vn2edit.ini")); }
    // The order matters: members are destroyed from the last to the first, so the form goes before
    // the dialogs it was given by reference and before the folder that holds its files.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

// The folder starts empty and the dialogs start without scripted answers. The form is not made
// here, because many tests first have to put files or settings in place.
void TestEditor::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

// Same order as the members' destruction: the form first, while its dialogs and its settings path
// still exist, and the folder with all test files last.
void TestEditor::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

// The name decides which kind of file the editor takes it for, so it has to suit the model's kind.
// It may contain a subfolder, which must exist already.
QString TestEditor::writeFile(const QString& name, const EditModel& m) {
    const QString path = dir->filePath(name);
    // QVERIFY cannot be used here because on failure it returns without a value, and this function
    // returns a QString. qFatal ends the whole run instead.
    if (!test::WriteBytes(path, test::MakeFileBytes(m)))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Start-up with a settings file that names `storedFile` (none when empty).
void TestEditor::start(const QString& storedFile) {
    // Only a null string leaves the settings untouched. An empty but non-null one would be stored
    // as a SaveFile entry without a value.
    if (!storedFile.isNull())
        QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                           storedFile));
    // The stored file name has to be in the settings before this point, since Load() takes it from
    // there. Load() runs before show(), so the window appears with the file already loaded.
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    w->show();
}

void TestEditor::firstStartWithoutSettings() {
    // The null string means that no settings file exists at all when the form starts.
    start(QString());
    QCOMPARE(dialogs->openCount, 0);
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(!command(w, "cmdUpdate")->isEnabled());
    QVERIFY(!command(w, "cmdRead")->isEnabled());
    QVERIFY(!pageTabs(w)->isEnabled());
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ"));
    QCOMPARE(w->pos(), w->designedPosition());
    QVERIFY(w->model().StartupDone);
    // Starting and loading alone write no settings; the file appears with the close below.
    QVERIFY(!QFile::exists(iniPath()));
    w->close();
    const QByteArray ini = test::ReadBytes(iniPath());
    // The position is read after the close and converted with the same functions and rounding as
    // expected in the file. The settings hold twips, not pixels, and so depend on the screen's
    // resolution.
    const QPoint p = w->pos();
    // With no file to begin with, the sections stand in the order in which they are written: the
    // window position first, then the application settings with mode 0 and an empty file name.
    const QByteArray expected =
        "[WindowPosition]\r\nLeft=" +
        QByteArray::number(qRound(platform::PixelsToTwipsX(p.x(), w.get()))) +
        "\r\nTop=" + QByteArray::number(qRound(platform::PixelsToTwipsY(p.y(), w.get()))) +
        "\r\n[AppSetting]\r\nmode=0\r\nSaveFile=\r\n";
    QCOMPARE(ini, expected);
}

void TestEditor::startWithStoredSaveFile() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save, 7);
    // A name that the generated data does not have, to show below that the knight page's list of
    // places is built from the names in the loaded file.
    m.cities[3].CityName = QStringLiteral("王都");
    const QString path = writeFile(QStringLiteral("Dinar01.vn2"), m);
    start(path);
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ [Dinar01.vn2]"));
    QVERIFY(pageTabs(w)->isEnabled());
    QVERIFY(command(w, "cmdUpdate")->isEnabled());
    QCOMPARE(w->cmnDg().fileName, path);
    QCOMPARE(w->cmnDg().initDir, path); // "\*.vn2" does not occur in a stored path
    auto& knights = *knightPage(w);
    auto& cities = *cityPage(w);
    auto& countries = *countryPage(w);
    QCOMPARE(lst(cities, "lstCity")->count(), 22);
    QCOMPARE(lst(knights, "lstMan")->count(), 247);
    QCOMPARE(lst(countries, "lstCountry")->count(), 7);
    // One entry for each of the 22 cities and one for an unknown place. The last is labelled 23
    // but carries the value 22, so the label must not be taken for the stored number. In this list
    // the value equals the index throughout.
    QCOMPARE(cmb(knights, "cmbSyozai")->count(), 23);
    QCOMPARE(cmb(knights, "cmbSyozai")->itemText(3), QStringLiteral("03:王都"));
    QCOMPARE(cmb(knights, "cmbSyozai")->itemText(22), QStringLiteral("23:不明"));
    QCOMPARE(cmb(knights, "cmbSyozai")->itemDataWord(22), 22);
    for (int i = 0; i < 22; ++i)
        QCOMPARE(cmb(knights, "cmbSyozai")->itemDataWord(i), i);
    // After a load without an earlier selection each list stands on its first record, and the
    // fields checked below show that record's values.
    QCOMPARE(lst(cities, "lstCity")->listIndex(), 0);
    QCOMPARE(lst(knights, "lstMan")->listIndex(), 0);
    QCOMPARE(lst(countries, "lstCountry")->listIndex(), 0);
    QCOMPARE(uct(knights, "uctOffence")->value(), double(m.knights[0].Offence));
    QCOMPARE(uct(cities, "uctMoney")->value(), double(m.cities[0].Money));
    QCOMPARE(itemField(countries, 5)->value(), double(m.countries[0].Item[5]));
    QCOMPARE(uct(countries, "uctYYYY")->value(), 1203.0);
    QCOMPARE(uct(countries, "uctMM")->value(), 4.0);
    // Country 2 as the save names it.
    QCOMPARE(cmb(countries, "cmbPlayCountry")->currentText(), QStringLiteral("国2"));
    QCOMPARE(cmb(knights, "cmbStatus")->count(), 9);
    QCOMPARE(cmb(cities, "cmbCitySyozoku")->count(), 9);
}

// Each kind of file is tried twice, once built from the plausible model and once from the sample
// maker, so the round trip does not depend on one set of values.
void TestEditor::writeRightAfterLoadChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sample");
    QTest::newRow("first scenario") << "SceDat1.vn2" << false;
    QTest::newRow("second scenario") << "SceDat2.vn2" << false;
    QTest::newRow("save") << "Dinar01.vn2" << false;
    QTest::newRow("sample first scenario") << "SceDat1.vn2" << true;
    QTest::newRow("sample second scenario") << "SceDat2.vn2" << true;
    QTest::newRow("sample save") << "Dinar01.vn2" << true;
}

void TestEditor::writeRightAfterLoadChangesNothing() {
    QFETCH(QString, name);
    QFETCH(bool, sample);
    // The kind is derived from the name, as the names in the table contain one of the known
    // markers. Without a marker there would be no value to dereference.
    const DataFileKind kind = *RecogniseKind(name);
    const QString path = dir->filePath(name);
    QVERIFY(test::WriteBytes(path, sample ? MakeSampleFile(kind)
                                          : test::MakeFileBytes(test::MakePlausibleModel(kind))));
    const QByteArray before = test::ReadBytes(path);
    start(path);
    command(w, "cmdUpdate")->click();
    // Comparing the whole list also proves that neither the load nor the reload after the write
    // had anything to report.
    QCOMPARE(dialogs->messages, QStringList{WriteDone});
    // Equal bytes mean that filling the fields and storing them back alters no value, and that
    // bytes which no field covers pass through unchanged.
    QCOMPARE(test::ReadBytes(path), before);
}

void TestEditor::knightEditsReachTheFile() {
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    start(path);
    auto& page = *knightPage(w);
    pageTabs(w)->setCurrentWidget(&page);
    lst(page, "lstMan")->setListIndex(3);
    typeInto(uct(page, "uctOffence"), QStringLiteral("300"));
    lst(page, "lstMan")->setListIndex(5); // leaving knight 3 stores it
    typeInto(uct(page, "uctOffence"), QStringLiteral("301"));
    // Knight 5 is still on show, so its edit has not been stored by a change of selection. The
    // write itself has to fetch it from the field.
    QTest::mouseClick(command(w, "cmdUpdate"), Qt::LeftButton);
    QCOMPARE(dialogs->messages, QStringList{WriteDone});
    const QByteArray after = test::ReadBytes(path);
    // A knight record takes 85 bytes and the edited value starts at byte 31 of it. For knight 3
    // that is 763 + 255 + 31 = 1049, for knight 5 it is 763 + 425 + 31 = 1219.
    const qint64 k3 = SvKnight + 3 * 85 + 31, k5 = SvKnight + 5 * 85 + 31;
    // 300 is 0x012C and is stored low byte first as 2C 01; 301 becomes 2D 01. All four bytes are
    // listed only as long as the generated values differ from these in both bytes, so other test
    // data may shorten the list.
    QCOMPARE(differences(before, after), (QList<qint64>{k3, k3 + 1, k5, k5 + 1}));
    QCOMPARE(after[k3], char(300 & 0xFF));
    QCOMPARE(after[k3 + 1], char(300 >> 8));
    QCOMPARE(after[k5], char(301 & 0xFF));
    // The reload shows the knight that was shown, with what was written.
    QCOMPARE(lst(page, "lstMan")->listIndex(), 5);
    QCOMPARE(uct(page, "uctOffence")->value(), 301.0);
    // Knight 3 is no longer shown, so its value is checked in the reloaded model.
    QCOMPARE(w->model().knights[3].Offence, 300);
}

void TestEditor::cityAndCountryEditsReachTheFile() {
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    start(path);
    auto& city = *cityPage(w);
    lst(city, "lstCity")->setListIndex(2);
    typeInto(uct(city, "uctMoney"), QStringLiteral("50000"));
    // Slot 79 lies far into the city's list of two-byte entries, so a wrong entry width or start
    // would put the change at a clearly different offset.
    typeInto(knightSlot(city, 79), QStringLiteral("12"));
    auto& country = *countryPage(w);
    lst(country, "lstCountry")->setListIndex(1);
    typeInto(itemField(country, 0), QStringLiteral("7"));
    chk(country, "chkNaiseiF")
        ->setChecked(true); // country 1 has it set already: nothing changes there
    // Leaving country 1 stores its item edit. The flag is then set on country 2, where it is not
    // yet set.
    lst(country, "lstCountry")->setListIndex(2);
    chk(country, "chkNaiseiF")->setChecked(true);
    command(w, "cmdUpdate")->click();
    const QByteArray after = test::ReadBytes(path);
    // City records are 2797 bytes long. For city 2 the money is at 98194 + 5594 + 19 = 103807 and
    // slot 79 at 98194 + 5594 + 67 + 158 = 104013.
    const qint64 money = SvCity + 2 * 2797 + 19, slot = SvCity + 2 * 2797 + 67 + 2 * 79;
    // Country records are 467 bytes long. Item 0 of country 1 is at 159728 + 467 + 47 = 160242,
    // the flag of country 2 at 159728 + 934 + 459 = 161121.
    const qint64 item = SvCountry + 467 + 47, flag = SvCountry + 2 * 467 + 459;
    // The small values 12 and 7 change only their low byte, while a flag that gets set changes all
    // four of its bytes.
    QCOMPARE(differences(before, after),
             (QList<qint64>{money, money + 1, slot, item, flag, flag + 1, flag + 2, flag + 3}));
    // 50000 is 0xC350, stored low byte first. The explicit length makes the array exactly two
    // bytes.
    QCOMPARE(after.mid(money, 2), QByteArray("\x50\xC3", 2));
    QCOMPARE(after[slot], '\x0C');
    QCOMPARE(after[item], '\x07');
    QCOMPARE(after.mid(flag, 4), QByteArray(4, '\xFF'));
    QCOMPARE(lst(city, "lstCity")->listIndex(), 2);
    QCOMPARE(lst(country, "lstCountry")->listIndex(), 2);
}

void TestEditor::playDateAndCountry() {
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    start(path);
    auto& page = *countryPage(w);
    typeInto(uct(page, "uctYYYY"), QStringLiteral("1210"));
    typeInto(uct(page, "uctMM"), QStringLiteral("13")); // clamped to 12
    cmb(page, "cmbPlayCountry")->setListIndex(8);
    command(w, "cmdUpdate")->click();
    const QByteArray after = test::ReadBytes(path);
    // The year begins at byte 60, the month is at 62 and the played country at 69. 1210 is 0x04BA;
    // byte 61 is not in the list because the year before the edit has the same high byte 04.
    QCOMPARE(differences(before, after), (QList<qint64>{60, 62, 69}));
    QCOMPARE(after.mid(60, 2), QByteArray("\xBA\x04", 2));
    QCOMPARE(after[62], '\x0C');
    QCOMPARE(after[69], '\x08');
    QCOMPARE(cmb(page, "cmbPlayCountry")->currentText(), QStringLiteral("メトーペ"));
}

void TestEditor::unknownPlayCountryIsKept() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // The first file needs a country that the list does have. Otherwise a selection left over from
    // it could not be told from a correct result after the second file is opened.
    m.global.PlayCountry = 2;
    const QString first = writeFile(QStringLiteral("Dinar01.vn2"), m);
    m.global.PlayCountry = 9;
    const QString second = writeFile(QStringLiteral("Dinar02.vn2"), m);
    const QByteArray before = test::ReadBytes(second);
    start(first);
    QCOMPARE(cmb(countryPage(w), "cmbPlayCountry")->listIndex(), 2);
    dialogs->answerOpen(second);
    action(w, "open")->trigger();
    // No item carries 9: nothing is selected, not the first file's country.
    QCOMPARE(cmb(countryPage(w), "cmbPlayCountry")->listIndex(), -1);
    // Writing with nothing selected must leave the stored 9 alone and not put the index -1 or some
    // default in its place.
    command(w, "cmdUpdate")->click();
    QCOMPARE(test::ReadBytes(second), before);
}

void TestEditor::reloadKeepsShownRecords() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    const QString path = writeFile(QStringLiteral("Dinar01.vn2"), m);
    start(path);
    // Three different positions, so that a mix-up between the pages on restoring them would show.
    lst(knightPage(w), "lstMan")->setListIndex(17);
    lst(cityPage(w), "lstCity")->setListIndex(9);
    lst(countryPage(w), "lstCountry")->setListIndex(4);
    typeInto(uct(knightPage(w), "uctHp"), QStringLiteral("9"));
    // The answer has to be scripted before the click, because the question is asked and answered
    // while the click is being handled.
    dialogs->answerQuestion(platform::Answer::Yes); // drop the unwritten edit
    command(w, "cmdRead")->click();
    QCOMPARE(dialogs->questions.size(), 1u);
    QCOMPARE(lst(knightPage(w), "lstMan")->listIndex(), 17);
    // The page keeps its own idea of the shown record. If it disagreed with the list, later edits
    // would be stored in the wrong knight.
    QCOMPARE(knightPage(w)->index(), 17);
    QCOMPARE(uct(knightPage(w), "uctHp")->value(),
             double(m.knights[17].Hp)); // unwritten edit dropped
    QCOMPARE(lst(cityPage(w), "lstCity")->listIndex(), 9);
    QCOMPARE(lst(countryPage(w), "lstCountry")->listIndex(), 4);
    QVERIFY(dialogs->messages.isEmpty());
}

void TestEditor::rejections_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The same fault in the data gives a different message for a scenario than for a save.
    QTest::newRow("scenario with scale 0") << "SceDat2.vn2" << ScenarioInvalid;
    QTest::newRow("save with scale 0") << "Dinar01.vn2" << SaveInvalid;
}

void TestEditor::rejections() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString good =
        writeFile(QStringLiteral("SceDat1.vn2"), test::MakePlausibleModel(DataFileKind::Scenario1));
    EditModel bad = test::MakePlausibleModel(*RecogniseKind(name));
    // A single value of 0 in the first city is enough to have the whole file rejected.
    bad.cities[0].Kibo = 0;
    // This name tells the rejected file's contents from those of the good file loaded before it.
    bad.knights[0].Name = QStringLiteral("新しい騎士");
    const QString path = writeFile(name, bad);
    const QByteArray before = test::ReadBytes(path);
    // A good file comes first, so the disabled controls below are the result of the rejection and
    // not just the state of a form without a file.
    start(good);
    lst(knightPage(w), "lstMan")->setListIndex(4);
    dialogs->answerOpen(path);
    action(w, "open")->trigger();
    QCOMPARE(dialogs->messages, QStringList{message});
    QVERIFY(!pageTabs(w)->isEnabled());
    QVERIFY(!command(w, "cmdUpdate")->isEnabled());
    QVERIFY(!command(w, "cmdRead")->isEnabled());
    QVERIFY(action(w, "open")->isEnabled());
    // The rejected file's contents are shown, unusable; the earlier selection is not restored.
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ [%1]").arg(name));
    QCOMPARE(lst(knightPage(w), "lstMan")->entryText(0), QStringLiteral("新しい騎士"));
    // The rejected file has become the current one in the model, although it can be neither edited
    // nor written.
    QCOMPARE(w->model().FilePath, path);
    QCOMPARE(test::ReadBytes(path), before);
}

void TestEditor::rejectedNameKeepsPreviousFile() {
    const QString good =
        writeFile(QStringLiteral("SceDat1.vn2"), test::MakePlausibleModel(DataFileKind::Scenario1));
    // A marker in the folder's name does not count, only one in the file's own name.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("SceDat1_bak")));
    const QString other = writeFile(QStringLiteral("SceDat1_bak/data1.vn2"),
                                    test::MakePlausibleModel(DataFileKind::Scenario1));
    start(good);
    dialogs->answerOpen(other);
    action(w, "open")->trigger();
    QCOMPARE(dialogs->messages, QStringList{QDir::toNativeSeparators(other) +
                                            QStringLiteral("\n\n") + NameWithoutKind});
    // Unlike a file rejected for its contents, a file whose name gives no kind is not loaded:
    // title and lists still show the previous one. The model's path has moved on to the refused
    // file all the same, and the pages are locked.
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ [SceDat1.vn2]"));
    QCOMPARE(lst(knightPage(w), "lstMan")->count(), 247);
    QCOMPARE(w->model().FilePath, other);
    QVERIFY(!pageTabs(w)->isEnabled());
}

void TestEditor::unreadableFile() {
#ifdef Q_OS_LINUX
    // Reading the process's own memory at offset 0 fails: a file that opens but cannot be read.
    const QString path = dir->filePath(QStringLiteral("Dinar01.vn2"));
    // The link is given the name of a save, since the kind is taken from the name. Without a
    // marker the name would be refused before anything was read.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    start(path);
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("Dinar01.vn2")));
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("読み込めません")));
    QVERIFY(!pageTabs(w)->isEnabled());
    QVERIFY(!command(w, "cmdUpdate")->isEnabled());
#else
    QSKIP("needs a file that opens but cannot be read");
#endif
}

// The game running with the save open: the write is refused with a message that says so, before
// anything is backed up or changed; once the game lets go, the same edits are written.
void TestEditor::fileHeldByAnotherProgram() {
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    start(path);
    // The edit stays in the shown field of knight 0, neither left nor written. Write() has to pick
    // it up from there, and it must survive the refusal.
    typeInto(uct(*knightPage(w), "uctOffence"), QStringLiteral("222"));
    // The file counts as in use from here until release().
    test::HeldFile game(path);
    QVERIFY(game.isHeld());
    // Write() is called directly instead of through the button, because its return value is part
    // of what is tested.
    QVERIFY(!w->Write());
    QCOMPARE(dialogs->messages,
             QStringList{QDir::toNativeSeparators(path) +
                         QStringLiteral("\n\nほかのプログラム（ゲームなど）がファイルを使用中です。"
                                        "閉じてからもう一度書き込んでください。")});
    QCOMPARE(dialogs->severities.back(), platform::Severity::Error);
    // No backup folder means that the refusal came before the first step that touches the disk.
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("vn2edit-backup"))));
    QVERIFY(w->HasUnwrittenEdits());

    game.release(); // on Windows nobody else can read the file before
    QCOMPARE(test::ReadBytes(path), before);
    QVERIFY(w->Write());
    // The byte is at 763 + 31 = 794. 222 is above 127 and would be negative in a signed char,
    // hence the cast before the comparison.
    QCOMPARE(static_cast<unsigned char>(test::ReadBytes(path)[SvKnight + 31]), 222);
}

// The values travel through the test table as int, which needs no registration of the enum as a
// metatype.
enum class Failure { Gone, TooShort, ReadOnly };

void TestEditor::writeFailuresKeepEdits_data() {
    QTest::addColumn<int>("failure");
    // For the first two rows this is a part of the message; for the read-only row the message also
    // has to end with it, so nothing may follow that text.
    QTest::addColumn<QString>("reason");
    QTest::newRow("file gone") << int(Failure::Gone) << "見つかりません";
    QTest::newRow("file now too short") << int(Failure::TooShort) << "短すぎます";
    // A player's way of keeping a save: the editor leaves it, whoever runs it.
#ifdef Q_OS_WIN
    QTest::newRow("file made read-only") << int(Failure::ReadOnly)
                                         << "ファイルは読み取り専用です。ファイルのプロパティで「読"
                                            "み取り専用」を外すと書き込めます。"
                                            "何も書き込んでいません。";
#else
    QTest::newRow("file made read-only")
        << int(Failure::ReadOnly)
        << "ファイルは読み取り専用です。chmod u+w で書込を許可すると書き込めます。何も書き込んでい"
           "ません。";
#endif
}

void TestEditor::writeFailuresKeepEdits() {
    QFETCH(int, failure);
    QFETCH(QString, reason);
    const bool removed = failure == int(Failure::Gone);
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    start(path);
    auto& page = *knightPage(w);
    lst(page, "lstMan")->setListIndex(3);
    typeInto(uct(page, "uctOffence"), QStringLiteral("300"));
    // Knight 3's edit is now in the model, while knight 5's below exists only in the field. The
    // failed write must lose neither of them.
    lst(page, "lstMan")->setListIndex(5);
    typeInto(uct(page, "uctOffence"), QStringLiteral("301"));
    QByteArray shorter;
    if (removed) {
        QVERIFY(QFile::remove(path));
    } else if (failure == int(Failure::TooShort)) {
        // Cutting at the start of the country block leaves 159728 bytes, fewer than a save needs,
        // though the knights and cities are still complete.
        shorter = test::ReadBytes(path).left(SvCountry);
        QVERIFY(test::WriteBytes(path, shorter));
    } else {
        shorter = test::ReadBytes(path); // as it stays
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    }
    command(w, "cmdUpdate")->click();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("Dinar01.vn2")));
    QVERIFY2(dialogs->messages[0].contains(reason), qPrintable(dialogs->messages[0]));
    QVERIFY(!dialogs->messages.contains(WriteDone));
    QCOMPARE(dialogs->openCount, 0); // no reload ran
    QCOMPARE(w->model().knights[3].Offence, 300);
    // The shown knight's edit was taken into the model before the write failed, so model and field
    // agree.
    QCOMPARE(w->model().knights[5].Offence, 301);
    QCOMPARE(uct(page, "uctOffence")->value(), 301.0);
    QVERIFY(command(w, "cmdUpdate")->isEnabled()); // the user can try again
    // A failed write must neither create the missing file anew nor change the one that is there.
    if (removed)
        QVERIFY(!QFile::exists(path));
    else
        QCOMPARE(test::ReadBytes(path), shorter);
    if (failure == int(Failure::ReadOnly)) {
        QVERIFY2(dialogs->messages[0].endsWith(reason), qPrintable(dialogs->messages[0]));
        // As with a file in use, a read-only file is refused before a backup is made.
        QVERIFY(!QFileInfo::exists(BackupFolderBeside(path)));
        // Write permission is given back because Windows does not delete a read-only file, and
        // cleanup() removes the folder with everything in it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

void TestEditor::fileChangedSinceLoad_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("No keeps the file and the edits") << false;
    QTest::newRow("Yes writes") << true;
}

void TestEditor::fileChangedSinceLoad() {
    QFETCH(bool, overwrite);
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    start(path);
    auto* page = knightPage(w);
    lst(page, "lstMan")->setListIndex(3);
    typeInto(uct(page, "uctOffence"), QStringLiteral("300"));
    // The game saves meanwhile: a byte that no field of the editor covers.
    QByteArray byGame = test::ReadBytes(path);
    // Byte 25 of knight 0's record, 763 + 25 = 788. It lies inside a record and not beside one, so
    // the test shows that a record is not rewritten as a whole.
    const qint64 gameByte = SvKnight + 25;
    // XOR with a value other than zero always gives a different byte, whatever the generated data
    // holds there.
    byGame[gameByte] = char(byGame[gameByte] ^ 0x5A);
    QVERIFY(test::WriteBytes(path, byGame));

    dialogs->answerQuestion(overwrite ? platform::Answer::Yes : platform::Answer::No);
    command(w, "cmdUpdate")->click();
    QCOMPARE(dialogs->questions.size(), std::size_t(1));
    QCOMPARE(dialogs->questions[0].text,
             QStringLiteral("ファイルは読み込んだ後に変更されています。上書きしますか？"));
    QCOMPARE(dialogs->questions[0].buttons,
             (std::vector<platform::Answer>{platform::Answer::Yes, platform::Answer::No}));
    const qint64 offence3 = SvKnight + 3 * 85 + 31;
    // No is not a failure: there is no message, the file stays as the game left it, and the edit
    // remains in both model and field for another attempt.
    if (!overwrite) {
        QVERIFY(dialogs->messages.isEmpty());
        QCOMPARE(test::ReadBytes(path), byGame);
        QCOMPARE(w->model().knights[3].Offence, 300);
        QCOMPARE(uct(page, "uctOffence")->value(), 300.0);
        QVERIFY(command(w, "cmdUpdate")->isEnabled());
        return;
    }
    QCOMPARE(dialogs->messages, QStringList{WriteDone});
    const QByteArray after = test::ReadBytes(path);
    QCOMPARE(after[offence3], char(300 & 0xFF));
    QCOMPARE(after[offence3 + 1], char(300 >> 8));
    QCOMPARE(after[gameByte], byGame[gameByte]); // what the game wrote outside the fields stays
    // The write reloaded the file: a second write asks nothing.
    command(w, "cmdUpdate")->click();
    QCOMPARE(dialogs->questions.size(), std::size_t(1));
}

void TestEditor::noDataFileAtLoad_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    // Each row is a path that exists but cannot be a data file. The reasons are compared as parts
    // of the message, which starts with the path.
    QTest::newRow("folder") << "folder"
                            << "通常のファイルではありません";
#ifdef Q_OS_LINUX
    QTest::newRow("FIFO") << "fifo"
                          << "通常のファイルではありません";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "通常のファイルではありません";
#endif
    QTest::newRow("short save")
        << "short"
        << "ファイルが短すぎます（1000 バイト、この種類のファイルには 164394 バイト必要）";
}

void TestEditor::noDataFileAtLoad() {
    QFETCH(QString, what);
    QFETCH(QString, reason);
    // The good file makes the pages usable first, so the checks at the end show that the refusal
    // locks them.
    const QString good =
        writeFile(QStringLiteral("SceDat1.vn2"), test::MakePlausibleModel(DataFileKind::Scenario1));
    // All these names contain the marker of a save, so the refusal is about what lies at the path
    // and not about its name. The folder made below must have the same name as this path gives for
    // that row.
    const QString path = dir->filePath(QStringLiteral("Dinar_%1.vn2").arg(what));
    if (what == QLatin1String("folder")) {
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("Dinar_folder.vn2")));
    } else if (what == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        // Opening a FIFO for reading normally waits until something opens it for writing. An
        // editor that opened it before checking its type would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    } else if (what == QLatin1String("zero")) {
        // Reading from this device has no end, so the type has to be checked before an attempt to
        // read the whole file.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QVERIFY(test::WriteBytes(path, QByteArray(1000, '\x01')));
    }
    start(good);
    dialogs->answerOpen(path);
    action(w, "open")->trigger();
    QCOMPARE(dialogs->openCount, 1); // refused at once, not taken for a missing file
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].startsWith(QDir::toNativeSeparators(path)),
             qPrintable(dialogs->messages[0]));
    QVERIFY2(dialogs->messages[0].contains(reason), qPrintable(dialogs->messages[0]));
    QVERIFY(!pageTabs(w)->isEnabled());
    QVERIFY(!command(w, "cmdUpdate")->isEnabled());
    QVERIFY(!command(w, "cmdRead")->isEnabled());
}

void TestEditor::vanishedFileAsksForAnother() {
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    const QString other =
        writeFile(QStringLiteral("SceDat1.vn2"), test::MakePlausibleModel(DataFileKind::Scenario1));
    start(path);
    // The file is removed after it was loaded. Reading it again then leads to the open dialog and
    // not to an error message.
    QVERIFY(QFile::remove(path));
    dialogs->answerOpen(other);
    command(w, "cmdRead")->click();
    QCOMPARE(dialogs->openCount, 1);
    QCOMPARE(w->model().FilePath, other);
    QVERIFY(pageTabs(w)->isEnabled());
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ [SceDat1.vn2]"));

    QVERIFY(QFile::remove(other));
    // The dialog's answer is missing as well. The editor does not ask a third time but drops the
    // file: path and dialog name become empty, the pages are locked, and no message appears.
    dialogs->answerOpen(dir->filePath(QStringLiteral("Dinar77.vn2"))); // a name of no file
    command(w, "cmdRead")->click();
    QCOMPARE(dialogs->openCount, 2);
    QCOMPARE(w->model().FilePath, QString());
    QCOMPARE(w->cmnDg().fileName, QString());
    QVERIFY(!pageTabs(w)->isEnabled());
    QVERIFY(!command(w, "cmdRead")->isEnabled());
    QVERIFY(dialogs->messages.isEmpty());
}

void TestEditor::openAndCancel() {
    const QString path =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    start(path);
    typeInto(uct(knightPage(w), "uctLv"), QStringLiteral("29"));
    // Two answers are needed: Yes agrees to give up the unwritten edit, and the dialog for the
    // file is then cancelled. Agreeing alone must not discard the edit.
    dialogs->answerQuestion(platform::Answer::Yes);
    dialogs->cancelOpen();
    action(w, "open")->trigger();
    // The dialog kept its name, but a cancelled dialog loads nothing: the edit stays.
    QCOMPARE(dialogs->openCount, 1);
    QCOMPARE(dialogs->openRequests[0].title, QStringLiteral("セーブファイル選択"));
    QCOMPARE(dialogs->openRequests[0].defaultExt, QStringLiteral("vn2"));
    QVERIFY(dialogs->openRequests[0].filter.startsWith(
        QStringLiteral("セーブファイル (Dinar*.vn2)|Dinar*.vn2|")));
    QCOMPARE(uct(knightPage(w), "uctLv")->value(), 29.0);
    QVERIFY(w->HasUnwrittenEdits());
    QVERIFY(pageTabs(w)->isEnabled());
}

void TestEditor::openWithoutFileDoesNothing() {
    start(QString());
    // There is no edit to lose here, so only the dialog is scripted and no question is expected.
    dialogs->cancelOpen();
    action(w, "open")->trigger();
    QCOMPARE(dialogs->openCount, 1);
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(w->model().FilePath, QString());
    QVERIFY(!pageTabs(w)->isEnabled());
}

void TestEditor::shutdownWritesInOrder() {
    const QString path =
        writeFile(QStringLiteral("SceDat2.vn2"), test::MakePlausibleModel(DataFileKind::Scenario2));
    // Writing this entry first creates the section [AppSetting] before the form starts, which
    // decides the order of sections checked below. The value 007 comes back as 7 because it is
    // read as a number and written anew.
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("mode"),
                       QStringLiteral("007")));
    start(path);
    action(w, "close")->trigger(); // "終了" closes like "閉じる"
    QVERIFY(!w->isVisible());
    QCOMPARE(GetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("mode"), {}),
             QStringLiteral("7"));
    QCOMPARE(GetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), {}),
             path);
    // The section made before, the one added after it, then the recent files of this program.
    const QList<QByteArray> lines = test::ReadBytes(iniPath()).split('\n');
    // Checked before the lines are indexed, as reading past the end of the list would end the test
    // program. Splitting at the line feed leaves the carriage return at the end of each line.
    QVERIFY(lines.size() > 7);
    QCOMPARE(lines[0], "[AppSetting]\r");
    QCOMPARE(lines[1], "mode=7\r");
    QVERIFY(lines[2].startsWith("SaveFile="));
    QCOMPARE(lines[3], "[WindowPosition]\r");
    QVERIFY(lines[4].startsWith("Left="));
    QVERIFY(lines[5].startsWith("Top="));
    QCOMPARE(lines[6], "[RecentFiles]\r");
}

void TestEditor::settingsKeepForeignLines() {
    // A comment, an unknown section and an unknown key within the editor's own section, none of
    // which the editor writes itself.
    const QByteArray foreign = "; written by hand\r\n[Other]\r\nkey=value\r\n[AppSetting]\r\n"
                               "Extra=1\r\nmode=3\r\n";
    QVERIFY(test::WriteBytes(iniPath(), foreign));
    start(QString());
    QCOMPARE(w->ModeSetting(), QStringLiteral("3"));
    command(w, "cmdClose")->click();
    const QByteArray after = test::ReadBytes(iniPath());
    // The known key is updated where it stands, after Extra, and the missing SaveFile is added at
    // the end of its section, not at the end of the file.
    QVERIFY(
        after.startsWith("; written by hand\r\n[Other]\r\nkey=value\r\n[AppSetting]\r\nExtra=1\r\n"
                         "mode=3\r\nSaveFile=\r\n"));
    QVERIFY(after.contains("[WindowPosition]\r\nLeft="));
}

void TestEditor::storedValuesFallBack_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("mode");
    // True where the stored position cannot be used and the form should take its designed one.
    // Position and mode are judged separately: in the row with mode 40000 the position is good and
    // only the mode falls back.
    QTest::addColumn<bool>("designed");
    QTest::addColumn<QString>("modeAfter");
    QTest::newRow("good values") << "1500"
                                 << "900"
                                 << "12" << false << "12";
    QTest::newRow("text instead of numbers") << "left"
                                             << ""
                                             << "abc" << true << "0";
    // 40000 is above 32767, the largest signed 16-bit number, so the mode becomes 0. The negative
    // -5 in the next row is within the range and is kept.
    QTest::newRow("mode beyond 16 bits") << "1500"
                                         << "900"
                                         << "40000" << false << "0";
    // These are valid numbers, but at 96 dpi, with 15 twips to a pixel, they mean 200000 pixels to
    // the left of and above the origin.
    QTest::newRow("far off every screen") << "-3000000"
                                          << "-3000000"
                                          << "-5" << true << "-5";
    QTest::newRow("fraction") << "1500.5"
                              << "900"
                              << "1.5" << true << "0";
}

void TestEditor::storedValuesFallBack() {
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QString, mode);
    QFETCH(bool, designed);
    QFETCH(QString, modeAfter);
    const QString sec = QStringLiteral("WindowPosition");
    QVERIFY(SetIniData(iniPath(), sec, QStringLiteral("Left"), left));
    QVERIFY(SetIniData(iniPath(), sec, QStringLiteral("Top"), top));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("mode"), mode));
    // The form is made here and not by start(), and it is not shown, so no window manager can move
    // it before the position is compared.
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    QCOMPARE(w->ModeSetting(), modeAfter);
    if (designed)
        QCOMPARE(w->pos(), w->designedPosition());
    else
        QCOMPARE(w->pos(), QPoint(platform::TwipsToPixelsX(left.toInt(), w.get()),
                                  platform::TwipsToPixelsY(top.toInt(), w.get())));
}

// This supplies main() with the application object that widgets need. The moc output is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
