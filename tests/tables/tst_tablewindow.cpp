// The table window in the editor: edits seen on both sides, undo, bulk settings written at their
// places, CSV out and back in, and refused tables that change nothing.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "platform/dialogs.h"
#include "support/window.h"
#include "tables/tablewindow.h"

// After the schema: Result's Status would be shadowed by the pick source of that name.
#include "datafile/csv.h"

#include "support/controls.h"
#include "support/importcases.h"
#include "support/modelfile.h"

// Runs the real main window on a file in a temporary folder and works its table window as a user
// would, through actions, buttons, selections and the clipboard. A test calls start, which writes
// the file and opens the editor on it, then table, which opens the table window. Dialogs are
// scripted: answers are queued before the call that asks for them, and messages are read back
// afterwards. Results are checked in the model, in the number of undo steps and often in the bytes
// of the saved file, where nothing but the intended places may differ.
Q_DECLARE_METATYPE(vn2::platform::Severity)
Q_DECLARE_METATYPE(vn2::DataFileKind)

using namespace vn2;
using namespace vn2::test;
using namespace vn2::tables;

namespace {

// Knight records of a save start at 763, 85 bytes each; the fields' places in a record.
constexpr qsizetype KnightAt(int i) {
    // Knight 10, for example, starts at 763 + 850 = 1613. The sum is made in qsizetype, the type
    // that QByteArray is indexed with.
    return 763 + 85 * qsizetype(i);
}
// Counted from the start of a record, so they are added to KnightAt: the Offence of knight 10 is
// at 1613 + 31 = 1644.
constexpr int OffenceAt = 31, DefenceAt = 35, LvAt = 27, ExpAt = 28, UnnAt = 22;

// Writes 16 bits with the low byte first: 640 is 0x0280 and becomes 80 02. The masks make a
// negative value come out as two's complement. Both bytes must lie inside the array already.
void putS16(QByteArray& bytes, qsizetype at, int v) {
    bytes[at] = char(v & 0xFF);
    bytes[at + 1] = char((v >> 8) & 0xFF);
}

// Takes the view's own model, filter included, since the headings pass through it; the column
// found is then good for indexes of that same model.
int columnNamed(const QAbstractItemModel& m, const QString& name) {
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal, RecordTableModel::ColumnNameRole).toString() == name)
            return c;
    // Stops the program, as an index with column -1 would be invalid and the later failure would
    // not say why.
    qFatal("no column %s", qPrintable(name));
    return -1;
}

} // namespace

// The three members are the state of one test: folder, scripted dialogs and main window. init
// makes the first two, start the third, and the window depends on both of the others.
class TestTableWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFromTheMenu();
    void tableEditSeenOnThePage();
    void pageEditSeenInTheTable();
    void cellEditorsHaveThePagesLimits();
    void bulkMaxWrittenAndUndoneInOneStep();
    void bulkValueOutsideLimitsSkipped();
    void csvRoundTripChangesOneField();
    void csvRefusedChangesNothing_data();
    void csvRefusedChangesNothing();
    void csvImportCases_data();
    void csvImportCases();
    void csvReadableBothWaysAsked_data();
    void csvReadableBothWaysAsked();
    void csvExportOfWhatIsShown_data();
    void csvExportOfWhatIsShown();
    void csvExportShiftJisRefusedForAName();
    void copyAsTabSeparatedText();
    void pasteIsOneStep();
    void pasteOfEntryTextsAndQuotedCells();
    void pasteWithOneRefusedCellChangesNothing_data();
    void pasteWithOneRefusedCellChangesNothing();
    void fillDownWrittenInOneStep();
    void bulkStepMarksEveryView_data();
    void bulkStepMarksEveryView();
    void editMenuAndKeys();
    void csvBeyondTheBound_data();
    void csvBeyondTheBound();
    void csvRefusalsListed_data();
    void csvRefusalsListed();
    void hiddenColumns();
    void countriesOnlyForSaves();
    void invalidFileNotEditable();
    void lockedOwnerRefusedWithItsPlace_data();
    void lockedOwnerRefusedWithItsPlace();

private:
    QString start(const EditModel& m, const QString& name = QStringLiteral("Dinar01.vn2"));
    // Can be called as often as needed within a test: it opens the table window the first time and
    // brings the same one back later.
    TableWindow& table();
    std::unique_ptr<QTemporaryDir> dir;
    // Declared after the folder and before the window, in the order in which they depend on one
    // another.
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

// Runs before each data row too, so no file, queued answer or recorded message is carried from one
// row to the next.
void TestTableWindow::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestTableWindow::cleanup() {
    // The window goes first: it was built on the dialogs and has its file and settings in the
    // folder.
    w.reset();
    dialogs.reset();
    dir.reset();
}

// Saves the model under the given name and opens the editor on it. The name has to suit the kind
// of file: a scenario goes in as SceDat1.vn2. Returns the path, for tests that compare bytes.
QString TestTableWindow::start(const EditModel& m, const QString& name) {
    const QString path = test::WriteFileAndSettings(dir->path(), m, name);
    // The settings file lies beside the data file in the temporary folder, so the user's own
    // settings are not touched.
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    return path;
}

TableWindow& TestTableWindow::table() {
    // Goes through the menu command and not a constructor, so the way a user takes is tested along
    // with everything else.
    action(w, "table")->trigger();
    auto* t = w->findChild<TableWindow*>();
    if (!t)
        qFatal("no table window");
    return *t;
}

void TestTableWindow::opensFromTheMenu() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    QCOMPARE(action(w, "table")->text(), QStringLiteral("一覧"));
    TableWindow& t = table();
    QVERIFY(t.isVisible());
    QCOMPARE(t.tabs().count(), 3);
    QCOMPARE(t.tabs().tabText(0), QStringLiteral("都市"));
    QCOMPARE(t.tabs().tabText(1), QStringLiteral("騎士"));
    QCOMPARE(t.tabs().tabText(2), QStringLiteral("国"));
    // One row for each knight record, before any search or filter.
    QCOMPARE(t.page(RecordKind::Knight).view().model()->rowCount(), 247);
    QCOMPARE(t.page(RecordKind::Knight).searchBox().placeholderText(), QStringLiteral("検索"));
    QComboBox* country = t.page(RecordKind::Knight).countryFilter();
    QVERIFY(country);
    QCOMPARE(country->currentText(), QStringLiteral("すべての国"));
    // The entry for all countries and ten countries.
    QCOMPARE(country->count(), 11);
    // Picks by text and not by position, since the list starts with an entry that is no country.
    country->setCurrentIndex(country->findText(QStringLiteral("04:神聖国家マイザリオン")));
    QCOMPARE(t.page(RecordKind::Knight).view().model()->rowCount(), 25); // 4, 14, ..., 244
    // The filter belongs to the knights' page; for the cities the pointer is null, so callers must
    // know which page they ask.
    QVERIFY(!t.page(RecordKind::City).countryFilter());
    // Once made, the same window comes back.
    QCOMPARE(&table(), &t);
}

void TestTableWindow::tableEditSeenOnThePage() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    // The page shows knight 30 before the edit, so it has to refresh what is already on screen.
    test::lst(knightPage(w), "lstMan")->setRecord(30);
    TablePage& knights = table().page(RecordKind::Knight);
    QAbstractItemModel& m = *knights.view().model();
    // Row 30 is record 30 only because the table is neither sorted nor filtered here.
    const QModelIndex cell = m.index(30, columnNamed(m, "Offence"));
    QVERIFY(m.setData(cell, 456));
    QCOMPARE(test::uct(knightPage(w), "uctOffence")->value(), 456.0);
    QCOMPARE(w->model().knights[30].Offence, 456);
    // The table window's undo takes it back on both, through the document's one history.
    QAction* undo = table().findChild<QAction*>(QStringLiteral("tableUndo"));
    QVERIFY(undo);
    QVERIFY(undo->isEnabled());
    // The undo entry names the changed field by its caption.
    QCOMPARE(undo->text(), QStringLiteral("元に戻す: 攻撃力"));
    undo->trigger();
    QCOMPARE(test::uct(knightPage(w), "uctOffence")->value(), 50.0); // 20 + 30, as the file holds
    QCOMPARE(cell.data().toInt(), 50);
    // The single edit was the whole history, so there is nothing left to undo, and one step to
    // redo.
    QVERIFY(!undo->isEnabled());
    QVERIFY(table().findChild<QAction*>(QStringLiteral("tableRedo"))->isEnabled());
    // Back at the file's values the document counts as unchanged, though something was done in
    // between.
    QVERIFY(w->document().isClean());
}

