// The game at a glance, in the real window: the hints window that follows the document and fixes
// as one step, the move of a knight from its page, the countries side by side, and the city
// filter of the knight list.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "datafile/countries.h"
#include "datafile/hints.h"
#include "mainwindow/countries.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/hintsdialog.h"
#include "mainwindow/movedialog.h"
#include "platform/listbox.h"
#include "support/controls.h"
#include "support/modelfile.h"
#include "support/window.h"
#include "tables/tablewindow.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// Searches the window's children at every depth and returns the first visible one of type T, so a
// dialog that is still a child but hidden is passed over. The result is null when none is shown;
// callers check it with QVERIFY before using it.
template <class T> T* shownDialog(const frmMain& w) {
    for (T* d : w.findChildren<T*>())
        if (d->isVisible())
            return d;
    return nullptr;
}

// The records the knight list shows, top down.
QList<int> shownKnights(const frmMain& w) {
    // A filtered-out knight stays in the list as a hidden row, so count() includes it and
    // isRowHidden has to be asked row by row. The row is not taken for the record number either:
    // entryRecord gives the record behind it.
    auto* list = Part<platform::ListBox>(*knightPage(&w), QStringLiteral("lstMan"));
    QList<int> out;
    for (int row = 0; row < list->count(); ++row)
        if (!list->isRowHidden(row))
            out << list->entryRecord(row);
    return out;
}

} // namespace

// Qt Test runs init() before each test slot and cleanup() after it, so no window or file passes
// from one test to the next. A test first shapes its model, then hands it to start(), and from
// there compares the window's live model with its own untouched copy m.
class TestGlance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hintsFollowTheDocumentAndFixAsOneStep();
    void moveFromTheKnightPage();
    void moveToAFullCityIsRefused();
    void moveKnightsOfTheTable();
    void countriesSideBySide();
    void cityFilter();

private:
    // Needs dir and dialogs from init(). The window is made here rather than in init() because the
    // file it loads has to be on disk first.
    void start(const EditModel& m);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    // Declared after dir and dialogs, so it is also destroyed before them if the object goes away
    // without cleanup().
    std::unique_ptr<frmMain> w;
};

void TestGlance::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestGlance::cleanup() {
    // The window goes first: it was built on *dialogs and on a settings path inside dir. The
    // directory goes last, since QTemporaryDir deletes its folder when destroyed.
    w.reset();
    dialogs.reset();
    dir.reset();
}

void TestGlance::start(const EditModel& m) {
    // Load() below is given no path, so the settings written here are what lead it to Dinar01.vn2.
    // They must be in place before that call.
    WriteFileAndSettings(dir->path(), m, QStringLiteral("Dinar01.vn2"));
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->isFileUsable());
}

