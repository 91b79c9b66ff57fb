// What a read takes from disk and how a write treats the file there: regular files only, the
// length the kind needs, the check against what was read, the backup, and the whole-file replace.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "datafile/datafile.h"
#include "support/english.h"
#include "support/heldfile.h"
#include "support/modelfile.h"
#include "support/unprivileged.h"

using namespace vn2;

namespace {

// Offsets and lengths typed from the file layout, not taken from the code's tables.
constexpr qint64 SvKnight = 763, SvCountry = 159728;
constexpr qint64 SaveReadLength = SvCountry + 9 * 467 + 463; // country 9's facility bytes end
constexpr qint64 S1ReadLength = 8787 + 246 * 80 + 74;        // knight 246's Sennou ends
constexpr qint64 S2ReadLength = 8247 + 246 * 80 + 74;
constexpr qint64 SaveFileLength = SvCountry + 10 * 467 + 59; // as the game writes, a tail included

// Knight 3's Offence in a save file, two bytes low first.
constexpr qint64 Knight3Offence = SvKnight + 3 * 85 + 31;

QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A device that never ends and counts what is taken from it.
class Endless : public QIODevice {
public:
    qint64 taken = 0;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        std::fill(data, data + max, '\x07');
        taken += max;
        return max;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

#ifdef Q_OS_UNIX
// Lowers the largest file this process may write for the scope (writes past it fail with EFBIG),
// and ignores the signal that would otherwise end the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
#endif

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readLengths_data();
    void readLengths();
    void readRefusesWhatIsNoDataFile_data();
    void readRefusesWhatIsNoDataFile();
    void readTakesNoMoreThanTheRecords();
    void writeReplacesTheFileWhole();
    void backupNames_data();
    void backupNames();
    void backupPruning();
    void backupFallsBackToTheDataFolder();
    void failingBackupStopsTheWrite();
    void changedSinceRead_data();
    void changedSinceRead();
    void systemFailureLeavesTheOldFile_data();
    void systemFailureLeavesTheOldFile();
    void inPlaceWhereNoTemporaryFile();
    void heldByAnotherProgram_data();
    void heldByAnotherProgram();

private:
    QString saveFile(const QString& name = QStringLiteral("Dinar01.vn2"));
    QString fallbackRoot() const;
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray dataHome; // XDG_DATA_HOME as it was
};

void TestSaveFile::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    dataHome = qgetenv("XDG_DATA_HOME");
    // The user's data folder of the test lies inside the test's own folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("home-data"))));
#ifdef Q_OS_WIN
    // Windows has no variable that moves the user's data folder: Qt's test folders stand in for
    // it, emptied after each test.
    QStandardPaths::setTestModeEnabled(true);
    QDir(QFileInfo(fallbackRoot()).absolutePath()).removeRecursively();
#else
    QVERIFY(fallbackRoot().startsWith(dir->path()));
#endif
}

// The folder under which every program of ours keeps the backups it cannot make beside a file:
// vn2edit-backup in the folder vn2edit of the user's data folder.
QString TestSaveFile::fallbackRoot() const {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("vn2edit/vn2edit-backup"));
}

void TestSaveFile::cleanup() {
#ifdef Q_OS_WIN
    QDir(QFileInfo(fallbackRoot()).absolutePath()).removeRecursively();
#endif
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    dir.reset();
}

