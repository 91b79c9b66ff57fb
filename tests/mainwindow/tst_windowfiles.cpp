// The window and its files: the status line after a write, refused files, the saves of the
// folder, the open dialog of a file that is gone, the unwritten changes and the comparison with
// another file.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <set>
#include <tuple>

#include "codes/codes.h"
#include "datafile/datafile.h"
#include "language/language.h"
#include "mainwindow/changes.h"
#include "mainwindow/compare.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/savesdialog.h"
#include "mainwindow/statusline.h"
#include "settings/settings.h"
#include "support/controls.h"
#include "support/modelfile.h"
#include "support/window.h"
#include "tool.h"

using namespace vn2;
using namespace vn2::test;

namespace {

StatusLine* statusLine(const frmMain& w) {
    return Part<StatusLine>(w, QStringLiteral("statusLine"));
}

// Gives the first child of that type that is visible, at any depth below the window; a dialog that
// was made but is hidden is passed over. Null means that none is open, so callers test the pointer
// before they use it.
template <class T> T* shownDialog(const frmMain& w) {
    for (T* d : w.findChildren<T*>())
        if (d->isVisible())
            return d;
    return nullptr;
}

// Paths in the settings, the status line and the dialog requests are compared as text, so both
// sides must use the platform's separators: on Windows "C:/a/b" becomes "C:\a\b", elsewhere the
// text stays as it is.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// Each test, and each row of a data-driven one, runs between init() and cleanup() with its own
// folder, dialogs and window. A test either calls start(), which opens a valid file through the
// settings, or builds frmMain itself when the start is what it looks at. Answers are put into the
// dialogs before the action that asks for them; messages, questions and requests are read from
// them afterwards.
class TestWindowFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writeNamesTheWholeBackupPath();
    void refusedFileLooksRefused_data();
    void refusedFileLooksRefused();
    void startWithoutAFileShowsTheStartPanel();
    void startWithARefusedNameShowsNoStartPanel();
    void firstPageInTheColoursOfAnEnabledPage_data();
    void firstPageInTheColoursOfAnEnabledPage();
    void savesOfTheFolder();
    void savesOfTheFolderAskBeforeDroppingEdits();
    void goneFileOpensTheDialogInItsNearestFolder();
    void changesFollowEditsUndoAndWrite();
    void countsInEnglishTakeTheirPluralForm();
    void listEntriesPlainAfterWrite();
    void compareListsWhatTheToolFindsAndTakesTwoOver();

private:
    void start(const QString& folder, const EditModel& m, const QString& name);
    // The same path that start() uses when its folder is the test's own folder. Until a test
    // writes settings there the file does not exist, which is how a first start is played.
    QString iniPath() const { return dir->filePath(QStringLiteral("vn2edit.ini")); }
    // The order of these three matters: members are destroyed from last to first, so the window
    // goes before the dialogs it was given and before the folder that holds its files.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

// Leaves the window null; a test must make one before it touches it. New dialogs for every run
// mean that counts such as messages.size() start at zero.
void TestWindowFiles::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

// Qt Test calls this after a failed test too, when the window may still be open or was never made;
// reset() on a null pointer does nothing.
void TestWindowFiles::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

void TestWindowFiles::start(const QString& folder, const EditModel& m, const QString& name) {
    const QString path = WriteFileAndSettings(folder, m, name);
    // The settings file beside the data file names it; the window reads that one.
    w = std::make_unique<frmMain>(*dialogs, QDir(folder).filePath(QStringLiteral("vn2edit.ini")));
    // Without an argument Load() takes the file's name from the settings just written, so this
    // goes the way of a normal program start and not that of OpenPath().
    w->Load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->document().filePath(), path);
}

