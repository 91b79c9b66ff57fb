// The schema of each record kind, flattened at compile time from the field tables of layout.h.
#include "datafile/schema.h"

#include <QCoreApplication>

#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>

#include "codes/codes.h"

namespace vn2 {

namespace {

// Leads from a record type to its place in the model, so the accessors below can be written once
// for all kinds. The general form has no body: a new record type needs a specialisation of its
// own. The index is not checked.
template <class Record> Record& recordIn(EditModel& m, int r);
template <> Knight& recordIn<Knight>(EditModel& m, int r) {
    return m.knights[static_cast<std::size_t>(r)];
}
template <> City& recordIn<City>(EditModel& m, int r) {
    return m.cities[static_cast<std::size_t>(r)];
}
template <> Country& recordIn<Country>(EditModel& m, int r) {
    return m.countries[static_cast<std::size_t>(r)];
}
// There is one set of globals, so the record number is ignored.
template <> Globals& recordIn<Globals>(EditModel& m, int) {
    return m.global;
}

// One function for each table entry: table and index are template arguments, which leaves the
// plain signature that FieldSchema::at can point to. It returns a reference, so the same accessor
// serves reading and writing.
template <const auto& Table, std::size_t I> int& scalarAt(EditModel& m, int r) {
    using Record = typename std::remove_cvref_t<decltype(Table[I])>::RecordType;
    return recordIn<Record>(m, r).*(Table[I].member);
}

// Like scalarAt, with the slot number built in, so a slot of an array looks like a field of its
// own to the callers.
template <const auto& Array, std::size_t J> int& slotAt(EditModel& m, int r) {
    using Record = typename std::remove_cvref_t<decltype(Array)>::RecordType;
    return (recordIn<Record>(m, r).*(Array.member))[J];
}

template <const auto& Name> QString& nameAt(EditModel& m, int r) {
    using Record = typename std::remove_cvref_t<decltype(Name)>::RecordType;
    return recordIn<Record>(m, r).*(Name.member);
}

// Copies a table entry into the common form. It sets neither slot nor arrayText, which is how the
// caption methods tell a plain field from a slot of an array.
template <class Def>
constexpr FieldSchema scalar(const Def& f, bool saveOnly, int& (*at)(EditModel&, int)) {
    FieldSchema s;
    s.name = f.name;
    s.width = f.width;
    s.edit = f.edit;
    s.min = f.min;
    s.max = f.max;
    s.pick = f.pick;
    s.maxGroup = f.maxGroup;
    // maxSets is asked only of a field that belongs to a maximum group; the others hold 0 here.
    s.maxValue = f.maxGroup == NoMaxGroup ? 0 : f.maxSets();
    s.saveOnly = saveOnly;
    s.k = f.k;
    s.kSave = f.kSave;
    s.text = f.caption;
    s.at = at;
    return s;
}

// Expands the table entry by entry at compile time. SaveOnly holds for the whole table, so a field
// that differs from its neighbours in this needs a table of its own, as CountryFlagFields shows.
template <const auto& Table, bool SaveOnly> constexpr auto scalars() {
    constexpr std::size_t N = std::tuple_size_v<std::remove_cvref_t<decltype(Table)>>;
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<FieldSchema, N>{{scalar(Table[I], SaveOnly, &scalarAt<Table, I>)...}};
    }
    (std::make_index_sequence<N>{});
}

// Turns one array definition into a field for each slot. All of them share name, width and range
// and differ in slot number, position, caption and accessor.
template <const auto& Array> constexpr auto slotFields() {
    constexpr std::size_t N = std::remove_cvref_t<decltype(Array)>::size;
    const auto slot = [](std::size_t j, int& (*at)(EditModel&, int)) {
        FieldSchema s;
        s.name = Array.name;
        s.slot = static_cast<int>(j);
        s.width = Array.width;
        s.edit = Edit::Number;
        s.min = Array.min;
        s.max = Array.max;
        s.maxGroup = Array.filledByMax(j) ? Array.maxGroup : NoMaxGroup;
        s.maxValue = Array.filledByMax(j) ? Array.max : 0;
        // True only where the array has a maximum group but this slot is left out of it. In an
        // array with no group at all, no slot is fixed.
        s.fixed = Array.maxGroup != NoMaxGroup && !Array.filledByMax(j);
        s.saveOnly = Array.saveOnly;
        // Slots lie a constant step apart: with a step of 2, slot 3 comes 6 after slot 0.
        s.k = Array.k + static_cast<int>(j) * Array.step;
        s.slotCount = static_cast<int>(N);
        s.arrayText = Array.caption;
        s.what = Array.what;
        // Slots with captions of their own carry them in gameName and leave text unset. The others
        // share the array's caption and are told apart by a number, which caption() adds.
        if constexpr (!Array.slotCaptions.empty()) {
            s.gameName = Array.slotCaptions[j];
        } else {
            s.text = Array.caption;
            s.numbered = true;
        }
        s.at = at;
        return s;
    };
    return [&]<std::size_t... J>(std::index_sequence<J...>) {
        return std::array<FieldSchema, N>{{slot(J, &slotAt<Array, J>)...}};
    }
    (std::make_index_sequence<N>{});
}

// Puts the parts one behind the other. The comma fold runs from left to right, so i is where the
// next part starts: parts of 3 and 2 fields are copied to 0 and 3, and i ends at 5.
template <std::size_t... N> constexpr auto join(const std::array<FieldSchema, N>&... parts) {
    std::array<FieldSchema, (N + ...)> out{};
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(i)), i += N),
     ...);
    return out;
}