// The opposite way: the page's control changes the document, and the open table has to show it.
void TestTableWindow::pageEditSeenInTheTable() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& cities = table().page(RecordKind::City);
    pageTabs(w)->setCurrentWidget(cityPage(w));
    test::lst(cityPage(w), "lstCity")->setRecord(4);
    test::uct(cityPage(w), "uctBougyodo")->setValue(777);
    QAbstractItemModel& m = *cities.view().model();
    // Waits for the value instead of reading it once, so the change may arrive through the event
    // loop.
    QTRY_COMPARE(m.index(4, columnNamed(m, "Bougyodo")).data().toInt(), 777);
    // The scale that the defence derives, too.
    QCOMPARE(m.index(4, columnNamed(m, "Kibo")).data().toInt(), 7);
}

void TestTableWindow::cellEditorsHaveThePagesLimits() {
    EditModel file = test::MakePlausibleModel(DataFileKind::Save);
    file.knights[2].Exp = 150; // beyond the field's 0-99, as a file may hold it
    start(file);
    table().showKind(RecordKind::Knight);
    QTableView& view = table().page(RecordKind::Knight).view();
    QAbstractItemModel& m = *view.model();
    QAbstractItemDelegate& cells = *view.itemDelegate();
    // Does what the view does when a cell is opened: creates the editor, then fills it from the
    // cell. Calling the delegate directly gives the test the widget without keys or focus.
    const auto editorOf = [&](const QModelIndex& at) {
        QWidget* editor = cells.createEditor(view.viewport(), QStyleOptionViewItem(), at);
        cells.setEditorData(editor, at);
        return editor;
    };

    auto* lv = qobject_cast<QSpinBox*>(editorOf(m.index(2, columnNamed(m, "Lv"))));
    QVERIFY(lv);
    QCOMPARE(lv->minimum(), 1);
    QCOMPARE(lv->maximum(), 30);
    // Knight 2 has level 1 + 2.
    QCOMPARE(lv->value(), 3);

    auto* cls = qobject_cast<platform::PickList*>(editorOf(m.index(2, columnNamed(m, "Class"))));
    QVERIFY(cls);
    QCOMPARE(cls->count(), 62);
    QCOMPARE(cls->currentText(), QStringLiteral("プリースト")); // class 2

    // Leaving the editor of a value beyond the limits as it showed it keeps the file's value.
    const QModelIndex exp = m.index(2, columnNamed(m, "Exp"));
    auto* expEditor = qobject_cast<QSpinBox*>(editorOf(exp));
    // The box cannot go past its maximum, so it shows 99 for the stored 150.
    QCOMPARE(expEditor->value(), 99);
    // Closing the editor untouched writes nothing. If it wrote what it shows, looking at the cell
    // would turn the file's 150 into 99.
    cells.setModelData(expEditor, &m, exp);
    QCOMPARE(w->model().knights[2].Exp, 150);
    QVERIFY(w->document().isClean());
    // After a real change the value is written as usual.
    expEditor->setValue(50);
    cells.setModelData(expEditor, &m, exp);
    QCOMPARE(w->model().knights[2].Exp, 50);
    // No view took these editors over, so the test deletes them while their parent, the viewport,
    // still exists.
    for (QWidget* e : std::initializer_list<QWidget*>{lv, cls, expEditor})
        delete e;
}

// One click changes 3 knights in 6 fields, checked as one undo step, in the status text, and in
// the saved bytes both after the change and after its undo.
void TestTableWindow::bulkMaxWrittenAndUndoneInOneStep() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    table().showKind(RecordKind::Knight);
    TablePage& knights = table().page(RecordKind::Knight);
    QTableView& view = knights.view();
    QAbstractItemModel& m = *view.model();
    // Knights 10 to 12, from the level to the defence: Lv, Exp, Int, Offence, Magic, Defence.
    const QItemSelection block(m.index(10, columnNamed(m, "Lv")),
                               m.index(12, columnNamed(m, "Defence")));
    view.selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    const int steps = w->document().stepCount();
    QTest::mouseClick(knights.findChild<QPushButton*>("cmdBulkMax"), Qt::LeftButton);
    QCOMPARE(w->document().stepCount(), steps + 1);
    QVERIFY2(table().statusBar()->currentMessage().contains(QStringLiteral("18件")),
             qPrintable(table().statusBar()->currentMessage()));

    command(w, "cmdUpdate")->click();
    // Starts from the old bytes and changes only the expected places, so a stray write elsewhere
    // in the file fails as well.
    QByteArray expected = before;
    for (int i = 10; i <= 12; ++i) {
        expected[KnightAt(i) + LvAt] = char(30);
        expected[KnightAt(i) + ExpAt] = char(99);
        // The button gives these stats 255, which is not the upper limit for typing or pasting:
        // Magic takes a paste of up to 999.
        putS16(expected, KnightAt(i) + 29, 255); // Int
        putS16(expected, KnightAt(i) + OffenceAt, 255);
        putS16(expected, KnightAt(i) + 33, 255); // Magic
        putS16(expected, KnightAt(i) + DefenceAt, 255);
    }
    QCOMPARE(test::ReadBytes(path), expected);

    // One undo takes all eighteen back.
    w->document().undo();
    for (int i = 10; i <= 12; ++i) {
        // The values that MakePlausibleModel gives: level 1 + i % 30, so knight 10 is back at 11,
        // Offence at 30 and Defence at 50.
        QCOMPARE(w->model().knights[static_cast<std::size_t>(i)].Lv, 1 + i % 30);
        QCOMPARE(w->model().knights[static_cast<std::size_t>(i)].Offence, 20 + i);
        QCOMPARE(w->model().knights[static_cast<std::size_t>(i)].Defence, 40 + i);
    }
    command(w, "cmdUpdate")->click();
    // Undo must also bring back the same file, byte for byte, when it is saved again.
    QCOMPARE(test::ReadBytes(path), before);
}

// A bulk value is judged cell by cell: the cells that cannot take it are left out and counted, and
// the others are still set.
void TestTableWindow::bulkValueOutsideLimitsSkipped() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    table().showKind(RecordKind::Knight);
    TablePage& knights = table().page(RecordKind::Knight);
    QAbstractItemModel& m = *knights.view().model();
    // Unn takes 0-255, Lv 1-30: 200 suits the first and not the second.
    const int unn = columnNamed(m, "Unn"), lv = columnNamed(m, "Lv");
    QItemSelection cells(m.index(0, unn), m.index(1, unn));
    // Adds a second block to the selection, so the cells of two columns apart from each other are
    // set in one click.
    cells.select(m.index(0, lv), m.index(1, lv));
    knights.view().selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    knights.bulkValue().setValue(200);
    const EditModel before = w->model();
    const int steps = w->document().stepCount();
    QTest::mouseClick(knights.findChild<QPushButton*>("cmdBulkSet"), Qt::LeftButton);
    // The cells that can take it take it, as one step; the others are counted with the reason.
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(w->document().stepCount(), steps + 1);
    QCOMPARE(w->model().knights[0].Unn, 200);
    QCOMPARE(w->model().knights[1].Unn, 200);
    QCOMPARE(w->model().knights[0].Lv, before.knights[0].Lv);
    QCOMPARE(w->model().knights[1].Lv, before.knights[1].Lv);
    // Gives both counts, 2 cells changed and 2 left alone, with the reason for the latter.
    const QString said = table().statusBar()->currentMessage();
    QVERIFY2(said.contains(QStringLiteral("2件の値を変更しました")) &&
                 said.contains(QStringLiteral("2件のセルは変更しませんでした（範囲外 2件）")),
             qPrintable(said));
    // Within every selected field's limits, it is set.
    knights.bulkValue().setValue(25);
    QTest::mouseClick(knights.findChild<QPushButton*>("cmdBulkSet"), Qt::LeftButton);
    QCOMPARE(w->model().knights[1].Unn, 25);
    QCOMPARE(w->model().knights[1].Lv, 25);
}

