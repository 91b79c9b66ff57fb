// Renaming knights, cities and countries in the editor: the name box under each list, the
// table's name cells, the lists and pick lists that follow, undo, and the bytes a write puts into
// the file (the name's own, one zero byte, nothing else).
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QStringEncoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "mainwindow/statusline.h"
#include "platform/dialogs.h"
#include "tables/tablewindow.h"

#include "support/controls.h"
#include "support/modelfile.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

Q_DECLARE_METATYPE(vn2::RecordKind)

namespace {

// Where each record kind starts in a save, its stride and its name's width, from the layout.
struct Place {
    qint64 base;
    qint64 stride;
    int nameBytes;
};
Place placeOf(RecordKind kind) {
    switch (kind) {
    case RecordKind::Knight:
        return {763, 85, 20};
    case RecordKind::City:
        return {98194, 2797, 15};
    default:
        return {159728, 467, 20};
    }
}

pages::RecordPage* pageOf(const std::unique_ptr<frmMain>& w, RecordKind kind) {
    if (kind == RecordKind::Knight)
        return knightPage(w);
    if (kind == RecordKind::City)
        return cityPage(w);
    return countryPage(w);
}

// Types a name into the page's name box and presses Enter, as a user does.
void typeName(pages::RecordPage* page, const QString& name) {
    QLineEdit& box = page->nameBox();
    box.setFocus();
    box.selectAll();
    box.insert(name);
    QTest::keyClick(&box, Qt::Key_Return);
}

} // namespace

class TestRename : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void renamedOnThePage_data();
    void renamedOnThePage();
    void refusedNamesChangeNothing_data();
    void refusedNamesChangeNothing();
    void lookAlikesWrittenAsTheCodePages();
    void cityNameFollowsEverywhere();
    void countryNameFollowsEverywhere();
    void renamedInTheTable();
    void renamedByAPaste();

private:
    QString start(const EditModel& m);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestRename::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestRename::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

QString TestRename::start(const EditModel& m) {
    const QString path = WriteFileAndSettings(dir->path(), m, QStringLiteral("Dinar01.vn2"));
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    return path;
}

void TestRename::renamedOnThePage_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sjis");
    QTest::newRow("a knight") << RecordKind::Knight << 30 << QStringLiteral("新名")
                              << QByteArray("\x90\x56\x96\xBC");
    QTest::newRow("a city, all 15 bytes")
        << RecordKind::City << 4 << QStringLiteral("あいうえおかきa")
        << QByteArray("\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB"
                      "a");
    QTest::newRow("a country") << RecordKind::Country << 2 << QStringLiteral("=1+1")
                               << QByteArray("=1+1");
}

void TestRename::renamedOnThePage() {
    QFETCH(RecordKind, kind);
    QFETCH(int, record);
    QFETCH(QString, name);
    QFETCH(QByteArray, sjis);
    // Names longer than the new ones, so that the bytes after the zero show they stay.
    EditModel file = MakePlausibleModel(DataFileKind::Save);
    file.knights[30].Name = QStringLiteral("ながいながいなまえ");
    const QString path = start(file);
    const QByteArray before = ReadBytes(path);
    pages::RecordPage* page = pageOf(w, kind);
    pageTabs(w)->setCurrentWidget(page);
    page->selectRecord(record);
    QCOMPARE(page->nameBox().text(), SchemaOf(kind).recordName(file, record));
    typeName(page, name);
    QVERIFY(!page->nameRefusal().isVisible());
    QCOMPARE(w->document().name(kind, record), name);
    QCOMPARE(w->document().stepCount(), 1);
    QCOMPARE(w->document().undoText(), QStringLiteral("名前の変更"));
    // The list follows at once, its number kept.
    QListWidgetItem* entry = page->findChild<platform::ListBox*>()->entryOf(record);
    QVERIFY(entry);
    QVERIFY2(entry->text().endsWith(u':' + name), qPrintable(entry->text()));
    QVERIFY(entry->font().bold());

    command(w, "cmdUpdate")->click();
    const Place p = placeOf(kind);
    const qint64 at = p.base + p.stride * record;
    QByteArray expected = before;
    expected.replace(at, sjis.size(), sjis);
    if (sjis.size() < p.nameBytes)
        expected[at + sjis.size()] = '\0';
    QCOMPARE(ReadBytes(path), expected);
    QCOMPARE(w->document().name(kind, record), name); // read back from the file

    // Undo takes it back, in the list too; written again, the old name's bytes and one zero go
    // over the new name's, whose bytes after them stay.
    const QString old = SchemaOf(kind).recordName(file, record);
    w->document().undo();
    QCOMPARE(w->document().name(kind, record), old);
    QVERIFY(entry->text().endsWith(u':' + old));
    QCOMPARE(page->nameBox().text(), old);
    command(w, "cmdUpdate")->click();
    QStringEncoder cp932("windows-31j");
    const QByteArray oldBytes = cp932.encode(old);
    expected.replace(at, oldBytes.size(), oldBytes);
    if (oldBytes.size() < p.nameBytes)
        expected[at + oldBytes.size()] = '\0';
    QCOMPARE(ReadBytes(path), expected);
    if (sjis.size() <= oldBytes.size())
        QCOMPARE(ReadBytes(path), before);
}

