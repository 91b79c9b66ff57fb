// Tests of a record table as CSV: the columns and values exported, what an edited table changes,
// and each refusal, named by row and column.
#include "datafile/tablecsv.h"

#include "datafile/importfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "support/english.h"
#include "support/importcases.h"
#include "support/modelfile.h"

using namespace vn2;

using TableEdit = std::function<void(CsvRows&)>;
// QtTest stores the cells of a data table as meta-type values, so the types that addColumn and
// QFETCH name below are registered here, at global scope and ahead of their use. TableEdit is a
// std::function, which lets a data row carry the edit it wants made to a table.
Q_DECLARE_METATYPE(TableEdit)
Q_DECLARE_METATYPE(TableRefusal::Code)
Q_DECLARE_METATYPE(RecordKind)

namespace {

// Sets the cell of `row` (0 the header) under the column named `column`.
void setCell(CsvRows& rows, int row, const QString& column, const QString& text) {
    // The column is looked up in the header as it stands at the moment of the call. A call with
    // row 0 renames the column, so a later call must use the new name.
    const qsizetype c = rows[0].indexOf(column);
    // A misspelt column name stops the whole run. An edit that silently did nothing would leave
    // the table as exported and make a test fail, or pass, for the wrong reason.
    if (c < 0)
        qFatal("no column %s", qPrintable(column));
    // `row` is an index into `rows`, one less than the spreadsheet's row number, which is why
    // callers pass RowOf(record) - 1.
    rows[static_cast<std::size_t>(row)][c] = text;
}

// The spreadsheet row of record r: two header rows come first.
constexpr int RowOf(int record) {
    // Spreadsheet rows count from 1: the names are row 1, the captions row 2 and record 0 is row
    // 3. Knight 17 is thus row 20, at index 19 of a whole export. This holds while the rows are in
    // record order with none removed.
    return record + 3;
}

// Gives the index that TableCell::field is compared with. `slot` picks one element of an array
// field, such as slot 79 of SyozokuKisiNo; the default of -1 is for fields that are not arrays.
int fieldIndex(RecordKind kind, const char* name, int slot = -1) {
    return SchemaOf(kind).fieldIndex(name, slot);
}

} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data fills the table for
// the test of the same name. Tests build their own models, so none depends on what another has
// done or on their order.
class TestTableCsv : public QObject {
    Q_OBJECT
private slots:
    void knightColumns();
    void columnsOfTheFileKind_data();
    void columnsOfTheFileKind();
    void bytesOnDisk();
    void unchangedTableChangesNothing_data();
    void unchangedTableChangesNothing();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void everyRefusalReported();
    void cellCountRefusalNamesBothCounts_data();
    void cellCountRefusalNamesBothCounts();
    void brokenQuoting();
    void renamesRead();
    void fileNameTakenBack();
    void spreadsheetCases_data();
    void spreadsheetCases();
    void entryTextsExported();
    void shownPartExported();
    void formulaLikeNamesRoundTrip_data();
    void formulaLikeNamesRoundTrip();
    void shiftJisExportReadBackByteIdentical();
    void blankEndedCityNamesRoundTrip();
    void twoReadingsDecidedByCaptions();
    void shiftJisCannotHoldAName();
    void rowsBeyondTheExport_data();
    void rowsBeyondTheExport();
    void importBound_data();
    void importBound();
};

void TestTableCsv::knightColumns() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    const CsvRows rows = TableRows(m, RecordKind::Knight);
    // Two header rows and one row for each of the 247 knights, numbered 0 to 246.
    QCOMPARE(rows.size(), std::size_t(2 + 247));
    const QStringList names{"No",       "Name",    "Unn",    "Sex",     "Chii",  "Status",
                            "Lv",       "Exp",     "Int",    "Offence", "Magic", "Defence",
                            "MDefence", "Agi",     "Hp",     "MaxHp",   "Mp",    "MaxMp",
                            "KisiNo",   "Syozoku", "Syozai", "Class",   "Move",  "Sennou"};
    // The whole list is compared, so a field that is added, renamed or moved fails here. These
    // names are what ReadTableCsv recognises columns by, so a changed name also affects tables
    // exported before the change.
    QCOMPARE(rows[0], names);
    const QStringList captions{"番号",     "名前",   "運",       "性別",   "地位",   "状態",
                               "LV",       "経験値", "知力",     "攻撃力", "魔力",   "防御力",
                               "魔法防御", "素早さ", "現在HP",   "最大HP", "現在MP", "最大MP",
                               "騎士No",   "所属国", "所属都市", "職業",   "行動力", "洗脳？"};
    QCOMPARE(rows[1], captions);
    // Knight 17 of the plausible model, its values worked out from how that model is made.
    const QStringList knight17{"17", "騎士17", "17", "1",  "17", "8",  "18",  "17",
                               "27", "37",     "47", "57", "67", "77", "117", "217",
                               "27", "37",     "18", "7",  "17", "17", "17",  "1"};
    // Some values follow a visible pattern: Offence is the record plus 20 (37), Lv is the record
    // modulo 30 plus 1 (18), and KisiNo is the record plus 1 (18).
    QCOMPARE(rows[RowOf(17) - 1], knight17);
}

// `columns` includes No and the name: a scenario's city has 2 + 17 = 19, and a save's has 19 + 80
// = 99, since every slot of the array gets a column of its own, numbered from 0.
void TestTableCsv::columnsOfTheFileKind_data() {
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("lastColumn");
    // No and the name, then the fields: 17 of a city, 80 affiliated knights in saves only.
    QTest::newRow("cities of a scenario")
        << DataFileKind::Scenario1 << RecordKind::City << 19 << 22 << "Waito";
    QTest::newRow("cities of a save")
        << DataFileKind::Save << RecordKind::City << 99 << 22 << "SyozokuKisiNo[79]";
    QTest::newRow("knights of a scenario")
        << DataFileKind::Scenario2 << RecordKind::Knight << 24 << 247 << "Sennou";
    // The 6 is the count of countries that columnsOfTheFileKind() asks its model to list; the two
    // numbers must change together.
    QTest::newRow("countries of a save, as many as it lists")
        << DataFileKind::Save << RecordKind::Country << 130 << 6 << "NaiseiF";
}

void TestTableCsv::columnsOfTheFileKind() {
    QFETCH(DataFileKind, file);
    QFETCH(RecordKind, kind);
    QFETCH(int, columns);
    QFETCH(int, records);
    QFETCH(QString, lastColumn);
    const EditModel m = test::MakePlausibleModel(file, 6);
    const CsvRows rows = TableRows(m, kind);
    QCOMPARE(rows[0].size(), columns);
    QCOMPARE(rows[0].last(), lastColumn);
    QCOMPARE(static_cast<int>(rows.size()), 2 + records);
    // The header's width was checked above; this holds the caption row and every record row to the
    // same width, which the reader demands too, as its CellCount refusal shows.
    for (const QStringList& row : rows)
        QCOMPARE(row.size(), columns);
}