void TestWindowFiles::writeNamesTheWholeBackupPath() {
    // A folder whose path is 150 characters long.
    QString folder = dir->path() + QStringLiteral("/");
    // Pads the temporary folder's path with one long name: a path of 40 characters and its slash
    // make 41, so 109 letters are added. This needs a temporary path shorter than 149 characters.
    folder += QString(150 - folder.size(), u'f');
    QCOMPARE(folder.size(), 150);
    QVERIFY(QDir().mkpath(folder));
    start(folder, MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    uct(knightPage(w), "uctOffence")->setValue(12);
    QVERIFY(w->HasUnwrittenEdits());
    command(w, "cmdUpdate")->click();
    QVERIFY(!w->HasUnwrittenEdits());

    const QDir backups(folder + QStringLiteral("/vn2edit-backup"));
    // The folder is new, so the one write above must have left exactly one file in the backup
    // folder beside the data file.
    const QStringList made = backups.entryList(QDir::Files);
    QCOMPARE(made.size(), 1);
    const QString backup = native(backups.filePath(made.first()));
    StatusLine* line = statusLine(*w);
    QVERIFY2(line->text().contains(backup), qPrintable(line->text()));
    // The label shows a shortened text, so the tool tip is where the user can still read the whole
    // path.
    QCOMPARE(lbl(line, "lblStatus")->toolTip(), line->text());
    // The window is too narrow for the whole text: it is cut in the middle, not at its end.
    QVERIFY(line->shownText() != line->text());
    QVERIFY(line->shownText().contains(u'…'));
    // Four characters at either end must survive the cut. A text cut at its end would finish with
    // the ellipsis and fail the second of these two checks.
    QVERIFY(line->shownText().startsWith(line->text().left(4)));
    QVERIFY(line->shownText().endsWith(line->text().right(4)));
    QCOMPARE(dialogs->messages.last(), QStringLiteral("書込完了!!"));

    // The folder opens through the dialog layer, not on the test machine's desktop.
    cmd(line, "cmdOpenBackupFolder")->click();
    QCOMPARE(dialogs->openedFolders, QStringList{native(backups.absolutePath())});
    cmd(line, "cmdRestoreBackup")->click();
    // Polled, not checked once, so the restore dialog may also appear a little after the click.
    QTRY_VERIFY(shownDialog<RestoreDialog>(*w));
}

// Both rows write the same scenario bytes and differ in the file's name alone. The name decides
// whether the content is read at all, and so whose values the lists show afterwards.
void TestWindowFiles::refusedFileLooksRefused_data() {
    QTest::addColumn<QString>("refused");
    QTest::addColumn<bool>("valuesOfTheRefusedFile");
    // City 0 of scale 0 fails the validity rule; the values are shown, unusable.
    QTest::newRow("validity rule") << "SceDat1.vn2" << true;
    // A name that shows no kind is refused before anything is read: the lists stay as they were.
    QTest::newRow("name without a kind") << "Notes.vn2" << false;
}

void TestWindowFiles::refusedFileLooksRefused() {
    QFETCH(QString, refused);
    QFETCH(bool, valuesOfTheRefusedFile);
    EditModel good = MakePlausibleModel(DataFileKind::Save);
    // The first city is named differently in the two models, so that entry 0 of the city list
    // tells which file the values on the page come from.
    good.cities[0].CityName = QStringLiteral("まえの都市");
    start(dir->path(), good, QStringLiteral("Dinar01.vn2"));
    QVERIFY(w->isFileUsable());

    EditModel bad = MakePlausibleModel(DataFileKind::Scenario1);
    bad.cities[0].Kibo = 0;
    bad.cities[0].CityName = QStringLiteral("だめな都市");
    const QString path = dir->filePath(refused);
    QVERIFY(WriteBytes(path, MakeFileBytes(bad)));
    // Opened in the window that already shows a valid file, with nothing edited, so no question
    // about unwritten changes comes in between.
    w->OpenPath(path);

    QVERIFY(!w->isFileUsable());
    QVERIFY(!pageTabs(w)->isEnabled());
    QVERIFY(!command(w, "cmdUpdate")->isEnabled());
    auto* hint = w->findChild<QWidget*>(QStringLiteral("startHint"));
    // The panel may be missing or merely hidden; both count as not shown.
    QVERIFY(!hint || !hint->isVisible());
    platform::ListBox* cities = lst(cityPage(w), "lstCity");
    // Both models hold 22 cities, so the count is the same in either row; the name of entry 0
    // tells them apart.
    QCOMPARE(cities->count(), 22);
    QCOMPARE(cities->entryText(0),
             valuesOfTheRefusedFile ? QStringLiteral("だめな都市") : QStringLiteral("まえの都市"));
    // A line says why, with the whole path of the file.
    QVERIFY2(statusLine(*w)->text().contains(native(path)), qPrintable(statusLine(*w)->text()));
    // The refusal gives exactly one message; the valid file opened before it gave none.
    QCOMPARE(dialogs->messages.size(), 1);
}

void TestWindowFiles::startWithoutAFileShowsTheStartPanel() {
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The pointer is used again after two more files were opened, so the window has to hide the
    // panel and keep it alive, not delete it.
    auto* hint = w->findChild<QWidget*>(QStringLiteral("startHint"));
    QVERIFY(hint && hint->isVisible());
    // Once a file was shown, a later failure never brings it back.
    const QString path = WriteFileAndSettings(dir->path(), MakePlausibleModel(DataFileKind::Save),
                                              QStringLiteral("Dinar01.vn2"));
    w->OpenPath(path);
    QVERIFY(!hint->isVisible());
    // The name is that of a save, but ten bytes are far too few for one. This refusal therefore
    // comes from the content, after a file was already shown.
    QVERIFY(WriteBytes(dir->filePath(QStringLiteral("Dinar02.vn2")), QByteArray(10, 'x')));
    w->OpenPath(dir->filePath(QStringLiteral("Dinar02.vn2")));
    QVERIFY(!w->isFileUsable());
    QVERIFY(!hint->isVisible());
}

// A file there is, refused before reading: the window says why instead of how to start.
void TestWindowFiles::startWithARefusedNameShowsNoStartPanel() {
    const QString path = dir->filePath(QStringLiteral("Notes.vn2"));
    // The bytes are those of a valid save, so the name is the only reason left to refuse the file.
    QVERIFY(WriteBytes(path, MakeFileBytes(MakePlausibleModel(DataFileKind::Save))));
    // Load() looks for the file's name under this section and key. The entry is written directly,
    // as start() expects the named file to be open at its end.
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                       native(path)));
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(!w->isFileUsable());
    auto* hint = w->findChild<QWidget*>(QStringLiteral("startHint"));
    QVERIFY(!hint || !hint->isVisible());
    QVERIFY2(statusLine(*w)->text().contains(native(path)), qPrintable(statusLine(*w)->text()));
}

