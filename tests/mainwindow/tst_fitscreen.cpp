// The main window on a screen smaller than its fixed layout: at a scale factor of 2 the
// offscreen screen of 800 x 600 pixels offers 400 x 300, and the window must still fit.
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "support/settle.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

// Runs the main window on a 400 x 300 logical screen and checks that it shrinks into a scroll
// area, keeps its command buttons in reach and corrects a stored position that would put it off
// the screen. The scale factor is set in main before the application object exists, and the first
// test confirms it took hold, since the other tests mean little at another scale. Each test builds
// its own window over an ini file in a new temporary folder, so no position or setting passes from
// one to the next.
class TestFitScreen : public QObject {
    Q_OBJECT
private slots:
    void scaleIsTwo();
    void buttonsOnTheScreen();
    void settledAtFirstFrame();
    void storedPositionKeptOnTheScreen_data();
    void storedPositionKeptOnTheScreen();
};

void TestFitScreen::scaleIsTwo() {
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

void TestFitScreen::buttonsOnTheScreen() {
    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, dir.filePath(QStringLiteral("vn2edit.ini")));
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(w.fittedToScreen());
    QVERIFY(w.findChild<QScrollArea*>());
    // The frame geometry counts the title bar and borders too, so a window whose client area alone
    // fits still fails.
    QVERIFY2(available.contains(w.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(w.frameGeometry().x())
                            .arg(w.frameGeometry().y())
                            .arg(w.frameGeometry().width())
                            .arg(w.frameGeometry().height())));
    for (QPushButton* b :
         {command(w, "cmdUpdate"), command(w, "cmdRead"), command(w, "cmdClose")}) {
        QVERIFY(b->isVisible());
        const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
        QVERIFY2(available.contains(onScreen), qPrintable(b->text()));
        // Not hidden behind the scroll area's edge either.
        const QRect inWindow(b->mapTo(&w, QPoint(0, 0)), b->size());
        QVERIFY2(w.rect().contains(inWindow), qPrintable(b->text()));
    }
    // The pages are all still reachable: the scroll area holds the whole tab control.
    auto* scroll = w.findChild<QScrollArea*>();
    QVERIFY(scroll->widget()->isAncestorOf(pageTabs(w)));
    // Content taller than the viewport shows that the area really has to scroll here; at equal
    // heights the test would prove nothing about a small screen.
    QVERIFY(scroll->widget()->height() > scroll->viewport()->height());
}

// The scroll area and the command row, laid out before the window is exposed, paint once.
void TestFitScreen::settledAtFirstFrame() {
    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, dir.filePath(QStringLiteral("vn2edit.ini")));
    w.Load();
    // The watch has to exist before the window is shown, or the first paints and layout requests
    // would go uncounted.
    test::SettleWatch watch(w);
    const test::Settling s = watch.showAndSettle();
    QVERIFY(w.fittedToScreen());
    QVERIFY(s.firstFrame);
    QVERIFY(s.paintedFirst.contains(command(w, "cmdClose")));
    QCOMPARE(s.layoutRequestsAfter, 0);
    QVERIFY2(s.mostPaintsOfOneWidget() <= 1, qPrintable(QString::number(s.totalPaintsAfter())));
}

void TestFitScreen::storedPositionKeptOnTheScreen_data() {
    QTest::addColumn<int>("left"); // twips
    QTest::addColumn<int>("top");

    // At 96 dpi a pixel is 15 twips, so 9000 and 6000 become 600 and 400, both past the 400 x 300
    // screen.
    QTest::newRow("far right and low") << 9000 << 6000;
    QTest::newRow("above and left of the screen") << -3000 << -3000;
    QTest::newRow("title bar on the screen, the rest hanging off") << 3000 << 1500;
    QTest::newRow("inside") << 0 << 0;
}

void TestFitScreen::storedPositionKeptOnTheScreen() {
    QFETCH(int, left);
    QFETCH(int, top);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    QVERIFY(SetIniData(ini, QStringLiteral("WindowPosition"), QStringLiteral("Left"),
                       QString::number(left)));
    QVERIFY(SetIniData(ini, QStringLiteral("WindowPosition"), QStringLiteral("Top"),
                       QString::number(top)));
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, ini);
    w.Load();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is never shown, so Load alone must have moved it into place.
    QVERIFY2(available.contains(w.geometry()),
             qPrintable(QStringLiteral("%1,%2").arg(w.x()).arg(w.y())));
}

int main(int argc, char* argv[]) {
    // Qt reads this variable while the application object is constructed; set any later, it would
    // leave the scale at 1. QTEST_MAIN leaves no room for it, hence the handwritten main.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestFitScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fitscreen.moc"
