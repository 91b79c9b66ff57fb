// The main window's frame, menus, version dialog, enabling and edit modes, and accessibility.
#include <QAccessible>
#include <QComboBox>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <set>

#include "mainwindow/frmabout.h"
#include "mainwindow/frmmain.h"
#include "platform/metrics.h"
#include "settings/settings.h"
#include "support/modelfile.h"
#include "support/window.h"

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// Every control made, as each page and tab would be once shown.
void makeEveryControl(frmMain& window) {
    // The casts give the three different page classes one common type, which a braced list in a
    // range-for needs. Controls on a page or tab not yet shown do not exist before this, so a
    // search for them by name would return null.
    for (pages::RecordPage* page : {static_cast<pages::RecordPage*>(cityPage(window)),
                                    static_cast<pages::RecordPage*>(knightPage(window)),
                                    static_cast<pages::RecordPage*>(countryPage(window))})
        page->ensureBuilt();
}

// Asks for the name as a screen reader would get it, which may come from a label and not from the
// accessibleName property. An object with no accessible interface gives an empty string.
QString accessibleName(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QString();
}

// The widget's own enabled state, whatever its parents' is.
bool ownEnabled(const QWidget* widget) {
    // isEnabled() is false for a child of a disabled parent too. Qt sets this attribute only on a
    // widget that was itself disabled, so the two cases can be told apart while the page tabs are
    // off.
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

// init() makes a window that has loaded nothing, and some tests look at it in just that state. The
// others write a file with writeFile() and pass its path to startWith(), which stores it in the
// settings and then loads.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frameLayout();
    void menusAtStart();
    void versionDialogDisablesTheWindow_data();
    void versionDialogDisablesTheWindow();
    void useChange_data();
    void useChange();
    void failedLoadBeforeTheKind();
    void editModes();
    void objectNamesAndAccessibleNames_data();
    void objectNamesAndAccessibleNames();
    void pickListsNamedByCaption_data();
    void pickListsNamedByCaption();
    void controlsMadeWhenFirstShown_data();
    void controlsMadeWhenFirstShown();
    void itemMaxFillsTabsNotYetShown();
    void knightSlotsNotYetShownStoreAsShown();
    void cityPageKeepsItsLayoutWhenTheSlotsAreMade();
    void itemTabsArePageTabs_data();
    void itemTabsArePageTabs();
    void knightSlotsTabForScreenReaders_data();
    void knightSlotsTabForScreenReaders();

private:
    // Returns the full path, ready for startWith() or for the scripted open dialog.
    QString writeFile(const QString& name, const EditModel& m);
    void startWith(const QString& storedFile);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestMainWindow::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
    // Only constructed, neither loaded nor shown. A test can therefore still write the settings
    // file before Load() reads it.
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
}

void TestMainWindow::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

