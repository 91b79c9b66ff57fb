// The window guarding the user's edits: unwritten edits asked about, each list entry on its own
// record, the wheel, keyboard stepping, tab order and tooltips, through frmMain and scripted
// dialogs on files made for the test.
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>

#include "mainwindow/frmmain.h"
#include "support/modelfile.h"
#include "support/window.h"

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;
using platform::Answer;
using Action = std::function<void(frmMain&)>;
// QFETCH and addColumn carry values through QVariant, so a std::function row value needs a
// metatype. The macro specialises a Qt template and has to stay at global scope, ahead of the
// first use of the type.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(std::vector<Answer>)

namespace {

// Compared letter for letter with what the window passes to the dialogs. Closing asks whether to
// write and offers three answers; reloading and opening ask whether to discard and offer two.
const QString AskClose = QStringLiteral("変更が書き込まれていません。書き込みますか？");
const QString AskDiscard = QStringLiteral("変更が書き込まれていません。変更を破棄しますか？");
const QString WriteDone = QStringLiteral("書込完了!!");

// Offsets of the save file, spelled out here so that the test does not borrow the editor's table.
constexpr qint64 SvKnight = 763, SvCity = 98194, SvCountry = 159728;
// A byte's place is table start + record index * stride + place in the record. The money of city 9
// is at 98194 + 9 * 2797 + 19 = 123386.
constexpr qint64 KnightStride = 85, CityStride = 2797, CountryStride = 467;
constexpr qint64 OffenceAt = 31, MoneyAt = 19, FirstItemAt = 47;

// Returns the offsets in ascending order, so an expected list must be sorted the same way. Only
// the common length is compared; a difference in size does not appear in the result.
QList<qint64> differences(const QByteArray& a, const QByteArray& b) {
    QList<qint64> out;
    for (qint64 i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << i;
    return out;
}

// Selecting everything first makes the first key replace the old text instead of adding to it. The
// keys arrive one at a time, so the field passes through 1 and 12 on the way to 123. They go
// straight to the inner text box, whether or not it has the focus.
void typeInto(uctUDText* field, const QString& text) {
    field->textBox()->selectAll();
    QTest::keyClicks(field->textBox(), text);
}

// The point is one pixel below the top edge, which puts it in the upper half whatever the height
// of the arrow widget. Press and release use the same point.
void clickUpperArrow(uctUDText* field) {
    QWidget* arrows = field->arrowButton();
    QTest::mousePress(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 1));
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 1));
}

// The name Tab order shows for a widget: a numeric field by its own name, a tab bar as "tabs".
QString focusName(QWidget* w) {
    // The keyboard focus of a numeric field sits in its inner text box, so the name to report is
    // that of the parent.
    if (auto* field = qobject_cast<uctUDText*>(w->parentWidget()))
        return field->objectName();
    if (qobject_cast<QTabBar*>(w))
        return QStringLiteral("tabs");
    return w->objectName();
}

} // namespace

// QtTest runs a _data slot once, before init() of its first row, then init(), the test and
// cleanup() for each row. A _data slot therefore has no directory, dialogs or window to use, and
// no state passes from one row to the next through the members.
class TestEdits : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void whatCountsAsAnEdit_data();
    void whatCountsAsAnEdit();
    void closeQuestion_data();
    void closeQuestion();
    void reloadQuestion_data();
    void reloadQuestion();
    void openQuestion_data();
    void openQuestion();
    void noQuestionWithoutEdits();
    void sameNamedRecordsWrittenAtOwnOffsets();
    void reloadKeepsSameNamedRecord();
    void wheelWithoutFocus_data();
    void wheelWithoutFocus();
    void stepKeys_data();
    void stepKeys();
    void tabOrder_data();
    void tabOrder();
    void writtenValuesShownAsTheFileHolds();
    void longKnightNameTooltip();
    void knightSlotTooltip_data();
    void knightSlotTooltip();

private:
    QString start(const EditModel& m, const QString& name = QStringLiteral("Dinar01.vn2"));
    // Members are destroyed in reverse order, so the window goes before the dialogs it refers to
    // and before the directory holding its files. Keep the window declared last.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

// The window is not made here, because each test first shapes the model that start() writes to
// disk.
void TestEdits::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestEdits::cleanup() {
    // The window was given a reference to the dialogs, so it must be gone before they are. QtTest
    // calls this after a failed check too, when a window may still be open with unwritten edits.
    w.reset();
    dialogs.reset();
    dir.reset();
}

// Writes the model as a file, starts the editor on it and shows the window; returns the path.
QString TestEdits::start(const EditModel& m, const QString& name) {
    // The window is never handed this path: it gets only the settings file in the same directory
    // and finds the data file through it. That is why the settings must be on disk before the
    // window is built.
    const QString path = test::WriteFileAndSettings(dir->path(), m, name);
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    return path;
}

