// The dump: the model as JSON, keys in the order of the field tables, one record per line.
#include <string>
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

std::string key(std::string_view name) {
    return std::string(name);
}

template <class Record, std::size_t N>
void addFields(Json& o, const std::array<FieldDef<Record>, N>& table, const Record& r) {
    for (const auto& f : table)
        o[key(f.name)] = r.*f.member;
}

template <class Record, std::size_t N>
void addSlots(Json& o, const ArrayFieldDef<Record, N>& a, const Record& r) {
    Json list = Json::array();
    for (int v : r.*a.member)
        list.push_back(v);
    o[key(a.name)] = std::move(list);
}

template <class Record> void addName(Json& o, const NameDef<Record>& n, const Record& r) {
    o[key(n.name)] = (r.*n.member).toStdString();
}

// Names decoded from the file are valid UTF-16, but a replacement keeps a dump from ever failing.
std::string text(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace

Json DumpDocument(const EditModel& model, bool valid) {
    const bool isSave = LayoutOf(model.DataFileKind).isSave;
    Json top = Json::object();
    top["format"] = FormatVersion;
    top["kind"] = key(KindName(model.DataFileKind));
    top["valid"] = valid;
    if (isSave) {
        Json g = Json::object();
        addFields(g, GlobalFields, model.global);
        top["global"] = std::move(g);
    }

    Json cities = Json::array();
    for (const City& c : model.cities) {
        Json o = Json::object();
        addName(o, CityName, c);
        addFields(o, CityFields, c);
        if (isSave)
            addSlots(o, CityKisiNo, c);
        cities.push_back(std::move(o));
    }
    top["cities"] = std::move(cities);

    Json knights = Json::array();
    for (const Knight& k : model.knights) {
        Json o = Json::object();
        addName(o, KnightName, k);
        addFields(o, KnightFields, k);
        knights.push_back(std::move(o));
    }
    top["knights"] = std::move(knights);

    if (isSave) {
        Json countries = Json::array();
        for (int n = 0; n < model.countryCount; ++n) {
            const Country& c = model.countries[static_cast<std::size_t>(n)];
            Json o = Json::object();
            addName(o, CountryName, c);
            addSlots(o, CountryItems, c);
            o[key(CountryNaiseiF.name)] = c.NaiseiF;
            countries.push_back(std::move(o));
        }
        top["countries"] = std::move(countries);
    }
    return top;
}

QString DumpJson(const EditModel& model, bool valid) {
    const Json top = DumpDocument(model, valid);
    std::string out = "{";
    bool first = true;
    for (const auto& [name, value] : top.items()) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += text(Json(name)) + ": ";
        if (value.is_array() && !value.empty()) {
            out += "[";
            bool firstRecord = true;
            for (const Json& record : value) {
                out += firstRecord ? "\n    " : ",\n    ";
                firstRecord = false;
                out += text(record);
            }
            out += "\n  ]";
        } else {
            out += text(value);
        }
    }
    out += "\n}\n";
    return QString::fromStdString(out);
}

} // namespace vn2::tool
