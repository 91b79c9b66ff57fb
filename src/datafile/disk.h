// Small file-system helpers shared by the reader, the writer and the backup: opening a data file,
// copying, flushing to disk and the system's own words for a failure.
#pragma once

#include <optional>

#include <QFile>
#include <QString>
#include <QStringList>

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

// Data files are a few hundred kilobytes; what is far larger is no data file to hold in memory.
inline constexpr qint64 MaxDataFileSize = qint64(64) << 20;

// The whole of an open file from its start; none when reading fails or it is larger than
// MaxDataFileSize (errno is then EFBIG).
std::optional<QByteArray> ReadWhole(QFileDevice& file);

// Whether another program holds the regular file at `path` so that it must not be written now:
// on Windows a handle opened without sharing (the game keeps its save open so), elsewhere a
// record lock on the file (what Wine makes of a Windows program's lock).
bool HeldByAnotherProgram(const QString& path);

// Whether the regular file at `path` is read-only, a player's way of keeping a save as it is: no
// write permission for its owner, or on Windows the read-only attribute. Asked of the file's
// bits, not of this process's rights, so that the superuser keeps it too.
bool IsReadOnly(const QString& path);

// The names of the regular files in `folder` whose names start with `prefix` (links left out), in
// the order the system lists them: one pass over the folder, and only a matching name's type is
// asked for where the listing does not give it. Empty when the folder cannot be listed. While a
// WriteBatch lives, the folder is listed once for the batch and the names come sorted.
QStringList FilesStartingWith(const QString& folder, const QString& prefix);

// Locks a file of a write's own (its temporary file) for as long as it stays open, so that no
// other write's sweep takes it for a leftover. False where the system has no such lock.
bool LockOwnFile(QFileDevice& file);

// Removes the leftover at `path` unless a running writer holds it locked; true when it is gone.
bool RemoveUnlessHeld(const QString& path);

} // namespace vn2::disk

namespace vn2::disk {

// Held for the whole of a write: while one vn2edit or vn2tool holds it on a file, another one's
// write of the file is refused. The game does not take it; the write's checks cover the game.
class WriteLock {
public:
    WriteLock() = default;
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock();
    // Opens the regular file at `path` to read and takes the lock; Locked while another writer
    // holds it.
    std::optional<IoError> take(const QString& path);
    // The locked file, open to read.
    QFile& file() { return m_file; }

private:
    QFile m_file;
#ifdef Q_OS_WIN
    void* m_lockHandle = nullptr; // the lock file beside the data file, gone when closed
#endif
};

// What tells one file from another at a path, and what a new file must take over from it.
struct Identity {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0; // device and inode: 0 where the system gives none (Windows)
    quint64 inode = 0;
    quint64 links = 1;
    uint owner = 0, group = 0, mode = 0; // POSIX only
    // The same file, neither written nor resized since.
    bool sameAs(const Identity& o) const {
        return size == o.size && modifiedNs == o.modifiedNs && device == o.device &&
               inode == o.inode;
    }
};
std::optional<Identity> IdentityOf(const QString& path);
std::optional<Identity> IdentityOf(QFileDevice& open);

// Whether the file that `from` holds open has owners, links or attributes that a new file
// cannot take over, so that it must be written in place; the reason when so.
std::optional<QString> MustWriteInPlace(const Identity& old);

// Gives the new file `to` the owner, group, mode and extended attributes of `from`; on failure
// the reason (the file must then be written in place).
std::optional<QString> TakeOverAttributes(QFileDevice& from, const Identity& old, QFileDevice& to);

// Puts the file at `fresh` in place of the one at `target`. Where the system can swap the two
// names in one step, it does, and `swapped` says so: the old file is then at `fresh`.
// Otherwise, or without `swap` (tests playing a system without it), `fresh` is renamed over
// `target`. On failure, the reason; nothing moved.
std::optional<QString> PutInPlace(const QString& fresh, const QString& target, bool swap,
                                  bool* swapped);
// Swaps the two names back after PutInPlace swapped them.
bool SwapBack(const QString& fresh, const QString& target);

} // namespace vn2::disk
