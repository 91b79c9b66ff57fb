// Reading a file to import (a vn2tool patch, an edited table) with one bound for every import,
// in the tool and the editor alike.
#pragma once

#include <QByteArray>
#include <QString>

#include "datafile/result.h"

namespace vn2 {

// Far more than a dump or a table of any data file; what is larger is refused unread, so that no
// import holds more than this in memory before its checks.
inline constexpr qint64 MaxImportSize = qint64(16) << 20;

struct ImportFault {
    enum class Code {
        NotFound,
        NotRegularFile, // detail: "a folder" or "a device, FIFO or socket"; never opened
        OpenFailed,     // detail: the system's reason
        ReadFailed,     // detail: the system's reason
        TooLarge,       // larger than MaxImportSize
    };
    Code code;
    QString detail;
};

// The whole of the regular file at `path`, at most MaxImportSize bytes.
Result<QByteArray, ImportFault> ReadImportFile(const QString& path);

} // namespace vn2
