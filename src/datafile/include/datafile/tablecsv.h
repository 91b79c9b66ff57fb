// One kind of record as a table in CSV: what the table window and vn2tool export, and the checks
// that an edited table passes before any of its values reaches the model.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The schema before anything that brings in Result's Status, which its pick source of that name
// would shadow.
#include "datafile/fieldrules.h"
#include "datafile/schema.h"

#include "datafile/csv.h"

namespace vn2 {

// The first column of every table: the record's number, as vn2tool's patches count records.
inline constexpr char16_t TableNumberColumn[] = u"No";
inline constexpr char16_t TableNumberCaption[] = u"番号";

// A field's column name: its JSON name, with the slot of an array field, "Item[5]".
QString TableColumnName(const FieldSchema& field);

// What a table holds: by default every record and every field the file holds, pick-list fields
// as their codes.
struct TableOptions {
    bool names = false;       // pick-list fields as the texts of their lists (a code the list
                              // lacks stays a number)
    std::vector<int> records; // these records, in this order; empty: every record
    std::vector<int> fields;  // these fields (schema indices), in this order; empty: every field
                              // the file holds
};

// The records of `kind` in the model: a header row of column names ("No", the name field, then
// the fields), a second header row of captions, then one row per record. A text cell that a
// spreadsheet would take for a formula, a number, a date, a time or a percentage ("=1+1", "007",
// "1/2", "(5)"), or that starts with "'", gets a "'" in front, which the spreadsheet hides and
// the import removes.
CsvRows TableRows(const EditModel& model, RecordKind kind, const TableOptions& options = {});
QByteArray ExportTableCsv(const EditModel& model, RecordKind kind); // UTF-8 with a byte-order mark
// In either encoding; refused when a name holds a character that code page 932 lacks.
Result<QByteArray, CsvUnencodable> ExportTableCsv(const EditModel& model, RecordKind kind,
                                                  const TableOptions& options,
                                                  CsvEncoding encoding);

struct TableRefusal {
    enum class Code {
        Csv,            // not readable as CSV (see csv)
        NoHeader,       // no column "No" in the first row
        UnknownTable,   // the header names no field of any table
        SeveralTables,  // the header names fields of more than one table (see text)
        TableNotInFile, // countries, for a scenario file
        UnknownColumn,  // no field of that name (or not in a file of this kind)
        RepeatedColumn,
        CellCount,     // fewer cells than the header has columns, or more that are not empty
        NoHeaderValue, // a value in a column without a header (see columnNumber)
        BadRecord,     // "No" is not the number of a record of the file
        RepeatedRecord,
        NameRefused,    // a new name the rule book refuses (see expected for the reason)
        NotANumber,     // not a whole decimal number
        NotAnEntry,     // a pick-list field: neither a code nor the text of an entry of its list
        AmbiguousEntry, // a pick-list field: the text of more than one entry (see expected)
        OutOfLimits,    // outside the editor's limits for the field
        ReadOnly,       // a read-only field that differs from the file
        NotDerived,     // a derived field that is neither its value nor what its source gives
        Locked,         // a field that a file of this kind keeps (a save's city owner)
    };
    TableRefusal(Code c, int r = 0, QString col = QString(), QString t = QString())
        : code(c), row(r), column(std::move(col)), text(std::move(t)) {}

    Code code;
    int row = 0;          // 1-based, as a spreadsheet counts rows; 0 for the whole table
    QString column;       // the column's name in the header; empty when the refusal is the row's
    int columnNumber = 0; // NoHeaderValue: the 1-based column, which has no name
    QString text;         // the cell as found, cut short when long
    int min = 0;          // OutOfLimits: the limits
    int max = 0;
    QString expected; // ReadOnly, NotDerived: what the cell may hold; NameRefused: why
    CsvError csv{};   // Csv
};

// Where and why, in the interface's language.
QString Describe(const TableRefusal& r);
// The reason alone, without its row and column: for a door that names the place its own way.
QString DescribeReason(const TableRefusal& r);

struct TableCell {
    int record;
    int field; // index into the kind's schema fields
    int value;
};

struct TableName {
    int record;
    QString name;
};

struct TableImport {
    RecordKind kind;
    // The values that differ from the model's, row by row; derived fields are left to their rules.
    std::vector<TableCell> changes;
    std::vector<TableName> names; // the names that differ from the model's: renames
};

// Reads a table that ExportTableCsv wrote, perhaps edited in a spreadsheet and saved in UTF-8 or
// Shift_JIS: "No" is required, the other columns are found by their names and tell which kind of
// record the table holds; they may be fewer and in any order, and columns without a header that
// hold nothing are ignored. Records may be left out or sorted, blank rows are skipped. Numbers are
// read as the number fields read them (full-width digits and signs too); a pick-list cell holds a
// code or the text of an entry of its list; one leading "'" of a text cell is removed. A value
// equal to the model's is no change; another must lie within the field's limits; read-only fields
// and names must hold the model's values, a derived field its value or what its source's new value
// gives. The rule book judges each row's values against `model` and `file` (the values as the
// file holds them), so a field that the file's kind locks must hold its value too. Every cell is
// checked: either all refusals, in the order found, or the changes.
// Text that reads validly as UTF-8 and as Shift_JIS, with other texts, is read as `encoding`
// says; without it, as the one reading whose second row is the caption row of an export, and
// refused (TableRefusal::Code::Csv, CsvError::Code::TwoReadings) when neither or both have it.
Result<TableImport, std::vector<TableRefusal>>
ReadTableCsv(const QByteArray& bytes, const EditModel& model, const EditModel& file,
             std::optional<CsvEncoding> encoding = std::nullopt);
// The same for a model that holds just what its file holds (vn2tool's).
inline Result<TableImport, std::vector<TableRefusal>> ReadTableCsv(const QByteArray& bytes,
                                                                   const EditModel& model) {
    return ReadTableCsv(bytes, model, model);
}

// The same checks on rows already split into cells (a paste into the table).
Result<TableImport, std::vector<TableRefusal>>
ReadTableRows(const CsvRows& rows, const EditModel& model, const EditModel& file);
inline Result<TableImport, std::vector<TableRefusal>> ReadTableRows(const CsvRows& rows,
                                                                    const EditModel& model) {
    return ReadTableRows(rows, model, model);
}

} // namespace vn2