void TestTableCsv::bytesOnDisk() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save, 2);
    const QByteArray csv = ExportTableCsv(m, RecordKind::Country);
    // The text starts with the three bytes of the UTF-8 byte-order mark. A hexadecimal escape runs
    // on while hexadecimal digits follow: the N of No ends \xBF, but a first column starting with
    // a letter from A to F would be swallowed by it.
    QVERIFY(csv.startsWith("\xEF\xBB\xBFNo,CountryName,Item[0],Item[1],"));
    const QList<QByteArray> lines = csv.split('\n');
    // Splitting at the line feed leaves the carriage return at the end of each line and one empty
    // piece after the last line end: 4 lines give 5 pieces. The loop below therefore stops before
    // the last piece.
    QCOMPARE(lines.size(), 5); // two header rows, two countries, nothing after the last CRLF
    for (qsizetype i = 0; i < 4; ++i)
        QVERIFY(lines[i].endsWith('\r'));
    // The mark stands once, at the start of the file, so the caption row begins directly with its
    // text.
    QVERIFY(lines[1].startsWith(QStringLiteral("番号,国名,").toUtf8()));
}

void TestTableCsv::unchangedTableChangesNothing_data() {
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<RecordKind>("kind");
    // A scenario has no country table, so that pair is left out and 5 of the 6 combinations are
    // run. Exporting it would test something else; refused_data() covers such a table read against
    // a scenario.
    for (DataFileKind file : {DataFileKind::Scenario1, DataFileKind::Save})
        for (RecordKind kind : {RecordKind::Knight, RecordKind::City, RecordKind::Country})
            if (file == DataFileKind::Save || kind != RecordKind::Country)
                QTest::addRow("%s %d", file == DataFileKind::Save ? "save" : "scenario",
                              static_cast<int>(kind))
                    << file << kind;
}

void TestTableCsv::unchangedTableChangesNothing() {
    QFETCH(DataFileKind, file);
    QFETCH(RecordKind, kind);
    EditModel m = test::MakePlausibleModel(file);
    // Values outside the limits that the file holds come back as they are: no change.
    m.knights[3].Exp = 150;
    // Both odd values are set before the export and read back against the same model. The knight
    // table puts Exp to the test and the city table Money; the limits apply to a cell only when it
    // differs from the model.
    m.cities[4].Money = 65535;
    const auto read = ReadTableCsv(ExportTableCsv(m, kind), m);
    // The message may be evaluated even when the check passes, and error() has a meaning only for
    // a failed read, so ok() is asked a second time before it is used.
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
    QCOMPARE(read.value().kind, kind);
    QCOMPARE(read.value().changes.size(), std::size_t(0));
}

// Every edit here must come back as exactly one changed cell, so the new value has to differ from
// the one the plausible model gives that record.
void TestTableCsv::accepted_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<TableEdit>("edit");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");

    // The edit is only stored here. It runs in accepted(), on a fresh export whose rows stand in
    // record order, which is what RowOf relies on.
    QTest::newRow("one cell") << RecordKind::Knight << TableEdit([](CsvRows& r) {
        setCell(r, RowOf(17) - 1, "Offence", "300");
    }) << 17 << fieldIndex(RecordKind::Knight, "Offence")
                              << 300;
    QTest::newRow("a pick list's code")
        << RecordKind::Knight
        << TableEdit([](CsvRows& r) { setCell(r, RowOf(0) - 1, "Syozai", "22"); }) << 0
        << fieldIndex(RecordKind::Knight, "Syozai") << 22;
    // Knight 5 starts at level 6. 30 is also the highest level taken, as 31 is refused in
    // refused_data(), so this covers the upper limit along with the trimming.
    QTest::newRow("spaces around a number")
        << RecordKind::Knight
        << TableEdit([](CsvRows& r) { setCell(r, RowOf(5) - 1, "Lv", " 30 "); }) << 5
        << fieldIndex(RecordKind::Knight, "Lv") << 30;
    QTest::newRow("rows sorted, captions gone, columns fewer and moved")
        << RecordKind::Knight << TableEdit([](CsvRows& r) {
               // The value is set first, while knight 200 still stands at the row RowOf gives;
               // after the erase and the reversal that position belongs to another knight.
               setCell(r, RowOf(200) - 1, "Hp", "9999");
               // Index 1 is the caption row. With it gone the records start at index 1, so the
               // reversal below leaves the header in its place.
               r.erase(r.begin() + 1);
               std::reverse(r.begin() + 1, r.end());
               // Header and records get the same removal and the same move, so each value stays
               // under its own column name. Knight 200 must then be found by the No cell, not by
               // its position.
               for (QStringList& row : r) {
                   row.removeAt(3); // Sex
                   row.move(14, 2); // Hp after the name
               }
           })
        << 200 << fieldIndex(RecordKind::Knight, "Hp") << 9999;
    QTest::newRow("records left out, blank rows, empty cells past the header")
        << RecordKind::Knight << TableEdit([](CsvRows& r) {
               setCell(r, RowOf(246) - 1, "Sennou", "15");
               // Keeps the two header rows and the last knight, 246, who was edited just before.
               // Records that the table lacks are not taken as deleted or changed.
               r.erase(r.begin() + 2, r.end() - 1);
               // Two cells more than the header has columns. They are empty and so pass, whereas a
               // filled extra cell is refused with CellCount in refused_data().
               r.back() << ""
                        << "";
               r.push_back({""});
               r.push_back({"", "", ""});
           })
        << 246 << fieldIndex(RecordKind::Knight, "Sennou") << 15;
    // Kibo depends on Bougyodo and is checked against the defence in the same row: 7 is accepted
    // for 750. It adds no change of its own, so one change is still expected.
    QTest::newRow("a defence with the scale it gives")
        << RecordKind::City << TableEdit([](CsvRows& r) {
               setCell(r, RowOf(2) - 1, "Bougyodo", "750");
               setCell(r, RowOf(2) - 1, "Kibo", "7");
           })
        << 2 << fieldIndex(RecordKind::City, "Bougyodo") << 750;
    // The scale here is out of step with the new defence, but it is still the file's own value and
    // counts as untouched. A user can thus edit the defence without working out the scale.
    QTest::newRow("a defence with the scale left as the file's")
        << RecordKind::City
        << TableEdit([](CsvRows& r) { setCell(r, RowOf(2) - 1, "Bougyodo", "750"); }) << 2
        << fieldIndex(RecordKind::City, "Bougyodo") << 750;
    // The far corner of the table: the last of the 22 cities and the last of its 80 slots. The
    // column name carries the slot in brackets, while fieldIndex takes it as a number.
    QTest::newRow("an affiliated knight slot")
        << RecordKind::City
        << TableEdit([](CsvRows& r) { setCell(r, RowOf(21) - 1, "SyozokuKisiNo[79]", "333"); })
        << 21 << fieldIndex(RecordKind::City, "SyozokuKisiNo", 79) << 333;
    QTest::newRow("an item slot") << RecordKind::Country << TableEdit([](CsvRows& r) {
        setCell(r, RowOf(1) - 1, "Item[126]", "0");
    }) << 1 << fieldIndex(RecordKind::Country, "Item", 126)
                                  << 0;
}

