// Many files written one after another, as vn2tool's batch apply writes them.
#pragma once

namespace vn2 {

// While one lives, the writes made in its thread list each folder they look in (the data file's
// for leftovers, the backup folder for the file's backups) once for the whole batch instead of
// once for each file: a batch in a folder of thousands of saves grows with its files, not with
// files times saves. What a file's write finds is still the file's own: the names start with the
// file's name, and no write of another file of the batch makes or removes one of them. A prefix
// asked for a second time in a folder lists that folder again.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
};

} // namespace vn2
