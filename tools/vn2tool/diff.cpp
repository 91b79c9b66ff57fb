// Comparing two files of one kind: the editor's list of differences in the order of the dump
// (each record's name, then its fields in the schema's order, an array slot by slot), and the
// patch of what apply takes of them.
#include <map>
#include <string>
#include <string_view>

#include "datafile/differences.h"
#include "tool.h"

namespace vn2::tool {

namespace {

QString latin(std::string_view s) {
    // The size is passed because a string_view need not end in a NUL.
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// A value as the dump writes it.
Json jsonOf(const FieldValue& v) {
    if (const QString* name = std::get_if<QString>(&v))
        return Json(name->toStdString());
    return Json(std::get<int>(v));
}

QString text(const FieldValue& v) {
    return QString::fromStdString(jsonOf(v).dump(-1, ' ', false, Json::error_handler_t::replace));
}

// "global", "knights[17]"
QString recordLabel(const RecordSchema& s, int record) {
    if (s.capacity == 1)
        return latin(s.jsonName);
    return QStringLiteral("%1[%2]").arg(latin(s.jsonName)).arg(record);
}

// "Name", "Offence", "Item[5]"
QString fieldLabel(const RecordSchema& s, int field) {
    if (field == NameField)
        return latin(s.name->name);
    const FieldSchema& f = s.fields[static_cast<std::size_t>(field)];
    if (f.slot < 0)
        return latin(f.name);
    return QStringLiteral("%1[%2]").arg(latin(f.name)).arg(f.slot);
}

// The difference's place in the patch: the record's object, where its field goes.
Json& recordIn(Json& patch, const RecordSchema& s, int record) {
    Json& section = patch[std::string(s.jsonName)];
    if (s.capacity == 1)
        return section;
    return section[std::to_string(record)];
}

void putInto(Json& record, const RecordSchema& s, const Difference& d) {
    if (d.ref.field == NameField) {
        record[std::string(s.name->name)] = jsonOf(d.to);
        return;
    }
    const FieldSchema& f = s.fields[static_cast<std::size_t>(d.ref.field)];
    if (f.slot < 0)
        record[std::string(f.name)] = jsonOf(d.to);
    else
        record[std::string(f.name)][std::to_string(f.slot)] = jsonOf(d.to);
}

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
    // What apply would make of the differences, as one patch to the first file.
    const std::vector<Difference> differences = JudgedDifferences(a, a, b);
    std::map<RecordKind, std::pair<int, int>> counts; // records of a kind in a and in b
    for (const Difference& d : differences) {
        const RecordSchema& s = SchemaOf(d.ref.kind);
        if (d.wholeRecord()) {
            counts[d.ref.kind] = {s.recordCount(a), s.recordCount(b)};
            continue;
        }
        const QString record = recordLabel(s, d.ref.record);
        const QString field = fieldLabel(s, d.ref.field);
        o.changes.push_back({record, s.recordName(a, d.ref.record), field, text(d.from), text(d.to),
                             RecordNumber(s, a, d.ref.record)});
        if (d.takes())
            putInto(recordIn(o.patch, s, d.ref.record), s, d);
        else if (d.verdict.value != d.to)
            o.leftOut << QStringLiteral("%1.%2: %3 -> %4 is not in the patch: %5")
                             .arg(record, field, text(d.from), text(d.to),
                                  ReasonText(d.verdict, d.ref.kind, d.ref.field));
    }
    for (const auto& [kind, count] : counts)
        o.other << QStringLiteral("%1: %2 records -> %3 records")
                       .arg(latin(SchemaOf(kind).jsonName))
                       .arg(count.first)
                       .arg(count.second);
    return o;
}

} // namespace vn2::tool