void TestRename::refusedNamesChangeNothing_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too long for a knight")
        << RecordKind::Knight << QStringLiteral("あいうえおかきくけこa")
        << QStringLiteral("名前は全角10文字、半角20文字までです。");
    QTest::newRow("too long for a city") << RecordKind::City << QStringLiteral("あいうえおかきく")
                                         << QStringLiteral("名前は全角7文字、半角15文字までです。");
    QTest::newRow("empty") << RecordKind::Knight << QString() << QStringLiteral("名前が空です。");
    QTest::newRow("a letter Shift_JIS lacks")
        << RecordKind::Country << QStringLiteral("Zoë")
        << QStringLiteral("名前にShift_JISで書けない文字か制御文字があります。");
    QTest::newRow("another knight's") << RecordKind::Knight << QStringLiteral("騎士31")
                                      << QStringLiteral("同じ名前がほかにあります。");
}

void TestRename::refusedNamesChangeNothing() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString path = start(MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = ReadBytes(path);
    pages::RecordPage* page = pageOf(w, kind);
    pageTabs(w)->setCurrentWidget(page);
    page->selectRecord(3);
    const QString old = w->document().name(kind, 3);
    typeName(page, name);
    QVERIFY(page->nameRefusal().isVisible());
    QVERIFY2(page->nameRefusal().text().startsWith(reason), qPrintable(page->nameRefusal().text()));
    QCOMPARE(w->document().name(kind, 3), old);
    QCOMPARE(w->document().stepCount(), 0);
    QVERIFY(w->document().isClean());
    // What was typed stays to be put right; Escape puts the name back.
    QCOMPARE(page->nameBox().text(), name);
    QTest::keyClick(&page->nameBox(), Qt::Key_Escape);
    QCOMPARE(page->nameBox().text(), old);
    QVERIFY(!page->nameRefusal().isVisible());
    command(w, "cmdUpdate")->click();
    QCOMPARE(ReadBytes(path), before);
}

// A name typed with "〜" (U+301C, what most input methods give) is written with the code
// page's "～" (81 60), the box shows it so, and the status line says so.
void TestRename::lookAlikesWrittenAsTheCodePages() {
    const QString path = start(MakePlausibleModel(DataFileKind::Save));
    pages::RecordPage* page = pageOf(w, RecordKind::Knight);
    pageTabs(w)->setCurrentWidget(page);
    page->selectRecord(3);
    typeName(page, QStringLiteral("騎士\u301C3"));
    QVERIFY(!page->nameRefusal().isVisible());
    QCOMPARE(w->document().name(RecordKind::Knight, 3), QStringLiteral("騎士\uFF5E3"));
    QCOMPARE(page->nameBox().text(), QStringLiteral("騎士\uFF5E3"));
    auto* line = w->findChild<StatusLine*>(QStringLiteral("statusLine"));
    QVERIFY(line);
    QVERIFY2(line->text().contains(QStringLiteral("「\u301C」は「\uFF5E」")),
             qPrintable(line->text()));
    command(w, "cmdUpdate")->click();
    // Knight records of a save start at 763, 85 bytes each; the name comes first.
    QCOMPARE(ReadBytes(path).mid(763 + 85 * 3, 7), QByteArray("\x8B\x52\x8E\x6D\x81\x60"
                                                              "3"));
}

