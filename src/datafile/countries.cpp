// The countries' sums, from the field tables' members.
#include "datafile/countries.h"

#include <QCoreApplication>

#include "codes/codes.h"
#include "datafile/schema.h"

namespace vn2 {

namespace {

// The members whose sum is a city's troop count. Order does not matter here, since all of them go
// into the one Troops measure.
constexpr std::array<int City::*, 11> Troops{
    &City::Sensi, &City::Madousi, &City::Souryo,    &City::Touzoku, &City::Suraimu, &City::Goburinn,
    &City::Hapii, &City::Rizard,  &City::Sukeruton, &City::Zonbi,   &City::Waito};
// Order matters: entry i is added to the measure i places after CountryMeasure::Int, so this list
// and those enumerators must run in the same order without gaps.
constexpr std::array<int Knight::*, 6> Stats{&Knight::Int,     &Knight::Offence,  &Knight::Magic,
                                             &Knight::Defence, &Knight::MDefence, &Knight::Agi};

// The measure's number is the index into `value`. The amount is taken as qint64, so int members
// are widened before they are summed.
void add(CountryStrength& s, CountryMeasure m, qint64 v) {
    s.value[static_cast<std::size_t>(m)] += v;
}

} // namespace

// Builds one entry per country code, then goes once over the cities and once over the knights,
// adding each to its owner's entry. A country that owns nothing stays in the result with zero
// sums.
std::vector<CountryStrength> CompareCountries(const EditModel& model) {
    const bool save = model.DataFileKind == DataFileKind::Save;
    // A scenario's countries are the codes a city may belong to.
    const RecordSchema& cities = SchemaOf(RecordKind::City);
    const int owners =
        cities.fields[static_cast<std::size_t>(cities.fieldIndex("CitySyozoku"))].max;
    // The field's maximum is itself a valid code, hence the + 1: a maximum of 7 gives 8 countries,
    // codes 0 to 7. A save brings its own count, which `model.countries` must cover.
    const int count = save ? model.countryCount : owners + 1;
    std::vector<CountryStrength> out;
    for (int code = 0; code < count; ++code)
        out.push_back({code,
                       save ? model.countries[static_cast<std::size_t>(code)].CountryName
                            : GetCountryName(code),
                       {}});
    // Entries were pushed in code order, so a code is also its index. The pointer goes into `out`,
    // which must not grow from here on. A code outside the range gives null, and its city or
    // knight counts for no country.
    const auto of = [&](int code) -> CountryStrength* {
        return code >= 0 && code < count ? &out[static_cast<std::size_t>(code)] : nullptr;
    };
    for (const City& c : model.cities) {
        CountryStrength* s = of(c.CitySyozoku);
        if (!s)
            continue;
        add(*s, CountryMeasure::Cities, 1);
        for (int City::*t : Troops)
            add(*s, CountryMeasure::Troops, c.*t);
        add(*s, CountryMeasure::Money, c.Money);
        add(*s, CountryMeasure::Food, c.Food);
        add(*s, CountryMeasure::ChikusekiMP, c.ChikusekiMP);
    }
    for (const Knight& k : model.knights) {
        CountryStrength* s = of(k.Syozoku);
        if (!s)
            continue;
        add(*s, CountryMeasure::Knights, 1);
        add(*s, CountryMeasure::Levels, k.Lv);
        // i = 0 adds to Int, i = 5 to Agi.
        for (std::size_t i = 0; i < Stats.size(); ++i)
            add(*s, static_cast<CountryMeasure>(static_cast<int>(CountryMeasure::Int) + int(i)),
                k.*Stats[i]);
    }
    return out;
}

// Measures that sum one member mostly take that field's caption from the schema; counts, troops
// and levels have captions of their own.
QString CountryMeasureCaption(CountryMeasure m) {
    const auto field = [](RecordKind kind, const char* name) {
        const RecordSchema& s = SchemaOf(kind);
        return s.fields[static_cast<std::size_t>(s.fieldIndex(name))].caption();
    };
    switch (m) {
    case CountryMeasure::Cities:
        return QCoreApplication::translate("vn2::Countries", "都市");
    case CountryMeasure::Knights:
        return QCoreApplication::translate("vn2::Countries", "騎士");
    case CountryMeasure::Troops:
        return QCoreApplication::translate("vn2::Countries", "兵数");
    case CountryMeasure::Money:
        return field(RecordKind::City, "Money");
    case CountryMeasure::Food:
        return field(RecordKind::City, "Food");
    case CountryMeasure::ChikusekiMP:
        return field(RecordKind::City, "ChikusekiMP");
    case CountryMeasure::Levels:
        return QCoreApplication::translate("vn2::Countries", "LV計");
    case CountryMeasure::Int:
        return field(RecordKind::Knight, "Int");
    case CountryMeasure::Offence:
        return field(RecordKind::Knight, "Offence");
    case CountryMeasure::Magic:
        return field(RecordKind::Knight, "Magic");
    case CountryMeasure::Defence:
        return field(RecordKind::Knight, "Defence");
    case CountryMeasure::MDefence:
        return field(RecordKind::Knight, "MDefence");
    case CountryMeasure::Agi:
        // Leaves the switch for the return below it, so that every path returns a caption.
        break;
    }
    return field(RecordKind::Knight, "Agi");
}

} // namespace vn2
