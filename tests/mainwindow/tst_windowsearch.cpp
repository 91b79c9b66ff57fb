// The search in the editor's window: Ctrl+F on each page, and an edit made through a narrowed
// list written into the file at the chosen knight's place.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "platform/dialogs.h"
#include "support/window.h"

#include "support/controls.h"
#include "support/modelfile.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// Each character goes out as its own key event, carrying its text and no real key code, so kana
// reach the field as typed input. The search therefore sees every intermediate text, not only the
// final one.
void type(QWidget* w, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Qt Test calls init and cleanup around every data row as well as every plain test, so no search
// text, edit or file carries over from one row to the next.
class TestWindowSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ctrlF_data();
    void ctrlF();
    void narrowedEditWrittenAtItsKnight();
    void searchShowsTheFirstMatchAtOnce_data();
    void searchShowsTheFirstMatchAtOnce();
    void noMatchKeepsTheRecordShown();
    void undoOfAHiddenRecordListsItAgain_data();
    void undoOfAHiddenRecordListsItAgain();

private:
    // Returns the path of the written file, for tests that compare its bytes afterwards.
    QString start(const EditModel& m);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestWindowSearch::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestWindowSearch::cleanup() {
    // The window goes first: it was constructed with the dialogs and with a settings path inside
    // the directory, both of which are released after it.
    w.reset();
    dialogs.reset();
    dir.reset();
}

// Writes the model as a save file, starts the editor on it and shows the window.
QString TestWindowSearch::start(const EditModel& m) {
    const QString path = test::WriteFileAndSettings(dir->path(), m, QStringLiteral("Dinar01.vn2"));
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    // Active, not merely exposed, because the tests look at QApplication::focusWidget(). A failure
    // ends the run through qFatal, since QVERIFY returns without a value and cannot be used in a
    // function returning QString.
    if (!QTest::qWaitForWindowActive(w.get()))
        qFatal("the window is not active");
    return path;
}

void TestWindowSearch::ctrlF_data() {
    // The tab index to open, paired with the object name of the field that must hold the focus
    // after the shortcut.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("search");
    QTest::newRow("city page") << 0 << "txtCitySearch";
    QTest::newRow("knight page") << 1 << "txtManSearch";
    QTest::newRow("country page") << 2 << "txtCountrySearch";
}

void TestWindowSearch::ctrlF() {
    QFETCH(int, page);
    QFETCH(QString, search);
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentIndex(page);
    QWidget* list = pageTabs(w)->currentWidget()->findChild<platform::ListBox*>();
    QVERIFY(list);
    // The focus starts in the list, so finding it in the search field afterwards proves that the
    // shortcut moved it.
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keySequence(w.get(), QKeySequence::Find);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), search);
    // The cast relies on the name check above, which leaves the test on a mismatch.
    QCOMPARE(static_cast<QLineEdit*>(QApplication::focusWidget())->placeholderText(),
             QStringLiteral("検索"));
}

void TestWindowSearch::narrowedEditWrittenAtItsKnight() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // The name is in hiragana while the search is typed in half-width katakana, so the match has
    // to bridge both script and width. Index 123 carries 騎士No 124.
    m.knights[123].Name = QStringLiteral("さがすひと");
    const QString path = start(m);
    // Read before the edit, so that the expected bytes can be built from the file the editor
    // opened.
    const QByteArray before = test::ReadBytes(path);
    pageTabs(w)->setCurrentWidget(knightPage(w));
    knightPage(w)->focusSearch();
    QLineEdit* search = test::txt(knightPage(w), "txtManSearch");
    type(search, QStringLiteral("ｻｶﾞｽ"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(test::txt(knightPage(w), "txtKisiNo")->text(), QStringLiteral("124"));
    // The two bytes differ, so a swapped byte order would show: 0x0321 is stored as 21 03.
    test::uct(knightPage(w), "uctOffence")->setValue(0x0321);
    command(w, "cmdUpdate")->click();

    // Knight records of a save file start at 763, 85 bytes each; Offence is at 31, low byte first.
    const qsizetype at = 763 + 85 * 123 + 31;
    // The offset comes to 763 + 10455 + 31 = 11249. Comparing the whole file also proves that no
    // byte outside these two changed.
    QByteArray expected = before;
    expected[at] = '\x21';
    expected[at + 1] = '\x03';
    QCOMPARE(test::ReadBytes(path), expected);
}

void TestWindowSearch::searchShowsTheFirstMatchAtOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kisiNo");
    QTest::newRow("its number") << "235"
                                << "235";
    // "騎士2" matches 騎士2 and 騎士20 to 騎士29 and more: the first of them, in list order.
    QTest::newRow("a name shared by many") << "騎士2"
                                           << "3";
}