QString TestMainWindow::writeFile(const QString& name, const EditModel& m) {
    const QString path = dir->filePath(name);
    // QVERIFY returns without a value, so it cannot be used in a function that returns a string.
    // qFatal stops the run instead.
    if (!test::WriteBytes(path, test::MakeFileBytes(m)))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Start-up with a settings file that names the file to load.
void TestMainWindow::startWith(const QString& storedFile) {
    // The key must be written before Load(), which takes the path from it.
    QVERIFY(SetIniData(w->iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                       storedFile));
    w->Load();
}

void TestMainWindow::frameLayout() {
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ"));
    QCOMPARE(pageTabs(w)->count(), 3);
    QCOMPARE(pageTabs(w)->tabText(0), QStringLiteral("都市データ"));
    QCOMPARE(pageTabs(w)->tabText(1), QStringLiteral("騎士データ"));
    QCOMPARE(pageTabs(w)->tabText(2), QStringLiteral("その他"));
    // The designed client area, or larger where the fonts need it; the buttons keep their
    // place from its bottom right corner.
    const QSize client = w->centralWidget()->size();
    // The designed size is in twips, 1440 to the inch, so it is converted for this window's screen
    // before it is compared with pixels.
    const QSize designed = platform::TwipsRect(0, 0, 8772, 8375, w.get()).size();
    QVERIFY(client.width() >= designed.width() && client.height() >= designed.height());
    // How far the real client area exceeds the design, zero or more in each direction after the
    // check above. The buttons must have moved by exactly this much to keep their distance from
    // the bottom right corner.
    const QPoint grown(client.width() - designed.width(), client.height() - designed.height());
    // Each entry has the button, its caption and its designed left edge in twips. The edges are
    // 1200 apart and the buttons 975 wide, which leaves a gap of 225.
    const std::array<std::tuple<QPushButton*, const char*, int>, 3> buttons{
        {{command(w, "cmdUpdate"), "書込", 4440},
         {command(w, "cmdRead"), "再読込", 5640},
         {command(w, "cmdClose"), "閉じる", 6840}}};
    for (const auto& [b, caption, left] : buttons) {
        QCOMPARE(b->text(), QString::fromUtf8(caption));
        QCOMPARE(b->geometry(),
                 platform::TwipsRect(left, 7920, 975, 375, w.get()).translated(grown));
    }
    // The tab control and the buttons do not overlap, and everything lies in the client area.
    QVERIFY(pageTabs(w)->geometry().bottom() < command(w, "cmdUpdate")->geometry().top());
    QVERIFY(w->centralWidget()->rect().contains(command(w, "cmdClose")->geometry()));
    // The first two links are checked one by one, so another control placed between two of the
    // buttons in the focus order fails here.
    QCOMPARE(command(w, "cmdUpdate")->nextInFocusChain(), command(w, "cmdRead"));
    QCOMPARE(command(w, "cmdRead")->nextInFocusChain(), command(w, "cmdClose"));
}

void TestMainWindow::menusAtStart() {
    const QList<QAction*> top = w->menuBar()->actions();
    QCOMPARE(top.size(), 4);
    QCOMPARE(top[0]->text(), QStringLiteral("ファイル"));
    QCOMPARE(top[1]->text(), QStringLiteral("編集"));
    QCOMPARE(top[2]->text(), QStringLiteral("表示"));
    QCOMPARE(top[3]->text(), QStringLiteral("ヘルプ"));
    QVERIFY(top[0]->isEnabled());
    QVERIFY(top[1]->isEnabled()); // for undo and redo; the edit modes are not offered
    QVERIFY(top[2]->isEnabled());
    QVERIFY(top[3]->isEnabled());
    QCOMPARE(action(w, "table")->text(), QStringLiteral("一覧"));
    const QList<QAction*> edit = menu(w, "edit")->actions();
    // Separators are actions too and count towards the seven. They hold places 2 and 4, so the
    // commands stand at 0, 1, 3, 5 and 6.
    QCOMPARE(edit.size(), 7);
    QCOMPARE(edit[0]->text(), QStringLiteral("元に戻す"));
    QCOMPARE(edit[1]->text(), QStringLiteral("やり直し"));
    QVERIFY(edit[2]->isSeparator());
    QCOMPARE(edit[3]->text(), QStringLiteral("設定"));
    QVERIFY(!edit[0]->isEnabled()); // nothing to undo or redo yet
    QVERIFY(!edit[1]->isEnabled());
    QVERIFY(!edit[3]->isEnabled());
    QVERIFY(edit[4]->isSeparator());
    QCOMPARE(edit[5]->text(), QStringLiteral("変更点の一覧"));
    QVERIFY(!edit[5]->isEnabled()); // no file yet
    QCOMPARE(edit[6]->text(), QStringLiteral("騎士を移動…"));
    QVERIFY(!edit[6]->isEnabled());
    QCOMPARE(action(w, "open")->text(), QStringLiteral("開く"));
    QCOMPARE(action(w, "close")->text(), QStringLiteral("終了"));
    QCOMPARE(action(w, "version")->text(), QStringLiteral("バージョン"));
    // Of the two edit modes the current one is checked and cannot be chosen, and the other is the
    // reverse. The submenu that holds them is disabled as a whole, as edit[3] shows above.
    QVERIFY(action(w, "Normal")->isChecked());
    QVERIFY(!action(w, "Normal")->isEnabled());
    QVERIFY(!action(w, "Chicken")->isChecked());
    QVERIFY(action(w, "Chicken")->isEnabled());
    QCOMPARE(action(w, "open")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(action(w, "write")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(action(w, "reload")->shortcut(), QKeySequence(QStringLiteral("F5")));
    // These commands must stay without a key, so a shortcut given to one of them by accident fails
    // the test.
    for (QAction* a :
         {action(w, "close"), action(w, "Normal"), action(w, "Chicken"), action(w, "version")})
        QVERIFY(a->shortcut().isEmpty());
}

void TestMainWindow::versionDialogDisablesTheWindow_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("closed by 戻る") << 0;
    QTest::newRow("closed by its close box") << 1;
    QTest::newRow("closed by Escape") << 2;
    QTest::newRow("closed by Enter") << 3;
}

void TestMainWindow::versionDialogDisablesTheWindow() {
    QFETCH(int, how);
    w->show();
    action(w, "version")->trigger();
    frmAbout* about = nullptr;
    // A dialog with a parent is still a top-level widget, so it is found here by its type. The
    // visibility test passes over one that is hidden but not yet deleted.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<frmAbout*>(top); a && a->isVisible())
            about = a;
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("Version情報"));
    auto* label = about->findChild<QLabel*>(QStringLiteral("lblVersion"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("ヴェルノア2エディタ Version1.7"));
    // A dialog of the window, modal to it, so that it stays above it; the window is greyed.
    QCOMPARE(about->parentWidget(), w.get());
    QCOMPARE(about->windowModality(), Qt::WindowModal);
    QVERIFY(about->isEnabled());
    QVERIFY(!w->centralWidget()->isEnabled());
    QVERIFY(!w->menuBar()->isEnabled());
    // A click on the waiting window does nothing: "閉じる" does not close it.
    QTest::mouseClick(command(w, "cmdClose"), Qt::LeftButton);
    QVERIFY(w->isVisible());
    // Becomes null by itself when the dialog is deleted. The plain pointer about would be left
    // dangling, so it is not used after the closing.
    QPointer<frmAbout> guard(about);
    // Four ways to close must all end in the same state: the button, the close box, Escape and
    // Return. Each has to delete the dialog and enable the window again.
    if (how == 0)
        about->findChild<QPushButton*>(QStringLiteral("cmdBack"))->click();
    else if (how == 1)
        about->close();
    else
        QTest::keyClick(about, how == 2 ? Qt::Key_Escape : Qt::Key_Return);
    // Polled, because the deletion may happen only once the event loop runs again.
    QTRY_VERIFY(guard.isNull()); // closing deletes it
    QVERIFY(w->centralWidget()->isEnabled());
    QVERIFY(w->menuBar()->isEnabled());
    QVERIFY(w->isVisible());
    // Enabling the window again leaves the edit modes unavailable.
    QVERIFY(!menu(w, "config")->menuAction()->isEnabled());
    QVERIFY(!menu(w, "config")->isEnabled());
}

void TestMainWindow::useChange_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("scenario loaded") << "SceDat1.vn2" << true;
    QTest::newRow("second scenario loaded") << "SceDat2.vn2" << true;
    QTest::newRow("save loaded") << "Dinar01.vn2" << true;
    QTest::newRow("scenario rejected") << "SceDat1.vn2" << false;
    QTest::newRow("save rejected") << "Dinar01.vn2" << false;
}

void TestMainWindow::useChange() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // Dereferenced without a check because the names in the data table all contain a kind. A row
    // with another name would need one.
    const DataFileKind kind = *RecogniseKind(name);
    EditModel m = test::MakePlausibleModel(kind);
    // A single bad value in the first city is enough for the whole file to be rejected, while its
    // name still tells the kind. That separates the two conditions tested here.
    if (!valid)
        m.cities[0].Kibo = 0;
    startWith(writeFile(name, m));
    const bool save = kind == DataFileKind::Save;
    const QColor on = platform::WindowBackground(), off = platform::ButtonFace();
    // This colour follows whether the file was accepted, whatever its kind. With a rejected save
    // the city page's fields are grey, although the save-only controls further down are not.
    const QColor colour = valid ? on : off;
    QCOMPARE(pageTabs(w)->isEnabled(), valid);
    QCOMPARE(command(w, "cmdUpdate")->isEnabled(), valid);
    QCOMPARE(command(w, "cmdRead")->isEnabled(), valid);
    QVERIFY(action(w, "open")->isEnabled());
    auto& city = *cityPage(w);
    QCOMPARE(lst(city, "lstCity")->palette().color(QPalette::Base), colour);
    for (uctUDText* f : {uct(city, "uctBougyodo"), uct(city, "uctChikusekiMP"),
                         uct(city, "uctMoney"), uct(city, "uctFood")})
        QCOMPARE(f->BackColor(), colour);
    for (const char* troop :
         {"uctSensi", "uctMadousi", "uctSouryo", "uctTouzoku", "uctSuraimu", "uctGoburinn",
          "uctHapii", "uctRizard", "uctSukeruton", "uctZonbi", "uctWaito"})
        QCOMPARE(uct(city, troop)->BackColor(), colour);
    auto& country = *countryPage(w);
    // This colour follows the kind alone. For "save rejected" colour is off and kindColour is on;
    // for "scenario loaded" it is the other way round.
    const QColor kindColour = save ? on : off;
    QCOMPARE(uct(country, "uctYYYY")->BackColor(), kindColour);
    QCOMPARE(uct(country, "uctMM")->BackColor(), kindColour);
    QCOMPARE(lst(country, "lstCountry")->palette().color(QPalette::Base), kindColour);
    QCOMPARE(cmb(country, "cmbPlayCountry")->palette().color(QPalette::Base), kindColour);
    // For a scenario the arrows of the year and month are off, but the fields are not locked, so a
    // number can still be typed.
    QCOMPARE(uct(country, "uctYYYY")->arrowsEnabled(), save);
    QCOMPARE(uct(country, "uctMM")->arrowsEnabled(), save);
    QVERIFY(!uct(country, "uctYYYY")->Locked()); // the text stays editable
    // Asked through ownEnabled because a rejected file disables the page tabs above these
    // controls. Plain isEnabled() would then be false for a save as well.
    QCOMPARE(ownEnabled(cmb(country, "cmbPlayCountry")), save);
    QCOMPARE(ownEnabled(lst(country, "lstCountry")), save);
    QCOMPARE(ownEnabled(chk(country, "chkNaiseiF")), save);
    QCOMPARE(ownEnabled(cmd(country, "cmdItemMax")), save);
    QCOMPARE(ownEnabled(itemTabs(country)), save);
    // The one control with the opposite rule: a city's country can be chosen in a scenario and not
    // in a save.
    QCOMPARE(ownEnabled(cmb(city, "cmbCitySyozoku")), !save);
    QCOMPARE(cityTabs(city)->isTabVisible(0), true);
    // The tab of knight slots is hidden for a scenario and not just disabled. Tab 0, the soldiers,
    // is there for both kinds.
    QCOMPARE(cityTabs(city)->isTabVisible(1), save);
    // UseChange leaves the knight page alone.
    QVERIFY(uct(knightPage(w), "uctOffence")->arrowsEnabled());
}

