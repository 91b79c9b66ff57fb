// Flushing to disk through the platform's own call.
#include "disk.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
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
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    }
    CloseHandle(h);
    return false;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false; // the open that follows reports why
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
#endif
}

std::optional<QString> CopyRest(QFileDevice& from, QFileDevice& to) {
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 got = from.read(chunk.data(), chunk.size());
        if (got < 0)
            return Reason(from, errno);
        if (got == 0)
            return std::nullopt;
        errno = 0;
        if (to.write(chunk.constData(), got) != got)
            return Reason(to, errno);
    }
}

} // namespace vn2::disk
