// The backups a write makes: complete or not counted, kept by the time they were made, only our
// own deleted, and one fallback folder per game folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "datafile/datafile.h"
#include "support/modelfile.h"

using namespace vn2;

namespace {

QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool setModified(const QString& path, const QDateTime& when) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// "Dinar01-20261222-100000.vn2" and on, a minute apart from `first`.
QString stampedName(const QDateTime& first, int minutes) {
    return QStringLiteral("Dinar01-%1.vn2")
        .arg(first.addSecs(60 * minutes).toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

} // namespace

class TestBackups : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void unfinishedCopiesAreNeverCounted();
    void keptByTheTimeTheyWereMade_data();
    void keptByTheTimeTheyWereMade();
    void manyWritesInOneSecondKeepTheNewest();
    void onlyOurOwnBackupsAreDeleted();
    void hiddenSavesArePruned();
    void sameNamedSavesOfTwoGameFolders();
    void noBackupOfBytesAlreadyBackedUp();

private:
    QString saveFile(const QString& name = QStringLiteral("Dinar01.vn2"), QString folder = {});
    QString folder() const { return dir->filePath(QStringLiteral("vn2edit-backup")); }
    // Writes the file changed in one byte, then backs it up: each backup holds other bytes.
    QString backUpChanged(const QString& path, const QDateTime& when, char mark);
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray dataHome;
};

void TestBackups::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("home-data"))));
#ifdef Q_OS_WIN
    QStandardPaths::setTestModeEnabled(true);
#endif
}

void TestBackups::cleanup() {
#ifdef Q_OS_WIN
    QDir(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
             .filePath(QStringLiteral("vn2edit")))
        .removeRecursively();
#endif
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    dir.reset();
}

QString TestBackups::saveFile(const QString& name, QString in) {
    if (in.isEmpty())
        in = dir->path();
    const QString path = QDir(in).filePath(name);
    if (!QDir().mkpath(in) ||
        !test::WriteBytes(path, test::MakeFileBytes(test::MakePlausibleModel(DataFileKind::Save))))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestBackups::backUpChanged(const QString& path, const QDateTime& when, char mark) {
    QByteArray bytes = test::ReadBytes(path);
    bytes[0] = mark;
    if (!test::WriteBytes(path, bytes))
        return {};
    const auto b = BackupDataFile(path, when);
    return b.ok() ? b.value() : QString();
}

void TestBackups::unfinishedCopiesAreNeverCounted() {
    const QString path = saveFile();
    QVERIFY(QDir().mkpath(folder()));
    // What a write ended during its backup leaves: a part of the file under the copy's name.
    const QString unfinished =
        QDir(folder()).filePath(QStringLiteral("Dinar01-20261222-153045.vn2.vn2edit-part"));
    QVERIFY(test::WriteBytes(unfinished, test::ReadBytes(path).left(1000)));
    QCOMPARE(ListBackups(path).size(), std::size_t(0));

    const QDateTime first(QDate(2026, 12, 22), QTime(10, 0));
    for (int i = 0; i < BackupsKept; ++i)
        QVERIFY(!backUpChanged(path, first.addSecs(60 * i), char('a' + i)).isEmpty());
    // Gone at the next write, and the complete backups all kept.
    QVERIFY(!QFileInfo::exists(unfinished));
    const std::vector<BackupInfo> listed = ListBackups(path);
    QCOMPARE(listed.size(), std::size_t(20));
    for (const BackupInfo& b : listed)
        QCOMPARE(b.size, test::ReadBytes(path).size());
}

void TestBackups::keptByTheTimeTheyWereMade_data() {
    // 20 backups exist, named a minute apart from 10:00 on; each row sets their modification
    // times, and the new backup is named at `newStamp`.
    QTest::addColumn<int>("firstModifiedSecs"); // the first one's, from now; one second apart
    QTest::addColumn<QTime>("newStamp");
    QTest::newRow("the clock set back an hour") << 3600 << QTime(9, 30);
    // The names are local time, which goes back at the end of summer time; the times are not.
    QTest::newRow("summer time ended") << -3600 << QTime(9, 30);
    QTest::newRow("the clock as it was") << -3600 << QTime(11, 0);
}

void TestBackups::keptByTheTimeTheyWereMade() {
    QFETCH(int, firstModifiedSecs);
    QFETCH(QTime, newStamp);
    const QString path = saveFile();
    QVERIFY(QDir().mkpath(folder()));
    const QDateTime first(QDate(2026, 12, 22), QTime(10, 0));
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < BackupsKept; ++i) {
        const QString name = QDir(folder()).filePath(stampedName(first, i));
        QVERIFY(test::WriteBytes(name, "older"));
        QVERIFY(setModified(name, now.addSecs(firstModifiedSecs + i)));
    }
    const QString made = backUpChanged(path, QDateTime(first.date(), newStamp), 'x');
    QVERIFY(!made.isEmpty());
    QVERIFY(QFileInfo::exists(made));
    // The oldest made goes, whatever the names say; the new one is the newest.
    QVERIFY(!QFileInfo::exists(QDir(folder()).filePath(stampedName(first, 0))));
    const std::vector<BackupInfo> listed = ListBackups(path);
    QCOMPARE(listed.size(), std::size_t(20));
    QCOMPARE(listed.front().path, made);
    QCOMPARE(listed.back().path, QDir(folder()).filePath(stampedName(first, 1)));
}

void TestBackups::manyWritesInOneSecondKeepTheNewest() {
    const QString path = saveFile();
    const QDateTime when(QDate(2026, 12, 22), QTime(15, 30, 45));
    for (int i = 0; i < 25; ++i)
        QVERIFY(!backUpChanged(path, when, char('A' + i)).isEmpty());
    // Writes 6 to 25 are kept, the newest first.
    const std::vector<BackupInfo> listed = ListBackups(path);
    QCOMPARE(listed.size(), std::size_t(20));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(test::ReadBytes(listed[std::size_t(i)].path).at(0), char('A' + 24 - i));
    QCOMPARE(filesIn(folder()).size(), 20);
}

