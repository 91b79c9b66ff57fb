// The table of records over the edit model: its contract under QAbstractItemModelTester, what its
// cells show, which edit, how it sorts and what the search leaves.
#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QSignalSpy>
#include <QTest>

#include "tables/recordtablemodel.h"

#include "support/modelfile.h"

using namespace vn2;
using namespace vn2::tables;

// Checks the record table without a window: each test builds its own EditModel with
// MakePlausibleModel, hands it to a RecordTableModel through setSource or a Document, and reads
// the cells back by role. The table keeps a pointer to the model and looks the values up when
// asked, so a test may write to the model directly and then see the cell change. Edits run the
// other way, from setData to the callback given with setSource, or to the document. Where order or
// searching matters, a RecordFilterModel sits on top, and recordsShown turns its rows back into
// record numbers.
Q_DECLARE_METATYPE(RecordKind)

namespace {

// One call of the edit callback, kept as it arrived. The value is a variant, so a test can tell a
// number (250) from a name passed on as text ("x").
struct Asked {
    int record;
    int field;
    FieldValue value;
};

// The column whose header names `name` ("Offence", "Item[5]").
int columnNamed(const QAbstractItemModel& m, const QString& name) {
    // Goes by ColumnNameRole and not by the heading, which is a Japanese caption: column 10 of the
    // knights is headed 攻撃力 but is found as "Offence".
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal, RecordTableModel::ColumnNameRole).toString() == name)
            return c;
    // A wrong name ends the whole program instead of giving -1, which would make an invalid index
    // and let later checks pass or fail for another reason. The return below is there for the
    // compiler.
    qFatal("no column %s", qPrintable(name));
    return -1;
}

// Gives the record numbers in row order, so one comparison checks both which records a filter left
// and how they are sorted. It reads the number column because a row of a sorted or filtered model
// is not a record number.
QList<int> recordsShown(const QAbstractItemModel& m) {
    QList<int> records;
    for (int r = 0; r < m.rowCount(); ++r)
        records << m.index(r, RecordTableModel::NumberColumn).data().toInt();
    return records;
}

} // namespace

// The slots share no members and there is no init or cleanup, so they can run alone and in any
// order.
class TestTableModel : public QObject {
    Q_OBJECT
private slots:
    void contract_data();
    void contract();
    void headers();
    void cellsShownAsThePagesShowThem_data();
    void cellsShownAsThePagesShowThem();
    void editableCells_data();
    void editableCells();
    void editsGoThroughTheEditor();
    void changesShownWhenSignalled();
    void sortsNumbersAsNumbers();
    void search();
    void searchFindsKnightsByTheirNumber();
    void searchFindsCitiesAndCountriesByTheirNumber_data();
    void searchFindsCitiesAndCountriesByTheirNumber();
    void listensToTheDocumentAndMarksAsThePages();
};

void TestTableModel::contract_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<DataFileKind>("file");
    // Kinds are paired with files because the file decides the shape: a save gives the cities 80
    // columns more than a scenario, and a scenario has no countries.
    QTest::newRow("knights of a save") << RecordKind::Knight << DataFileKind::Save;
    QTest::newRow("cities of a scenario") << RecordKind::City << DataFileKind::Scenario1;
    QTest::newRow("cities of a save") << RecordKind::City << DataFileKind::Save;
    QTest::newRow("countries of a save") << RecordKind::Country << DataFileKind::Save;
    // The empty table: the testers still watch the source being set, then the test stops at the
    // row count.
    QTest::newRow("countries of a scenario: none")
        << RecordKind::Country << DataFileKind::Scenario2;
}

