// The settings file as the window meets it: read once at the start, written once at the close,
// and a settings path that holds no settings file of ours.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "mainwindow/frmmain.h"
#include "mainwindow/statusline.h"
#include "settings/settings.h"
#include "support/modelfile.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

// Runs real frmMain windows on a settings file in a temporary folder and checks what they read
// from it, write to it and ask the user. A test prepares the ini and the saves first, then builds
// a window, calls Load, acts on it and closes it. ScriptedDialogs stands in for the message boxes
// and the open dialog and records what was shown and requested. Where a restart matters, the first
// window lives in a block of its own, so it is destroyed before the file is read back or a second
// window starts on it.
class TestStartClose : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closeWithoutChangesWritesNothing();
    void closeWritesEveryValueAtOnce();
    void closeDoesNotReadTheFileAgain();
    void oddSettingsPathIgnored_data();
    void oddSettingsPathIgnored();
    void firstStartSaysHowToBegin();
    void samplesOpenFromTheHint();
    void storedFileGone();
    void storedFileRejectedAsksForAnother();
    void openDialogStartsInTheLastFolder();
    void pathSurvivesARestart_data();
    void pathSurvivesARestart();
    void recentFiles();
    void recentFileGone();

private:
    // Only a name: nothing exists there until a test or a closing window writes it. Valid between
    // init and cleanup, since dir is null outside them.
    QString iniPath() const { return dir->filePath(QStringLiteral("vn2edit.ini")); }
    QString writeSave(const QString& name);
    void startAndClose();
    std::unique_ptr<QTemporaryDir> dir;
    // Shared by the windows of one test, so messages and openCount add up over a restart.
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
};

// Qt Test calls this before each test function and again before each data row, so no row sees the
// files or recorded dialogs of the one before.
void TestStartClose::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

// The windows are locals of the tests and are gone by now. Resetting dir deletes the folder with
// everything in it.
void TestStartClose::cleanup() {
    dialogs.reset();
    dir.reset();
}

// The name may hold a subfolder, which the callers create first. A failure ends the whole run
// through qFatal, because QVERIFY returns without a value and cannot stand in a function that
// returns a QString.
QString TestStartClose::writeSave(const QString& name) {
    const QString path = dir->filePath(name);
    if (!test::WriteBytes(path, test::MakeFileBytes(test::MakePlausibleModel(DataFileKind::Save))))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// One whole session without user changes. A failed check here returns from this helper only; the
// test is marked as failed, but its caller goes on.
void TestStartClose::startAndClose() {
    frmMain w(*dialogs, iniPath());
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.close();
}

// The first session brings the file to its settled form, the second must leave it alone. Bytes,
// modification time and, on Unix, the inode are compared, because equal bytes alone would also
// result from writing the same content again.
void TestStartClose::closeWithoutChangesWritesNothing() {
    const QString save = writeSave(QStringLiteral("Dinar01.vn2"));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), save));
    startAndClose(); // the position and mode are stored as the window keeps them
    const QByteArray settled = test::ReadBytes(iniPath());
    // Proves that the first close did write, so the comparison below is not with the file as
    // SetIniData left it.
    QVERIFY(settled.contains("Left="));

    // A time the file cannot get again from a write.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-2);
    {
        // setFileTime needs an open file, and ReadWrite opens it without truncating. The block
        // closes it before the next window starts.
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
#ifdef Q_OS_UNIX
    // A write in place would show in the modification time; a new file renamed over the old one
    // would show in the inode, even if its time had been copied.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(iniPath()).constData(), &before), 0);
#endif
    startAndClose();
    QCOMPARE(QFileInfo(iniPath()).lastModified().toUTC(), old);
    QCOMPARE(test::ReadBytes(iniPath()), settled);
#ifdef Q_OS_UNIX
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(iniPath()).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino); // not replaced by an identical copy either
#endif
}

void TestStartClose::closeWritesEveryValueAtOnce() {
    const QString first = writeSave(QStringLiteral("Dinar01.vn2"));
    const QString second = writeSave(QStringLiteral("Dinar02.vn2"));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), first));
    // Leading zeros on purpose: the check after the close tells a value written from the window
    // from text merely carried over.
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("mode"), "007"));
    {
        frmMain w(*dialogs, iniPath());
        w.Load();
        w.show();
        w.OpenPath(second);
        // Nothing reaches the file before the close.
        QCOMPARE(GetIniData(iniPath(), "AppSetting", "SaveFile", {}), first);
        w.close();
    }
    QCOMPARE(GetIniData(iniPath(), "AppSetting", "SaveFile", {}), second);
    // "007" was read as a number and is written back as "7".
    QCOMPARE(GetIniData(iniPath(), "AppSetting", "mode", {}), QStringLiteral("7"));
    QVERIFY(!GetIniData(iniPath(), "WindowPosition", "Left", {}).isEmpty());
    QVERIFY(!GetIniData(iniPath(), "WindowPosition", "Top", {}).isEmpty());
    // The replacement leaves no temporary file behind.
    QStringList left = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // Hidden files are listed too, so a leftover whose name starts with a dot would also make this
    // fail.
    QCOMPARE(left, QStringList({"Dinar01.vn2", "Dinar02.vn2", "vn2edit.ini"}));
}

