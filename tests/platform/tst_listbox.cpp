// Tests of ListBox: selection from code and by the user raises `selected` once, synchronously.
#include "platform/listbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

using vn2::platform::ListBox;

namespace {

// What a handler of `selected` sees: the page reads the list while it handles the event.
struct Observed {
    // Each emission adds one to the count and one entry to both lists, so position i of both lists
    // describes emission i; the checks loop up to the count on that ground.
    int count = 0;
    QList<int> indices;
    QStringList texts;
};

// Called after the starting selection is set, so that what the set-up itself raises is not
// counted. The handler keeps references to the caller's variables, so `seen` has to be alive
// whenever the list emits.
void Observe(ListBox& list, Observed& seen) {
    // Sender and context object are the same list, so the handler runs inside the emission and
    // records the index and text of that moment, not of the later check.
    QObject::connect(&list, &ListBox::selected, &list, [&list, &seen] {
        ++seen.count;
        seen.indices.append(list.listIndex());
        seen.texts.append(list.text());
    });
}

void Fill(ListBox& list, const QStringList& entries) {
    for (const QString& entry : entries)
        list.addEntry(entry);
}

enum class UserAction { Click, KeyDown, KeyUp, FocusIn };

// Changes of a list's rows after its records were looked up.
enum class RowChange { Refilled, TakenAbove, InsertedAtTop, Sorted, RecordOfAnEntry, Marked };

} // namespace

// Test columns hold their values as meta types. The macro specializes a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(UserAction)
Q_DECLARE_METATYPE(RowChange)

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, then its partner
    // runs once per row.
    void setListIndex_data();
    void setListIndex();
    void setText_data();
    void setText();
    void clearAndAddRaiseNothing();
    void user_data();
    void user();
    void records_data();
    void records();
    void recordsAfterTheRowsChange_data();
    void recordsAfterTheRowsChange();
};

void TestListBox::setListIndex_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("wantIndex");
    QTest::addColumn<QString>("wantText");
    QTest::addColumn<int>("wantRaised");

    const QStringList abc{"a", "b", "c"};
    QTest::newRow("select 1 raises once") << abc << -1 << 1 << 1 << 1 << "b" << 1;
    // Read in column order: nothing selected (-1), select 1, two calls; then index 1, text "b",
    // two emissions. An unchanged selection is no reason to stay silent when code selects.
    QTest::newRow("select 1 twice raises twice") << abc << -1 << 1 << 2 << 1 << "b" << 2;
    QTest::newRow("select the selected entry again raises") << abc << 2 << 2 << 1 << 2 << "c" << 1;
    QTest::newRow("move from 0 to 2 raises once") << abc << 0 << 2 << 1 << 2 << "c" << 1;
    // Text "a" would also fit row 0; only the expected index 2 shows that the selection is kept by
    // row and not looked up again by text.
    QTest::newRow("select a repeated text keeps its own index")
        << QStringList{"a", "b", "a"} << -1 << 2 << 1 << 2 << "a" << 1;
    // An empty entry and no selection both give the text "", so the index and the emission are
    // what tell them apart.
    QTest::newRow("select an empty entry") << QStringList{"a", ""} << 0 << 1 << 1 << 1 << "" << 1;
    QTest::newRow("-1 clears without raising") << abc << 2 << -1 << 1 << -1 << "" << 0;
    QTest::newRow("-1 on no selection raises nothing") << abc << -1 << -1 << 2 << -1 << "" << 0;
    // Three entries have the indices 0 to 2, so 3 is the first one out of range. It counts as "no
    // selection" and is not clamped to the last entry.
    QTest::newRow("past the end clears without raising") << abc << 0 << 3 << 1 << -1 << "" << 0;
    QTest::newRow("below -1 clears without raising") << abc << 1 << -2 << 1 << -1 << "" << 0;
    QTest::newRow("0 of an empty list raises nothing")
        << QStringList{} << -1 << 0 << 1 << -1 << "" << 0;
}

