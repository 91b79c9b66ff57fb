// The settings file as the window meets it: read once at the start, written once at the close,
// and a settings path that holds no settings file of ours.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "support/modelfile.h"

using namespace vn2;

class TestStartClose : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closeWithoutChangesWritesNothing();
    void closeWritesEveryValueAtOnce();
    void oddSettingsPathIgnored_data();
    void oddSettingsPathIgnored();

private:
    QString iniPath() const { return dir->filePath(QStringLiteral("vn2edit.ini")); }
    QString writeSave(const QString& name);
    void startAndClose();
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
};

void TestStartClose::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestStartClose::cleanup() {
    dialogs.reset();
    dir.reset();
}

QString TestStartClose::writeSave(const QString& name) {
    const QString path = dir->filePath(name);
    if (!test::WriteBytes(path, test::MakeFileBytes(test::MakePlausibleModel(DataFileKind::Save))))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestStartClose::startAndClose() {
    frmMain w(*dialogs, iniPath());
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.close();
}

void TestStartClose::closeWithoutChangesWritesNothing() {
    const QString save = writeSave(QStringLiteral("Dinar01.vn2"));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), save));
    startAndClose(); // the position and mode are stored as the window keeps them
    const QByteArray settled = test::ReadBytes(iniPath());
    QVERIFY(settled.contains("Left="));

    // A time the file cannot get again from a write.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-2);
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
#ifdef Q_OS_UNIX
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
    QCOMPARE(GetIniData(iniPath(), "AppSetting", "mode", {}), QStringLiteral("7"));
    QVERIFY(!GetIniData(iniPath(), "WindowPosition", "Left", {}).isEmpty());
    QVERIFY(!GetIniData(iniPath(), "WindowPosition", "Top", {}).isEmpty());
    // The replacement leaves no temporary file behind.
    QStringList left = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, QStringList({"Dinar01.vn2", "Dinar02.vn2", "vn2edit.ini"}));
}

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
        QCOMPARE(w.pos(), w.designedPosition());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.close();
    }
    const QFileInfo after(iniPath());
    QVERIFY(!after.isFile() || after.isSymLink());
    QVERIFY(after.exists() || after.isSymLink());
    QCOMPARE(QDir(dir->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{"vn2edit.ini"});
}

QTEST_MAIN(TestStartClose)
#include "tst_startclose.moc"
