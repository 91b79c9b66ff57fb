// Lookups from a code to the name shown to the user.
#include "codes/codes.h"

namespace vn2 {
namespace {

template <std::size_t N> QString Lookup(const std::array<std::u16string_view, N>& table, int code) {
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return QString();
    return QStringView(table[static_cast<std::size_t>(code)]).toString();
}

} // namespace

QString GetChiiName(int code) {
    return Lookup(ChiiNames, code);
}
QString GetStatusName(int code) {
    return Lookup(StatusNames, code);
}
QString GetClassName(int code) {
    return Lookup(ClassNames, code);
}
QString GetCountryName(int code) {
    return Lookup(CountryNames, code);
}

} // namespace vn2