// A renamed city shows at once in the knight page's 所属都市 pick list and in the table.
void TestRename::cityNameFollowsEverywhere() {
    start(MakePlausibleModel(DataFileKind::Save));
    pages::KnightPage* knights = knightPage(w);
    pageTabs(w)->setCurrentWidget(knights);
    knights->selectRecord(5); // in city 5
    platform::PickList* syozai = cmb(knights, "cmbSyozai");
    QCOMPARE(syozai->currentText(), QStringLiteral("05:都市5"));
    action(w, "table")->trigger();
    auto* table = w->findChild<tables::TableWindow*>();
    QVERIFY(table);
    tables::TablePage& knightTable = table->page(RecordKind::Knight);
    QAbstractItemModel& m = knightTable.model();
    int syozaiColumn = -1;
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal, tables::RecordTableModel::ColumnNameRole) == "Syozai")
            syozaiColumn = c;
    QCOMPARE(m.index(5, syozaiColumn).data().toString(), QStringLiteral("05:都市5"));

    pages::CityPage* cities = cityPage(w);
    pageTabs(w)->setCurrentWidget(cities);
    cities->selectRecord(5);
    typeName(cities, QStringLiteral("新都"));
    QCOMPARE(syozai->itemText(5), QStringLiteral("05:新都"));
    QCOMPARE(syozai->currentText(), QStringLiteral("05:新都"));
    QCOMPARE(m.index(5, syozaiColumn).data().toString(), QStringLiteral("05:新都"));
    QCOMPARE(table->page(RecordKind::City).model().index(5, 1).data().toString(),
             QStringLiteral("新都"));
    // The new name is searched for in the list.
    cities->searchBox().setText(QStringLiteral("新都"));
    const auto* list = lst(cities, "lstCity");
    int shown = 0;
    for (int row = 0; row < list->count(); ++row)
        shown += list->isRowHidden(row) ? 0 : 1;
    QCOMPARE(shown, 1);
    w->document().undo();
    QCOMPARE(syozai->itemText(5), QStringLiteral("05:都市5"));
}

// Every list that names a country takes its new name at once: the knight's 所属国 and the
// knight list's filter, the city's 所属国, プレイ国, the table's filter and its 所属国 cells.
void TestRename::countryNameFollowsEverywhere() {
    start(MakePlausibleModel(DataFileKind::Save));
    action(w, "table")->trigger();
    auto* table = w->findChild<tables::TableWindow*>();
    QVERIFY(table);
    for (pages::RecordPage* page : {pageOf(w, RecordKind::Knight), pageOf(w, RecordKind::City),
                                    pageOf(w, RecordKind::Country)})
        page->ensureBuilt();
    const std::vector<platform::PickList*> lists{
        cmb(knightPage(w), "cmbSyozoku"), cmb(knightPage(w), "cmbManFilter"),
        cmb(cityPage(w), "cmbCitySyozoku"), cmb(countryPage(w), "cmbPlayCountry"),
        table->page(RecordKind::Knight).findChild<platform::PickList*>("cmbCountryFilter")};
    QAbstractItemModel& m = table->page(RecordKind::Knight).model();
    int syozoku = -1;
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal, tables::RecordTableModel::ColumnNameRole) == "Syozoku")
            syozoku = c;
    int knight = -1; // one of country 2's knights
    for (int r = 0; r < KnightCount && knight < 0; ++r)
        if (w->model().knights[std::size_t(r)].Syozoku == 2)
            knight = r;
    QVERIFY(knight >= 0);
    const auto named = [&] {
        QStringList texts;
        for (platform::PickList* list : lists)
            texts << list->itemText(list->findDataWord(2));
        texts << m.index(knight, syozoku).data().toString();
        return texts;
    };
    // The save's own name, 国2, from the first.
    const QStringList before{"02:国2", "02:国2", "02:国2", "国2", "02:国2", "02:国2"};
    QCOMPARE(named(), before);

    pages::RecordPage* countries = pageOf(w, RecordKind::Country);
    pageTabs(w)->setCurrentWidget(countries);
    countries->selectRecord(2);
    typeName(countries, QStringLiteral("新王国"));
    QCOMPARE(named(), QStringList({"02:新王国", "02:新王国", "02:新王国", "新王国", "02:新王国",
                                   "02:新王国"}));
    w->document().undo();
    QCOMPARE(named(), before);
}