// Exports the knights, changes one cell in the CSV and reads it in again: one step, one field, two
// bytes of the file.
void TestTableWindow::csvRoundTripChangesOneField() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    TablePage& knights = table().page(RecordKind::Knight);
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    // Answers are used in the order of the questions: the encoding first, then where to save.
    dialogs->answerChoice(0); // UTF-8
    dialogs->answerSave(csvPath);
    knights.exportCsv();
    QVERIFY(table().statusBar()->currentMessage().contains(QStringLiteral("knights.csv")));

    auto rows = ParseCsv(test::ReadBytes(csvPath));
    QVERIFY(rows.ok());
    CsvRows edited = rows.value();
    // Row 0 of the CSV holds the code names of the columns. A second heading row follows, so
    // record r is at index r + 2, as the check on the next line confirms for knight 100.
    const qsizetype defence = edited[0].indexOf(QStringLiteral("Defence"));
    QCOMPARE(edited[2 + 100][0], QStringLiteral("100"));
    edited[2 + 100][defence] = QStringLiteral("640");
    QVERIFY(test::WriteBytes(csvPath, WriteCsv(edited)));

    const int steps = w->document().stepCount();
    // No encoding is queued here, as this file is read without asking.
    dialogs->answerOpen(csvPath);
    knights.importCsv();
    QCOMPARE(dialogs->messages, QStringList());
    // 247 rows were read but one value differs, and the import is one step however many rows it
    // covers.
    QCOMPARE(w->document().stepCount(), steps + 1);
    QCOMPARE(w->model().knights[100].Defence, 640);
    command(w, "cmdUpdate")->click();
    QByteArray expected = before;
    // At 763 + 8500 + 35 = 9298 the two bytes become 80 02.
    putS16(expected, KnightAt(100) + DefenceAt, 640);
    QCOMPARE(test::ReadBytes(path), expected);
}

void TestTableWindow::csvRefusedChangesNothing_data() {
    // Names the cell to spoil on knight 19's row. With "header:" in front, the heading of that
    // column is replaced instead.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("message");
    // The middle character is the letter O, not a zero. Row 22 is knight 19: two heading rows,
    // then records from 0, counted from 1.
    QTest::newRow("bad number") << "Offence"
                                << "1O0"
                                << "22行目、列「Offence」";
    QTest::newRow("out of limits") << "Exp"
                                   << "100"
                                   << "22行目、列「Exp」";
    // A name that belongs to another knight points to a shifted row, so it is refused and not
    // taken as a renaming.
    QTest::newRow("another knight's name") << "Name"
                                           << "騎士5"
                                           << "22行目、列「Name」";
    // An unknown heading is reported on row 1 under the name found in the file, not the one that
    // was expected.
    QTest::newRow("unknown column") << "header:Magic"
                                    << "Majic"
                                    << "1行目、列「Majic」";
    // The quote at the front sends this row down the path that edits raw bytes.
    QTest::newRow("broken quoting") << "Name"
                                    << "\"騎士19"
                                    << "22行目";
}

void TestTableWindow::csvRefusedChangesNothing() {
    QFETCH(QString, column);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    TablePage& knights = table().page(RecordKind::Knight);
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    dialogs->answerChoice(0); // UTF-8
    dialogs->answerSave(csvPath);
    knights.exportCsv();
    CsvRows rows = ParseCsv(test::ReadBytes(csvPath)).value();
    // A good change beside the bad one, which must not be applied either.
    rows[2 + 5][rows[0].indexOf(QStringLiteral("Hp"))] = QStringLiteral("1234");
    QByteArray bytes;
    if (column.startsWith(QStringLiteral("header:"))) {
        // mid(7) drops the seven characters of "header:".
        rows[0][rows[0].indexOf(column.mid(7))] = cell;
        bytes = WriteCsv(rows);
    } else if (cell.startsWith(u'"')) {
        // The quote is put in after writing, so that it stays unmatched; as a cell's content it
        // would have to be escaped.
        bytes = WriteCsv(rows);
        const QByteArray name = QStringLiteral("\r\n19,騎士19,").toUtf8();
        // replace does nothing when the text is not found, and the test would then import a good
        // file.
        QVERIFY(bytes.contains(name));
        bytes.replace(name, QStringLiteral("\r\n19,\"騎士19,").toUtf8());
    } else {
        rows[2 + 19][rows[0].indexOf(column)] = cell;
        bytes = WriteCsv(rows);
    }
    QVERIFY(test::WriteBytes(csvPath, bytes));
    const EditModel model = w->model();
    dialogs->answerOpen(csvPath);
    knights.importCsv();
    QCOMPARE(dialogs->messages.size(), 1);
    // The message must name the row and, where there is one, the column, so that the user can find
    // the cell.
    QVERIFY2(dialogs->messages[0].contains(message), qPrintable(dialogs->messages[0]));
    QCOMPARE(dialogs->severities[0], platform::Severity::Warning);
    QVERIFY(w->model().knights == model.knights);
    QVERIFY(w->document().isClean());
    // Refused means no trace: the same knights, no undo step, and a file on disk that has not
    // changed.
    QCOMPARE(w->document().stepCount(), 0);
    QCOMPARE(test::ReadBytes(path), before);
}

void TestTableWindow::csvBeyondTheBound_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal"); // after the path and a blank line
    QTest::addColumn<platform::Severity>("severity");
    // One byte over the bound is refused for its size alone, as an error.
    QTest::newRow("16 MiB and a byte")
        << (qint64(16) << 20) + 1
        << "CSVファイルが大きすぎます（16777216 バイトまで）。何も変更しませんでした。"
        << platform::Severity::Error;
    // Under the size bound, but the row count stops it. 249 is two heading rows and 247 knights,
    // so the first row too many is 250. That row is the only one named, though the rows before it
    // are bad as well.
    QTest::newRow("15 MiB of bad rows")
        << (qint64(15) << 20)
        << "このCSVは読み込めません。何も変更しませんでした。\n\n250行目: "
           "行が249行（見出しの行と、記録ごとに1行）を超えています。"
        << platform::Severity::Warning;
}

void TestTableWindow::csvBeyondTheBound() {
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    QFETCH(platform::Severity, severity);
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    // The header, then rows that are no records, to the size.
    QByteArray bytes = "No,Name,Lv\r\n";
    const QByteArray bad = "x,not a knight,999\r\n";
    // Adds whole rows while they fit; the spaces after the loop bring the file to the exact size,
    // so the bound is met to the byte.
    while (bytes.size() + bad.size() <= size)
        bytes += bad;
    bytes += QByteArray(size - bytes.size(), ' ');
    QVERIFY(test::WriteBytes(csvPath, bytes));
    dialogs->answerOpen(csvPath);
    table().page(RecordKind::Knight).importCsv();
    // The whole message is compared, so one more listed refusal would fail the test.
    QCOMPARE(dialogs->messages,
             QStringList{QDir::toNativeSeparators(csvPath) + QStringLiteral("\n\n") + refusal});
    QCOMPARE(dialogs->severities[0], severity);
    QVERIFY(w->document().isClean());
    QCOMPARE(test::ReadBytes(path), before);
}

void TestTableWindow::csvRefusalsListed_data() {
    QTest::addColumn<int>("count"); // refused cells
    // The counts lie on both sides of ten, the most refusals that a message lists one by one.
    QTest::newRow("9") << 9;
    QTest::newRow("10, all listed") << 10;
    QTest::newRow("11, one more") << 11;
    QTest::newRow("200") << 200;
}