// A save file of the game's length holding a plausible model, every other byte a filler.
QString TestSaveFile::saveFile(const QString& name) {
    QByteArray bytes = test::MakeFileBytes(test::MakePlausibleModel(DataFileKind::Save));
    bytes.append(QByteArray(SaveFileLength - bytes.size(), '\x3C'));
    const QString path = dir->filePath(name);
    if (!test::WriteBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestSaveFile::readLengths_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("length");
    QTest::newRow("first scenario") << int(DataFileKind::Scenario1) << S1ReadLength;
    QTest::newRow("second scenario") << int(DataFileKind::Scenario2) << S2ReadLength;
    QTest::newRow("save") << int(DataFileKind::Save) << SaveReadLength;
}

void TestSaveFile::readLengths() {
    QFETCH(int, kind);
    QFETCH(qint64, length);
    QCOMPARE(ReadLength(DataFileKind(kind)), length);
    // One byte less is refused; exactly the length is read.
    const QString path = dir->filePath(QStringLiteral("file.vn2"));
    const QByteArray bytes(length, '\x01');
    QVERIFY(test::WriteBytes(path, bytes.left(length - 1)));
    EditModel m;
    const auto shorter = ReadDataFile(m, path, DataFileKind(kind));
    QVERIFY(!shorter.ok());
    QCOMPARE(shorter.error().code, IoError::Code::ShortFile);
    QVERIFY(test::WriteBytes(path, bytes));
    QVERIFY(ReadDataFile(m, path, DataFileKind(kind)).ok());
}

void TestSaveFile::readRefusesWhatIsNoDataFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("japanese"); // in the window's message
    const int notRegular = int(IoError::Code::NotRegularFile),
              shortFile = int(IoError::Code::ShortFile);
    QTest::newRow("folder") << "folder" << notRegular << "通常のファイルではありません";
#ifdef Q_OS_LINUX
    QTest::newRow("FIFO") << "fifo" << notRegular << "通常のファイルではありません";
    QTest::newRow("link to /dev/zero") << "zero" << notRegular << "通常のファイルではありません";
#endif
    QTest::newRow("empty file") << "empty" << shortFile
                                << "（0 バイト、この種類のファイルには 164394 バイト必要）";
    QTest::newRow("one byte short")
        << "short" << shortFile << "（164393 バイト、この種類のファイルには 164394 バイト必要）";
}

void TestSaveFile::readRefusesWhatIsNoDataFile() {
    QFETCH(QString, what);
    QFETCH(int, code);
    QFETCH(QString, japanese);
    const QString path = dir->filePath(QStringLiteral("Dinar_%1.vn2").arg(what));
    if (what == QLatin1String("folder")) {
        QVERIFY(QDir(dir->path()).mkdir(QFileInfo(path).fileName()));
    } else if (what == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    } else if (what == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QVERIFY(test::WriteBytes(
            path, QByteArray(what == QLatin1String("empty") ? 0 : SaveReadLength - 1, '\x01')));
    }
    EditModel m;
    m.knights[0].Name = QStringLiteral("残る");
    // A FIFO that were opened would wait here for a writer; the test's timeout would end it.
    const auto r = ReadDataFile(m, path, DataFileKind::Save);
    QVERIFY(!r.ok());
    QCOMPARE(int(r.error().code), code);
    QVERIFY(DescribeWithPath(r.error()).contains(QFileInfo(path).fileName()));
    QVERIFY2(Describe(r.error()).contains(japanese), qPrintable(Describe(r.error())));
    // Japanese all through: no English word of the reader's in the detail.
    QVERIFY2(!Describe(r.error()).contains(QRegularExpression(QStringLiteral("[a-z]"))),
             qPrintable(Describe(r.error())));
    QCOMPARE(m.knights[0].Name, QStringLiteral("残る"));
    QCOMPARE(m.Loaded.size, qint64(-1));
}

void TestSaveFile::readTakesNoMoreThanTheRecords() {
    Endless device;
    QVERIFY(device.open(QIODevice::ReadOnly));
    EditModel m;
    const auto r = ReadDataFile(m, device, DataFileKind::Save);
    QVERIFY(r.ok());
    QCOMPARE(device.taken, SaveReadLength);
    QCOMPARE(m.Loaded.head.size(), SaveReadLength);

    // A file of 1 GiB (sparse) reads as quickly as any save: only its first records are taken.
    const QString big = dir->filePath(QStringLiteral("Dinar_big.vn2"));
    QVERIFY(
        test::WriteBytes(big, test::MakeFileBytes(test::MakePlausibleModel(DataFileKind::Save))));
    QVERIFY(QFile::resize(big, qint64(1) << 30));
    EditModel b;
    QVERIFY(ReadDataFile(b, big, DataFileKind::Save).ok());
    QCOMPARE(b.Loaded.size, qint64(1) << 30);
    QCOMPARE(b.Loaded.head.size(), SaveReadLength);
}

