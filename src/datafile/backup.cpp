// The copy of a data file that every write makes first, in vn2edit-backup beside the file.
#include <algorithm>
#include <cerrno>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "datafile/datafile.h"
#include "disk.h"

namespace vn2 {

namespace {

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

struct Copied {
    QString path;   // the backup made, or the one that failed
    QString reason; // empty on success
};

// Copies `source` (open, at any position) into a new file of `folder`, flushed to disk.
Copied copyInto(QFile& source, const QFileInfo& file, const QString& folder,
                const QDateTime& when) {
    Copied out;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        out.path = folder;
        out.reason = QStringLiteral("cannot create the folder");
        return out;
    }
    QFile copy;
    for (int attempt = 1;; ++attempt) {
        out.path = QDir(folder).filePath(backupName(file, when, attempt));
        copy.setFileName(out.path);
        // NewOnly: a backup already there, even one made this second, is never overwritten.
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!QFileInfo::exists(out.path) || attempt >= 1000) {
            out.reason = disk::Reason(copy, errno);
            return out;
        }
    }
    const auto fail = [&](const QString& why) {
        copy.close();
        copy.remove();
        out.reason = why;
        return out;
    };
    if (!source.seek(0))
        return fail(disk::Reason(source, errno));
    if (std::optional<QString> why = disk::CopyRest(source, copy))
        return fail(*why);
    QString why;
    if (!disk::SyncToDisk(copy, &why))
        return fail(why);
    copy.close();
    disk::SyncFolder(folder);
    return out;
}

// Keeps the newest BackupsKept backups of the file's name in `folder`; older ones go.
void prune(const QFileInfo& file, const QString& folder) {
    const QString suffix =
        file.suffix().isEmpty() ? QString() : QRegularExpression::escape(u'.' + file.suffix());
    const QRegularExpression pattern(
        QStringLiteral("^%1-(\\d{8}-\\d{6})(?:-(\\d+))?%2$")
            .arg(QRegularExpression::escape(file.completeBaseName()), suffix));
    struct Entry {
        QString name;
        QString stamp;
        int attempt;
    };
    std::vector<Entry> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const auto m = pattern.match(name);
        if (m.hasMatch())
            found.push_back(
                {name, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    if (found.size() <= static_cast<std::size_t>(BackupsKept))
        return;
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.attempt > b.attempt;
    });
    for (std::size_t i = BackupsKept; i < found.size(); ++i)
        QFile::remove(QDir(folder).filePath(found[i].name));
}

} // namespace

QString BackupFolderBeside(const QString& path) {
    return QFileInfo(path).absoluteDir().filePath(QLatin1String(BackupFolderName));
}

Result<QString> BackupDataFile(const QString& path, const QDateTime& when) {
    const QFileInfo file(path);
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        IoError e{IoError::Code::BackupFailed, path, disk::Reason(source, errno)};
        e.backupPath = BackupFolderBeside(path);
        return e;
    }
    Copied made = copyInto(source, file, BackupFolderBeside(path), when);
    if (!made.reason.isEmpty()) {
        // No backup beside the file (a read-only folder, say): the user's own data folder.
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (!data.isEmpty()) {
            const Copied second =
                copyInto(source, file, QDir(data).filePath(QLatin1String(BackupFolderName)), when);
            if (second.reason.isEmpty())
                made = second;
        }
    }
    if (!made.reason.isEmpty()) {
        IoError e{IoError::Code::BackupFailed, path, made.reason};
        e.backupPath = made.path;
        return e;
    }
    prune(file, QFileInfo(made.path).absolutePath());
    return made.path;
}

} // namespace vn2
