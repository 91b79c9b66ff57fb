// The countries of a file side by side: what each holds in cities and knights, summed from the
// records, for the comparison window.
#pragma once

#include <array>
#include <vector>

#include <QString>

#include "datafile/editmodel.h"

namespace vn2 {

// The measures, in the order the comparison shows them.
enum class CountryMeasure {
    Cities,
    Knights,
    Troops, // the eleven troop fields of its cities
    Money,
    Food,
    ChikusekiMP,
    Levels, // its knights' LV
    Int,
    Offence,
    Magic,
    Defence,
    MDefence,
    Agi,
};
inline constexpr int CountryMeasureCount = 13;

struct CountryStrength {
    int code;     // the country's code, as cities' and knights' 所属国 hold it
    QString name; // the save's country name; a scenario's: the code table's
    std::array<qint64, CountryMeasureCount> value{};
    qint64 operator[](CountryMeasure m) const { return value[static_cast<std::size_t>(m)]; }
};

// One entry per country of the file: a save's countries before the first empty name, a
// scenario's every country a city may belong to; a city counts for its 所属国, a knight for its.
std::vector<CountryStrength> CompareCountries(const EditModel& model);

// The measure's caption as the interface shows it: "都市", "兵数", "攻撃力".
QString CountryMeasureCaption(CountryMeasure m);

} // namespace vn2