void TestTableWindow::csvRefusalsListed() {
    QFETCH(int, count);
    start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& knights = table().page(RecordKind::Knight);
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    dialogs->answerChoice(0); // UTF-8
    dialogs->answerSave(csvPath);
    knights.exportCsv();
    const auto exported = ParseCsv(test::ReadBytes(csvPath));
    QVERIFY(exported.ok());
    CsvRows rows = exported.value();
    const qsizetype offence = rows[0].indexOf(QStringLiteral("Offence"));
    // Spoils one cell on each of the first knights' rows, so the number of refusals is exactly the
    // count.
    for (int k = 0; k < count; ++k)
        rows[std::size_t(2 + k)][offence] = QStringLiteral("x");
    QVERIFY(test::WriteBytes(csvPath, WriteCsv(rows)));
    dialogs->answerOpen(csvPath);
    knights.importCsv();
    // Knight k is row k + 3: the two header rows come first.
    QStringList lines;
    // The list stops at ten and the rest are summed up: 11 gives ten lines and ほか1件, 200 gives ten
    // lines and ほか190件. With ten or fewer there is no such last line.
    for (int k = 0; k < std::min(count, 10); ++k)
        lines << QStringLiteral("%1行目、列「Offence」: 「x」は整数ではありません。").arg(k + 3);
    if (count > 10)
        lines << QStringLiteral("ほか%1件").arg(count - 10);
    QCOMPARE(
        dialogs->messages,
        QStringList{QDir::toNativeSeparators(csvPath) +
                    QStringLiteral("\n\nこのCSVは読み込めません。何も変更しませんでした。\n\n") +
                    lines.join(u'\n')});
}

// An entry of the column menu hides and shows its column, and the choice outlasts a write of the
// file.
void TestTableWindow::hiddenColumns() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& knights = table().page(RecordKind::Knight);
    QAbstractItemModel& m = *knights.view().model();
    const int magic = columnNamed(m, "Magic");
    // Entries carry the column's code name as object name, so they are found without the Japanese
    // caption.
    QAction* shown = knights.columnsMenu().findChild<QAction*>(QStringLiteral("Magic"));
    QVERIFY(shown);
    QCOMPARE(shown->text(), QStringLiteral("魔力"));
    QVERIFY(shown->isChecked());
    // Each trigger flips the tick and the column with it.
    shown->trigger();
    QVERIFY(knights.view().isColumnHidden(magic));
    shown->trigger();
    QVERIFY(!knights.view().isColumnHidden(magic));

    // A column hidden stays hidden when the file is written and read again.
    shown->trigger();
    // Changes a value first, so that the command has something to write.
    test::uct(knightPage(w), "uctLv")->setValue(29);
    command(w, "cmdUpdate")->click();
    QVERIFY(knights.view().isColumnHidden(magic));
    // Looks the entry up again and does not reuse the old pointer, so the check also holds if the
    // menu was filled anew.
    QAction* again = knights.columnsMenu().findChild<QAction*>(QStringLiteral("Magic"));
    QVERIFY(again);
    QVERIFY(!again->isChecked());
}

void TestTableWindow::countriesOnlyForSaves() {
    start(test::MakePlausibleModel(DataFileKind::Scenario1), QStringLiteral("SceDat1.vn2"));
    TableWindow& t = table();
    // The tab of the countries is hidden and not removed, so its index stays the same as for a
    // save.
    QVERIFY(!t.tabs().isTabVisible(2));
    // Number, name and the 17 single fields; a scenario has no columns for affiliated knights.
    QCOMPARE(t.page(RecordKind::City).view().model()->columnCount(), 2 + 17);
}

// Opens a bad file while a good one is shown, with the table window already open.
void TestTableWindow::invalidFileNotEditable() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TableWindow& t = table();
    QVERIFY(t.tabs().isEnabled());
    // City 0 with scale 0 fails the validity rule: the pages and the tables are not for editing.
    EditModel bad = test::MakePlausibleModel(DataFileKind::Save);
    bad.cities[0].Kibo = 0;
    const QString path = dir->filePath(QStringLiteral("Dinar02.vn2"));
    // Written with MakeFileBytes straight to disk, as a second file beside the good one.
    QVERIFY(test::WriteBytes(path, test::MakeFileBytes(bad)));
    dialogs->answerOpen(path);
    action(w, "open")->trigger();
    QVERIFY(!pageTabs(w)->isEnabled());
    // The window that was open before must lock too, since the tables would otherwise allow what
    // the pages refuse.
    QVERIFY(!t.tabs().isEnabled());
}

// Each case of the shared table: the window's own export (every row, UTF-8), edited, read back by
// CSV読込 as one step or refused with the message naming where.
void TestTableWindow::csvImportCases_data() {
    QTest::addColumn<int>("index");
    const auto cases = test::ImportCases();
    // A row carries the index alone, and the test fetches the case by it. ImportCases therefore
    // has to give the same cases in the same order on each call.
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << static_cast<int>(i);
}

void TestTableWindow::csvImportCases() {
    QFETCH(int, index);
    const test::ImportCase c = test::ImportCases()[static_cast<std::size_t>(index)];
    EditModel file = test::MakePlausibleModel(DataFileKind::Save);
    // Some cases need a special file to start from; it has to be changed before start writes it.
    if (c.prepare)
        c.prepare(file);
    start(file);
    TablePage& knights = table().page(RecordKind::Knight);
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    dialogs->answerChoice(0);
    dialogs->answerSave(csvPath);
    knights.exportCsv();
    QCOMPARE(dialogs->choices.size(), std::size_t(1)); // nothing narrowed: only the encoding
    auto rows = ParseCsv(test::ReadBytes(csvPath));
    QVERIFY(rows.ok());
    CsvRows edited = rows.value();
    // edit gets the parsed rows and returns bytes, so a case can also break the file in ways that
    // rows cannot express.
    QVERIFY(test::WriteBytes(csvPath, c.edit(edited)));
    const EditModel before = w->model();
    dialogs->answerOpen(csvPath);
    knights.importCsv();
    // A case without a field is one that must be refused.
    if (c.field.isEmpty()) {
        QCOMPARE(dialogs->messages.size(), 1);
        // The place has to stand right after a blank line with a colon behind it, so a mention
        // elsewhere in the message does not count.
        QVERIFY2(dialogs->messages[0].contains(QStringLiteral("\n\n") + c.japanese +
                                               QStringLiteral(": ")),
                 qPrintable(dialogs->messages[0]));
        QVERIFY(w->model().knights == before.knights);
        QCOMPARE(w->document().stepCount(), 0);
        return;
    }
    QCOMPARE(dialogs->messages, QStringList());
    QCOMPARE(w->document().stepCount(), 1);
    const int field = SchemaOf(RecordKind::Knight).fieldIndex(qPrintable(c.field));
    // Read through the document by kind, record and field index, which works for whichever field
    // the case names.
    QCOMPARE(w->document().value(RecordKind::Knight, c.record, field), c.value);
    w->document().undo();
    // Taking the step back must restore all the knights, not just the field that was looked at.
    QVERIFY(w->model().knights == before.knights);
}

// A CSV that reads validly as UTF-8 and as Shift_JIS, differently: CSV読込 asks which, showing
// the first cell that differs both ways, and reads it so; cancelled, it changes nothing.
void TestTableWindow::csvReadableBothWaysAsked_data() {
    QTest::addColumn<int>("answer"); // 0 UTF-8, 1 Shift_JIS, -1 cancel
    QTest::addColumn<QString>("name");
    QTest::newRow("Shift_JIS") << 1 << QStringLiteral("ﾐｱ");
    QTest::newRow("UTF-8") << 0 << QStringLiteral("б");
    QTest::newRow("cancelled") << -1 << QString();
}

