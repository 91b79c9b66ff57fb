// Reading a data file into the edit model and writing the model back in place.
#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include "datafile/editmodel.h"
#include "datafile/result.h"

namespace vn2 {

// Hex helpers of the unsigned 16-bit composition: ByteToHex(0x05) is "05", HexToNumber("FFFF")
// 65535.
QString ByteToHex(int value);
int HexToNumber(const QString& hexDigits);

// Fills every table of `kind` from the bytes of a file; bytes past the end read as 0.
// Returns the validity rule: city 0's Kibo is not 0.
bool DecodeDataFile(EditModel& model, QByteArrayView bytes, DataFileKind kind);

// Reads the file at `path`. On an error the model is left exactly as it was; otherwise the value
// is the validity rule (the model is filled either way). Sets model.DataFileKind.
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

// How a write of a data file treats what is on disk.
struct WriteOptions {
    bool backup = true;            // copy the file as it is now into vn2edit-backup first
    bool overwriteChanged = false; // write even when the file is no longer what was read
};

// The one path by which the window and vn2tool write a data file: checks the file is still what
// was read, backs it up, and replaces it all at once.
Status SaveDataFile(const EditModel& model, const WriteOptions& options = {});

// Writes every editable field of the model into model.FilePath in place. The file is never created,
// truncated or extended: a file shorter than the last byte needed is refused before anything is
// written. A failure midway puts back what was already written, as far as the device allows.
Status WriteDataFile(const EditModel& model);
// The same on an open, random-access device (tests pass one that fails on purpose).
Status WriteDataFile(const EditModel& model, QIODevice& device, const QString& pathForErrors);

} // namespace vn2