// Each row is an action on a freshly loaded window, with the answer to whether anything then
// differs from the file.
void TestEdits::whatCountsAsAnEdit_data() {
    QTest::addColumn<int>("storedMoney"); // city 0's money in the file
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("edited");
    // Passing through the Action parameter turns each lambda into the column's type. Streamed
    // directly, a lambda would have its own type, which does not match the column.
    const auto row = [](const char* name, int money, Action a, bool edited) {
        QTest::newRow(name) << money << a << edited;
    };
    row(
        "nothing", 1000, [](frmMain&) {}, false);
    row(
        "selecting records only", 1000,
        [](frmMain& m) {
            // Changing the selection refills the fields of the page from another record. Those
            // changes come from the program and must not be taken for the user's.
            lst(knightPage(m), "lstMan")->setListIndex(5);
            lst(cityPage(m), "lstCity")->setListIndex(3);
            lst(countryPage(m), "lstCountry")->setListIndex(2);
            lst(cityPage(m), "lstCity")->setListIndex(0);
        },
        false);
    row(
        "typing a new value", 1000,
        [](frmMain& m) { typeInto(uct(cityPage(m), "uctMoney"), "123"); }, true);
    // The field holds 1, 10 and 100 before it is back at 1000, so edits must be judged by the
    // value reached and not by the fact that it changed.
    row(
        "typing the shown value", 1000,
        [](frmMain& m) { typeInto(uct(cityPage(m), "uctMoney"), "1000"); }, false);
    row(
        "typing a value, then the shown one back", 1000,
        [](frmMain& m) {
            typeInto(uct(cityPage(m), "uctMoney"), "123");
            typeInto(uct(cityPage(m), "uctMoney"), "1000");
        },
        false);
    // Unwritten means "differs from the file", whatever the history holds.
    row(
        "a value, then the shown one back as a second step", 1000,
        [](frmMain& m) {
            typeInto(uct(cityPage(m), "uctMoney"), "123");
            // Another record and back: the next typing is a step of its own.
            lst(cityPage(m), "lstCity")->setListIndex(1);
            // Leaving the record and returning ends the first step. Without this the second typing
            // could join the first, and the row would repeat the one before it.
            lst(cityPage(m), "lstCity")->setListIndex(0);
            typeInto(uct(cityPage(m), "uctMoney"), "1000");
            // The row proves something only if the history really holds two steps while the data
            // equals the file. A QVERIFY here would return from the lambda alone, and the test
            // would run on; qFatal ends the program.
            if (m.document().stepCount() != 2)
                qFatal("not two steps");
        },
        false);
    row(
        "an arrow", 1000, [](frmMain& m) { clickUpperArrow(uct(knightPage(m), "uctOffence")); },
        true);
    row(
        "a Max button", 1000, [](frmMain& m) { cmd(cityPage(m), "cmdCity")->click(); }, true);
    row(
        "a pick list", 1000,
        [](frmMain& m) {
            auto* list = cmb(knightPage(m), "cmbClass");
            // Picks an entry other than the current one whatever the model holds, since setting
            // the same index again would be no edit.
            list->setListIndex(list->listIndex() == 3 ? 4 : 3);
        },
        true);
    // A click toggles the box, so the result differs from the file whichever state was stored.
    row(
        "the check box", 1000, [](frmMain& m) { chk(countryPage(m), "chkNaiseiF")->click(); },
        true);
    row(
        "the play year", 1000, [](frmMain& m) { typeInto(uct(countryPage(m), "uctYYYY"), "1210"); },
        true);
    row(
        "the play country", 1000,
        [](frmMain& m) { cmb(countryPage(m), "cmbPlayCountry")->setListIndex(5); }, true);
    row(
        "an edit of a record left since", 1000,
        [](frmMain& m) {
            // The page ends up showing knight 5, which is untouched. The edit of knight 3 must
            // still count, so looking at the fields on display is not enough.
            lst(knightPage(m), "lstMan")->setListIndex(3);
            typeInto(uct(knightPage(m), "uctOffence"), "300");
            lst(knightPage(m), "lstMan")->setListIndex(5);
        },
        true);
    // The field's maximum is 50000. Merely showing 60000 must neither clamp it nor mark the file
    // as edited.
    row(
        "a stored value outside the limits shown", 60000, [](frmMain&) {}, false);
    // 50000 is a valid entry, but the file holds 60000, so it is a real change. A comparison with
    // the stored value clamped to the limit would miss it.
    row(
        "the limit typed over a value outside them", 60000,
        [](frmMain& m) { typeInto(uct(cityPage(m), "uctMoney"), "50000"); }, true);
    // The limit applies to typing, not to loading. Once 5 has replaced the stored 60000, typing
    // 60000 again does not bring the file's value back, so the edit remains.
    row(
        "the value outside the limits typed back", 60000,
        [](frmMain& m) {
            typeInto(uct(cityPage(m), "uctMoney"), "5");
            typeInto(uct(cityPage(m), "uctMoney"), "60000");
        },
        true);
}