// Takes a table through its whole life with the testers listening: source set, sorted, filtered,
// edited, filter emptied, source taken away.
void TestTableModel::contract() {
    QFETCH(RecordKind, kind);
    QFETCH(DataFileKind, file);
    EditModel m = test::MakePlausibleModel(file);
    RecordTableModel table(kind);
    RecordFilterModel filter;
    filter.setSourceModel(&table);
    // Both testers are attached while the table is still empty, so that they also check the
    // signals of the source being set and not just the state after it.
    QAbstractItemModelTester tableTester(&table,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester filterTester(&filter,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Plays the part of the editor: it writes to the model and reports whether it did. The table
    // does not write by itself, so without this callback setData would change nothing.
    table.setSource(&m, [&](int r, int f, const FieldValue& v) {
        // A name comes as text, and std::get<int> below would throw on it.
        if (f == NameField)
            return false;
        SchemaOf(kind).setValue(m, r, f, std::get<int>(v));
        // The signal comes after the write: listeners such as the filter read the cell again at
        // once and must find the new value.
        table.fieldChanged(r, f);
        return true;
    });
    QCOMPARE(table.rowCount(), SchemaOf(kind).recordCount(m));
    // The steps below need a record 0 to edit and a row for the search to find.
    if (table.rowCount() == 0)
        return;
    // Sort and search are on before the edit, so that the changed cell can move or drop its row in
    // the filter while that model's tester looks on.
    filter.sort(table.columnCount() - 1, Qt::DescendingOrder);
    filter.setQuery(QStringLiteral("1"));
    QVERIFY(filter.rowCount() > 0);
    // The edit goes to the source table, where row 0 is record 0 whatever the filter shows.
    QVERIFY(table.setData(table.index(0, table.columnCount() - 1), 1));
    filter.setQuery(QString());
    // The table must let go of the model completely: without a source it has neither rows nor
    // columns.
    table.setSource(nullptr, {});
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.columnCount(), 0);
}

void TestTableModel::headers() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    RecordTableModel knights(RecordKind::Knight);
    knights.setSource(&m, {});
    // Two fixed columns, number and name, then 22 fields.
    QCOMPARE(knights.columnCount(), 24);
    const auto header = [&](int c, int role) {
        return knights.headerData(c, Qt::Horizontal, role);
    };
    // A knight's place in the file under a heading that says so, then its name and 騎士No.
    QCOMPARE(header(0, Qt::DisplayRole).toString(), QStringLiteral("記録番号"));
    QCOMPARE(header(1, Qt::DisplayRole).toString(), QStringLiteral("名前"));
    QCOMPARE(header(2, Qt::DisplayRole).toString(), QStringLiteral("騎士No"));
    QCOMPARE(header(3, Qt::DisplayRole).toString(), QStringLiteral("運"));
    QCOMPARE(header(10, Qt::DisplayRole).toString(), QStringLiteral("攻撃力"));
    // The same column has two names, the caption for the user and the code name that tests and
    // lookups use.
    QCOMPARE(header(10, RecordTableModel::ColumnNameRole).toString(), QStringLiteral("Offence"));
    QCOMPARE(header(23, Qt::DisplayRole).toString(), QStringLiteral("洗脳？"));

    RecordTableModel cities(RecordKind::City);
    cities.setSource(&m, {});
    // Number and name, 17 single fields, then 80 columns of affiliated knights, the first of them
    // at 2 + 17 = 19.
    QCOMPARE(cities.columnCount(), 2 + 17 + 80);
    QCOMPARE(cities.headerData(0, Qt::Horizontal).toString(), QStringLiteral("番号"));
    QCOMPARE(cities.headerData(19, Qt::Horizontal, RecordTableModel::ColumnNameRole).toString(),
             QStringLiteral("SyozokuKisiNo[0]"));
    // The caption counts the entries from 1 and the code name from 0, so SyozokuKisiNo[0] is
    // headed 所属騎士No 1.
    QCOMPARE(cities.headerData(19, Qt::Horizontal).toString(), QStringLiteral("所属騎士No 1"));
}

void TestTableModel::cellsShownAsThePagesShowThem_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("stored");
    // A QVariant, because plain fields show a number and pick lists show a text.
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("a number") << RecordKind::Knight << "Offence" << 321 << QVariant(321);
    QTest::newRow("a negative number") << RecordKind::Knight << "Int" << -5 << QVariant(-5);
    QTest::newRow("a rank by its name")
        << RecordKind::Knight << "Chii" << 4 << QVariant(QStringLiteral("騎士"));
    QTest::newRow("a class by its name")
        << RecordKind::Knight << "Class" << 61 << QVariant(QStringLiteral("邪神"));
    QTest::newRow("a knight's country with its code")
        << RecordKind::Knight << "Syozoku" << 5
        << QVariant(QStringLiteral("05:グリムザク帝国(王国)"));
    QTest::newRow("a city of the file")
        << RecordKind::Knight << "Syozai" << 3 << QVariant(QStringLiteral("03:都市3"));
    // The number in the text is not the stored one here: 22 is shown as 23.
    QTest::newRow("the unknown city")
        << RecordKind::Knight << "Syozai" << 22 << QVariant(QStringLiteral("23:不明"));
    // A value beyond the list is still shown, as its digits in a text, so the user can see what
    // the file holds.
    QTest::newRow("a rank no list has, as its number")
        << RecordKind::Knight << "Chii" << 200 << QVariant(QStringLiteral("200"));
    QTest::newRow("a city's owner")
        << RecordKind::City << "CitySyozoku" << 8 << QVariant(QStringLiteral("08:メトーペ"));
    QTest::newRow("an item count") << RecordKind::Country << "Item[126]" << 77 << QVariant(77);
}