void TestGlance::hintsFollowTheDocumentAndFixAsOneStep() {
    // The tidy model gives no hints of its own, which the move tests check with FindHints. The
    // four changes below therefore account for the four rows expected in the list.
    EditModel m = MakeTidyModel(DataFileKind::Save);
    // Slots hold knight numbers counted from 1, with 0 for an empty slot. Knight 30 is stored as
    // 31, and clearing slot 1 of city 8 leaves the knight pointing at a city that no longer lists
    // it.
    m.cities[8].SyozokuKisiNo[1] = 0;    // knight 30 not listed by its city
    m.cities[3].SyozokuKisiNo[20] = 300; // no knight has 300
    m.knights[50].Hp = m.knights[50].MaxHp + 5;
    // Adding 1 modulo 9 gives a country other than the city's whatever the city has: 2 becomes 3,
    // and 8 wraps to 0. The index 40 % CityCount is the city where the tidy model puts knight 40.
    m.knights[40].Syozoku = (m.cities[40 % CityCount].CitySyozoku + 1) % 9;
    start(m);
    action(w, "hints")->trigger();
    HintsDialog* hints = shownDialog<HintsDialog>(*w);
    QVERIFY(hints);
    QTreeWidget* list = hints->hintList();
    // The window's hints are the ones vn2tool check prints: one function.
    const std::vector<Hint> found = FindHints(w->model());
    // One row for each field changed above, in the order FindHints returns them. Row 0 is the one
    // for knight 30, which the activation below depends on.
    QCOMPARE(list->topLevelItemCount(), 4);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(list->topLevelItem(row)->text(2),
                 DescribeHint(w->model(), found[static_cast<std::size_t>(row)]));

    // A double click shows the knight on its page.
    emit list->itemActivated(list->topLevelItem(0), 0);
    QCOMPARE(pageTabs(w)->currentWidget(), knightPage(w));
    QCOMPARE(knightPage(w)->index(), 30);

    // Every hint chosen: the three that can be fixed are, as one step; the country stays.
    list->selectAll();
    Part<QPushButton>(*hints, QStringLiteral("cmdFixChosen"))->click();
    // Polled, so the list may refresh after the click has returned. Of the four hints, those for
    // the slot of knight 30, the number 300 and the Hp of knight 50 go; 4 - 3 leaves one.
    QTRY_COMPARE(list->topLevelItemCount(), 1);
    // The hint left is knight 40's. Which of the two countries is right cannot be told from the
    // data, so choosing it along with the others changes nothing.
    QCOMPARE(hints->hints().front().kind, HintKind::CountryDiffers);
    QCOMPARE(w->document().stepCount(), 1);
    QCOMPARE(w->model().knights[50].Hp, w->model().knights[50].MaxHp);
    QCOMPARE(w->document().undoText(), QStringLiteral("整合性の修正"));
    // A single undo has to bring back all the repairs together. The cities are then compared with
    // m, which still holds the emptied slot and the number 300.
    w->document().undo();
    QTRY_COMPARE(list->topLevelItemCount(), 4);
    QCOMPARE(w->model().cities, m.cities);

    // Live: an edit on a page that makes a hint shows it.
    knightPage(w)->showRecord(60);
    // One above the maximum is enough for a hint. The value is set in the page's field and not in
    // the model, so the check covers the path from field to document to the open hints window.
    uct(knightPage(w), "uctHp")->setValue(w->model().knights[60].MaxHp + 1);
    QTRY_COMPARE(list->topLevelItemCount(), 5);
}

void TestGlance::moveFromTheKnightPage() {
    const EditModel m = MakeTidyModel(DataFileKind::Save);
    start(m);
    pageTabs(w)->setCurrentWidget(knightPage(w));
    knightPage(w)->showRecord(30);
    Part<QPushButton>(*knightPage(w), QStringLiteral("cmdMoveKnight"))->click();
    MoveKnightsDialog* move = shownDialog<MoveKnightsDialog>(*w);
    QVERIFY(move);
    // The dialog opens on the city the knight is in now, city 8, before anything is chosen.
    QCOMPARE(move->cityList()->selectedDataWord(), std::optional<qint32>(8));
    // findDataWord turns a city number into a list index, so the test does not depend on how the
    // list orders its cities.
    move->cityList()->setListIndex(move->cityList()->findDataWord(4));
    // The box is already checked when the dialog opens. That is why the move also gives the knight
    // the new city's country, as compared below.
    QVERIFY(move->countryBox()->isChecked());
    Part<QPushButton>(*move, QStringLiteral("cmdMove"))->click();
    QTRY_VERIFY(!move->isVisible());
    QCOMPARE(w->model().knights[30].Syozai, 4);
    QCOMPARE(w->model().knights[30].Syozoku, m.cities[4].CitySyozoku);
    // The tidy model fills slots 0 to 11 of city 4, so the newcomer takes slot 12, the first empty
    // one. Knight 30 is stored there as 30 + 1 = 31.
    QCOMPARE(w->model().cities[4].SyozokuKisiNo[12], 31);
    QVERIFY(FindHints(w->model()).empty());
    // The move changes a knight and the slots of cities, yet counts as one step. The single undo
    // below relies on that to restore both tables.
    QCOMPARE(w->document().stepCount(), 1);
    // The page shows the knight's new place.
    QCOMPARE(cmb(knightPage(w), "cmbSyozai")->selectedDataWord(), std::optional<qint32>(4));
    w->document().undo();
    QCOMPARE(w->model().knights, m.knights);
    QCOMPARE(w->model().cities, m.cities);
}

