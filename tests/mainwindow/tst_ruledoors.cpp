// Every rule through every door: one value put into one field of a made-up file through the
// page, a table cell, bulk set, CSV読込, a JSON patch and restore from a backup gives the same
// verdict (change, no change, refused) and leaves the same value. Max through the page and the
// table sets the same values and leaves the fixed items and locked fields alone.
#include <QCheckBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "mainwindow/restore.h"
#include "platform/dialogs.h"
#include "support/window.h"
#include "tables/tablewindow.h"
#include "tool.h"
// After the schema: Result's Status would be shadowed by the pick source of that name.
#include "datafile/csv.h"
#include "datafile/tablecsv.h"
#include "support/controls.h"
#include "support/modelfile.h"

using namespace vn2;
using namespace vn2::test;

namespace {

enum class Door { Page, Cell, BulkSet, Csv, Json, Restore };
enum class Seen { Change, NoChange, Refused };

constexpr Door AllDoors[] = {Door::Page, Door::Cell, Door::BulkSet,
                             Door::Csv,  Door::Json, Door::Restore};
// The doors that can carry a value outside the editor's limits: the page's fields and the cells'
// editors keep to the limits themselves.
constexpr Door ValueDoors[] = {Door::BulkSet, Door::Csv, Door::Json, Door::Restore};

const char* doorName(Door d) {
    switch (d) {
    case Door::Page:
        return "page";
    case Door::Cell:
        return "table cell";
    case Door::BulkSet:
        return "bulk set";
    case Door::Csv:
        return "CSV";
    case Door::Json:
        return "JSON";
    case Door::Restore:
        return "restore";
    }
    return "";
}

// One rule: a field of record 3 that the file holds as `inFile`, and the value put into it.
struct Rule {
    const char* what;
    DataFileKind file;
    RecordKind kind;
    const char* field;
    int slot;
    int inFile;
    int proposed;
    Seen expected;
    bool withinLimits; // whether the page and a cell can take the value at all
    // What the page's number field leaves when it corrects a value typed beyond its limits in
    // place; -1 when it leaves what the other doors leave.
    int pageLeaves = -1;
};

constexpr auto Sv = DataFileKind::Save;
constexpr auto Sc = DataFileKind::Scenario1;
const Rule Rules[] = {
    {"a save keeps a city's owner", Sv, RecordKind::City, "CitySyozoku", -1, 2, 5, Seen::Refused,
     true},
    {"a scenario's city changes owner", Sc, RecordKind::City, "CitySyozoku", -1, 2, 5, Seen::Change,
     true},
    {"read-only 性別", Sv, RecordKind::Knight, "Sex", -1, 1, 0, Seen::Refused, true},
    {"derived 規模", Sv, RecordKind::City, "Kibo", -1, 3, 4, Seen::Refused, true},
    {"within the limits", Sv, RecordKind::Knight, "Offence", -1, 23, 999, Seen::Change, true},
    {"above the limits", Sv, RecordKind::Knight, "Offence", -1, 23, 1000, Seen::Refused, true, 999},
    {"the file's own value outside the limits", Sv, RecordKind::Knight, "Hp", -1, 12000, 12000,
     Seen::NoChange, false},
    {"another value outside the limits", Sv, RecordKind::Knight, "Hp", -1, 12000, 12001,
     Seen::Refused, false},
    {"the set facility flag unticked", Sv, RecordKind::Country, "NaiseiF", -1, 1, 0, Seen::NoChange,
     true},
    {"a fixed item typed into", Sv, RecordKind::Country, "Item", 6, 1, 200, Seen::Change, true},
};

int fieldOf(const Rule& r) {
    const int f = SchemaOf(r.kind).fieldIndex(r.field, r.slot);
    if (f < 0)
        qFatal("no field %s", r.field);
    return f;
}

// The file of a rule: plausible values, the field as the rule says, record 3.
EditModel fileOf(const Rule& r) {
    EditModel m = MakePlausibleModel(r.file);
    if (r.kind == RecordKind::City)
        m.cities[3].Bougyodo = 300; // a scale of 3 follows from it
    SchemaOf(r.kind).setValue(m, 3, fieldOf(r), r.inFile);
    return m;
}

QString fileName(DataFileKind kind) {
    return kind == Sv ? QStringLiteral("Dinar01.vn2") : QStringLiteral("SceDat1.vn2");
}

// What a door did to the field, from the value it left and what it said.
Seen seen(int before, int after, int proposed, bool refusedSaid) {
    if (refusedSaid)
        return Seen::Refused;
    if (after == proposed && after != before)
        return Seen::Change;
    if (after == before)
        return Seen::NoChange;
    return Seen::Refused; // the door took another value than the one put in
}

int pageRecordOf(const Rule&) {
    return 3;
}

} // namespace

