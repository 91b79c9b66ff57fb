// A write with others about: a second writer of ours, the game saving during the write, and the
// owner, mode, attributes and links of the file, which the new file keeps.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

#include "datafile/datafile.h"
#include "support/english.h"
#include "support/modelfile.h"
#include "support/unprivileged.h"

using namespace vn2;

namespace {

// Knight 3's Offence in a save file, two bytes low first, typed from the file layout.
constexpr qint64 Knight3Offence = 763 + 3 * 85 + 31;

QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString describe(const Status& s) {
    return s.ok() ? QString() : DescribeWithPath(s.error());
}

#ifdef Q_OS_UNIX
struct Stat {
    ino_t inode;
    uid_t owner;
    gid_t group;
    mode_t mode;
};
Stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {st.st_ino, st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}
#endif

} // namespace

class TestWriters : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void secondWriterRefused_data();
    void secondWriterRefused();
    void secondWriterAfterTheSwap_data();
    void secondWriterAfterTheSwap();
    void gameSavesDuringTheWrite_data();
    void gameSavesDuringTheWrite();
    void staleTemporaryFilesRemoved();
    void fileKeepsWhatItHad_data();
    void fileKeepsWhatItHad();
    void anotherUsersFileWrittenInPlace();
    void readOnlySaveKept_data();
    void readOnlySaveKept();
    void writtenOverDuringAnInPlaceWrite();
    void gameHoldsTheSaveOpen_data();
    void gameHoldsTheSaveOpen();
    void gameOpensDuringTheWrite_data();
    void gameOpensDuringTheWrite();
    void replacedJustAfterTheWrite_data();
    void replacedJustAfterTheWrite();
    void madeReadOnlyDuringTheWrite_data();
    void madeReadOnlyDuringTheWrite();

private:
    QString saveFile(const QString& in = {});
    // A second name for the save, so that a write goes into the file itself.
    void link(const QString& path);
    // The save with other values all along, so that any mix shows.
    QByteArray gameSave(const QString& path);
    // A model read from the file, with knight 3's Offence set to `offence`.
    EditModel edited(const QString& path, int offence);
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray dataHome;
};

void TestWriters::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("home-data"))));
#ifdef Q_OS_WIN
    QStandardPaths::setTestModeEnabled(true);
#endif
}

void TestWriters::cleanup() {
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    dir.reset();
}

QString TestWriters::saveFile(const QString& in) {
    const QString path =
        QDir(in.isEmpty() ? dir->path() : in).filePath(QStringLiteral("Dinar01.vn2"));
    if (!test::WriteBytes(path, test::MakeFileBytes(test::MakePlausibleModel(DataFileKind::Save))))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestWriters::link(const QString& path) {
#ifdef Q_OS_UNIX
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(dir->filePath(QStringLiteral("other name.vn2"))).constData()),
             0);
#else
    Q_UNUSED(path);
#endif
}

QByteArray TestWriters::gameSave(const QString& path) {
    QByteArray game = test::ReadBytes(path);
    for (qsizetype i = 0; i < game.size(); i += 7)
        game[i] = char(game[i] ^ 0x5A);
    return game;
}

EditModel TestWriters::edited(const QString& path, int offence) {
    EditModel m;
    if (!ReadDataFile(m, path, DataFileKind::Save).ok())
        qFatal("cannot read %s", qPrintable(path));
    m.FilePath = path;
    m.knights[3].Offence = offence;
    return m;
}

void TestWriters::secondWriterRefused_data() {
    QTest::addColumn<bool>("swap"); // whether the system can swap two names in one step
    QTest::newRow("names swapped") << true;
    QTest::newRow("renamed over, no swap") << false;
}