void TestListBox::setListIndex() {
    QFETCH(QStringList, entries);
    QFETCH(int, before);
    QFETCH(int, index);
    QFETCH(int, calls);
    QFETCH(int, wantIndex);
    QFETCH(QString, wantText);
    QFETCH(int, wantRaised);

    ListBox list;
    Fill(list, entries);
    list.setListIndex(before);
    Observed seen;
    Observe(list, seen);

    for (int i = 0; i < calls; ++i)
        list.setListIndex(index);

    // The count is compared first: a failed comparison leaves the test, so the loop below runs
    // over a count already known to be right.
    QCOMPARE(seen.count, wantRaised);
    QCOMPARE(list.listIndex(), wantIndex);
    QCOMPARE(list.text(), wantText);
    // The handler already sees the new selection.
    for (int i = 0; i < seen.count; ++i) {
        QCOMPARE(seen.indices[i], wantIndex);
        QCOMPARE(seen.texts[i], wantText);
    }
}

void TestListBox::setText_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("wantFound");
    QTest::addColumn<int>("wantIndex");
    QTest::addColumn<int>("wantRaised");

    const QStringList repeated{"a", "b", "a", "b"};
    QTest::newRow("first of repeated texts") << repeated << -1 << "b" << 1 << true << 1 << 1;
    // The search starts at the top and not at the selection: from row 3, which already holds "b",
    // it goes back to row 1.
    QTest::newRow("first of repeated texts from a later one")
        << repeated << 3 << "b" << 1 << true << 1 << 1;
    QTest::newRow("same text twice raises twice") << repeated << -1 << "a" << 2 << true << 0 << 2;
    QTest::newRow("the selected text again raises") << repeated << 0 << "a" << 1 << true << 0 << 1;
    // Unlike an index out of range, a text that is not found leaves the selection alone; the false
    // result is the only sign of the failure.
    QTest::newRow("unknown text keeps the selection")
        << repeated << 2 << "c" << 1 << false << 2 << 0;
    QTest::newRow("unknown text with no selection")
        << repeated << -1 << "c" << 1 << false << -1 << 0;
    // A search by prefix would stop at row 0, whose text begins with the one asked for. Expecting
    // row 1 demands a whole match.
    QTest::newRow("a prefix is no match")
        << QStringList{"騎士団長", "騎士"} << -1 << "騎士" << 1 << true << 1 << 1;
    QTest::newRow("a longer text is no match")
        << QStringList{"騎士"} << -1 << "騎士団長" << 1 << false << -1 << 0;
    QTest::newRow("case counts") << QStringList{"Dinar"} << -1 << "dinar" << 1 << false << -1 << 0;
    QTest::newRow("empty text selects an empty entry")
        << QStringList{"a", "", "b"} << 0 << "" << 1 << true << 1 << 1;
    QTest::newRow("empty list") << QStringList{} << -1 << "a" << 1 << false << -1 << 0;
}

void TestListBox::setText() {
    QFETCH(QStringList, entries);
    QFETCH(int, before);
    QFETCH(QString, text);
    QFETCH(int, calls);
    QFETCH(bool, wantFound);
    QFETCH(int, wantIndex);
    QFETCH(int, wantRaised);

    ListBox list;
    Fill(list, entries);
    list.setListIndex(before);
    Observed seen;
    Observe(list, seen);

    for (int i = 0; i < calls; ++i)
        QCOMPARE(list.setText(text), wantFound);

    QCOMPARE(seen.count, wantRaised);
    QCOMPARE(list.listIndex(), wantIndex);
    for (int i = 0; i < seen.count; ++i) {
        QCOMPARE(seen.indices[i], wantIndex);
        // Comparing with the argument holds for the failing rows too: they expect no emission, so
        // the loop body does not run for them.
        QCOMPARE(seen.texts[i], text);
    }
}