void TestGlance::moveToAFullCityIsRefused() {
    EditModel m = MakeTidyModel(DataFileKind::Save);
    // Slots 0 to 11 are taken already; this fills the rest from 248 + 12 = 260 upward. No value is
    // 0, so no slot of city 4 is left empty.
    for (std::size_t j = 12; j < KisiSlotCount; ++j)
        m.cities[4].SyozokuKisiNo[j] = 248 + static_cast<int>(j);
    start(m);
    w->MoveKnights({30, 52});
    MoveKnightsDialog* move = shownDialog<MoveKnightsDialog>(*w);
    QVERIFY(move);
    move->cityList()->setListIndex(move->cityList()->findDataWord(4));
    // Calls move() directly instead of clicking the button, to read its result: false means
    // refused.
    QVERIFY(!move->move());
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages.front().contains(m.cities[4].CityName),
             qPrintable(dialogs->messages.front()));
    // No step at all, so the refusal comes before either of the two knights is touched and leaves
    // nothing to undo.
    QCOMPARE(w->document().stepCount(), 0);
    QCOMPARE(w->model().knights, m.knights);
}

// Knights chosen in the table move together, as one step.
void TestGlance::moveKnightsOfTheTable() {
    const EditModel m = MakeTidyModel(DataFileKind::Save);
    start(m);
    w->ShowTable();
    auto* table = w->findChild<tables::TableWindow*>();
    QVERIFY(table);
    tables::TablePage& knights = table->page(RecordKind::Knight);
    QTableView& view = knights.view();
    // The rows of knights 30 and 52 (騎士No 31 and 53), as the table sorts them by number.
    view.selectionModel()->select(knights.filter().index(30, 2), QItemSelectionModel::Select);
    // The two cells lie in different columns, 2 and 5, on purpose: a selected cell anywhere in a
    // row counts as choosing that row's knight.
    view.selectionModel()->select(knights.filter().index(52, 5), QItemSelectionModel::Select);
    QCOMPARE(knights.selectedRecords(), (std::vector<int>{30, 52}));
    Part<QPushButton>(knights, QStringLiteral("cmdMoveKnights"))->click();
    MoveKnightsDialog* move = nullptr;
    // The dialog is looked for under the table window, where this move was started. The loop keeps
    // the last visible one and leaves move null if there is none.
    for (MoveKnightsDialog* d : table->findChildren<MoveKnightsDialog*>())
        move = d->isVisible() ? d : move;
    QVERIFY(move);
    move->cityList()->setListIndex(move->cityList()->findDataWord(4));
    QVERIFY(move->move());
    QCOMPARE(w->model().knights[30].Syozai, 4);
    QCOMPARE(w->model().knights[52].Syozai, 4);
    // The knights are placed in record order, each in the next empty slot: 30 goes to slot 12 as
    // 31, then 52 to slot 13 as 53.
    QCOMPARE(w->model().cities[4].SyozokuKisiNo[12], 31);
    QCOMPARE(w->model().cities[4].SyozokuKisiNo[13], 53);
    QVERIFY(FindHints(w->model()).empty());
    QCOMPARE(w->document().stepCount(), 1);
}