void TestWriters::secondWriterRefused() {
    QFETCH(bool, swap);
    const QString path = saveFile();
    const EditModel first = edited(path, 300), second = edited(path, 400);
    // The second writer starts while the first is between its new file and the replace.
    std::optional<Status> secondResult;
    WriteOptions options;
    options.swapNames = swap;
    options.duringWrite = [&](WriteStage stage) {
        if (stage == WriteStage::NewFileWritten && !secondResult)
            secondResult = SaveDataFile(second);
    };
    const Status firstResult = SaveDataFile(first, options);
    QVERIFY2(firstResult.ok(), qPrintable(describe(firstResult)));
    QVERIFY(secondResult);
    QVERIFY(!secondResult->ok());
    QCOMPARE(secondResult->error().code, IoError::Code::Locked);
    QVERIFY(Describe(secondResult->error()).contains(QStringLiteral("書込中")));
    // The first writer's change is whole in the file; the second one was told it wrote nothing.
    const QByteArray now = test::ReadBytes(path);
    QCOMPARE(quint8(now[Knight3Offence]), quint8(300 & 0xFF));
    QCOMPARE(quint8(now[Knight3Offence + 1]), quint8(300 >> 8));
    // Once the first is done, the second may write (and finds the file changed since its read).
    const Status later = SaveDataFile(second);
    QVERIFY(!later.ok());
    QCOMPARE(later.error().code, IoError::Code::ChangedSinceRead);
}

void TestWriters::secondWriterAfterTheSwap_data() {
    QTest::addColumn<bool>("gameSaved"); // the game renamed its save over the file before the swap
    QTest::newRow("our file swapped in") << false;
    QTest::newRow("the game's save swapped out") << true;
}

void TestWriters::secondWriterAfterTheSwap() {
#ifndef Q_OS_LINUX
    QSKIP("names are swapped on Linux only");
#else
    QFETCH(bool, gameSaved);
    const QString path = saveFile();
    const EditModel first = edited(path, 300), second = edited(path, 400);
    QByteArray game = test::ReadBytes(path);
    for (qsizetype i = 0; i < game.size(); i += 7)
        game[i] = char(game[i] ^ 0x5A);
    // The second writer runs while the first holds the file it swapped out, not yet looked at:
    // the new file is at the path now, the old one (or the game's save) under the temporary name.
    std::optional<Status> secondResult;
    bool swappedSeen = false;
    WriteOptions options;
    options.duringWrite = [&](WriteStage stage) {
        if (stage == WriteStage::Checked && gameSaved) {
            const QString fresh = dir->filePath(QStringLiteral("game.tmp"));
            QVERIFY(test::WriteBytes(fresh, game));
            QFile::remove(path);
            QVERIFY(QFile::rename(fresh, path));
        }
        if (stage == WriteStage::Swapped && !secondResult) {
            swappedSeen = true;
            secondResult = SaveDataFile(second, {});
        }
    };
    const Status firstResult = SaveDataFile(first, options);
    QVERIFY(swappedSeen);
    QVERIFY(secondResult);
    QVERIFY(!secondResult->ok());
    QCOMPARE(secondResult->error().code, IoError::Code::Locked);
    const QByteArray now = test::ReadBytes(path);
    if (gameSaved) {
        // The game's save is the file again, whole; the first writer says it wrote nothing.
        QVERIFY(!firstResult.ok());
        QCOMPARE(firstResult.error().code, IoError::Code::ChangedSinceRead);
        QCOMPARE(now, game);
    } else {
        // The first writer's report matches the file: written, its change there.
        QVERIFY2(firstResult.ok(), qPrintable(describe(firstResult)));
        QCOMPARE(quint8(now[Knight3Offence]), quint8(300 & 0xFF));
        QCOMPARE(quint8(now[Knight3Offence + 1]), quint8(300 >> 8));
    }
    QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("Dinar01.vn2")});
#endif
}