// The Mine section stands for content that is not the editor's: it has to survive the close, but
// in the wording read at the start.
void TestStartClose::closeDoesNotReadTheFileAgain() {
    const QString first = writeSave(QStringLiteral("Dinar01.vn2"));
    const QString second = writeSave(QStringLiteral("Dinar02.vn2"));
    QVERIFY(test::WriteBytes(iniPath(), QByteArrayLiteral("[Mine]\r\nRead=at the start\r\n")));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), first));
    {
        frmMain w(*dialogs, iniPath());
        w.Load();
        w.show();
        // Another program rewrites the file while the editor runs; the close writes what the
        // start read with the editor's values, not a second reading of the file.
        QVERIFY(SetIniData(iniPath(), QStringLiteral("Mine"), QStringLiteral("Read"),
                           QStringLiteral("at the close")));
        // Gives the close a changed value to write. Without one it would leave the file untouched,
        // and "at the close" would still be there.
        w.OpenPath(second);
        w.close();
    }
    // The outside edit is overwritten, because the close writes the whole file from what the start
    // read.
    QCOMPARE(GetIniData(iniPath(), "Mine", "Read", {}), QStringLiteral("at the start"));
    QCOMPARE(GetIniData(iniPath(), "AppSetting", "SaveFile", {}), second);
}

// Each kind would trouble a plain read in its own way: opening a FIFO waits for a writer,
// /dev/zero has no end, and a folder cannot be read as a file.
enum class Odd { Fifo, DevZero, Folder };

void TestStartClose::oddSettingsPathIgnored_data() {
    QTest::addColumn<int>("odd");
    QTest::newRow("a FIFO") << int(Odd::Fifo);
    QTest::newRow("a link to /dev/zero") << int(Odd::DevZero);
    QTest::newRow("a folder") << int(Odd::Folder);
}

// The start goes on with the defaults and says why; the close leaves the thing alone.
void TestStartClose::oddSettingsPathIgnored() {
    QFETCH(int, odd);
    switch (static_cast<Odd>(odd)) {
    case Odd::Fifo:
#ifdef Q_OS_UNIX
        // Mode 0600 lets the owner read and write, so the path is not refused for lack of
        // permission.
        QCOMPARE(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0);
        break;
#else
        QSKIP("no FIFOs here");
#endif
    case Odd::DevZero:
        if (!QFileInfo::exists("/dev/zero") || !QFile::link("/dev/zero", iniPath()))
            QSKIP("no /dev/zero here");
        break;
    case Odd::Folder:
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("vn2edit.ini")));
        break;
    }
    {
        frmMain w(*dialogs, iniPath());
        w.Load();
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages.first().contains(QStringLiteral("設定ファイル")),
                 qPrintable(dialogs->messages.first()));
        // Compared before show, while no window manager can have moved the window.
        QCOMPARE(w.pos(), w.designedPosition());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.close();
    }
    const QFileInfo after(iniPath());
    // Fails if the close put a regular file in place of the FIFO, the link or the folder; the next
    // check fails if it removed the thing.
    QVERIFY(!after.isFile() || after.isSymLink());
    QVERIFY(after.exists() || after.isSymLink());
    // QDir::System is needed for the FIFO and the device link to be listed at all.
    QCOMPARE(QDir(dir->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{"vn2edit.ini"});
}

// No ini file exists here, which is an ordinary first start: no message, only the hint panel.
void TestStartClose::firstStartSaysHowToBegin() {
    frmMain w(*dialogs, iniPath());
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(dialogs->messages.isEmpty());
    auto* hint = w.findChild<QWidget*>(QStringLiteral("startHint"));
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    auto* text = w.findChild<QLabel*>(QStringLiteral("startHintText"));
    QVERIFY(text->text().contains(QStringLiteral("開く")));
    QVERIFY(text->text().contains(QStringLiteral("サンプル")));
    // On top of the greyed pages, not under them.
    QWidget* atCentre = w.childAt(hint->mapTo(&w, hint->rect().center()));
    // childAt returns the innermost visible child at that point, so a label or button inside the
    // hint counts as well.
    QVERIFY(atCentre == hint || hint->isAncestorOf(atCentre));
    QVERIFY(hint->isEnabled());

    // The open dialog starts in the user's home, not in the program's folder.
    action(w, "open")->trigger();
    QCOMPARE(dialogs->openCount, 1);
    QCOMPARE(dialogs->openRequests[0].initDir, QDir::toNativeSeparators(QDir::homePath()));
    QVERIFY(dialogs->openRequests[0].fileName.isEmpty());

    w.OpenPath(writeSave(QStringLiteral("Dinar01.vn2")));
    QVERIFY(w.isFileUsable());
    QVERIFY(!hint->isVisible());
}

