// Made-up data files: a model of invented values, laid by the field tables over a filler pattern.
#include "datafile/sample.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>

#include "datafile/editmodel.h"
#include "datafile/schema.h"

namespace vn2 {

namespace {

// A linear congruential generator, so that every build and run makes the same files.
class Dice {
public:
    // The seed is the whole starting state, so equal seeds give equal sequences of rolls.
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    // Needs lo <= hi: with hi = lo - 1 the span would be 0 and the remainder a division by zero.
    // The state wraps modulo 2^32, and its low 8 bits are dropped because the low bits of such a
    // generator repeat after short cycles. roll(5, 6) has span 2 and gives 5 or 6. A roll added,
    // removed or moved changes the values drawn after it.
    int roll(int lo, int hi) { // lo..hi, both included
        state_ = state_ * 1664525u + 1013904223u;
        const auto span = static_cast<std::uint32_t>(hi - lo + 1);
        return lo + static_cast<int>((state_ >> 8) % span);
    }
    // chance(35) is true for the rolls 0 to 34 out of 0 to 99; 0 is never true and 100 always is.
    bool chance(int percent) { return roll(0, 99) < percent; }

private:
    std::uint32_t state_;
};

// The size is fixed at 60: with fewer entries the rest would be empty strings and knightNames and
// cityNames would draw them as syllables.
constexpr std::array<std::string_view, 60> Syllables{
    "ア",   "イ",   "エ",   "オ",   "カ",   "キ",   "ク",   "ケ",   "コ",   "サ",   "シ",   "セ",
    "タ",   "テ",   "ト",   "ナ",   "ニ",   "ノ",   "ハ",   "フ",   "マ",   "ミ",   "メ",   "モ",
    "ラ",   "リ",   "ル",   "レ",   "ロ",   "ガ",   "ギ",   "グ",   "ゴ",   "ザ",   "ジ",   "ゼ",
    "ダ",   "デ",   "ド",   "バ",   "ベ",   "ボ",   "パ",   "ピ",   "ヴァ", "ヴィ", "ティ", "ディ",
    "フィ", "シュ", "リュ", "ミュ", "ジュ", "ファ", "ウィ", "ツァ", "ユ",   "ヨ",   "ワ",   "ヒ"};
constexpr std::array<std::string_view, 6> Endings{"ン", "ス", "ル", "ア", "ト", "ド"};
// Two of the six entries are empty, so about a third of the drawn names carry no suffix.
constexpr std::array<std::string_view, 6> CitySuffixes{"", "", "城", "砦", "の町", "港"};
// City 21's name fills all 15 bytes, with no zero byte before the country code that follows.
constexpr std::string_view FullWidthCityName = "ﾌﾞﾙｰﾒﾝﾌｪﾙﾄﾞ新城";

// Must equal the index of the first empty entry in SampleCountryNames, since a reader counts
// countries up to the first empty name.
constexpr int NamedCountries = 8; // country 8's empty name ends the list; 9 is named, never read
constexpr std::array<std::string_view, CountryCount> SampleCountryNames{
    "ヴァルメル王国", "エストリア公国",   "ザンクト神聖国", "ラグナ連合", "ミルディン王国",
    "オルテガ帝国",   "セレスト自由都市", "ノルガ部族連合", "",           "カラン旧王国"};

constexpr int TrailingBytes = 59; // the game's files run on past the last record

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Name fields are measured in code page 932 bytes, not in QString units: "ア" is one unit but two
// bytes.
qsizetype sjisBytes(const QString& s) {
    QStringEncoder enc("windows-31j");
    return QByteArray(enc(s)).size();
}

// The number of syllables is rolled once, before the first syllable is drawn.
QString syllables(Dice& d, int lo, int hi) {
    QString s;
    for (int i = d.roll(lo, hi); i > 0; --i)
        s += text(Syllables[static_cast<std::size_t>(d.roll(0, int(Syllables.size()) - 1))]);
    return s;
}

// 247 distinct invented names, one deliberate pair of equals, each inside the 20 name bytes.
std::array<QString, KnightCount> knightNames(Dice& d) {
    std::array<QString, KnightCount> names;
    QSet<QString> seen;
    for (auto& name : names) {
        // The limit can be exceeded: three two-character syllables, an ending, the dot and three
        // more such syllables make 14 characters, or 28 bytes. Such a name is thrown away and
        // drawn again rather than cut. One that exactly fills the field is accepted and then has
        // no zero byte after it.
        do {
            name = syllables(d, 1, 3);
            if (d.chance(40))
                name += text(Endings[static_cast<std::size_t>(d.roll(0, int(Endings.size()) - 1))]);
            if (d.chance(55))
                name += QStringLiteral("・") + syllables(d, 2, 3);
        } while (name.size() < 2 || sjisBytes(name) > KnightNameBytes || seen.contains(name));
        seen.insert(name);
    }
    // Done after the loop, where the check against seen would have refused the repeat.
    names[200] = names[37];
    return names;
}

std::array<QString, CityCount> cityNames(Dice& d) {
    std::array<QString, CityCount> names;
    QSet<QString> seen;
    for (auto& name : names) {
        // Stricter than for knights: >= keeps at least one zero byte after a drawn name, so the
        // name set after the loop is the one that fills its field.
        do {
            name = syllables(d, 2, 3) + text(CitySuffixes[static_cast<std::size_t>(
                                            d.roll(0, int(CitySuffixes.size()) - 1))]);
        } while (sjisBytes(name) >= CityNameBytes || seen.contains(name));
        seen.insert(name);
    }
    // Eleven half-width characters of one byte and two kanji of two bytes make the 15 bytes.
    names[CityCount - 1] = text(FullWidthCityName);
    return names;
}

// Sets a field, kept inside the editor's limits for it whatever the generator gave.
template <class Record, std::size_t N>
void set(Record& r, const std::array<FieldDef<Record>, N>& table, int Record::*member, int v) {
    const FieldDef<Record>& f = FieldOf(table, member);
    r.*member = std::clamp(v, f.min, f.max);
}

template <class Record, std::size_t N>
void anyCode(Record& r, const std::array<FieldDef<Record>, N>& table, int Record::*member,
             Dice& d) {
    // Draws from the field's whole range, both limits included, so the result needs no clamp.
    const FieldDef<Record>& f = FieldOf(table, member);
    r.*member = d.roll(f.min, f.max);
}

void makeKnights(EditModel& m, Dice& d, bool isSave) {
    const auto names = knightNames(d);
    // KisiNo is the record index plus 1, so record 0 is knight 1 and the 0 of a free city slot
    // matches no knight.
    for (int n = 0; n < KnightCount; ++n) {
        Knight& k = m.knights[static_cast<std::size_t>(n)];
        k.Name = names[static_cast<std::size_t>(n)];
        const int lv = d.roll(1, 30);
        // Adds 4 per level to the roll: stat(10, 120) gives from 14 at level 1 to 240 at level 30,
        // before set clamps it to the field's limit.
        const auto stat = [&](int lo, int hi) { return d.roll(lo, hi) + 4 * lv; };
        set(k, KnightFields, &Knight::Unn, d.roll(5, 120));
        set(k, KnightFields, &Knight::Sex, d.chance(35) ? 1 : 0);
        anyCode(k, KnightFields, &Knight::Chii, d);
        anyCode(k, KnightFields, &Knight::Status, d);
        set(k, KnightFields, &Knight::Lv, lv);
        set(k, KnightFields, &Knight::Exp, d.roll(0, 99));
        for (auto member : {&Knight::Int, &Knight::Offence, &Knight::Magic, &Knight::Defence,
                            &Knight::MDefence, &Knight::Agi})
            set(k, KnightFields, member, stat(10, 120));
        // Both maxima are kept in locals because the current values are rolled from them, Hp from
        // half the maximum up and Mp from 0. With maxMp at 0 the roll is roll(0, 0), which gives
        // 0.
        const int maxHp = stat(60, 700);
        const int maxMp = d.chance(30) ? 0 : stat(0, 300);
        set(k, KnightFields, &Knight::MaxHp, maxHp);
        set(k, KnightFields, &Knight::Hp, d.roll(maxHp / 2, maxHp));
        set(k, KnightFields, &Knight::MaxMp, maxMp);
        set(k, KnightFields, &Knight::Mp, d.roll(0, maxMp));
        set(k, KnightFields, &Knight::KisiNo, n + 1);
        anyCode(k, KnightFields, &Knight::Syozoku, d);
        // 22 is the city pick list's "unknown" entry; most knights live in a city of the file.
        set(k, KnightFields, &Knight::Syozai, d.chance(6) ? 22 : d.roll(0, CityCount - 1));
        anyCode(k, KnightFields, &Knight::Class, d);
        set(k, KnightFields, &Knight::Move, d.roll(4, 24));
        set(k, KnightFields, &Knight::Sennou, d.chance(85) ? 0 : d.roll(1, 15));
        // Picks knights 7, 57, 107, 157 and 207 and replaces the Status drawn above with 5 or 6.
        if (isSave && n % 50 == 7) // a few wounded or captive knights in a game under way
            set(k, KnightFields, &Knight::Status, d.roll(5, 6));
    }
    // One knight at every ceiling, as after all the "Max" buttons.
    const RecordSchema& schema = SchemaOf(RecordKind::Knight);
    // Runs after the loop so that the rolled values of knight 1 do not overwrite the ceilings.
    // Pick-list, derived and read-only fields keep what they had, and setValue applies no limits
    // or rules of its own.
    for (std::size_t i = 0; i < schema.fields.size(); ++i)
        if (schema.fields[i].edit == Edit::Number)
            schema.setValue(m, 1, static_cast<int>(i), schema.fields[i].max);
}

// For a save the knights must already be in the model, as the lists at the end are built from
// their Syozai and KisiNo.
void makeCities(EditModel& m, Dice& d, bool isSave) {
    const auto names = cityNames(d);
    for (int n = 0; n < CityCount; ++n) {
        City& c = m.cities[static_cast<std::size_t>(n)];
        c.CityName = names[static_cast<std::size_t>(n)];
        anyCode(c, CityFields, &City::CitySyozoku, d);
        set(c, CityFields, &City::Bougyodo, d.roll(0, 800));
        set(c, CityFields, &City::Money, d.roll(500, 30000));
        set(c, CityFields, &City::Food, d.roll(500, 30000));
        set(c, CityFields, &City::ChikusekiMP, d.roll(0, 12000));
        for (auto member : {&City::Sensi, &City::Madousi, &City::Souryo, &City::Touzoku,
                            &City::Suraimu, &City::Goburinn, &City::Hapii, &City::Rizard,
                            &City::Sukeruton, &City::Zonbi, &City::Waito})
            set(c, CityFields, member, d.chance(25) ? 0 : d.roll(50, 3000));
    }
    // Edges worth having in a demo: the money ceiling, defence at the scale steps.
    set(m.cities[0], CityFields, &City::Money, 50000);
    set(m.cities[0], CityFields, &City::Bougyodo, 800);
    set(m.cities[1], CityFields, &City::Bougyodo, 99);
    set(m.cities[2], CityFields, &City::Bougyodo, 100);
    set(m.cities[3], CityFields, &City::Bougyodo, 0);
    set(m.cities[4], CityFields, &City::Food, 50000);
    set(m.cities[4], CityFields, &City::Sensi, 15000);
    // Comes after the fixed Bougyodo values above; computed earlier, Kibo would not match them.
    for (City& c : m.cities)
        set(c, CityFields, &City::Kibo, ScaleFromDefence(c.Bougyodo));

    if (!isSave)
        return;
    // Each city lists the numbers of the knights that live there; free slots hold 0.
    std::array<int, CityCount> used{};
    // Walks the knights in record order, with used[city] as the city's next free slot. Syozai 22
    // is no city and is skipped. Once a city's slots are full, further knights there keep their
    // Syozai but are not listed.
    for (const Knight& k : m.knights) {
        if (k.Syozai >= CityCount)
            continue;
        const auto city = static_cast<std::size_t>(k.Syozai);
        if (used[city] < KisiSlotCount)
            m.cities[city].SyozokuKisiNo[static_cast<std::size_t>(used[city]++)] =
                std::clamp(k.KisiNo, CityKisiNo.min, CityKisiNo.max);
    }
}

void makeCountries(EditModel& m, Dice& d) {
    // Fills all the records, those past the named ones too, though MakeSampleFile writes just the
    // names of these.
    for (int n = 0; n < CountryCount; ++n) {
        Country& c = m.countries[static_cast<std::size_t>(n)];
        c.CountryName = text(SampleCountryNames[static_cast<std::size_t>(n)]);
        for (int& count : c.Item)
            count =
                std::clamp(d.chance(70) ? 0 : d.roll(1, 20), CountryItems.min, CountryItems.max);
        // Country 2 stays at 0 because MakeSampleFile later sets three of its flag bytes to 255
        // and relies on the last one being different.
        c.NaiseiF = (n == 1 || n == 4) ? 1 : 0;
    }
    m.countries[0].Item[0] = CountryItems.max;
    // recordCount returns this for a save, so it decides at which country MakeSampleFile stops
    // writing fields.
    m.countryCount = NamedCountries;
    set(m.global, GlobalFields, &Globals::YYYY, d.roll(1200, 1215));
    set(m.global, GlobalFields, &Globals::MM, d.roll(1, 12));
    anyCode(m.global, GlobalFields, &Globals::PlayCountry, d);
}

// One fixed seed per kind: the three files differ from each other but come out the same on every
// run.
std::uint32_t seedOf(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Scenario1:
        return 0x5CEDA7A1u;
    case DataFileKind::Scenario2:
        return 0x5CEDA7A2u;
    case DataFileKind::Save:
        break;
    }
    return 0xD1A4A01u;
}

// The file's bytes: the filler first, then every name and field at its place.
class Image {
public:
    // The loop sets every byte, so the buffer can start uninitialised. The pattern begins 8, 139,
    // 19; as 251 is prime, it runs through all 251 values before it repeats.
    explicit Image(qint64 length) : bytes_(length, Qt::Uninitialized) {
        // 1..251: never 0, so a stray zero shows, and never 255, so no facility flag appears.
        for (qint64 i = 0; i < length; ++i)
            bytes_[i] = static_cast<char>(1 + (i * 131 + 7) % 251);
    }
    // Checks no bounds: the image must already be long enough for the field.
    void put(qint64 at, Width w, int v) { EncodeField(bytes_.data() + at, w, v); }
    // Pads with zero bytes to the full width, so no filler is left in the field and an empty name
    // becomes all zeros. The cut counts bytes and could split a two-byte character, so names
    // should fit beforehand, as the knight and city generators see to.
    void name(qint64 at, int width, const QString& s) {
        QStringEncoder enc("windows-31j");
        QByteArray b = enc(s);
        b = b.left(width).leftJustified(width, '\0');
        bytes_.replace(at, width, b);
    }
    void byte(qint64 at, int v) { bytes_[at] = static_cast<char>(v & 0xFF); }
    // Moves the buffer out, so it must be the last call on the image.
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

} // namespace

// The names contain the markers that RecogniseKind looks for, so a sample file is recognised by
// its own name.
QString SampleFileName(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Scenario1:
        return QStringLiteral("SceDat1.vn2");
    case DataFileKind::Scenario2:
        return QStringLiteral("SceDat2.vn2");
    case DataFileKind::Save:
        break;
    }
    return QStringLiteral("Dinar01.vn2");
}

