// Reading a data file: the bytes first, then every field of the kind from its fixed position.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "datafile/datafile.h"
#include "disk.h"

namespace vn2 {

QString ByteToHex(int value) {
    return QString::number(value & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int HexToNumber(const QString& hexDigits) {
    bool ok = false;
    const qint64 n = hexDigits.toLongLong(&ok, 16);
    return ok ? static_cast<int>(static_cast<qint32>(n)) : 0;
}

namespace {

// The file's bytes, at least as long as every record of the kind needs: a short file is read
// as if zero-filled to that length, so no field read needs a check of its own.
class Bytes {
public:
    Bytes(QByteArrayView b, qint64 needed) {
        if (b.size() >= needed) {
            p_ = b.data();
        } else {
            padded_ = QByteArray(needed, '\0');
            std::copy(b.begin(), b.end(), padded_.begin());
            p_ = padded_.constData();
        }
    }
    const char* at(qint64 offset) const { return p_ + offset; }
    // The name field's bytes before the first zero byte.
    QByteArrayView name(qint64 at, int length) const {
        const char* start = p_ + at;
        const void* zero = std::memchr(start, 0, static_cast<std::size_t>(length));
        return {start, zero ? static_cast<const char*>(zero) - start : length};
    }

private:
    const char* p_ = nullptr;
    QByteArray padded_;
};

// One past the last byte that any record of the kind can hold.
qint64 recordsEnd(DataFileKind kind) {
    qint64 end = 0;
    for (RecordKind rk : RecordKinds) {
        const RecordSchema& s = SchemaOf(rk);
        if (s.presentIn(kind))
            end = std::max(end, s.recordStart(kind, s.capacity));
    }
    return end;
}

// A lead byte of a two-byte character in code page 932.
constexpr bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The name's bytes without a lead byte that the end of the field cut from its second byte.
QByteArrayView withoutCutCharacter(QByteArrayView name) {
    // A last byte outside the lead range ends the name whole; only one inside needs the walk.
    if (name.isEmpty() || !isLeadByte(static_cast<unsigned char>(name.back())))
        return name;
    qsizetype i = 0;
    while (i < name.size())
        i += isLeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1;
    return i > name.size() ? name.first(name.size() - 1) : name;
}

// Collects the names of one read and decodes them in a single pass through the converter: a call
// per name costs several times the conversion itself.
class NameBatch {
public:
    NameBatch() {
        targets_.reserve(CityCount + KnightCount + CountryCount);
        joined_.reserve((CityCount + KnightCount + CountryCount) * (KnightNameBytes + 1));
    }

    // Returns whether the name is empty.
    bool add(QString* target, QByteArrayView bytes) {
        bytes = withoutCutCharacter(bytes);
        if (bytes.isEmpty()) {
            target->clear();
            return true;
        }
        targets_.push_back(target);
        joined_.insert(joined_.end(), bytes.begin(), bytes.end());
        joined_.push_back('\0'); // a zero byte is always a character of its own
        return false;
    }

    void decode() {
        QStringDecoder decoder("windows-31j");
        std::vector<QChar> decoded(
            static_cast<std::size_t>(decoder.requiredSpace(qsizetype(joined_.size()))));
        const QChar* chars = decoded.data();
        const qsizetype size =
            decoder.appendToBuffer(decoded.data(),
                                   QByteArrayView(joined_.data(), qsizetype(joined_.size()))) -
            chars;
        qsizetype from = 0;
        std::size_t n = 0;
        for (qsizetype at = 0; at < size && n < targets_.size(); ++at) {
            if (!chars[at].isNull())
                continue;
            // A reload mostly finds the names it had: keep those without a new string.
            const QStringView name(chars + from, at - from);
            if (*targets_[n] != name)
                *targets_[n] = name.toString();
            ++n;
            from = at + 1;
        }
        if (n != targets_.size())
            decodeOneByOne(); // never expected; each name on its own is always right
    }

private:
    void decodeOneByOne() {
        QStringDecoder decoder("windows-31j");
        const QByteArrayView all(joined_.data(), qsizetype(joined_.size()));
        qsizetype from = 0;
        for (QString* target : targets_) {
            const qsizetype at = all.indexOf('\0', from);
            decoder.resetState();
            *target = decoder(all.sliced(from, at - from));
            from = at + 1;
        }
    }

    std::vector<QString*> targets_;
    std::vector<char> joined_;
};

} // namespace

QString DecodeName(QByteArrayView field) {
    const qsizetype zero = field.indexOf('\0');
    const QByteArrayView bytes = withoutCutCharacter(zero < 0 ? field : field.first(zero));
    QStringDecoder decoder("windows-31j");
    return decoder(bytes);
}

bool DecodeDataFile(EditModel& model, QByteArrayView data, DataFileKind kind) {
    const Bytes bytes(data, recordsEnd(kind));
    NameBatch names;

    model.DataFileKind = kind;
    for (RecordKind rk : RecordKinds) {
        const RecordSchema& s = SchemaOf(rk);
        if (!s.presentIn(kind))
            continue;
        const Placement placement = s.placement(kind);
        int count = 0;
        for (; count < s.capacity; ++count) {
            const qint64 start = RecordStart(placement, count);
            const bool emptyName =
                s.name && names.add(&s.name->at(model, count), bytes.name(start, s.name->bytes));
            // Records that end at the first empty name: of that record only the name is read.
            if (emptyName && s.endsAtEmptyName)
                break;
            s.decode(model, count, reinterpret_cast<const unsigned char*>(bytes.at(start)), kind);
        }
        if (s.endsAtEmptyName)
            model.countryCount = count;
    }

    names.decode();
    return model.cities[0].Kibo != 0;
}

namespace {
// At most `limit` bytes from the device's current position: all there are when fewer. None when a
// read fails. Never more, so that a huge file (or an endless one) costs no more than a data file.
std::optional<QByteArray> readUpTo(QIODevice& device, qint64 limit) {
    QByteArray data(limit, Qt::Uninitialized);
    qint64 done = 0;
    while (done < limit) {
        const qint64 got = device.read(data.data() + done, limit - done);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += got;
    }
    data.truncate(done);
    return data;
}
} // namespace

Result<bool> ReadDataFile(EditModel& model, QIODevice& device, DataFileKind kind) {
    const qint64 needed = ReadLength(kind);
    auto data = readUpTo(device, needed);
    if (!data)
        return IoError{IoError::Code::ReadFailed, QString(), device.errorString()};
    const qint64 size =
        device.isSequential() ? data->size() : std::max(device.size(), qint64(data->size()));
    if (data->size() < needed) {
        IoError e{IoError::Code::ShortFile, QString(), QString()};
        e.size = size;
        e.needed = needed;
        return e;
    }
    // Decoding starts only once every byte is in, so a failed read leaves the model as it was.
    const bool valid = DecodeDataFile(model, *data, kind);
    model.Loaded = {size, std::move(*data)};
    return valid;
}

Result<bool> ReadDataFile(EditModel& model, const QString& path, DataFileKind kind) {
    QFile file;
    if (std::optional<IoError> refused = disk::OpenToRead(file, path))
        return *refused;
    Result<bool> r = ReadDataFile(model, file, kind);
    if (!r.ok()) {
        IoError e = r.error();
        e.path = path;
        return e;
    }
    return r;
}

} // namespace vn2
