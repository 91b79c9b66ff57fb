// Writing the model back in place: every byte is prepared first, then written in a few spans.
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "datafile/datafile.h"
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
        const Extent in = writtenExtent(s, model);
        // The last record's trailing bytes are needed only when something is written there.
        const Extent last = writtenExtent(s, model, count - 1);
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

Status WriteDataFile(const EditModel& model) {
    const QString& path = model.FilePath;
    if (!QFileInfo::exists(path))
        return IoError{IoError::Code::NotFound, path, QString()};
    QFile file(path);
    // ExistingOnly: a file that vanished is never created anew; ReadWrite never truncates.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return IoError{IoError::Code::OpenFailed, path, file.errorString()};
    Status s = WriteDataFile(model, file, path);
    QString why;
    if (s.ok() && !disk::SyncToDisk(file, &why))
        return IoError{IoError::Code::WriteFailed, path, why};
    return s;
}

namespace {

// Exactly `length` bytes from the device's current position; none when it ends or fails before.
std::optional<QByteArray> readExactly(QFile& file, qint64 length) {
    QByteArray data(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const qint64 got = file.read(data.data() + done, length - done);
        if (got <= 0)
            return std::nullopt;
        done += got;
    }
    return data;
}

// Writes `head` (the file's first bytes with the fields over them) and then the rest of `source`
// as it is into a temporary file beside the data file, flushes it to disk and renames it over the
// file. None when the folder allows no temporary file; nothing has been changed then.
std::optional<Status> replaceWhole(const QString& path, QFile& source, const QByteArray& head) {
    QSaveFile out(path);
    // Unbuffered: a failing write reports at once, while errno still holds the system's reason.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const auto fail = [&](const QString& why) {
        out.cancelWriting();
        IoError e{IoError::Code::WriteFailed, path, why};
        e.untouched = true; // the temporary file goes; the data file was never opened to write
        return Status(e);
    };
    errno = 0;
    if (out.write(head) != head.size())
        return fail(disk::Reason(out, errno));
    if (!source.seek(head.size()))
        return fail(disk::Reason(source, errno));
    if (std::optional<QString> why = disk::CopyRest(source, out))
        return fail(*why);
    // Windows renames nothing over a file that is still open.
    source.close();
    QString why;
    if (!disk::SyncToDisk(out, &why))
        return fail(why);
    errno = 0;
    if (!out.commit()) {
        IoError e{IoError::Code::WriteFailed, path, disk::Reason(out, errno)};
        e.untouched = true; // the rename did not happen
        return Status(e);
    }
    disk::SyncFolder(QFileInfo(path).absolutePath());
    return Status(Done{});
}

} // namespace

Status SaveDataFile(const EditModel& model, const WriteOptions& options) {
    const QString& path = model.FilePath;
    QFile file;
    if (std::optional<IoError> refused = disk::OpenToRead(file, path))
        return *refused;

    // The file as it is now: the part the reader looks at, which holds every byte a write needs.
    const qint64 size = file.size();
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
    const qint64 headLength = std::max(needed, std::min(size, ReadLength(model.DataFileKind)));
    std::optional<QByteArray> head = readExactly(file, headLength);
    if (!head)
        return IoError{IoError::Code::ReadFailed, path, disk::Reason(file, errno)};

    // The game (or another tool) may have saved since the load; its values must not be lost
    // unasked.
    const LoadedFile& loaded = model.Loaded;
    if (!options.overwriteChanged && loaded.size >= 0 &&
        (loaded.size != size || loaded.head != *head))
        return IoError{IoError::Code::ChangedSinceRead, path, QString()};

    if (options.backup) {
        const Result<QString> backup = BackupDataFile(path, QDateTime::currentDateTime());
        if (!backup.ok())
            return backup.error();
    }

    encodeInto(model, head->data());
    if (std::optional<Status> replaced = replaceWhole(path, file, *head))
        return *replaced;
    // The folder allows no temporary file (a writable file in a read-only folder): in place.
    file.close();
    return WriteDataFile(model);
}

} // namespace vn2