void TestEdits::whatCountsAsAnEdit() {
    QFETCH(int, storedMoney);
    QFETCH(Action, action);
    QFETCH(bool, edited);
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // Has to be set before start(), which writes the model to disk. City 0 is the one shown after
    // loading, so the check below needs no selection.
    m.cities[0].Money = storedMoney;
    start(m);
    // Shown as stored, also outside the limits.
    QCOMPARE(uct(cityPage(w), "uctMoney")->value(), double(storedMoney));
    action(*w);
    // The same state is read in three ways: from the window's own query, from the modified flag,
    // and from whether closing asks. All three must agree in each row.
    QCOMPARE(w->HasUnwrittenEdits(), edited);
    QCOMPARE(w->isWindowModified(), edited); // the title's "*"
    w->close(); // nothing queued: a question is answered キャンセル
    QCOMPARE(dialogs->questions.size(), edited ? 1u : 0u);
    // A clean window closes at once. An edited one gets the answer キャンセル and has to stay open.
    QCOMPARE(w->isVisible(), edited);
}

// After 書込 the page shows what the file holds, not the text typed: 12.5 is stored as 12 and 13.5
// as 14 (halves to the even neighbour), 007 as 7.
void TestEdits::writtenValuesShownAsTheFileHolds() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    lst(knightPage(w), "lstMan")->setListIndex(4);
    // The three fields cover the ways in which typed text and stored number can part: rounding
    // down, rounding up, and leading zeros.
    typeInto(uct(knightPage(w), "uctMp"), QStringLiteral("12.5"));
    typeInto(uct(knightPage(w), "uctMaxMp"), QStringLiteral("13.5"));
    typeInto(uct(knightPage(w), "uctOffence"), QStringLiteral("007"));
    command(w, "cmdUpdate")->click();
    QCOMPARE(dialogs->messages, QStringList{WriteDone});
    // Knight 4 of a save: record 763 + 85 * 4; Mp at 45, MaxMp at 47, Offence at 31.
    const QByteArray file = test::ReadBytes(path);
    // The record starts at 763 + 340 = 1103, so Mp is read at 1148. Each value is two bytes with
    // the low one first, hence 0C 00 for 12.
    const qint64 k = 763 + 85 * 4;
    QCOMPARE(file.mid(k + 45, 2), QByteArray("\x0C\x00", 2));
    QCOMPARE(file.mid(k + 47, 2), QByteArray("\x0E\x00", 2));
    QCOMPARE(file.mid(k + 31, 2), QByteArray("\x07\x00", 2));
    for (const auto& [name, shown] :
         {std::pair("uctMp", "12"), std::pair("uctMaxMp", "14"), std::pair("uctOffence", "7")}) {
        // The text itself is compared, because the number behind "007" is 7 before the write as
        // well and would not show whether the field was refreshed. Bold type marks an unwritten
        // edit.
        QLineEdit* box = uct(knightPage(w), name)->textBox();
        QCOMPARE(box->text(), QString::fromLatin1(shown));
        QVERIFY2(!box->font().bold(), name); // as the file holds it: no edit
    }
    QVERIFY(!w->isWindowModified());
}

void TestEdits::closeQuestion_data() {
    QTest::addColumn<int>("how"); // 0 "閉じる", 1 "終了", 2 the close box
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("writeFails"); // the file is gone when the answer is 書込
    // The position in this array is the value of the "how" column, and the texts serve only to
    // name the rows. Reordering them means changing the branches in closeQuestion() too.
    const std::array<const char*, 3> hows{"閉じる", "終了", "close box"};
    for (int how = 0; how < 3; ++how) {
        const QByteArray h(hows[static_cast<std::size_t>(how)]);
        QTest::newRow(h + ", 書込") << how << Answer::Write << true << true << false;
        QTest::newRow(h + ", 破棄") << how << Answer::Discard << true << false << false;
        QTest::newRow(h + ", キャンセル") << how << Answer::Cancel << false << false << false;
    }
    // When the write fails the window must not close, or the edit would be lost with it.
    QTest::newRow("閉じる, 書込 failing") << 0 << Answer::Write << false << false << true;
}