// Writes a value into record 3 behind the table's back and checks the two faces of the cell: the
// text shown and the number edited.
void TestTableModel::cellsShownAsThePagesShowThem() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, column);
    QFETCH(int, stored);
    QFETCH(QVariant, shown);
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    RecordTableModel table(kind);
    table.setSource(&m, {});
    const int c = columnNamed(table, column);
    // No signal is sent for this write and none is needed, since the table holds no copy. fieldAt
    // turns the column into the schema's field index; the two differ because of the number and
    // name columns.
    SchemaOf(kind).setValue(m, 3, table.fieldAt(c), stored);
    QCOMPARE(table.index(3, c).data(), shown);
    // EditRole gives the stored number even where a text is shown: for rank 4 the cell shows 騎士
    // and edits 4.
    QCOMPARE(table.index(3, c).data(Qt::EditRole).toInt(), stored);
    QCOMPARE(table.index(3, RecordTableModel::NumberColumn).data().toInt(), 3);
    QCOMPARE(table.index(3, RecordTableModel::NameColumn).data().toString(),
             SchemaOf(kind).recordName(m, 3));
}

void TestTableModel::editableCells_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("column");
    // Kept as an int so that one column can hold either flag or none, and so that a failed
    // comparison prints numbers.
    QTest::addColumn<int>("flag"); // the flag that edits it, 0 for none
    QTest::newRow("the number") << RecordKind::Knight << "No" << 0;
    QTest::newRow("the name") << RecordKind::Knight << "Name" << int(Qt::ItemIsEditable);
    QTest::newRow("a stat") << RecordKind::Knight << "Offence" << int(Qt::ItemIsEditable);
    QTest::newRow("a pick list") << RecordKind::Knight << "Class" << int(Qt::ItemIsEditable);
    // The sex, the knight number and the scale are shown but take no edit, even with an editor
    // present.
    QTest::newRow("the sex") << RecordKind::Knight << "Sex" << 0;
    QTest::newRow("the knight number") << RecordKind::Knight << "KisiNo" << 0;
    QTest::newRow("the derived scale") << RecordKind::City << "Kibo" << 0;
    QTest::newRow("an affiliated knight")
        << RecordKind::City << "SyozokuKisiNo[3]" << int(Qt::ItemIsEditable);
    // The flag is ticked, not typed into, so it has the check flag without the edit flag.
    QTest::newRow("the facility flag")
        << RecordKind::Country << "NaiseiF" << int(Qt::ItemIsUserCheckable);
}

void TestTableModel::editableCells() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, column);
    QFETCH(int, flag);
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    RecordTableModel table(kind);
    // This callback is never called here; that there is one is what makes cells editable.
    table.setSource(&m, [](int, int, const FieldValue&) { return true; });
    const Qt::ItemFlags flags = table.flags(table.index(0, columnNamed(table, column)));
    // Masks out selectable, enabled and whatever else a cell has, so that the comparison sees the
    // two ways of editing and no more.
    const Qt::ItemFlags editing = Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
    QCOMPARE(int(flags & editing), flag);
    QVERIFY(flags & Qt::ItemIsSelectable);
    // Without an editor nothing edits.
    table.setSource(&m, {});
    // The same column as above, now without a callback: stats, pick lists and the check box alike
    // lose their flag.
    QCOMPARE(int(table.flags(table.index(0, columnNamed(table, column))) & editing), 0);
}