void TestWriters::gameSavesDuringTheWrite_data() {
    QTest::addColumn<WriteStage>("stage");
    QTest::addColumn<bool>("rename"); // the game writes a new file and renames it over the save
    QTest::addColumn<bool>("linked"); // the save has a second name: the write goes in place
    QTest::addColumn<bool>("sameLength");
    QTest::addColumn<bool>("swap"); // whether the system can swap two names in one step
    // Without the swap only the check before the replace sees the game's save: the moment
    // after it is lost there, as on Windows, and is not played.
    for (const bool swap : {true, false}) {
        const char* how = swap ? "" : ", no swap";
        const auto row = [&](const char* name) { return &QTest::addRow("%s%s", name, how); };
        *row("rewritten in place, new file written")
            << WriteStage::NewFileWritten << false << false << true << swap;
        *row("rewritten longer, new file written")
            << WriteStage::NewFileWritten << false << false << false << swap;
        *row("renamed over, new file written")
            << WriteStage::NewFileWritten << true << false << true << swap;
        if (swap) {
            *row("rewritten in place, just before the replace")
                << WriteStage::Checked << false << false << true << swap;
            *row("renamed over, just before the replace")
                << WriteStage::Checked << true << false << true << swap;
        }
        *row("in place write, rewritten before the check")
            << WriteStage::NewFileWritten << false << true << true << swap;
        *row("in place write, renamed over before the check")
            << WriteStage::NewFileWritten << true << true << true << swap;
    }
}

void TestWriters::gameSavesDuringTheWrite() {
    QFETCH(WriteStage, stage);
    QFETCH(bool, rename);
    QFETCH(bool, linked);
    QFETCH(bool, sameLength);
    QFETCH(bool, swap);
#ifdef Q_OS_WIN
    if (stage == WriteStage::Checked || linked)
        QSKIP("the moment after the check and hard links are looked at on Linux only");
#endif
    const QString path = saveFile();
#ifdef Q_OS_UNIX
    if (linked)
        QCOMPARE(
            ::link(QFile::encodeName(path).constData(),
                   QFile::encodeName(dir->filePath(QStringLiteral("other name.vn2"))).constData()),
            0);
#endif
    const EditModel m = edited(path, 300);
    // The game's save: other values all along, so that any mix shows.
    QByteArray game = test::ReadBytes(path);
    for (qsizetype i = 0; i < game.size(); i += 7)
        game[i] = char(game[i] ^ 0x5A);
    if (!sameLength)
        game.append(QByteArray(64, '\x11'));
    bool played = false;
    WriteOptions options;
    options.swapNames = swap;
    // Opened by this thread after the lease is taken, the file would keep it waiting for the
    // lease: those rows play a system without leases (gameOpensDuringTheWrite plays the game).
    options.lease = stage == WriteStage::NewFileWritten || rename;
    options.duringWrite = [&](WriteStage now) {
        if (now != stage || played)
            return;
        played = true;
        if (rename) {
            const QString fresh = dir->filePath(QStringLiteral("game.tmp"));
            QVERIFY(test::WriteBytes(fresh, game));
            QFile::remove(path); // QFile::rename never replaces; the game's rename does at once
            QVERIFY(QFile::rename(fresh, path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(game), game.size());
        }
    };
    const QStringList backupsBefore = filesIn(dir->filePath(QStringLiteral("vn2edit-backup")));
    const Status w = SaveDataFile(m, options);
    QVERIFY(played);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::ChangedSinceRead);
    // The game's save, whole; nothing of ours beside it.
    QCOMPARE(test::ReadBytes(path), game);
    QStringList expected{QStringLiteral("Dinar01.vn2")};
    if (linked)
        expected << QStringLiteral("other name.vn2");
    QCOMPARE(filesIn(dir->path()), expected);
    // No backup is kept of a write that wrote nothing.
    QCOMPARE(filesIn(dir->filePath(QStringLiteral("vn2edit-backup"))), backupsBefore);
}

void TestWriters::staleTemporaryFilesRemoved() {
    const QString path = saveFile();
    // What writes that were ended leave (ours), and files of the user's that look alike.
    const QStringList ours{"Dinar01.vn2.vn2edit-a1B2c3", "Dinar01.vn2.vn2edit-ZZZZZZ"};
    const QStringList users{"Dinar01.vn2.vn2edit-a1B2c", "Dinar01.vn2.vn2edit-a1B2c3d",
                            "Dinar01.vn2.backup", "Dinar02.vn2.vn2edit-a1B2c3",
                            "Dinar01.vn2.vn2edit-a1B2-3"};
    for (const QString& name : ours + users)
        QVERIFY(test::WriteBytes(dir->filePath(name), "left"));
    QStringList expected = users;
#ifdef Q_OS_UNIX
    // One that a running write holds locked (its new file, or the file its swap put there) is
    // no leftover.
    const QString held = dir->filePath(QStringLiteral("Dinar01.vn2.vn2edit-HeLd42"));
    QVERIFY(test::WriteBytes(held, "live"));
    QFile holder(held);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    expected << QFileInfo(held).fileName();
#endif
    QVERIFY(SaveDataFile(edited(path, 300)).ok());
    expected << QStringLiteral("Dinar01.vn2");
    expected.sort();
    QCOMPARE(filesIn(dir->path()), expected);
}

