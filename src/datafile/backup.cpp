// The copy of a data file that every write makes first, in vn2edit-backup beside the file.
#include "backup.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "datafile/datafile.h"
#include "disk.h"

namespace vn2 {

namespace {

// A copy being written carries this after its backup name until it is complete and renamed.
constexpr QLatin1StringView PartSuffix(".vn2edit-part");

// "Dinar01.vn2" at 2026-12-22 15:30:45, attempt 1: "Dinar01-20261222-153045.vn2"; attempt 2 adds
// "-2" before the extension.
QString backupName(const QFileInfo& file, const QDateTime& when, int attempt) {
    QString name =
        file.completeBaseName() + u'-' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (attempt > 1)
        name += u'-' + QString::number(attempt);
    if (!file.suffix().isEmpty())
        name += u'.' + file.suffix();
    return name;
}

// Exactly the names backupName gives for the file, and, with `part`, those of unfinished copies.
QRegularExpression namePattern(const QFileInfo& file, bool part) {
    const QString suffix =
        file.suffix().isEmpty() ? QString() : QRegularExpression::escape(u'.' + file.suffix());
    return QRegularExpression(QStringLiteral("^%1-(\\d{8}-\\d{6})(?:-([2-9]|[1-9]\\d{1,3}))?%2%3$")
                                  .arg(QRegularExpression::escape(file.completeBaseName()), suffix,
                                       part ? QRegularExpression::escape(PartSuffix) : QString()));
}

struct Entry {
    BackupInfo info;
    QString stamp; // the name's local time, which only breaks ties
    int attempt;
};

// Newest first: by the time a backup was made, then by its name's time and attempt.
bool newerFirst(const Entry& a, const Entry& b) {
    if (a.info.made != b.info.made)
        return a.info.made > b.info.made;
    if (a.stamp != b.stamp)
        return a.stamp > b.stamp;
    return a.attempt > b.attempt;
}

// What one pass over `folder` finds of the file's: its complete backups, unordered, and the
// unfinished copies. Only regular files whose names this program gives: a link or a file of the
// user's own is never counted, nor deleted; another file's backups are not looked at.
struct Listing {
    std::vector<Entry> backups;
    QStringList parts; // paths
};

Listing listIn(const QFileInfo& file, const QString& folder) {
    static const QString format = QStringLiteral("yyyyMMdd-HHmmss");
    const QRegularExpression whole = namePattern(file, false), part = namePattern(file, true);
    const QDir dir(folder);
    Listing out;
    for (const QString& name : disk::FilesStartingWith(folder, file.completeBaseName() + u'-')) {
        if (part.match(name).hasMatch()) {
            out.parts << dir.filePath(name);
            continue;
        }
        const auto m = whole.match(name);
        if (!m.hasMatch() || !QDateTime::fromString(m.captured(1), format).isValid())
            continue;
        const QFileInfo e(dir.filePath(name));
        out.backups.push_back({{e.absoluteFilePath(), e.lastModified(), e.size()},
                               m.captured(1),
                               m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    return out;
}

// The listing of the fallback folder, or none when there is no such folder.
Listing listFallback(const QFileInfo& file, const QString& fallback) {
    if (fallback.isEmpty() || !QFileInfo(fallback).isDir())
        return {};
    return listIn(file, fallback);
}

// Keeps the BackupsKept newest backups of the listing, `kept` (just made) always among them.
void prune(std::vector<Entry> found, const QString& kept) {
    std::sort(found.begin(), found.end(), newerFirst);
    int left = BackupsKept - 1; // beside `kept`
    for (const Entry& e : found) {
        if (e.info.path == kept)
            continue;
        if (left > 0)
            --left;
        else
            QFile::remove(e.info.path);
    }
}

struct Copied {
    QString path;   // the backup made, or the one that failed
    QString reason; // empty on success
};

// Writes `bytes` into a new backup of `folder`: first under a name no backup has, flushed to
// disk, then renamed to its backup name, which an existing backup never loses.
// `listed` is what the folder held of the file's before.
Copied copyInto(QByteArrayView bytes, const QFileInfo& file, const QString& folder,
                const Listing& listed, const QDateTime& when) {
    Copied out;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        out.path = folder;
        out.reason = QStringLiteral("cannot create the folder");
        return out;
    }
    // Copies a write did not finish (the program was ended during one) are of no use to anyone.
    for (const QString& part : listed.parts)
        QFile::remove(part);
    const std::vector<Entry>& existing = listed.backups;
    int attempt = 1;
    const auto nextFree = [&] {
        for (;; ++attempt) {
            out.path = QDir(folder).filePath(backupName(file, when, attempt));
            if (!QFileInfo::exists(out.path) && !QFileInfo(out.path).isSymLink())
                return;
        }
    };
    nextFree();
    QFile copy(out.path + PartSuffix);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        out.reason = disk::Reason(copy, errno);
        return out;
    }
    const auto fail = [&](const QString& why) {
        copy.close();
        copy.remove();
        out.reason = why;
        return out;
    };
    errno = 0;
    if (copy.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(disk::Reason(copy, errno));
    QString why;
    if (!disk::SyncToDisk(copy, &why))
        return fail(why);
    // A clock set back since the newest backup would make the new one look older: it takes a
    // time after the newest, so that the order of making stays the order of the times.
    if (!existing.empty()) {
        const QDateTime newest =
            std::max_element(existing.begin(), existing.end(), [](const Entry& a, const Entry& b) {
                return a.info.made < b.info.made;
            })->info.made;
        if (newest > QDateTime::currentDateTime())
            copy.setFileTime(newest.addSecs(1), QFileDevice::FileModificationTime);
    }
    copy.close();
    // Never over a backup of that name: QFile::rename refuses an existing target.
    while (!QFile::rename(copy.fileName(), out.path)) {
        if (!QFileInfo::exists(out.path) || attempt >= 10000)
            return fail(copy.errorString());
        ++attempt;
        nextFree();
    }
    disk::SyncFolder(folder);
    return out;
}

// A name for a folder that no other folder's path gives: its own name, for the reader, and a
// digest of its whole path.
QString folderTag(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QString name = QFileInfo(path).fileName();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u'_');
#ifdef Q_OS_WIN
    const QString spelt = path.toLower(); // one folder, however its path is spelt
#else
    const QString& spelt = path;
#endif
    const QByteArray digest = QCryptographicHash::hash(spelt.toUtf8(), QCryptographicHash::Sha256);
    return name.left(40) + u'-' + QString::fromLatin1(digest.toHex().left(16));
}

} // namespace

QString BackupFolderBeside(const QString& path) {
    return QFileInfo(path).absoluteDir().filePath(QLatin1String(BackupFolderName));
}

QString FallbackBackupFolder(const QString& path) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return QDir(data).filePath(
        QStringLiteral("vn2edit/%1/%2")
            .arg(QLatin1String(BackupFolderName), folderTag(QFileInfo(path).absolutePath())));
}

std::vector<BackupInfo> ListBackups(const QString& path) {
    const QFileInfo file(path);
    std::vector<Entry> all = listIn(file, BackupFolderBeside(path)).backups;
    std::vector<Entry> more = listFallback(file, FallbackBackupFolder(path)).backups;
    all.insert(all.end(), more.begin(), more.end());
    std::stable_sort(all.begin(), all.end(), newerFirst); // ties: the folder beside first
    std::vector<BackupInfo> out;
    out.reserve(all.size());
    for (Entry& e : all)
        out.push_back(std::move(e.info));
    return out;
}

namespace backup {

Result<Made> Make(const QString& path, QByteArrayView bytes, const QDateTime& when) {
    const QFileInfo file(path);
    // Each folder is listed once: what it holds of the file's serves every step below.
    const QString besideFolder = BackupFolderBeside(path), fallback = FallbackBackupFolder(path);
    Listing beside = listIn(file, besideFolder);
    Listing second = listFallback(file, fallback);
    // A backup that already holds these bytes is as good as a new one.
    const Entry* newest = nullptr;
    for (const std::vector<Entry>* in : {&beside.backups, &second.backups})
        for (const Entry& e : *in)
            if (!newest || newerFirst(e, *newest))
                newest = &e;
    if (newest && newest->info.size == bytes.size()) {
        QFile held(newest->info.path);
        if (held.open(QIODevice::ReadOnly) && held.read(bytes.size() + 1) == bytes)
            return Made{newest->info.path, false};
    }
    Copied made = copyInto(bytes, file, besideFolder, beside, when);
    Listing* madeIn = &beside;
    if (!made.reason.isEmpty()) {
        // No backup beside the file (a read-only folder, say): the user's own data folder.
        if (!fallback.isEmpty()) {
            const Copied again = copyInto(bytes, file, fallback, second, when);
            if (again.reason.isEmpty()) {
                made = again;
                madeIn = &second;
            }
        }
    }
    if (!made.reason.isEmpty()) {
        IoError e{IoError::Code::BackupFailed, path, made.reason};
        e.backupPath = made.path;
        return e;
    }
    prune(std::move(madeIn->backups), made.path);
    return Made{made.path, true};
}

void Discard(const Made& made) {
    if (made.made && !made.path.isEmpty())
        QFile::remove(made.path);
}

} // namespace backup

Result<QString> BackupDataFile(const QString& path, const QDateTime& when) {
    QFile source;
    if (std::optional<IoError> refused = disk::OpenToRead(source, path)) {
        IoError e{IoError::Code::BackupFailed, path, refused->detail};
        e.backupPath = BackupFolderBeside(path);
        return e;
    }
    const std::optional<QByteArray> bytes = disk::ReadWhole(source);
    if (!bytes) {
        IoError e{IoError::Code::BackupFailed, path, disk::Reason(source, errno)};
        e.backupPath = BackupFolderBeside(path);
        return e;
    }
    const Result<backup::Made> made = backup::Make(path, *bytes, when);
    if (!made.ok())
        return made.error();
    return made.value().path;
}

} // namespace vn2