void TestStartClose::samplesOpenFromTheHint() {
    // Has to come before writableLocation: it redirects the standard folders to test ones, so the
    // user's own samples are not touched. It stays on for the rest of the process.
    QStandardPaths::setTestModeEnabled(true);
    const QString samples =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
            .filePath(QStringLiteral("samples"));
    // Leftovers of an earlier run would be opened as they are, and the making of the samples would
    // go untested.
    QDir(samples).removeRecursively();
    // The folder lies outside dir, so cleanup would not remove it. The guard also runs when a
    // check returns early, and after the window is destroyed, as it is declared before it.
    const auto tidy = qScopeGuard([&] { QDir(samples).removeRecursively(); });
    frmMain w(*dialogs, iniPath());
    w.Load();
    w.show();
    auto* button = w.findChild<QPushButton*>(QStringLiteral("startSamples"));
    QVERIFY(button);
    button->click();
    QVERIFY2(dialogs->messages.isEmpty(), qPrintable(dialogs->messages.join('\n')));
    QVERIFY(w.isFileUsable());
    QCOMPARE(QFileInfo(w.model().FilePath).fileName(), QStringLiteral("Dinar01.vn2"));
    QVERIFY(QFileInfo::exists(QDir(samples).filePath(QStringLiteral("SceDat1.vn2"))));
    QVERIFY(QFileInfo::exists(QDir(samples).filePath(QStringLiteral("SceDat2.vn2"))));

    // A sample changed since is opened as it is, never made again over the user's changes.
    QFile save(w.model().FilePath);
    // ReadWrite keeps the content, so the single byte written at offset 10 replaces one in place
    // and the length stays the same.
    QVERIFY(save.open(QIODevice::ReadWrite));
    QVERIFY(save.seek(10));
    QCOMPARE(save.write("\x01", 1), 1);
    save.close();
    const QByteArray changed = test::ReadBytes(w.model().FilePath);
    action(w, "samples")->trigger();
    QCOMPARE(test::ReadBytes(w.model().FilePath), changed);
}

void TestStartClose::storedFileGone() {
    const QString gone = dir->filePath(QStringLiteral("games/Dinar05.vn2"));
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("games")));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), gone));
    const QString other = writeSave(QStringLiteral("Dinar02.vn2"));
    // Scripted before Load, because Load itself opens the dialog when the stored file is missing.
    dialogs->answerOpen(other);
    frmMain w(*dialogs, iniPath());
    w.Load();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].contains(QDir::toNativeSeparators(gone)));
    QCOMPARE(dialogs->severities[0], platform::Severity::Warning);
    QCOMPARE(dialogs->openCount, 1);
    // The dialog looks where the file was.
    QCOMPARE(dialogs->openRequests[0].initDir, QDir::toNativeSeparators(dir->filePath("games")));
    QVERIFY(w.isFileUsable());
    QCOMPARE(w.model().FilePath, other);
}

void TestStartClose::storedFileRejectedAsksForAnother() {
    const QString path = dir->filePath(QStringLiteral("Dinar01.vn2"));
    QVERIFY(test::WriteBytes(path, QByteArray(100, '\1'))); // far too short for a save
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), path));
    frmMain w(*dialogs, iniPath());
    w.Load();                              // the open dialog is cancelled
    QCOMPARE(dialogs->messages.size(), 1); // the reader's own reason, once
    QCOMPARE(dialogs->severities[0], platform::Severity::Error);
    QCOMPARE(dialogs->openCount, 1);
    QVERIFY(!w.isFileUsable());
    // A file there was, refused: the status line says why, and the start panel (for a start
    // with no file at all) stays away.
    auto* hint = w.findChild<QWidget*>(QStringLiteral("startHint"));
    // The window is not shown in this test, so isVisible would be false in any case. isVisibleTo
    // tells whether the panel would appear with the window.
    QVERIFY(!hint || !hint->isVisibleTo(&w));
    auto* line = w.findChild<StatusLine*>(QStringLiteral("statusLine"));
    QVERIFY(line);
    QVERIFY2(line->text().contains(QDir::toNativeSeparators(path)), qPrintable(line->text()));
}

