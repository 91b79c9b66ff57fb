// The table window in the editor: edits seen on both sides, undo, bulk settings written at their
// places, CSV out and back in, and refused tables that change nothing.
#include <QApplication>
#include <QDir>
#include <QFile>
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
#include "support/modelfile.h"

Q_DECLARE_METATYPE(vn2::platform::Severity)

using namespace vn2;
using namespace vn2::test;
using namespace vn2::tables;

namespace {

// Knight records of a save start at 763, 85 bytes each; the fields' places in a record.
constexpr qsizetype KnightAt(int i) {
    return 763 + 85 * qsizetype(i);
}
constexpr int OffenceAt = 31, DefenceAt = 35, LvAt = 27, ExpAt = 28, UnnAt = 22;

void putS16(QByteArray& bytes, qsizetype at, int v) {
    bytes[at] = char(v & 0xFF);
    bytes[at + 1] = char((v >> 8) & 0xFF);
}

int columnNamed(const QAbstractItemModel& m, const QString& name) {
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal, RecordTableModel::ColumnNameRole).toString() == name)
            return c;
    qFatal("no column %s", qPrintable(name));
    return -1;
}

} // namespace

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
    void csvBeyondTheBound_data();
    void csvBeyondTheBound();
    void hiddenColumns();
    void countriesOnlyForSaves();
    void invalidFileNotEditable();

private:
    QString start(const EditModel& m, const QString& name = QStringLiteral("Dinar01.vn2"));
    TableWindow& table();
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestTableWindow::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestTableWindow::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

QString TestTableWindow::start(const EditModel& m, const QString& name) {
    const QString path = test::WriteFileAndSettings(dir->path(), m, name);
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    return path;
}

TableWindow& TestTableWindow::table() {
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
    QCOMPARE(t.page(RecordKind::Knight).view().model()->rowCount(), 247);
    QCOMPARE(t.page(RecordKind::Knight).searchBox().placeholderText(), QStringLiteral("検索"));
    QComboBox* country = t.page(RecordKind::Knight).countryFilter();
    QVERIFY(country);
    QCOMPARE(country->currentText(), QStringLiteral("すべての国"));
    QCOMPARE(country->count(), 11);
    country->setCurrentIndex(country->findText(QStringLiteral("04:神聖国家マイザリオン")));
    QCOMPARE(t.page(RecordKind::Knight).view().model()->rowCount(), 25); // 4, 14, ..., 244
    QVERIFY(!t.page(RecordKind::City).countryFilter());
    // Once made, the same window comes back.
    QCOMPARE(&table(), &t);
}

void TestTableWindow::tableEditSeenOnThePage() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    test::lst(knightPage(w), "lstMan")->setRecord(30);
    TablePage& knights = table().page(RecordKind::Knight);
    QAbstractItemModel& m = *knights.view().model();
    const QModelIndex cell = m.index(30, columnNamed(m, "Offence"));
    QVERIFY(m.setData(cell, 456));
    QCOMPARE(test::uct(knightPage(w), "uctOffence")->value(), 456.0);
    QCOMPARE(w->model().knights[30].Offence, 456);
    // Undo takes it back on both.
    w->document().undo();
    QCOMPARE(test::uct(knightPage(w), "uctOffence")->value(), 50.0); // 20 + 30, as the file holds
    QCOMPARE(cell.data().toInt(), 50);
}