void TestTableCsv::accepted() {
    QFETCH(RecordKind, kind);
    QFETCH(TableEdit, edit);
    QFETCH(int, record);
    QFETCH(int, field);
    QFETCH(int, value);
    // Catches a field name in the data table that the schema does not know, before its index is
    // compared with anything.
    QVERIFY(field >= 0);
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // The item slot row writes 0 into this cell. Starting from 9 guarantees that the 0 is a
    // change; the other rows do not touch it.
    m.countries[1].Item[126] = 9;
    CsvRows rows = TableRows(m, kind);
    edit(rows);
    const auto read = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
    // QCOMPARE leaves the test when it fails, so front() below is reached only when there is a
    // change to look at.
    QCOMPARE(read.value().changes.size(), std::size_t(1));
    const TableCell& c = read.value().changes.front();
    QCOMPARE(c.record, record);
    QCOMPARE(c.field, field);
    QCOMPARE(c.value, value);
}

void TestTableCsv::refused_data() {
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<TableEdit>("edit");
    QTest::addColumn<TableRefusal::Code>("code");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    using C = TableRefusal::Code;
    // Puts the columns in order and makes a save the default file. `r` is the row number shown to
    // the user, counted from 1, unlike the record number that `cell` takes.
    const auto row = [](const char* name, RecordKind kind, TableEdit e, C code, int r,
                        const QString& column, DataFileKind file = DataFileKind::Save) {
        QTest::newRow(name) << file << kind << e << code << r << column;
    };
    // The edit runs later, in refused(), so record, column and text are captured by copy. The two
    // texts are copied as pointers, which stay valid because callers pass string literals.
    const auto cell = [](int record, const char* column, const char* text) {
        return TableEdit([=](CsvRows& r) { setCell(r, RowOf(record) - 1, column, text); });
    };

    row("bad number", RecordKind::Knight, cell(17, "Offence", "abc"), C::NotANumber, RowOf(17),
        "Offence");
    row("a fraction", RecordKind::Knight, cell(17, "Offence", "12.5"), C::NotANumber, RowOf(17),
        "Offence");
    // An empty cell is neither read as 0 nor taken to mean that the value stays as it is.
    row("an empty cell", RecordKind::Knight, cell(3, "Agi", ""), C::NotANumber, RowOf(3), "Agi");
    // Together with the next row and the accepted 30 this pins the range of Lv from both sides: 31
    // and 0 are refused.
    row("above the limits", RecordKind::Knight, cell(9, "Lv", "31"), C::OutOfLimits, RowOf(9),
        "Lv");
    row("below the limits", RecordKind::Knight, cell(9, "Lv", "0"), C::OutOfLimits, RowOf(9), "Lv");
    // A number that a pick list has no entry for is out of limits. NotAnEntry is kept for text
    // that matches no entry, as with Status further down.
    row("a code beyond its pick list", RecordKind::Knight, cell(0, "Class", "62"), C::OutOfLimits,
        RowOf(0), "Class");
    // 99999999999 does not fit in 32 bits. It is reported as no number at all, not as one above
    // the field's limit.
    row("too large for any number", RecordKind::City, cell(1, "Money", "99999999999"),
        C::NotANumber, RowOf(1), "Money");
    // Refusals about a column are placed on row 1, the header, and quote the name as the table
    // spells it. The columns still spelt right are enough to tell that this is the knight table.
    row("unknown column", RecordKind::Knight,
        TableEdit([](CsvRows& r) { setCell(r, 0, "Offence", "Ofence"); }), C::UnknownColumn, 1,
        "Ofence");
    row("a column twice", RecordKind::Knight,
        TableEdit([](CsvRows& r) { setCell(r, 0, "Agi", "Int"); }), C::RepeatedColumn, 1, "Int");
    // Each row below the header, the captions included, gets a cell for the added column. Without
    // it the rows would be one cell short of the header and bring refusals of another kind.
    row("a save's column in a scenario", RecordKind::City, TableEdit([](CsvRows& r) {
            r[0] << "SyozokuKisiNo[0]";
            for (std::size_t i = 1; i < r.size(); ++i)
                r[i] << "0";
        }),
        C::UnknownColumn, 1, "SyozokuKisiNo[0]", DataFileKind::Scenario1);
    row("a name another knight has", RecordKind::Knight, cell(17, "Name", "騎士18"), C::NameRefused,
        RowOf(17), "Name");
    row("an empty name", RecordKind::Knight, cell(17, "Name", ""), C::NameRefused, RowOf(17),
        "Name");
    // Length is counted in Shift_JIS bytes: ten kana of two bytes each and one letter make 21.
    row("a name of 21 bytes", RecordKind::Knight, cell(17, "Name", "あいうえおかきくけこa"),
        C::NameRefused, RowOf(17), "Name");
    // Eight kana are 16 bytes, one more than the 15 that renamesRead() shows a city name can take.
    row("a city name of 16 bytes", RecordKind::City, cell(3, "CityName", "あいうえおかきく"),
        C::NameRefused, RowOf(3), "CityName");
    row("a name Shift_JIS cannot hold", RecordKind::Country, cell(2, "CountryName", "Zoë"),
        C::NameRefused, RowOf(2), "CountryName");

    // The export contains read-only columns, so they are refused only when the cell differs from
    // the model. Knight 17 has Sex 1, and the 0 is a difference.
    row("a read-only field", RecordKind::Knight, cell(17, "Sex", "0"), C::ReadOnly, RowOf(17),
        "Sex");
    row("the knight number", RecordKind::Knight, cell(17, "KisiNo", "1"), C::ReadOnly, RowOf(17),
        "KisiNo");
    // 5 is neither the scale that city 2's defence gives nor the one the file holds.
    row("a scale of its own", RecordKind::City, cell(2, "Kibo", "5"), C::NotDerived, RowOf(2),
        "Kibo");
    // The last knight is 246, so 247 is the first number past the end. The refusal gives the row
    // the number was typed in.
    row("a record beyond the file", RecordKind::Knight, cell(246, "No", "247"), C::BadRecord,
        RowOf(246), "No");
    // The model in refused() lists six countries, 0 to 5. The bound is the count that this file
    // lists.
    row("a country beyond those listed", RecordKind::Country, cell(5, "No", "6"), C::BadRecord,
        RowOf(5), "No");
    // The second row with the number is the one refused. Its other cells are knight 4's, yet they
    // bring no refusals of their own, as exactly one is expected.
    row("a record twice", RecordKind::Knight, cell(4, "No", "3"), C::RepeatedRecord, RowOf(4),
        "No");
    // The column is empty in the refusal because no single column is at fault when the width of a
    // row is wrong.
    row("a cell missing", RecordKind::Knight,
        TableEdit([](CsvRows& r) { r[RowOf(8) - 1].removeLast(); }), C::CellCount, RowOf(8), "");
    row("a cell too many", RecordKind::Knight,
        TableEdit([](CsvRows& r) { r[RowOf(8) - 1] << "1"; }), C::CellCount, RowOf(8), "");
    // With the names gone, the captions become row 1, and they do not serve as a header.
    row("no header", RecordKind::Knight, TableEdit([](CsvRows& r) { r.erase(r.begin()); }),
        C::NoHeader, 1, "");
    // The other tables call theirs CityName and CountryName, but the knights' column is plainly
    // Name, so the longer form is unknown.
    row("a name column of no table", RecordKind::Knight,
        TableEdit([](CsvRows& r) { setCell(r, 0, "Name", "KnightName"); }), C::UnknownColumn, 1,
        "KnightName");
    // The loop starts at 1 to keep No in place, as a table without it is refused with NoHeader
    // instead. The numbers x1, x2 and so on keep the names distinct, so no repeated column is
    // reported.
    row("no field of any table", RecordKind::Knight, TableEdit([](CsvRows& r) {
            for (qsizetype c = 1; c < r[0].size(); ++c)
                r[0][c] = QStringLiteral("x%1").arg(c);
        }),
        C::UnknownTable, 1, "");
    // Money is a city field and the remaining columns are a knight's, so the table cannot be
    // assigned to one kind. It is refused as a whole, with no column named.
    row("fields of two tables", RecordKind::Knight,
        TableEdit([](CsvRows& r) { setCell(r, 0, "Sennou", "Money"); }), C::SeveralTables, 1, "");
    row("No twice", RecordKind::Knight, TableEdit([](CsvRows& r) { setCell(r, 0, "Unn", "No"); }),
        C::RepeatedColumn, 1, "No");
    row("No in no column", RecordKind::Knight,
        TableEdit([](CsvRows& r) { setCell(r, 0, "No", "Nr"); }), C::NoHeader, 1, "");
    row("a value under no header", RecordKind::Knight, TableEdit([](CsvRows& r) {
            // The position is found before the loop, since the loop also empties the heading and
            // the name could not be found afterwards.
            const qsizetype sex = r[0].indexOf("Sex");
            for (QStringList& line : r)
                line[sex] = QString();
            // A column with neither heading nor values is let through. This one value is what
            // makes it a fault, and the refusal points to the value's row, not to the header.
            r[RowOf(8) - 1][sex] = QStringLiteral("1");
        }),
        C::NoHeaderValue, RowOf(8), "");
    row("a pick list's text that is no entry", RecordKind::Knight, cell(7, "Status", "元気"),
        C::NotAnEntry, RowOf(7), "Status");
    // Lv has no pick list, so text in it is simply not a number, even text that would be an entry
    // elsewhere.
    row("a number field given a pick list's text", RecordKind::Knight, cell(7, "Lv", "プリースト"),
        C::NotANumber, RowOf(7), "Lv");
    // The table is left as exported; what is wrong is the file it is read against, a scenario,
    // which has no country table.
    row("countries for a scenario", RecordKind::Country, TableEdit([](CsvRows&) {}),
        C::TableNotInFile, 1, "", DataFileKind::Scenario2);
}

