// The table window's columns as a player arranges them: the 表示する列 menu stays open while
// columns are ticked, what is shown, where and how wide is kept between runs, and a selection
// stays visible when the table has no focus.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "support/modelfile.h"
#include "support/window.h"
#include "tables/tablewindow.h"

using namespace vn2;
using namespace vn2::tables;
using namespace vn2::test;

class TestTableColumns : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuStaysOpenWhileTicking_data();
    void menuStaysOpenWhileTicking();
    void columnsKeptBetweenRuns();
    void damagedArrangementIgnored_data();
    void damagedArrangementIgnored();
    void selectionSeenWithoutFocus();

private:
    void start();
    TableWindow& table();
    QString iniPath() const { return dir->filePath(QStringLiteral("vn2edit.ini")); }
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestTableColumns::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestTableColumns::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

void TestTableColumns::start() {
    if (!QFileInfo::exists(dir->filePath(QStringLiteral("Dinar01.vn2"))))
        WriteFileAndSettings(dir->path(), MakePlausibleModel(DataFileKind::Save),
                             QStringLiteral("Dinar01.vn2"));
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

TableWindow& TestTableColumns::table() {
    action(w, "table")->trigger();
    auto* t = w->findChild<TableWindow*>();
    if (!t)
        qFatal("no table window");
    return *t;
}

void TestTableColumns::menuStaysOpenWhileTicking_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

void TestTableColumns::menuStaysOpenWhileTicking() {
    QFETCH(bool, byKey);
    start();
    TablePage& knights = table().page(RecordKind::Knight);
    QMenu& columns = knights.columnsMenu();
    columns.popup(knights.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&columns));
    const QList<QAction*> entries = columns.actions();
    QVERIFY(entries.size() > 3);
    for (int n = 0; n < 3; ++n) {
        QAction* a = entries[n];
        QVERIFY(a->isChecked());
        if (byKey) {
            columns.setActiveAction(a);
            QTest::keyClick(&columns, Qt::Key_Space);
        } else {
            QTest::mouseClick(&columns, Qt::LeftButton, {}, columns.actionGeometry(a).center());
        }
        QVERIFY(!a->isChecked());
        QVERIFY2(columns.isVisible(), qPrintable(a->text()));
    }
    QCOMPARE(knights.view().isColumnHidden(RecordTableModel::FirstFieldColumn), true);
    QCOMPARE(knights.view().isColumnHidden(RecordTableModel::FirstFieldColumn + 2), true);
    QCOMPARE(knights.view().isColumnHidden(RecordTableModel::FirstFieldColumn + 3), false);
    columns.close();
}

void TestTableColumns::columnsKeptBetweenRuns() {
    start();
    {
        TablePage& knights = table().page(RecordKind::Knight);
        QHeaderView* header = knights.view().horizontalHeader();
        knights.columnsMenu().actions().at(1)->trigger(); // hides the second field's column
        header->resizeSection(RecordTableModel::NameColumn, 211);
        header->moveSection(header->visualIndex(RecordTableModel::FirstFieldColumn + 4),
                            RecordTableModel::FirstFieldColumn);
        TablePage& cities = table().page(RecordKind::City);
        cities.view().horizontalHeader()->resizeSection(RecordTableModel::NameColumn, 177);
    }
    w->close();
    w.reset();

    start();
    TablePage& knights = table().page(RecordKind::Knight);
    QHeaderView* header = knights.view().horizontalHeader();
    QVERIFY(knights.view().isColumnHidden(RecordTableModel::FirstFieldColumn + 1));
    QVERIFY(!knights.columnsMenu().actions().at(1)->isChecked());
    QVERIFY(!knights.view().isColumnHidden(RecordTableModel::FirstFieldColumn));
    QCOMPARE(header->sectionSize(RecordTableModel::NameColumn), 211);
    QCOMPARE(header->logicalIndex(RecordTableModel::FirstFieldColumn),
             RecordTableModel::FirstFieldColumn + 4);
    QCOMPARE(table()
                 .page(RecordKind::City)
                 .view()
                 .horizontalHeader()
                 ->sectionSize(RecordTableModel::NameColumn),
             177);
    // Loading the file again keeps the arrangement.
    w->LoadFile();
    QCOMPARE(header->sectionSize(RecordTableModel::NameColumn), 211);
    QVERIFY(knights.view().isColumnHidden(RecordTableModel::FirstFieldColumn + 1));
}