void TestGlance::countriesSideBySide() {
    const EditModel m = MakeTidyModel(DataFileKind::Save);
    start(m);
    action(w, "countries")->trigger();
    CountriesWindow* countries = shownDialog<CountriesWindow>(*w);
    QVERIFY(countries);
    QTableWidget* table = countries->table();
    QCOMPARE(table->rowCount(), m.countryCount);
    // Sums made here from the records: country 2's cities' money and its knights' attack.
    qint64 money = 0, offence = 0, cities = 0;
    // The expected sums come straight from the records, not from the code under test. Money
    // follows the city's country, while the attack below follows the knight's own country,
    // wherever the knight is.
    for (const City& c : m.cities)
        if (c.CitySyozoku == 2) {
            money += c.Money;
            ++cities;
        }
    for (const Knight& k : m.knights)
        if (k.Syozoku == 2)
            offence += k.Offence;
    const CountryStrength& two = countries->countries()[2];
    QCOMPARE(two[CountryMeasure::Money], money);
    QCOMPARE(two[CountryMeasure::Offence], offence);
    QCOMPARE(two[CountryMeasure::Cities], cities);
    // Column 0 is not a measure, so a measure's column is its enum value plus one.
    const int moneyColumn = 1 + static_cast<int>(CountryMeasure::Money);
    // The cell holds text formatted by the default locale, so the expected number goes through
    // QLocale as well; a plain QString::number could differ in its digit grouping.
    QCOMPARE(table->item(2, moneyColumn)->text(), QLocale().toString(money));

    // Live: a city of country 2 gets more money.
    pageTabs(w)->setCurrentWidget(cityPage(w));
    cityPage(w)->showRecord(2);
    // City 2 belongs to country 2 in the tidy model, so 100 more in its field must raise the
    // country's total by exactly 100 while the countries window stays open.
    uct(cityPage(w), "uctMoney")->setValue(m.cities[2].Money + 100);
    QTRY_COMPARE(table->item(2, moneyColumn)->text(), QLocale().toString(money + 100));

    // A country clicked narrows the knight list to its knights.
    emit table->cellClicked(2, 0);
    QCOMPARE(pageTabs(w)->currentWidget(), knightPage(w));
    // Built in rising record order, because the comparison with the visible rows checks their
    // order as well as which knights they are.
    QList<int> ofTwo;
    for (int n = 0; n < KnightCount; ++n)
        if (m.knights[static_cast<std::size_t>(n)].Syozoku == 2)
            ofTwo << n;
    QCOMPARE(shownKnights(*w), ofTwo);
}

void TestGlance::cityFilter() {
    const EditModel m = MakePlausibleModel(DataFileKind::Save);
    start(m);
    platform::PickList& filter = knightPage(w)->cityFilter();
    filter.setListIndex(filter.findDataWord(3));
    QList<int> inThree;
    for (int n = 0; n < KnightCount; ++n)
        if (m.knights[static_cast<std::size_t>(n)].Syozai == 3)
            inThree << n;
    // Without this the next comparison could pass on two empty lists and prove nothing.
    QVERIFY(!inThree.isEmpty());
    QCOMPARE(shownKnights(*w), inThree);
    // With the country filter too: both hold.
    knightPage(w)->setCountryFilter(m.knights[static_cast<std::size_t>(inThree[1])].Syozoku);
    for (int n : shownKnights(*w))
        QVERIFY(m.knights[static_cast<std::size_t>(n)].Syozai == 3 &&
                m.knights[static_cast<std::size_t>(n)].Syozoku ==
                    m.knights[static_cast<std::size_t>(inThree[1])].Syozoku);
    // The loop above would also pass on an empty list. This shows that the two filters together
    // still let through a knight that meets both.
    QVERIFY(shownKnights(*w).contains(inThree[1]));
    // Entry 0 of the city list means no city filter, and -1 below means no country filter. With
    // both lifted, the list is back to all KnightCount knights.
    filter.setListIndex(0);
    knightPage(w)->setCountryFilter(-1);
    QCOMPARE(shownKnights(*w).size(), KnightCount);
}

// Supplies a main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestGlance)
#include "tst_glance.moc"
