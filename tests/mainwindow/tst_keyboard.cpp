// The keyboard through the whole window: Tab and Shift+Tab round every control in screen order
// and back, on every page and file kind, and the shortcuts of the commands.
#include <QApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "support/modelfile.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// A control by the name the test expects: a number field's text box by the field's name, a tab
// bar by its tab widget's.
QString focusName(QWidget* w) {
    // Nothing has the focus, for example when the window is not active. A name is returned so that
    // the failure shows in the compared list instead of crashing.
    if (!w)
        return QStringLiteral("(none)");
    // In a number field the focus sits in the inner text box, so the field is found as its parent.
    // This test comes before the general case, which would give the text box's own name.
    if (auto* field = qobject_cast<uctUDText*>(w->parentWidget()))
        return field->objectName();
    if (auto* bar = qobject_cast<QTabBar*>(w))
        return bar->parentWidget()->objectName() + QStringLiteral(".tabs");
    // A control without an object name is shown by its class name, so an unexpected stop can still
    // be recognised in the output.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// These follow the page's controls in each round, so the expected orders end with them.
const QStringList Commands{"cmdUpdate", "cmdRead", "cmdClose"};
// The order is the assertion: Tab must visit the controls in exactly this sequence and Shift+Tab
// in the reverse one. A control added to the page that takes the focus needs its place here.
const QStringList KnightPage{"txtManSearch", "cmbManFilter", "cmbManCityFilter", "lstMan",
                             "txtManName",   "uctLv",        "uctExp",           "cmdExp",
                             "uctOffence",   "uctDefence",   "uctMagic",         "uctMDefence",
                             "uctInt",       "uctAgi",       "uctMove",          "uctUnn",
                             "cmdStatus",    "uctHp",        "uctMaxHp",         "uctMp",
                             "uctMaxMp",     "cmdHpMp",      "uctSennou",        "cmbChii",
                             "cmbStatus",    "cmbClass",     "cmbSyozai",        "cmdMoveKnight",
                             "cmbSyozoku"};
// The city page after its owner, up to the first tab of soldiers.
const QStringList CityStores{"uctBougyodo", "uctChikusekiMP", "uctMoney",
                             "uctFood",     "cmdCity",        "SSTab2.tabs"};
// The fields of the first tab under SSTab2, with cmdHeika closing the first group and cmdHeika2
// the second. The knight slots on the other tab are not visited while this one is shown.
const QStringList Soldiers{"uctSensi",   "uctMadousi",  "uctSouryo", "uctTouzoku", "cmdHeika",
                           "uctSuraimu", "uctGoburinn", "uctHapii",  "uctRizard",  "uctSukeruton",
                           "uctZonbi",   "uctWaito",    "cmdHeika2"};

} // namespace

// Lets the kind be stored in a QVariant, which addColumn and QFETCH need for a type of the
// program's own.
Q_DECLARE_METATYPE(DataFileKind)

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabGoesRound_data();
    void tabGoesRound();
    void tabGoesRoundWithoutAFile();
    void shortcuts();
    void shortcutsNeedAFile();

private:
    // Leaves the window loaded, shown and active with a file of this kind. Needs dir and dialogs
    // from init(), and sets path.
    void start(DataFileKind kind);
    // The controls Tab (or Shift+Tab) reaches from `from` until it is back there.
    QStringList walk(QWidget* from, bool forward);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
    // The file start() wrote, kept so that a test can read its bytes back after a write.
    QString path;
};

void TestKeyboard::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestKeyboard::cleanup() {
    // The window goes while the dialogs object it was given and the folder holding its file still
    // exist.
    w.reset();
    dialogs.reset();
    dir.reset();
}