// SaveFile is empty at the second start, so the folder must come from something else the first
// close stored.
void TestStartClose::openDialogStartsInTheLastFolder() {
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("saves")));
    const QString path = writeSave(QStringLiteral("saves/Dinar01.vn2"));
    {
        frmMain w(*dialogs, iniPath());
        w.Load();
        w.OpenPath(path);
        w.OpenPath(QString()); // nothing
        w.close();
    }
    // The file is gone from the settings (as after an empty SaveFile), its folder is not.
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), ""));
    frmMain w(*dialogs, iniPath());
    w.Load();
    action(w, "open")->trigger();
    QCOMPARE(dialogs->openRequests.back().initDir,
             QDir::toNativeSeparators(dir->filePath("saves")));
}

// The long row has 40 + 1 + 200 + 1 + 60 = 302 characters, yet each folder name stays below the
// usual limit of 255 for a single name.
void TestStartClose::pathSurvivesARestart_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("Korean, outside code page 932") << u"게임 저장"_qs;
    QTest::newRow("accents and an emoji") << u"Sauvegardés 🎮"_qs;
    // With the temporary folder's own length, well past the 255 bytes of the settings key.
    QTest::newRow("300 bytes") << QString(40, u'x') + u'/' + QString(200, u'y') + u'/' +
                                      QString(60, u'z');
}

void TestStartClose::pathSurvivesARestart() {
    QFETCH(QString, folder);
    // mkpath and not mkdir, since the long row nests three folders.
    QVERIFY(QDir(dir->path()).mkpath(folder));
    const QString path =
        QDir::toNativeSeparators(writeSave(folder + QStringLiteral("/Dinar01.vn2")));
    QVERIFY(QFile::encodeName(path).size() > 0);
    {
        frmMain w(*dialogs, iniPath());
        w.Load();
        w.OpenPath(path);
        QVERIFY(w.isFileUsable());
        w.close();
    }
    frmMain w(*dialogs, iniPath());
    w.Load();
    QVERIFY2(dialogs->messages.isEmpty(), qPrintable(dialogs->messages.join('\n')));
    // The stored file opened without asking. Both windows share the dialogs, so this covers the
    // first session too.
    QCOMPARE(dialogs->openCount, 0);
    QCOMPARE(w.model().FilePath, path);
    QVERIFY(w.isFileUsable());
    QCOMPARE(w.recentFiles().value(0), path);
}

// Six files for a list of five. After opening 1 to 6 it holds 6, 5, 4, 3, 2, file 1 having dropped
// out; opening file 3 again gives 3, 6, 5, 4, 2. The indexes into paths are one lower.
void TestStartClose::recentFiles() {
    QStringList paths;
    for (int n = 1; n <= 6; ++n)
        paths << QDir::toNativeSeparators(writeSave(QStringLiteral("Dinar0%1.vn2").arg(n)));
    {
        frmMain w(*dialogs, iniPath());
        w.Load();
        QVERIFY(!menu(w, "recent")->isEnabled());
        for (const QString& p : paths)
            w.OpenPath(p);
        w.OpenPath(paths[2]); // opened again: to the top, once
        w.close();
    }
    const QStringList expected{paths[2], paths[5], paths[4], paths[3], paths[1]};
    frmMain w(*dialogs, iniPath());
    w.Load();
    QCOMPARE(w.recentFiles(), expected);
    QVERIFY(menu(w, "recent")->isEnabled());
    const QList<QAction*> entries = menu(w, "recent")->actions();
    QCOMPARE(entries.size(), 5);
    QVERIFY(entries[1]->text().contains(paths[5]));
    // The fourth entry is paths[3], so choosing it opens that file and moves it to the top.
    entries[3]->trigger();
    QCOMPARE(w.model().FilePath, paths[3]);
    QCOMPARE(w.recentFiles().value(0), paths[3]);
}

// The file to be deleted is opened first, which puts it second in the menu, at index 1. Choosing
// it then reports the error, drops the entry and keeps the current file.
void TestStartClose::recentFileGone() {
    const QString kept = QDir::toNativeSeparators(writeSave(QStringLiteral("Dinar01.vn2")));
    const QString gone = QDir::toNativeSeparators(writeSave(QStringLiteral("Dinar02.vn2")));
    frmMain w(*dialogs, iniPath());
    w.Load();
    w.OpenPath(gone);
    w.OpenPath(kept);
    QVERIFY(QFile::remove(gone));
    menu(w, "recent")->actions().at(1)->trigger();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].contains(gone));
    QCOMPARE(dialogs->severities[0], platform::Severity::Error);
    QCOMPARE(w.model().FilePath, kept); // still open
    QCOMPARE(w.recentFiles(), QStringList{kept});
}

// Creates the QApplication the widgets need. The moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStartClose)
#include "tst_startclose.moc"