Q_DECLARE_METATYPE(Door)
Q_DECLARE_METATYPE(Seen)

class TestRuleDoors : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyRuleThroughEveryDoor_data();
    void everyRuleThroughEveryDoor();
    void maxThroughPageAndTable_data();
    void maxThroughPageAndTable();
    void bulkOverWholeRows();

private:
    QString start(const EditModel& m, const QString& name);
    tables::TableWindow& table();
    Seen throughPage(const Rule& r);
    Seen throughCell(const Rule& r);
    Seen throughBulkSet(const Rule& r);
    Seen throughCsv(const Rule& r);
    Seen throughJson(const Rule& r, const QString& path, int& after);
    Seen throughRestore(const Rule& r);
    int value(const Rule& r) const { return w->document().value(r.kind, 3, fieldOf(r)); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestRuleDoors::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestRuleDoors::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

QString TestRuleDoors::start(const EditModel& m, const QString& name) {
    const QString path = WriteFileAndSettings(dir->path(), m, name);
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    return path;
}

tables::TableWindow& TestRuleDoors::table() {
    if (!w->findChild<tables::TableWindow*>())
        action(w, "table")->trigger();
    auto* t = w->findChild<tables::TableWindow*>();
    if (!t)
        qFatal("no table window");
    return *t;
}

void TestRuleDoors::everyRuleThroughEveryDoor_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<Door>("door");
    for (int i = 0; i < static_cast<int>(std::size(Rules)); ++i) {
        const Rule& r = Rules[i];
        const auto add = [&](Door d) { QTest::addRow("%s, %s", r.what, doorName(d)) << i << d; };
        if (r.withinLimits)
            for (Door d : AllDoors)
                add(d);
        else
            for (Door d : ValueDoors)
                add(d);
    }
}

void TestRuleDoors::everyRuleThroughEveryDoor() {
    QFETCH(int, rule);
    QFETCH(Door, door);
    const Rule& r = Rules[rule];
    const EditModel file = fileOf(r);
    const QString path = start(file, fileName(r.file));
    QVERIFY(w->document().model().DataFileKind == r.file);
    Seen got = Seen::NoChange;
    int after = 0;
    switch (door) {
    case Door::Page:
        got = throughPage(r);
        after = value(r);
        break;
    case Door::Cell:
        got = throughCell(r);
        after = value(r);
        break;
    case Door::BulkSet:
        got = throughBulkSet(r);
        after = value(r);
        break;
    case Door::Csv:
        got = throughCsv(r);
        after = value(r);
        break;
    case Door::Json:
        got = throughJson(r, path, after);
        break;
    case Door::Restore:
        got = throughRestore(r);
        after = value(r);
        break;
    }
    QCOMPARE(got, r.expected);
    const int expected = door == Door::Page && r.pageLeaves >= 0 ? r.pageLeaves
                         : r.expected == Seen::Change            ? r.proposed
                                                                 : r.inFile;
    QCOMPARE(after, expected);
    if (door != Door::Json)
        QCOMPARE(w->document().isClean(), expected == r.inFile);
}