void TestWindowFiles::firstPageInTheColoursOfAnEnabledPage_data() {
    QTest::addColumn<QString>("button"); // of the start panel; empty: the file of the settings
    QTest::newRow("start panel 開く…") << "startOpen";
    QTest::newRow("start panel サンプルで試す") << "startSamples";
    QTest::newRow("file of the settings at the start") << "";
}

// However the file came, a number on the first page has the text colour of an enabled field,
// the colour it has after picking another record.
void TestWindowFiles::firstPageInTheColoursOfAnEnabledPage() {
    QFETCH(QString, button);
    // The samples go into the user's data folder: here one of the test's own.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // On Linux QStandardPaths takes the user's data folder from this variable. It must be set
    // before a button can unpack samples, and after the old value was read above.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("home-data"))));
#ifdef Q_OS_WIN
    // On Windows QStandardPaths does not look at that variable; its test mode leads to a separate
    // folder instead.
    QStandardPaths::setTestModeEnabled(true);
#endif
    // Runs however the test ends, also when a check returns early, so later rows get the old
    // environment. qgetenv gives an empty array for a variable that is not set, and then it is
    // removed again, not set to an empty text.
    const auto restoreDataHome = qScopeGuard([&] {
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    });
    if (button.isEmpty()) {
        start(dir->path(), MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    } else {
        w = std::make_unique<frmMain>(*dialogs, iniPath());
        w->Load();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QString path = dir->filePath(QStringLiteral("Dinar01.vn2"));
        QVERIFY(WriteBytes(path, MakeFileBytes(MakePlausibleModel(DataFileKind::Save))));
        // Queued before the click, because the click asks for the file at once and there is no
        // chance to answer later.
        dialogs->answerOpen(native(path));
        auto* hint = w->findChild<QWidget*>(QStringLiteral("startHint"));
        QVERIFY(hint && hint->isVisible());
        // The row's text is the object name of the button, looked up inside the start panel.
        cmd(hint, qPrintable(button))->click();
    }
    QVERIFY(w->isFileUsable());
    QCOMPARE(pageTabs(w)->currentWidget(), static_cast<QWidget*>(cityPage(w)));
    // Reads the colour from the inner text box at the moment of the call. The Active group is
    // named outright, so the result does not depend on whether the test window has the focus.
    const auto textColour = [&] {
        return uct(cityPage(w), "uctMoney")
            ->textBox()
            ->palette()
            .color(QPalette::Active, QPalette::Text);
    };
    // Must be taken before any record is picked: picking fills the fields again and would cover up
    // a colour left over from the time when the page was disabled.
    const QColor opened = textColour();
    // Away and back, so that the second colour is taken on record 0 after a fresh fill.
    lst(cityPage(w), "lstCity")->setListIndex(1);
    lst(cityPage(w), "lstCity")->setListIndex(0);
    // Equal colours alone could both be the disabled one; the comparison with the page's own
    // palette below rules that out.
    QCOMPARE(opened, textColour());
    // The colour of the text of an enabled field of the window's own style.
    QCOMPARE(opened, cityPage(w)->palette().color(QPalette::Active, QPalette::Text));
}

void TestWindowFiles::savesOfTheFolder() {
    // Name, year, month and country of each save, in the order of the names, since the rows of the
    // dialog are compared by index.
    const std::array<std::tuple<const char*, int, int, int>, 3> made{
        {{"Dinar01.vn2", 1201, 3, 2}, {"Dinar02.vn2", 1203, 11, 5}, {"Dinar03.vn2", 1207, 1, 7}}};
    EditModel first;
    for (const auto& [name, year, month, country] : made) {
        EditModel m = MakePlausibleModel(DataFileKind::Save);
        m.global.YYYY = year;
        m.global.MM = month;
        m.global.PlayCountry = country;
        QVERIFY(WriteBytes(dir->filePath(QString::fromLatin1(name)), MakeFileBytes(m)));
        // Year 0 stands for "nothing kept yet", so only the model of Dinar01.vn2 is kept: 1201/3,
        // country 2. start() writes that file once more and must write the same values, or row 0
        // would not match.
        if (first.global.YYYY == 0)
            first = m;
    }
    QVERIFY(WriteBytes(dir->filePath(QStringLiteral("SceDat1.vn2")),
                       MakeFileBytes(MakePlausibleModel(DataFileKind::Scenario1))));
    QVERIFY(WriteBytes(dir->filePath(QStringLiteral("readme.txt")), QByteArray("x")));
    start(dir->path(), first, QStringLiteral("Dinar01.vn2"));

    action(w, "saves")->trigger();
    SavesDialog* saves = shownDialog<SavesDialog>(*w);
    QVERIFY(saves);
    QTreeWidget* list = saves->fileList();
    // Three saves and the scenario; readme.txt is not listed.
    QCOMPARE(list->topLevelItemCount(), 4);
    for (int row = 0; row < 3; ++row) {
        const auto& [name, year, month, country] = made[static_cast<std::size_t>(row)];
        const QTreeWidgetItem* item = list->topLevelItem(row);
        QCOMPARE(item->text(0), QString::fromLatin1(name));
        QCOMPARE(item->text(1), QStringLiteral("セーブ"));
        // The month has no leading zero: the first row reads "1201/3".
        QCOMPARE(item->text(3), QStringLiteral("%1/%2").arg(year).arg(month));
        QCOMPARE(item->text(4), GetCountryName(country));
    }
    QCOMPARE(list->topLevelItem(3)->text(0), QStringLiteral("SceDat1.vn2"));
    // A scenario stays in the list, after the saves, but its date column is empty.
    QCOMPARE(list->topLevelItem(3)->text(3), QString());

    // Row 2 is Dinar03.vn2, whose year 1207 shows below that the model was really exchanged and
    // not just the path.
    list->setCurrentItem(list->topLevelItem(2));
    saves->openButton()->click();
    QCOMPARE(w->document().filePath(), native(dir->filePath(QStringLiteral("Dinar03.vn2"))));
    QCOMPARE(w->model().global.YYYY, 1207);
    QVERIFY(w->isFileUsable());
}

void TestWindowFiles::savesOfTheFolderAskBeforeDroppingEdits() {
    QVERIFY(WriteBytes(dir->filePath(QStringLiteral("Dinar02.vn2")),
                       MakeFileBytes(MakePlausibleModel(DataFileKind::Save))));
    const QString first = QStringLiteral("Dinar01.vn2");
    start(dir->path(), MakePlausibleModel(DataFileKind::Save), first);
    uct(knightPage(w), "uctOffence")->setValue(13);
    action(w, "saves")->trigger();
    SavesDialog* saves = shownDialog<SavesDialog>(*w);
    QVERIFY(saves);
    // Row 1 is Dinar02.vn2, as the open file Dinar01.vn2 is listed first.
    saves->fileList()->setCurrentItem(saves->fileList()->topLevelItem(1));
    saves->openButton()->click(); // the question is answered いいえ
    // No answer was queued, so the scripted dialogs gave their default. One question, the old path
    // and the edit still there show that the answer was obeyed.
    QCOMPARE(dialogs->questions.size(), std::size_t(1));
    QVERIFY(w->document().filePath().endsWith(first));
    QVERIFY(w->HasUnwrittenEdits());
}

void TestWindowFiles::goneFileOpensTheDialogInItsNearestFolder() {
    // Only "game" is made. From game/saves/old the search has to go up past "old" and "saves",
    // which do not exist, and stop at "game".
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("game"))));
    const QString gone = dir->filePath(QStringLiteral("game/saves/old/Dinar01.vn2"));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                       native(gone)));
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    // Load() itself asks for a file; the window has not even been shown yet.
    QCOMPARE(dialogs->openRequests.size(), std::size_t(1));
    QCOMPARE(dialogs->openRequests.front().initDir, native(dir->filePath(QStringLiteral("game"))));
}

