// The search above the record lists and the knight list's country filter: which entries stay,
// the keys that move between the search and the list, and edits through a narrowed list.
#include <QApplication>
#include <QTest>

#include "pages/citypage.h"
#include "pages/knightpage.h"

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;
using namespace vn2::pages;

namespace {

// Knight i is "騎士i" with 騎士No i + 1 and country 3i % 10 (so that a country's knights are not
// those whose numbers end alike), but for three names of their own.
EditModel makeModel() {
    EditModel m;
    for (int i = 0; i < KnightCount; ++i) {
        Knight& k = m.knights[static_cast<std::size_t>(i)];
        k.Name = QStringLiteral("騎士%1").arg(i);
        k.KisiNo = i + 1;
        k.Syozoku = i * 3 % 10;
        k.Lv = 1;
        k.Offence = 100 + i;
    }
    m.knights[5].Name = QStringLiteral("アルガス");
    m.knights[17].Name = QStringLiteral("Garland");
    m.knights[200].Name = QStringLiteral("ｱﾙﾌｫﾝｽ");
    for (int i = 0; i < CityCount; ++i)
        m.cities[static_cast<std::size_t>(i)].CityName = QStringLiteral("都市%1").arg(i);
    return m;
}

QStringList knightNames(const EditModel& m) {
    QStringList names;
    for (const Knight& k : m.knights)
        names << k.Name;
    return names;
}

// Types text key by key; QTest::keyClicks takes Latin-1 alone.
void type(QWidget* w, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The records of the entries the list shows, top down.
QList<int> shownRecords(const platform::ListBox& list) {
    QList<int> records;
    for (int row = 0; row < list.count(); ++row)
        if (!list.isRowHidden(row))
            records << list.entryRecord(row);
    return records;
}

QList<int> recordsOfCountry(int country) {
    QList<int> records;
    for (int i = 0; i < KnightCount; ++i)
        if (i * 3 % 10 == country)
            records << i;
    return records;
}

QList<int> allKnights() {
    QList<int> records;
    for (int i = 0; i < KnightCount; ++i)
        records << i;
    return records;
}

} // namespace

class TestListSearch : public QObject {
    Q_OBJECT
private slots:
    void knightSearch_data();
    void knightSearch();
    void entriesShowTheirNumbers();
    void searchKeys();
    void narrowedListEditsTheChosenRecord();
    void filterKeepsTheShownRecord();
};

void TestListSearch::knightSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("country"); // -1: すべての国
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("nothing typed, every country") << QString() << -1 << allKnights();
    QTest::newRow("hiragana finds katakana") << QStringLiteral("あるが") << -1 << QList<int>{5};
    QTest::newRow("half-width kana finds both widths")
        << QStringLiteral("ｱﾙ") << -1 << QList<int>{5, 200};
    QTest::newRow("full-width capitals, a part in the middle")
        << QStringLiteral("ＡＲＬ") << -1 << QList<int>{17};
    // 騎士No 235 is knight 234; knight 235 is named "騎士235".
    QTest::newRow("the number shown finds its knight")
        << QStringLiteral("235") << -1 << QList<int>{234, 235};
    QTest::newRow("no match") << QStringLiteral("ドラゴン") << -1 << QList<int>{};
    QTest::newRow("one country") << QString() << 3 << recordsOfCountry(3);
    QTest::newRow("the unknown country") << QString() << 9 << recordsOfCountry(9);
    QTest::newRow("search within a country") << QStringLiteral("ｱﾙ") << 0 << QList<int>{200};
    QTest::newRow("search and a country that shares nothing")
        << QStringLiteral("アルガス") << 4 << QList<int>{};
}

void TestListSearch::knightSearch() {
    QFETCH(QString, typed);
    QFETCH(int, country);
    QFETCH(QList<int>, shown);
    EditModel m = makeModel();
    Document doc;
    doc.adopt(m);
    KnightPage page(doc);
    page.setEntries(knightNames(m));
    platform::PickList* filter = cmb(page, "cmbManFilter");
    QCOMPARE(filter->currentText(), QStringLiteral("すべての国"));
    filter->setListIndex(filter->findDataWord(country));
    type(txt(page, "txtManSearch"), typed);
    QCOMPARE(txt(page, "txtManSearch")->text(), typed);
    QCOMPARE(shownRecords(*lst(page, "lstMan")), shown);
}