// Edits one value, closes in the way the row names, and checks the question, the window and the
// bytes on disk.
void TestEdits::closeQuestion() {
    QFETCH(int, how);
    QFETCH(Answer, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    QFETCH(bool, writeFails);
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    typeInto(uct(cityPage(w), "uctMoney"), QStringLiteral("123"));
    // The file goes only after it has been loaded and edited, so that the failure strikes the
    // write and not the load.
    if (writeFails)
        QVERIFY(QFile::remove(path));
    // The answer is queued first, because the question is asked and answered inside the click,
    // trigger or close call below.
    dialogs->answerQuestion(answer);
    if (how == 0)
        command(w, "cmdClose")->click();
    else if (how == 1)
        action(w, "close")->trigger();
    else
        w->close();
    QCOMPARE(dialogs->questions.size(), 1u);
    QCOMPARE(dialogs->questions[0].text, AskClose);
    QCOMPARE(dialogs->questions[0].buttons,
             (std::vector<Answer>{Answer::Write, Answer::Discard, Answer::Cancel}));
    QCOMPARE(w->isVisible(), !closed);
    // The single message must be something other than the success text, and the failed write must
    // not have created the file anew.
    if (writeFails) {
        QCOMPARE(dialogs->messages.size(), 1); // why the write failed
        QVERIFY(!dialogs->messages.contains(WriteDone));
        QVERIFY(!QFile::exists(path));
    }
    // With the file gone there is nothing to read; the old bytes stand in, and neither comparison
    // below runs in that row.
    const QByteArray after = writeFails ? before : test::ReadBytes(path);
    if (written) {
        // 1000 is 0x03E8, stored as E8 03, and 123 is 0x007B, stored as 7B 00. Both bytes change,
        // at 98213 and 98214, and no other byte of the file may.
        QCOMPARE(differences(before, after),
                 (QList<qint64>{SvCity + MoneyAt, SvCity + MoneyAt + 1}));
        QCOMPARE(after.mid(SvCity + MoneyAt, 2), QByteArray("\x7B\x00", 2));
        QCOMPARE(dialogs->messages, QStringList{WriteDone});
    } else if (!writeFails) {
        QCOMPARE(after, before);
        QVERIFY(dialogs->messages.isEmpty());
    }
    // Whether the user cancelled or the write failed, the typed value and its unwritten state must
    // survive.
    if (!closed) {
        QCOMPARE(uct(cityPage(w), "uctMoney")->value(), 123.0);
        QVERIFY(w->HasUnwrittenEdits());
    }
}

// Yes agrees to discard and gives the file's 1000 again; No leaves the typed 123 in place.
void TestEdits::reloadQuestion_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<double>("moneyAfter");
    QTest::newRow("drop them") << Answer::Yes << 1000.0;
    QTest::newRow("keep them") << Answer::No << 123.0;
}

void TestEdits::reloadQuestion() {
    QFETCH(Answer, answer);
    QFETCH(double, moneyAfter);
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    typeInto(uct(cityPage(w), "uctMoney"), QStringLiteral("123"));
    dialogs->answerQuestion(answer);
    command(w, "cmdRead")->click();
    QCOMPARE(dialogs->questions.size(), 1u);
    QCOMPARE(dialogs->questions[0].text, AskDiscard);
    QCOMPARE(dialogs->questions[0].buttons, (std::vector<Answer>{Answer::Yes, Answer::No}));
    QCOMPARE(uct(cityPage(w), "uctMoney")->value(), moneyAfter);
    // Only the answer No leaves something unwritten; after a reread the data and the file are the
    // same.
    QCOMPARE(w->HasUnwrittenEdits(), answer == Answer::No);
    QCOMPARE(test::ReadBytes(path), before);
    // Rereading uses the file already open, so no open dialog may appear.
    QCOMPARE(dialogs->openCount, 0);
}

void TestEdits::openQuestion_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("chooseOther"); // else the open dialog is cancelled
    QTest::addColumn<int>("openCount");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("moneyAfter");
    // The title's mark: the edits kept are still unwritten.
    QTest::newRow("keep the edits") << Answer::No << true << 0 << "Dinar01.vn2]*" << 123.0;
    // Agreeing to discard is not enough to lose the edits: they go only when another file is
    // really opened, so cancelling the dialog leaves 123 and the title mark.
    QTest::newRow("drop them, then cancel the dialog")
        << Answer::Yes << false << 1 << "Dinar01.vn2]*" << 123.0;
    QTest::newRow("drop them, open another") << Answer::Yes << true << 1 << "Dinar02.vn2]" << 777.0;
}