void TestTableCsv::refused() {
    QFETCH(DataFileKind, file);
    QFETCH(RecordKind, kind);
    QFETCH(TableEdit, edit);
    QFETCH(TableRefusal::Code, code);
    QFETCH(int, row);
    QFETCH(QString, column);
    // The table comes from a save; it is read against a file of `file`.
    const EditModel save = test::MakePlausibleModel(DataFileKind::Save, 6);
    const EditModel m = test::MakePlausibleModel(file, 6);
    // Country rows have to come from the save, since a scenario has none to export. Other tables
    // for a scenario come from the scenario itself, so that they have its columns and the edit is
    // the only thing wrong.
    CsvRows rows =
        TableRows(kind == RecordKind::Country || file == DataFileKind::Save ? save : m, kind);
    edit(rows);
    const auto read = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY(!read.ok());
    const TableRefusal& r = read.error().front();
    // Exactly one refusal: a single mistake must not set off others about the same row or column.
    QCOMPARE(read.error().size(), std::size_t(1));
    QCOMPARE(r.code, code);
    QCOMPARE(r.row, row);
    QCOMPARE(r.column, column);
    // Describe answers in Japanese unless it is called inside InEnglish, so both wordings are
    // taken from the same refusal.
    const QString english = test::InEnglish([&] { return Describe(r); });
    const QString japanese = Describe(r);
    QVERIFY2(english.startsWith(QStringLiteral("row %1").arg(row)), qPrintable(english));
    QVERIFY2(japanese.startsWith(QStringLiteral("%1行目").arg(row)), qPrintable(japanese));
    // Refusals of a whole row or table have no column, and there is no column text to look for.
    if (!column.isEmpty()) {
        QVERIFY2(english.contains(QStringLiteral("column %1").arg(column)), qPrintable(english));
        QVERIFY2(japanese.contains(QStringLiteral("列「%1」").arg(column)), qPrintable(japanese));
    }
}

void TestTableCsv::cellCountRefusalNamesBothCounts_data() {
    QTest::addColumn<int>("more"); // cells the row has beyond the header's
    QTest::newRow("a cell missing") << -1;
    QTest::newRow("two cells too many") << 2;
}