void TestWriters::fileKeepsWhatItHad_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("owner only, 0600") << "0600" << false;
    QTest::newRow("set-group-ID, 2644") << "2644" << false;
    QTest::newRow("another owner and group") << "owner" << false;
    QTest::newRow("an extended attribute") << "xattr" << false;
    QTest::newRow("a second hard link") << "link" << true;
}

void TestWriters::fileKeepsWhatItHad() {
#ifdef Q_OS_UNIX
    QFETCH(QString, what);
    QFETCH(bool, inPlace);
    const QString path = saveFile();
    const QByteArray name = QFile::encodeName(path);
    const QString other = dir->filePath(QStringLiteral("Dinar01 copy.vn2"));
    if (what == QLatin1String("0600")) {
        QCOMPARE(::chmod(name.constData(), 0600), 0);
    } else if (what == QLatin1String("2644")) {
        QCOMPARE(::chmod(name.constData(), 02644), 0);
        if ((statOf(path).mode & 02000) == 0)
            QSKIP("the file system keeps no set-group-ID bit here");
    } else if (what == QLatin1String("owner")) {
        if (::geteuid() != 0)
            QSKIP("only the superuser can give a file to another user");
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    } else if (what == QLatin1String("xattr")) {
#ifdef Q_OS_LINUX
        if (::setxattr(name.constData(), "user.vn2test", "kept", 4, 0) != 0)
            QSKIP("the file system takes no user attributes here");
#else
        QSKIP("extended attributes are looked at on Linux only");
#endif
    } else if (what == QLatin1String("link")) {
        QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
    }
    const Stat before = statOf(path);
    SaveReport report;
    const Status w = SaveDataFile(edited(path, 300), {}, &report);
    QVERIFY2(w.ok(), qPrintable(describe(w)));
    QCOMPARE(report.inPlace, inPlace);
    const Stat after = statOf(path);
    QCOMPARE(after.mode, before.mode);
    QCOMPARE(after.owner, before.owner);
    QCOMPARE(after.group, before.group);
    QCOMPARE(after.inode == before.inode, inPlace);
    QCOMPARE(quint8(test::ReadBytes(path)[Knight3Offence]), quint8(300 & 0xFF));
    if (what == QLatin1String("link")) // the other name sees the new bytes too
        QCOMPARE(test::ReadBytes(other), test::ReadBytes(path));
#ifdef Q_OS_LINUX
    if (what == QLatin1String("xattr")) {
        char value[16] = {};
        QCOMPARE(::getxattr(name.constData(), "user.vn2test", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
#endif
#else
    QSKIP("owners, modes and hard links are looked at on POSIX systems only");
#endif
}

void TestWriters::anotherUsersFileWrittenInPlace() {
#ifdef Q_OS_UNIX
    // Run by root: a file of root's that anyone may write, in a folder anyone may write, then
    // the test once more as an ordinary user, who cannot give a new file root's ownership.
    const QByteArray fixture = qgetenv("VN2_TEST_OTHERS_FILE");
    if (fixture.isEmpty()) {
        if (!test::CanRerunAsOrdinaryUser())
            QSKIP("needs the superuser to make another user's file");
        QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/vn2-others-XXXXXX"));
        QVERIFY(shared.isValid());
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0777) == 0);
        const QString path = saveFile(shared.path());
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        const Stat before = statOf(path);
        qputenv("VN2_TEST_OTHERS_FILE", QFile::encodeName(path));
        const bool passed = test::RerunAsOrdinaryUser();
        qunsetenv("VN2_TEST_OTHERS_FILE");
        QVERIFY(passed);
        const Stat after = statOf(path);
        QCOMPARE(after.inode, before.inode);
        QCOMPARE(after.owner, before.owner);
        QCOMPARE(after.mode, mode_t(0666));
        QCOMPARE(quint8(test::ReadBytes(path)[Knight3Offence]), quint8(300 & 0xFF));
        return;
    }
    const QString path = QFile::decodeName(fixture);
    QVERIFY(statOf(path).owner != ::geteuid());
    SaveReport report;
    const Status w = SaveDataFile(edited(path, 300), {}, &report);
    QVERIFY2(w.ok(), qPrintable(describe(w)));
    QVERIFY(report.inPlace);
    QVERIFY(report.backupMade);
    QCOMPARE(filesIn(QFileInfo(path).absolutePath()), QStringList{QStringLiteral("Dinar01.vn2")});
#else
    QSKIP("owners are looked at on POSIX systems only");
#endif
}

void TestWriters::readOnlySaveKept_data() {
    QTest::addColumn<int>("mode"); // POSIX; on Windows each row sets the read-only attribute
    QTest::newRow("0444") << 0444;
    QTest::newRow("0544, runnable but not writable") << 0544;
    QTest::newRow("0466, others may write, the owner not") << 0466;
}

void TestWriters::readOnlySaveKept() {
    QFETCH(int, mode);
    const QString path = saveFile();
    const EditModel m = edited(path, 300);
#ifdef Q_OS_UNIX
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
#else
    Q_UNUSED(mode);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
#endif
    const QByteArray before = test::ReadBytes(path);
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    const Status w = SaveDataFile(m);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::ReadOnly);
#ifdef Q_OS_WIN
    const QString how = QStringLiteral("clear \"Read-only\" in its properties to allow writing");
    const QString howJa =
        QStringLiteral("ファイルのプロパティで「読み取り専用」を外すと書き込めます。");
#else
    const QString how = QStringLiteral("allow writing with chmod u+w");
    const QString howJa = QStringLiteral("chmod u+w で書込を許可すると書き込めます。");
#endif
    QCOMPARE(test::InEnglish([&] { return DescribeWithPath(w.error()); }),
             QDir::toNativeSeparators(path) + QStringLiteral(": the file is read-only; ") + how +
                 QStringLiteral("; nothing was written"));
    QCOMPARE(Describe(w.error()), QStringLiteral("ファイルは読み取り専用です。") + howJa +
                                      QStringLiteral("何も書き込んでいません。"));
    // Unchanged, the same file, no backup and no temporary file beside it.
    QCOMPARE(test::ReadBytes(path), before);
    QCOMPARE(QFile::permissions(path), permissions);
    QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("Dinar01.vn2")});
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("vn2edit-backup"))));
    // The superuser, who may write any file, keeps it too; and so does its owner.
    if (test::CanRerunAsOrdinaryUser())
        QVERIFY(test::RerunAsOrdinaryUser());
