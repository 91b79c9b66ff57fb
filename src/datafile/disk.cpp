// The platform's own calls: flushing to disk, the write lock, what identifies a file, and
// putting a new file in place of an old one.
#include "disk.h"

#include "datafile/writebatch.h"

#include <algorithm>
#include <cerrno>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace vn2::disk {

bool SyncToDisk(QFileDevice& file, QString* why) {
    if (!file.flush()) {
        if (why)
            *why = Reason(file, errno);
        return false;
    }
    const int fd = file.handle();
    if (fd < 0)
        return true; // not backed by a descriptor (a test's device): nothing to push
#ifdef Q_OS_WIN
    const bool ok = _commit(fd) == 0;
#else
    const bool ok = ::fsync(fd) == 0;
#endif
    if (!ok && why)
        *why = qt_error_string(errno);
    return ok;
}

void SyncFolder(const QString& folder) {
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

QString Reason(const QFileDevice& file, int errnoValue) {
    if (file.error() != QFileDevice::NoError) {
        const QString said = file.errorString();
        if (!said.isEmpty() && said != QLatin1String("Unknown error"))
            return said;
    }
    return errnoValue != 0 ? qt_error_string(errnoValue) : QStringLiteral("unknown reason");
}

std::optional<IoError> OpenToRead(QFile& file, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return IoError{IoError::Code::NotFound, path, QString()};
    if (!info.isFile())
        return IoError{IoError::Code::NotRegularFile, path,
                       info.isDir() ? QStringLiteral("a folder")
                                    : QStringLiteral("a device, FIFO or socket")};
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return IoError{IoError::Code::OpenFailed, path, file.errorString()};
    return std::nullopt;
}

bool HeldByAnotherProgram(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
#ifdef Q_OS_WIN
    // The access a replacement and an in-place write need, sharing everything ourselves: only a
    // handle of another program that shares less makes this fail with a sharing violation.
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    }
    ::CloseHandle(h);
    return false;
#elif defined(F_OFD_GETLK)
    // Asks without taking anything: the writers' own lock (flock) is another kind and never
    // shows here.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false; // the open that follows reports why
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool IsReadOnly(const QString& path) {
#ifdef Q_OS_WIN
    const DWORD attributes = ::GetFileAttributesW(
        reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
#endif
}

namespace {

// One pass over the folder: the regular files whose names start with `prefix`.
QStringList listFolder(const QString& folder, const QString& prefix) {
    QStringList names;
#ifdef Q_OS_WIN
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().startsWith(prefix))
            names << it.fileName();
    }
#else
    const QByteArray start = QFile::encodeName(prefix);
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, start.constData(), std::size_t(start.size())) != 0)
            continue;
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN) { // some file systems leave the type to a stat
            struct stat st {};
            regular = ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode);
        }
        if (regular)
            names << QFile::decodeName(e->d_name);
    }
    ::closedir(dir);
#endif
    return names;
}

// The folders a batch of writes has listed: each folder's regular files, sorted so that the
// names with a prefix lie together, and the prefixes already answered from that listing.
struct Listed {
    QStringList sorted;
    QSet<QString> asked;
};
struct BatchListings {
    int depth = 0;
    QHash<QString, Listed> folders;
};
thread_local BatchListings t_batch;

} // namespace

QStringList FilesStartingWith(const QString& folder, const QString& prefix) {
    if (t_batch.depth == 0)
        return listFolder(folder, prefix);
    auto at = t_batch.folders.find(folder);
    if (at == t_batch.folders.end() || at->asked.contains(prefix)) {
        Listed listed{listFolder(folder, QString()), {}};
        std::sort(listed.sorted.begin(), listed.sorted.end());
        at = t_batch.folders.insert(folder, std::move(listed));
    }
    at->asked.insert(prefix);
    QStringList names;
    for (auto name = std::lower_bound(at->sorted.cbegin(), at->sorted.cend(), prefix);
         name != at->sorted.cend() && name->startsWith(prefix); ++name)
        names << *name;
    return names;
}