void TestEdits::openQuestion() {
    QFETCH(Answer, answer);
    QFETCH(bool, chooseOther);
    QFETCH(int, openCount);
    QFETCH(QString, caption);
    QFETCH(double, moneyAfter);
    EditModel other = test::MakePlausibleModel(DataFileKind::Save);
    // 777 differs from both the stored 1000 and the typed 123, so the value shown at the end tells
    // which of the three outcomes took place.
    other.cities[0].Money = 777;
    const QString otherPath = dir->filePath(QStringLiteral("Dinar02.vn2"));
    QVERIFY(test::WriteBytes(otherPath, test::MakeFileBytes(other)));
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    typeInto(uct(cityPage(w), "uctMoney"), QStringLiteral("123"));
    dialogs->answerQuestion(answer);
    if (chooseOther)
        dialogs->answerOpen(otherPath);
    else
        dialogs->cancelOpen();
    action(w, "open")->trigger();
    QCOMPARE(dialogs->questions.size(), 1u);
    QCOMPARE(dialogs->questions[0].text, AskDiscard);
    QCOMPARE(dialogs->openCount, openCount);
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ [%1").arg(caption));
    QCOMPARE(uct(cityPage(w), "uctMoney")->value(), moneyAfter);
    // None of the three paths may write to the first file, not even the one that leaves it for
    // another.
    QCOMPARE(test::ReadBytes(path), before);
}

// Rereads, opens the same file again and closes, all without an edit. The question list is checked
// once at the end and so covers all three commands.
void TestEdits::noQuestionWithoutEdits() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    lst(cityPage(w), "lstCity")->setListIndex(4);
    command(w, "cmdRead")->click();
    // Rereading keeps the selected row; it does not fall back to the first city.
    QCOMPARE(lst(cityPage(w), "lstCity")->listIndex(), 4);
    dialogs->answerOpen(path);
    action(w, "open")->trigger();
    QCOMPARE(dialogs->openCount, 1);
    command(w, "cmdClose")->click();
    QVERIFY(dialogs->questions.empty());
    QVERIFY(!w->isVisible());
    QCOMPARE(test::ReadBytes(path), before);
}

void TestEdits::sameNamedRecordsWrittenAtOwnOffsets() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[37].Name = m.knights[200].Name = QStringLiteral("コピヴィ・メア");
    // Two kinds of clash are set up: equal names and empty names. A list entry must lead to its
    // record by position, since the text cannot tell such records apart.
    m.knights[50].Name.clear();
    m.knights[51].Name.clear();
    m.cities[4].CityName = m.cities[9].CityName = QStringLiteral("双子都市");
    m.countries[1].CountryName = m.countries[3].CountryName = QStringLiteral("同名国");
    const QString path = start(m);
    const QByteArray before = test::ReadBytes(path);
    auto& knights = *knightPage(w);
    // The later record of each pair is edited first. A lookup by name that stops at the first
    // match would then open knight 37 in place of 200 and fail at the index check.
    const std::array<std::pair<int, int>, 4> knightEdits{
        {{200, 300}, {37, 301}, {51, 302}, {50, 303}}};
    for (const auto& [row, value] : knightEdits) {
        lst(knights, "lstMan")->setListIndex(row);
        QCOMPARE(knights.index(), row);
        // The model gives knight n an offence of 20 + n, so 220 proves that the fields were filled
        // from knight 200 and not from its namesake 37, which has 57.
        QCOMPARE(uct(knights, "uctOffence")->value(), double(20 + row)); // that knight's own value
        typeInto(uct(knights, "uctOffence"), QString::number(value));
    }
    lst(cityPage(w), "lstCity")->setListIndex(9);
    typeInto(uct(cityPage(w), "uctMoney"), QStringLiteral("4660")); // 0x1234
    lst(countryPage(w), "lstCountry")->setListIndex(3);
    QCOMPARE(itemField(countryPage(w), 0)->value(), 9.0);
    typeInto(itemField(countryPage(w), 0), QStringLiteral("200"));
    command(w, "cmdUpdate")->click();
    QCOMPARE(dialogs->messages, QStringList{WriteDone});
    const QByteArray after = test::ReadBytes(path);
    const auto offence = [](int k) { return SvKnight + k * KnightStride + OffenceAt; };
    const qint64 money = SvCity + 9 * CityStride + MoneyAt;
    const qint64 item = SvCountry + 3 * CountryStride + FirstItemAt;
    // Knights come first by number, then the city, then the country, as the tables lie in the
    // file. An offence changes both bytes: knight 37 goes from 57 (39 00) to 301 (2D 01). The item
    // takes one byte, so it adds a single offset.
    QCOMPARE(
        differences(before, after),
        (QList<qint64>{offence(37), offence(37) + 1, offence(50), offence(50) + 1, offence(51),
                       offence(51) + 1, offence(200), offence(200) + 1, money, money + 1, item}));
    for (const auto& [row, value] : knightEdits) {
        // Subtracting 256 leaves the low byte only for values from 256 to 511, whose high byte is
        // 1. New values in knightEdits must stay in that range.
        QCOMPARE(after[offence(row)], char(value - 256)); // 300 is 0x012C: 2C 01
        QCOMPARE(after[offence(row) + 1], '\x01');
    }
    QCOMPARE(after.mid(money, 2), QByteArray("\x34\x12", 2));
    QCOMPARE(after[item], char(200));
}