void TestBackups::onlyOurOwnBackupsAreDeleted() {
    const QString path = saveFile();
    QVERIFY(QDir().mkpath(folder()));
    // Files of the user's that look like backups without being named as this program names
    // them, and a link named as one.
    const QStringList users{"Dinar01-20200101-000000-1.vn2",   "Dinar01-20200101-000000-0.vn2",
                            "Dinar01-20201399-000000.vn2",     "Dinar01-2020010-1000000.vn2",
                            "Dinar01-20200101-000000.vn2.txt", "dinar01-20200101-000000.vn2",
                            "Dinar01-20200101-000000.VN2",     "my-Dinar01-20200101-000000.vn2",
                            "xDinar01-20200101-000000.vn2",    "Dinar01-20200101-000000.vn2x",
                            "Dinar01-20200101-000000.vn2.vn2",
                            // A backup's whole name after a prefix of the user's own.
                            "Dinar01-old-Dinar01-20200101-000000.vn2"};
    // Older than every backup, so that one counted as a backup would be the first to go.
    for (const QString& u : users) {
        QVERIFY(test::WriteBytes(QDir(folder()).filePath(u), "mine"));
        QFile f(QDir(folder()).filePath(u));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
                              QFileDevice::FileModificationTime));
    }
#ifdef Q_OS_UNIX
    QVERIFY(
        QFile::link(path, QDir(folder()).filePath(QStringLiteral("Dinar01-20200102-000000.vn2"))));
#endif
    const QDateTime first(QDate(2026, 12, 22), QTime(10, 0));
    for (int i = 0; i < 22; ++i)
        QVERIFY(!backUpChanged(path, first.addSecs(60 * i), char('a' + i)).isEmpty());
    for (const QString& u : users)
        QCOMPARE(test::ReadBytes(QDir(folder()).filePath(u)), QByteArray("mine"));
#ifdef Q_OS_UNIX
    QVERIFY(QFileInfo(QDir(folder()).filePath(QStringLiteral("Dinar01-20200102-000000.vn2")))
                .isSymLink());
#endif
    QCOMPARE(ListBackups(path).size(), std::size_t(20));
}

void TestBackups::hiddenSavesArePruned() {
    const QString path = saveFile(QStringLiteral(".Dinar01.vn2"));
    const QDateTime first(QDate(2026, 12, 22), QTime(10, 0));
    for (int i = 0; i < 22; ++i)
        QVERIFY(!backUpChanged(path, first.addSecs(60 * i), char('a' + i)).isEmpty());
    QCOMPARE(filesIn(folder()).size(), 20);
    QCOMPARE(ListBackups(path).size(), std::size_t(20));
}

void TestBackups::sameNamedSavesOfTwoGameFolders() {
    const QString a = saveFile(QStringLiteral("Dinar01.vn2"), dir->filePath(QStringLiteral("A")));
    const QString b = saveFile(QStringLiteral("Dinar01.vn2"), dir->filePath(QStringLiteral("B")));
    // Neither folder takes a backup folder: both go to the user's data folder.
    for (const QString& game : {QStringLiteral("A"), QStringLiteral("B")})
        QVERIFY(test::WriteBytes(dir->filePath(game + QStringLiteral("/vn2edit-backup")), "x"));
    const QDateTime first(QDate(2026, 12, 22), QTime(10, 0));
    for (int i = 0; i < 21; ++i) {
        QVERIFY(!backUpChanged(a, first.addSecs(60 * i), char('a' + i)).isEmpty());
        QVERIFY(!backUpChanged(b, first.addSecs(60 * i), char('A' + i)).isEmpty());
    }
    const std::vector<BackupInfo> ofA = ListBackups(a), ofB = ListBackups(b);
    QCOMPARE(ofA.size(), std::size_t(20));
    QCOMPARE(ofB.size(), std::size_t(20));
    QCOMPARE(test::ReadBytes(ofA.front().path).at(0), 'a' + 20);
    QCOMPARE(test::ReadBytes(ofB.front().path).at(0), 'A' + 20);
    const QString root = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("vn2edit/vn2edit-backup"));
    QVERIFY2(ofA.front().path.startsWith(root), qPrintable(ofA.front().path));
    QVERIFY(QFileInfo(ofA.front().path).absolutePath() !=
            QFileInfo(ofB.front().path).absolutePath());
}

void TestBackups::noBackupOfBytesAlreadyBackedUp() {
    const QString path = saveFile();
    const QDateTime when(QDate(2026, 12, 22), QTime(15, 30, 45));
    const auto first = BackupDataFile(path, when);
    QVERIFY(first.ok());
    const auto again = BackupDataFile(path, when.addSecs(5));
    QVERIFY(again.ok());
    QCOMPARE(again.value(), first.value());
    QCOMPARE(filesIn(folder()).size(), 1);

    // A write of a file whose newest backup holds its bytes names that backup.
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;
    SaveReport report;
    QVERIFY(SaveDataFile(m, {}, &report).ok());
    QCOMPARE(report.backupPath, first.value());
    QVERIFY(!report.backupMade);
    QCOMPARE(filesIn(folder()).size(), 1);
    // The next write backs up the file as that write left it.
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.knights[3].Offence = 301;
    QVERIFY(SaveDataFile(m, {}, &report).ok());
    QVERIFY(report.backupMade);
    QCOMPARE(filesIn(folder()).size(), 2);
    QCOMPARE(ListBackups(path).front().path, report.backupPath);
}

QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
