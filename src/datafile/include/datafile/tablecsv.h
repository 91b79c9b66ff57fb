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

// Every record of `kind` in the model: a header row of column names ("No", the name field, each
// field the file holds), a second header row of captions, then one row per record with the
// values as numbers (pick-list fields their codes).
CsvRows TableRows(const EditModel& model, RecordKind kind);
QByteArray ExportTableCsv(const EditModel& model, RecordKind kind); // UTF-8 with a byte-order mark

struct TableRefusal {
    enum class Code {
        Csv,            // not readable as CSV (see csv)
        NoHeader,       // no header row starting with "No" and a name column
        UnknownTable,   // the second column names no record kind
        TableNotInFile, // countries, for a scenario file
        UnknownColumn,  // no field of that name (or not in a file of this kind)
        RepeatedColumn,
        CellCount, // fewer cells than the header has columns, or more that are not empty
        BadRecord, // "No" is not the number of a record of the file
        RepeatedRecord,
        NameChanged, // the name is not the file's: names are never written
        NotANumber,  // not a whole decimal number
        OutOfLimits, // outside the editor's limits for the field
        ReadOnly,    // a read-only field that differs from the file
        NotDerived,  // a derived field that is neither its value nor what its source gives
        Locked,      // a field that a file of this kind keeps (a save's city owner)
    };
    TableRefusal(Code c, int r = 0, QString col = QString(), QString t = QString())
        : code(c), row(r), column(std::move(col)), text(std::move(t)) {}

    Code code;
    int row = 0;    // 1-based, as a spreadsheet counts rows; 0 for the whole table
    QString column; // the column's name in the header; empty when the refusal is the row's
    QString text;   // the cell as found, cut short when long
    int min = 0;    // OutOfLimits: the limits
    int max = 0;
    QString expected; // NameChanged, ReadOnly, NotDerived: what the cell may hold
    CsvError csv{};   // Csv
};

QString DescribeEnglish(const TableRefusal& r);
QString DescribeJapanese(const TableRefusal& r);

struct TableCell {
    int record;
    int field; // index into the kind's schema fields
    int value;
};

struct TableImport {
    RecordKind kind;
    // The values that differ from the model's, row by row; derived fields are left to their rules.
    std::vector<TableCell> changes;
};

// Reads a table that ExportTableCsv wrote, perhaps edited: the columns may be fewer and in any
// order, records may be left out or sorted, blank rows are skipped. Each row's values are judged
// by the rule book against `model` and `file` (the values as the file holds them): a value equal
// to the model's is no change, names and read-only fields must hold the model's values, a
// derived field its value or what its source's new value gives, a field the kind locks its value.
// Every cell is checked: either all refusals, in the order found, or the changes.
Result<TableImport, std::vector<TableRefusal>> ReadTableCsv(const QByteArray& bytes,
                                                            const EditModel& model,
                                                            const EditModel& file);
// The same for a model that holds just what its file holds (vn2tool's).
inline Result<TableImport, std::vector<TableRefusal>> ReadTableCsv(const QByteArray& bytes,
                                                                   const EditModel& model) {
    return ReadTableCsv(bytes, model, model);
}

} // namespace vn2