Seen TestRuleDoors::throughPage(const Rule& r) {
    pages::RecordPage* page =
        r.kind == RecordKind::Knight ? static_cast<pages::RecordPage*>(knightPage(w))
        : r.kind == RecordKind::City ? static_cast<pages::RecordPage*>(cityPage(w))
                                     : countryPage(w);
    pageTabs(w)->setCurrentWidget(page);
    page->ensureBuilt();
    page->selectRecord(pageRecordOf(r));
    const int f = fieldOf(r);
    page->focusField(r.kind, f);
    QWidget* control = page->controlOf(r.kind, f);
    if (!control)
        qFatal("no control for %s", r.field);
    const int before = value(r);
    if (auto* number = qobject_cast<uctUDText*>(control)) {
        if (!number->textBox()->isEnabled() || number->textBox()->isReadOnly())
            return Seen::Refused;
        number->textBox()->setFocus();
        number->textBox()->selectAll();
        QTest::keyClicks(number->textBox(), QString::number(r.proposed));
        w->document().endTyping();
    } else if (auto* pick = qobject_cast<platform::PickList*>(control)) {
        const int item = pick->findDataWord(r.proposed);
        if (!pick->isEnabled() || item < 0)
            return Seen::Refused;
        pick->setCurrentIndex(item);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        if (!check->isEnabled())
            return Seen::Refused;
        if (check->isChecked() != (r.proposed == 1))
            check->click();
        // The box shows what the field holds, a flag that stays set included.
        if (check->isChecked() != (value(r) == 1))
            qFatal("the check box does not show the field");
    } else {
        // A box that shows a value and takes none.
        return Seen::Refused;
    }
    return seen(before, value(r), r.proposed, false);
}

Seen TestRuleDoors::throughCell(const Rule& r) {
    tables::RecordTableModel& m = table().page(r.kind).model();
    const QModelIndex cell = m.index(3, m.columnOf(fieldOf(r)));
    const int before = value(r);
    const Qt::ItemFlags flags = m.flags(cell);
    if (flags & Qt::ItemIsUserCheckable) {
        m.setData(cell, r.proposed == 1 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        return seen(before, value(r), r.proposed, false);
    }
    if (!(flags & Qt::ItemIsEditable))
        return Seen::Refused;
    // The cell's editor offers the pick list's codes or keeps to the limits.
    const QVariantList codes = cell.data(tables::RecordTableModel::PickCodesRole).toList();
    if (!codes.isEmpty() && !codes.contains(r.proposed))
        return Seen::Refused;
    if (codes.isEmpty() && (r.proposed < cell.data(tables::RecordTableModel::MinRole).toInt() ||
                            r.proposed > cell.data(tables::RecordTableModel::MaxRole).toInt()))
        return Seen::Refused;
    m.setData(cell, r.proposed);
    return seen(before, value(r), r.proposed, false);
}

Seen TestRuleDoors::throughBulkSet(const Rule& r) {
    tables::TablePage& page = table().page(r.kind);
    const QModelIndex cell = page.model().index(3, page.model().columnOf(fieldOf(r)));
    page.view().selectionModel()->select(page.filter().mapFromSource(cell),
                                         QItemSelectionModel::ClearAndSelect);
    page.bulkValue().setText(QString::number(r.proposed));
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("cmdBulkSet")), Qt::LeftButton);
    const QString said = table().statusBar()->currentMessage();
    if (said.contains(QStringLiteral("件のセルは変更しませんでした")))
        return Seen::Refused;
    if (said.contains(QStringLiteral("変わった値はありません")))
        return Seen::NoChange;
    if (said.contains(QStringLiteral("1件の値を変更しました")))
        return Seen::Change;
    qFatal("bulk set said %s", qPrintable(said));
}

Seen TestRuleDoors::throughCsv(const Rule& r) {
    CsvRows rows = TableRows(w->document().model(), r.kind);
    const qsizetype column =
        rows[0].indexOf(TableColumnName(SchemaOf(r.kind).fields[std::size_t(fieldOf(r))]));
    if (column < 0)
        qFatal("no column %s", r.field);
    rows[2 + 3][column] = QString::number(r.proposed);
    const QString csv = dir->filePath(QStringLiteral("table.csv"));
    if (!WriteBytes(csv, WriteCsv(rows)))
        qFatal("cannot write the table");
    dialogs->answerOpen(csv);
    dialogs->messages.clear();
    table().page(r.kind).importCsv();
    if (!dialogs->messages.isEmpty())
        return Seen::Refused;
    const QString said = table().statusBar()->currentMessage();
    if (said.contains(QStringLiteral("変わった値はありません")))
        return Seen::NoChange;
    return Seen::Change;
}