// Records what setData passes on and what it makes of the answer. The model is const, which shows
// that the table needs no write access to it.
void TestTableModel::editsGoThroughTheEditor() {
    const EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    std::vector<Asked> asked;
    bool answer = true;
    RecordTableModel table(RecordKind::Country);
    table.setSource(&m, [&](int r, int f, const FieldValue& v) {
        asked.push_back({r, f, v});
        // The answer becomes the result of setData, so a refusal by the editor reaches the view.
        return answer;
    });
    const int item = columnNamed(table, "Item[5]");
    const int flag = columnNamed(table, "NaiseiF");
    QVERIFY(table.setData(table.index(2, item), 250));
    // Qt::Checked is 2, but the editor is asked for 1, the value the field stores.
    QVERIFY(table.setData(table.index(1, flag), Qt::Checked, Qt::CheckStateRole));
    answer = false;
    // The value itself is passed on; it is the editor's false that makes setData fail.
    QVERIFY(!table.setData(table.index(2, item), 999));
    // Text that is no number stops in the table and does not reach the editor.
    QVERIFY(!table.setData(table.index(2, item), QStringLiteral("abc")));
    QVERIFY(!table.setData(table.index(2, RecordTableModel::NameColumn), QStringLiteral("x")));
    // Five edits were tried and four were asked for: 250, the flag, 999 and the name. "abc" is the
    // one left out.
    QCOMPARE(asked.size(), std::size_t(4));
    QCOMPARE(asked[0].record, 2);
    QCOMPARE(asked[0].field, SchemaOf(RecordKind::Country).fieldIndex("Item", 5));
    QVERIFY(asked[0].value == FieldValue(250));
    QCOMPARE(asked[1].field, SchemaOf(RecordKind::Country).fieldIndex("NaiseiF"));
    QVERIFY(asked[1].value == FieldValue(1));
    QVERIFY(asked[2].value == FieldValue(999));
    // A name goes to the editor as text, to be judged there.
    QCOMPARE(asked[3].field, NameField);
    QVERIFY(asked[3].value == FieldValue(QStringLiteral("x")));
    // The table holds nothing of its own: the model is as it was.
    QCOMPARE(m.countries[2].Item[5],
             test::MakePlausibleModel(DataFileKind::Save).countries[2].Item[5]);
}

// fieldChanged changes nothing itself, it announces a change already made. A writer that goes past
// the table has to call it, or views keep the old value.
void TestTableModel::changesShownWhenSignalled() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    RecordTableModel table(RecordKind::City);
    table.setSource(&m, {});
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    const int field = SchemaOf(RecordKind::City).fieldIndex("Money");
    m.cities[7].Money = 42;
    table.fieldChanged(7, field);
    QCOMPARE(changed.count(), 1);
    // The first argument of dataChanged is the top left cell of the changed block.
    const QModelIndex at = changed[0][0].toModelIndex();
    QCOMPARE(at.row(), 7);
    QCOMPARE(at.column(), columnNamed(table, "Money"));
    QCOMPARE(at.data().toInt(), 42);
    // A save-only field in a scenario has no column: nothing to show.
    m.DataFileKind = DataFileKind::Scenario1;
    // Setting the source again lays the columns out for the new kind of file; changing the kind in
    // the model alone does not tell the table.
    table.setSource(&m, {});
    changed.clear();
    // The field exists in the schema but has no column now. fieldChanged must cope with that and
    // send nothing, since a made-up column would break listeners.
    table.fieldChanged(7, SchemaOf(RecordKind::City).fieldIndex("SyozokuKisiNo", 0));
    QCOMPARE(changed.count(), 0);
}

