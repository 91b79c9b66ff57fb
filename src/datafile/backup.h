// The backup a write makes, from the bytes the write read once.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include "datafile/datafile.h"

namespace vn2::backup {

struct Made {
    QString path; // the backup that holds the bytes
    bool made;    // false: the newest backup already held them, and none was made
};

// Puts `bytes`, the file at `path` as it is now, into a backup (see BackupDataFile).
Result<Made> Make(const QString& path, QByteArrayView bytes, const QDateTime& when);

// Removes a backup that Make made, when the write it was made for left the file as it was.
void Discard(const Made& made);

} // namespace vn2::backup