void TestTableWindow::pageEditSeenInTheTable() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& cities = table().page(RecordKind::City);
    pageTabs(w)->setCurrentWidget(cityPage(w));
    test::lst(cityPage(w), "lstCity")->setRecord(4);
    test::uct(cityPage(w), "uctBougyodo")->setValue(777);
    QAbstractItemModel& m = *cities.view().model();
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
    const auto editorOf = [&](const QModelIndex& at) {
        QWidget* editor = cells.createEditor(view.viewport(), QStyleOptionViewItem(), at);
        cells.setEditorData(editor, at);
        return editor;
    };

    auto* lv = qobject_cast<QSpinBox*>(editorOf(m.index(2, columnNamed(m, "Lv"))));
    QVERIFY(lv);
    QCOMPARE(lv->minimum(), 1);
    QCOMPARE(lv->maximum(), 30);
    QCOMPARE(lv->value(), 3);

    auto* cls = qobject_cast<platform::PickList*>(editorOf(m.index(2, columnNamed(m, "Class"))));
    QVERIFY(cls);
    QCOMPARE(cls->count(), 62);
    QCOMPARE(cls->currentText(), QStringLiteral("プリースト")); // class 2

    // Leaving the editor of a value beyond the limits as it showed it keeps the file's value.
    const QModelIndex exp = m.index(2, columnNamed(m, "Exp"));
    auto* expEditor = qobject_cast<QSpinBox*>(editorOf(exp));
    QCOMPARE(expEditor->value(), 99);
    cells.setModelData(expEditor, &m, exp);
    QCOMPARE(w->model().knights[2].Exp, 150);
    QVERIFY(w->document().isClean());
    expEditor->setValue(50);
    cells.setModelData(expEditor, &m, exp);
    QCOMPARE(w->model().knights[2].Exp, 50);
    for (QWidget* e : std::initializer_list<QWidget*>{lv, cls, expEditor})
        delete e;
}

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
    QByteArray expected = before;
    for (int i = 10; i <= 12; ++i) {
        expected[KnightAt(i) + LvAt] = char(30);
        expected[KnightAt(i) + ExpAt] = char(99);
        putS16(expected, KnightAt(i) + 29, 255); // Int
        putS16(expected, KnightAt(i) + OffenceAt, 255);
        putS16(expected, KnightAt(i) + 33, 255); // Magic
        putS16(expected, KnightAt(i) + DefenceAt, 255);
    }
    QCOMPARE(test::ReadBytes(path), expected);

    // One undo takes all eighteen back.
    w->document().undo();
    for (int i = 10; i <= 12; ++i) {
        QCOMPARE(w->model().knights[static_cast<std::size_t>(i)].Lv, 1 + i % 30);
        QCOMPARE(w->model().knights[static_cast<std::size_t>(i)].Offence, 20 + i);
        QCOMPARE(w->model().knights[static_cast<std::size_t>(i)].Defence, 40 + i);
    }
    command(w, "cmdUpdate")->click();
    QCOMPARE(test::ReadBytes(path), before);
}

void TestTableWindow::bulkValueOutsideLimitsSkipped() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    table().showKind(RecordKind::Knight);
    TablePage& knights = table().page(RecordKind::Knight);
    QAbstractItemModel& m = *knights.view().model();
    // Unn takes 0-255, Lv 1-30: 200 suits the first and not the second.
    const int unn = columnNamed(m, "Unn"), lv = columnNamed(m, "Lv");
    QItemSelection cells(m.index(0, unn), m.index(1, unn));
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

void TestTableWindow::csvRoundTripChangesOneField() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    TablePage& knights = table().page(RecordKind::Knight);
    const QString csvPath = dir->filePath(QStringLiteral("knights.csv"));
    dialogs->answerSave(csvPath);
    knights.exportCsv();
    QVERIFY(table().statusBar()->currentMessage().contains(QStringLiteral("knights.csv")));

    auto rows = ParseCsv(test::ReadBytes(csvPath));
    QVERIFY(rows.ok());
    CsvRows edited = rows.value();
    const qsizetype defence = edited[0].indexOf(QStringLiteral("Defence"));
    QCOMPARE(edited[2 + 100][0], QStringLiteral("100"));
    edited[2 + 100][defence] = QStringLiteral("640");
    QVERIFY(test::WriteBytes(csvPath, WriteCsv(edited)));

    const int steps = w->document().stepCount();
    dialogs->answerOpen(csvPath);
    knights.importCsv();
    QCOMPARE(dialogs->messages, QStringList());
    QCOMPARE(w->document().stepCount(), steps + 1);
    QCOMPARE(w->model().knights[100].Defence, 640);
    command(w, "cmdUpdate")->click();
    QByteArray expected = before;
    putS16(expected, KnightAt(100) + DefenceAt, 640);
    QCOMPARE(test::ReadBytes(path), expected);
}