#ifdef Q_OS_WIN
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
#endif
}

void TestWriters::writtenOverDuringAnInPlaceWrite() {
#ifdef Q_OS_UNIX
    // A second name makes the write go into the file itself; a stand-in for the game writes its
    // half of a save into it after our fields went in and before they are read back.
    const QString path = saveFile();
    const QString other = dir->filePath(QStringLiteral("other name.vn2"));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const QByteArray old = test::ReadBytes(path);
    bool played = false;
    WriteOptions options;
    // A system without leases: with one, the stand-in would wait in its open until the write
    // is done.
    options.lease = false;
    options.duringWrite = [&](WriteStage stage) {
        if (stage != WriteStage::WrittenInPlace)
            return;
        played = true;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(60));
        QCOMPARE(f.write("\x11\x22", 2), qint64(2));
    };
    SaveReport report;
    const Status w = SaveDataFile(edited(path, 300), options, &report);
    QVERIFY(played);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::WrittenOver);
    // The backups are the way back: the file as it was, and the mixed file with the other
    // program's part, which is in no other file; both named in the message.
    const QStringList backups = filesIn(dir->filePath(QStringLiteral("vn2edit-backup")));
    QCOMPARE(backups.size(), 2);
    QCOMPARE(test::ReadBytes(w.error().backupPath), old);
    const QByteArray mixed = test::ReadBytes(path);
    QCOMPARE(mixed.mid(60, 2), QByteArray("\x11\x22", 2));
    QCOMPARE(test::ReadBytes(w.error().laterBackupPath), mixed);
    QVERIFY(backups.contains(QFileInfo(w.error().backupPath).fileName()));
    QVERIFY(backups.contains(QFileInfo(w.error().laterBackupPath).fileName()));
    QCOMPARE(test::InEnglish([&] { return DescribeWithPath(w.error()); }),
             path +
                 QStringLiteral(": writing failed: another program wrote to the file during "
                                "the write; the backup ") +
                 w.error().backupPath +
                 QStringLiteral(" holds the file as it was before; the backup ") +
                 w.error().laterBackupPath +
                 QStringLiteral(" holds what the file held after the write"));
    QCOMPARE(Describe(w.error()),
             QStringLiteral("書込に失敗しました。書込中にほかのプログラムがファイルに書き込みま"
                            "した。書込前のファイルはバックアップ ") +
                 w.error().backupPath +
                 QStringLiteral(" にあります。書込後のファイルの内容はバックアップ ") +
                 w.error().laterBackupPath + QStringLiteral(" にあります。"));
