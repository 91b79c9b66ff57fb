// Writing the model back in place: every byte is prepared first, then written in a few spans.
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "backup.h"
#include "datafile/datafile.h"
#include "datafile/fieldrules.h"
#include "disk.h"

namespace vn2 {

namespace {

// A stretch of the file from `begin` to `end` (exclusive) that holds written fields.
struct Extent {
    qint64 begin;
    qint64 end;
};

// Whether a write puts bytes for the value: a clear facility flag leaves its bytes alone.
bool putsBytes(const FieldSchema& f, int value) {
    return f.written() && !(f.width == Width::Flag4 && value != 1);
}

// The records of the kind that a write covers: those the file held, and of records that end at
// the first empty name (the reader stopped there), only those before it.
int writtenRecords(const RecordSchema& s, const EditModel& model) {
    const int count = s.recordCount(model);
    if (!s.endsAtEmptyName)
        return count;
    int n = 0;
    while (n < count && !s.name->valueIn(model, n).isEmpty())
        ++n;
    return n;
}

// The in-record stretch of the fields that a write of a record of the kind puts into the file;
// given a record, only of the fields whose value there puts bytes.
Extent writtenExtent(const RecordSchema& s, const EditModel& model, int record = -1) {
    const DataFileKind kind = model.DataFileKind;
    Extent e{std::numeric_limits<qint64>::max(), 0};
    for (const FieldSchema& f : s.fields) {
        if (!f.presentIn(kind) || !f.written())
            continue;
        if (record >= 0 && !putsBytes(f, f.valueIn(model, record)))
            continue;
        const qint64 at = f.offsetFor(kind == DataFileKind::Save);
        e.begin = std::min(e.begin, at);
        e.end = std::max(e.end, at + BytesOf(f.width));
    }
    return e;
}

// The name of a record as the file held it when read: none when the model was not read from a
// file, whose names are then never written.
std::optional<QString> nameAsRead(const RecordSchema& s, const EditModel& model, int record) {
    const qint64 at = s.recordStart(model.DataFileKind, record);
    if (model.Loaded.size < 0 || at + s.name->bytes > model.Loaded.head.size())
        return std::nullopt;
    return DecodeName(QByteArrayView(model.Loaded.head).sliced(at, s.name->bytes));
}

// A renamed record's name as its bytes in code page 932 and one zero byte when shorter than the
// field; none for a name as read, whose bytes stay as the file holds them.
std::optional<QByteArray> renamedBytes(const RecordSchema& s, const EditModel& model, int record) {
    if (!s.name)
        return std::nullopt;
    const QString& name = s.name->valueIn(model, record);
    const std::optional<QString> read = nameAsRead(s, model, record);
    if (!read || *read == name)
        return std::nullopt;
    std::optional<QByteArray> bytes = NameBytes(name);
    // The rule book lets no other name through; the writer never cuts one.
    if (!bytes || bytes->isEmpty() || bytes->size() > s.name->bytes)
        return std::nullopt;
    if (bytes->size() < s.name->bytes)
        bytes->append('\0');
    return bytes;
}

bool anyRenamed(const RecordSchema& s, const EditModel& model, int count) {
    for (int n = 0; n < count; ++n)
        if (renamedBytes(s, model, n))
            return true;
    return false;
}

// The stretches of the file that the model's kind writes, in increasing order: one per record
// kind, from the first written byte of its first record to the last of its last record.
std::vector<Extent> writtenExtents(const EditModel& model) {
    const DataFileKind kind = model.DataFileKind;
    std::vector<Extent> out;
    for (RecordKind rk : RecordKinds) {
        const RecordSchema& s = SchemaOf(rk);
        const int count = writtenRecords(s, model);
        if (count == 0)
            continue;
        Extent in = writtenExtent(s, model);
        // The last record's trailing bytes are needed only when something is written there.
        const Extent last = writtenExtent(s, model, count - 1);
        // A renamed record's name lies before its fields.
        if (anyRenamed(s, model, count))
            in.begin = 0;
        out.push_back({s.recordStart(kind, 0) + in.begin,
                       s.recordStart(kind, count - 1) + std::max(last.end, in.begin)});
    }
    std::sort(out.begin(), out.end(),
              [](const Extent& a, const Extent& b) { return a.begin < b.begin; });
    return out;
}

// Writes every written field of the model into `image`, which covers the file from offset 0.
void encodeInto(const EditModel& model, char* image) {
    const DataFileKind kind = model.DataFileKind;
    const bool isSave = kind == DataFileKind::Save;
    for (RecordKind rk : RecordKinds) {
        const RecordSchema& s = SchemaOf(rk);
        const int count = writtenRecords(s, model);
        for (int n = 0; n < count; ++n) {
            char* record = image + s.recordStart(kind, n);
            if (const std::optional<QByteArray> name = renamedBytes(s, model, n))
                std::copy(name->begin(), name->end(), record);
            for (const FieldSchema& f : s.fields)
                if (f.presentIn(kind) && f.written())
                    EncodeField(record + f.offsetFor(isSave), f.width, f.valueIn(model, n));
        }
    }
}

// Stretches closer than this are written as one span, the bytes between them rewritten as they
// are; farther ones are written apart, so that the write stays close to the bytes it changes.
constexpr qint64 MergeGap = 4096;

std::vector<Extent> spansOf(const EditModel& model) {
    std::vector<Extent> spans;
    for (const Extent& e : writtenExtents(model)) {
        if (!spans.empty() && e.begin - spans.back().end <= MergeGap)
            spans.back().end = std::max(spans.back().end, e.end);
        else
            spans.push_back(e);
    }
    return spans;
}

bool seekAndWrite(QIODevice& device, qint64 offset, const char* data, qint64 length) {
    return device.seek(offset) && device.write(data, length) == length;
}

bool seekAndRead(QIODevice& device, qint64 offset, char* into, qint64 length) {
    if (!device.seek(offset))
        return false;
    qint64 done = 0;
    while (done < length) {
        const qint64 got = device.read(into + done, length - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

} // namespace

std::vector<Patch> EncodeDataFile(const EditModel& model) {
    const std::vector<Extent> spans = spansOf(model);
    if (spans.empty())
        return {};
    // Two images from different fillers: a byte the encoder writes is the same in both.
    const qint64 size = spans.back().end;
    QByteArray a(size, '\0'), b(size, '\xFF');
    encodeInto(model, a.data());
    encodeInto(model, b.data());
    std::vector<Patch> patches;
    for (qint64 at = 0; at < size; ++at) {
        if (a[at] != b[at])
            continue;
        if (!patches.empty() && patches.back().offset + patches.back().bytes.size() == at)
            patches.back().bytes.append(a[at]);
        else
            patches.push_back({at, QByteArray(1, a[at])});
    }
    return patches;
}

Status WriteDataFile(const EditModel& model, QIODevice& device, const QString& pathForErrors) {
    const std::vector<Extent> spans = spansOf(model);
    if (spans.empty())
        return Done{};
    const auto fail = [&](IoError::Code code, QString detail = {}) {
        return IoError{code, pathForErrors, std::move(detail)};
    };

    const qint64 needed = spans.back().end;
    const qint64 size = device.size();
    if (size < needed) {
        IoError e = fail(IoError::Code::TooShort);
        e.size = size;
        e.needed = needed;
        return e;
    }

    // Prepare every byte before the first one goes out: the spans as they are now, then the
    // fields on top. The bytes between fields keep the values they have now.
    QByteArray original(needed, Qt::Uninitialized);
    for (const Extent& s : spans)
        if (!seekAndRead(device, s.begin, original.data() + s.begin, s.end - s.begin))
            return fail(IoError::Code::ReadFailed, device.errorString());
    QByteArray image = original;
    encodeInto(model, image.data());

    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Extent& s = spans[i];
        if (seekAndWrite(device, s.begin, image.constData() + s.begin, s.end - s.begin))
            continue;
        IoError e = fail(IoError::Code::WriteFailed, device.errorString());
        // Put back what this write may have changed so far, so the file is as before.
        e.restored = true;
        for (std::size_t j = 0; j <= i; ++j) {
            const Extent& w = spans[j];
            e.restored =
                seekAndWrite(device, w.begin, original.constData() + w.begin, w.end - w.begin) &&
                e.restored;
        }
        return e;
    }
    return Done{};
}

namespace {

// A temporary file of ours beside the data file: its name and a tag no user's file carries.
constexpr QLatin1StringView TemporaryTag(".vn2edit-");

QString temporaryName(const QString& target) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + TemporaryTag;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return name;
}

// A write that was ended before it finished may have left its temporary file (holding the new
// bytes, or the old ones after a swap); the next write of the file removes it. A running write
// holds its own locked, and the one its swap put at that name is the file it read, locked by its
// write lock, or the game's save that it is about to put back: neither is touched.
void removeStaleTemporaries(const QString& target) {
    const QFileInfo file(target);
    const QString prefix = file.fileName() + TemporaryTag;
    static const QRegularExpression tail(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QDir folder = file.absoluteDir();
    for (const QString& name : disk::FilesStartingWith(folder.path(), prefix))
        if (tail.match(QStringView(name).mid(prefix.size())).hasMatch())
            disk::RemoveUnlessHeld(folder.filePath(name));
}

// What a look at the file just before (and just after) the replace found.
enum class Recheck { Same, Changed, ReadOnly };

// Whether the file the write holds open is still the one it read: the same file, named by
// `name`, neither written, resized nor given another mode since, holding the same bytes. Read
// through the write's own descriptor, since opening the file anew would break the write's lease;
// on Windows, where that was closed for the replace, through a new one.
Recheck recheck(QFileDevice& held, const QString& name, const disk::Identity& read,
                const QByteArray& bytes) {
    QFile again;
    QFileDevice* file = &held;
    if (!held.isOpen()) {
        again.setFileName(name);
        if (!again.open(QIODevice::ReadOnly))
            return Recheck::Changed;
        file = &again;
    }
    const std::optional<disk::Identity> now = disk::IdentityOf(*file),
                                        named = disk::IdentityOf(name);
    if (!now || !named || !now->sameAs(read) || named->device != now->device ||
        named->inode != now->inode)
        return Recheck::Changed;
    // Made read-only while the write ran: kept as it is, as it would have been before.
    if (disk::IsReadOnly(*file))
        return Recheck::ReadOnly;
    if (now->mode != read.mode)
        return Recheck::Changed;
    const std::optional<QByteArray> content = disk::ReadWhole(*file);
    return content && *content == bytes ? Recheck::Same : Recheck::Changed;
}

IoError refusal(Recheck found, const QString& path) {
    return IoError{found == Recheck::ReadOnly ? IoError::Code::ReadOnly
                                              : IoError::Code::ChangedSinceRead,
                   path, QString()};
}

// Whether the path still names the file the write wrote, holding what it wrote: a program may
// put its own file there, or write into it, at any moment, also right after the write.
bool namesWritten(QFileDevice& written, const QString& target, const QByteArray& image) {
#ifdef Q_OS_WIN
    Q_UNUSED(written);
    QFile again(target);
    if (!again.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QByteArray> content = disk::ReadWhole(again);
#else
    const std::optional<disk::Identity> file = disk::IdentityOf(written),
                                        named = disk::IdentityOf(target);
    if (!file || !named || file->device != named->device || file->inode != named->inode)
        return false;
    const std::optional<QByteArray> content = disk::ReadWhole(written);
#endif
    return content && *content == image;
}

IoError replacedAfterWrite(const QString& path) {
    return IoError{IoError::Code::ReplacedAfterWrite, path, QString()};
}

// The game may open its save at any moment of a write. Where opening or replacing the file
// fails because it holds the file, that is what the user is told, not the system's bare reason.
IoError unlessHeld(IoError e, const QString& target) {
    if (disk::HeldByAnotherProgram(target))
        return IoError{IoError::Code::InUse, e.path, QString()};
    return e;
}

// From the look before the replace to the end of the write: no other program has the file
// open, and one that opens it meanwhile waits. Where the system grants no lease, the report says
// so and the looks before and after the write stand alone.
std::optional<IoError> holdLease(disk::WriteLease& lease, QFileDevice& file, const QString& path,
                                 const WriteOptions& options, SaveReport& done) {
    if (!options.lease || !file.isOpen())
        return std::nullopt;
    switch (lease.take(file)) {
    case disk::WriteLease::Taken::Held:
        return std::nullopt;
    case disk::WriteLease::Taken::Busy:
        return IoError{IoError::Code::InUse, path, QString()};
    case disk::WriteLease::Taken::Unavailable:
        done.noLease = lease.reason();
        return std::nullopt;
    }
    return std::nullopt;
}

// Why a new file cannot take the old one's place, or nothing when it did.
struct Replaced {
    enum class Outcome { Done, InPlace, Refused } outcome;
    IoError error{};
    QString reason{}; // InPlace: why
};

// Writes `image` to a temporary file beside `target`, which takes over the old file's owner,
// mode and attributes, flushed to disk; then, when the file is still as read and no other
// program has it open, puts it in the file's place. The old file is never lost unless it is the
// one read: another program's file found in its place is put back, and so is the old file when
// a program opened it during the write (it waits for the lease, then goes on with that file).
Replaced replaceWhole(const QString& path, const QString& target, disk::WriteLock& lock,
                      const disk::Identity& read, const QByteArray& bytes, const QByteArray& image,
                      const WriteOptions& options, SaveReport& done) {
    QFile out;
    for (int attempt = 0;; ++attempt) {
        out.setFileName(temporaryName(target));
        if (out.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!out.exists() || attempt > 100) // the folder allows no new file
            return {Replaced::Outcome::InPlace, {}, disk::Reason(out, errno)};
    }
    const auto fail = [&](const QString& why) {
        out.close();
        out.remove();
        IoError e{IoError::Code::WriteFailed, path, why};
        e.untouched = true; // the temporary file goes; the data file was never opened to write
        return Replaced{Replaced::Outcome::Refused, e};
    };
    const auto refuse = [&](IoError e) {
        out.remove();
        return Replaced{Replaced::Outcome::Refused, std::move(e)};
    };
    // Locked until this write is done: another write's sweep leaves it alone, and once swapped in,
    // the lock keeps other writers off the file until the swapped-out one is looked at.
    disk::LockOwnFile(out);
    if (std::optional<QString> why = disk::TakeOverAttributes(lock.file(), read, out)) {
        out.close();
        out.remove();
        return {Replaced::Outcome::InPlace, {}, *why};
    }
    errno = 0;
    if (out.write(image) != image.size())
        return fail(disk::Reason(out, errno));
    QString why;
    if (!disk::SyncToDisk(out, &why))
        return fail(why);
#ifdef Q_OS_WIN
    // Windows renames nothing over a file that is still open; the lock is a file of its own.
    out.close();
    lock.file().close();
#endif
    if (options.duringWrite)
        options.duringWrite(WriteStage::NewFileWritten);

    disk::WriteLease lease;
    if (std::optional<IoError> busy = holdLease(lease, lock.file(), path, options, done))
        return refuse(*busy);
    // Opened by the game while the new file was written: Windows would refuse the replace, and
    // the game would go on with a file that is no longer its save.
    if (lock.file().isOpen() ? disk::HeldByAnotherProgram(lock.file())
                             : disk::HeldByAnotherProgram(target))
        return refuse(IoError{IoError::Code::InUse, path, QString()});
    // The game may have saved while the new file was written: its save is kept, ours refused.
    if (const Recheck found = recheck(lock.file(), target, read, bytes); found != Recheck::Same)
        return refuse(refusal(found, path));
    if (options.duringWrite)
        options.duringWrite(WriteStage::Checked);
    // A program that opened the file since then waits in its open, to go on with the file the
    // path named when it looked: the old one, which stays.
    if (lease.opened())
        return refuse(IoError{IoError::Code::InUse, path, QString()});
    bool swapped = false;
    if (std::optional<QString> failed =
            disk::PutInPlace(out.fileName(), target, options.swapNames, &swapped)) {
        IoError e{IoError::Code::WriteFailed, path, *failed};
        e.untouched = true; // the rename did not happen
        lease.release();
        return refuse(unlessHeld(e, target));
    }
    if (swapped && options.duringWrite)
        options.duringWrite(WriteStage::Swapped);
    if (swapped) {
        // What was swapped out must be the file read, unchanged, and opened by no program since:
        // otherwise it goes back, and the program that saved or opened it keeps its file.
        const bool opened = lease.opened();
        const Recheck found = recheck(lock.file(), out.fileName(), read, bytes);
        if (opened || found != Recheck::Same) {
            IoError e =
                opened ? IoError{IoError::Code::InUse, path, QString()} : refusal(found, path);
            if (disk::SwapBack(out.fileName(), target))
                QFile::remove(out.fileName());
            else // never happens where the swap worked; the other program's file is not lost
                e.detail = QDir::toNativeSeparators(out.fileName());
            disk::SyncFolder(QFileInfo(target).absolutePath());
            return {Replaced::Outcome::Refused, e};
        }
        QFile::remove(out.fileName());
    }
    disk::SyncFolder(QFileInfo(target).absolutePath());
    if (!namesWritten(out, target, image))
        return {Replaced::Outcome::Refused, replacedAfterWrite(path)};
    return {Replaced::Outcome::Done};
}

// Writes the fields into the file itself, once it is checked to be the one read, under the
// lease, and reads it back: where no lease could be had, a program that wrote into the file
// meanwhile shows as bytes other than `image`, the file as written; what it then holds is kept
// as a backup too.
Status writeInPlace(const EditModel& model, const QString& path, const QString& target,
                    disk::WriteLock& lock, const disk::Identity& read, const QByteArray& bytes,
                    const QByteArray& image, const WriteOptions& options, SaveReport& done) {
    if (options.duringWrite)
        options.duringWrite(WriteStage::NewFileWritten);
    QFileDevice* file = &lock.file();
#ifdef Q_OS_WIN
    QFile own;
    // The lock is a file of its own there; our handle would look like another program's.
    lock.file().close();
    if (disk::HeldByAnotherProgram(target))
        return IoError{IoError::Code::InUse, path, QString()};
    own.setFileName(target);
    // ExistingOnly: a file that vanished is never created anew; ReadWrite never truncates.
    if (!own.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return unlessHeld(IoError{IoError::Code::OpenFailed, path, own.errorString()}, target);
    file = &own;
#else
    if (!lock.writable())
        return unlessHeld(IoError{IoError::Code::OpenFailed, path, lock.whyNotWritable()}, target);
#endif
    disk::WriteLease lease;
    if (std::optional<IoError> busy = holdLease(lease, *file, path, options, done))
        return *busy;
    if (disk::HeldByAnotherProgram(*file))
        return IoError{IoError::Code::InUse, path, QString()};
    if (const Recheck found = recheck(*file, target, read, bytes); found != Recheck::Same)
        return refusal(found, path);
    if (options.duringWrite)
        options.duringWrite(WriteStage::Checked);
    Status s = WriteDataFile(model, *file, path);
    QString why;
    if (s.ok() && !disk::SyncToDisk(*file, &why))
        return IoError{IoError::Code::WriteFailed, path, why};
    if (!s.ok())
        return s;
    if (options.duringWrite)
        options.duringWrite(WriteStage::WrittenInPlace);
    const std::optional<QByteArray> after = disk::ReadWhole(*file);
    if (!after)
        return IoError{IoError::Code::ReadFailed, path, disk::Reason(*file, errno)};
    if (*after != image) {
        IoError e{IoError::Code::WrittenOver, path, QString()};
        // Part of each program's data: the only copy of the other program's part.
        if (const Result<backup::Made> kept =
                backup::Make(path, *after, QDateTime::currentDateTime());
            kept.ok())
            e.laterBackupPath = kept.value().path;
        return e;
    }
    // Made read-only while the fields went in: the file goes back to what it held.
    if (disk::IsReadOnly(*file)) {
        IoError e{IoError::Code::ReadOnly, path, QString()};
        if (!seekAndWrite(*file, 0, bytes.constData(), bytes.size()) ||
            !disk::SyncToDisk(*file, nullptr)) {
            e = IoError{IoError::Code::WriteFailed, path, disk::Reason(*file, errno)};
            e.restored = false;
        }
        return e;
    }
    if (!namesWritten(*file, target, image))
        return replacedAfterWrite(path);
    return s;
}

} // namespace

Status SaveDataFile(const EditModel& model, const WriteOptions& options, SaveReport* report) {
    const QString& path = model.FilePath;
    const QFileInfo info(path);
    // A link to the data file: the file it names is written, the link stays.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    // Before anything is read or backed up: the game keeping its save open must close it first.
    if (disk::HeldByAnotherProgram(target))
        return IoError{IoError::Code::InUse, path, QString()};
    disk::WriteLock lock;
    if (std::optional<IoError> refused = lock.take(target)) {
        refused->path = path;
        if (refused->code == IoError::Code::OpenFailed)
            return unlessHeld(*refused, target);
        return *refused;
    }
    // Kept as it is on purpose: neither replaced nor written in place, whoever asks.
    if (disk::IsReadOnly(target))
        return IoError{IoError::Code::ReadOnly, path, QString()};
    // A game that holds its save open without a lock (as under Wine) is seen by the lease it
    // prevents; the lease that holds for the write is taken after the backup.
    if (disk::WriteLease probe; options.lease && lock.file().isOpen() &&
                                probe.take(lock.file()) == disk::WriteLease::Taken::Busy)
        return IoError{IoError::Code::InUse, path, QString()};
    removeStaleTemporaries(target);

    // The file as it is now, read once: the write works from these bytes alone.
    const std::optional<disk::Identity> read = disk::IdentityOf(lock.file());
    const std::optional<QByteArray> bytes = disk::ReadWhole(lock.file());
    if (!read || !bytes)
        return IoError{IoError::Code::ReadFailed, path, disk::Reason(lock.file(), errno)};
    const qint64 size = bytes->size();
    const qint64 needed = [&] {
        const std::vector<Extent> spans = spansOf(model);
        return spans.empty() ? qint64(0) : spans.back().end;
    }();
    if (size < needed) {
        IoError e{IoError::Code::TooShort, path, QString()};
        e.size = size;
        e.needed = needed;
        return e;
    }

    // The game (or another tool) may have saved since the load; its values must not be lost
    // unasked.
    const LoadedFile& loaded = model.Loaded;
    const qint64 headLength = std::min(size, ReadLength(model.DataFileKind));
    if (!options.overwriteChanged && loaded.size >= 0 &&
        (loaded.size != size || loaded.head != QByteArrayView(*bytes).first(headLength)))
        return IoError{IoError::Code::ChangedSinceRead, path, QString()};

    backup::Made backup{QString(), false};
    if (options.backup) {
        const Result<backup::Made> made = backup::Make(path, *bytes, QDateTime::currentDateTime());
        if (!made.ok())
            return made.error();
        backup = made.value();
    }
    SaveReport done{backup.path, backup.made, false, QString()};
    const auto finish = [&](Status s) {
        if (s.ok()) {
            if (report)
                *report = done;
            return s;
        }
        IoError e = s.error();
        // A backup of a file that the write left as it was is of no use; one of a file that
        // may be partly written, or written over by another program, is the way back, and stays.
        if (e.code == IoError::Code::WrittenOver || e.code == IoError::Code::ReplacedAfterWrite) {
            e.backupPath = backup.path;
            return Status(e);
        }
        if (e.code != IoError::Code::WriteFailed || e.untouched || e.restored)
            backup::Discard(backup);
        return s;
    };

    QByteArray image = *bytes;
    encodeInto(model, image.data());
    std::optional<QString> inPlace = disk::MustWriteInPlace(*read);
    if (!inPlace) {
        Replaced r = replaceWhole(path, target, lock, *read, *bytes, image, options, done);
        if (r.outcome == Replaced::Outcome::Done)
            return finish(Done{});
        if (r.outcome == Replaced::Outcome::Refused)
            return finish(r.error);
        inPlace = r.reason;
    }
    // Another owner, several names, attributes a new file cannot take, or a folder that allows
    // no new file: the fields go into the file itself.
    done.inPlace = true;
    return finish(writeInPlace(model, path, target, lock, *read, *bytes, image, options, done));
}

} // namespace vn2