// Four knights stand out from a field of equal values. Sorted as text they would come as -3, 10,
// 100, 9; as numbers they come as -3, 9, 10, 100.
void TestTableModel::sortsNumbersAsNumbers() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    for (Knight& k : m.knights)
        k.Offence = 500;
    m.knights[40].Offence = 9;
    m.knights[41].Offence = 100;
    m.knights[42].Offence = 10;
    m.knights[43].Offence = -3;
    RecordTableModel table(RecordKind::Knight);
    table.setSource(&m, {});
    RecordFilterModel sorted;
    sorted.setSourceModel(&table);
    sorted.sort(columnNamed(table, "Offence"), Qt::AscendingOrder);
    // Records 43, 40, 42 and 41 hold -3, 9, 10 and 100; the others, all at 500, follow.
    QCOMPARE(recordsShown(sorted).mid(0, 4), (QList<int>{43, 40, 42, 41}));
    sorted.sort(columnNamed(table, "Offence"), Qt::DescendingOrder);
    // Falling, the same four are the last of 247 rows, at 243 to 246.
    QCOMPARE(recordsShown(sorted).mid(243), (QList<int>{41, 42, 40, 43}));
    // The number column too: 2 comes before 10.
    sorted.sort(RecordTableModel::NumberColumn, Qt::AscendingOrder);
    QCOMPARE(recordsShown(sorted).mid(0, 12), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// Covers how the search matches names and numbers, and how it joins with the filter for one
// country.
void TestTableModel::search() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // Countries that the record numbers cannot stand in for: knight i in country 3i % 10.
    for (int i = 0; i < KnightCount; ++i)
        m.knights[std::size_t(i)].Syozoku = i * 3 % 10;
    m.knights[5].Name = QStringLiteral("アルガス");
    m.knights[200].Name = QStringLiteral("ｱﾙﾌｫﾝｽ");
    RecordTableModel table(RecordKind::Knight);
    table.setSource(&m, {});
    RecordFilterModel filter;
    filter.setSourceModel(&table);
    // Hiragana in the query finds the katakana of アルガス.
    filter.setQuery(QStringLiteral("あるが"));
    QCOMPARE(recordsShown(filter), QList<int>{5});
    // Half-width kana finds the full-width name and the half-width one.
    filter.setQuery(QStringLiteral("ｱﾙ"));
    QCOMPARE(recordsShown(filter), (QList<int>{5, 200}));
    // 騎士No 236 is knight 235, as the knight list shows it; "騎士236" is knight 236.
    filter.setQuery(QStringLiteral("236"));
    QCOMPARE(recordsShown(filter), (QList<int>{235, 236}));
    filter.setQuery(QString());
    QCOMPARE(filter.rowCount(), 247);

    // One country's knights (country 3: knights 1, 11, 21, ...), with a search.
    filter.setCodeFilter(columnNamed(table, "Syozoku"), 3);
    QCOMPARE(filter.rowCount(), 25);
    // Both conditions must hold: a name with 騎士1 in it and a number ending in 1.
    filter.setQuery(QStringLiteral("騎士1"));
    QCOMPARE(recordsShown(filter),
             (QList<int>{1, 11, 101, 111, 121, 131, 141, 151, 161, 171, 181, 191}));
    // -1 takes the country filter off and leaves the query in force.
    filter.setCodeFilter(columnNamed(table, "Syozoku"), -1);
    QCOMPARE(filter.rowCount(), 1 + 10 + 100); // 騎士1, 騎士10-19, 騎士100-199
}

// A knight is found by the 騎士No its list shows, never by its place in the file; knights that
// share a 騎士No are all found with it.
void TestTableModel::searchFindsKnightsByTheirNumber() {
    // Numbers and places are pulled apart here: by default 騎士No is the place plus one, and a
    // search by either could look right.
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    for (std::size_t i = 0; i < m.knights.size(); ++i) {
        // Names carry no digits, so a match can come from the number alone. They repeat after 40
        // knights, which does no harm to this test.
        m.knights[i].Name = QStringLiteral("名%1").arg(QChar(u'ア' + static_cast<int>(i % 40)));
        m.knights[i].KisiNo = 501 + 2 * static_cast<int>(i); // odd, none holds "235"
    }
    m.knights[234].KisiNo = 235;
    // Two knights with one number, far apart in the file; record 235 itself has 501 + 470 = 971
    // and must not be found.
    m.knights[100].KisiNo = 235;
    m.knights[7].KisiNo = 0;
    m.knights[8].KisiNo = 0;
    RecordTableModel table(RecordKind::Knight);
    table.setSource(&m, {});
    RecordFilterModel filter;
    filter.setSourceModel(&table);
    filter.setQuery(QStringLiteral("235"));
    QCOMPARE(recordsShown(filter), (QList<int>{100, 234}));
    // The colon ends the number, so this asks for numbers ending in 0. The rest are odd, and
    // knights 10 or 20 would turn up if the place were searched.
    filter.setQuery(QStringLiteral("0:"));
    QCOMPARE(recordsShown(filter), (QList<int>{7, 8}));
}