void TestTableWindow::csvReadableBothWaysAsked() {
    QFETCH(int, answer);
    QFETCH(QString, name);
    start(test::MakePlausibleModel(DataFileKind::Save));
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    // ﾐｱ is D0 B1 in Shift_JIS, and "б" in UTF-8.
    QVERIFY(test::WriteBytes(csvPath, QByteArray("No,Name\r\n3,\xD0\xB1\r\n")));
    const QString before = w->model().knights[3].Name;
    dialogs->answerOpen(csvPath);
    // Queued behind the file, because the encoding can be asked only once the bytes have been
    // read.
    dialogs->answerChoice(answer);
    table().page(RecordKind::Knight).importCsv();
    QCOMPARE(dialogs->choices.size(), std::size_t(1));
    const QString asked = dialogs->choices[0].text;
    // The question shows both readings and the place, so the user can tell which one is right.
    QVERIFY2(asked.contains(QStringLiteral("「б」")) && asked.contains(QStringLiteral("「ﾐｱ」")) &&
                 asked.contains(QStringLiteral("2行目2列目")),
             qPrintable(asked));
    QCOMPARE(dialogs->messages, QStringList());
    // Cancelling is no error: no message, the old name and no step.
    QCOMPARE(w->model().knights[3].Name, answer < 0 ? before : name);
    QCOMPARE(w->document().stepCount(), answer < 0 ? 0 : 1);
}

void TestTableWindow::csvExportOfWhatIsShown_data() {
    QTest::addColumn<int>("scope"); // the answer: 0 what is shown, 1 everything
    // 0 for UTF-8 and 1 for Shift_JIS, the order in which the dialog offers them.
    QTest::addColumn<int>("encoding");
    QTest::newRow("what is shown, Shift_JIS") << 0 << 1;
    QTest::newRow("everything, UTF-8") << 1 << 0;
}

// Narrows the table in four ways, by country, search, hidden column and sorting, then exports
// either that view or everything.
void TestTableWindow::csvExportOfWhatIsShown() {
    QFETCH(int, scope);
    QFETCH(int, encoding);
    start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& knights = table().page(RecordKind::Knight);
    // Knights of country 4 whose name holds "騎士1": 14, 104, 114, ..., 194; Magic hidden;
    // sorted by Offence, highest first.
    knights.countryFilter()->setCurrentIndex(
        knights.countryFilter()->findText(QStringLiteral("04:神聖国家マイザリオン")));
    knights.searchBox().setText(QStringLiteral("騎士1"));
    QAbstractItemModel& m = *knights.view().model();
    knights.columnsMenu().findChild<QAction*>(QStringLiteral("Magic"))->trigger();
    knights.view().sortByColumn(columnNamed(m, "Offence"), Qt::DescendingOrder);
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    // A narrowed table brings one question more, and it comes before the encoding.
    dialogs->answerChoice(scope);
    dialogs->answerChoice(encoding);
    dialogs->answerSave(csvPath);
    knights.exportCsv();
    QCOMPARE(dialogs->choices.size(), std::size_t(2));
    // 11 rows are knight 14 and the ten from 104 to 194; 23 columns are the 24 without Magic.
    QVERIFY2(dialogs->choices[0].text.contains(QStringLiteral("表示中の11行23列")),
             qPrintable(dialogs->choices[0].text));
    CsvEncoding found = CsvEncoding::Utf8;
    // The parser reports the encoding it found, which shows that the bytes written are really in
    // the one chosen.
    const auto rows = ParseCsv(test::ReadBytes(csvPath), &found);
    QVERIFY(rows.ok());
    QCOMPARE(found, encoding == 1 ? CsvEncoding::Cp932 : CsvEncoding::Utf8);
    const CsvRows& t = rows.value();
    if (scope == 0) {
        QCOMPARE(t.size(), std::size_t(2 + 11));
        QCOMPARE(t[0].size(), 23);
        QVERIFY(!t[0].contains(QStringLiteral("Magic")));
        // Offence is 20 plus the record number, so the highest number comes first and 14 last, at
        // index 2 + 10.
        QCOMPARE(t[2][0], QStringLiteral("194")); // the highest Offence first
        QCOMPARE(t[12][0], QStringLiteral("14"));
    } else {
        QCOMPARE(t.size(), std::size_t(2 + 247));
        QCOMPARE(t[0].size(), 24);
        // Everything means everything: the filter, the hidden column and the sorting are all left
        // aside.
        QCOMPARE(t[2][0], QStringLiteral("0"));
    }
    // Pick lists as the table shows them.
    const qsizetype cls = t[0].indexOf(QStringLiteral("Class"));
    // The page's own model and not the view's: there a row is a record number, so the number in
    // the CSV can be used as it is.
    RecordTableModel& source = knights.model();
    QCOMPARE(t[2][cls],
             source.index(t[2][0].toInt(), columnNamed(source, "Class")).data().toString());
    // toInt gives 0 for a text that is no number, so this takes the entry's text and rejects a
    // bare code other than 0.
    QVERIFY(!t[2][cls].isEmpty() && t[2][cls].toInt() == 0);
    // And it reads back as no change.
    dialogs->answerOpen(csvPath);
    knights.importCsv();
    QCOMPARE(dialogs->messages, QStringList());
    QCOMPARE(w->document().stepCount(), 0);
    QVERIFY2(
        table().statusBar()->currentMessage().contains(QStringLiteral("変わった値はありません")),
        qPrintable(table().statusBar()->currentMessage()));
}

void TestTableWindow::csvExportShiftJisRefusedForAName() {
    EditModel file = test::MakePlausibleModel(DataFileKind::Save);
    start(file);
    // A name whose bytes code page 932 leaves unassigned reads as a character it cannot write.
    QByteArray bytes = test::ReadBytes(w->document().filePath());
    // The name stands at the start of the record. The literal is split because \x40B would be read
    // as one hexadecimal escape. Four bytes replace four, so everything behind keeps its place.
    bytes.replace(KnightAt(4), 4,
                  QByteArray("A\x85\x40"
                             "B",
                             4));
    QVERIFY(test::WriteBytes(w->document().filePath(), bytes));
    // The bytes were changed on disk behind the editor's back, so it has to read the file again.
    command(w, "cmdRead")->click();
    TablePage& knights = table().page(RecordKind::Knight);
    dialogs->answerChoice(1);
    knights.exportCsv();
    // The export is refused before it asks for a path, so no file is begun that cannot be
    // finished.
    QCOMPARE(dialogs->saveRequests.size(), std::size_t(0));
    QCOMPARE(dialogs->messages.size(), 1);
    // Row 7 is knight 4 behind two heading rows; column 2 is the name.
    QVERIFY2(dialogs->messages[0].contains(QStringLiteral("7行目、2列目")),
             qPrintable(dialogs->messages[0]));
}

namespace {

// Selects the block from (row, first column) to (last row, last column) of the table shown and
// makes its top left cell the current one.
void selectBlock(QTableView& view, int row, const char* first, int lastRow, const char* last) {
    QAbstractItemModel& m = *view.model();
    // Rows are those of the view, so with a sorted or filtered table the caller has to work out
    // where a record stands.
    const QModelIndex topLeft = m.index(row, columnNamed(m, first));
    // Comes before select, because setting the current cell can change the selection too. The
    // select after it replaces the selection and leaves the current cell, which is where a paste
    // begins.
    view.setCurrentIndex(topLeft);
    view.selectionModel()->select(QItemSelection(topLeft, m.index(lastRow, columnNamed(m, last))),
                                  QItemSelectionModel::ClearAndSelect);
}

} // namespace

