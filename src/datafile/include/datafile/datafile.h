// Reading a data file into the edit model and writing the model back in place.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

#include "datafile/editmodel.h"
#include "datafile/result.h"
#include "datafile/schema.h"

namespace vn2 {

// Hex helpers of the unsigned 16-bit composition: ByteToHex(0x05) is "05", HexToNumber("FFFF")
// 65535.
QString ByteToHex(int value);
int HexToNumber(const QString& hexDigits);

// The name that a name field's bytes hold, as the reader takes it: code page 932 up to the first
// zero byte, a lead byte cut from its second byte by the field's end left out.
QString DecodeName(QByteArrayView field);

// Fills every table of `kind` from the bytes of a file; bytes past the end read as 0.
// Returns the validity rule: city 0's Kibo is not 0.
bool DecodeDataFile(EditModel& model, QByteArrayView bytes, DataFileKind kind);

// Reads the file at `path`: a regular file only (a folder, device or FIFO is refused before it is
// opened), at most ReadLength(kind) bytes of it, and a file shorter than that is refused. On an
// error the model is left exactly as it was; otherwise the value is the validity rule (the model
// is filled either way). Sets model.DataFileKind and model.Loaded.
Result<bool> ReadDataFile(EditModel& model, const QString& path, DataFileKind kind);
Result<bool> ReadDataFile(EditModel& model, QIODevice& device, DataFileKind kind);

// One run of bytes that a write puts into the file.
struct Patch {
    qint64 offset;
    QByteArray bytes;
};

// Every byte the model writes for its kind, as runs in increasing offset; gaps between runs are
// bytes the editor never touches. The runs do not overlap.
std::vector<Patch> EncodeDataFile(const EditModel& model);

// The moments of a write that WriteOptions::duringWrite is called at.
enum class WriteStage {
    NewFileWritten, // the new bytes are on disk; the file is checked next
    Checked,        // the file was found to be the one read; it is replaced next
    Swapped,        // the new file and the old one swapped names; the old one is looked at next
    WrittenInPlace  // the fields went into the file itself, flushed; it is read back next
};

// How a write of a data file treats what is on disk.
struct WriteOptions {
    bool backup = true;            // copy the file as it is now into vn2edit-backup first
    bool overwriteChanged = false; // write even when the file is no longer what was read
    // Called at the moments of a write when another program saving would do the most harm:
    // where tests play the game.
    std::function<void(WriteStage)> duringWrite;
    // False plays a system that cannot swap two names in one step (Windows, some file
    // systems), where the new file is renamed over the old one: for tests.
    bool swapNames = true;
    // False plays a system that grants no lease on the file (network shares, other systems),
    // where only the checks before and after the replace see another program: for tests.
    bool lease = true;
};

// What a successful write did besides writing.
struct SaveReport {
    // The backup that holds the file as it was before the write: the one just made, or the
    // newest one when it already held those bytes. Empty when no backup was asked for.
    QString backupPath;
    bool backupMade = false; // false when the newest backup already held the file's bytes
    // The fields were written into the file in place instead of replacing it whole: it has other
    // hard links, another owner, or attributes that a new file could not take.
    bool inPlace = false;
    // Why no lease kept other programs off the file during the write, where none could be
    // taken (in English); the file was read back instead. Empty when one held it, and on
    // Windows, where the open itself does.
    QString noLease;
};

// The one path by which the window and vn2tool write a data file. In this order: takes the
// write lock on the file (a second writer of ours is refused with Locked); reads the whole file
// once and refuses a file that is gone, not regular or too short; refuses with ChangedSinceRead
// a file that is no longer what model.Loaded holds (unless options.overwriteChanged, or the model
// was never read); makes the backup of those bytes (unless !options.backup) and refuses with
// BackupFailed when none can be made; then writes those bytes with the fields encoded over them
// to a temporary file beside it, flushed to disk, checks that the file is still the one read
// (refused with ChangedSinceRead, the other program's file kept, when it moved) and puts the new
// file in its place. Where the folder allows no temporary file, or the new file could not keep
// the old one's owner, hard links or attributes, the fields are written in place and flushed to
// disk instead. A backup made by a write that then leaves the file as it was is removed again.
// `report`, when given, says where the backup went.
Status SaveDataFile(const EditModel& model, const WriteOptions& options = {},
                    SaveReport* report = nullptr);

// Backups: the folder beside each data file, and how many of each file name are kept.
inline constexpr const char* BackupFolderName = "vn2edit-backup";
inline constexpr int BackupsKept = 20;
QString BackupFolderBeside(const QString& path);
// Where the backups of the file at `path` go when none can be made beside it: a folder of its
// own for each game folder under vn2edit-backup in the user's data folder, the same for the
// editor and vn2tool.
QString FallbackBackupFolder(const QString& path);

// Copies the file at `path`, byte for byte and flushed to disk, into vn2edit-backup beside it as
// "NAME-yyyyMMdd-HHmmss.EXT" (then "-2", "-3"... when taken), or into FallbackBackupFolder when
// no backup can be made beside it. The copy is written under a temporary name and renamed when
// complete. Keeps the BackupsKept newest of the name there, by the time they were made, the new
// one always among them. When the newest backup already holds the same bytes, none is made. The
// value is the path of the backup that holds the file's bytes.
Result<QString> BackupDataFile(const QString& path, const QDateTime& when);

// One complete backup of a data file.
struct BackupInfo {
    QString path;
    QDateTime made; // when it was made (its modification time)
    qint64 size;
};
// The complete backups of the data file at `path` that this program made, newest first, from
// the folder beside it and the fallback folder. Files of other names, and copies that a write
// did not finish, are never listed.
std::vector<BackupInfo> ListBackups(const QString& path);

// Writes every editable field of the model into an open, random-access device in place (the
// write's way where no new file can stand in for the old one; tests pass a device that fails on
// purpose). The file is never extended: a device shorter than the last byte needed is refused
// before anything is written. A failure midway puts back what was already written, as far as
// the device allows.
Status WriteDataFile(const EditModel& model, QIODevice& device, const QString& pathForErrors);

} // namespace vn2
