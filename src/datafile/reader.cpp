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

qint64 endOf(Placement p, int count) {
    return RecordStart(p, count);
}

// One past the last byte that any record of the kind can hold.
qint64 recordsEnd(const KindLayout& l) {
    return std::max({endOf(l.cities, CityCount), endOf(l.knights, KnightCount),
                     endOf(l.countries, CountryCount)});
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

// Reads every field of the table; unrolled at compile time, since each read is a few
// instructions and the loop around it would cost more than the reads.
template <const auto& Table, bool IsSave, class Record>
void readFields(Record& r, const Bytes& bytes, qint64 start) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.at(start));
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((r.*(Table[I].member) = DecodeField<Table[I].width>(p + Table[I].offsetFor(IsSave))), ...);
    }
    (std::make_index_sequence<Table.size()>{});
}

template <const auto& Array, class Record>
void readArray(Record& r, const Bytes& bytes, qint64 start) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.at(start + Array.k));
    auto& values = r.*Array.member;
    for (std::size_t j = 0; j < values.size(); ++j)
        values[j] = DecodeField<Array.width>(p + j * Array.step);
}

template <class Record>
bool readName(Record& r, const NameDef<Record>& n, const Bytes& bytes, qint64 start,
              NameBatch& names) {
    return names.add(&(r.*n.member), bytes.name(start, n.bytes));
}

} // namespace

bool DecodeDataFile(EditModel& model, QByteArrayView data, DataFileKind kind) {
    const KindLayout layout = LayoutOf(kind);
    const bool isSave = layout.isSave;
    const Bytes bytes(data, recordsEnd(layout));
    NameBatch names;

    model.DataFileKind = kind;
    if (isSave)
        readFields<GlobalFields, true>(model.global, bytes, 0);

    for (int n = 0; n < CityCount; ++n) {
        City& c = model.cities[static_cast<std::size_t>(n)];
        const qint64 start = RecordStart(layout.cities, n);
        readName(c, CityName, bytes, start, names);
        if (isSave) {
            readFields<CityFields, true>(c, bytes, start);
            readArray<CityKisiNo>(c, bytes, start);
        } else {
            readFields<CityFields, false>(c, bytes, start);
        }
    }

    for (int n = 0; n < KnightCount; ++n) {
        Knight& k = model.knights[static_cast<std::size_t>(n)];
        const qint64 start = RecordStart(layout.knights, n);
        readName(k, KnightName, bytes, start, names);
        if (isSave)
            readFields<KnightFields, true>(k, bytes, start);
        else
            readFields<KnightFields, false>(k, bytes, start);
    }

    if (isSave) {
        model.countryCount = 0;
        for (int n = 0; n < CountryCount; ++n) {
            Country& c = model.countries[static_cast<std::size_t>(n)];
            const qint64 start = RecordStart(layout.countries, n);
            // The country records end at the first empty name; of that record only the name is
            // read.
            if (readName(c, CountryName, bytes, start, names))
                break;
            readArray<CountryItems>(c, bytes, start);
            c.NaiseiF = DecodeField<CountryNaiseiF.width>(
                reinterpret_cast<const unsigned char*>(bytes.at(start + CountryNaiseiF.k)));
            model.countryCount = n + 1;
        }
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