constexpr std::array<FieldDef<Country>, 1> CountryFlagFields{{CountryNaiseiF}};

// The order of the parts here decides the field indices that value, setValue and fieldOffset take
// and fieldIndex returns. The arrays must stay at namespace scope, as they also serve as template
// arguments of decodeRecord.
constexpr auto KnightSchemaFields = scalars<KnightFields, false>();
constexpr auto CitySchemaFields = join(scalars<CityFields, false>(), slotFields<CityKisiNo>());
constexpr auto CountrySchemaFields =
    join(slotFields<CountryItems>(), scalars<CountryFlagFields, true>());
constexpr auto GlobalSchemaFields = scalars<GlobalFields, true>();

template <const auto& Fields, bool IsSave, std::size_t I>
void decodeOne(EditModel& m, int r, const unsigned char* p) {
    // A compile-time copy, because the width is needed as a template argument. In a scenario a
    // save-only field is not read at all and keeps the value the model held before.
    constexpr FieldSchema f = Fields[I];
    if constexpr (!f.saveOnly || IsSave)
        f.at(m, r) = DecodeField<f.width>(p + f.offsetFor(IsSave));
}

// A call per field through its accessor would cost more than the reads themselves.
template <const auto& Fields>
void decodeRecord(EditModel& m, int r, const unsigned char* p, DataFileKind file) {
    // The file kind is tested once for each record and then becomes a template argument, so the
    // unrolled field reads contain no test of it.
    const auto all = [&]<bool IsSave, std::size_t... I>(std::index_sequence<I...>) {
        (decodeOne<Fields, IsSave, I>(m, r, p), ...);
    };
    constexpr auto indices = std::make_index_sequence<Fields.size()>{};
    if (file == DataFileKind::Save)
        all.template operator()<true>(indices);
    else
        all.template operator()<false>(indices);
}

constexpr std::array<MaxGroup, 3> KnightMaxGroups{{{"cmdExp"}, {"cmdHpMp"}, {"cmdStatus"}}};
constexpr std::array<MaxGroup, 3> CityMaxGroups{{{"cmdCity"}, {"cmdHeika"}, {"cmdHeika2"}}};
constexpr std::array<MaxGroup, 1> CountryMaxGroups{{{"cmdItemMax"}}};

// Named objects, because the rows of Schemas hold their addresses.
constexpr NameSchema KnightNameSchema{KnightName.name, KnightName.bytes, KnightName.caption,
                                      &nameAt<KnightName>};
constexpr NameSchema CityNameSchema{CityName.name, CityName.bytes, CityName.caption,
                                    &nameAt<CityName>};
constexpr NameSchema CountryNameSchema{CountryName.name, CountryName.bytes, CountryName.caption,
                                       &nameAt<CountryName>};

// One row for each record kind, found by position. The globals have no name schema, so whoever
// uses a row's name has to test the pointer first, as recordName and RecordLength do.
constexpr RecordSchema Schemas[] = {
    {RecordKind::Knight, "knights", "knight", QT_TRANSLATE_NOOP("vn2::Record", "騎士"),
     &KnightNameSchema, KnightSchemaFields, KnightMaxGroups, KnightCount, false, false,
     &decodeRecord<KnightSchemaFields>},
    {RecordKind::City, "cities", "city", QT_TRANSLATE_NOOP("vn2::Record", "都市"), &CityNameSchema,
     CitySchemaFields, CityMaxGroups, CityCount, false, false, &decodeRecord<CitySchemaFields>},
    {RecordKind::Country, "countries", "country", QT_TRANSLATE_NOOP("vn2::Record", "国"),
     &CountryNameSchema, CountrySchemaFields, CountryMaxGroups, CountryCount, true, true,
     &decodeRecord<CountrySchemaFields>},
    {RecordKind::Global,
     "global",
     "global",
     QT_TRANSLATE_NOOP("vn2::Record", "その他"),
     nullptr,
     GlobalSchemaFields,
     {},
     1,
     true,
     false,
     &decodeRecord<GlobalSchemaFields>},
};