void TestWindowFiles::changesFollowEditsUndoAndWrite() {
    start(dir->path(), MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    // The dialog stays open beside the window during the whole test, and its list has to follow
    // each edit without being opened again.
    action(w, "changes")->trigger();
    ChangesDialog* changes = shownDialog<ChangesDialog>(*w);
    QVERIFY(changes);
    QTreeWidget* list = changes->changeList();
    QCOMPARE(list->topLevelItemCount(), 0);

    const int before = w->model().knights[0].Offence;
    // Setting the value a field already has would be no change, so 51 is used if the knight
    // happens to have 50.
    uct(knightPage(w), "uctOffence")->setValue(before == 50 ? 51 : 50);
    // Closes the running step of typing. The money below is then a step of its own, and one undo
    // takes back the money but not the knight's value.
    w->document().endTyping();
    pageTabs(w)->setCurrentWidget(cityPage(w));
    uct(cityPage(w), "uctMoney")->setValue(1234);
    // The knight's change was made first but stands in row 1, below the city's; after the undo it
    // moves up to row 0.
    QTRY_COMPARE(list->topLevelItemCount(), 2);
    // The knight's number is filled up to three digits: 7 gives "007".
    const QString knight = QStringLiteral("騎士No %1 %2")
                               .arg(w->model().knights[0].KisiNo, 3, 10, QLatin1Char('0'))
                               .arg(w->model().knights[0].Name);
    QCOMPARE(list->topLevelItem(1)->text(0), knight);
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("攻撃力"));
    QCOMPARE(list->topLevelItem(1)->text(2), QString::number(before));

    // Choosing the knight's change shows the knight page with its field.
    emit list->itemActivated(list->topLevelItem(1), 0);
    QCOMPARE(pageTabs(w)->currentWidget(), knightPage(w));
    // The focus sits on the line edit inside the field, not on the field itself, and may arrive
    // only when events are handled, hence the polling.
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(uct(knightPage(w), "uctOffence")->findChild<QLineEdit*>()));

    w->document().undo();
    QTRY_COMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("攻撃力"));
    QVERIFY(w->Write());
    // One step can still be undone here, yet the list is empty: it shows what differs from the
    // file, not what the undo history holds.
    QTRY_COMPARE(list->topLevelItemCount(), 0);
}

