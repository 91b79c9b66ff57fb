// Reading a data file: the bytes first, then every field of the kind from its fixed position.
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "datafile/datafile.h"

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

// The file's bytes; a position past the end reads as 0, so a short file reads as zero-filled.
class Bytes {
public:
    explicit Bytes(QByteArrayView b) : b_(b) {}
    int u8(qint64 at) const {
        return at >= 0 && at < b_.size() ? static_cast<unsigned char>(b_[at]) : 0;
    }
    int read(Width w, qint64 at) const {
        switch (w) {
        case Width::U8:
            return u8(at);
        case Width::U16:
            return u8(at) + 256 * u8(at + 1);
        case Width::S16:
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(u8(at) | u8(at + 1) << 8));
        case Width::Flag4:
            break;
        }
        for (int i = 0; i < 4; ++i)
            if (u8(at + i) != 0xFF)
                return 0;
        return 1;
    }
    QByteArray slice(qint64 at, int length) const {
        QByteArray out(length, '\0');
        for (int i = 0; i < length; ++i)
            out[i] = static_cast<char>(u8(at + i));
        return out;
    }

private:
    QByteArrayView b_;
};

class NameDecoder {
public:
    // The name is the text of the bytes before the first zero byte, or of the whole field.
    QString operator()(const QByteArray& field) {
        qsizetype end = field.indexOf('\0');
        if (end < 0)
            end = field.size();
        decoder_.resetState();
        return decoder_(QByteArrayView(field.constData(), end));
    }

private:
    QStringDecoder decoder_{"windows-31j"};
};

template <class Record, std::size_t N>
void readFields(Record& r, const std::array<FieldDef<Record>, N>& table, const Bytes& bytes,
                qint64 start, bool isSave) {
    for (const auto& f : table)
        r.*f.member = bytes.read(f.width, start + f.offsetFor(isSave));
}

template <class Record, std::size_t N>
void readArray(Record& r, const ArrayFieldDef<Record, N>& a, const Bytes& bytes, qint64 start) {
    auto& values = r.*a.member;
    for (std::size_t j = 0; j < N; ++j)
        values[j] = bytes.read(a.width, start + a.k + static_cast<qint64>(j) * a.step);
}

template <class Record>
void readName(Record& r, const NameDef<Record>& n, const Bytes& bytes, qint64 start,
              NameDecoder& decode) {
    r.*n.member = decode(bytes.slice(start, n.bytes));
}

qint64 recordStart(Placement p, int i) {
    return p.base + static_cast<qint64>(i) * p.stride;
}

} // namespace

bool DecodeDataFile(EditModel& model, QByteArrayView data, DataFileKind kind) {
    const KindLayout layout = LayoutOf(kind);
    const bool isSave = layout.isSave;
    const Bytes bytes(data);
    NameDecoder decode;

    model.DataFileKind = kind;
    if (isSave)
        readFields(model.global, GlobalFields, bytes, 0, true);

    for (int n = 0; n < CityCount; ++n) {
        City& c = model.cities[static_cast<std::size_t>(n)];
        const qint64 start = recordStart(layout.cities, n);
        readName(c, CityName, bytes, start, decode);
        readFields(c, CityFields, bytes, start, isSave);
        if (isSave)
            readArray(c, CityKisiNo, bytes, start);
    }

    for (int n = 0; n < KnightCount; ++n) {
        Knight& k = model.knights[static_cast<std::size_t>(n)];
        const qint64 start = recordStart(layout.knights, n);
        readName(k, KnightName, bytes, start, decode);
        readFields(k, KnightFields, bytes, start, isSave);
    }

    if (isSave) {
        model.countryCount = 0;
        for (int n = 0; n < CountryCount; ++n) {
            Country& c = model.countries[static_cast<std::size_t>(n)];
            const qint64 start = recordStart(layout.countries, n);
            readName(c, CountryName, bytes, start, decode);
            // The country records end at the first empty name; of that record only the name is
            // read.
            if (c.CountryName.isEmpty())
                break;
            readArray(c, CountryItems, bytes, start);
            c.NaiseiF = bytes.read(CountryNaiseiF.width, start + CountryNaiseiF.k);
            model.countryCount = n + 1;
        }
    }

    return model.cities[0].Kibo != 0;
}

namespace {
// Every byte of the device; none when a read fails.
std::optional<QByteArray> readAllChecked(QIODevice& device) {
    QByteArray data;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = device.read(chunk, sizeof chunk);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return data;
        data.append(chunk, got);
    }
}
} // namespace

Result<bool> ReadDataFile(EditModel& model, QIODevice& device, DataFileKind kind) {
    const auto data = readAllChecked(device);
    if (!data)
        return IoError{IoError::Code::ReadFailed, QString(), device.errorString()};
    // Decoding starts only once every byte is in, so a failed read leaves the model as it was.
    return DecodeDataFile(model, *data, kind);
}

Result<bool> ReadDataFile(EditModel& model, const QString& path, DataFileKind kind) {
    const QFileInfo info(path);
    if (!info.exists())
        return IoError{IoError::Code::NotFound, path, QString()};
    if (info.isDir())
        return IoError{IoError::Code::OpenFailed, path, QStringLiteral("is a directory")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IoError{IoError::Code::OpenFailed, path, file.errorString()};
    Result<bool> r = ReadDataFile(model, file, kind);
    if (!r.ok()) {
        IoError e = r.error();
        e.path = path;
        return e;
    }
    return r;
}

} // namespace vn2
