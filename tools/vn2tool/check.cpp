// vn2tool check: the hints where a file disagrees with itself, worded as the editor's window
// words them.
#include <string>
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

QString latin(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// "knights[30]", "global"; and "Syozai", "SyozokuKisiNo[5]", as dump and diff name them.
QString recordKey(const FieldRef& ref) {
    // A kind that holds one record, as "global" does, gets its bare name; the index is added only
    // where capacity is above 1.
    const RecordSchema& s = SchemaOf(ref.kind);
    return s.capacity > 1 ? QStringLiteral("%1[%2]").arg(latin(s.jsonName)).arg(ref.record)
                          : latin(s.jsonName);
}

QString fieldKey(const FieldRef& ref) {
    // The field number indexes the schema's table directly, so it must be a table entry:
    // NameField, which diff labels apart, has no case here.
    const FieldSchema& f = SchemaOf(ref.kind).fields[static_cast<std::size_t>(ref.field)];
    return f.slot < 0 ? latin(f.name) : QStringLiteral("%1[%2]").arg(latin(f.name)).arg(f.slot);
}

Json place(const FieldRef& ref) {
    Json j = Json::object();
    j["record"] = recordKey(ref).toStdString();
    j["field"] = fieldKey(ref).toStdString();
    return j;
}

} // namespace

// Returns one line per hint, each ending in a newline, and an empty string when there are none.
QString HintLines(const QString& file, const EditModel& model) {
    QString out;
    for (const Hint& h : FindHints(model))
        out += file + QStringLiteral(": ") + DescribeHint(model, h) + u'\n';
    return out;
}

// The caller's valid flag is only reported; it does not change which hints are listed.
Json HintsJson(const QString& file, const EditModel& model, bool valid) {
    Json o = Json::object();
    o["file"] = file.toStdString();
    o["kind"] = std::string(KindName(model.DataFileKind));
    o["valid"] = valid;
    Json hints = Json::array();
    for (const Hint& h : FindHints(model)) {
        Json j = Json::object();
        j["hint"] = std::string(HintKindName(h.kind));
        // Merges "record" and "field" into the hint's own object, while the places under "also"
        // stay separate objects.
        j.update(place(h.at));
        // Knight 0 is a real index; a negative one means no knight, and both keys are left out.
        if (h.knight >= 0) {
            j["knight"] = h.knight;
            j["KisiNo"] = model.knights[static_cast<std::size_t>(h.knight)].KisiNo;
        }
        Json also = Json::array();
        for (const FieldRef& ref : h.also)
            also.push_back(place(ref));
        if (!also.empty())
            j["also"] = std::move(also);
        j["fixable"] = h.fixable;
        j["text"] = DescribeHint(model, h).toStdString();
        hints.push_back(std::move(j));
    }
    // Written even when empty, unlike "also".
    o["hints"] = std::move(hints);
    return o;
}

} // namespace vn2::tool