void TestSaveFile::writeReplacesTheFileWhole() {
    const QString path = saveFile();
    // Not what a new file gets: the replaced file must keep them.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    const QByteArray before = test::ReadBytes(path);
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;
    const auto w = SaveDataFile(m);
    QVERIFY2(w.ok(), qPrintable(w.ok() ? QString() : DescribeWithPath(w.error())));

    QByteArray expected = before;
    expected[Knight3Offence] = char(300 & 0xFF);
    expected[Knight3Offence + 1] = char(300 >> 8);
    QCOMPARE(test::ReadBytes(path), expected);
    QCOMPARE(QFileInfo(path).permissions(), permissions);
    // Nothing beside the file but the file itself and its backup folder.
    QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("Dinar01.vn2")});
    const QString backups = dir->filePath(QStringLiteral("vn2edit-backup"));
    const QStringList made = filesIn(backups);
    QCOMPARE(made.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Dinar01-\\d{8}-\\d{6}\\.vn2$"))
                 .match(made[0])
                 .hasMatch(),
             qPrintable(made[0]));
    QCOMPARE(test::ReadBytes(QDir(backups).filePath(made[0])), before);

    // Without a backup, nothing more appears in the folder.
    m.knights[3].Offence = 301;
    WriteOptions noBackup;
    noBackup.backup = false;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.knights[3].Offence = 301;
    QVERIFY(SaveDataFile(m, noBackup).ok());
    QCOMPARE(filesIn(backups).size(), 1);
    QCOMPARE(test::ReadBytes(path)[Knight3Offence], char(301 & 0xFF));
}

void TestSaveFile::backupNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected"); // three backups made in the same second
    QTest::newRow("save") << "Dinar01.vn2"
                          << QStringList{"Dinar01-20261222-153045.vn2",
                                         "Dinar01-20261222-153045-2.vn2",
                                         "Dinar01-20261222-153045-3.vn2"};
    QTest::newRow("upper case, dots in the name")
        << "DINAR.old.VN2"
        << QStringList{"DINAR.old-20261222-153045.VN2", "DINAR.old-20261222-153045-2.VN2",
                       "DINAR.old-20261222-153045-3.VN2"};
    QTest::newRow("no extension") << "SceDat1"
                                  << QStringList{"SceDat1-20261222-153045",
                                                 "SceDat1-20261222-153045-2",
                                                 "SceDat1-20261222-153045-3"};
}

void TestSaveFile::backupNames() {
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    const QString path = saveFile(name);
    const QDateTime when(QDate(2026, 12, 22), QTime(15, 30, 45));
    const QString folder = dir->filePath(QStringLiteral("vn2edit-backup"));
    QByteArray bytes = test::ReadBytes(path);
    for (const QString& e : expected) {
        // A file that changed between the writes: a backup of the same bytes is made only once.
        bytes[100] = char(bytes[100] + 1);
        QVERIFY(test::WriteBytes(path, bytes));
        const auto b = BackupDataFile(path, when);
        QVERIFY2(b.ok(), qPrintable(b.ok() ? QString() : DescribeWithPath(b.error())));
        QCOMPARE(b.value(), QDir(folder).filePath(e));
        QCOMPARE(test::ReadBytes(b.value()), bytes);
    }
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(filesIn(folder), sorted);
}