void TestEdits::reloadKeepsSameNamedRecord() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[37].Name = m.knights[200].Name = QStringLiteral("コピヴィ・メア");
    m.cities[4].CityName = m.cities[9].CityName = QStringLiteral("双子都市");
    start(m);
    // The second of the two namesakes is selected. Restoring the selection by name would land on
    // knight 37 and show an offence of 57, not 220.
    lst(knightPage(w), "lstMan")->setListIndex(200);
    lst(cityPage(w), "lstCity")->setListIndex(9);
    command(w, "cmdRead")->click();
    QCOMPARE(lst(knightPage(w), "lstMan")->listIndex(), 200);
    QCOMPARE(knightPage(w)->index(), 200);
    QCOMPARE(uct(knightPage(w), "uctOffence")->value(), 220.0);
    QCOMPARE(cityPage(w)->index(), 9);
    QCOMPARE(uct(cityPage(w), "uctMoney")->value(), double(m.cities[9].Money));
}

void TestEdits::wheelWithoutFocus_data() {
    QTest::addColumn<bool>("pickList"); // else a number field
    QTest::addColumn<bool>("focused");
    QTest::newRow("pick list without focus") << true << false;
    QTest::newRow("number field without focus") << false << false;
    QTest::newRow("pick list with focus") << true << true;
    QTest::newRow("number field with focus") << false << true;
}

void TestEdits::wheelWithoutFocus() {
    QFETCH(bool, pickList);
    QFETCH(bool, focused);
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    lst(knightPage(w), "lstMan")->setListIndex(10); // class 10, offence 30
    w->activateWindow();
    // A widget reports the focus only in an active window, and activation comes from the window
    // system with a delay, so it has to be waited for.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QWidget* target = pickList ? static_cast<QWidget*>(cmb(knightPage(w), "cmbClass"))
                               : static_cast<QWidget*>(uct(knightPage(w), "uctOffence"));
    // In the rows without focus another control takes it explicitly, so that the target surely
    // does not hold it by default.
    QWidget* focus = focused ? target : command(w, "cmdClose");
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    const QPoint at = target->rect().center();
    // An angle of 120 is one notch of a common wheel, turned away from the user, and so one step
    // up.
    QWheelEvent up(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    // Cleared first, so that an accepted event afterwards means that something handled it.
    up.setAccepted(false);
    QApplication::sendEvent(target, &up);
    QCOMPARE(up.isAccepted(), focused); // an unfocused control leaves the wheel to scroll
    const int classIndex = cmb(knightPage(w), "cmbClass")->listIndex();
    const double offence = uct(knightPage(w), "uctOffence")->value();
    // The list may order its classes differently from their numbers, so the starting row is looked
    // up through the stored number 10. Any other row counts as a move, whichever way the wheel
    // steps.
    if (pickList)
        QCOMPARE(classIndex != cmb(knightPage(w), "cmbClass")->findDataWord(10), focused);
    else
        QCOMPARE(offence, focused ? 31.0 : 30.0);
    QCOMPARE(w->HasUnwrittenEdits(), focused);
}

void TestEdits::stepKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes"); // as many Change as the arrows raise for the same steps
    QTest::addColumn<bool>("arrowsOff");
    QTest::newRow("Up") << 100 << int(Qt::Key_Up) << 101 << 1 << false;
    QTest::newRow("Down") << 100 << int(Qt::Key_Down) << 99 << 1 << false;
    QTest::newRow("Up at the maximum") << 50000 << int(Qt::Key_Up) << 50000 << 0 << false;
    QTest::newRow("Down at the minimum") << 0 << int(Qt::Key_Down) << 0 << 0 << false;
    QTest::newRow("Page Up") << 100 << int(Qt::Key_PageUp) << 110 << 10 << false;
    QTest::newRow("Page Down") << 100 << int(Qt::Key_PageDown) << 90 << 10 << false;
    // A page key acts as ten single steps, and steps beyond the limit raise no Change. From 49995
    // only five of the ten take effect, ending at 50000.
    QTest::newRow("Page Up near the maximum")
        << 49995 << int(Qt::Key_PageUp) << 50000 << 5 << false;
    QTest::newRow("Page Down near the minimum") << 3 << int(Qt::Key_PageDown) << 0 << 3 << false;
    // Switching the arrows off must stop the keys as well, or a locked field could still be
    // changed from the keyboard.
    QTest::newRow("Up with the arrows off") << 100 << int(Qt::Key_Up) << 100 << 0 << true;
    QTest::newRow("Page Down with the arrows off")
        << 100 << int(Qt::Key_PageDown) << 100 << 0 << true;
}

