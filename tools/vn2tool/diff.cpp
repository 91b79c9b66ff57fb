// Comparing two files of one kind through their dumps, field by field in the order of the tables.
#include <string>
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString text(const Json& v) {
    return qs(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Whether a patch may set the field: names, Sex, KisiNo and the derived Kibo it may not.
bool settable(const std::string& section, const std::string& key) {
    for (RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (s.jsonName != section)
            continue;
        for (const FieldSchema& f : s.fields)
            if (f.name == key)
                return f.settable();
    }
    return false;
}

class Differ {
public:
    explicit Differ(DiffOutcome& o) : o_(o) {}

    // The members of two records (or of global), in the first one's order.
    void fields(const std::string& section, const QString& record, const QString& name,
                const Json& a, const Json& b, Json& patchRecord) {
        for (const auto& [key, va] : a.items()) {
            const Json& vb = b.at(key);
            if (va == vb)
                continue;
            const bool set = settable(section, key);
            if (va.is_array()) {
                Json perSlot = Json::object();
                for (std::size_t j = 0; j < va.size(); ++j) {
                    if (va[j] == vb[j])
                        continue;
                    o_.changes.push_back({record, name,
                                          QStringLiteral("%1[%2]").arg(qs(key)).arg(j), text(va[j]),
                                          text(vb[j])});
                    perSlot[std::to_string(j)] = vb[j];
                }
                if (set)
                    patchRecord[key] = std::move(perSlot);
            } else {
                o_.changes.push_back({record, name, qs(key), text(va), text(vb)});
                if (set)
                    patchRecord[key] = vb;
            }
        }
    }

    void records(const std::string& section, const Json& a, const Json& b) {
        if (!a.contains(section))
            return;
        const Json& ra = a.at(section);
        const Json& rb = b.at(section);
        if (ra.size() != rb.size())
            o_.other << QStringLiteral("%1: %2 records -> %3 records")
                            .arg(qs(section))
                            .arg(ra.size())
                            .arg(rb.size());
        Json patchSection = Json::object();
        for (std::size_t n = 0; n < ra.size() && n < rb.size(); ++n) {
            // The name is each record's first member.
            const QString name = qs(ra[n].begin()->get<std::string>());
            Json patchRecord = Json::object();
            fields(section, QStringLiteral("%1[%2]").arg(qs(section)).arg(n), name, ra[n], rb[n],
                   patchRecord);
            if (!patchRecord.empty())
                patchSection[std::to_string(n)] = std::move(patchRecord);
        }
        if (!patchSection.empty())
            o_.patch[section] = std::move(patchSection);
    }

private:
    DiffOutcome& o_;
};

} // namespace

DiffOutcome Diff(const EditModel& a, bool aValid, const EditModel& b, bool bValid) {
    const Json da = DumpDocument(a, aValid);
    const Json db = DumpDocument(b, bValid);
    DiffOutcome o;
    o.patch = Json::object();
    o.patch["format"] = da.at("format");
    o.patch["kind"] = da.at("kind");
    if (aValid != bValid)
        o.other
            << QStringLiteral("valid: %1 -> %2").arg(text(da.at("valid")), text(db.at("valid")));
    Differ d(o);
    for (RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        const std::string section(s.jsonName);
        if (s.capacity > 1) {
            d.records(section, da, db);
            continue;
        }
        // A kind of one record is an object of fields.
        if (!da.contains(section))
            continue;
        Json patchRecord = Json::object();
        d.fields(section, qs(section), QString(), da.at(section), db.at(section), patchRecord);
        if (!patchRecord.empty())
            o.patch[section] = std::move(patchRecord);
    }
    return o;
}

} // namespace vn2::tool
