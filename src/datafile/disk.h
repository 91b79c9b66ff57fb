// Small file-system helpers shared by the reader, the writer and the backup: opening a data file,
// copying, flushing to disk and the system's own words for a failure.
#pragma once

#include <optional>

#include <QFile>
#include <QString>

#include "datafile/result.h"

namespace vn2::disk {

// Pushes what was written to the device's file out of the system's caches onto the disk. On
// failure returns false and sets `why` to the system's reason.
bool SyncToDisk(QFileDevice& file, QString* why);

// The same for a folder's entries (a rename or a new file in it); best effort, where the system
// offers it.
void SyncFolder(const QString& folder);

// The reason a device gave, or the system's text for `errnoValue` when the device gave none
// (Qt says "Unknown error" when a short write left no error of its own).
QString Reason(const QFileDevice& file, int errnoValue);

// Opens the data file at `path` to read. What is no regular file is refused before it is opened:
// opening a FIFO waits for a writer, and a device never ends.
std::optional<IoError> OpenToRead(QFile& file, const QString& path);

// Whether another program holds the regular file at `path` so that it cannot be replaced or
// written now: on Windows a handle opened without sharing (the game keeps its save open so), on
// other systems an exclusive lock on the file.
bool HeldByAnotherProgram(const QString& path);

// Copies what `from` holds after its current position into `to`; on a failure, the reason.
std::optional<QString> CopyRest(QFileDevice& from, QFileDevice& to);

} // namespace vn2::disk
