// Tests of PickList: data words per item, the exact-text and data-word searches, and selection.
#include "platform/picklist.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using vn2::platform::PickList;

namespace {

// The two ends of the 32-bit signed range, used as data words to show that a word passes through
// the list without being narrowed or clamped.
constexpr qint32 Lowest = std::numeric_limits<qint32>::min();
constexpr qint32 Highest = std::numeric_limits<qint32>::max();

} // namespace

// Qt Test runs each test slot once per row of its _data partner. Every row builds its own
// PickList, so no row sees items or a selection left by another.
class TestPickList : public QObject {
    Q_OBJECT
private slots:
    void dataWords_data();
    void dataWords();
    void addingSelectsNothing_data();
    void addingSelectsNothing();
    void selection_data();
    void selection();
};

// Item i is made of texts[i] and words[i], so both lists of a row need the same length. The wanted
// indexes count from 0, and -1 stands for not found.
void TestPickList::dataWords_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<qint32>>("words");
    QTest::addColumn<qint32>("findWord");
    QTest::addColumn<int>("wantWordIndex");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<int>("wantTextIndex");

    QTest::newRow("extreme words are kept whole")
        << QStringList{"a", "b", "c"} << QList<qint32>{-1, Lowest, Highest} << Highest << 2 << "b"
        << 1;
    QTest::newRow("lowest word is found")
        << QStringList{"a", "b"} << QList<qint32>{0, Lowest} << Lowest << 1 << "a" << 0;
    // Word 7 and text "y" both sit at indexes 1 and 2; the lower index is the answer.
    QTest::newRow("first of a repeated word and text")
        << QStringList{"x", "y", "y"} << QList<qint32>{5, 7, 7} << 7 << 1 << "y" << 1;
    QTest::newRow("absent word and text")
        << QStringList{"x", "y"} << QList<qint32>{5, 7} << 6 << -1 << "z" << -1;
    // Item 0 begins with "00" but goes on, so a prefix search would answer 0. Only item 1 equals
    // the text.
    QTest::newRow("text is no prefix match")
        << QStringList{"00:ディナール王国", "00"} << QList<qint32>{0, 1} << 1 << 1 << "00" << 1;
    QTest::newRow("a longer text is no match")
        << QStringList{"騎士"} << QList<qint32>{4} << 4 << 0 << "騎士団長" << -1;
    QTest::newRow("case counts") << QStringList{"Abc"} << QList<qint32>{0} << 0 << 0 << "abc" << -1;
    // Both answers are real finds at index 1: word 0 belongs to the empty item there, and an empty
    // search text has to equal an item's text like any other.
    QTest::newRow("empty text finds an empty item")
        << QStringList{"a", ""} << QList<qint32>{3, 0} << 0 << 1 << "" << 1;
    QTest::newRow("empty list") << QStringList{} << QList<qint32>{} << 0 << -1 << "" << -1;
}

void TestPickList::dataWords() {
    QFETCH(QStringList, texts);
    QFETCH(QList<qint32>, words);
    QFETCH(qint32, findWord);
    QFETCH(int, wantWordIndex);
    QFETCH(QString, findText);
    QFETCH(int, wantTextIndex);

    PickList list;
    // Adding returns the new item's index, so items are appended in call order and never sorted.
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(list.addItemWithData(texts[i], words[i]), static_cast<int>(i));
    QCOMPARE(list.count(), texts.size());
    for (int i = 0; i < list.count(); ++i) {
        QCOMPARE(list.itemText(i), texts[i]);
        QCOMPARE(list.itemDataWord(i), words[i]);
    }
    // An index on either side of the range gives 0. That is also a word an item may hold, so 0
    // alone does not tell a missing item from a stored zero.
    QCOMPARE(list.itemDataWord(-1), 0);
    QCOMPARE(list.itemDataWord(list.count()), 0);
    QCOMPARE(list.findDataWord(findWord), wantWordIndex);
    QCOMPARE(list.findExactText(findText), wantTextIndex);
}

void TestPickList::addingSelectsNothing_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("selectAfterFirst");
    QTest::addColumn<int>("wantIndex");
    QTest::addColumn<int>("wantChanges");

    QTest::newRow("one item into an empty list") << 1 << -1 << -1 << 0;
    QTest::newRow("three items into an empty list") << 3 << -1 << -1 << 0;
    // Selecting item 0 is the one change counted. The two items added afterwards must neither move
    // the index nor emit the signal.
    QTest::newRow("items after a selection keep it") << 3 << 0 << 0 << 1;
}

void TestPickList::addingSelectsNothing() {
    QFETCH(int, items);
    QFETCH(int, selectAfterFirst);
    QFETCH(int, wantIndex);
    QFETCH(int, wantChanges);

    PickList list;
    // The spy is attached before the first item goes in, so a signal sent by adding to the empty
    // list would be counted too.
    QSignalSpy changes(&list, &PickList::currentIndexChanged);
    list.addItemWithData("first", 100);
    // With -1 this call changes nothing, which is why those rows want no signal.
    list.setListIndex(selectAfterFirst);
    for (int i = 1; i < items; ++i)
        list.addItemWithData(QString::number(i), 100 + i);

    QCOMPARE(list.count(), items);
    QCOMPARE(list.listIndex(), wantIndex);
    QCOMPARE(list.selectedDataWord().has_value(), wantIndex >= 0);
    QCOMPARE(changes.count(), wantChanges);
}

// The list holds the words 10, 20 and 30 at indexes 0 to 2, so 3 is the first index past the end.
void TestPickList::selection_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("wantIndex");
    QTest::addColumn<bool>("wantSelected");
    QTest::addColumn<qint32>("wantWord");

    QTest::newRow("select the middle item") << -1 << 1 << 1 << true << 20;
    QTest::newRow("select the first item") << 2 << 0 << 0 << true << 10;
    QTest::newRow("select the last item") << 0 << 2 << 2 << true << 30;
    QTest::newRow("-1 selects nothing") << 1 << -1 << -1 << false << 0;
    QTest::newRow("past the end selects nothing") << 1 << 3 << -1 << false << 0;
    QTest::newRow("below -1 selects nothing") << 1 << -5 << -1 << false << 0;
}

void TestPickList::selection() {
    QFETCH(int, before);
    QFETCH(int, index);
    QFETCH(int, wantIndex);
    QFETCH(bool, wantSelected);
    QFETCH(qint32, wantWord);

    PickList list;
    list.addItemWithData("一", 10);
    list.addItemWithData("二", 20);
    list.addItemWithData("三", 30);
    // The starting selection is checked as well, so that a row wanting -1 shows a selection being
    // cleared and not one that was never made.
    list.setListIndex(before);
    QCOMPARE(list.listIndex(), before);

    list.setListIndex(index);
    QCOMPARE(list.listIndex(), wantIndex);
    const std::optional<qint32> word = list.selectedDataWord();
    QCOMPARE(word.has_value(), wantSelected);
    // An empty optional may not be dereferenced. The comparison above has already ended the test
    // if has_value() differs from wantSelected.
    if (wantSelected)
        QCOMPARE(*word, wantWord);
}

QTEST_MAIN(TestPickList)
#include "tst_picklist.moc"
