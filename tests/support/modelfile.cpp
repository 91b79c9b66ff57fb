// Data files for tests, made from a model.
#include "support/modelfile.h"

#include <QFile>
#include <QStringEncoder>

#include "datafile/datafile.h"

namespace vn2::test {

// Builds an edit model with predictable values, turns it into the bytes of a data file and puts
// those on disk. MakeTidyModel starts from MakePlausibleModel and rewires homes and rosters.
// MakeFileBytes sizes its buffer with FullLength, lays the writer's patches over the filler, then
// adds names and the fields the writer skips. WriteFileAndSettings stores that result through
// WriteBytes.
qint64 FullLength(DataFileKind kind) {
    const KindLayout l = LayoutOf(kind);
    if (l.isSave)
        return RecordStart(l.countries, CountryCount);
    // The start of the record one past the last is the end of the file, as knights close a file
    // that is not a save.
    return RecordStart(l.knights, KnightCount);
}

namespace {
// Cuts or zero-pads the encoded name to exactly width bytes, so the replacement never shifts what
// follows. A name that fills the width has no zero after it.
void putName(QByteArray& bytes, qint64 at, int width, const QString& name) {
    QStringEncoder enc("windows-31j");
    QByteArray b = QByteArray(enc(name)).left(width);
    b.append(QByteArray(width - b.size(), '\0'));
    bytes.replace(at, width, b);
}
} // namespace

QByteArray MakeFileBytes(const EditModel& model, char filler) {
    const DataFileKind kind = model.DataFileKind;
    QByteArray bytes(FullLength(kind), filler);
    for (const Patch& p : EncodeDataFile(model))
        bytes.replace(p.offset, p.bytes.size(), p.bytes);
    // The names, and the fields the writer leaves alone but the reader reads.
    for (RecordKind rk : RecordKinds) {
        const RecordSchema& s = SchemaOf(rk);
        if (!s.presentIn(kind))
            continue;
        // Runs to the capacity, not the model's count: with 6 countries held, later ones still get
        // a zeroed name instead of filler, which would read as text.
        for (int n = 0; n < s.capacity; ++n) {
            const qint64 start = s.recordStart(kind, n);
            const bool held = n < s.recordCount(model);
            if (s.name)
                putName(bytes, start, s.name->bytes, held ? s.name->valueIn(model, n) : QString());
            if (!held)
                continue;
            for (const FieldSchema& f : s.fields) {
                if (!f.presentIn(kind))
                    continue;
                char* at = bytes.data() + start + f.offsetFor(kind == DataFileKind::Save);
                // EncodeDataFile gives no patch for such a field, so without this the reader would
                // get filler instead of the model's value.
                if (!f.written())
                    EncodeField(at, f.width, f.valueIn(model, n));
                else if (f.width == Width::Flag4 && f.valueIn(model, n) == 0)
                    at[0] = '\0'; // the filler might read as the flag
            }
        }
    }
    return bytes;
}

EditModel MakePlausibleModel(DataFileKind kind, int countries) {
    EditModel m;
    m.DataFileKind = kind;
    for (int i = 0; i < KnightCount; ++i) {
        Knight& k = m.knights[static_cast<std::size_t>(i)];
        k.Name = QStringLiteral("騎士%1").arg(i);
        k.Unn = i % 200;
        k.Sex = i % 2;
        k.Chii = i % 18;
        k.Status = i % 9;
        k.Lv = 1 + i % 30;
        k.Exp = i % 100;
        k.Int = 10 + i;
        k.Offence = 20 + i;
        k.Magic = 30 + i;
        k.Defence = 40 + i;
        k.MDefence = 50 + i;
        k.Agi = 60 + i;
        k.Hp = 100 + i;
        k.MaxHp = 200 + i;
        k.Mp = 10 + i;
        k.MaxMp = 20 + i;
        // Numbers start at 1, which leaves 0 to mark an empty roster slot.
        k.KisiNo = i + 1;
        k.Syozoku = i % 10;
        k.Syozai = i % 23;
        k.Class = i % 62;
        k.Move = i % 200;
        k.Sennou = i % 16;
    }
    for (int i = 0; i < CityCount; ++i) {
        City& c = m.cities[static_cast<std::size_t>(i)];
        c.CityName = QStringLiteral("都市%1").arg(i);
        c.CitySyozoku = i % 9;
        c.Bougyodo = 100 + 30 * i;
        // Derived from the defence just set, so the two agree; it has to follow that line.
        c.Kibo = ScaleFromDefence(c.Bougyodo);
        c.Money = 1000 + 2000 * i;
        c.Food = 500 + 1000 * i;
        c.ChikusekiMP = 50 * i;
        for (const auto& f : CityFields)
            if (f.min == 0 && f.max == 15000)
                c.*f.member = 100 * i + f.k;
        // City 2, slot 3 gets 1 + 23 = 24. These rosters ignore where knights live: number 24 is
        // knight 23, whose Syozai is 23 % 23 = 0.
        if (kind == DataFileKind::Save)
            for (int s = 0; s < KisiSlotCount; ++s)
                c.SyozokuKisiNo[static_cast<std::size_t>(s)] = s < 10 ? 1 + (i * 10 + s) % 247 : 0;
    }
    if (kind == DataFileKind::Save) {
        m.global = {1203, 4, 2};
        m.countryCount = countries;
        for (int i = 0; i < countries; ++i) {
            Country& c = m.countries[static_cast<std::size_t>(i)];
            c.CountryName = QStringLiteral("国%1").arg(i);
            // Wraps at 256 so that the value fits a byte; country 2, item 5 holds 11.
            for (int j = 0; j < ItemCount; ++j)
                c.Item[static_cast<std::size_t>(j)] = (i * 3 + j) % 256;
            c.NaiseiF = i % 2;
        }
    }
    return m;
}

EditModel MakeTidyModel(DataFileKind kind) {
    EditModel m = MakePlausibleModel(kind);
    // Clears every slot first, since the plausible rosters would otherwise remain in slots the
    // loop below does not fill.
    for (City& c : m.cities)
        c.SyozokuKisiNo.fill(0);
    for (int n = 0; n < KnightCount; ++n) {
        Knight& k = m.knights[static_cast<std::size_t>(n)];
        k.Syozai = n % CityCount;
        City& c = m.cities[static_cast<std::size_t>(k.Syozai)];
        k.Syozoku = c.CitySyozoku;
        // Knight 25 with 22 cities goes to city 3, slot 25 / 22 = 1, as number 26. The slot index
        // is unchecked, so a city needs room for its share of KnightCount.
        if (kind == DataFileKind::Save)
            c.SyozokuKisiNo[static_cast<std::size_t>(n / CityCount)] = k.KisiNo;
    }
    return m;
}

// Replaces any earlier content; a short write counts as failure.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString WriteFileAndSettings(const QString& folder, const EditModel& model, const QString& name) {
    const QString path = folder + u'/' + name;
    if (!WriteBytes(path, MakeFileBytes(model)))
        qFatal("cannot write %s", qPrintable(path));
    if (!WriteBytes(folder + QStringLiteral("/vn2edit.ini"),
                    "[AppSetting]\r\nSaveFile=" + path.toUtf8() + "\r\n"))
        qFatal("cannot write the settings");
    return path;
}

} // namespace vn2::test
