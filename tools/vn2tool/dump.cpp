// The dump: the model as JSON, keys in the order of the field tables, one record per line.
#include <string>
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

std::string key(std::string_view name) {
    return std::string(name);
}

// One record as an object: its name, then its fields in the schema's order, an array's slots
// as one list.
Json recordObject(const RecordSchema& s, const EditModel& model, int record) {
    Json o = Json::object();
    if (s.name)
        o[key(s.name->name)] = s.name->valueIn(model, record).toStdString();
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        const FieldSchema& f = s.fields[i];
        if (!f.presentIn(model.DataFileKind))
            continue;
        if (f.slot < 0) {
            o[key(f.name)] = f.valueIn(model, record);
            continue;
        }
        Json list = Json::array();
        for (int j = 0; j < f.slotCount; ++j)
            list.push_back(s.fields[i + static_cast<std::size_t>(j)].valueIn(model, record));
        o[key(f.name)] = std::move(list);
        i += static_cast<std::size_t>(f.slotCount) - 1;
    }
    return o;
}

// Names decoded from the file are valid UTF-16, but a replacement keeps a dump from ever failing.
std::string text(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace

Json DumpDocument(const EditModel& model, bool valid) {
    Json top = Json::object();
    top["format"] = FormatVersion;
    top["kind"] = key(KindName(model.DataFileKind));
    top["valid"] = valid;
    for (RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (!s.presentIn(model.DataFileKind))
            continue;
        // A kind of one record is an object of its own, the others lists of records.
        if (s.capacity == 1) {
            top[key(s.jsonName)] = recordObject(s, model, 0);
            continue;
        }
        Json records = Json::array();
        for (int n = 0; n < s.recordCount(model); ++n)
            records.push_back(recordObject(s, model, n));
        top[key(s.jsonName)] = std::move(records);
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
