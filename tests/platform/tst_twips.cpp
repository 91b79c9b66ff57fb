// Tests of the twips conversions at the screen's DPI and of the system colours.
#include "platform/metrics.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cmath>

using namespace vn2::platform;

// An inch is 1440 twips. What the tests expect is worked out from the primary screen's logical
// DPI, so they hold on a screen of any density.
class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void oneInch();
    void twipsRoundTrip_data();
    void twipsRoundTrip();
    void pixelsRoundTrip_data();
    void pixelsRoundTrip();
    void systemColoursFollowThePalette();
};

void TestTwips::oneInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    QVERIFY(dpiX > 0 && dpiY > 0);
    QWidget widget;
    QCOMPARE(TwipsToPixelsX(1440), static_cast<int>(std::lround(dpiX)));
    QCOMPARE(TwipsToPixelsY(1440, &widget), static_cast<int>(std::lround(dpiY)));
    // Ten inches show when rounding happens: at 96.4 DPI the answer is 964, while rounding one
    // inch first would give 960.
    QCOMPARE(TwipsToPixelsX(14400), static_cast<int>(std::lround(dpiX * 10)));
    // At 96 DPI this is QRect(96, 48, 192, 96). The four lengths differ enough to show swapped
    // arguments or an axis using the wrong DPI.
    QCOMPARE(TwipsRect(1440, 720, 2880, 1440, &widget),
             QRect(static_cast<int>(std::lround(dpiX)), static_cast<int>(std::lround(dpiY / 2)),
                   static_cast<int>(std::lround(dpiX * 2)), static_cast<int>(std::lround(dpiY))));
}

void TestTwips::twipsRoundTrip_data() {
    QTest::addColumn<double>("twips");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("one twip") << 1.0;
    QTest::newRow("eight twips") << 8.0;
    QTest::newRow("button height 375") << 375.0;
    QTest::newRow("button width 975") << 975.0;
    QTest::newRow("button top 7920") << 7920.0;
    QTest::newRow("client width 8772") << 8772.0;
    QTest::newRow("client height 8436") << 8436.0;
    QTest::newRow("negative left -120") << -120.0;
    QTest::newRow("fraction 12.5") << 12.5;
}

// A length in twips comes back within half a pixel.
void TestTwips::twipsRoundTrip() {
    QFETCH(double, twips);
    QWidget widget;
    // Half a pixel is 0.5 * 1440 / DPI twips, 7.5 at 96 DPI. There 8 twips become 1 pixel and come
    // back as 15, which is 7 off and within the limit.
    const double halfPixelX = 720.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const double halfPixelY = 720.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // The 1e-9 allows for floating-point error when a length falls almost exactly between two
    // pixels.
    QVERIFY(std::abs(PixelsToTwipsX(TwipsToPixelsX(twips)) - twips) <= halfPixelX + 1e-9);
    QVERIFY(std::abs(PixelsToTwipsY(TwipsToPixelsY(twips, &widget), &widget) - twips) <=
            halfPixelY + 1e-9);
}

void TestTwips::pixelsRoundTrip_data() {
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0;
    QTest::newRow("one pixel") << 1;
    QTest::newRow("odd 57") << 57;
    QTest::newRow("large 1085") << 1085;
    QTest::newRow("negative -3") << -3;
}

// Pixels go to twips and back unchanged.
void TestTwips::pixelsRoundTrip() {
    QFETCH(int, pixels);
    QWidget widget;
    // At 96 DPI 57 pixels are 855 twips, and 855 / 15 is 57 again.
    QCOMPARE(TwipsToPixelsX(PixelsToTwipsX(pixels)), pixels);
    QCOMPARE(TwipsToPixelsY(PixelsToTwipsY(pixels, &widget), &widget), pixels);
}

void TestTwips::systemColoursFollowThePalette() {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Button, QColor(0xAB, 0xCD, 0xEF));
    // Window gets a third colour, so taking the background from that role instead of Base would
    // show.
    palette.setColor(QPalette::Window, QColor(0x01, 0x02, 0x03));
    QApplication::setPalette(palette);
    const QColor background = WindowBackground();
    const QColor face = ButtonFace();
    // The palette belongs to the whole application. It is put back before the comparisons because
    // a failing QCOMPARE leaves the function at once.
    QApplication::setPalette(saved);
    QCOMPARE(background, QColor(0x12, 0x34, 0x56));
    QCOMPARE(face, QColor(0xAB, 0xCD, 0xEF));
}

// The tests make widgets and set a palette, so they need the application object this macro
// creates.
QTEST_MAIN(TestTwips)
#include "tst_twips.moc"