void TestMainWindow::failedLoadBeforeTheKind() {
    const QString path = dir->filePath(QStringLiteral("data.vn2"));
    // The name contains none of the words that tell a kind, so loading stops there, before the
    // contents matter. The bytes are only filler.
    QVERIFY(test::WriteBytes(path, QByteArray(100, '\1')));
    startWith(path);
    // The message names the file it refuses.
    QCOMPARE(dialogs->messages,
             QStringList{QDir::toNativeSeparators(path) +
                         QStringLiteral("\n\nファイル名から種類が分かりません。ファイル名には "
                                        "SceDat1、SceDat2、Dinar "
                                        "のどれかが含まれている必要があります（ゲームが付けた"
                                        "名前のまま開いてください）。")});
    QCOMPARE(dialogs->severities, std::vector<platform::Severity>{platform::Severity::Error});
    QVERIFY(!command(w, "cmdUpdate")->isEnabled());
    QVERIFY(!pageTabs(w)->isEnabled());
    QCOMPARE(uct(cityPage(w), "uctMoney")->BackColor(), platform::ButtonFace());
    // Counted as a save file: the save-only controls are on, though the pages are unusable.
    QVERIFY(ownEnabled(lst(countryPage(w), "lstCountry")));
    QCOMPARE(uct(countryPage(w), "uctYYYY")->BackColor(), platform::WindowBackground());
    // The path is kept in the model even though the file was refused, while the title stays the
    // plain one without a file name.
    QCOMPARE(w->model().FilePath, path);
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ"));
}