#else
    QSKIP("hard links, which make the write go in place, are looked at on POSIX systems only");
#endif
}

#ifdef Q_OS_LINUX
namespace {

// Whether a program waits in its open for the lease on the file with `inode` to be let go, as
// /proc/locks shows it.
bool leaseBreaking(ino_t inode) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray tail = ':' + QByteArray::number(quint64(inode)) + ' ';
    for (const QByteArray& line : locks.readAll().split('\n'))
        if (line.contains("LEASE") && line.contains("BREAK") && line.contains(tail))
            return true;
    return false;
}

// The game under Wine: opens its save with no lock, writes it whole in place, closes it.
void gameWritesInPlace(const QString& path, const QByteArray& game) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    ::pwrite(fd, game.constData(), std::size_t(game.size()), 0);
    ::close(fd);
}

} // namespace
#endif

void TestWriters::gameHoldsTheSaveOpen_data() {
    QTest::addColumn<bool>("linked"); // the write goes into the file itself
    QTest::newRow("replaced whole") << false;
    QTest::newRow("written in place") << true;
}

void TestWriters::gameHoldsTheSaveOpen() {
#ifdef Q_OS_LINUX
    // Opened without any lock, as a game under Wine opens it: the write must not go on, since
    // the game's later write would land in a file no name reaches, or among our bytes.
    QFETCH(bool, linked);
    const QString path = saveFile();
    if (linked)
        link(path);
    const QByteArray before = test::ReadBytes(path);
    const int game = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(game >= 0);
    const Status w = SaveDataFile(edited(path, 300));
    ::close(game);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::InUse);
    QCOMPARE(test::ReadBytes(path), before);
    QVERIFY(filesIn(dir->filePath(QStringLiteral("vn2edit-backup"))).isEmpty());
    // Closed, the save is written.
    const Status later = SaveDataFile(edited(path, 300));
    QVERIFY2(later.ok(), qPrintable(describe(later)));
#else
    QSKIP("leases are Linux's; Windows refuses through the share mode of the game's open");
#endif
}

void TestWriters::gameOpensDuringTheWrite_data() {
    QTest::addColumn<bool>("linked");
    QTest::newRow("replaced whole: the old file stays") << false;
    QTest::newRow("written in place: the game waits") << true;
}

