// Flushing to disk through the platform's own call.
#include "disk.h"

#include <cerrno>

#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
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

} // namespace vn2::disk