Seen TestRuleDoors::throughJson(const Rule& r, const QString& path, int& after) {
    // vn2tool's model of the file; a dump's form, which may repeat any field's value.
    EditModel m;
    if (!ReadDataFile(m, path, r.file).ok())
        qFatal("cannot read the file");
    const RecordSchema& s = SchemaOf(r.kind);
    tool::Json record = tool::Json::object();
    if (r.slot >= 0)
        record[std::string(r.field)][std::to_string(r.slot)] = r.proposed;
    else
        record[std::string(r.field)] = r.proposed;
    tool::Json records = tool::Json::array();
    for (int i = 0; i < 3; ++i)
        records.push_back(tool::Json::object());
    records.push_back(record);
    tool::Json patch;
    patch[std::string(s.jsonName)] = records;
    const tool::PatchOutcome o = tool::ApplyPatch(m, true, patch);
    after = s.value(m, 3, fieldOf(r));
    if (!o.refusals.isEmpty())
        return Seen::Refused;
    return o.changes.empty() ? Seen::NoChange : Seen::Change;
}

Seen TestRuleDoors::throughRestore(const Rule& r) {
    EditModel backup = w->document().model();
    SchemaOf(r.kind).setValue(backup, 3, fieldOf(r), r.proposed);
    const std::vector<Difference> differences = DifferencesFrom(w->document(), backup);
    if (differences.empty())
        return Seen::NoChange;
    const int before = value(r);
    const int changed = RestoreValues(w->document(), differences);
    for (const Difference& d : differences)
        if (d.verdict.refused())
            return changed == 0 ? Seen::Refused : Seen::Change; // a refusal changes nothing
    return seen(before, value(r), r.proposed, false);
}

void TestRuleDoors::maxThroughPageAndTable_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("sets"); // typed from the pages' Max buttons
    QTest::newRow("the knight's stats")
        << RecordKind::Knight << "cmdStatus"
        << QStringList{"Unn", "Int", "Offence", "Magic", "Defence", "MDefence", "Agi", "Move"}
        << QList<int>{255, 255, 255, 255, 255, 255, 255, 255};
    QTest::newRow("the knight's HP and MP")
        << RecordKind::Knight << "cmdHpMp" << QStringList{"Hp", "MaxHp", "Mp", "MaxMp"}
        << QList<int>{9999, 9999, 9999, 9999};
    QTest::newRow("the city's stores")
        << RecordKind::City << "cmdCity" << QStringList{"Bougyodo", "Money", "Food", "ChikusekiMP"}
        << QList<int>{800, 50000, 50000, 50000};
}

// The page's Max button and the table's Max over the same cells set the same values.
void TestRuleDoors::maxThroughPageAndTable() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, sets);
    const RecordSchema& s = SchemaOf(kind);
    const auto values = [&] {
        QList<int> out;
        for (const QString& f : fields)
            out << w->document().value(kind, 3, s.fieldIndex(f.toStdString()));
        return out;
    };
    start(MakePlausibleModel(Sv), fileName(Sv));
    pages::RecordPage* page = kind == RecordKind::Knight
                                  ? static_cast<pages::RecordPage*>(knightPage(w))
                                  : static_cast<pages::RecordPage*>(cityPage(w));
    pageTabs(w)->setCurrentWidget(page);
    page->ensureBuilt();
    page->selectRecord(3);
    cmd(page, button.toLatin1().constData())->click();
    QCOMPARE(values(), sets);

    start(MakePlausibleModel(Sv), fileName(Sv));
    tables::TablePage& t = table().page(kind);
    QItemSelection cells;
    for (const QString& f : fields) {
        const QModelIndex cell = t.filter().mapFromSource(
            t.model().index(3, t.model().columnOf(s.fieldIndex(f.toStdString()))));
        cells.select(cell, cell);
    }
    t.view().selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(t.findChild<QPushButton*>(QStringLiteral("cmdBulkMax")), Qt::LeftButton);
    QCOMPARE(values(), sets);
}