void TestSaveFile::backupPruning() {
    const QString path = saveFile();
    const QString folder = dir->filePath(QStringLiteral("vn2edit-backup"));
    QVERIFY(QDir().mkpath(folder));
    const auto put = [&](const QString& name) {
        QVERIFY(test::WriteBytes(QDir(folder).filePath(name), "old"));
    };
    // 25 older backups: days 1-24 of January 2020 and a second one of day 6.
    for (int day = 1; day <= 24; ++day)
        put(QStringLiteral("Dinar01-202001%1-000000.vn2").arg(day, 2, 10, QLatin1Char('0')));
    put(QStringLiteral("Dinar01-20200106-000000-2.vn2"));
    // Backups of other files and other files are never touched.
    const QStringList others{"Dinar02-20200101-000000.vn2", "Dinar01-old.vn2", "notes.txt",
                             "Dinar01-20200101-000000.vn2.bak"};
    for (const QString& o : others)
        put(o);

    const auto b = BackupDataFile(path, QDateTime(QDate(2026, 12, 22), QTime(9, 5, 1)));
    QVERIFY(b.ok());
    QStringList expected = others;
    expected << QStringLiteral("Dinar01-20261222-090501.vn2")
             << QStringLiteral("Dinar01-20200106-000000-2.vn2");
    for (int day = 7; day <= 24; ++day)
        expected << QStringLiteral("Dinar01-202001%1-000000.vn2").arg(day, 2, 10, QLatin1Char('0'));
    expected.sort();
    // 20 of the name are left: the new one and the 19 newest; day 6's first one is older than its
    // second.
    QCOMPARE(filesIn(folder), expected);
}

void TestSaveFile::backupFallsBackToTheDataFolder() {
    const QString path = saveFile();
    const QByteArray before = test::ReadBytes(path);
    // A file where the folder would be: no folder can be made beside the data file.
    QVERIFY(test::WriteBytes(dir->filePath(QStringLiteral("vn2edit-backup")), "in the way"));
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;
    const QString root = fallbackRoot();
    SaveReport report;
    QVERIFY(SaveDataFile(m, {}, &report).ok());
    // One folder below the fallback root for the game folder, named after it.
    const QStringList games = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(games.size(), 1);
    QVERIFY2(games[0].startsWith(QFileInfo(dir->path()).fileName() + u'-'), qPrintable(games[0]));
    const QString folder = QDir(root).filePath(games[0]);
    const QStringList made = filesIn(folder);
    QCOMPARE(made.size(), 1);
    QCOMPARE(report.backupPath, QDir(folder).filePath(made[0]));
    QVERIFY(report.backupMade);
    QCOMPARE(test::ReadBytes(report.backupPath), before);
    QCOMPARE(test::ReadBytes(path)[Knight3Offence], char(300 & 0xFF));
    const std::vector<BackupInfo> listed = ListBackups(path);
    QCOMPARE(listed.size(), std::size_t(1));
    QCOMPARE(listed[0].path, report.backupPath);
    QCOMPARE(listed[0].size, before.size());
}

void TestSaveFile::failingBackupStopsTheWrite() {
    const QString path = saveFile();
    const QByteArray before = test::ReadBytes(path);
    const QString beside = dir->filePath(QStringLiteral("vn2edit-backup"));
    QVERIFY(test::WriteBytes(beside, "in the way"));
    // The user's data folder refuses it too: a file stands where its backup folder would be.
    const QString fallback = fallbackRoot();
    QVERIFY(QDir().mkpath(QFileInfo(fallback).absolutePath()));
    QVERIFY(test::WriteBytes(fallback, "in the way"));
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;
    const auto w = SaveDataFile(m);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::BackupFailed);
    QCOMPARE(w.error().backupPath, beside);
    QVERIFY(!w.error().detail.isEmpty());
    QVERIFY(Describe(w.error()).contains(QDir::toNativeSeparators(beside)));
    QVERIFY(Describe(w.error()).contains(w.error().detail));
    QVERIFY(test::InEnglish([&] {
                return DescribeWithPath(w.error());
            }).contains(QStringLiteral("nothing was written")));
    QCOMPARE(test::ReadBytes(path), before);
    QCOMPARE(filesIn(dir->path()),
             (QStringList{QStringLiteral("Dinar01.vn2"), QStringLiteral("vn2edit-backup")}));
    QCOMPARE(test::ReadBytes(fallback), QByteArray("in the way"));
}