void TestMainWindow::editModes() {
    startWith(
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save)));
    auto& page = *knightPage(w);
    const std::array<QLabel*, 6> labels{lbl(page, "lblInt"),      lbl(page, "lblOffence"),
                                        lbl(page, "lblMagic"),    lbl(page, "lblDefence"),
                                        lbl(page, "lblMDefence"), lbl(page, "lblAgi")};
    for (QLabel* l : labels)
        QCOMPARE(l->text(), QStringLiteral("(0-255)"));
    // 500 lies above both ranges the labels can show and below the field's maximum of 999. A mode
    // change that clamped the value would therefore be noticed.
    uct(page, "uctOffence")->setValue(500);
    action(w, "Normal")
        ->setEnabled(true); // not reachable from the menu bar; the command itself is tested
    action(w, "Normal")->trigger();
    for (QLabel* l : labels)
        QCOMPARE(l->text(), QStringLiteral("(0-100)"));
    // Changing the mode rewrites the six labels and nothing else: the 500 stays and so does the
    // field's own limit.
    QCOMPARE(uct(page, "uctOffence")->value(), 500.0);
    QCOMPARE(uct(page, "uctOffence")->Max(), 999.0);
    QVERIFY(action(w, "Normal")->isChecked()); // the check marks do not follow the mode
    // It is this button, not the mode, that changes the value: 500 becomes 255.
    cmd(page, "cmdStatus")->click();
    QCOMPARE(uct(page, "uctOffence")->value(), 255.0);
    action(w, "Chicken")->trigger();
    for (QLabel* l : labels)
        QCOMPARE(l->text(), QStringLiteral("(0-255)"));
    // Choosing Chicken brings the (0-255) labels back, and the setting kept for that mode is the
    // text "0".
    QCOMPARE(w->ModeSetting(), QStringLiteral("0"));
}