// On a save: bulk set over whole knight rows sets the settable cells and counts the others; Max
// over a whole country row leaves the eight fixed items and the flag; over a whole city row it
// leaves the owner (locked) and the scale (derived, it follows the defence).
void TestRuleDoors::bulkOverWholeRows() {
    EditModel m = MakePlausibleModel(Sv);
    start(m, fileName(Sv));
    const auto selectRows = [&](tables::TablePage& t, int first, int last) {
        const QModelIndex from = t.filter().mapFromSource(t.model().index(first, 0));
        const QModelIndex to =
            t.filter().mapFromSource(t.model().index(last, t.model().columnCount() - 1));
        t.view().selectionModel()->select(QItemSelection(from, to),
                                          QItemSelectionModel::ClearAndSelect);
    };

    // Bulk set 5 over knights 10 and 11: every settable cell takes it; 性別 and 騎士No
    // (read-only) of both are skipped and counted.
    tables::TablePage& knights = table().page(RecordKind::Knight);
    selectRows(knights, 10, 11);
    knights.bulkValue().setText(QStringLiteral("5"));
    QTest::mouseClick(knights.findChild<QPushButton*>(QStringLiteral("cmdBulkSet")),
                      Qt::LeftButton);
    const Knight& k = w->model().knights[10];
    QCOMPARE(k.Offence, 5);
    QCOMPARE(k.Lv, 5);
    QCOMPARE(k.Chii, 5);
    QCOMPARE(k.Sex, m.knights[10].Sex);
    QCOMPARE(k.KisiNo, m.knights[10].KisiNo);
    // The knight's twenty settable fields, typed from the knight page.
    const char* settable[] = {"Unn",   "Chii",    "Status",   "Lv",    "Exp",  "Int",   "Offence",
                              "Magic", "Defence", "MDefence", "Agi",   "Hp",   "MaxHp", "Mp",
                              "MaxMp", "Syozoku", "Syozai",   "Class", "Move", "Sennou"};
    int changed = 0;
    for (int r : {10, 11})
        for (const char* f : settable) {
            const int i = SchemaOf(RecordKind::Knight).fieldIndex(f);
            QCOMPARE(w->document().value(RecordKind::Knight, r, i), 5);
            changed += SchemaOf(RecordKind::Knight).value(m, r, i) != 5 ? 1 : 0;
        }
    const QString said = table().statusBar()->currentMessage();
    QVERIFY2(
        said.contains(QStringLiteral("%1件の値を変更しました").arg(changed)) &&
            said.contains(QStringLiteral("4件のセルは変更しませんでした（変更できない項目 4件）")),
        qPrintable(said));

    // Max over the whole row of country 3.
    tables::TablePage& countries = table().page(RecordKind::Country);
    selectRows(countries, 3, 3);
    QTest::mouseClick(countries.findChild<QPushButton*>(QStringLiteral("cmdBulkMax")),
                      Qt::LeftButton);
    const Country& c = w->model().countries[3];
    for (int j = 0; j < ItemCount; ++j) {
        const bool fixed =
            j == 6 || j == 29 || j == 52 || j == 54 || j == 55 || j == 62 || j == 79 || j == 86;
        QCOMPARE(c.Item[static_cast<std::size_t>(j)],
                 fixed ? m.countries[3].Item[static_cast<std::size_t>(j)] : 255);
    }
    QCOMPARE(c.NaiseiF, m.countries[3].NaiseiF);
    QVERIFY2(table().statusBar()->currentMessage().contains(QStringLiteral("固定のアイテム 8件")),
             qPrintable(table().statusBar()->currentMessage()));

    // Max over the whole row of city 4: the owner stays, the scale follows the defence.
    tables::TablePage& cities = table().page(RecordKind::City);
    selectRows(cities, 4, 4);
    QTest::mouseClick(cities.findChild<QPushButton*>(QStringLiteral("cmdBulkMax")), Qt::LeftButton);
    QCOMPARE(w->model().cities[4].CitySyozoku, m.cities[4].CitySyozoku);
    QCOMPARE(w->model().cities[4].Bougyodo, 800);
    QCOMPARE(w->model().cities[4].Kibo, 8);
    QCOMPARE(w->model().cities[4].Sensi, 15000);
}

QTEST_MAIN(TestRuleDoors)
#include "tst_ruledoors.moc"