// "1 value", "2 values": the English counts go through Qt's plural forms.
void TestWindowFiles::countsInEnglishTakeTheirPluralForm() {
    QTranslator english;
    QVERIFY(LoadEnglishTexts(english));
    // Must come before start(), so that the window's texts are already looked up in English while
    // it is built.
    QVERIFY(QCoreApplication::installTranslator(&english));
    const auto removeTranslator =
        qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    start(dir->path(), MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    action(w, "changes")->trigger();
    ChangesDialog* changes = shownDialog<ChangesDialog>(*w);
    QVERIFY(changes);
    // Looks the label up afresh on each poll, by the start of its text. While no label fits it
    // gives an empty string, and QTRY_COMPARE simply tries again.
    const auto note = [&] {
        for (const QLabel* l : changes->findChildren<QLabel*>())
            if (l->text().startsWith(QLatin1String("Write puts")))
                return l->text();
        return QString();
    };
    pageTabs(w)->setCurrentWidget(cityPage(w));
    uct(cityPage(w), "uctMoney")->setValue(1234);
    QTRY_COMPARE(note(), QStringLiteral("Write puts 1 value into the file."));
    // The food is a second field, so the count goes from 1 to 2; another value for the money would
    // have left it at 1.
    w->document().endTyping();
    uct(cityPage(w), "uctFood")->setValue(1235);
    QTRY_COMPARE(note(), QStringLiteral("Write puts 2 values into the file."));
}

// After 書込 no list entry is marked as holding unwritten edits, on the page shown or another.
void TestWindowFiles::listEntriesPlainAfterWrite() {
    start(dir->path(), MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    lst(knightPage(w), "lstMan")->setListIndex(3);
    uct(knightPage(w), "uctOffence")->setValue(77);
    w->document().endTyping();
    pageTabs(w)->setCurrentWidget(cityPage(w));
    lst(cityPage(w), "lstCity")->setListIndex(5);
    uct(cityPage(w), "uctMoney")->setValue(4321);
    w->document().endTyping();
    // Gives the texts of the bold entries, not just their number, so that a failed comparison
    // below names the entries concerned.
    const auto bold = [&](const QWidget* page, const char* list) {
        QStringList found;
        platform::ListBox* l = lst(page, list);
        for (int row = 0; row < l->count(); ++row)
            if (l->item(row)->font().bold())
                found << l->item(row)->text();
        return found;
    };
    // Shows that the marks were there before the write; without this the empty lists afterwards
    // would prove nothing.
    QCOMPARE(bold(knightPage(w), "lstMan").size(), 1);
    QCOMPARE(bold(cityPage(w), "lstCity").size(), 1);
    command(w, "cmdUpdate")->click();
    QVERIFY(!w->HasUnwrittenEdits());
    // The city page is in front when the file is written, so this is the case of a page not shown.
    // The country list had no edit and must not have gained a mark.
    QCOMPARE(bold(knightPage(w), "lstMan"), QStringList());
    QCOMPARE(bold(cityPage(w), "lstCity"), QStringList());
    QCOMPARE(bold(countryPage(w), "lstCountry"), QStringList());
}

// Compares two files that differ in four values, one for each kind of record, and checks the
// dialog against the result of tool::Diff before it takes two of them over.
void TestWindowFiles::compareListsWhatTheToolFindsAndTakesTwoOver() {
    const EditModel a = MakePlausibleModel(DataFileKind::Save);
    EditModel b = a;
    b.knights[3].Offence = a.knights[3].Offence + 1;
    b.cities[5].Money = a.cities[5].Money + 7;
    b.global.YYYY = a.global.YYYY + 1;
    // Picks 4 if the item already is 3, so that the two files differ here whatever the model
    // holds.
    b.countries[1].Item[9] = a.countries[1].Item[9] == 3 ? 4 : 3;
    const QString other = dir->filePath(QStringLiteral("Dinar09.vn2"));
    QVERIFY(WriteBytes(other, MakeFileBytes(b)));
    start(dir->path(), a, QStringLiteral("Dinar01.vn2"));

    dialogs->answerOpen(other);
    action(w, "compare")->trigger();
    CompareDialog* compare = shownDialog<CompareDialog>(*w);
    QVERIFY(compare);

    // What vn2tool diff says of the two files, as (record, field, before, after).
    EditModel readA, readB;
    // Both files are read back from the disk, so the expected rows come from what was written and
    // not from the models in memory.
    const Result<bool> va = ReadDataFile(readA, w->document().filePath(), DataFileKind::Save);
    const Result<bool> vb = ReadDataFile(readB, other, DataFileKind::Save);
    QVERIFY(va.ok() && vb.ok());
    using Row = std::tuple<QString, QString, QString, QString>;
    // Sets, because the tool and the dialog may list their differences in different orders.
    std::set<Row> expected;
    for (const tool::FieldChange& c : tool::Diff(readA, va.value(), readB, vb.value()).changes)
        expected.insert({c.record, c.field, c.before, c.after});
    QCOMPARE(expected.size(), std::size_t(4));
    std::set<Row> listed;
    // Builds the tool's way of writing from the schema: "global" for the globals, else the
    // record's JSON name with its index, such as [3] for knight 3. A slot of 0 or more is added to
    // the field's name, so slot 9 ends in [9]; a negative slot means a single value.
    for (const BackupDifference& d : compare->differences()) {
        const RecordSchema& s = SchemaOf(d.ref.kind);
        const FieldSchema& f = s.fields[static_cast<std::size_t>(d.ref.field)];
        // The length is passed along because the schema's names are not taken to end in a null
        // character.
        const QString field = QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        const QString record =
            d.ref.kind == RecordKind::Global
                ? QStringLiteral("global")
                : QStringLiteral("%1[%2]")
                      .arg(QString::fromLatin1(s.jsonName.data(), qsizetype(s.jsonName.size())))
                      .arg(d.ref.record);
        // The value of the open file stands for the tool's "before", that of the chosen file, here
        // Dinar09.vn2, for its "after".
        listed.insert({record, f.slot < 0 ? field : QStringLiteral("%1[%2]").arg(field).arg(f.slot),
                       QString::number(d.open), QString::number(d.backup)});
    }
    QCOMPARE(listed, expected);
    // Counted as well, since a set would swallow a row listed twice.
    QCOMPARE(compare->differenceList()->topLevelItemCount(), 4);

    // Two of them ticked and taken over: one step, that undo takes back whole.
    QVERIFY(!compare->takeOverButton()->isEnabled());
    int ticked = 0;
    for (int row = 0; row < 4; ++row) {
        // Row n of the list belongs to entry n of differences(); the ticks rest on both having the
        // same order.
        const BackupDifference& d = compare->differences()[static_cast<std::size_t>(row)];
        if (d.ref.kind == RecordKind::Knight || d.ref.kind == RecordKind::City) {
            compare->differenceList()->topLevelItem(row)->setCheckState(0, Qt::Checked);
            ++ticked;
        }
    }
    // Makes sure that just the knight's and the city's rows were found and ticked, before the
    // button is used.
    QCOMPARE(ticked, 2);
    compare->takeOverButton()->click();
    QCOMPARE(w->model().knights[3].Offence, b.knights[3].Offence);
    QCOMPARE(w->model().cities[5].Money, b.cities[5].Money);
    // The two rows without a tick must keep the values of the open file.
    QCOMPARE(w->model().global.YYYY, a.global.YYYY);
    QCOMPARE(w->model().countries[1].Item[9], a.countries[1].Item[9]);
    // A single undo has to bring back both values; two steps would leave one of them changed.
    w->document().undo();
    QCOMPARE(w->model().knights[3].Offence, a.knights[3].Offence);
    QCOMPARE(w->model().cities[5].Money, a.cities[5].Money);
    QVERIFY(!w->HasUnwrittenEdits());
}

// Supplies main() with the QApplication that the widgets need. The .moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestWindowFiles)
#include "tst_windowfiles.moc"
