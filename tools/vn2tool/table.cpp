// vn2tool's tables: one record kind as CSV out, and an edited table applied through the same
// checks as a patch.
#include <QString>

#include "datafile/tablecsv.h"
#include "tool.h"

namespace vn2::tool {

namespace {

QString fromView(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

std::optional<RecordKind> TableKindNamed(const QString& name) {
    for (RecordKind kind : RecordKinds)
        if (SchemaOf(kind).name && fromView(SchemaOf(kind).jsonName) == name)
            return kind;
    return std::nullopt;
}

PatchOutcome ApplyTable(EditModel& model, const QByteArray& csv,
                        std::optional<CsvEncoding> encoding) {
    PatchOutcome o;
    const auto read = ReadTableCsv(csv, model, model, encoding);
    if (!read) {
        for (const TableRefusal& r : read.error()) {
            o.refusals << Describe(r);
            // The tool never guesses: the player says how the table was saved.
            if (r.code == TableRefusal::Code::Csv && r.csv.code == CsvError::Code::TwoReadings)
                o.refusals.back() +=
                    QStringLiteral("; give --encoding utf-8 or --encoding cp932 to say which");
        }
        return o;
    }
    const RecordSchema& s = SchemaOf(read.value().kind);
    const auto set = [&](int record, int field, int value, bool counted) {
        const int before = s.value(model, record, field);
        if (before == value)
            return;
        s.setValue(model, record, field, value);
        o.changes.push_back({QStringLiteral("%1[%2]").arg(fromView(s.jsonName)).arg(record),
                             s.recordName(model, record),
                             TableColumnName(s.fields[static_cast<std::size_t>(field)]),
                             QString::number(before), QString::number(value),
                             RecordNumber(s, model, record)});
        if (counted)
            ++o.fieldsSet;
    };
    // As the editor does: the field, then what its rules derive from it (Kibo from Bougyodo).
    for (const TableCell& c : read.value().changes) {
        set(c.record, c.field, c.value, true);
        for (const auto& [field, value] : DerivedChanges(s.kind, c.field, c.value))
            set(c.record, field, value, false);
    }
    // Renames, which the write puts into the file as the names' bytes.
    for (const TableName& n : read.value().names) {
        QString& name = s.name->at(model, n.record);
        const auto quoted = [](const QString& text) {
            return QString::fromStdString(Json(text.toStdString()).dump());
        };
        o.changes.push_back({QStringLiteral("%1[%2]").arg(fromView(s.jsonName)).arg(n.record), name,
                             fromView(s.name->name), quoted(name), quoted(n.name)});
        name = n.name;
        ++o.fieldsSet;
    }
    return o;
}

} // namespace vn2::tool