void TestSaveFile::changedSinceRead_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a field changed by the game") << "field" << true;
    QTest::newRow("a byte outside the fields changed") << "filler" << true;
    QTest::newRow("the file grew") << "grown" << true;
    QTest::newRow("the same bytes saved again") << "same" << false;
}

void TestSaveFile::changedSinceRead() {
    QFETCH(QString, change);
    QFETCH(bool, refused);
    const QString path = saveFile();
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;

    // The game saves meanwhile: knight 10's Hp, or a byte no field covers (knight 0's byte 25).
    QByteArray now = test::ReadBytes(path);
    const qint64 hp10 = SvKnight + 10 * 85 + 41, filler = SvKnight + 25;
    if (change == QLatin1String("field"))
        now[hp10] = char(now[hp10] ^ 0x01);
    else if (change == QLatin1String("filler"))
        now[filler] = char(now[filler] ^ 0x01);
    else if (change == QLatin1String("grown"))
        now.append('\0');
    QVERIFY(test::WriteBytes(path, now));

    const auto w = SaveDataFile(m);
    if (!refused) {
        QVERIFY(w.ok());
        return;
    }
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::ChangedSinceRead);
    QCOMPARE(test::ReadBytes(path), now);
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("vn2edit-backup"))));

    // Asked and answered: the write goes ahead over the file as it is now.
    WriteOptions overwrite;
    overwrite.overwriteChanged = true;
    QVERIFY(SaveDataFile(m, overwrite).ok());
    QByteArray expected = now;
    expected[Knight3Offence] = char(300 & 0xFF);
    expected[Knight3Offence + 1] = char(300 >> 8);
    if (change == QLatin1String("field")) // every editable field is the model's
        expected[hp10] = char(expected[hp10] ^ 0x01);
    QCOMPARE(test::ReadBytes(path), expected);
    QCOMPARE(filesIn(dir->filePath(QStringLiteral("vn2edit-backup"))).size(), 1);
}

void TestSaveFile::systemFailureLeavesTheOldFile_data() {
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("code");
    QTest::newRow("the temporary file fails") << false << int(IoError::Code::WriteFailed);
    QTest::newRow("the backup fails") << true << int(IoError::Code::BackupFailed);
}

void TestSaveFile::systemFailureLeavesTheOldFile() {
#ifdef Q_OS_UNIX
    QFETCH(bool, backup);
    QFETCH(int, code);
    const QString path = saveFile();
    const QByteArray before = test::ReadBytes(path);
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;
    WriteOptions options;
    options.backup = backup;
    Status w = Done{};
    {
        // Any file written past 100,000 bytes fails there, as a full disk would.
        const FileSizeLimit limit(100000);
        w = SaveDataFile(m, options);
    }
    QVERIFY(!w.ok());
    QCOMPARE(int(w.error().code), code);
    // The system's own words: "File too large" (EFBIG), never "Unknown error".
    QCOMPARE(w.error().detail, qt_error_string(EFBIG));
    QVERIFY(!DescribeWithPath(w.error()).contains(QStringLiteral("Unknown error")));
    QVERIFY(Describe(w.error()).contains(qt_error_string(EFBIG)));
    QCOMPARE(test::ReadBytes(path), before);
    // No temporary file is left beside the data file, nor a half backup.
    QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("Dinar01.vn2")});
    QCOMPARE(filesIn(dir->filePath(QStringLiteral("vn2edit-backup"))), QStringList());