void TestKeyboard::start(DataFileKind kind) {
    // The name matters as much as the bytes: the kind of a file is recognised from its name, so
    // each kind is written under a name of its own.
    const QString name = kind == DataFileKind::Save        ? "Dinar01.vn2"
                         : kind == DataFileKind::Scenario1 ? "SceDat1.vn2"
                                                           : "SceDat2.vn2";
    path = dir->filePath(name);
    QVERIFY(test::WriteBytes(path, test::MakeFileBytes(test::MakePlausibleModel(kind))));
    w = std::make_unique<frmMain>(*dialogs, dir->filePath("vn2edit.ini"));
    // The path is passed directly, so this start needs no settings file.
    w->Load(path);
    w->show();
    // Being shown is not enough here. QApplication::focusWidget() is null until the window is
    // active, and walk() sends its keys to that widget, so start() also waits for the activation.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

QStringList TestKeyboard::walk(QWidget* from, bool forward) {
    from->setFocus(Qt::OtherFocusReason);
    QStringList seen;
    // The limit ends a walk that never returns to its start, such as one caught in a smaller loop.
    // It lies far above the number of controls on any page listed here, and such a walk ends in
    // "(never back)".
    for (int i = 0; i < 400; ++i) {
        // Each key goes to the control that has the focus now, as it would from a real keyboard,
        // so a control that swallows Tab shows up as a repeated name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        // The starting control is not added to the list. From the tab bar through A and B and
        // back, the result is A, B.
        if (now == from)
            return seen;
        seen << focusName(now);
    }
    seen << QStringLiteral("(never back)");
    return seen;
}

void TestKeyboard::tabGoesRound_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order"); // after the page tabs, where each round starts

    // For a save the round goes from txtCityName straight to CityStores. The scenario rows below
    // have cmbCitySyozoku in between, because the city's country can be chosen only there.
    QTest::newRow("save, city page") << DataFileKind::Save << 0
                                     << QStringList{"txtCitySearch", "lstCity", "txtCityName"} +
                                            CityStores + Soldiers + Commands;
    QTest::newRow("save, knight page") << DataFileKind::Save << 1 << KnightPage + Commands;
    // Only one of the item tabs, tab_0, is a Tab stop, and it is followed by the eight items of
    // that tab. The other items are not visited.
    QTest::newRow("save, その他") << DataFileKind::Save << 2
                                  << QStringList{"txtCountrySearch",
                                                 "lstCountry",
                                                 "txtCountryName",
                                                 "tab_0",
                                                 "uctItem_0",
                                                 "uctItem_1",
                                                 "uctItem_2",
                                                 "uctItem_3",
                                                 "uctItem_4",
                                                 "uctItem_5",
                                                 "uctItem_6",
                                                 "uctItem_7",
                                                 "chkNaiseiF",
                                                 "cmdItemMax",
                                                 "cmbPlayCountry",
                                                 "uctYYYY",
                                                 "uctMM"} +
                                         Commands;
    // Both scenario kinds expect the same orders. Their third page has just the year and month to
    // stop at, since its other controls are enabled only for a save.
    for (const auto& [kind, name] : {std::pair{DataFileKind::Scenario1, "scenario 1"},
                                     std::pair{DataFileKind::Scenario2, "scenario 2"}}) {
        QTest::addRow("%s, city page", name)
            << kind << 0
            << QStringList{"txtCitySearch", "lstCity", "txtCityName", "cmbCitySyozoku"} +
                   CityStores + Soldiers + Commands;
        QTest::addRow("%s, knight page", name) << kind << 1 << KnightPage + Commands;
        QTest::addRow("%s, その他", name)
            << kind << 2 << QStringList{"uctYYYY", "uctMM"} + Commands;
    }
}

void TestKeyboard::tabGoesRound() {
    QFETCH(DataFileKind, kind);
    QFETCH(int, page);
    QFETCH(QStringList, order);
    start(kind);
    pageTabs(w)->setCurrentIndex(page);
    // The round starts at the page tabs themselves, so the page has to be chosen before the walk
    // and its bar takes the first focus.
    QWidget* tabs = pageTabs(w)->tabBar();

    const QStringList forward = walk(tabs, true);
    // QCOMPARE reports only the first difference between two lists, so the whole walk is printed
    // first to show where the order went wrong.
    if (forward != order)
        qWarning() << forward;
    QCOMPARE(forward, order);

    // The start is in neither list, so the way back is the plain reversal: A, B, C forward must be
    // C, B, A with Shift.
    QStringList backward = order;
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(walk(tabs, false), backward);
}

// Before any file is open only the start panel's buttons and 閉じる take the focus.
void TestKeyboard::tabGoesRoundWithoutAFile() {
    // No settings file and no path are given, so Load() opens nothing and the start panel is
    // shown.
    w = std::make_unique<frmMain>(*dialogs, dir->filePath("vn2edit.ini"));
    w->Load();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(walk(command(w, "cmdClose"), true), (QStringList{"startOpen", "startSamples"}));
    QCOMPARE(walk(command(w, "cmdClose"), false), (QStringList{"startSamples", "startOpen"}));
}

void TestKeyboard::shortcuts() {
    start(DataFileKind::Save);
    pageTabs(w)->setCurrentWidget(knightPage(w));
    auto* offence = knightPage(w)->findChild<uctUDText*>(QStringLiteral("uctOffence"));
    QVERIFY(offence);

    // F5 with an edit asks first; the default answer keeps the edit.
    offence->textBox()->setFocus();
    // Selecting the old text first makes the typed digits replace it; otherwise they would be
    // added to it and the value would not be 123.
    offence->textBox()->selectAll();
    QTest::keyClicks(offence->textBox(), QStringLiteral("123"));
    // The key is sent to the text box and not to the window, to show that the shortcut works while
    // a field is being typed in.
    QTest::keyClick(offence->textBox(), Qt::Key_F5);
    QCOMPARE(dialogs->questions.size(), std::size_t(1));
    QCOMPARE(offence->value(), 123.0);

    // Ctrl+S from the field being typed in writes what it holds.
    QTest::keyClick(offence->textBox(), Qt::Key_S, Qt::ControlModifier);
    // value(0) gives an empty string when there is no message, so a failed write fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(dialogs->messages.value(0), QStringLiteral("書込完了!!"));
    // Read back from the disk, so the typed value must have gone from the field through the
    // document into the file. The cast keeps a byte above 127 from comparing as a negative number.
    QCOMPARE(static_cast<unsigned char>(test::ReadBytes(path)[763 + 31]), 123);

    // F5 without edits reads the file again, asking nothing.
    QTest::keyClick(w.get(), Qt::Key_F5);
    // Still the one question from the first F5. The write cleared the unwritten edits, so this
    // reload has nothing to ask about.
    QCOMPARE(dialogs->questions.size(), std::size_t(1));

    // Ctrl+O shows the open dialog.
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs->openCount, 1);
}

void TestKeyboard::shortcutsNeedAFile() {
    w = std::make_unique<frmMain>(*dialogs, dir->filePath("vn2edit.ini"));
    w->Load();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // With no file open, neither key may write, reload, report or open anything. Ctrl+O at the end
    // still works, which also shows that the window was receiving the keys.
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_F5);
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(dialogs->openCount, 0);
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs->openCount, 1);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
