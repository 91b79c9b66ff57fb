// Comparing two files of one kind field by field, in the order of the dump: each record's name,
// then its fields in the schema's order, an array slot by slot.
#include <string>
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

QString latin(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// A value as the dump writes it.
QString text(const Json& v) {
    return QString::fromStdString(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

class Differ {
public:
    Differ(DiffOutcome& o, const EditModel& a, const EditModel& b) : o_(o), a_(a), b_(b) {}

    // One record's name and fields; what a patch may set goes into patchRecord.
    void record(const RecordSchema& s, int n, const QString& label, const QString& name,
                Json& patchRecord) {
        // A knight named by its 騎士No in the first file, beside the index.
        const QString number = RecordNumber(s, a_, n);
        if (s.name) {
            const QString& na = s.name->valueIn(a_, n);
            const QString& nb = s.name->valueIn(b_, n);
            // Names are never written, so a patch never carries them.
            if (na != nb)
                o_.changes.push_back({label, name, latin(s.name->name),
                                      text(Json(na.toStdString())), text(Json(nb.toStdString())),
                                      number});
        }
        for (std::size_t i = 0; i < s.fields.size(); ++i) {
            const FieldSchema& f = s.fields[i];
            if (!f.presentIn(a_.DataFileKind))
                continue;
            const std::string key(f.name);
            if (f.slot < 0) {
                const int va = f.valueIn(a_, n), vb = f.valueIn(b_, n);
                if (va != vb) {
                    o_.changes.push_back({label, name, latin(f.name), QString::number(va),
                                          QString::number(vb), number});
                    if (f.settable())
                        patchRecord[key] = vb;
                }
                continue;
            }
            Json perSlot = Json::object();
            for (int j = 0; j < f.slotCount; ++j) {
                const FieldSchema& slot = s.fields[i + static_cast<std::size_t>(j)];
                const int va = slot.valueIn(a_, n), vb = slot.valueIn(b_, n);
                if (va == vb)
                    continue;
                o_.changes.push_back({label, name,
                                      QStringLiteral("%1[%2]").arg(latin(f.name)).arg(j),
                                      QString::number(va), QString::number(vb), number});
                perSlot[std::to_string(j)] = vb;
            }
            if (!perSlot.empty() && f.settable())
                patchRecord[key] = std::move(perSlot);
            i += static_cast<std::size_t>(f.slotCount) - 1;
        }
    }

    void records(const RecordSchema& s) {
        const std::string section(s.jsonName);
        const int ca = s.recordCount(a_), cb = s.recordCount(b_);
        if (ca != cb)
            o_.other << QStringLiteral("%1: %2 records -> %3 records")
                            .arg(latin(s.jsonName))
                            .arg(ca)
                            .arg(cb);
        Json patchSection = Json::object();
        for (int n = 0; n < ca && n < cb; ++n) {
            Json patchRecord = Json::object();
            record(s, n, QStringLiteral("%1[%2]").arg(latin(s.jsonName)).arg(n),
                   s.name ? s.name->valueIn(a_, n) : QString(), patchRecord);
            if (!patchRecord.empty())
                patchSection[std::to_string(n)] = std::move(patchRecord);
        }
        if (!patchSection.empty())
            o_.patch[section] = std::move(patchSection);
    }

private:
    DiffOutcome& o_;
    const EditModel& a_;
    const EditModel& b_;
};

} // namespace

DiffOutcome Diff(const EditModel& a, bool aValid, const EditModel& b, bool bValid) {
    DiffOutcome o;
    o.patch = Json::object();
    o.patch["format"] = FormatVersion;
    o.patch["kind"] = std::string(KindName(a.DataFileKind));
    if (aValid != bValid)
        o.other << QStringLiteral("valid: %1 -> %2")
                       .arg(aValid ? QLatin1String("true") : QLatin1String("false"),
                            bValid ? QLatin1String("true") : QLatin1String("false"));
    Differ d(o, a, b);
    for (RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (!s.presentIn(a.DataFileKind))
            continue;
        if (s.capacity > 1) {
            d.records(s);
            continue;
        }
        // A kind of one record is an object of fields.
        Json patchRecord = Json::object();
        d.record(s, 0, latin(s.jsonName), QString(), patchRecord);
        if (!patchRecord.empty())
            o.patch[std::string(s.jsonName)] = std::move(patchRecord);
    }
    return o;
}

} // namespace vn2::tool