void TestEdits::stepKeys() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(int, changes);
    QFETCH(bool, arrowsOff);
    // The fetched column named start hides the method of the same name, hence the explicit this.
    this->start(test::MakePlausibleModel(DataFileKind::Save));
    uctUDText* money = uct(cityPage(w), "uctMoney");
    // Set before the spy is attached, so that a Change raised by this call is not counted with
    // those of the key.
    money->setValue(start);
    money->setArrowsEnabled(!arrowsOff);
    QSignalSpy changed(money, &uctUDText::Change);
    QTest::keyClick(money->textBox(), static_cast<Qt::Key>(key));
    QCOMPARE(money->value(), double(expected));
    QCOMPARE(money->text(), QString::number(expected));
    QCOMPARE(changed.count(), changes);
}

// The page column is the index in the window's tab bar: 0 city, 1 knight, 2 country. Each list
// names every stop in order, so a control added to a page needs its entry here too.
void TestEdits::tabOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("knight page") << 1
                                 << QStringList{"txtManSearch",  "cmbManFilter", "cmbManCityFilter",
                                                "lstMan",        "txtManName",   "uctLv",
                                                "uctExp",        "cmdExp",       "uctOffence",
                                                "uctDefence",    "uctMagic",     "uctMDefence",
                                                "uctInt",        "uctAgi",       "uctMove",
                                                "uctUnn",        "cmdStatus",    "uctHp",
                                                "uctMaxHp",      "uctMp",        "uctMaxMp",
                                                "cmdHpMp",       "uctSennou",    "cmbChii",
                                                "cmbStatus",     "cmbClass",     "cmbSyozai",
                                                "cmdMoveKnight", "cmbSyozoku"};
    QStringList city{"txtCitySearch", "lstCity",        "txtCityName", "cmbCitySyozoku",
                     "uctBougyodo",   "uctChikusekiMP", "uctMoney",    "uctFood",
                     "cmdCity",       "tabs",           "uctSensi",    "uctMadousi",
                     "uctSouryo",     "uctTouzoku",     "cmdHeika",    "uctSuraimu",
                     "uctGoburinn",   "uctHapii",       "uctRizard",   "uctSukeruton",
                     "uctZonbi",      "uctWaito",       "cmdHeika2"};
    // The slots sit on a tab that is not in front, yet they belong to the order between the last
    // button and the end of the page.
    for (int k = 0; k < 80; ++k)
        city << QStringLiteral("uctSyozokuKisiNo_%1").arg(k);
    QTest::newRow("city page") << 0 << city;
    QStringList country{"txtCountrySearch", "lstCountry", "txtCountryName"};
    for (int t = 0; t < 16; ++t)
        country << QStringLiteral("tab_%1").arg(t);
    for (int j = 0; j < 127; ++j)
        country << QStringLiteral("uctItem_%1").arg(j);
    country << "chkNaiseiF"
            << "cmdItemMax"
            << "cmbPlayCountry"
            << "uctYYYY"
            << "uctMM";
    QTest::newRow("country page") << 2 << country;
}

void TestEdits::tabOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    start(test::MakePlausibleModel(DataFileKind::Save));
    QWidget* p = pageTabs(w)->widget(page);
    // Every control made, hidden tabs included, as each would be once shown.
    auto* records = qobject_cast<pages::RecordPage*>(p);
    QVERIFY(records);
    records->ensureBuilt();
    // The walk begins at the expected first control, and the focus chain is a ring, so it ends on
    // coming back to it.
    QWidget* first = p->findChild<QWidget*>(order.first());
    QVERIFY(first);
    // Every control of the page that Tab reaches, in the order Tab goes (a widget whose focus
    // goes to another, and a helper the tab bar hides, Tab passes by).
    QStringList seen;
    QWidget* at = first;
    do {
        // The chain runs through the whole window, so widgets outside the page are skipped.
        // isHidden() is asked and not isVisible(), because controls on a tab at the back are not
        // visible although nothing has hidden them individually.
        if (p->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && !at->isHidden() &&
            !at->focusProxy())
            seen << focusName(at);
        at = at->nextInFocusChain();
    } while (at != first);
    // A failed comparison of lists reports only the first difference; the full order found is
    // printed to make it usable.
    if (seen != order)
        qWarning() << seen;
    QCOMPARE(seen, order);
}