// Each row pairs a control's object name, which the tests search by, with the caption a screen
// reader should announce. Rows for numbered controls take the first or last of their kind to catch
// a shift by one.
void TestMainWindow::objectNamesAndAccessibleNames_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::newRow("knight list") << "lstMan"
                                 << "名前";
    QTest::newRow("city list") << "lstCity"
                               << "都市";
    QTest::newRow("country list") << "lstCountry"
                                  << "国名";
    QTest::newRow("attack") << "uctOffence"
                            << "攻撃力";
    QTest::newRow("brainwash") << "uctSennou"
                               << "洗脳？";
    QTest::newRow("money") << "uctMoney"
                           << "金銭";
    QTest::newRow("wight troops") << "uctWaito"
                                  << "ワイト系";
    QTest::newRow("knight's country") << "cmbSyozoku"
                                      << "所属国";
    QTest::newRow("knight's city") << "cmbSyozai"
                                   << "所属都市";
    QTest::newRow("city's country") << "cmbCitySyozoku"
                                    << "所属国";
    QTest::newRow("rank") << "cmbChii"
                          << "地位";
    QTest::newRow("play country") << "cmbPlayCountry"
                                  << "プレイ国";
    // An item's field is named by the item itself, so the index in the object name must match the
    // item table: field 1 and field 126 each have a fixed name to meet.
    QTest::newRow("item 1") << "uctItem_1"
                            << "ロングソード";
    QTest::newRow("item 126") << "uctItem_126"
                              << "闇の結晶";
    // Object names count the slots from 0 and captions from 1, so slot 0 is announced as No 1 and
    // slot 79 as No 80.
    QTest::newRow("first knight slot") << "uctSyozokuKisiNo_0"
                                       << "所属騎士No 1";
    QTest::newRow("last knight slot") << "uctSyozokuKisiNo_79"
                                      << "所属騎士No 80";
    QTest::newRow("year") << "uctYYYY"
                          << "年";
    QTest::newRow("month") << "uctMM"
                           << "月";
    QTest::newRow("facility flag") << "chkNaiseiF"
                                   << "すべての施設変換を可能にする";
    QTest::newRow("write button") << "cmdUpdate"
                                  << "書込";
    QTest::newRow("items max") << "cmdItemMax"
                               << "Max";
    QTest::newRow("sex") << "txtSex"
                         << "性別";
    QTest::newRow("scale") << "txtKibo"
                           << "規模";
}

void TestMainWindow::objectNamesAndAccessibleNames() {
    QFETCH(QString, object);
    QFETCH(QString, name);
    // Has to come before the search: many of the controls in the table sit on pages or tabs that
    // have not been shown, and those are made only on demand.
    makeEveryControl(*w);
    QWidget* widget = w->findChild<QWidget*>(object);
    QVERIFY2(widget, qPrintable(object));
    if (auto* field = qobject_cast<uctUDText*>(widget))
        widget = field->textBox(); // a screen reader reads the line edit inside the field
    // A pick list is named by its choice where the platform names combo boxes so (Linux), and
    // takes its caption from its label; pickListsNamedByCaption checks what is announced.
    if (qobject_cast<QComboBox*>(widget))
        QCOMPARE(widget->accessibleName(), name);
    else
        QCOMPARE(accessibleName(widget), name);
}

