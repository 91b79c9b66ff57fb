// A stored window position restored at a scale factor of 2 on a screen where the window fits
// (1600 x 1600 pixels, 800 x 800 at that scale): the whole window stays on the screen, however
// the position was stored.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "platform/metrics.h"
#include "settings/settings.h"

using namespace vn2;

class TestRestoreScale : public QObject {
    Q_OBJECT
private slots:
    void screenAsMade();
    void positionClamped_data();
    void positionClamped();
};

void TestRestoreScale::screenAsMade() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QCOMPARE(screen->availableGeometry(), QRect(0, 0, 800, 800));
}

void TestRestoreScale::positionClamped_data() {
    QTest::addColumn<QPoint>("stored"); // where the top-left corner was, in pixels at this scale
    QTest::addColumn<bool>("keptAsStored");
    QTest::newRow("low on the screen, stored at scale 1") << QPoint(100, 600) << false;
    QTest::newRow("at the right edge") << QPoint(680, 20) << false;
    QTest::newRow("the bottom-right corner") << QPoint(690, 650) << false;
    QTest::newRow("wholly on the screen") << QPoint(10, 20) << true;
}

void TestRestoreScale::positionClamped() {
    QFETCH(QPoint, stored);
    QFETCH(bool, keptAsStored);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    platform::ScriptedDialogs dialogs;
    {
        // The twips of the position as the window itself converts them.
        frmMain probe(dialogs, dir.filePath(QStringLiteral("none.ini")));
        QVERIFY(!probe.fittedToScreen());
        QVERIFY(SetIniData(ini, QStringLiteral("WindowPosition"), QStringLiteral("Left"),
                           QString::number(qRound(platform::PixelsToTwipsX(stored.x(), &probe)))));
        QVERIFY(SetIniData(ini, QStringLiteral("WindowPosition"), QStringLiteral("Top"),
                           QString::number(qRound(platform::PixelsToTwipsY(stored.y(), &probe)))));
    }
    frmMain w(dialogs, ini);
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
    if (keptAsStored)
        QCOMPARE(w.pos(), stored);
}

int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"windowFrameMargins": true, "screens": [{"name": "big", "x": 0, "y": 0,
            "width": 1600, "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96,
            "dpr": 1}]})") < 0)
        return 2;
    file.close();
    qputenv("QT_SCALE_FACTOR", "2");
    // The platform's arguments are split at every colon, a drive letter's too: the file is named
    // from the folder it is in, which stays the current one only while the platform reads it
    // (Windows removes no folder that is a program's current one).
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(dir.path()))
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    QApplication app(argc, argv);
    QDir::setCurrent(previous);
    TestRestoreScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restorescale.moc"