void TestEdits::longKnightNameTooltip() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    const QString longName = QStringLiteral("コピヴィ・メアリアン");
    m.knights[0].Name = longName;
    // Once cut, the two names look alike in the list, and only the tooltip tells them apart.
    m.knights[1].Name = QStringLiteral("コピヴィ・メアリアヌ"); // differs at the end only
    start(m);
    pageTabs(w)->setCurrentWidget(knightPage(w));
    platform::ListBox* list = lst(knightPage(w), "lstMan");
    QTRY_VERIFY(list->isVisible());
    // Fonts differ between systems: where this one fits the name, the list is made narrower, so
    // that the name is surely cut while "騎士2" still fits.
    const int nameWidth = list->fontMetrics().horizontalAdvance(longName);
    // The difference between list and viewport is the part taken by the frame and the like. For a
    // list of 200, a viewport of 180 and a name of 120 the new width is 20 + 90 = 110, leaving 90
    // for the name.
    if (nameWidth <= list->viewport()->width())
        list->setFixedWidth(list->width() - list->viewport()->width() + nameWidth * 3 / 4);
    // The viewport follows the new width only when the resize has been processed, so the check
    // retries.
    QTRY_VERIFY(nameWidth > list->viewport()->width());
    // A cut entry yields its full text and one that fits yields an empty string.
    QCOMPARE(list->cutEntryText(0), longName);
    QCOMPARE(list->cutEntryText(1), m.knights[1].Name);
    QCOMPARE(list->cutEntryText(2), QString()); // "騎士2" fits
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(list->horizontalScrollBar()->maximum() > 0);
    // The row's rectangle is in viewport coordinates, so the event goes to the viewport and not to
    // the list itself.
    const QRect r = list->visualItemRect(list->item(0));
    QHelpEvent help(QEvent::ToolTip, r.center(), list->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(list->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), longName);
    // Pictures are taken only on request, into the directory the variable names. The short wait
    // gives the tooltip time to be painted before the whole screen is grabbed.
    if (qEnvironmentVariableIsSet("VN2_SHOT_DIR")) {
        QTest::qWait(300);
        const QString shot = qEnvironmentVariable("VN2_SHOT_DIR") + "/tooltip-name.png";
        QVERIFY(w->screen()->grabWindow(0).save(shot));
    }
}

void TestEdits::knightSlotTooltip_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed"); // empty: as loaded
    QTest::addColumn<QString>("tooltip");
    // City 0's slots 0-9 name knights 1-10; knight n has number n + 1 and the name 騎士n.
    QTest::newRow("first slot as loaded") << 0 << ""
                                          << "騎士No 1: 騎士0";
    QTest::newRow("tenth slot as loaded") << 9 << ""
                                          << "騎士No 10: 騎士9";
    QTest::newRow("empty slot") << 10 << ""
                                << "騎士No 0: この番号の騎士はいません";
    // Slot 79 is the last of the 80. Typing 123 must name knight 122 at once, before anything is
    // written.
    QTest::newRow("typed number") << 79 << "123"
                                  << "騎士No 123: 騎士122";
    QTest::newRow("typed number of no knight") << 3 << "300"
                                               << "騎士No 300: この番号の騎士はいません";
}

void TestEdits::knightSlotTooltip() {
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(QString, tooltip);
    start(test::MakePlausibleModel(DataFileKind::Save));
    uctUDText* field = knightSlot(cityPage(w), static_cast<std::size_t>(slot));
    // An empty text means that the slot is left as loaded, not that it is cleared.
    if (!typed.isEmpty())
        typeInto(field, typed);
    // What the number means comes first; an edited slot names the file's value below it.
    QCOMPARE(field->toolTip().section(QLatin1Char('\n'), 0, 0), tooltip);
    if (qEnvironmentVariableIsSet("VN2_SHOT_DIR") && slot == 0) {
        // The slots are on the second tab, which has to be in front before a tooltip can be shown
        // over one of them.
        cityTabs(cityPage(w))->setCurrentIndex(1);
        QTRY_VERIFY(field->isVisible());
        const QPoint c = field->textBox()->rect().center();
        QHelpEvent help(QEvent::ToolTip, c, field->textBox()->mapToGlobal(c));
        QApplication::sendEvent(field->textBox(), &help);
        // Here the whole tooltip is compared, not just its first line. That holds because the row
        // for slot 0 types nothing, so no line with the file's value follows.
        QTRY_COMPARE(QToolTip::text(), tooltip);
        QTest::qWait(300);
        const QString shot = qEnvironmentVariable("VN2_SHOT_DIR") + "/tooltip-slot.png";
        QVERIFY(w->screen()->grabWindow(0).save(shot));
    }
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp file, so the generated moc code has to be included after it.
QTEST_MAIN(TestEdits)
#include "tst_edits.moc"