void TestListBox::clearAndAddRaiseNothing() {
    ListBox list;
    Fill(list, {"a", "b"});
    // Selects an entry first, so that clearing has a selection to lose and a wrongly raised event
    // would be counted.
    list.setListIndex(1);
    Observed seen;
    Observe(list, seen);

    list.addEntry("c");
    QCOMPARE(list.listIndex(), 1);
    list.clearEntries();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.text(), QString());
    // Filling a list again must not select its first entry by itself.
    Fill(list, {"x", "y"});
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(seen.count, 0);
}

void TestListBox::user_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<UserAction>("action");
    // Used by the click rows; the key and focus rows carry a 0 that is not read.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("wantIndex");
    QTest::addColumn<int>("wantRaised");

    QTest::newRow("click on an entry with no selection") << -1 << UserAction::Click << 2 << 2 << 1;
    QTest::newRow("click on another entry") << 1 << UserAction::Click << 0 << 0 << 1;
    QTest::newRow("down key moves to the next entry") << 0 << UserAction::KeyDown << 0 << 1 << 1;
    QTest::newRow("up key on the first entry changes nothing")
        << 0 << UserAction::KeyUp << 0 << 0 << 0;
    QTest::newRow("focus without a selection chooses nothing")
        << -1 << UserAction::FocusIn << 0 << -1 << 0;
}

void TestListBox::user() {
    QFETCH(int, before);
    QFETCH(UserAction, action);
    QFETCH(int, row);
    QFETCH(int, wantIndex);
    QFETCH(int, wantRaised);

    ListBox list;
    Fill(list, {"北", "南", "東", "西"});
    list.resize(200, 200);
    list.show();
    // The click below is aimed at the rectangle of an entry, so the window has to be shown and
    // laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setListIndex(before);
    Observed seen;
    Observe(list, seen);

    switch (action) {
    case UserAction::Click:
        // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and
        // not to the list itself.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
        break;
    case UserAction::KeyDown:
        QTest::keyClick(&list, Qt::Key_Down);
        break;
    case UserAction::KeyUp:
        QTest::keyClick(&list, Qt::Key_Up);
        break;
    case UserAction::FocusIn: {
        // The event is sent straight to the list, so the result does not hang on the window system
        // handing over the focus. An item view may make an entry current when it gets the focus
        // without one; here that must not count as a choice.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&list, &focus);
        break;
    }
    }

    QCOMPARE(seen.count, wantRaised);
    QCOMPARE(list.listIndex(), wantIndex);
    for (int i = 0; i < seen.count; ++i)
        QCOMPARE(seen.indices[i], wantIndex);
}

void TestListBox::records_data() {
    QTest::addColumn<int>("select"); // the record asked for
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("wantIndex");
    QTest::addColumn<int>("wantRecord");
    // Entries "x" (record 40), "x" (7), "" (12), "" (3), "y" (no record), listed in that order.
    QTest::newRow("second of two equal names") << 7 << true << 1 << 7;
    QTest::newRow("first of two equal names") << 40 << true << 0 << 40;
    QTest::newRow("second empty name") << 3 << true << 3 << 3;
    // The test starts on row 2, record 12, so a failed search is expected to leave exactly these
    // two values.
    QTest::newRow("a number no entry carries") << 5 << false << 2 << 12;
    // record() answers -1 for "y", which has no number, yet asking for -1 must not find that
    // entry.
    QTest::newRow("-1 is no record") << -1 << false << 2 << 12;
}

void TestListBox::records() {
    QFETCH(int, select);
    QFETCH(bool, found);
    QFETCH(int, wantIndex);
    QFETCH(int, wantRecord);
    ListBox list;
    list.addEntry(QStringLiteral("x"), 40);
    list.addEntry(QStringLiteral("x"), 7);
    list.addEntry(QString(), 12);
    list.addEntry(QString(), 3);
    list.addEntry(QStringLiteral("y"));
    // No successful row of the table expects index 2, so each found record has to move the
    // selection.
    list.setListIndex(2);
    Observed seen;
    Observe(list, seen);
    QCOMPARE(list.setRecord(select), found);
    QCOMPARE(seen.count, found ? 1 : 0);
    QCOMPARE(list.listIndex(), wantIndex);
    QCOMPARE(list.record(), wantRecord);
    list.setListIndex(4);
    QCOMPARE(list.record(), -1); // added without a number
    list.setListIndex(-1);
    QCOMPARE(list.record(), -1);
}