// Bytes of a kept knights' arrangement changed as a damaged settings file has them, each at the
// place QHeaderView's saved state holds it (a Qt 5.0 stream, big-endian): the marker and version,
// orientation, sort order and column (4 bytes each), sort shown (1), then the visual order's
// count (at 21) and entries (from 25).
void TestTableColumns::damagedArrangementIgnored_data() {
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cut"); // bytes left; -1 all
    QTest::newRow("a visual index far past the last column")
        << 25 + 4 << QByteArray("\x10\0\0\0", 4) << -1;
    QTest::newRow("a negative visual index") << 25 << QByteArray("\xff\xff\xff\xfe", 4) << -1;
    QTest::newRow("an order of two billion columns")
        << 21 << QByteArray("\x7f\xff\xff\xff", 4) << -1;
    QTest::newRow("the sort column past the last") << 16 << QByteArray("\0\0\x01\0", 4) << -1;
    // The first section item's count, after everything before it (at the end, less the tail).
    QTest::newRow("a section item of two billion sections")
        << -1 << QByteArray("\x7f\xff\xff\xff", 4) << -1;
    QTest::newRow("cut in the visual order") << 0 << QByteArray() << 40;
    QTest::newRow("no header state at all") << 0 << QByteArray("settings", 8) << 8;
}

void TestTableColumns::damagedArrangementIgnored() {
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(int, cut);
    start();
    int columns = 0;
    {
        // Moved and hidden columns: Qt looks a section's place up only when some are hidden.
        TablePage& knights = table().page(RecordKind::Knight);
        columns = knights.model().columnCount();
        QHeaderView* header = knights.view().horizontalHeader();
        header->moveSection(header->visualIndex(RecordTableModel::FirstFieldColumn + 4),
                            RecordTableModel::FirstFieldColumn);
        knights.columnsMenu().actions().at(1)->trigger();
    }
    w->close();
    w.reset();
    SettingsFile ini(iniPath());
    QByteArray state = QByteArray::fromBase64(ini.wholeValue("TableColumns", "knights").toLatin1());
    QVERIFY(state.size() > 60);
    // Last come the section items (size, count, resize mode: 12 bytes each), then a tail of 13.
    if (at < 0)
        at = int(state.size()) - 13 - columns * 12 + 4;
    state.replace(at, bytes.size(), bytes);
    if (cut >= 0)
        state.truncate(cut);
    ini.setValue("TableColumns", "knights", QString::fromLatin1(state.toBase64()));
    QVERIFY(ini.save());

    start();
    TablePage& knights = table().page(RecordKind::Knight);
    QHeaderView* header = knights.view().horizontalHeader();
    // The table as it starts without a kept arrangement, its menu and its header.
    QCOMPARE(header->count(), knights.model().columnCount());
    for (int c = 0; c < header->count(); ++c) {
        QCOMPARE(header->logicalIndex(c), c);
        QVERIFY(!header->isSectionHidden(c));
    }
    for (QAction* a : knights.columnsMenu().actions())
        QVERIFY(a->isChecked());
    // The other tables keep theirs.
    QVERIFY(!table().page(RecordKind::City).view().isColumnHidden(RecordTableModel::NameColumn));
}

void TestTableColumns::selectionSeenWithoutFocus() {
    // A desktop whose selection fades without focus, as many do.
    const QPalette before = QApplication::palette();
    QPalette faded = before;
    faded.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
    faded.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    faded.setColor(QPalette::Active, QPalette::Highlight, Qt::darkBlue);
    faded.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(faded);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    start();
    QTableView& view = table().page(RecordKind::Knight).view();
    const QPalette p = view.palette();
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
             p.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText),
             p.color(QPalette::Active, QPalette::HighlightedText));
}

QTEST_MAIN(TestTableColumns)
#include "tst_tablecolumns.moc"