void TestMainWindow::pickListsNamedByCaption_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");
    QTest::newRow("rank") << "cmbChii"
                          << "地位"
                          << "Dinar01.vn2";
    QTest::newRow("state") << "cmbStatus"
                           << "状態"
                           << "Dinar01.vn2";
    QTest::newRow("class") << "cmbClass"
                           << "職業"
                           << "Dinar01.vn2";
    QTest::newRow("knight's city") << "cmbSyozai"
                                   << "所属都市"
                                   << "Dinar01.vn2";
    QTest::newRow("knight's country") << "cmbSyozoku"
                                      << "所属国"
                                      << "Dinar01.vn2";
    QTest::newRow("play country") << "cmbPlayCountry"
                                  << "プレイ国"
                                  << "Dinar01.vn2";
    QTest::newRow("knight list's country filter, no caption on screen") << "cmbManFilter"
                                                                        << "所属国で絞り込む"
                                                                        << "Dinar01.vn2";
    // This row uses a scenario because the city's country is disabled in a save. The other lists
    // are tried with a save.
    QTest::newRow("city's country") << "cmbCitySyozoku"
                                    << "所属国"
                                    << "SceDat1.vn2";
}

void TestMainWindow::controlsMadeWhenFirstShown_data() {
    QTest::addColumn<int>("page");   // the tab of the window to show
    QTest::addColumn<int>("subTab"); // the page's own tab to show after it, -1 for none
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("atStart"); // made before anything but the first page is shown
    QTest::addColumn<int>("shown");    // what the control shows once made: the first record's
    // The plausible save's first records, as its maker sets them.
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // The expected values come from a model made here, while the test writes one it makes itself.
    // The rows hold only as long as MakePlausibleModel gives the same records each time.
    QTest::newRow("money, first page") << 0 << -1 << "uctMoney" << true << m.cities[0].Money;
    QTest::newRow("troops, first tab") << 0 << -1 << "uctWaito" << true << m.cities[0].Waito;
    QTest::newRow("knight slot, hidden tab")
        << 0 << 1 << "uctSyozokuKisiNo_3" << false << m.cities[0].SyozokuKisiNo[3];
    QTest::newRow("knight level") << 1 << -1 << "uctLv" << false << m.knights[0].Lv;
    QTest::newRow("knight move") << 1 << -1 << "uctMove" << false << m.knights[0].Move;
    QTest::newRow("item") << 2 << -1 << "uctItem_5" << false << m.countries[0].Item[5];
    QTest::newRow("play year") << 2 << -1 << "uctYYYY" << false << m.global.YYYY;
    // The item tabs are counted from 0, and the rows agree with eight items to a tab: 20 / 8 = 2
    // is the third tab and 126 / 8 = 15 the last.
    QTest::newRow("item, third tab") << 2 << 2 << "uctItem_20" << false << m.countries[0].Item[20];
    QTest::newRow("item, last tab")
        << 2 << 15 << "uctItem_126" << false << m.countries[0].Item[126];
}

// Start-up makes only the first page's visible controls; the others come when first shown,
// holding what they would have held all along.
void TestMainWindow::controlsMadeWhenFirstShown() {
    QFETCH(int, page);
    QFETCH(int, subTab);
    QFETCH(QString, object);
    QFETCH(bool, atStart);
    QFETCH(int, shown);
    startWith(
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save)));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Before any tab is changed, the control exists only if the row says so. The next two checks
    // show that the other two pages have no number field at all yet.
    QCOMPARE(w->findChild<uctUDText*>(object) != nullptr, atStart);
    QVERIFY(!knightPage(w)->findChild<uctUDText*>());
    QVERIFY(!countryPage(w)->findChild<uctUDText*>());
    pageTabs(w)->setCurrentIndex(page);
    // Showing the page makes the controls in view on it. A row with a tab of its own must still
    // find nothing here, because that tab has not been opened.
    QCOMPARE(w->findChild<uctUDText*>(object) != nullptr, subTab < 0);
    if (subTab >= 0) {
        // The two pages use different tab classes: the city page a QTabWidget named SSTab2, the
        // country page a platform::TabRows named SSTab1. Whichever is found gets the index.
        QWidget* shownPage = pageTabs(w)->widget(page);
        if (auto* tabs = shownPage->findChild<QTabWidget*>(QStringLiteral("SSTab2")))
            tabs->setCurrentIndex(subTab);
        else if (auto* rows = shownPage->findChild<platform::TabRows*>(QStringLiteral("SSTab1")))
            rows->setCurrentIndex(subTab);
        else
            QFAIL("the page has no tabs of its own");
    }
    auto* field = w->findChild<uctUDText*>(object);
    QVERIFY(field);
    QVERIFY(field->isVisible());
    QCOMPARE(field->value(), double(shown));
    // Filling a newly made field with its stored value must not count as an edit; otherwise just
    // looking at a page would lead to a question at the close.
    QVERIFY(!w->HasUnwrittenEdits());
}