void TestListBox::recordsAfterTheRowsChange_data() {
    QTest::addColumn<RowChange>("change");
    QTest::newRow("cleared and filled again in another order") << RowChange::Refilled;
    QTest::newRow("an entry taken out above the others") << RowChange::TakenAbove;
    QTest::newRow("an entry inserted at the top") << RowChange::InsertedAtTop;
    QTest::newRow("sorted by text") << RowChange::Sorted;
    QTest::newRow("an entry given another record") << RowChange::RecordOfAnEntry;
    QTest::newRow("an entry made bold") << RowChange::Marked;
}

// Whatever happens to the rows, the entry of a record is the first row carrying it.
void TestListBox::recordsAfterTheRowsChange() {
    QFETCH(RowChange, change);
    ListBox list;
    // Row r carries record r and the text "e" with 5 - r: row 0 is "e5", row 5 is "e0". Sorting by
    // text therefore reverses these rows.
    for (int r = 0; r < 6; ++r)
        list.addEntry(QStringLiteral("e%1").arg(5 - r), r);
    // Record 2 is now on rows 2 and 6, so a lookup has to prefer the upper one.
    list.addEntry(QStringLiteral("again 2"), 2);
    // Looked up once, before the change.
    QCOMPARE(list.entryOf(3), list.item(3));
    switch (change) {
    case RowChange::Refilled:
        // The new rows 0 to 6 carry the records 7 down to 1: record 3 goes from row 3 to row 4,
        // and record 0 is gone.
        list.clearEntries();
        for (int r = 7; r >= 1; --r)
            list.addEntry(QStringLiteral("n%1").arg(r), r);
        break;
    case RowChange::TakenAbove:
        // takeItem() hands the entry over to the caller, hence the delete. Record 1 vanishes and
        // record 3 moves up from row 3 to row 2.
        delete list.takeItem(1);
        break;
    case RowChange::InsertedAtTop: {
        auto* top = new QListWidgetItem(QStringLiteral("top"));
        // Record 4 is already on the row that becomes row 5; the new row 0 carries it too and has
        // to win from now on.
        top->setData(Qt::UserRole, 4);
        list.insertItem(0, top);
        break;
    }
    case RowChange::Sorted:
        // "again 2" sorts before "e0", so the second entry of record 2 becomes row 0 and the
        // answer for that record changes to it.
        list.sortItems();
        break;
    case RowChange::RecordOfAnEntry:
        // No row moves, only the numbers change: afterwards record 3 is on row 5, record 9 on row
        // 3, and record 5 on none.
        list.item(5)->setData(Qt::UserRole, 3);
        list.item(3)->setData(Qt::UserRole, 9);
        break;
    case RowChange::Marked: {
        // A new font changes the entry's data but not its record, so each answer has to stay as it
        // was.
        QFont bold = list.item(3)->font();
        bold.setBold(true);
        list.item(3)->setFont(bold);
        break;
    }
    }
    // Goes one past the records in use at both ends: -1 and 10 are on no row, whatever the change.
    for (int r = -1; r <= 10; ++r) {
        // A plain scan from the top gives the expected row independently of the list's own lookup.
        int first = -1;
        for (int row = 0; row < list.count() && first < 0; ++row)
            if (list.item(row)->data(Qt::UserRole).toInt() == r)
                first = row;
        const QString at = QStringLiteral("record %1").arg(r);
        QVERIFY2(list.entryOf(r) == (first < 0 ? nullptr : list.item(first)), qPrintable(at));
        QVERIFY2(list.setRecord(r) == (first >= 0), qPrintable(at));
        if (first >= 0)
            QVERIFY2(list.listIndex() == first, qPrintable(at));
    }
}

// Widgets need a QApplication, which this main function creates.
QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