// A row of the wrong width names the header's count of columns and the row's own, each in its
// place.
void TestTableCsv::cellCountRefusalNamesBothCounts() {
    QFETCH(int, more);
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    CsvRows rows = TableRows(m, RecordKind::Knight);
    const int header = static_cast<int>(rows[0].size());
    // This is a reference into `rows`; adding or removing rows while it is in use would invalidate
    // it.
    QStringList& row = rows[std::size_t(RowOf(8) - 1)];
    if (more < 0)
        row.removeLast();
    // For -1 the loop does not run, so one variable serves both cases. The header's 24 columns are
    // met by a row of 23 cells or of 26.
    for (int i = 0; i < more; ++i)
        row << QStringLiteral("1");
    const auto read = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY(!read.ok());
    const TableRefusal& r = read.error().front();
    QCOMPARE(r.code, TableRefusal::Code::CellCount);
    const QString japanese = Describe(r);
    const QString english = test::InEnglish([&] { return Describe(r); });
    // The Japanese text gives the header's count first and the English one the row's count first,
    // so the arguments are in opposite order. As the counts differ (24 and 23, or 24 and 26),
    // swapped numbers would not match.
    QVERIFY2(
        japanese.contains(
            QStringLiteral("見出しは%1列ですが、この行は%2列です").arg(header).arg(header + more)),
        qPrintable(japanese));
    QVERIFY2(english.contains(QStringLiteral("%1 cells where the header has %2 columns")
                                  .arg(header + more)
                                  .arg(header)),
             qPrintable(english));
}

void TestTableCsv::everyRefusalReported() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    CsvRows rows = TableRows(m, RecordKind::Knight);
    // 1000 is a number beyond the field's limit and the x below is no number, so the two refusals
    // have different codes and their order can be checked.
    setCell(rows, RowOf(1) - 1, "Offence", "1000");
    setCell(rows, RowOf(2) - 1, "Magic", "300"); // a good change among refused ones
    setCell(rows, RowOf(3) - 1, "Lv", "x");
    const auto read = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY(!read.ok());
    // Reading goes on past the first refusal and reports them in row order. The accepted change
    // between them adds none, and the read as a whole still fails.
    QCOMPARE(read.error().size(), std::size_t(2));
    QCOMPARE(read.error()[0].row, RowOf(1));
    QCOMPARE(read.error()[0].code, TableRefusal::Code::OutOfLimits);
    QCOMPARE(read.error()[1].row, RowOf(3));
    QCOMPARE(read.error()[1].code, TableRefusal::Code::NotANumber);
}

void TestTableCsv::brokenQuoting() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    QByteArray csv = ExportTableCsv(m, RecordKind::Knight);
    // Knight 17's name opens a quote that never closes.
    const QByteArray name = QStringLiteral("\r\n17,騎士17,").toUtf8();
    // Without this check a change in the export's layout would make replace() do nothing, and the
    // test would go on with an intact table. The line end at the front ties the match to the start
    // of a record's row.
    QVERIFY(csv.contains(name));
    csv.replace(name, QStringLiteral("\r\n17,\"騎士17,").toUtf8());
    const auto read = ReadTableCsv(csv, m);
    QVERIFY(!read.ok());
    QCOMPARE(read.error().front().code, TableRefusal::Code::Csv);
    // The open quote swallows the rest of the file, but the refusal names the row where it was
    // opened: 17 + 3 = 20.
    QCOMPARE(read.error().front().row, RowOf(17));
    QVERIFY(test::InEnglish([&] {
                return Describe(read.error().front());
            }).startsWith(QStringLiteral("row 20")));
}

void TestTableCsv::renamesRead() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    CsvRows rows = TableRows(m, RecordKind::City);
    setCell(rows, RowOf(3) - 1, "CityName", "あいうえおかきa"); // 15 bytes: the field's whole
    setCell(rows, RowOf(5) - 1, "CityName", "'=新都");          // the export's mark removed
    setCell(rows, RowOf(6) - 1, "CityName", "都市7");           // 7 is renamed too: no clash
    setCell(rows, RowOf(7) - 1, "CityName", "七");
    setCell(rows, RowOf(8) - 1, "Money", "123");
    // Seven stops being called 都市7 in this same table, so 6 may take the name. Names are compared
    // as they would stand after the import, not as they stand in the model.
    const auto read = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
    // Renames are kept apart from changed values: the Money cell is the one change, and the four
    // names come in their own list, in row order.
    QCOMPARE(read.value().changes.size(), std::size_t(1));
    const std::vector<TableName>& names = read.value().names;
    QCOMPARE(names.size(), std::size_t(4));
    QCOMPARE(names[0].record, 3);
    QCOMPARE(names[0].name, QStringLiteral("あいうえおかきa"));
    QCOMPARE(names[1].record, 5);
    QCOMPARE(names[1].name, QStringLiteral("=新都"));
    QCOMPARE(names[2].record, 6);
    QCOMPARE(names[2].name, QStringLiteral("都市7"));
    QCOMPARE(names[3].record, 7);
    // 7 keeps its name: 6 may not take it. The refusal says why, in both languages.
    setCell(rows, RowOf(7) - 1, "CityName", "都市7");
    const auto clash = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY(!clash.ok());
    QCOMPARE(clash.error().size(), std::size_t(1));
    // Only city 6 is refused. City 7 keeps the name it has and is not being renamed, so its row is
    // not at fault.
    QCOMPARE(clash.error()[0].row, RowOf(6));
    QVERIFY2(Describe(clash.error()[0]).contains(QStringLiteral("同じ名前がほかにあります")),
             qPrintable(Describe(clash.error()[0])));
    QVERIFY(test::InEnglish([&] {
                return Describe(clash.error()[0]);
            }).contains(QStringLiteral("Another record of the kind")));
    // Two records given one new name: both rows are named.
    setCell(rows, RowOf(6) - 1, "CityName", "同名");
    setCell(rows, RowOf(7) - 1, "CityName", "同名");
    const auto twice = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY(!twice.ok());
    // Here both cities are being renamed and neither has a better claim to the name, so each of
    // the two rows gets a refusal.
    QCOMPARE(twice.error().size(), std::size_t(2));
    QCOMPARE(twice.error()[0].row, RowOf(6));
    QCOMPARE(twice.error()[1].row, RowOf(7));
}