// "Max" fills the items of every tab, shown or not; the fixed items keep their stock.
void TestMainWindow::itemMaxFillsTabsNotYetShown() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // Gives the items known stocks from 0 to 6, none of them 255, so an item that was filled can
    // be told from one that was left alone.
    for (int j = 0; j < ItemCount; ++j)
        m.countries[0].Item[static_cast<std::size_t>(j)] = j % 7;
    startWith(writeFile(QStringLiteral("Dinar01.vn2"), m));
    w->show();
    pageTabs(w)->setCurrentIndex(2);
    // Confirms that the last item has no field yet. The button must therefore reach it in the data
    // and not through the controls on screen.
    QVERIFY(!w->findChild<uctUDText*>(QStringLiteral("uctItem_126")));
    auto* max = w->findChild<QPushButton*>(QStringLiteral("cmdItemMax"));
    QVERIFY(max);
    max->click();
    QVERIFY(w->HasUnwrittenEdits());
    QVERIFY(w->Write());
    // Items at these indices keep their stock. Item 29 stays at 29 % 7 = 1, while item 30 next to
    // it goes from 2 to 255.
    const std::set<int> fixed{6, 29, 52, 54, 55, 62, 79, 86};
    for (int j = 0; j < ItemCount; ++j)
        QCOMPARE(w->model().countries[0].Item[static_cast<std::size_t>(j)],
                 fixed.count(j) ? j % 7 : 255);
}

// A knight number above the slots' limit stays as stored when its city is left, whether or not
// the slots' tab was ever on screen.
void TestMainWindow::knightSlotsNotYetShownStoreAsShown() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    // 400 is more than a slot's field accepts. If leaving the city passed it through such a
    // field's limit, the stored number would change without the user having typed anything.
    m.cities[0].SyozokuKisiNo[5] = 400;
    startWith(writeFile(QStringLiteral("Dinar01.vn2"), m));
    w->show();
    QVERIFY(!w->findChild<uctUDText*>(QStringLiteral("uctSyozokuKisiNo_5")));
    auto* cities = w->findChild<platform::ListBox*>(QStringLiteral("lstCity"));
    QVERIFY(cities);
    // Choosing another city makes the page store the one being left. That store has to cope with
    // slots whose fields were never made.
    cities->setListIndex(1);
    QCOMPARE(w->model().cities[0].SyozokuKisiNo[5], 400);
    QVERIFY(!w->HasUnwrittenEdits());
}

// The city page made when shown, its slots' tab still unmade, lays out as the page made whole
// before the window shows.
void TestMainWindow::cityPageKeepsItsLayoutWhenTheSlotsAreMade() {
    const QString file =
        writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save));
    // Collects the places of named controls on a page, leaving out any that is not found. Keyed by
    // name, the maps of two windows can be compared directly.
    const auto geometries = [](QWidget* page) {
        QMap<QString, QRect> at;
        for (const char* name : {"Frame1", "SSTab2", "lstCity", "cmbCitySyozoku", "uctBougyodo",
                                 "uctMoney", "cmdCity"})
            if (auto* widget = page->findChild<QWidget*>(QString::fromLatin1(name)))
                at.insert(QString::fromLatin1(name), widget->geometry());
        return at;
    };
    platform::ScriptedDialogs wholeDialogs;
    // A second window with its own dialogs and its own settings file, so neither window's start
    // affects the other's.
    frmMain whole(wholeDialogs, dir->filePath(QStringLiteral("whole.ini")));
    QVERIFY(SetIniData(whole.iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                       file));
    whole.Load();
    // Called before show(), so this window is laid out with the slots present from the beginning.
    // It is the reference for the other.
    cityPage(whole)->ensureBuilt();
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    // Lets pending layout events run, so that the places read later are final ones. The same is
    // done for the other window.
    QCoreApplication::processEvents();

    startWith(file);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    // Makes sure the two windows really differ in how they were made. If the slots existed here
    // too, the comparison would prove nothing.
    QVERIFY(!cityPage(w)->findChild<uctUDText*>(QStringLiteral("uctSyozokuKisiNo_0")));
    const QMap<QString, QRect> made = geometries(cityPage(whole));
    // The collector skips names it cannot find, so two equally short maps would compare equal.
    // Seven means that each name was found.
    QCOMPARE(made.size(), 7);
    QCOMPARE(geometries(cityPage(w)), made);
}

