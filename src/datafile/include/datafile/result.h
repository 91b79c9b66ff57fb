// Errors as values: what reading and writing return instead of throwing.
#pragma once

#include <utility>
#include <variant>

#include <QString>

namespace vn2 {

struct IoError {
    enum class Code {
        NotFound,       // no file at the path
        OpenFailed,     // exists but cannot be opened (permissions, locked)
        NotRegularFile, // a folder, device, FIFO or socket; never opened
        ReadFailed,
        ShortFile,        // the file ends before its kind's records do; nothing was read
        TooShort,         // the file ends before the last byte a write needs; nothing was written
        ChangedSinceRead, // the file is no longer what was read; nothing was written
        BackupFailed,     // no backup could be made (see backupPath); nothing was written
        WriteFailed,      // a write or seek failed midway; see restored and untouched
        Locked,           // another vn2edit or vn2tool is writing the file; nothing was written
        InUse,            // another program holds the file open; nothing was written or backed up
        ReadOnly,         // the file is read-only (its owner may not write it); nothing was written
        WrittenOver,      // the in-place write read back other bytes than it wrote: another program
                          // wrote to the file meanwhile; the backup (backupPath) holds the file as
                          // it was before, laterBackupPath what it held then
        ReplacedAfterWrite // the write went in, then another program put another file at the path:
                           // the file there lacks the write's changes
    };
    Code code;
    QString path;
    QString detail;            // the system's own words, where it gave any
    qint64 size = 0;           // ShortFile, TooShort: the file's length
    qint64 needed = 0;         // ShortFile, TooShort: the length the read or write needs
    bool restored = false;     // WriteFailed: the bytes already written were put back
    bool untouched = false;    // WriteFailed: the failure came before the file itself was changed
    QString backupPath{};      // BackupFailed: the backup that could not be made; WrittenOver: the
                               // backup of the file as it was before the write
    QString laterBackupPath{}; // WrittenOver: the backup of what the file held after the write
};

// Text from outside (a file's name, a name or member a file holds) as a message shows it: line
// breaks, tabs, ESC and every other control character written out ("\\n", "\\t", "\\e",
// "\\x7F"), so that it can neither split the message's line nor steer a terminal.
QString Escaped(const QString& text);

// The reason, without the path, in the interface's language (the Japanese text, or its
// translation when one is installed), for the editor's message boxes.
QString Describe(const IoError& e);
// "PATH: reason" on one line, for vn2tool (which speaks English) and logs.
QString DescribeWithPath(const IoError& e);

// A value or the error that stopped it; never dropped unread.
template <class T, class E = IoError> class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(v_); }
    const E& error() const { return std::get<1>(v_); }

private:
    std::variant<T, E> v_;
};

struct Done {};
using Status = Result<Done>;

} // namespace vn2