void TestRename::renamedInTheTable() {
    start(MakePlausibleModel(DataFileKind::Save));
    action(w, "table")->trigger();
    auto* table = w->findChild<tables::TableWindow*>();
    tables::TablePage& knights = table->page(RecordKind::Knight);
    QAbstractItemModel& m = *knights.view().model();
    const QModelIndex name = m.index(12, tables::RecordTableModel::NameColumn);
    QVERIFY(m.flags(name) & Qt::ItemIsEditable);
    QVERIFY(m.setData(name, QStringLiteral("十二")));
    QCOMPARE(w->document().name(RecordKind::Knight, 12), QStringLiteral("十二"));
    QCOMPARE(name.data().toString(), QStringLiteral("十二"));
    QVERIFY(name.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY2(name.data(Qt::ToolTipRole).toString().contains(QStringLiteral("ファイルの値: 騎士12")),
             qPrintable(name.data(Qt::ToolTipRole).toString()));
    // The page's list shows it.
    QVERIFY(knightPage(w)->findChild<platform::ListBox*>()->entryOf(12)->text().endsWith(
        QStringLiteral(":十二")));
    // A refused name changes nothing and the status line says why.
    QVERIFY(!m.setData(name, QStringLiteral("騎士13")));
    QCOMPARE(w->document().name(RecordKind::Knight, 12), QStringLiteral("十二"));
    QVERIFY2(table->statusBar()->currentMessage().contains(QStringLiteral("同じ名前")),
             qPrintable(table->statusBar()->currentMessage()));
    QCOMPARE(w->document().stepCount(), 1);
}

// A paste that reaches the name column renames with the rest of its values, as one step; a
// name that another knight keeps refuses the whole paste.
void TestRename::renamedByAPaste() {
    start(MakePlausibleModel(DataFileKind::Save));
    action(w, "table")->trigger();
    auto* table = w->findChild<tables::TableWindow*>();
    tables::TablePage& knights = table->page(RecordKind::Knight);
    QTableView& view = knights.view();
    view.setCurrentIndex(view.model()->index(12, tables::RecordTableModel::NameColumn));
    knights.paste(QStringLiteral("十二\r\n十三\r\n"));
    QCOMPARE(dialogs->messages, QStringList());
    QCOMPARE(w->document().name(RecordKind::Knight, 12), QStringLiteral("十二"));
    QCOMPARE(w->document().name(RecordKind::Knight, 13), QStringLiteral("十三"));
    QCOMPARE(w->document().stepCount(), 1);
    w->document().undo();
    QCOMPARE(w->document().name(RecordKind::Knight, 12), QStringLiteral("騎士12"));
    QCOMPARE(w->document().name(RecordKind::Knight, 13), QStringLiteral("騎士13"));

    knights.paste(QStringLiteral("騎士14\r\n"));
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].contains(QStringLiteral("「騎士12」の「名前」: ")),
             qPrintable(dialogs->messages[0]));
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("同じ名前がほかにあります")));
    QCOMPARE(w->document().name(RecordKind::Knight, 12), QStringLiteral("騎士12"));

    // Two names passed between two knights in one paste: each is free once the other has moved.
    dialogs->messages.clear();
    knights.paste(QStringLiteral("騎士13\r\n騎士12\r\n"));
    QCOMPARE(dialogs->messages, QStringList());
    QCOMPARE(w->document().name(RecordKind::Knight, 12), QStringLiteral("騎士13"));
    QCOMPARE(w->document().name(RecordKind::Knight, 13), QStringLiteral("騎士12"));
    w->document().undo();
    // One new name for two knights: refused.
    knights.paste(QStringLiteral("同名\r\n同名\r\n"));
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("同じ名前がほかにあります")));
    QCOMPARE(w->document().name(RecordKind::Knight, 12), QStringLiteral("騎士12"));
    QCOMPARE(w->document().name(RecordKind::Knight, 13), QStringLiteral("騎士13"));
}

QTEST_MAIN(TestRename)
#include "tst_rename.moc"
