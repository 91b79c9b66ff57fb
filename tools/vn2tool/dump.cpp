// The dump: the model as JSON, keys in the order of the field tables, one record per line. The
// text is written straight from the schema walk, without a JSON tree in between: the tree cost
// most of a dump's time.
#include <charconv>
#include <string>
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

void appendInt(std::string& out, int v) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

// Names decoded from the file are UTF-16 that Qt turns into valid UTF-8; only the characters
// that JSON must escape are escaped, as nlohmann's dump does (short forms where JSON has them).
void appendString(std::string& out, std::string_view utf8) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += Hex[u >> 4];
                out += Hex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendKey(std::string& out, std::string_view name) {
    appendString(out, name);
    out += ':';
}

// One record as an object on one line: its name, then its fields in the schema's order, an
// array's slots as one list.
void appendRecord(std::string& out, const RecordSchema& s, const EditModel& model, int record) {
    out += '{';
    bool first = true;
    const auto separate = [&] {
        if (!first)
            out += ',';
        first = false;
    };
    if (s.name) {
        separate();
        appendKey(out, s.name->name);
        appendString(out, s.name->valueIn(model, record).toStdString());
    }
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        const FieldSchema& f = s.fields[i];
        if (!f.presentIn(model.DataFileKind))
            continue;
        separate();
        appendKey(out, f.name);
        if (f.slot < 0) {
            appendInt(out, f.valueIn(model, record));
            continue;
        }
        out += '[';
        for (int j = 0; j < f.slotCount; ++j) {
            if (j > 0)
                out += ',';
            appendInt(out, s.fields[i + static_cast<std::size_t>(j)].valueIn(model, record));
        }
        out += ']';
        i += static_cast<std::size_t>(f.slotCount) - 1;
    }
    out += '}';
}

} // namespace

std::string DumpText(const EditModel& model, bool valid) {
    std::string out;
    out.reserve(96 * 1024);
    out += "{\n  \"format\": ";
    appendInt(out, FormatVersion);
    out += ",\n  \"kind\": ";
    appendString(out, KindName(model.DataFileKind));
    out += ",\n  \"valid\": ";
    out += valid ? "true" : "false";
    for (RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (!s.presentIn(model.DataFileKind))
            continue;
        out += ",\n  ";
        appendString(out, s.jsonName);
        out += ": ";
        // A kind of one record is an object of its own, the others lists of records.
        if (s.capacity == 1) {
            appendRecord(out, s, model, 0);
            continue;
        }
        const int count = s.recordCount(model);
        if (count == 0) {
            out += "[]";
            continue;
        }
        out += '[';
        for (int n = 0; n < count; ++n) {
            out += n == 0 ? "\n    " : ",\n    ";
            appendRecord(out, s, model, n);
        }
        out += "\n  ]";
    }
    out += "\n}\n";
    return out;
}

QString DumpJson(const EditModel& model, bool valid) {
    return QString::fromStdString(DumpText(model, valid));
}

} // namespace vn2::tool