void TestListSearch::entriesShowTheirNumbers() {
    EditModel m = makeModel();
    m.knights[7].KisiNo = 1234; // a number of four digits stays whole
    Document knightDoc;
    knightDoc.adopt(m);
    KnightPage knights(knightDoc);
    knights.setEntries(knightNames(m));
    platform::ListBox* lstMan = lst(knights, "lstMan");
    QCOMPARE(lstMan->item(0)->text(), QStringLiteral("001:騎士0"));
    QCOMPARE(lstMan->item(5)->text(), QStringLiteral("006:アルガス"));
    QCOMPARE(lstMan->item(7)->text(), QStringLiteral("1234:騎士7"));
    QCOMPARE(lstMan->item(246)->text(), QStringLiteral("247:騎士246"));
    // The entry's text, which selection by text compares, is the name alone.
    QVERIFY(lstMan->setText(QStringLiteral("アルガス")));
    QCOMPARE(lstMan->record(), 5);
    QCOMPARE(lstMan->text(), QStringLiteral("アルガス"));

    Document cityDoc;
    cityDoc.adopt(m);
    CityPage cities(cityDoc);
    QStringList names;
    for (const City& c : m.cities)
        names << c.CityName;
    cities.setEntries(names);
    QCOMPARE(lst(cities, "lstCity")->item(0)->text(), QStringLiteral("00:都市0"));
    QCOMPARE(lst(cities, "lstCity")->item(21)->text(), QStringLiteral("21:都市21"));
}

void TestListSearch::searchKeys() {
    EditModel m = makeModel();
    Document doc;
    doc.adopt(m);
    KnightPage page(doc);
    page.setEntries(knightNames(m));
    page.resize(600, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QLineEdit* search = txt(page, "txtManSearch");
    platform::ListBox* list = lst(page, "lstMan");
    list->setListIndex(0);

    page.focusSearch();
    QCOMPARE(QApplication::focusWidget(), search);
    type(search, QStringLiteral("ｱﾙ"));
    QCOMPARE(shownRecords(*list), (QList<int>{5, 200}));
    // Down goes into the list and onto the first entry shown, since the selected one is hidden.
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->record(), 5);
    QCOMPARE(page.index(), 5);
    QCOMPARE(txt(page, "txtKisiNo")->text(), QStringLiteral("6"));

    // Back in the search, Enter keeps a selection that is shown.
    list->setRecord(200);
    page.focusSearch();
    QCOMPARE(search->selectedText(), QStringLiteral("ｱﾙ"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->record(), 200);

    // Escape empties the search and every entry is shown again.
    page.focusSearch();
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
    QCOMPARE(shownRecords(*list), allKnights());
    QCOMPARE(list->record(), 200);

    // With nothing shown, Down leaves the focus and the record where they are.
    type(search, QStringLiteral("ドラゴン"));
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), search);
    QCOMPARE(page.index(), 200);
}

void TestListSearch::narrowedListEditsTheChosenRecord() {
    EditModel m = makeModel();
    Document doc;
    doc.adopt(m);
    KnightPage page(doc);
    page.setEntries(knightNames(m));
    platform::ListBox* list = lst(page, "lstMan");
    list->setListIndex(0);
    cmb(page, "cmbManFilter")->setListIndex(cmb(page, "cmbManFilter")->findDataWord(7));
    type(txt(page, "txtManSearch"), QStringLiteral("騎士1"));
    // Country 7 holds knights 9, 19, 29, ...; of them "騎士1" finds 19, 109, 119, ..., 199.
    QCOMPARE(shownRecords(*list),
             (QList<int>{19, 109, 119, 129, 139, 149, 159, 169, 179, 189, 199}));
    // The first entry on screen is knight 19, at row 19 of the list.
    QTest::keyClick(txt(page, "txtManSearch"), Qt::Key_Down);
    QCOMPARE(page.index(), 19);
    QCOMPARE(uct(page, "uctOffence")->value(), 119.0);
    uct(page, "uctOffence")->setValue(555);
    QCOMPARE(doc.model().knights[19].Offence, 555);
    // Not the knight at the first row of the list, nor the first of the country.
    QCOMPARE(doc.model().knights[0].Offence, 100);
    QCOMPARE(doc.model().knights[9].Offence, 109);
}

void TestListSearch::filterKeepsTheShownRecord() {
    EditModel m = makeModel();
    Document doc;
    doc.adopt(m);
    KnightPage page(doc);
    page.setEntries(knightNames(m));
    platform::ListBox* list = lst(page, "lstMan");
    list->setRecord(5);
    uct(page, "uctOffence")->setValue(321);
    // The search hides knight 5's entry: the page shows the one match at once, and knight 5
    // keeps its edit, which lives in the document.
    type(txt(page, "txtManSearch"), QStringLiteral("Garland"));
    QCOMPARE(shownRecords(*list), QList<int>{17});
    QCOMPARE(page.index(), 17);
    QCOMPARE(list->record(), 17);
    QCOMPARE(uct(page, "uctOffence")->value(), 117.0);
    QCOMPARE(doc.model().knights[5].Offence, 321);
    QCOMPARE(doc.model().knights[17].Offence, 117);
    // Emptied, the search lists knight 5 again with its edit.
    txt(page, "txtManSearch")->clear();
    list->setRecord(5);
    QCOMPARE(uct(page, "uctOffence")->value(), 321.0);
}

QTEST_MAIN(TestListSearch)
#include "tst_listsearch.moc"