// SchemaOf indexes the table by the kind's value, and every kind is in RecordKinds once.
constexpr bool schemasInKindOrder() {
    // A missing row would let SchemaOf index past the end of the table.
    if (std::size(Schemas) != RecordKindCount)
        return false;
    for (std::size_t i = 0; i < std::size(Schemas); ++i) {
        if (static_cast<std::size_t>(Schemas[i].kind) != i)
            return false;
        // Counts the kind in RecordKinds: 0 means that loops such as the one in ReadLength would
        // pass it over, 2 that they would handle it twice.
        int listed = 0;
        for (RecordKind k : RecordKinds)
            listed += k == Schemas[i].kind ? 1 : 0;
        if (listed != 1)
            return false;
    }
    return true;
}
static_assert(schemasInKindOrder(), "Schemas[] must hold every RecordKind in the enum's order");

QString fromU16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A caption in the interface's language: the tables hold the Japanese texts, marked for the
// translation under "vn2::Field" (a record kind's under "vn2::Record").
QString shown(std::string_view text, const char* context = "vn2::Field") {
    // translate needs a text that ends in a zero byte, which a string_view does not promise; the
    // temporary string supplies it and lives until the call is done. Without a translation the
    // Japanese text comes back.
    return QCoreApplication::translate(context, std::string(text).c_str());
}

// The countries of the lists, codes 0 to last: by the save's own names for the countries it
// holds (as its country list names them), by the code table's otherwise; "02:name" with the code.
void countries(std::vector<std::pair<int, QString>>& out, int last, const EditModel& model,
               bool withCode) {
    // The last code is included: with last at 8 the list has nine entries. Code 2 reads "02:" and
    // the name, or the name alone without the code.
    for (int code = 0; code <= last; ++code) {
        const QString name = CountryNameOf(model, code);
        out.emplace_back(code, withCode
                                   ? QStringLiteral("%1:").arg(code, 2, 10, QLatin1Char('0')) + name
                                   : name);
    }
}

void named(std::vector<std::pair<int, QString>>& out, std::size_t count, QString (*nameOf)(int)) {
    for (int code = 0; code < static_cast<int>(count); ++code)
        out.emplace_back(code, nameOf(code));
}

// A player and a city belong to a real country; only a knight can be of "不明" (code 9).
constexpr int LastRealCountry = 8;

} // namespace

// A slot's own caption comes first and is shown untranslated. A numbered slot counts from 0 inside
// and from 1 on the page, so slot 4 of an array is shown with " 5" behind the caption.
QString FieldSchema::caption() const {
    if (!gameName.empty())
        return fromU16(gameName);
    if (!numbered)
        return shown(text);
    return shown(text) + QStringLiteral(" %1").arg(slot + 1);
}

// The caption without a slot number, for the array as a whole. A negative slot marks a plain
// field, which has no arrayText and gives its own text.
QString FieldSchema::arrayCaption() const {
    return shown(slot < 0 ? text : arrayText);
}

// Makes the same choices as caption() but skips the translation, so the result does not depend on
// the interface's language. A change to the order of the cases belongs in both.
QString FieldSchema::japaneseCaption() const {
    if (!gameName.empty())
        return fromU16(gameName);
    if (!numbered)
        return fromUtf8(text);
    return fromUtf8(text) + QStringLiteral(" %1").arg(slot + 1);
}

QString FieldSchema::japaneseArrayCaption() const {
    return fromUtf8(slot < 0 ? text : arrayText);
}

QString NameSchema::caption() const {
    return shown(text);
}

QString NameSchema::japaneseCaption() const {
    return fromUtf8(text);
}

QString RecordSchema::caption() const {
    return shown(text, "vn2::Record");
}

// The globals have no entry in the layout and get {0, 0}.
Placement RecordSchema::placement(DataFileKind file) const {
    const KindLayout l = LayoutOf(file);
    switch (kind) {
    case RecordKind::Knight:
        return l.knights;
    case RecordKind::City:
        return l.cities;
    case RecordKind::Country:
        return l.countries;
    case RecordKind::Global:
        break;
    }
    return {0, 0};
}

// The number of records in use, not the room for them: DecodeDataFile stops at the first empty
// country name, so an empty name at index 6 gives 6 countries. A kind that the file lacks has
// none.
int RecordSchema::recordCount(const EditModel& model) const {
    if (!presentIn(model.DataFileKind))
        return 0;
    return kind == RecordKind::Country ? model.countryCount : capacity;
}