// With a choice shown, the caption still names the list; the choice is its value.
void TestMainWindow::pickListsNamedByCaption() {
    QFETCH(QString, object);
    QFETCH(QString, caption);
    QFETCH(QString, file);
    startWith(writeFile(file, test::MakePlausibleModel(*RecogniseKind(file))));
    makeEveryControl(*w);
    auto* list = w->findChild<QComboBox*>(object);
    QVERIFY(list);
    // The test needs a choice on show, since that is the text which could be announced in place of
    // the caption.
    QVERIFY(!list->currentText().isEmpty());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::ComboBox);
    // The choice is its value, and its list of choices is there to be read.
    QCOMPARE(a->text(QAccessible::Value), list->currentText());
    QVERIFY(a->childCount() > 0);
    // The caption comes through the label relation, first of all from the caption itself.
    const auto labels = a->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
    // Where the platform names a combo box by its label (Windows), the name is the caption too.
    const QString name = a->text(QAccessible::Name);
    QVERIFY2(name == caption || name == list->currentText(), qPrintable(name));
}

void TestMainWindow::itemTabsArePageTabs_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 0 << "剣";
    QTest::newRow("end of the first row") << 7 << "杖";
    QTest::newRow("half-width caption") << 9 << "ｻｰｸﾚｯﾄ";
    QTest::newRow("last") << 15 << "攻撃";
}

void TestMainWindow::itemTabsArePageTabs() {
    QFETCH(int, tab);
    QFETCH(QString, caption);
    // No file is loaded in this test: the tabs and their captions are there from the construction
    // of the window.
    QToolButton* button = itemTabs(countryPage(w))->tabButton(tab);
    QVERIFY(button);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::PageTab);
    QCOMPARE(a->text(QAccessible::Name), caption);
    // The first tab is the selected one at the start, so only the row for tab 0 expects true here.
    QCOMPARE(a->state().selected, tab == 0);
    QCOMPARE(a->state().checkable, false); // not a check box
    itemTabs(countryPage(w))->setCurrentIndex(tab);
    // The same interface object is asked again, so its state must be read live from the button and
    // not kept from the first query. For tab 0 the call changes nothing and the state stays
    // selected.
    QVERIFY(a->state().selected);
}

void TestMainWindow::knightSlotsTabForScreenReaders_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("offered");
    QTest::newRow("scenario") << "SceDat1.vn2" << false;
    QTest::newRow("save") << "Dinar01.vn2" << true;
    // An empty name stands for two loads in one window. It checks that a tab offered for a save is
    // taken away again when a scenario follows.
    QTest::newRow("scenario after a save") << "" << false;
}

// What a screen reader finds under the city page's tab bar.
void TestMainWindow::knightSlotsTabForScreenReaders() {
    QFETCH(QString, file);
    QFETCH(bool, offered);
    w->show();
    if (file.isEmpty()) {
        startWith(
            writeFile(QStringLiteral("Dinar01.vn2"), test::MakePlausibleModel(DataFileKind::Save)));
        // The answer has to be set before the command is triggered, because the open dialog is
        // asked for during the trigger.
        dialogs->answerOpen(writeFile(QStringLiteral("SceDat1.vn2"),
                                      test::MakePlausibleModel(DataFileKind::Scenario1)));
        action(w, "open")->trigger();
    } else {
        startWith(writeFile(file, test::MakePlausibleModel(*RecogniseKind(file))));
    }
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(cityTabs(cityPage(w))->tabBar());
    QVERIFY(bar);
    QStringList shown;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* tab = bar->child(i);
        // A tab bar can have children that are not tabs, such as its scroll buttons, hence the
        // check of the role. A hidden tab may still be listed as a child, so its invisible state
        // is checked as well.
        if (tab->role() == QAccessible::PageTab && !tab->state().invisible)
            shown << tab->text(QAccessible::Name);
    }
    // The soldiers' tab is expected for both kinds of file and comes first. The knights' tab is
    // added only where the row offers it.
    QStringList expected{QStringLiteral("兵科")};
    if (offered)
        expected << QStringLiteral("所属騎士");
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
