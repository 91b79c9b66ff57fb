// Export and import of a record table as CSV.
#include "datafile/tablecsv.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "codes/number.h"
#include "datafile/fieldrules.h"

namespace vn2 {

namespace {

// Writes the records of a model as CSV rows and checks an edited table against the model it is
// meant for. An import leaves the model alone: it yields either the list of cells that differ or
// the refusals found, never both. The header row decides the table and which column belongs to
// which field; each later row is then matched to a record by number and compared cell by cell.
// Refusals carry a code, a place and the values involved, and the two describing functions at the
// end turn them into English or Japanese text.
QString fromView(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Keeps a long cell from swelling a message: 41 characters or more become the first 40 and an
// ellipsis.
QString clip(const QString& text) {
    constexpr qsizetype Max = 40;
    return text.size() <= Max ? text : text.left(Max) + QStringLiteral("…");
}

// A whole decimal number as the number fields read it: full-width digits and signs narrowed,
// surrounding spaces allowed; none for anything else.
std::optional<int> wholeNumber(const QString& cell) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = NarrowForm(cell).trimmed();
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

// Whether a spreadsheet would read the text as something else than that text: a formula (a
// cell starting with "=", "+", "-" or "@", or with TAB or CR before one), a number, a date, a
// time or a percentage ("007", "0013", "1/2", "1-2", "(5)", "12:30", "50%", "1e2", "5月3日"),
// which it would save back as another text. A leading "'" is doubled so that exactly one comes
// off on import.
bool readAsOther(const QString& text) {
    if (text.isEmpty())
        return false;
    if (QStringView(u"=+-@'\t\r\n").contains(text.front()))
        return true;
    // Digits with only what numbers, dates and times are written with around them.
    static const QRegularExpression numberLike(
        QStringLiteral("^[\\s\\x{3000}0-9\\x{FF10}-\\x{FF19}+\\-\\x{FF0B}\\x{FF0D}\\x{2212}.,"
                       "\\x{FF0E}\\x{FF0C}/\\x{FF0F}:\\x{FF1A}%\\x{FF05}()\\x{FF08}\\x{FF09}$"
                       "\\x{00A5}\\x{FFE5}\\x{20AC}\\x{00A3}eE年月日時分秒]*$"));
    static const QRegularExpression digit(QStringLiteral("[0-9\\x{FF10}-\\x{FF19}]"));
    return text.contains(digit) && numberLike.match(text).hasMatch();
}

QString formulaSafe(const QString& text) {
    return readAsOther(text) ? u'\'' + text : text;
}

// A text cell as it was before the export made it safe: one leading "'" less.
QString withoutMark(const QString& cell) {
    return cell.startsWith(u'\'') ? cell.mid(1) : cell;
}

// The columns of a kind's table by name: the name column and every field of any file.
bool kindHasColumn(const RecordSchema& s, const QString& name) {
    if (s.name && fromView(s.name->name) == name)
        return true;
    for (const FieldSchema& f : s.fields)
        if (TableColumnName(f) == name)
            return true;
    return false;
}

constexpr RecordKind TableKinds[] = {RecordKind::Knight, RecordKind::City, RecordKind::Country};

// The entry of a pick list that a text names: its whole text ("04:神聖国家マイザリオン"), or the
// text after the code ("神聖国家マイザリオン"). Refused when none or several have it.
struct PickMatch {
    std::optional<int> code;
    QStringList several; // the entries that have the text, when more than one
};

PickMatch matchEntry(const std::vector<std::pair<int, QString>>& items, const QString& text) {
    static const QRegularExpression coded(QStringLiteral("^[0-9]+:"));
    const auto find = [&](auto&& textOf) {
        PickMatch m;
        for (const auto& [code, entry] : items) {
            if (textOf(entry) != text)
                continue;
            if (!m.code)
                m.code = code;
            m.several << entry;
        }
        if (m.several.size() < 2)
            m.several.clear();
        else
            m.code.reset();
        return m;
    };
    PickMatch whole = find([](const QString& entry) { return entry; });
    if (whole.code || !whole.several.isEmpty())
        return whole;
    return find([](const QString& entry) {
        const QRegularExpressionMatch m = coded.match(entry);
        return m.hasMatch() ? entry.mid(m.capturedLength()) : QString();
    });
}

// A row without cells counts as blank too.
bool blankRow(const QStringList& row) {
    for (const QString& cell : row)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

// The rule book's verdict that a NameRefused carries.
Verdict nameVerdict(const TableRefusal& r) {
    return {RuleOutcome::Refused, static_cast<Refusal>(r.min), 0, r.max, QString()};
}

QString where(const TableRefusal& r) {
    QString at;
    if (r.row > 0)
        at = QCoreApplication::translate("vn2::TableRefusal", "%1行目").arg(r.row);
    if (!r.column.isEmpty() || r.columnNumber > 0) {
        const QString col =
            !r.column.isEmpty()
                ? QCoreApplication::translate("vn2::TableRefusal", "列「%1」").arg(r.column)
                : QCoreApplication::translate("vn2::TableRefusal", "%1列目").arg(r.columnNumber);
        at = at.isEmpty() ? col
                          : QCoreApplication::translate("vn2::TableRefusal", "%1、%2").arg(at, col);
    }
    return at;
}

class Reader {
public:
    Reader(const EditModel& model, const EditModel& file) : m_model(model), m_file(file) {}

    Result<TableImport, std::vector<TableRefusal>> read(const CsvRows& rows) {
        if (!header(rows))
            return m_refusals;
        const qsizetype first = captionsAt(rows, 1, m_noColumn) ? 2 : 1;
        for (qsizetype r = first; r < static_cast<qsizetype>(rows.size()); ++r)
            if (!blankRow(rows[static_cast<std::size_t>(r)]))
                record(rows[static_cast<std::size_t>(r)], static_cast<int>(r) + 1);
        namesAlike();
        if (!m_refusals.empty())
            return m_refusals;
        std::vector<TableName> names;
        for (const Rename& r : m_renames)
            names.push_back({r.record, r.name});
        return TableImport{m_schema->kind, std::move(m_changes), std::move(names)};
    }

    // Whether the rows have the caption row of an export under a header with "No".
    static bool hasCaptions(const CsvRows& rows) {
        if (rows.empty())
            return false;
        for (qsizetype c = 0; c < rows.front().size(); ++c)
            if (rows.front()[c].trimmed() == QStringView(TableNumberColumn))
                return captionsAt(rows, 1, c);
        return false;
    }

private:
    void refuse(TableRefusal r) { m_refusals.push_back(std::move(r)); }

    // Names find records: no two records of the kind alike once the table's names are taken.
    void namesAlike() {
        if (m_renames.empty())
            return;
        QHash<QString, int> holders; // name -> records holding it afterwards
        std::vector<QString> finalNames;
        const int count = m_schema->recordCount(m_model);
        for (int r = 0; r < count; ++r)
            finalNames.push_back(m_schema->recordName(m_model, r));
        for (const Rename& r : m_renames)
            finalNames[static_cast<std::size_t>(r.record)] = r.name;
        for (const QString& n : finalNames)
            ++holders[n];
        for (const Rename& r : m_renames) {
            if (holders.value(r.name) < 2)
                continue;
            TableRefusal refusal{TableRefusal::Code::NameRefused, r.row,
                                 m_names[m_nameColumn].trimmed(), clip(r.name)};
            refusal.min = static_cast<int>(Refusal::NameTaken);
            refusal.max = m_schema->name->bytes;
            refuse(refusal);
        }
    }

    // The kind of record that the names of the header belong to.
    const RecordSchema* tableOf(const QStringList& head) {
        std::vector<const RecordSchema*> kinds;
        QStringList named; // a column of each kind found, for the refusal
        for (RecordKind kind : TableKinds) {
            const RecordSchema& s = SchemaOf(kind);
            for (const QString& cell : head) {
                const QString name = cell.trimmed();
                if (name != QStringView(TableNumberColumn) && kindHasColumn(s, name)) {
                    kinds.push_back(&s);
                    named << QStringLiteral("%1 (%2)").arg(name, fromView(s.jsonName));
                    break;
                }
            }
        }
        if (kinds.size() == 1)
            return kinds.front();
        if (kinds.empty())
            refuse({TableRefusal::Code::UnknownTable, 1});
        else
            refuse({TableRefusal::Code::SeveralTables, 1, QString(), named.join(u", ")});
        return nullptr;
    }

    bool header(const CsvRows& rows) {
        const QStringList head = rows.empty() ? QStringList() : rows.front();
        m_noColumn = -1;
        for (qsizetype c = 0; c < head.size() && m_noColumn < 0; ++c)
            if (head[c].trimmed() == QStringView(TableNumberColumn))
                m_noColumn = c;
        if (m_noColumn < 0) {
            refuse({TableRefusal::Code::NoHeader, 1});
            return false;
        }
        m_schema = tableOf(head);
        if (!m_schema)
            return false;
        const QString nameColumn = fromView(m_schema->name->name);
        if (!m_schema->presentIn(m_model.DataFileKind)) {
            refuse(
                {TableRefusal::Code::TableNotInFile, 1, QString(), fromView(m_schema->jsonName)});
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
        m_unnamed.clear();
        m_nameColumn = -1;
        m_names = head;
        m_width = 0;
        for (qsizetype c = 0; c < head.size(); ++c) {
            const QString name = head[c].trimmed();
            // A spreadsheet writes the columns it was shown, empty ones too.
            if (name.isEmpty()) {
                m_unnamed.push_back(c);
                continue;
            }
            m_width = c + 1;
            if (seen.contains(name)) {
                refuse({TableRefusal::Code::RepeatedColumn, 1, clip(name)});
                continue;
            }
            seen.insert(name, 1);
            if (c == m_noColumn)
                continue;
            if (name == nameColumn) {
                m_nameColumn = c;
                continue;
            }
            const auto it = byName.constFind(name);
            if (it == byName.constEnd()) {
                refuse({TableRefusal::Code::UnknownColumn, 1, clip(name)});
                continue;
            }
            m_columns.push_back({static_cast<int>(c), *it});
        }
        m_headerWidth = head.size();
        return m_refusals.empty();
    }

    // The second row of an export names the columns in Japanese; it holds no record.
    static bool captionsAt(const CsvRows& rows, std::size_t r, qsizetype noColumn) {
        return rows.size() > r && rows[r].size() > noColumn &&
               withoutMark(rows[r][noColumn].trimmed()) == QStringView(TableNumberCaption);
    }

    // The value of a cell of a field: a number, or for a pick list also the text of an entry.
    std::optional<int> cellValue(const FieldSchema& field, const QString& cell, int rowNumber,
                                 const QString& columnName) {
        if (const std::optional<int> v = wholeNumber(cell))
            return v;
        if (field.pick == PickSource::None) {
            refuse({TableRefusal::Code::NotANumber, rowNumber, columnName, clip(cell)});
            return std::nullopt;
        }
        auto items = m_pickItems.find(field.pick);
        if (items == m_pickItems.end())
            items = m_pickItems.emplace(field.pick, PickItems(field.pick, m_model)).first;
        // The entry as written first, blanks included ("港町　"), then without the blanks
        // around it.
        PickMatch m = matchEntry(items->second, withoutMark(cell));
        if (!m.code && m.several.isEmpty())
            m = matchEntry(items->second, withoutMark(cell.trimmed()));
        if (m.code)
            return m.code;
        TableRefusal r{m.several.isEmpty() ? TableRefusal::Code::NotAnEntry
                                           : TableRefusal::Code::AmbiguousEntry,
                       rowNumber, columnName, clip(cell)};
        r.expected = m.several.join(QCoreApplication::translate("vn2::TableRefusal", "、"));
        refuse(r);
        return std::nullopt;
    }

    void record(const QStringList& row, int rowNumber) {
        const auto cellCountOk = [&] {
            if (row.size() < m_width)
                return false;
            for (qsizetype c = m_headerWidth; c < row.size(); ++c)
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
        for (qsizetype c : m_unnamed)
            if (c < row.size() && !row[c].trimmed().isEmpty()) {
                TableRefusal r{TableRefusal::Code::NoHeaderValue, rowNumber, QString(),
                               clip(row[c])};
                r.columnNumber = static_cast<int>(c) + 1;
                refuse(r);
            }
        const QString& numberCell = row[m_noColumn];
        const QString noName = m_names[m_noColumn].trimmed();
        const std::optional<int> number = wholeNumber(numberCell);
        const int count = m_schema->recordCount(m_model);
        if (!number || *number < 0 || *number >= count) {
            TableRefusal r{TableRefusal::Code::BadRecord, rowNumber, noName, clip(numberCell)};
            r.max = count - 1;
            refuse(r);
            return;
        }
        const int rec = *number;
        if (m_records.contains(rec)) {
            refuse({TableRefusal::Code::RepeatedRecord, rowNumber, noName, clip(numberCell)});
            return;
        }
        m_records.insert(rec, rowNumber);
        const QString name = m_schema->recordName(m_model, rec);
        if (m_nameColumn >= 0 && withoutMark(row[m_nameColumn]) != name) {
            // A new name: the rule book's, and no other record's once the table is read. The
            // file's own name comes back whatever it holds, as on the page.
            const QString proposed = withoutMark(row[m_nameColumn]);
            const Verdict v = JudgeValue(m_schema->kind, NameField, m_model.DataFileKind,
                                         m_schema->recordName(m_file, rec), name, proposed);
            if (v.refused()) {
                TableRefusal r{TableRefusal::Code::NameRefused, rowNumber,
                               m_names[m_nameColumn].trimmed(), clip(row[m_nameColumn])};
                r.min = static_cast<int>(v.reason);
                r.max = v.max;
                refuse(r);
            } else {
                m_renames.push_back({rec, std::get<QString>(v.value), rowNumber});
            }
        }

        // The row's values are judged together by the rule book, so that a derived field may
        // hold what its source's new value gives.
        std::vector<ProposedValue> values;
        std::vector<int> columns;
        for (const auto& [column, f] : m_columns) {
            const FieldSchema& field = m_schema->fields[static_cast<std::size_t>(f)];
            const std::optional<int> v =
                cellValue(field, row[column], rowNumber, m_names[column].trimmed());
            if (!v)
                continue;
            // Set member by member: GCC 12 at -O2 takes the braced variant's QString for
            // uninitialised (a false -Wmaybe-uninitialized that the optimised builds stop on).
            ProposedValue& added = values.emplace_back();
            added.field = f;
            added.value = *v;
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
    QStringList m_names; // the header as written
    qsizetype m_noColumn = -1;
    qsizetype m_nameColumn = -1;      // -1 when the table leaves the names out
    std::vector<qsizetype> m_unnamed; // columns without a header: ignored while they are empty
    qsizetype m_headerWidth = 0;      // the header's cells, named or not
    std::map<PickSource, std::vector<std::pair<int, QString>>> m_pickItems;
    struct Rename {
        int record;
        QString name;
        int row;
    };
    std::vector<Rename> m_renames;
    std::vector<std::pair<int, int>> m_columns; // (column, field index) of the value columns
    // The number of cells in the header, against which each row is measured.
    qsizetype m_width = 0;
    QHash<int, int> m_records; // record -> its row
    std::vector<TableCell> m_changes;
    std::vector<TableRefusal> m_refusals;
};

} // namespace

// Used by both export and import, which is what makes the columns match again. The slot counts
// from 0 here, so the first slot is "name[0]" although a numbered caption shows 1.
QString TableColumnName(const FieldSchema& field) {
    const QString name = fromView(field.name);
    return field.slot < 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(field.slot);
}

CsvRows TableRows(const EditModel& model, RecordKind kind, const TableOptions& options) {
    const RecordSchema& s = SchemaOf(kind);
    QStringList names{QString::fromUtf16(TableNumberColumn), fromView(s.name->name)};
    QStringList captions{QString::fromUtf16(TableNumberCaption), s.name->japaneseCaption()};
    std::vector<int> fields;
    for (int f = 0; f < static_cast<int>(s.fields.size()); ++f)
        if (s.fields[static_cast<std::size_t>(f)].presentIn(model.DataFileKind))
            fields.push_back(f);
    if (!options.fields.empty())
        std::erase_if(fields = options.fields, [&](int f) {
            return f < 0 || f >= static_cast<int>(s.fields.size()) ||
                   !s.fields[static_cast<std::size_t>(f)].presentIn(model.DataFileKind);
        });
    // The texts of each pick list, made once for the table.
    std::vector<std::map<int, QString>> entries(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSchema& field = s.fields[static_cast<std::size_t>(fields[i])];
        names << TableColumnName(field);
        captions << formulaSafe(field.japaneseCaption());
        if (options.names)
            for (const auto& [code, text] : PickItems(field.pick, model))
                entries[i].emplace(code, formulaSafe(text));
    }
    CsvRows rows{names, captions};
    std::vector<int> records = options.records;
    if (records.empty())
        for (int r = 0; r < s.recordCount(model); ++r)
            records.push_back(r);
    for (int r : records) {
        if (r < 0 || r >= s.recordCount(model))
            continue;
        QStringList row{QString::number(r), formulaSafe(s.recordName(model, r))};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int v = s.value(model, r, fields[i]);
            const auto text = entries[i].find(v);
            row << (text != entries[i].end() ? text->second : QString::number(v));
        }
        rows.push_back(row);
    }
    return rows;
}

QByteArray ExportTableCsv(const EditModel& model, RecordKind kind) {
    return WriteCsv(TableRows(model, kind));
}

Result<QByteArray, CsvUnencodable> ExportTableCsv(const EditModel& model, RecordKind kind,
                                                  const TableOptions& options,
                                                  CsvEncoding encoding) {
    return WriteCsv(TableRows(model, kind, options), encoding);
}

Result<TableImport, std::vector<TableRefusal>> ReadTableCsv(const QByteArray& bytes,
                                                            const EditModel& model,
                                                            const EditModel& file,
                                                            std::optional<CsvEncoding> encoding) {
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
    auto parsed = ParseCsv(bytes, limits, nullptr, encoding);
    if (!parsed && parsed.error().code == CsvError::Code::TwoReadings) {
        // The caption row of an export decides when only one reading has it.
        auto utf8 = ParseCsv(bytes, limits, nullptr, CsvEncoding::Utf8);
        auto cp932 = ParseCsv(bytes, limits, nullptr, CsvEncoding::Cp932);
        const bool utf8Captions = utf8 && Reader::hasCaptions(utf8.value());
        const bool cp932Captions = cp932 && Reader::hasCaptions(cp932.value());
        if (utf8Captions != cp932Captions)
            parsed = utf8Captions ? std::move(utf8) : std::move(cp932);
    }
    if (!parsed) {
        TableRefusal r{TableRefusal::Code::Csv, parsed.error().row};
        r.csv = parsed.error();
        return std::vector<TableRefusal>{r};
    }
    return ReadTableRows(parsed.value(), model, file);
}

Result<TableImport, std::vector<TableRefusal>>
ReadTableRows(const CsvRows& rows, const EditModel& model, const EditModel& file) {
    return Reader(model, file).read(rows);
}

QString Describe(const TableRefusal& r) {
    if (r.code == TableRefusal::Code::Csv)
        return Describe(r.csv);
    const QString at = where(r);
    const QString what = DescribeReason(r);
    return at.isEmpty() ? what : at + QStringLiteral(": ") + what;
}

QString DescribeReason(const TableRefusal& r) {
    QString what;
    switch (r.code) {
    case TableRefusal::Code::Csv:
        return Describe(r.csv);
    case TableRefusal::Code::NoHeader:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "見出しの行がありません。1行目に「No」の列が必要です。");
        break;
    case TableRefusal::Code::UnknownTable:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "見出しに騎士、都市、国のどの項目もありません。");
        break;
    case TableRefusal::Code::SeveralTables:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "見出しに2つ以上の表の項目があります（%1）。")
                   .arg(r.text);
        break;
    case TableRefusal::Code::TableNotInFile:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "このファイルには「%1」の表がありません。")
                   .arg(r.text);
        break;
    case TableRefusal::Code::UnknownColumn:
        what =
            QCoreApplication::translate("vn2::TableRefusal", "この種類のファイルにない項目です。");
        break;
    case TableRefusal::Code::RepeatedColumn:
        what = QCoreApplication::translate("vn2::TableRefusal", "同じ列が2回あります。");
        break;
    case TableRefusal::Code::CellCount:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "見出しは%1列ですが、この行は%2列です。")
                   .arg(r.min)
                   .arg(r.max);
        break;
    case TableRefusal::Code::NoHeaderValue:
        what =
            QCoreApplication::translate("vn2::TableRefusal", "見出しのない列に「%1」があります。")
                .arg(r.text);
        break;
    case TableRefusal::Code::BadRecord:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "「%1」はこのファイルの番号ではありません（0～%2）。")
                   .arg(r.text)
                   .arg(r.max);
        break;
    case TableRefusal::Code::RepeatedRecord:
        what =
            QCoreApplication::translate("vn2::TableRefusal", "番号%1が2回あります。").arg(r.text);
        break;
    case TableRefusal::Code::NameRefused:
        what = QCoreApplication::translate("vn2::TableRefusal", "「%1」: %2")
                   .arg(r.text, DescribeNameRefusal(nameVerdict(r)));
        break;
    case TableRefusal::Code::NotANumber:
        what = QCoreApplication::translate("vn2::TableRefusal", "「%1」は整数ではありません。")
                   .arg(r.text);
        break;
    case TableRefusal::Code::NotAnEntry:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "「%1」は選択肢の番号でも項目でもありません。")
                   .arg(r.text);
        break;
    case TableRefusal::Code::AmbiguousEntry:
        what = QCoreApplication::translate(
                   "vn2::TableRefusal",
                   "「%1」に当たる選択肢が複数あります（%2）。番号か項目全体で指定してください。")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::OutOfLimits:
        what = QCoreApplication::translate("vn2::TableRefusal", "%1は範囲（%2～%3）の外です。")
                   .arg(r.text)
                   .arg(r.min)
                   .arg(r.max);
        break;
    case TableRefusal::Code::ReadOnly:
        what = QCoreApplication::translate(
                   "vn2::TableRefusal", "%1はファイルの値%2と違います。この項目は変更できません。")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::NotDerived:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "%1はファイルの値でも、計算される値%2でもありません。")
                   .arg(r.text, r.expected);
        break;
    case TableRefusal::Code::Locked:
        what = QCoreApplication::translate("vn2::TableRefusal",
                                           "%1はファイルの値%2と違います。この種類のファイルでは"
                                           "この項目は変更できません。")
                   .arg(r.text, r.expected);
        break;
    }
    return what;
}

} // namespace vn2
