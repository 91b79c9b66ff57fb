// The six pick lists built from the code tables: ranks, states, classes and countries.
#include "pages/picklists.h"

#include "codes/codes.h"

namespace vn2 {

namespace {

// A player and a city belong to a real country; only a knight can be of "不明" (code 9).
constexpr int LastRealCountry = 8;
constexpr int LastKnightCountry = static_cast<int>(CountryNames.size()) - 1;

// "05:グリムザク帝国(王国)": two digits, an ASCII colon, the name.
QString CountryWithCode(int code) {
    return QStringLiteral("%1:").arg(code, 2, 10, QLatin1Char('0')) + GetCountryName(code);
}

template <typename TextOf> void Fill(platform::PickList& list, int lastCode, TextOf textOf) {
    // Hidden while it fills, so that it is not redrawn once per item.
    const bool wasVisible = list.isVisible();
    if (wasVisible)
        list.hide();
    list.clear(); // leaves no selection, and appending keeps it so
    for (int code = 0; code <= lastCode; ++code)
        list.addItemWithData(textOf(code), code);
    if (wasVisible)
        list.show();
}

} // namespace

void FillChiiList(platform::PickList& list) {
    Fill(list, static_cast<int>(ChiiNames.size()) - 1, GetChiiName);
}

void FillStatusList(platform::PickList& list) {
    Fill(list, static_cast<int>(StatusNames.size()) - 1, GetStatusName);
}

void FillClassList(platform::PickList& list) {
    Fill(list, static_cast<int>(ClassNames.size()) - 1, GetClassName);
}

void FillPlayCountryList(platform::PickList& list) {
    Fill(list, LastRealCountry, GetCountryName);
}

void FillSyozokuList(platform::PickList& list) {
    Fill(list, LastKnightCountry, CountryWithCode);
}

void FillCountryFilterList(platform::PickList& list) {
    list.clear();
    list.addItemWithData(QStringLiteral("すべての国"), -1);
    for (int code = 0; code <= LastKnightCountry; ++code)
        list.addItemWithData(CountryWithCode(code), code);
    list.setListIndex(0);
}

void FillCitySyozokuList(platform::PickList& list) {
    Fill(list, LastRealCountry, CountryWithCode);
}

} // namespace vn2