// Copies what is shown of the block: columns hidden inside it are left out, rows end in CRLF, and
// cells stand apart by tabs.
void TestTableWindow::copyAsTabSeparatedText() {
    EditModel file = test::MakePlausibleModel(DataFileKind::Save);
    // A tab inside a name would split the cell in two on pasting unless the name is quoted.
    file.knights[11].Name = QStringLiteral("二\t行");
    start(file);
    TablePage& knights = table().page(RecordKind::Knight);
    // Knights 10 and 11 from the name to the class, 攻撃力 to 所属都市 hidden: what is shown.
    for (const char* hidden :
         {"Unn", "Sex", "Chii", "Status", "Lv", "Exp", "Int", "Offence", "Magic", "Defence",
          "MDefence", "Agi", "Hp", "MaxHp", "Mp", "MaxMp", "KisiNo", "Syozoku", "Syozai"})
        knights.columnsMenu().findChild<QAction*>(QString::fromLatin1(hidden))->trigger();
    selectBlock(knights.view(), 10, "Name", 11, "Class");
    // Class 10 is シルバーナイト2, 11 ルージュナイト; a name with a tab goes in quotes.
    const QString expected =
        QStringLiteral("騎士10\tシルバーナイト2\r\n\"二\t行\"\tルージュナイト\r\n");
    QCOMPARE(knights.selectionText(), expected);
    TableWindow& t = table();
    // The copy command works on the table in front, so the knights have to be shown first.
    t.showKind(RecordKind::Knight);
    t.findChild<QAction*>(QStringLiteral("actCopy"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    // A cell of the block left out of the selection is an empty cell.
    QAbstractItemModel& m = *knights.view().model();
    knights.view().selectionModel()->select(m.index(11, columnNamed(m, "Class")),
                                            QItemSelectionModel::Deselect);
    // The tab before the empty cell stays, so the columns still line up when the text is pasted.
    QCOMPARE(knights.selectionText(),
             QStringLiteral("騎士10\tシルバーナイト2\r\n\"二\t行\"\t\r\n"));
}

void TestTableWindow::pasteIsOneStep() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    TablePage& knights = table().page(RecordKind::Knight);
    // One selected cell is enough: the paste spreads right and down from the current cell as far
    // as its text goes.
    selectBlock(knights.view(), 20, "Offence", 20, "Offence");
    // Two rows of two cells. ３０２ is in full-width digits and must be read as 302; the last line
    // break adds no third row.
    knights.paste(QStringLiteral("300\t301\r\n３０２\t303\r\n"));
    QCOMPARE(dialogs->messages, QStringList());
    // Four cells, but one step and one name for it in the undo menu.
    QCOMPARE(w->document().stepCount(), 1);
    QCOMPARE(w->document().undoText(), QStringLiteral("貼り付け"));
    QCOMPARE(w->model().knights[20].Offence, 300);
    QCOMPARE(w->model().knights[20].Magic, 301);
    QCOMPARE(w->model().knights[21].Offence, 302);
    QCOMPARE(w->model().knights[21].Magic, 303);
    QVERIFY2(table().statusBar()->currentMessage().contains(QStringLiteral("4件")),
             qPrintable(table().statusBar()->currentMessage()));
    // Knight records of a save start at 763, 85 bytes each: Offence at 31, Magic at 33.
    command(w, "cmdUpdate")->click();
    QByteArray expected = before;
    putS16(expected, KnightAt(20) + OffenceAt, 300);
    putS16(expected, KnightAt(20) + 33, 301);
    putS16(expected, KnightAt(21) + OffenceAt, 302);
    putS16(expected, KnightAt(21) + 33, 303);
    QCOMPARE(test::ReadBytes(path), expected);
    // One undo takes the four back.
    w->document().undo();
    // Offence is 20 and Magic 30 above the record number, so knight 20 returns to 40 and 50.
    QCOMPARE(w->model().knights[20].Offence, 40);
    QCOMPARE(w->model().knights[20].Magic, 50);
    QCOMPARE(w->model().knights[21].Offence, 41);
    QCOMPARE(w->model().knights[21].Magic, 51);
}

void TestTableWindow::pasteOfEntryTextsAndQuotedCells() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& knights = table().page(RecordKind::Knight);
    // Copied from knights 10 and 11 (所属都市 and 職業), pasted onto knights 30 and 31, the rows
    // sorted by number falling: 31 above 30.
    selectBlock(knights.view(), 10, "Syozai", 11, "Class");
    const QString copied = knights.selectionText();
    QCOMPARE(copied, QStringLiteral("10:都市10\tシルバーナイト2\r\n11:都市11\tルージュナイト\r\n"));
    knights.view().sortByColumn(RecordTableModel::NumberColumn, Qt::DescendingOrder);
    // Sorted falling, record 246 is in row 0, so record 31 is in row 215 and record 30 right below
    // it.
    selectBlock(knights.view(), 246 - 31, "Syozai", 246 - 31, "Syozai");
    knights.paste(copied);
    QCOMPARE(dialogs->messages, QStringList());
    // The copied rows follow the order on screen: the first one, from knight 10, lands on knight
    // 31.
    QCOMPARE(w->model().knights[31].Syozai, 10);
    QCOMPARE(w->model().knights[31].Class, 10);
    QCOMPARE(w->model().knights[30].Syozai, 11);
    QCOMPARE(w->model().knights[30].Class, 11);
    QCOMPARE(w->document().stepCount(), 1);
    // A quoted cell with a line break in it is one cell; its text is no entry: refused.
    selectBlock(knights.view(), 0, "Class", 0, "Class");
    knights.paste(QStringLiteral("\"シルバー\nナイト\"\r\n"));
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].contains(QStringLiteral("騎士No 247「騎士246」の「職業」: ")),
             qPrintable(dialogs->messages[0]));
    // Still the one step of the paste before: the refused one left none.
    QCOMPARE(w->document().stepCount(), 1);
}

void TestTableWindow::pasteWithOneRefusedCellChangesNothing_data() {
    QTest::addColumn<QString>("start"); // the column of the current cell, on knight 20's row
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // 300 would be fine and 1000 is beyond 0-999. The message names the knight and the field,
    // since a paste has no row numbers that the user could look up.
    QTest::newRow("a value outside the limits")
        << "Offence"
        << "300\t1000\r\n301\t302"
        << "騎士No 21「騎士20」の「魔力」: 1000は範囲（0～999）の外です。";
    QTest::newRow("no number") << "Offence"
                               << "300\tabc"
                               << "騎士No 21「騎士20」の「魔力」: 「abc」は整数ではありません。";
    // The second cell of the text falls on the sex, which takes no edit, so the good value for 運
    // is refused with it.
    QTest::newRow("a read-only field") << "Unn"
                                       << "5\t1"
                                       << "騎士No 21「騎士20」の「性別」: ";
    QTest::newRow("a text no entry of the pick list has")
        << "Class"
        << "勇者"
        << "騎士No 21「騎士20」の「職業」: 「勇者」は選択肢の番号でも項目でもありません。";
    // Knight 20's number column may be covered by a paste, but not with a 5: the number says which
    // record it is.
    QTest::newRow("another number") << "No"
                                    << "5\t騎士20"
                                    << "騎士No 21「騎士20」の番号: 番号は変更できません。";
    // Sennou is the last column, so two cells do not fit. From row 20 on there are 247 - 20 = 227
    // rows.
    QTest::newRow("past the last column")
        << "Sennou"
        << "1\t2"
        << "1行2列は、選んだセルから表示中の表の端（227行1列）に入りません。";
    // 230 lines are three more than the 227 rows left. The text is refused whole and not cut to
    // fit.
    QTest::newRow("past the last row shown") << "Offence" << QString("1\n").repeated(230)
                                             << "230行1列は、選んだセルから表示中の表の端（227行";
}

void TestTableWindow::pasteWithOneRefusedCellChangesNothing() {
    QFETCH(QString, start);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The fetched column name hides the member function of the same name, hence this->.
    this->start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& knights = table().page(RecordKind::Knight);
    // Keeps the bytes alive in a variable: the pointers passed below would dangle if they came
    // from a temporary.
    QByteArray column = start.toLatin1();
    selectBlock(knights.view(), 20, column.constData(), 20, column.constData());
    const EditModel before = w->model();
    knights.paste(text);
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].contains(message), qPrintable(dialogs->messages[0]));
    // Whatever the reason, the message opens by saying that nothing was changed.
    QVERIFY(dialogs->messages[0].startsWith(
        QStringLiteral("貼り付けられません。何も変更しませんでした。")));
    QCOMPARE(dialogs->severities[0], platform::Severity::Warning);
    QVERIFY(w->model().knights == before.knights);
    QCOMPARE(w->document().stepCount(), 0);
}