void TestWriters::gameOpensDuringTheWrite() {
#ifdef Q_OS_LINUX
    // The game opens its save once the write has looked at it, and writes it in place: it waits
    // in its open until the write is done, then goes on with the file the path named when it
    // opened. Its save must be the file in the end, and the write's report true of it.
    QFETCH(bool, linked);
    const QString path = saveFile();
    if (linked)
        link(path);
    const QByteArray game = gameSave(path);
    const ino_t inode = statOf(path).inode;
    std::thread player;
    bool waited = false;
    WriteOptions options;
    options.duringWrite = [&](WriteStage stage) {
        if (stage != WriteStage::Checked || player.joinable())
            return;
        player = std::thread(gameWritesInPlace, path, game);
        for (int n = 0; n < 400 && !waited; ++n) {
            waited = leaseBreaking(inode);
            QThread::msleep(5);
        }
    };
    const Status w = SaveDataFile(edited(path, 300), options);
    QVERIFY(player.joinable());
    player.join();
    QVERIFY2(waited, "the game did not wait for the lease");
    QCOMPARE(test::ReadBytes(path), game);
    if (linked) {
        // The fields went in first; the game's save came after them, as it would a moment later.
        QVERIFY2(w.ok(), qPrintable(describe(w)));
    } else {
        // The new file would have taken the name from the file the game writes into.
        QVERIFY(!w.ok());
        QCOMPARE(w.error().code, IoError::Code::InUse);
        QCOMPARE(statOf(path).inode, inode);
    }
    QStringList expected{QStringLiteral("Dinar01.vn2")};
    if (linked)
        expected << QStringLiteral("other name.vn2");
    QCOMPARE(filesIn(dir->path()), expected);
#else
    QSKIP("leases are Linux's");
#endif
}

void TestWriters::replacedJustAfterTheWrite_data() {
    QTest::addColumn<WriteStage>("stage");
    QTest::addColumn<bool>("linked");
    QTest::newRow("renamed over once swapped in") << WriteStage::Swapped << false;
    QTest::newRow("renamed over once written in place") << WriteStage::WrittenInPlace << true;
}

void TestWriters::replacedJustAfterTheWrite() {
#ifdef Q_OS_LINUX
    // The game renames a new save over the name just after our bytes went in: the path names
    // the game's file, which lacks our change. "Written" would be untrue.
    QFETCH(WriteStage, stage);
    QFETCH(bool, linked);
    const QString path = saveFile();
    if (linked)
        link(path);
    const QByteArray game = gameSave(path);
    bool played = false;
    WriteOptions options;
    options.duringWrite = [&](WriteStage now) {
        if (now != stage || played)
            return;
        played = true;
        const QString fresh = dir->filePath(QStringLiteral("game.tmp"));
        QVERIFY(test::WriteBytes(fresh, game));
        QCOMPARE(
            ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
    };
    const Status w = SaveDataFile(edited(path, 300), options);
    QVERIFY(played);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::ReplacedAfterWrite);
    QCOMPARE(test::ReadBytes(path), game);
    QCOMPARE(test::InEnglish([&] { return DescribeWithPath(w.error()); }),
             path + QStringLiteral(": just after the write another program (the game?) replaced "
                                   "or rewrote the file; it lacks this write's changes"));
#else
    QSKIP("names are swapped, and hard links looked at, on Linux only");
#endif
}

void TestWriters::madeReadOnlyDuringTheWrite_data() {
    QTest::addColumn<WriteStage>("stage");
    QTest::addColumn<bool>("linked");
    QTest::newRow("while the new file is written") << WriteStage::NewFileWritten << false;
    QTest::newRow("just before the replace") << WriteStage::Checked << false;
    QTest::newRow("while written in place") << WriteStage::Checked << true;
}

void TestWriters::madeReadOnlyDuringTheWrite() {
#ifdef Q_OS_UNIX
    // chmod 0444 while the write runs: the file stays as it was, read-only, and the write is
    // refused as it would have been a moment earlier.
    QFETCH(WriteStage, stage);
    QFETCH(bool, linked);
#ifndef Q_OS_LINUX
    if (stage == WriteStage::Checked)
        QSKIP("the moment after the check is looked at on Linux only");
#endif
    const QString path = saveFile();
    if (linked)
        link(path);
    const QByteArray before = test::ReadBytes(path);
    WriteOptions options;
    options.duringWrite = [&](WriteStage now) {
        if (now == stage)
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    };
    const Status w = SaveDataFile(edited(path, 300), options);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::ReadOnly);
    QCOMPARE(test::ReadBytes(path), before);
    QCOMPARE(statOf(path).mode, mode_t(0444));
    QCOMPARE(filesIn(dir->path()).size(), linked ? 2 : 1);
#else
    QSKIP("modes are looked at on POSIX systems only");
#endif
}

QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