// A name the file holds comes back through a table as the rule book takes it back on the page,
// whatever it holds (here a character that code page 932 lacks, as bytes it cannot decode read).
void TestTableCsv::fileNameTakenBack() {
    EditModel file = test::MakePlausibleModel(DataFileKind::Save);
    // U+FFFD is the replacement character that decoders put in place of bytes they cannot read.
    const QString own = QStringLiteral("騎士") + QChar(0xFFFD);
    file.knights[5].Name = own;
    // `now` starts as a copy and differs from `file` in this one name, so the original name can
    // count as a change back.
    EditModel now = file;
    now.knights[5].Name = QStringLiteral("改名");
    const FieldRef ref{RecordKind::Knight, 5, NameField};
    QVERIFY(Judge(now, file, ref, own).changes());
    // Any other name with that character stays refused.
    QVERIFY(Judge(now, file, ref, own + u'2').refused());
    CsvRows rows = TableRows(now, RecordKind::Knight);
    setCell(rows, RowOf(5) - 1, "Name", own);
    // Changes are measured against `now`, the edited state, while `file` supplies the original
    // name that may be restored. Calls with one model leave no such difference between the two.
    const auto read = ReadTableCsv(WriteCsv(rows), now, file);
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
    QCOMPARE(read.value().names.size(), std::size_t(1));
    QCOMPARE(read.value().names[0].record, 5);
    QCOMPARE(read.value().names[0].name, own);
    setCell(rows, RowOf(5) - 1, "Name", own + u'2');
    const auto other = ReadTableCsv(WriteCsv(rows), now, file);
    QVERIFY(!other.ok());
    QCOMPARE(other.error()[0].code, TableRefusal::Code::NameRefused);
    QCOMPARE(other.error()[0].row, RowOf(5));
}

void TestTableCsv::spreadsheetCases_data() {
    QTest::addColumn<int>("index");
    const auto cases = test::ImportCases();
    // The data row holds just the index, and spreadsheetCases() fetches the list again to look it
    // up. ImportCases must therefore give the same cases in the same order on every call.
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << static_cast<int>(i);
}

void TestTableCsv::spreadsheetCases() {
    QFETCH(int, index);
    // Taken by copy, so the case remains valid even if the list it came from is a temporary.
    const test::ImportCase c = test::ImportCases()[static_cast<std::size_t>(index)];
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // An optional step that must run before the export, so that the table and the model it is read
    // against both show its effect.
    if (c.prepare)
        c.prepare(m);
    CsvRows rows = TableRows(m, RecordKind::Knight);
    // Unlike a TableEdit, a case's edit returns what goes straight to the reader, so the case
    // decides how its rows are written out.
    const auto read = ReadTableCsv(c.edit(rows), m);
    // An empty field name marks a case that must be refused. It is checked by the place named in
    // the message, and the test returns early because a refused read has no changes to look at.
    if (c.field.isEmpty()) {
        QVERIFY(!read.ok());
        QCOMPARE(read.error().size(), std::size_t(1));
        const QString english = test::InEnglish([&] { return Describe(read.error().front()); });
        const QString japanese = Describe(read.error().front());
        // The colon closes the place in the message; without it an expected row 2 would also match
        // row 20.
        QVERIFY2(english.startsWith(c.english + QStringLiteral(": ")), qPrintable(english));
        QVERIFY2(japanese.startsWith(c.japanese + QStringLiteral(": ")), qPrintable(japanese));
        return;
    }
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
    QCOMPARE(read.value().kind, RecordKind::Knight);
    QCOMPARE(read.value().changes.size(), std::size_t(1));
    const TableCell& cell = read.value().changes.front();
    QCOMPARE(cell.record, c.record);
    QCOMPARE(cell.field, fieldIndex(RecordKind::Knight, qPrintable(c.field)));
    QCOMPARE(cell.value, c.value);
}

void TestTableCsv::entryTextsExported() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[21].Class = 99; // a code the list lacks stays a number
    TableOptions names;
    names.names = true;
    const CsvRows rows = TableRows(m, RecordKind::Knight, names);
    // Finds a cell by knight and column name in the table exported above. It refers to `rows`,
    // which was taken while knight 21 still had class 99.
    const auto at = [&](int knight, const char* column) {
        return rows[static_cast<std::size_t>(RowOf(knight) - 1)][rows[0].indexOf(column)];
    };
    // Knight 20: rank 2, state 2, country 0, city 20, class 20 (as the plausible model makes it).
    QCOMPARE(at(20, "Chii"), QStringLiteral("騎士団長"));
    QCOMPARE(at(20, "Status"), QStringLiteral("通常"));
    QCOMPARE(at(20, "Syozoku"), QStringLiteral("00:ディナール王国"));
    QCOMPARE(at(20, "Syozai"), QStringLiteral("20:都市20"));
    QCOMPARE(at(20, "Class"), QStringLiteral("アースメイジ"));
    QCOMPARE(at(22, "Syozai"), QStringLiteral("23:不明")); // 22 % 23: the unknown city
    QCOMPARE(at(21, "Class"), QStringLiteral("99"));
    // A field without a pick list stays a plain number when texts are asked for.
    QCOMPARE(at(20, "Offence"), QStringLiteral("40"));
    // Read back, the texts are the codes they came from.
    m.knights[21].Class = 21;
    // A new export with texts, read with no hint that it holds texts and not codes. Zero changes
    // means that each text found its way back to the code in the model.
    const auto read = ReadTableCsv(WriteCsv(TableRows(m, RecordKind::Knight, names)), m);
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
    QCOMPARE(read.value().changes.size(), std::size_t(0));
}

void TestTableCsv::shownPartExported() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    TableOptions part;
    // Records and fields come out in the order given here, not sorted: knight 30 before knight 5,
    // and Offence before Lv although the full export has them the other way round.
    part.records = {30, 5, 200};
    part.fields = {fieldIndex(RecordKind::Knight, "Offence"), fieldIndex(RecordKind::Knight, "Lv")};
    CsvRows rows = TableRows(m, RecordKind::Knight, part);
    // Two header rows and three records. RowOf does not apply to a partial table, so the checks
    // below use plain indexes: knight 5 is at index 3.
    QCOMPARE(rows.size(), std::size_t(5));
    // No and the name are put in front without being asked for; the reader needs No to know whose
    // row it is.
    QCOMPARE(rows[0], (QStringList{"No", "Name", "Offence", "Lv"}));
    QCOMPARE(rows[1], (QStringList{"番号", "名前", "攻撃力", "LV"}));
    QCOMPARE(rows[2], (QStringList{"30", "騎士30", "50", "1"}));
    QCOMPARE(rows[3], (QStringList{"5", "騎士5", "25", "6"}));
    QCOMPARE(rows[4], (QStringList{"200", "騎士200", "220", "21"}));
    // It reads back; an edit in it is the one change.
    rows[3][2] = QStringLiteral("99");
    // Records and columns left out of the table count as unchanged, so one cell set to 99 is the
    // single change out of the whole model.
    const auto read = ReadTableCsv(WriteCsv(rows), m);
    QVERIFY(read.ok());
    QCOMPARE(read.value().changes.size(), std::size_t(1));
    QCOMPARE(read.value().changes.front().record, 5);
    QCOMPARE(read.value().changes.front().value, 99);
}