bool LockOwnFile(QFileDevice& file) {
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return false; // a write's files there are kept apart by the lock file beside the data file
#else
    return file.handle() >= 0 && ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
#endif
}

bool RemoveUnlessHeld(const QString& path) {
#ifdef Q_OS_WIN
    return QFile::remove(path);
#else
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held: a running write's new file, or the file its swap put at that name.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    const bool removed = !held && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
#endif
}

std::optional<QByteArray> ReadWhole(QFileDevice& file) {
    if (!file.seek(0))
        return std::nullopt;
    QByteArray data;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return data;
        if (data.size() + got > MaxDataFileSize) {
            errno = EFBIG;
            return std::nullopt;
        }
        data.append(chunk.constData(), got);
    }
}

} // namespace vn2::disk

namespace vn2::disk {

#ifndef Q_OS_WIN

namespace {

Identity fromStat(const struct stat& st) {
    Identity id;
    id.size = st.st_size;
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.links = quint64(st.st_nlink);
    id.owner = st.st_uid;
    id.group = st.st_gid;
    id.mode = st.st_mode & 07777;
    return id;
}

} // namespace

WriteLock::~WriteLock() = default; // closing the file releases the lock

std::optional<IoError> WriteLock::take(const QString& path) {
    // The path may be given another file between opening and locking (a writer that finished
    // just then renamed its new file over it): the lock must hold on the file the path names.
    for (int attempt = 0; attempt < 10; ++attempt) {
        m_file.close();
        if (std::optional<IoError> refused = OpenToRead(m_file, path))
            return refused;
        if (::flock(m_file.handle(), LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK)
                return IoError{IoError::Code::Locked, path, QString()};
            // A file system without locks (some network shares) cannot keep writers apart; the
            // checks before the replace still see another writer's change.
            if (err != ENOLCK && err != EOPNOTSUPP)
                return IoError{IoError::Code::OpenFailed, path, qt_error_string(err)};
        }
        const std::optional<Identity> locked = IdentityOf(m_file), named = IdentityOf(path);
        if (locked && named && locked->device == named->device && locked->inode == named->inode)
            return std::nullopt;
    }
    return IoError{IoError::Code::Locked, path, QString()};
}

std::optional<Identity> IdentityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return fromStat(st);
}

std::optional<Identity> IdentityOf(QFileDevice& open) {
    struct stat st {};
    if (open.handle() < 0 || ::fstat(open.handle(), &st) != 0)
        return std::nullopt;
    return fromStat(st);
}

std::optional<QString> MustWriteInPlace(const Identity& old) {
    // A new file would take one name of the file's and leave the other names the old bytes.
    if (old.links > 1)
        return QStringLiteral("the file has %1 hard links").arg(old.links);
    // Only the superuser may give a file away.
    if (old.owner != ::geteuid() && ::geteuid() != 0)
        return QStringLiteral("the file belongs to another user");
    return std::nullopt;
}

std::optional<QString> TakeOverAttributes(QFileDevice& from, const Identity& old, QFileDevice& to) {
    const int in = from.handle(), out = to.handle();
    if (::fchown(out, old.owner, old.group) != 0)
        return QStringLiteral("cannot give a new file the owner and group (%1)")
            .arg(qt_error_string(errno));
#ifdef Q_OS_LINUX
    // Extended attributes, access lists among them, before the mode, which they may change.
    const ssize_t listed = ::flistxattr(in, nullptr, 0);
    if (listed < 0 && errno != ENOTSUP)
        return QStringLiteral("cannot list the extended attributes (%1)")
            .arg(qt_error_string(errno));
    if (listed > 0) {
        QByteArray names(listed, '\0');
        const ssize_t got = ::flistxattr(in, names.data(), std::size_t(names.size()));
        if (got < 0)
            return QStringLiteral("cannot list the extended attributes (%1)")
                .arg(qt_error_string(errno));
        for (const QByteArray& name : names.left(got).split('\0')) {
            if (name.isEmpty())
                continue;
            const ssize_t length = ::fgetxattr(in, name.constData(), nullptr, 0);
            QByteArray value(length > 0 ? length : 0, '\0');
            if (length < 0 ||
                ::fgetxattr(in, name.constData(), value.data(), std::size_t(value.size())) !=
                    length ||
                ::fsetxattr(out, name.constData(), value.constData(), std::size_t(value.size()),
                            0) != 0)
                return QStringLiteral("cannot copy the extended attribute %1 (%2)")
                    .arg(QString::fromUtf8(name), qt_error_string(errno));
        }
    }
#else
    Q_UNUSED(in);
#endif
    if (::fchmod(out, mode_t(old.mode)) != 0)
        return QStringLiteral("cannot give a new file the mode (%1)").arg(qt_error_string(errno));
    // The system may drop a bit without an error (set-group-ID outside one's groups).
    const std::optional<Identity> now = IdentityOf(to);
    if (!now || now->mode != old.mode || now->owner != old.owner || now->group != old.group)
        return QStringLiteral("a new file cannot have the mode %1")
            .arg(QString::number(old.mode, 8));
    return std::nullopt;
}

