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

// Whether the file at `target` is still the one the write read: the same file, neither written
// nor resized since, holding the same bytes.
bool stillAsRead(const QString& target, const disk::Identity& read, const QByteArray& bytes) {
    const std::optional<disk::Identity> now = disk::IdentityOf(target);
    if (!now || !now->sameAs(read))
        return false;
    QFile again(target);
    if (!again.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QByteArray> content = disk::ReadWhole(again);
    return content && *content == bytes;
}

IoError changedDuringWrite(const QString& path) {
    return IoError{IoError::Code::ChangedSinceRead, path, QString()};
}

// The game may open its save at any moment of a write. Where opening or replacing the file
// fails because it holds the file, that is what the user is told, not the system's bare reason.
IoError unlessHeld(IoError e, const QString& target) {
    if (disk::HeldByAnotherProgram(target))
        return IoError{IoError::Code::InUse, e.path, QString()};
    return e;
}

// Why a new file cannot take the old one's place, or nothing when it did.
struct Replaced {
    enum class Outcome { Done, InPlace, Refused } outcome;
    IoError error{};
    QString reason{}; // InPlace: why
};

// Writes `image` to a temporary file beside `target`, which takes over the old file's owner,
// mode and attributes, flushed to disk; then, when the file is still as read, puts it in the
// file's place. The old file is never lost unless it is the one read: another program's file
// found in its place is put back.
Replaced replaceWhole(const QString& path, const QString& target, disk::WriteLock& lock,
                      const disk::Identity& read, const QByteArray& bytes, const QByteArray& image,
                      const WriteOptions& options) {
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

    // Opened by the game while the new file was written: Windows would refuse the replace, and
    // the game would go on with a file that is no longer its save.
    if (disk::HeldByAnotherProgram(target)) {
        out.remove();
        return {Replaced::Outcome::Refused, IoError{IoError::Code::InUse, path, QString()}};
    }
    // The game may have saved while the new file was written: its save is kept, ours refused.
    if (!stillAsRead(target, read, bytes)) {
        out.remove();
        return {Replaced::Outcome::Refused, changedDuringWrite(path)};
    }
    if (options.duringWrite)
        options.duringWrite(WriteStage::Checked);
    bool swapped = false;
    if (std::optional<QString> failed =
            disk::PutInPlace(out.fileName(), target, options.swapNames, &swapped)) {
        out.remove();
        IoError e{IoError::Code::WriteFailed, path, *failed};
        e.untouched = true; // the rename did not happen
        return {Replaced::Outcome::Refused, unlessHeld(e, target)};
    }
    if (swapped && options.duringWrite)
        options.duringWrite(WriteStage::Swapped);
    if (swapped && !stillAsRead(out.fileName(), read, bytes)) {
        // What was swapped out is not the file read: another program saved at that moment.
        IoError e = changedDuringWrite(path);
        if (disk::SwapBack(out.fileName(), target))
            QFile::remove(out.fileName());
        else // never happens where the swap worked; the other program's file is not lost
            e.detail = QDir::toNativeSeparators(out.fileName());
        disk::SyncFolder(QFileInfo(target).absolutePath());
        return {Replaced::Outcome::Refused, e};
    }
    if (swapped)
        QFile::remove(out.fileName());
    disk::SyncFolder(QFileInfo(target).absolutePath());
    return {Replaced::Outcome::Done};
}

// Writes the fields into the file itself, once it is checked to be the one read, and reads it
// back: a program that wrote into the file meanwhile (the game does not lock it) shows as bytes
// other than `image`, the file as written.
Status writeInPlace(const EditModel& model, const QString& path, const QString& target,
                    const disk::Identity& read, const QByteArray& bytes, const QByteArray& image,
                    const WriteOptions& options) {
    if (options.duringWrite)
        options.duringWrite(WriteStage::NewFileWritten);
    if (disk::HeldByAnotherProgram(target))
        return IoError{IoError::Code::InUse, path, QString()};
    QFile file(target);
    // ExistingOnly: a file that vanished is never created anew; ReadWrite never truncates.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return unlessHeld(IoError{IoError::Code::OpenFailed, path, file.errorString()}, target);
    const std::optional<disk::Identity> now = disk::IdentityOf(file);
    const std::optional<QByteArray> content = disk::ReadWhole(file);
    if (!now || !now->sameAs(read) || !content || *content != bytes)
        return changedDuringWrite(path);
    if (options.duringWrite)
        options.duringWrite(WriteStage::Checked);
    Status s = WriteDataFile(model, file, path);
    QString why;
    if (s.ok() && !disk::SyncToDisk(file, &why))
        return IoError{IoError::Code::WriteFailed, path, why};
    if (!s.ok())
        return s;
    if (options.duringWrite)
        options.duringWrite(WriteStage::WrittenInPlace);
    const std::optional<QByteArray> after = disk::ReadWhole(file);
    if (!after)
        return IoError{IoError::Code::ReadFailed, path, disk::Reason(file, errno)};
    if (*after != image)
        return IoError{IoError::Code::WrittenOver, path, QString()};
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
    SaveReport done{backup.path, backup.made, false};
    const auto finish = [&](Status s) {
        if (s.ok()) {
            if (report)
                *report = done;
            return s;
        }
        IoError e = s.error();
        // A backup of a file that the write left as it was is of no use; one of a file that
        // may be partly written, or written over by another program, is the way back, and stays.
        if (e.code == IoError::Code::WrittenOver) {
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
        Replaced r = replaceWhole(path, target, lock, *read, *bytes, image, options);
        if (r.outcome == Replaced::Outcome::Done)
            return finish(Done{});
        if (r.outcome == Replaced::Outcome::Refused)
            return finish(r.error);
        inPlace = r.reason;
    }
    // Another owner, several names, attributes a new file cannot take, or a folder that allows
    // no new file: the fields go into the file itself.
    done.inPlace = true;
#ifdef Q_OS_WIN
    // The lock is a file of its own there; our handle would look like another program's.
    lock.file().close();
#endif
    return finish(writeInPlace(model, path, target, *read, *bytes, image, options));
}

} // namespace vn2