QString RecordSchema::recordName(const EditModel& model, int record) const {
    return name ? name->valueIn(model, record) : QString();
}

// Does not ask whether the field is present in this kind of file; the caller has to know that, and
// the indices must be in range.
qint64 RecordSchema::fieldOffset(DataFileKind file, int record, int field) const {
    const FieldSchema& f = fields[static_cast<std::size_t>(field)];
    return recordStart(file, record) + f.offsetFor(file == DataFileKind::Save);
}

int RecordSchema::value(const EditModel& model, int record, int field) const {
    return fields[static_cast<std::size_t>(field)].valueIn(model, record);
}

// Stores the number as given: min, max and fixed are not looked at here, so the value has to be
// checked beforehand.
void RecordSchema::setValue(EditModel& model, int record, int field, int v) const {
    fields[static_cast<std::size_t>(field)].at(model, record) = v;
}

// Name and slot must both match, since all slots of an array share one name. The -1 for no match
// must not be passed on as an index: the cast to an unsigned type would make it huge.
int RecordSchema::fieldIndex(std::string_view fieldName, int slot) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName && fields[i].slot == slot)
            return static_cast<int>(i);
    return -1;
}

const RecordSchema& SchemaOf(RecordKind kind) {
    return Schemas[static_cast<std::size_t>(kind)];
}

// The end of the furthest item, whatever the order of the fields: a name of 12 bytes and a
// two-byte field at 20 give 22. This can be less than the distance from one record to the next.
int RecordLength(const RecordSchema& schema, DataFileKind file) {
    int end = schema.name ? schema.name->bytes : 0;
    for (const FieldSchema& f : schema.fields)
        if (f.presentIn(file))
            end = std::max(end, f.offsetFor(file == DataFileKind::Save) + BytesOf(f.width));
    return end;
}

// The last record counts only up to its last known byte, so a file may end before the unused rest
// of that record. With records 50 apart from 100 on, room for 3 and a length of 22, that is 222
// and not 250. DecodeDataFile fills the remainder with zeros.
qint64 ReadLength(DataFileKind kind) {
    qint64 end = 0;
    for (RecordKind rk : RecordKinds) {
        const RecordSchema& s = SchemaOf(rk);
        if (s.presentIn(kind))
            end = std::max(end, s.recordStart(kind, s.capacity - 1) + RecordLength(s, kind));
    }
    return end;
}

// Tells which records' names a pick list is built from, and so which renaming can change its
// texts. The other sources have fixed names or none and give nullopt.
std::optional<RecordKind> NamedBy(PickSource source) {
    switch (source) {
    case PickSource::City:
        return RecordKind::City;
    case PickSource::Country:
    case PickSource::RealCountry:
    case PickSource::PlayCountry:
        return RecordKind::Country;
    default:
        break;
    }
    return std::nullopt;
}

// The file kind is tested before the count, because DecodeDataFile leaves countryCount alone when
// a file has no country records, and it may still be that of an earlier save. A code past the
// save's countries gets its name from the code table.
QString CountryNameOf(const EditModel& model, int code) {
    if (model.DataFileKind == DataFileKind::Save && code >= 0 && code < model.countryCount)
        return model.countries[static_cast<std::size_t>(code)].CountryName;
    return GetCountryName(code);
}

// Pairs of code and text in the order of the codes. The city and country lists follow the model's
// current names, so a list kept by a caller goes stale when a record is renamed or another file is
// read.
std::vector<std::pair<int, QString>> PickItems(PickSource source, const EditModel& model) {
    std::vector<std::pair<int, QString>> out;
    switch (source) {
    case PickSource::None:
        break;
    case PickSource::Chii:
        named(out, ChiiNames.size(), &GetChiiName);
        break;
    case PickSource::Status:
        named(out, StatusNames.size(), &GetStatusName);
        break;
    case PickSource::Class:
        named(out, ClassNames.size(), &GetClassName);
        break;
    case PickSource::Country:
        // One less than the size, because countries() includes the last code.
        countries(out, static_cast<int>(CountryNames.size()) - 1, model, true);
        break;
    case PickSource::RealCountry:
        countries(out, LastRealCountry, model, true);
        break;
    // The same codes as RealCountry, shown without the number in front.
    case PickSource::PlayCountry:
        countries(out, LastRealCountry, model, false);
        break;
    case PickSource::City:
        for (int n = 0; n < CityCount; ++n)
            out.emplace_back(n, QStringLiteral("%1:").arg(n, 2, 10, QLatin1Char('0')) +
                                    model.cities[static_cast<std::size_t>(n)].CityName);
        // The unknown city carries 22 in its data word but reads 23.
        out.emplace_back(CityCount, QStringLiteral("23:不明"));
        break;
    }
    return out;
}

} // namespace vn2