void TestTableModel::searchFindsCitiesAndCountriesByTheirNumber_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("found");
    // The lists show a city or a country by its place in the file from 0 ("02:"): "2:" is city
    // 2 and city 12, never its neighbours 1, 11 and 21.
    QTest::newRow("city 2:") << RecordKind::City << "2:" << QList<int>{2, 12};
    QTest::newRow("city 12:") << RecordKind::City << "12:" << QList<int>{12};
    QTest::newRow("city 0:") << RecordKind::City << "0:" << QList<int>{0, 10, 20};
    QTest::newRow("country 2:") << RecordKind::Country << "2:" << QList<int>{2};
    QTest::newRow("country 0:") << RecordKind::Country << "0:" << QList<int>{0};
}

void TestTableModel::searchFindsCitiesAndCountriesByTheirNumber() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, query);
    QFETCH(QList<int>, found);
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // Names without digits, so that only the numbers are found.
    for (std::size_t i = 0; i < m.cities.size(); ++i)
        m.cities[i].CityName = QStringLiteral("都%1").arg(QChar(u'ア' + static_cast<int>(i)));
    // Goes by countryCount and not by the size of the array, since only that many countries are in
    // use.
    for (int i = 0; i < m.countryCount; ++i)
        m.countries[std::size_t(i)].CountryName = QStringLiteral("国%1").arg(QChar(u'ア' + i));
    RecordTableModel table(kind);
    table.setSource(&m, {});
    RecordFilterModel filter;
    filter.setSourceModel(&table);
    filter.setQuery(query);
    QCOMPARE(recordsShown(filter), found);
}

// The same table fed by a Document instead of a bare model. It then needs no callback and no
// fieldChanged from outside: it listens to the document, edits through it and compares with the
// file's values to mark cells.
void TestTableModel::listensToTheDocumentAndMarksAsThePages() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[5].Hp = 12000; // outside the limits 0-9999, as the file holds it
    Document doc;
    // Hp is set before this call, so 12000 counts as the file's own value and not as an edit.
    doc.adopt(m);
    RecordTableModel table(RecordKind::Knight);
    table.setDocument(&doc);
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // These two indexes are used throughout: edits keep the rows and columns in place, so they
    // stay valid until the model is reset.
    const QModelIndex offence = table.index(5, columnNamed(table, "Offence"));
    const QModelIndex hp = table.index(5, columnNamed(table, "Hp"));
    QVERIFY(!offence.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!offence.data(Qt::ToolTipRole).isValid());
    // Out of limits and edited are separate marks: this cell is red with the range as its tip,
    // though nobody has changed it.
    QCOMPARE(hp.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(hp.data(Qt::ToolTipRole).toString(),
             QStringLiteral("編集できる範囲 (0-9999) の外の値です"));

    // A change made elsewhere reaches the table without anyone forwarding it.
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    QVERIFY(doc.setField(RecordKind::Knight, 5, SchemaOf(RecordKind::Knight).fieldIndex("Offence"),
                         600));
    // One change gives one signal; a second would mean that the table hears of it in two ways.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(offence.data().toInt(), 600);
    QVERIFY(offence.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(offence.data(Qt::ToolTipRole).toString(),
             QStringLiteral("ファイルの値: %1").arg(m.knights[5].Offence));
    // An edit through the table is a change of the document.
    QVERIFY(table.setData(hp, 9999));
    QCOMPARE(doc.model().knights[5].Hp, 9999);
    // 9999 is the upper limit and still inside, so the red goes. The tip now gives the file's
    // value instead of the range.
    QVERIFY(!hp.data(Qt::ForegroundRole).isValid());
    QVERIFY(hp.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(hp.data(Qt::ToolTipRole).toString(), QStringLiteral("ファイルの値: 12000"));
    // A model read anew resets the table.
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    doc.adopt(test::MakePlausibleModel(DataFileKind::Scenario1));
    QCOMPARE(reset.count(), 1);
    // The index is made anew, as a reset makes the old ones invalid. Against the new file nothing
    // is edited, so there is no font at all.
    QVERIFY(!table.index(5, columnNamed(table, "Offence")).data(Qt::FontRole).isValid());
}

QTEST_MAIN(TestTableModel)
#include "tst_tablemodel.moc"