// `name` is what the model holds and `cell` the text after the CSV is parsed. Where a spreadsheet
// could take the name for a formula or a number, the export puts an apostrophe in front, which the
// reader takes off again.
void TestTableCsv::formulaLikeNamesRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    QTest::newRow("a sum") << "=1+1"
                           << "'=1+1";
    QTest::newRow("a plus") << "+A"
                            << "'+A";
    QTest::newRow("a minus") << "-5"
                             << "'-5";
    QTest::newRow("an at") << "@SUM"
                           << "'@SUM";
    // A name that starts with an apostrophe gets another. Written as it is, 'x would lose its own
    // mark on the way back and become x.
    QTest::newRow("a mark of its own") << "'x"
                                       << "''x";
    QTest::newRow("two marks of its own") << "''x"
                                          << "'''x";
    // Only the start of a name can be mistaken for a mark, so one further in needs no protection.
    QTest::newRow("a mark inside stays") << "a'b"
                                         << "a'b";
    QTest::newRow("an equals sign inside stays") << "a=b"
                                                 << "a=b";
    // What a spreadsheet would read as a number, a date, a time or a percentage.
    QTest::newRow("leading zeros") << "007"
                                   << "'007";
    QTest::newRow("more leading zeros") << "0013"
                                        << "'0013";
    QTest::newRow("a fraction or a date") << "1/2"
                                          << "'1/2";
    QTest::newRow("a negative number in parentheses") << "(5)"
                                                      << "'(5)";
    QTest::newRow("a date with a hyphen") << "1-2"
                                          << "'1-2";
    QTest::newRow("a time") << "12:30"
                            << "'12:30";
    QTest::newRow("a percentage") << "50%"
                                  << "'50%";
    QTest::newRow("an exponent") << "1e2"
                                 << "'1e2";
    // Full-width digits are treated like ordinary ones: the leading zeros would be lost if the
    // cell were taken for a number.
    QTest::newRow("full-width digits") << "００７"
                                       << "'００７";
    QTest::newRow("a Japanese date") << "5月3日"
                                     << "'5月3日";
    QTest::newRow("a tab before an equals sign") << "\t=1"
                                                 << "'\t=1";
    QTest::newRow("a carriage return before an equals sign") << "\r=1"
                                                             << "'\r=1";
    QTest::newRow("digits in a word stay") << "騎士7"
                                           << "騎士7";
    // The text as a whole is neither a number nor a date, so a leading digit alone does not call
    // for the mark; compare 5月3日 above.
    QTest::newRow("a word with a digit first stays") << "3番隊"
                                                     << "3番隊";
}

void TestTableCsv::formulaLikeNamesRoundTrip() {
    QFETCH(QString, name);
    QFETCH(QString, cell);
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[9].Name = name;
    const QByteArray csv = ExportTableCsv(m, RecordKind::Knight);
    const auto rows = ParseCsv(csv);
    QVERIFY(rows.ok());
    // Index 1 is the name column. The comparison is made after parsing, so any quoting the CSV
    // needs, as for a carriage return, plays no part in it.
    QCOMPARE(rows.value()[static_cast<std::size_t>(RowOf(9) - 1)][1], cell);
    // Back in, the name is the file's: no change, no refusal.
    const auto read = ReadTableCsv(csv, m);
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
    QCOMPARE(read.value().changes.size(), std::size_t(0));
    // Only the one mark the export added comes off: the name is read back as it was.
    QCOMPARE(read.value().names.size(), std::size_t(0));
}

void TestTableCsv::shiftJisExportReadBackByteIdentical() {
    for (RecordKind kind : {RecordKind::Knight, RecordKind::City, RecordKind::Country}) {
        EditModel m = test::MakePlausibleModel(DataFileKind::Save);
        // A mix of half-width kana, which take one byte each in code page 932, and full-width
        // characters, which take two.
        m.knights[3].Name = QStringLiteral("ｱﾙｶﾞｽ・ソ～");
        m.cities[2].CityName = QStringLiteral("=都市");
        for (bool names : {false, true}) {
            TableOptions options;
            options.names = names;
            // The form with an encoding returns a result to be checked, since code page 932 cannot
            // write every name; shiftJisCannotHoldAName() shows the failure.
            const auto first = ExportTableCsv(m, kind, options, CsvEncoding::Cp932);
            QVERIFY(first.ok());
            QVERIFY(!first.value().startsWith("\xEF\xBB\xBF"));
            // Starts with the wrong answer, so the comparison below can pass only if ParseCsv has
            // reported the encoding it found.
            CsvEncoding found = CsvEncoding::Utf8;
            const auto rows = ParseCsv(first.value(), &found);
            QVERIFY(rows.ok());
            QCOMPARE(found, CsvEncoding::Cp932);
            const auto again = WriteCsv(rows.value(), CsvEncoding::Cp932);
            QVERIFY(again.ok());
            // The rows are written again without going through a model, so this checks the CSV
            // layer alone: nothing is lost or normalised between bytes and cells.
            QCOMPARE(again.value(), first.value());
            // The reader is not told the encoding and has to find it from the bytes.
            const auto read = ReadTableCsv(first.value(), m);
            QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
            QCOMPARE(read.value().changes.size(), std::size_t(0));
        }
    }
    // The bytes themselves: the name of knight 3 as code page 932 writes it.
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[3].Name = QStringLiteral("ｱﾙｶﾞｽ・ソ");
    const QByteArray sjis = ExportTableCsv(m, RecordKind::Knight, {}, CsvEncoding::Cp932).value();
    // The five kana are B1 D9 B6 DE BD, the middle dot is 81 45 and ソ is 83 5C. That last byte
    // equals an ASCII backslash, so code handling the text byte by byte could take it for one.
    QVERIFY(sjis.contains(QByteArray("\r\n3,\xB1\xD9\xB6\xDE\xBD\x81\x45\x83\x5C,")));
}