QByteArray MakeSampleFile(DataFileKind kind) {
    const KindLayout layout = LayoutOf(kind);
    const bool isSave = layout.isSave;
    auto model = std::make_unique<EditModel>();
    Dice dice(seedOf(kind));
    // Knights come first because makeCities reads where they live. The order also fixes which
    // rolls each part gets, since all share one Dice.
    makeKnights(*model, dice, isSave);
    makeCities(*model, dice, isSave);
    if (isSave)
        makeCountries(*model, dice);

    // The start of the record after the last possible one is the end of that kind's records; the
    // largest such end covers all the kinds in the file.
    qint64 end = 0;
    for (RecordKind rk : RecordKinds)
        if (SchemaOf(rk).presentIn(kind))
            end = std::max(end, SchemaOf(rk).recordStart(kind, SchemaOf(rk).capacity));
    Image out(end + TrailingBytes);
    for (RecordKind rk : RecordKinds) {
        const RecordSchema& s = SchemaOf(rk);
        if (!s.presentIn(kind))
            continue;
        // Goes up to the capacity rather than the record count, so that country 8's empty name and
        // country 9's name are laid down while their other bytes keep the filler.
        for (int n = 0; n < s.capacity; ++n) {
            const qint64 start = s.recordStart(kind, n);
            if (s.name)
                out.name(start, s.name->bytes, s.name->valueIn(*model, n));
            if (n >= s.recordCount(*model))
                continue; // past the empty name only the names are laid down
            // Read-only and derived fields are laid down too: a new file has no earlier bytes to
            // keep for them.
            for (const FieldSchema& f : s.fields)
                if (f.presentIn(kind))
                    out.put(start + f.offsetFor(isSave), f.width, f.valueIn(*model, n));
        }
    }
    // Must follow the loop above, which writes the whole flag of country 2 and would undo these
    // bytes.
    if (isSave) {
        // Three of the four facility bytes at 255: the flag still reads as off.
        const qint64 flag2 = RecordStart(layout.countries, 2) + CountryNaiseiF.k;
        for (int i = 0; i < 3; ++i)
            out.byte(flag2 + i, 0xFF);
    }
    return out.take();
}

// Stops at the first failure and leaves the files already written in place. An existing folder is
// no error, and files of the same names in it are overwritten.
Result<Done, QString> WriteSampleFiles(const QString& dir) {
    if (!QDir().mkpath(dir))
        return QStringLiteral("%1: cannot create the folder").arg(QDir::toNativeSeparators(dir));
    for (DataFileKind kind :
         {DataFileKind::Scenario1, DataFileKind::Scenario2, DataFileKind::Save}) {
        const QString path = QDir(dir).filePath(SampleFileName(kind));
        const QByteArray bytes = MakeSampleFile(kind);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("%1: cannot create the file (%2)")
                .arg(QDir::toNativeSeparators(path), f.errorString());
        // QFile buffers what it is given, so a full disk may show only at the flush; a short write
        // counts as a failure as well.
        if (f.write(bytes) != bytes.size() || !f.flush())
            return QStringLiteral("%1: cannot write the file (%2)")
                .arg(QDir::toNativeSeparators(path), f.errorString());
    }
    return Done{};
}

} // namespace vn2
