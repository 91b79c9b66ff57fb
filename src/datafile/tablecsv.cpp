// Export and import of a record table as CSV.
#include "datafile/tablecsv.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

namespace vn2 {

namespace {

QString fromView(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString clip(const QString& text) {
    constexpr qsizetype Max = 40;
    return text.size() <= Max ? text : text.left(Max) + QStringLiteral("…");
}

// A whole decimal number, surrounding spaces allowed; none for anything else.
std::optional<int> wholeNumber(const QString& cell) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    const QString t = cell.trimmed();
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

bool blankRow(const QStringList& row) {
    for (const QString& cell : row)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

const RecordSchema* tableNamed(const QString& nameColumn) {
    for (RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (s.name && fromView(s.name->name) == nameColumn)
            return &s;
    }
    return nullptr;
}

QString where(const TableRefusal& r, bool japanese) {
    QString at;
    if (r.row > 0)
        at = japanese ? QStringLiteral("%1行目").arg(r.row) : QStringLiteral("row %1").arg(r.row);
    if (!r.column.isEmpty()) {
        const QString col = japanese ? QStringLiteral("列「%1」").arg(r.column)
                                     : QStringLiteral("column %1").arg(r.column);
        at = at.isEmpty() ? col
                          : at + (japanese ? QStringLiteral("、") : QStringLiteral(", ")) + col;
    }
    return at;
}

class Reader {
public:
    Reader(const EditModel& model, const EditModel& file) : m_model(model), m_file(file) {}

    Result<TableImport, std::vector<TableRefusal>> read(const CsvRows& rows) {
        if (!header(rows))
            return m_refusals;
        const qsizetype first = captionsAt(rows, 1) ? 2 : 1;
        for (qsizetype r = first; r < static_cast<qsizetype>(rows.size()); ++r)
            if (!blankRow(rows[static_cast<std::size_t>(r)]))
                record(rows[static_cast<std::size_t>(r)], static_cast<int>(r) + 1);
        if (!m_refusals.empty())
            return m_refusals;
        return TableImport{m_schema->kind, std::move(m_changes)};
    }

private:
    void refuse(TableRefusal r) { m_refusals.push_back(std::move(r)); }

    bool header(const CsvRows& rows) {
        const QStringList head = rows.empty() ? QStringList() : rows.front();
        if (head.size() < 2 || head[0].trimmed() != QStringView(TableNumberColumn)) {
            refuse({TableRefusal::Code::NoHeader, 1});
            return false;
        }
        m_schema = tableNamed(head[1].trimmed());
        if (!m_schema) {
            refuse({TableRefusal::Code::UnknownTable, 1, QString(), clip(head[1])});
            return false;
        }
        if (!m_schema->presentIn(m_model.DataFileKind)) {
            refuse({TableRefusal::Code::TableNotInFile, 1, QString(), head[1].trimmed()});
            return false;
        }
        QHash<QString, int> byName;
        for (int f = 0; f < static_cast<int>(m_schema->fields.size()); ++f) {
            const FieldSchema& field = m_schema->fields[static_cast<std::size_t>(f)];
            if (field.presentIn(m_model.DataFileKind))
                byName.insert(TableColumnName(field), f);
        }
        QHash<QString, int> seen;
        m_columns.clear();
        m_names = head;
        for (qsizetype c = 0; c < head.size(); ++c) {
            const QString name = head[c].trimmed();
            if (seen.contains(name)) {
                refuse({TableRefusal::Code::RepeatedColumn, 1, clip(name)});
                continue;
            }
            seen.insert(name, 1);
            if (c < 2)
                continue;
            const auto it = byName.constFind(name);
            if (it == byName.constEnd()) {
                refuse({TableRefusal::Code::UnknownColumn, 1, clip(name)});
                continue;
            }
            m_columns.push_back({static_cast<int>(c), *it});
        }
        m_width = head.size();
        return m_refusals.empty();
    }

    // The second row of an export names the columns in Japanese; it holds no record.
    static bool captionsAt(const CsvRows& rows, std::size_t r) {
        return rows.size() > r && !rows[r].isEmpty() &&
               rows[r][0].trimmed() == QStringView(TableNumberCaption);
    }

    void record(const QStringList& row, int rowNumber) {
        const auto cellCountOk = [&] {
            if (row.size() < m_width)
                return false;
            for (qsizetype c = m_width; c < row.size(); ++c)
                if (!row[c].trimmed().isEmpty())
                    return false;
            return true;
        };
        if (!cellCountOk()) {
            TableRefusal r{TableRefusal::Code::CellCount, rowNumber};
            r.min = static_cast<int>(m_width);
            r.max = static_cast<int>(row.size());
            refuse(r);
            return;
        }
        const std::optional<int> number = wholeNumber(row[0]);
        const int count = m_schema->recordCount(m_model);
        if (!number || *number < 0 || *number >= count) {
            TableRefusal r{TableRefusal::Code::BadRecord, rowNumber, m_names[0], clip(row[0])};
            r.max = count - 1;
            refuse(r);
            return;
        }
        const int rec = *number;
        if (m_records.contains(rec)) {
            refuse({TableRefusal::Code::RepeatedRecord, rowNumber, m_names[0], clip(row[0])});
            return;
        }
        m_records.insert(rec, rowNumber);
        const Verdict named =
            Judge(m_model, m_file, {m_schema->kind, rec, NameField}, FieldValue(row[1]));
        if (named.refused()) {
            TableRefusal r{TableRefusal::Code::NameChanged, rowNumber, m_names[1], clip(row[1])};
            r.expected = m_schema->recordName(m_model, rec);
            refuse(r);
        }

        // The row's values are judged together, so that a derived field may hold what its
        // source's new value gives.
        std::vector<ProposedValue> values;
        std::vector<int> columns;
        for (const auto& [column, f] : m_columns) {
            const QString& cell = row[column];
            const std::optional<int> v = wholeNumber(cell);
            if (!v) {
                refuse({TableRefusal::Code::NotANumber, rowNumber, m_names[column].trimmed(),
                        clip(cell)});
                continue;
            }
            values.push_back({f, *v});
            columns.push_back(column);
        }
        const RecordVerdict judged = JudgeRecord(m_model, m_file, m_schema->kind, rec, values);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Verdict& v = judged.verdicts[i];
            const int f = values[i].field;
            if (v.changes())
                m_changes.push_back({rec, f, std::get<int>(v.value)});
            if (v.refused())
                refuse(refusal(v, rowNumber, columns[i], row[columns[i]], f, judged));
        }
    }

    // A refusal of the rule book as the table words it.
    TableRefusal refusal(const Verdict& v, int rowNumber, int column, const QString& cell, int f,
                         const RecordVerdict& judged) const {
        const QString columnName = m_names[column].trimmed();
        TableRefusal r{TableRefusal::Code::ReadOnly, rowNumber, columnName, clip(cell)};
        // A refused value leaves the field as it is: that is what the cell may hold.
        r.expected = QString::number(std::get<int>(v.value));
        switch (v.reason) {
        case Refusal::OutOfLimits:
            r.code = TableRefusal::Code::OutOfLimits;
            r.min = v.min;
            r.max = v.max;
            break;
        case Refusal::Derived: {
            r.code = TableRefusal::Code::NotDerived;
            for (const auto& [to, value] : judged.derived)
                if (to == f)
                    r.expected = QString::number(value);
            break;
        }
        case Refusal::Locked:
            r.code = TableRefusal::Code::Locked;
            break;
        default:
            break;
        }
        return r;
    }

    const EditModel& m_model;
    const EditModel& m_file; // the values as the file holds them
    const RecordSchema* m_schema = nullptr;
    QStringList m_names;                        // the header as written
    std::vector<std::pair<int, int>> m_columns; // (column, field index) of the value columns
    qsizetype m_width = 0;
    QHash<int, int> m_records; // record -> its row
    std::vector<TableCell> m_changes;
    std::vector<TableRefusal> m_refusals;
};

} // namespace

QString TableColumnName(const FieldSchema& field) {
    const QString name = fromView(field.name);
    return field.slot < 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(field.slot);
}

CsvRows TableRows(const EditModel& model, RecordKind kind) {
    const RecordSchema& s = SchemaOf(kind);
    QStringList names{QString::fromUtf16(TableNumberColumn), fromView(s.name->name)};
    QStringList captions{QString::fromUtf16(TableNumberCaption), s.name->caption()};
    std::vector<int> fields;
    for (int f = 0; f < static_cast<int>(s.fields.size()); ++f) {
        const FieldSchema& field = s.fields[static_cast<std::size_t>(f)];
        if (!field.presentIn(model.DataFileKind))
            continue;
        fields.push_back(f);
        names << TableColumnName(field);
        captions << field.caption();
    }
    CsvRows rows{names, captions};
    const int count = s.recordCount(model);
    for (int r = 0; r < count; ++r) {
        QStringList row{QString::number(r), s.recordName(model, r)};
        for (int f : fields)
            row << QString::number(s.value(model, r, f));
        rows.push_back(row);
    }
    return rows;
}

QByteArray ExportTableCsv(const EditModel& model, RecordKind kind) {
    return WriteCsv(TableRows(model, kind));
}

Result<TableImport, std::vector<TableRefusal>>
ReadTableCsv(const QByteArray& bytes, const EditModel& model, const EditModel& file) {
    // No more rows than the program's own export of the largest table has, and no more fields in
    // a row than its widest: a huge table is refused where it goes beyond that.
    CsvLimits limits{0, 0};
    for (const RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (!s.name)
            continue;
        limits.rows = std::max(limits.rows, s.recordCount(model) + 2);
        limits.fields = std::max(limits.fields, static_cast<int>(s.fields.size()) + 2);
    }
    limits.fields *= 2; // room for empty cells a spreadsheet adds at the end of a row
    const auto parsed = ParseCsv(bytes, limits);
    if (!parsed) {
        TableRefusal r{TableRefusal::Code::Csv, parsed.error().row};
        r.csv = parsed.error();
        return std::vector<TableRefusal>{r};
    }
    return Reader(model, file).read(parsed.value());
}

QString DescribeEnglish(const TableRefusal& r) {
    QString what;
    switch (r.code) {
    case TableRefusal::Code::Csv:
        return DescribeEnglish(r.csv);
    case TableRefusal::Code::NoHeader:
        what = QStringLiteral("no header row: the first row must start with \"No\" and the name "
                              "column (Name, CityName or CountryName)");
        break;
    case TableRefusal::Code::UnknownTable:
        what = QStringLiteral("\"%1\" names no table; the second column is Name, CityName or "
                              "CountryName")
                   .arg(r.text);
        break;
    case TableRefusal::Code::TableNotInFile:
        what = QStringLiteral("a file of this kind holds no records of the table %1").arg(r.text);
        break;
    case TableRefusal::Code::UnknownColumn:
        what = QStringLiteral("no field of that name in a file of this kind");
        break;
    case TableRefusal::Code::RepeatedColumn:
        what = QStringLiteral("the column appears twice");
        break;
    case TableRefusal::Code::CellCount:
        what = QStringLiteral("%1 cells where the header has %2 columns").arg(r.max).arg(r.min);
        break;
    case TableRefusal::Code::BadRecord:
        what = QStringLiteral("\"%1\" is no record of the file (0-%2)").arg(r.text).arg(r.max);
        break;
    case TableRefusal::Code::RepeatedRecord:
        what = QStringLiteral("record %1 appears twice").arg(r.text);
        break;
    case TableRefusal::Code::NameChanged:
        what = QStringLiteral("\"%1\" is not the file's name \"%2\"; names are never written")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::NotANumber:
        what = QStringLiteral("\"%1\" is not a whole number").arg(r.text);
        break;
    case TableRefusal::Code::OutOfLimits:
        what = QStringLiteral("%1 is outside the limits %2-%3").arg(r.text).arg(r.min).arg(r.max);
        break;
    case TableRefusal::Code::ReadOnly:
        what = QStringLiteral("%1 differs from the file's %2; the field is read only")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::NotDerived:
        what = QStringLiteral("%1 is neither the file's value nor the derived %2")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::Locked:
        what = QStringLiteral("%1 differs from the file's %2; a file of this kind keeps the field")
                   .arg(r.text, r.expected);
        break;
    }
    const QString at = where(r, false);
    return at.isEmpty() ? what : at + QStringLiteral(": ") + what;
}

QString DescribeJapanese(const TableRefusal& r) {
    QString what;
    switch (r.code) {
    case TableRefusal::Code::Csv:
        return DescribeJapanese(r.csv);
    case TableRefusal::Code::NoHeader:
        what = QStringLiteral("見出しの行がありません。1行目は「No」と名前の列（Name、CityName、"
                              "CountryName）で始まります。");
        break;
    case TableRefusal::Code::UnknownTable:
        what = QStringLiteral("「%1」はどの表の名前の列でもありません。").arg(r.text);
        break;
    case TableRefusal::Code::TableNotInFile:
        what = QStringLiteral("このファイルには「%1」の表がありません。").arg(r.text);
        break;
    case TableRefusal::Code::UnknownColumn:
        what = QStringLiteral("この種類のファイルにない項目です。");
        break;
    case TableRefusal::Code::RepeatedColumn:
        what = QStringLiteral("同じ列が2回あります。");
        break;
    case TableRefusal::Code::CellCount:
        what = QStringLiteral("見出しは%1列ですが、この行は%2列です。").arg(r.min).arg(r.max);
        break;
    case TableRefusal::Code::BadRecord:
        what = QStringLiteral("「%1」はこのファイルの番号ではありません（0～%2）。")
                   .arg(r.text)
                   .arg(r.max);
        break;
    case TableRefusal::Code::RepeatedRecord:
        what = QStringLiteral("番号%1が2回あります。").arg(r.text);
        break;
    case TableRefusal::Code::NameChanged:
        what = QStringLiteral("「%1」はファイルの名前「%2」と違います。名前は変更できません。")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::NotANumber:
        what = QStringLiteral("「%1」は整数ではありません。").arg(r.text);
        break;
    case TableRefusal::Code::OutOfLimits:
        what = QStringLiteral("%1は範囲（%2～%3）の外です。").arg(r.text).arg(r.min).arg(r.max);
        break;
    case TableRefusal::Code::ReadOnly:
        what = QStringLiteral("%1はファイルの値%2と違います。この項目は変更できません。")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::NotDerived:
        what = QStringLiteral("%1はファイルの値でも、計算される値%2でもありません。")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::Locked:
        what = QStringLiteral("%1はファイルの値%2と違います。この種類のファイルではこの項目は変更"
                              "できません。")
                   .arg(r.text, r.expected);
        break;
    }
    const QString at = where(r, true);
    return at.isEmpty() ? what : at + QStringLiteral(": ") + what;
}

} // namespace vn2