std::optional<QString> PutInPlace(const QString& fresh, const QString& target, bool swap,
                                  bool* swapped) {
    const QByteArray from = QFile::encodeName(fresh), to = QFile::encodeName(target);
    *swapped = false;
    Q_UNUSED(swap); // where the system has no swap
#ifdef RENAME_EXCHANGE
    if (swap &&
        ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        *swapped = true;
        return std::nullopt;
    }
    // Not every file system swaps; the rest rename.
    if (swap && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return qt_error_string(errno);
#endif
    if (::rename(from.constData(), to.constData()) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

bool SwapBack(const QString& fresh, const QString& target) {
#ifdef RENAME_EXCHANGE
    return ::renameat2(AT_FDCWD, QFile::encodeName(fresh).constData(), AT_FDCWD,
                       QFile::encodeName(target).constData(), RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(fresh);
    Q_UNUSED(target);
    return false;
#endif
}

#else // Q_OS_WIN

namespace {

QString windowsReason(DWORD err) {
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, err, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString why = text ? QString::fromWCharArray(text).trimmed() : QString();
    ::LocalFree(text);
    return why.isEmpty() ? QStringLiteral("error %1").arg(err) : why;
}

} // namespace

WriteLock::~WriteLock() {
    m_file.close();
    if (m_lockHandle)
        ::CloseHandle(static_cast<HANDLE>(m_lockHandle));
}

std::optional<IoError> WriteLock::take(const QString& path) {
    // A lock file beside the data file, opened by one writer at a time and deleted when it is
    // closed, also when the process is ended.
    const QString lockPath = QDir::toNativeSeparators(path + QStringLiteral(".vn2edit-lock"));
    const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(lockPath.utf16()),
                                   GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION)
            return IoError{IoError::Code::Locked, path, QString()};
        // A folder where no lock file can be made: the checks before the replace remain.
    } else {
        m_lockHandle = h;
    }
    return OpenToRead(m_file, path);
}

std::optional<Identity> IdentityOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    Identity id;
    id.size = info.size();
    id.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return id;
}

std::optional<Identity> IdentityOf(QFileDevice& open) {
    return IdentityOf(open.fileName());
}

std::optional<QString> MustWriteInPlace(const Identity&) {
    return std::nullopt;
}

std::optional<QString> TakeOverAttributes(QFileDevice&, const Identity&, QFileDevice&) {
    return std::nullopt;
}

std::optional<QString> PutInPlace(const QString& fresh, const QString& target, bool,
                                  bool* swapped) {
    *swapped = false;
    if (!::MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(fresh).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return windowsReason(::GetLastError());
    return std::nullopt;
}

bool SwapBack(const QString&, const QString&) {
    return false;
}

#endif

} // namespace vn2::disk

namespace vn2 {

WriteBatch::WriteBatch() {
    ++disk::t_batch.depth;
}

WriteBatch::~WriteBatch() {
    if (--disk::t_batch.depth == 0)
        disk::t_batch.folders.clear();
}

} // namespace vn2