// A city named with a blank at its end: the export with entry texts reads back unchanged, in
// both encodings, and a knight's city set to it is read as that city.
void TestTableCsv::blankEndedCityNamesRoundTrip() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // The two cities differ only in the blank at the end, an ideographic space here and an
    // ordinary one below. Trimming either cell would make them the same name.
    m.cities[5].CityName = QStringLiteral("港町\u3000");
    m.cities[6].CityName = QStringLiteral("港町 ");
    // Knights 20 and 21 are placed in these cities so that the knight table shows both names as
    // entry texts, not just the city table as names.
    m.knights[20].Syozai = 5;
    m.knights[21].Syozai = 6;
    TableOptions names;
    names.names = true;
    for (const CsvEncoding encoding : {CsvEncoding::Utf8, CsvEncoding::Cp932})
        for (const RecordKind kind : {RecordKind::Knight, RecordKind::City}) {
            const auto csv = ExportTableCsv(m, kind, names, encoding);
            QVERIFY(csv.ok());
            const auto read = ReadTableCsv(csv.value(), m);
            QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(Describe(read.error().front())));
            QCOMPARE(read.value().changes.size(), std::size_t(0));
            // A blank lost on the way would show up here as a rename in the city table.
            QCOMPARE(read.value().names.size(), std::size_t(0));
        }
}

// Text without a byte-order mark that reads validly both ways: the caption row of an export
// decides, and without it the reader is told which reading to take.
void TestTableCsv::twoReadingsDecidedByCaptions() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // ﾐｱ is D0 B1 in code page 932, and "б" in UTF-8.
    const QByteArray bare("No,Name\r\n3,\xD0\xB1\r\n");
    const auto asked = ReadTableCsv(bare, m);
    QVERIFY(!asked.ok());
    QCOMPARE(asked.error().front().code, TableRefusal::Code::Csv);
    // The Csv refusal carries the underlying CSV error, which tells an undecided encoding from
    // broken quoting.
    QCOMPARE(asked.error().front().csv.code, CsvError::Code::TwoReadings);
    // The same bytes with the encoding stated. The model is passed twice because the file's own
    // state comes before the encoding in the argument list; here both are the same.
    const auto told = ReadTableCsv(bare, m, m, CsvEncoding::Cp932);
    QVERIFY(told.ok());
    QCOMPARE(told.value().names.size(), std::size_t(1));
    QCOMPARE(told.value().names.front().name, QStringLiteral("ﾐｱ"));
    // The caption 番号 in code page 932 is never UTF-8; in UTF-8 (E7 95 AA E5 8F B7) it is also
    // code page 932, which reads it as other text: the captions say UTF-8.
    CsvRows rows = TableRows(m, RecordKind::Knight);
    rows[static_cast<std::size_t>(RowOf(3) - 1)][1] = QStringLiteral("б");
    // mid(3) cuts off the three bytes of the byte-order mark that the default encoding writes, so
    // the captions have to decide.
    const auto utf8 = ReadTableCsv(WriteCsv(rows).mid(3), m);
    QVERIFY2(utf8.ok(), utf8.ok() ? "" : qPrintable(Describe(utf8.error().front())));
    QCOMPARE(utf8.value().names.front().name, QStringLiteral("б"));
}

void TestTableCsv::shiftJisCannotHoldAName() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[4].Name = QStringLiteral("Zoë");
    const auto sjis = ExportTableCsv(m, RecordKind::Knight, {}, CsvEncoding::Cp932);
    QVERIFY(!sjis.ok());
    // The error uses the numbers a spreadsheet shows: knight 4 is in row 7, and columns count from
    // 1, so No is 1 and the name 2.
    QCOMPARE(sjis.error().row, RowOf(4));
    QCOMPARE(sjis.error().column, 2);
    QCOMPARE(sjis.error().character, QStringLiteral("ë"));
    // The name itself is valid for export; it is only the narrower encoding that lacks the
    // character.
    QVERIFY(ExportTableCsv(m, RecordKind::Knight, {}, CsvEncoding::Utf8).ok());
}

void TestTableCsv::rowsBeyondTheExport_data() {
    QTest::addColumn<int>("extra"); // rows after the knights' whole export (2 + 247 rows)
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the whole export") << 0 << "";
    // Blank rows, which spreadsheets leave below a table, count apart.
    QTest::newRow("one blank row more") << 1 << "";
    // Blank rows have an allowance as large as the table's own: 249 rows of table and 249 blank
    // ones pass, and the 250th blank row, row 499, is refused.
    QTest::newRow("a million blank rows more")
        << 1000000 << "row 499: more than 249 rows, the header rows and a row for every record";
    // -1 stands for one extra row that is not blank. It is row 250, the first past the 249 a
    // knight table can fill.
    QTest::newRow("a row with a cell more")
        << -1 << "row 250: more than 249 rows, the header rows and a row for every record";
}

void TestTableCsv::rowsBeyondTheExport() {
    QFETCH(int, extra);
    QFETCH(QString, refusal);
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    QByteArray csv = ExportTableCsv(m, RecordKind::Knight);
    // The export already ends with a line end, so each added one makes a blank row of its own, and
    // repeating it 0 times leaves the file as it was.
    csv += extra < 0 ? QByteArray("x\r\n") : QByteArray("\r\n").repeated(extra);
    const auto read = ReadTableCsv(csv, m);
    if (refusal.isEmpty()) {
        QVERIFY(read.ok());
        return;
    }
    QVERIFY(!read.ok());
    QCOMPARE(read.error().size(), std::size_t(1));
    QCOMPARE(test::InEnglish([&] { return Describe(read.error().front()); }), refusal);
    // The row number at the start differs between the cases, so only the text after it is
    // compared.
    QVERIFY(Describe(read.error().front())
                .endsWith(QStringLiteral(
                    "行目: 行が249行（見出しの行と、記録ごとに1行）を超えています。")));
}

void TestTableCsv::importBound_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << qint64(0) << true;
    // 16 shifted left by 20 bits is 16777216 bytes. The limit is inclusive: this size is still
    // read, and one byte more is refused.
    QTest::newRow("16 MiB") << (qint64(16) << 20) << true;
    // An empty file passes as well at this stage, since ReadImportFile judges the size and leaves
    // the content to the table reader.
    QTest::newRow("16 MiB and a byte") << (qint64(16) << 20) + 1 << false;
}

void TestTableCsv::importBound() {
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    // The file is filled with commas to reach the size wanted; it is not parsed here. The
    // temporary folder and the file are removed when `dir` goes out of scope.
    QVERIFY(test::WriteBytes(path, QByteArray(size, ',')));
    const auto got = ReadImportFile(path);
    QCOMPARE(got.ok(), read);
    if (read)
        QCOMPARE(got.value().size(), size);
    else
        QCOMPARE(got.error().code, ImportFault::Code::TooLarge);
}

// Provides a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// moc output is included after it because the Q_OBJECT class is defined in this source and not in
// a header.
QTEST_GUILESS_MAIN(TestTableCsv)
#include "tst_tablecsv.moc"