#else
    QSKIP("needs a limit on the size of written files");
#endif
}

void TestSaveFile::inPlaceWhereNoTemporaryFile() {
#ifdef Q_OS_UNIX
    const QString sub = dir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/Dinar01.vn2");
    QVERIFY(QFile::rename(saveFile(), path));
    const QByteArray before = test::ReadBytes(path);
    QVERIFY(QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner));
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QFile probe(sub + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        // The superuser writes anywhere: the test runs again as an ordinary user.
        if (test::CanRerunAsOrdinaryUser()) {
            QVERIFY(test::RerunAsOrdinaryUser());
            return;
        }
        QSKIP("folder permissions are not enforced for this user");
    }
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;
    // The first city's new name too: the first byte of the cities' records.
    m.cities[0].CityName = QStringLiteral("新都");
    const auto w = SaveDataFile(m);
    QVERIFY2(w.ok(), qPrintable(w.ok() ? QString() : DescribeWithPath(w.error())));
    QByteArray expected = before;
    expected[Knight3Offence] = char(300 & 0xFF);
    expected[Knight3Offence + 1] = char(300 >> 8);
    // Cities of a save start at 98194; 新都 is 90 56 93 73 in code page 932, then one zero.
    expected.replace(98194, 5, QByteArray("\x90\x56\x93\x73\0", 5));
    QCOMPARE(test::ReadBytes(path), expected);
    QCOMPARE(filesIn(sub), QStringList{QStringLiteral("Dinar01.vn2")});
    // The backup went to the user's data folder instead.
    const std::vector<BackupInfo> backups = ListBackups(path);
    QCOMPARE(backups.size(), std::size_t(1));
    QVERIFY2(backups[0].path.startsWith(fallbackRoot()), qPrintable(backups[0].path));
#else
    QSKIP("needs folder permissions");
#endif
}

void TestSaveFile::heldByAnotherProgram_data() {
    QTest::addColumn<bool>("whileWriting"); // taken once the new bytes are on disk, else before
    QTest::addColumn<test::HeldFile::Sharing>("sharing");
    QTest::newRow("held before, sharing nothing") << false << test::HeldFile::Sharing::Nothing;
    QTest::newRow("held before, sharing reading") << false << test::HeldFile::Sharing::Reading;
    QTest::newRow("opened meanwhile, sharing nothing") << true << test::HeldFile::Sharing::Nothing;
    QTest::newRow("opened meanwhile, sharing reading") << true << test::HeldFile::Sharing::Reading;
}

// The game holding its save open, from before the write or from the moment right before the
// new file takes the old one's place: refused as such, the file as it was, no backup kept.
void TestSaveFile::heldByAnotherProgram() {
    QFETCH(bool, whileWriting);
    QFETCH(test::HeldFile::Sharing, sharing);
    const QString path = saveFile();
    const QByteArray before = test::ReadBytes(path);
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.knights[3].Offence = 300;

    std::optional<test::HeldFile> game;
    WriteOptions options;
    if (whileWriting)
        options.duringWrite = [&](WriteStage stage) {
            if (stage == WriteStage::NewFileWritten)
                game.emplace(path, sharing);
        };
    else
        game.emplace(path, sharing);
    const auto w = SaveDataFile(m, options);
    QVERIFY(game && game->isHeld());
    game.reset();
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::InUse);
    QCOMPARE(test::ReadBytes(path), before);
    QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("Dinar01.vn2")});
    QCOMPARE(filesIn(dir->filePath(QStringLiteral("vn2edit-backup"))), QStringList());

    // Once the game has let go, the same write goes through.
    QVERIFY(SaveDataFile(m).ok());
    QByteArray expected = before;
    expected[Knight3Offence] = char(300 & 0xFF);
    expected[Knight3Offence + 1] = char(300 >> 8);
    QCOMPARE(test::ReadBytes(path), expected);
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
