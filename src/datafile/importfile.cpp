// The one read of a file to import.
#include "datafile/importfile.h"

#include <QFile>
#include <QFileInfo>

namespace vn2 {

Result<QByteArray, ImportFault> ReadImportFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return ImportFault{ImportFault::Code::NotFound, QString()};
    // A FIFO would wait for a writer and a device never end: regular files only.
    if (!info.isFile())
        return ImportFault{ImportFault::Code::NotRegularFile,
                           info.isDir() ? QStringLiteral("a folder")
                                        : QStringLiteral("a device, FIFO or socket")};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ImportFault{ImportFault::Code::OpenFailed, f.errorString()};
    // One byte more than the bound tells a file too large from one just at it.
    QByteArray bytes = f.read(MaxImportSize + 1);
    if (f.error() != QFileDevice::NoError)
        return ImportFault{ImportFault::Code::ReadFailed, f.errorString()};
    if (bytes.size() > MaxImportSize)
        return ImportFault{ImportFault::Code::TooLarge, QString()};
    return bytes;
}

} // namespace vn2