void TestTableWindow::csvRefusedChangesNothing_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad number") << "Offence"
                                << "1O0"
                                << "22行目、列「Offence」";
    QTest::newRow("out of limits") << "Exp"
                                   << "100"
                                   << "22行目、列「Exp」";
    QTest::newRow("changed name") << "Name"
                                  << "別人"
                                  << "22行目、列「Name」";
    QTest::newRow("unknown column") << "header:Magic"
                                    << "Majic"
                                    << "1行目、列「Majic」";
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
    dialogs->answerSave(csvPath);
    knights.exportCsv();
    CsvRows rows = ParseCsv(test::ReadBytes(csvPath)).value();
    // A good change beside the bad one, which must not be applied either.
    rows[2 + 5][rows[0].indexOf(QStringLiteral("Hp"))] = QStringLiteral("1234");
    QByteArray bytes;
    if (column.startsWith(QStringLiteral("header:"))) {
        rows[0][rows[0].indexOf(column.mid(7))] = cell;
        bytes = WriteCsv(rows);
    } else if (cell.startsWith(u'"')) {
        bytes = WriteCsv(rows);
        const QByteArray name = QStringLiteral("\r\n19,騎士19,").toUtf8();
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
    QVERIFY2(dialogs->messages[0].contains(message), qPrintable(dialogs->messages[0]));
    QCOMPARE(dialogs->severities[0], platform::Severity::Warning);
    QVERIFY(w->model().knights == model.knights);
    QVERIFY(w->document().isClean());
    QCOMPARE(w->document().stepCount(), 0);
    QCOMPARE(test::ReadBytes(path), before);
}

void TestTableWindow::csvBeyondTheBound_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal"); // after the path and a blank line
    QTest::addColumn<platform::Severity>("severity");
    QTest::newRow("16 MiB and a byte")
        << (qint64(16) << 20) + 1
        << "CSVファイルが大きすぎます（16777216 バイトまで）。何も変更しませんでした。"
        << platform::Severity::Error;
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
    while (bytes.size() + bad.size() <= size)
        bytes += bad;
    bytes += QByteArray(size - bytes.size(), ' ');
    QVERIFY(test::WriteBytes(csvPath, bytes));
    dialogs->answerOpen(csvPath);
    table().page(RecordKind::Knight).importCsv();
    QCOMPARE(dialogs->messages,
             QStringList{QDir::toNativeSeparators(csvPath) + QStringLiteral("\n\n") + refusal});
    QCOMPARE(dialogs->severities[0], severity);
    QVERIFY(w->document().isClean());
    QCOMPARE(test::ReadBytes(path), before);
}

void TestTableWindow::hiddenColumns() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TablePage& knights = table().page(RecordKind::Knight);
    QAbstractItemModel& m = *knights.view().model();
    const int magic = columnNamed(m, "Magic");
    QAction* shown = knights.columnsMenu().findChild<QAction*>(QStringLiteral("Magic"));
    QVERIFY(shown);
    QCOMPARE(shown->text(), QStringLiteral("魔力"));
    QVERIFY(shown->isChecked());
    shown->trigger();
    QVERIFY(knights.view().isColumnHidden(magic));
    shown->trigger();
    QVERIFY(!knights.view().isColumnHidden(magic));

    // A column hidden stays hidden when the file is written and read again.
    shown->trigger();
    test::uct(knightPage(w), "uctLv")->setValue(29);
    command(w, "cmdUpdate")->click();
    QVERIFY(knights.view().isColumnHidden(magic));
    QAction* again = knights.columnsMenu().findChild<QAction*>(QStringLiteral("Magic"));
    QVERIFY(again);
    QVERIFY(!again->isChecked());
}

void TestTableWindow::countriesOnlyForSaves() {
    start(test::MakePlausibleModel(DataFileKind::Scenario1), QStringLiteral("SceDat1.vn2"));
    TableWindow& t = table();
    QVERIFY(!t.tabs().isTabVisible(2));
    QCOMPARE(t.page(RecordKind::City).view().model()->columnCount(), 2 + 17);
}

void TestTableWindow::invalidFileNotEditable() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    TableWindow& t = table();
    QVERIFY(t.tabs().isEnabled());
    // City 0 with scale 0 fails the validity rule: the pages and the tables are not for editing.
    EditModel bad = test::MakePlausibleModel(DataFileKind::Save);
    bad.cities[0].Kibo = 0;
    const QString path = dir->filePath(QStringLiteral("Dinar02.vn2"));
    QVERIFY(test::WriteBytes(path, test::MakeFileBytes(bad)));
    dialogs->answerOpen(path);
    action(w, "open")->trigger();
    QVERIFY(!pageTabs(w)->isEnabled());
    QVERIFY(!t.tabs().isEnabled());
}

QTEST_MAIN(TestTableWindow)
#include "tst_tablewindow.moc"