// The top row of the selection is copied to the rows below it; fields that take no edit are passed
// over, not refused as they are in a paste.
void TestTableWindow::fillDownWrittenInOneStep() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    TablePage& knights = table().page(RecordKind::Knight);
    // Knights 40 to 43, 運 to 経験値: 運 40, 性別 0 (read only), 地位 4, 状態 4, LV 11, 経験値 40.
    selectBlock(knights.view(), 40, "Unn", 43, "Exp");
    TableWindow& t = table();
    t.showKind(RecordKind::Knight);
    t.findChild<QAction*>(QStringLiteral("actFillDown"))->trigger();
    QCOMPARE(w->document().stepCount(), 1);
    QCOMPARE(w->document().undoText(), QStringLiteral("下方向へコピー"));
    for (int i = 41; i <= 43; ++i) {
        const Knight& k = w->model().knights[static_cast<std::size_t>(i)];
        QCOMPARE(k.Unn, 40);
        QCOMPARE(k.Chii, 4);
        QCOMPARE(k.Status, 4);
        QCOMPARE(k.Lv, 11);
        QCOMPARE(k.Exp, 40);
        // Still the knight's own value: 1 for 41 and 43, 0 for 42.
        QCOMPARE(k.Sex, i % 2); // read only: left alone
    }
    const QString status = t.statusBar()->currentMessage();
    // Two and not three: knight 42 has the same sex as knight 40, so that cell had nothing to
    // change and is not counted.
    QVERIFY2(status.contains(QStringLiteral("変更できない項目 2件")), qPrintable(status));
    command(w, "cmdUpdate")->click();
    // The byte of the sex is not among these, so writing it would show as a difference.
    QByteArray expected = before;
    for (int i = 41; i <= 43; ++i) {
        expected[KnightAt(i) + UnnAt] = char(40);
        expected[KnightAt(i) + 24] = char(4); // Chii
        expected[KnightAt(i) + 26] = char(4); // Status
        expected[KnightAt(i) + LvAt] = char(11);
        expected[KnightAt(i) + ExpAt] = char(40);
    }
    QCOMPARE(test::ReadBytes(path), expected);
    w->document().undo();
    // 1 + 42 % 30 is 13 again.
    QCOMPARE(w->model().knights[42].Lv, 13);
}

// Three ways of changing many records in one step. The metatype below lets the enum travel in a
// data column.
enum class Bulk { FillDown, PasteNames, CsvRead };
Q_DECLARE_METATYPE(Bulk)

void TestTableWindow::bulkStepMarksEveryView_data() {
    QTest::addColumn<Bulk>("bulk");
    QTest::newRow("fill down over every knight") << Bulk::FillDown;
    QTest::newRow("paste of every knight's name") << Bulk::PasteNames;
    QTest::newRow("CSV読込 of values and names") << Bulk::CsvRead;
}

// A step of many records, its undo and its redo: every entry of the knight list is bold exactly
// when its knight differs from the file and shows the knight's name, the search narrows the list
// by the new names, and the table's cells are bold where they differ.
void TestTableWindow::bulkStepMarksEveryView() {
    QFETCH(Bulk, bulk);
    const EditModel file = test::MakePlausibleModel(DataFileKind::Save);
    start(file);
    TableWindow& t = table();
    t.showKind(RecordKind::Knight);
    TablePage& knights = t.page(RecordKind::Knight);
    platform::ListBox* list = test::lst(knightPage(w), "lstMan");
    QLineEdit* search = txt(knightPage(w), "txtManSearch");
    // Three digits with leading zeros, so that no new name is contained in another and the search
    // for 新名123 finds one knight.
    const auto newName = [](int r) {
        return QStringLiteral("新名%1").arg(r, 3, 10, QLatin1Char('0'));
    };
    // The search is typed before the names exist, so the list starts out empty and must fill by
    // itself once the step brings the name in.
    if (bulk != Bulk::FillDown)
        search->setText(newName(123));
    QVERIFY(list->firstShownRow() < 0 || bulk == Bulk::FillDown);

    QAbstractItemModel& cells = *knights.view().model();
    const int offence = columnNamed(cells, QStringLiteral("Offence"));
    const int lv = columnNamed(cells, QStringLiteral("Lv"));
    // What a cell shows, as the test reads the knight.
    const auto shown = [&](const Knight& k, int column) {
        return column == RecordTableModel::NameColumn ? k.Name
               : column == offence                    ? QString::number(k.Offence)
                                                      : QString::number(k.Lv);
    };
    // The table must hear of every cell the step changed, or it goes on showing the old value.
    QSignalSpy redrawn(&cells, &QAbstractItemModel::dataChanged);
    // True when one of the recorded signals covers the cell. A signal may span a whole block, so
    // corners are compared and not single cells.
    const auto heard = [&](int row, int column) {
        for (const QList<QVariant>& signal : redrawn) {
            const auto from = signal[0].value<QModelIndex>(), to = signal[1].value<QModelIndex>();
            if (from.row() <= row && row <= to.row() && from.column() <= column &&
                column <= to.column())
                return true;
        }
        return false;
    };
    switch (bulk) {
    case Bulk::FillDown:
        // Every row from 運 to 経験値 takes over knight 0's values; Offence lies outside, so its cells
        // must stay as they are.
        selectBlock(knights.view(), 0, "Unn", KnightCount - 1, "Exp");
        t.findChild<QAction*>(QStringLiteral("actFillDown"))->trigger();
        break;
    case Bulk::PasteNames: {
        QStringList lines;
        for (int r = 0; r < KnightCount; ++r)
            lines << newName(r);
        // A single cell is selected, and the 247 lines run down from it to the last row exactly.
        selectBlock(knights.view(), 0, "Name", 0, "Name");
        knights.paste(lines.join(u'\n'));
        break;
    }
    case Bulk::CsvRead: {
        EditModel edited = file;
        for (int r = 0; r < KnightCount; r += 2) {
            Knight& k = edited.knights[static_cast<std::size_t>(r)];
            // A value at 999 goes down instead of up, since 1000 would be refused and the whole
            // import with it.
            k.Offence += k.Offence < 999 ? 1 : -1;
        }
        // Names for every third knight and Offence for every second: 83 + 124 - 42 with both = 165
        // knights differ. 123 is divisible by 3, so the name searched for is among them.
        for (int r = 0; r < KnightCount; r += 3)
            edited.knights[static_cast<std::size_t>(r)].Name = newName(r);
        const QString csv = dir->filePath(QStringLiteral("knights.csv"));
        // Made from an edited copy of the model, without the window's export, so the CSV holds
        // changes that the open document does not have yet.
        QVERIFY(test::WriteBytes(csv, ExportTableCsv(edited, RecordKind::Knight)));
        dialogs->answerOpen(csv);
        knights.importCsv();
        break;
    }
    }
    QCOMPARE(dialogs->messages, QStringList());
    QCOMPARE(w->document().stepCount(), 1);

    // Compared with the state before the latest step and not with the file: after an undo the
    // cells equal the file again but still had to be redrawn.
    auto last = file.knights; // as the table showed them before
    int edited = 0;           // knights that differ from the file, as check last found them
    // QVERIFY2 in here leaves just the lambda, which is why the test asks currentTestFailed after
    // each call and returns by itself.
    const auto check = [&](const char* when) {
        edited = 0;
        for (int row = 0; row < list->count(); ++row) {
            // A row of the list need not be a record number, so the entry is asked for its record.
            const int r = list->entryRecord(row);
            const Knight& now = w->model().knights[static_cast<std::size_t>(r)];
            const Knight& was = file.knights[static_cast<std::size_t>(r)];
            const QListWidgetItem* entry = list->item(row);
            const QString at = QStringLiteral("%1, knight %2").arg(QLatin1String(when)).arg(r);
            // Checked both ways: an entry still bold after the undo fails just like a changed one
            // that is not.
            QVERIFY2(entry->font().bold() == (now != was), qPrintable(at));
            QVERIFY2(entry->text().endsWith(u':' + now.Name), qPrintable(at));
            // Undo shows the record it takes back, and empties the search to do so.
            const bool searching = !search->text().isEmpty();
            // With a search, exactly the entries not named 新名123 are hidden; without one, none
            // are.
            QVERIFY2(list->isRowHidden(row) == (searching && now.Name != newName(123)),
                     qPrintable(at));
            edited += now != was ? 1 : 0;
            for (const int column : {int(RecordTableModel::NameColumn), offence, lv}) {
                const QModelIndex cell = cells.index(r, column);
                const QString where =
                    at + u' ' + cells.headerData(column, Qt::Horizontal).toString();
                const bool differs = shown(now, column) != shown(was, column);
                // For the name column only the text and the signal are checked here, not the bold
                // type.
                if (column != RecordTableModel::NameColumn)
                    QVERIFY2(cell.data(Qt::FontRole).value<QFont>().bold() == differs,
                             qPrintable(where));
                QVERIFY2(cell.data().toString() == shown(now, column), qPrintable(where));
                // A signal is asked for only where the text changed since the last check; more
                // signals than needed do not fail.
                if (shown(now, column) != shown(last[static_cast<std::size_t>(r)], column))
                    QVERIFY2(heard(r, column), qPrintable(where));
            }
        }
        last = w->model().knights;
        // The next check must not be satisfied by signals of this step.
        redrawn.clear();
    };
    check("after the step");
    if (QTest::currentTestFailed())
        return;
    // Most knights changed; all but knight 0, which gives its values, unless every name did.
    const int stepEdited = edited;
    // A quarter is 61 knights. This guards against a step that changed next to nothing and so
    // passed the checks without testing them.
    QVERIFY2(stepEdited > KnightCount / 4 && (stepEdited < KnightCount || bulk == Bulk::PasteNames),
             qPrintable(QString::number(stepEdited)));
    w->document().undo();
    check("after its undo");
    if (QTest::currentTestFailed())
        return;
    // After the undo no knight differs from the file, so no entry is bold.
    QCOMPARE(edited, 0);
    w->document().redo();
    check("after its redo");
    if (QTest::currentTestFailed())
        return;
    // The redo brings back as many changes as the step made, checked by check entry for entry.
    QCOMPARE(edited, stepEdited);
}

