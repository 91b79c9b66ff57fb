// Tests of the six pick-list fills: their items, data words, and what a second fill leaves.
#include "pages/picklists.h"

#include <QSet>
#include <QTest>

#include <array>

using namespace vn2;
using vn2::platform::PickList;

namespace {

using FillFunction = void (*)(PickList&);

// Lets a data row name one of the six fills as a plain value; FillOf turns it back into the
// function to call.
enum class Which { Chii, Status, Class, PlayCountry, Syozoku, CitySyozoku };

// Each enumerator returns from its own case, so nullptr is reached only for a value outside the
// enum. The tests call the result without checking it, so a new enumerator needs a case here as
// well.
FillFunction FillOf(Which which) {
    switch (which) {
    case Which::Chii:
        return FillChiiList;
    case Which::Status:
        return FillStatusList;
    case Which::Class:
        return FillClassList;
    case Which::PlayCountry:
        return FillPlayCountryList;
    case Which::Syozoku:
        return FillSyozokuList;
    case Which::CitySyozoku:
        return FillCitySyozokuList;
    }
    return nullptr;
}

// Shared by fill and secondFill, so both run over the same six rows. Column names and types must
// match the QFETCH lines of both tests.
void AddLists() {
    QTest::addColumn<Which>("which");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // An entry inside the list, so that wrong middle entries fail even when both ends are right.
    QTest::addColumn<int>("sampleIndex");
    QTest::addColumn<QString>("sample");

    QTest::newRow("rank") << Which::Chii << 18 << "国王"
                          << "なし" << 11 << "大神官2";
    QTest::newRow("state") << Which::Status << 9 << "未登場"
                           << "不明" << 6 << "ケガ";
    QTest::newRow("class") << Which::Class << 62 << "戦士"
                           << "邪神" << 27 << "ランドビショップ2";
    QTest::newRow("player's country") << Which::PlayCountry << 9 << "ディナール王国"
                                      << "メトーペ" << 5 << "グリムザク帝国(王国)";
    // The two digits before the colon equal the entry's index: "05:" stands at index 5 and the
    // tenth entry, "09:", at index 9.
    QTest::newRow("knight's country") << Which::Syozoku << 10 << "00:ディナール王国"
                                      << "09:不明" << 5 << "05:グリムザク帝国(王国)";
    QTest::newRow("city's country") << Which::CitySyozoku << 9 << "00:ディナール王国"
                                    << "08:メトーペ" << 4 << "04:神聖国家マイザリオン";
}

// A failing QCOMPARE returns from this helper only. The row is marked as failed, but the calling
// test goes on with its next line.
void CheckItems(const PickList& list, int count, const QString& first, const QString& last,
                int sampleIndex, const QString& sample) {
    // Compared first, because a wrong count would make count - 1 below point at something other
    // than the last item.
    QCOMPARE(list.count(), count);
    QCOMPARE(list.itemText(0), first);
    QCOMPARE(list.itemText(count - 1), last);
    QCOMPARE(list.itemText(sampleIndex), sample);
    // The data word of an item is its own index, for example 11 at index 11.
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(list.itemDataWord(i), i);
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.itemText(i));
    // A set drops repeats, so its size equals count only when no two texts are the same.
    QCOMPARE(QSet<QString>(texts.cbegin(), texts.cend()).size(), count);
    QCOMPARE(list.listIndex(), -1);
}

} // namespace

// Stands outside the anonymous namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(Which)

class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    void fill_data() { AddLists(); }
    void fill();
    void secondFill_data() { AddLists(); }
    void secondFill();
    void hiddenWhileFilling_data();
    void hiddenWhileFilling();
};

void TestPickLists::fill() {
    QFETCH(Which, which);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, sampleIndex);
    QFETCH(QString, sample);

    PickList list;
    FillOf(which)(list);
    CheckItems(list, count, first, last, sampleIndex, sample);
}

// The list is emptied first, and a selection made before does not survive.
void TestPickLists::secondFill() {
    QFETCH(Which, which);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, sampleIndex);
    QFETCH(QString, sample);

    PickList list;
    // A fill that only appended would keep this item at index 0 and push the rest down by one.
    list.addItemWithData("leftover", 99);
    FillOf(which)(list);
    list.setListIndex(count - 1);
    // Proves that a selection really existed; without it the -1 expected after the second fill
    // would show nothing.
    QCOMPARE(list.listIndex(), count - 1);
    FillOf(which)(list);
    CheckItems(list, count, first, last, sampleIndex, sample);
    QCOMPARE(list.findExactText("leftover"), -1);
}

void TestPickLists::hiddenWhileFilling_data() {
    QTest::addColumn<Which>("which");
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown rank list") << Which::Chii << true;
    QTest::newRow("shown class list") << Which::Class << true;
    QTest::newRow("shown knight's country list") << Which::Syozoku << true;
    QTest::newRow("hidden state list stays hidden") << Which::Status << false;
    QTest::newRow("hidden city's country list stays hidden") << Which::CitySyozoku << false;
}

void TestPickLists::hiddenWhileFilling() {
    QFETCH(Which, which);
    QFETCH(bool, shown);

    // The window is declared before the list, so the list is destroyed first and leaves its
    // parent; in the other order the window would delete a stack object.
    QWidget window;
    PickList list(&window);
    window.show();
    // A child counts as visible only while its window is shown, so without this wait no insert
    // could ever be seen as visible.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!shown)
        list.hide();

    int inserts = 0;
    int insertsWhileVisible = 0;
    connect(list.model(), &QAbstractItemModel::rowsInserted, &list, [&] {
        ++inserts;
        if (list.isVisible())
            ++insertsWhileVisible;
    });
    FillOf(which)(list);

    // Holds only if the items arrive in separate insertions, one signal for each.
    QCOMPARE(inserts, list.count());
    // An empty fill would pass the other checks.
    QVERIFY(inserts > 0);
    QCOMPARE(insertsWhileVisible, 0);
    QCOMPARE(list.isVisible(), shown);
    // isVisible also depends on the window, while isHidden tells whether the list itself was
    // hidden, so both are compared.
    QCOMPARE(list.isHidden(), !shown);
}

QTEST_MAIN(TestPickLists)
#include "tst_picklists.moc"