// No Enter: the page follows the list as the search narrows it.
void TestWindowSearch::searchShowsTheFirstMatchAtOnce() {
    QFETCH(QString, typed);
    QFETCH(QString, kisiNo);
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    // Neither expected number is 1, so the later check cannot pass on the record shown at the
    // start.
    QCOMPARE(test::txt(knightPage(w), "txtKisiNo")->text(), QStringLiteral("1"));
    type(test::txt(knightPage(w), "txtManSearch"), typed);
    QCOMPARE(test::txt(knightPage(w), "txtKisiNo")->text(), kisiNo);
    const platform::ListBox* list = test::lst(knightPage(w), "lstMan");
    // Rows keep their numbers while hidden, so the selected index can be passed straight to
    // isRowHidden.
    QVERIFY(!list->isRowHidden(list->listIndex()));
}

void TestWindowSearch::noMatchKeepsTheRecordShown() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentWidget(cityPage(w));
    platform::ListBox* list = test::lst(cityPage(w), "lstCity");
    // An entry other than the first, so that falling back to row 0 would be noticed.
    list->setListIndex(4);
    const QString shown = test::uct(cityPage(w), "uctMoney")->text();
    type(test::txt(cityPage(w), "txtCitySearch"), QStringLiteral("該当なし"));
    // With every row hidden there is no first shown row, which is reported as -1, yet the
    // selection below stays at 4.
    QCOMPARE(list->firstShownRow(), -1);
    QCOMPARE(cityPage(w)->selectedRecord(), 4);
    QCOMPARE(test::uct(cityPage(w), "uctMoney")->text(), shown);
    auto* none = list->findChild<QLabel*>(QStringLiteral("lblNoMatch"));
    // The pointer is tested first, so a missing label fails the check instead of being
    // dereferenced.
    QVERIFY(none && none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("一致する項目がありません"));
    test::txt(cityPage(w), "txtCitySearch")->clear();
    QVERIFY(!none->isVisible());
    QCOMPARE(cityPage(w)->selectedRecord(), 4);
}

void TestWindowSearch::undoOfAHiddenRecordListsItAgain_data() {
    QTest::addColumn<bool>("undo");
    QTest::newRow("undo") << true;
    QTest::newRow("redo") << false;
}

// The edit to row 4 is made while its entry is listed, then a search hides it. Stepping through
// the history must clear that search and select the row again, in either direction.
void TestWindowSearch::undoOfAHiddenRecordListsItAgain() {
    QFETCH(bool, undo);
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    platform::ListBox* list = test::lst(knightPage(w), "lstMan");
    list->setListIndex(4); // 騎士No 5
    test::uct(knightPage(w), "uctOffence")->setValue(7);
    w->document().endTyping();
    // The redo row takes the edit back before searching, so that there is a step left to redo.
    if (!undo)
        w->document().undo();
    // Another knight found by the search, and a country filter that hides knight 5 as well.
    type(test::txt(knightPage(w), "txtManSearch"), QStringLiteral("100"));
    QCOMPARE(test::txt(knightPage(w), "txtKisiNo")->text(), QStringLiteral("100"));
    // Confirms the starting condition: without a hidden row, the checks after the undo or redo
    // would prove nothing about listing it again.
    QVERIFY(list->isRowHidden(4));
    if (undo)
        w->document().undo();
    else
        w->document().redo();
    QCOMPARE(test::txt(knightPage(w), "txtManSearch")->text(), QString());
    QCOMPARE(test::cmb(knightPage(w), "cmbManFilter")->currentIndex(), 0);
    QCOMPARE(test::txt(knightPage(w), "txtKisiNo")->text(), QStringLiteral("5"));
    QCOMPARE(list->listIndex(), 4);
    QVERIFY(!list->isRowHidden(4));
}

// Supplies main with a QApplication. The moc file is included below because the Q_OBJECT class is
// defined in this source file, not in a header.
QTEST_MAIN(TestWindowSearch)
#include "tst_windowsearch.moc"