void TestTableWindow::editMenuAndKeys() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TableWindow& t = table();
    auto* edit = t.findChild<QMenu*>(QStringLiteral("mnuEdit"));
    QVERIFY(edit);
    QStringList captions;
    for (QAction* a : edit->actions())
        if (!a->isSeparator())
            captions << a->text();
    // The order of the commands counts here; separators were left out above.
    QCOMPARE(captions,
             (QStringList{"元に戻す", "やり直し", "コピー", "貼り付け", "下方向へコピー"}));
    QCOMPARE(t.findChild<QAction*>(QStringLiteral("actCopy"))->shortcut(), QKeySequence::Copy);
    QCOMPARE(t.findChild<QAction*>(QStringLiteral("actPaste"))->shortcut(), QKeySequence::Paste);
    QCOMPARE(t.findChild<QAction*>(QStringLiteral("actFillDown"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_D));
    // The keys in the table: Ctrl+C, then Ctrl+V onto another row.
    TablePage& knights = t.page(RecordKind::Knight);
    t.showKind(RecordKind::Knight);
    // Keys reach the table only in an active window, so this has to come before the focus is set.
    QVERIFY(QTest::qWaitForWindowActive(&t));
    knights.view().setFocus();
    selectBlock(knights.view(), 5, "Offence", 5, "Magic");
    QTest::keyClick(&knights.view(), Qt::Key_C, Qt::ControlModifier);
    // Knight 5 has Offence 20 + 5 and Magic 30 + 5. The text ends with a line break even for a
    // single row.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("25\t35\r\n"));
    // Knight 6 has 26 and 36 of his own, so the values checked below can come only from the paste.
    selectBlock(knights.view(), 6, "Offence", 6, "Offence");
    QTest::keyClick(&knights.view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->model().knights[6].Offence, 25);
    QCOMPARE(w->model().knights[6].Magic, 35);
}

// The program's main function is made here. The two members defined after it belong to the class
// all the same, as they are declared in it.
QTEST_MAIN(TestTableWindow)
void TestTableWindow::lockedOwnerRefusedWithItsPlace_data() {
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<bool>("paste"); // a paste into the cell; otherwise a CSV of the city table
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("message"); // empty: the city changes owner
    // The end that the refusals share: it gives the reason, while the part before it gives the
    // place and both values.
    const QString locked = QStringLiteral("この種類のファイルではこの項目は変更できません。");
    // Row 7 is city 4 behind two heading rows.
    QTest::newRow("save, CSV, a code")
        << DataFileKind::Save << false << "3"
        << QStringLiteral("7行目、列「CitySyozoku」: 3はファイルの値4と違います。") + locked;
    // The entry's text stands for code 3. The refusal repeats the cell as it was written in the
    // CSV.
    QTest::newRow("save, CSV, an entry's text")
        << DataFileKind::Save << false << "03:ディルガド王国"
        << QStringLiteral(
               "7行目、列「CitySyozoku」: 03:ディルガド王国はファイルの値4と違います。") +
               locked;
    // A paste has no row numbers to offer, so the place is the city's name and the field's
    // caption.
    QTest::newRow("save, paste") << DataFileKind::Save << true << "3"
                                 << QStringLiteral(
                                        "都市「都市4」の「所属国」: 3はファイルの値4と違います。") +
                                        locked;
    // The same edit on a scenario goes through, which shows that the lock comes from the kind of
    // file and not from the field.
    QTest::newRow("scenario, CSV") << DataFileKind::Scenario1 << false << "3" << QString();
    QTest::newRow("scenario, paste") << DataFileKind::Scenario1 << true << "3" << QString();
}

// A save keeps each city's owner: the CSV and the paste say where and why, and change nothing;
// a scenario's city changes owner through both.
void TestTableWindow::lockedOwnerRefusedWithItsPlace() {
    QFETCH(DataFileKind, file);
    QFETCH(bool, paste);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    EditModel m = test::MakePlausibleModel(file);
    // The messages expected below speak of a file value of 4, so the test makes sure of it first.
    QCOMPARE(int(m.cities[4].CitySyozoku), 4);
    // The file name has to match the kind that the model holds.
    start(m, file == DataFileKind::Save ? QStringLiteral("Dinar01.vn2")
                                        : QStringLiteral("SceDat1.vn2"));
    TablePage& cities = table().page(RecordKind::City);
    if (paste) {
        selectBlock(cities.view(), 4, "CitySyozoku", 4, "CitySyozoku");
        cities.paste(cell);
    } else {
        const QString csvPath = dir->filePath(QStringLiteral("cities.csv"));
        dialogs->answerChoice(0);
        dialogs->answerSave(csvPath);
        cities.exportCsv();
        CsvRows rows = ParseCsv(test::ReadBytes(csvPath)).value();
        // Makes sure that the row to be spoiled is city 4 before its owner is changed.
        QCOMPARE(rows[2 + 4][0], QStringLiteral("4"));
        rows[2 + 4][rows[0].indexOf(QStringLiteral("CitySyozoku"))] = cell;
        QVERIFY(test::WriteBytes(csvPath, WriteCsv(rows)));
        dialogs->answerOpen(csvPath);
        cities.importCsv();
    }
    // Read before the branch, so the check below sees what the import or paste left in the status
    // bar.
    const QString said = table().statusBar()->currentMessage();
    if (message.isEmpty()) {
        QCOMPARE(dialogs->messages, QStringList());
        QCOMPARE(int(w->model().cities[4].CitySyozoku), 3);
        // Through the CSV as through the paste, the new owner is a single step.
        QCOMPARE(w->document().stepCount(), 1);
        return;
    }
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].contains(message), qPrintable(dialogs->messages[0]));
    // A value that may not be changed must not pass for one that has not changed: that report
    // would hide the refusal from the user.
    QVERIFY2(!said.contains(QStringLiteral("変わった値はありません")), qPrintable(said));
    QCOMPARE(int(w->model().cities[4].CitySyozoku), 4);
    QCOMPARE(w->document().stepCount(), 0);
}

#include "tst_tablewindow.moc"
