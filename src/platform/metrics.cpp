// Twips to pixels and the system colours, for laying out windows given in twips.
#include "platform/metrics.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vn2::platform {

namespace {

// Converts between twips, 1440 to the inch, and pixels through the logical DPI of the widget's
// screen, or of the primary screen without one. Each axis reads its own DPI, and nothing is
// cached, so results can change when the widget moves to another screen. The colours come from the
// application palette at each call.
constexpr double TwipsPerInch = 1440.0;
// Used only when there is no screen at all (no application object yet).
constexpr double FallbackDpi = 96.0;

const QScreen* ScreenOf(const QWidget* w) {
    if (w != nullptr && w->screen() != nullptr)
        return w->screen();
    return QGuiApplication::primaryScreen();
}

double DpiX(const QWidget* w) {
    const QScreen* screen = ScreenOf(w);
    return screen != nullptr ? screen->logicalDotsPerInchX() : FallbackDpi;
}

double DpiY(const QWidget* w) {
    const QScreen* screen = ScreenOf(w);
    return screen != nullptr ? screen->logicalDotsPerInchY() : FallbackDpi;
}

// Rounds to the nearest pixel, halves away from zero: at 96 DPI, 100 twips are 6.67 pixels and
// give 7.
int ToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

} // namespace

int TwipsToPixelsX(double twips, const QWidget* w) {
    return ToPixels(twips, DpiX(w));
}
int TwipsToPixelsY(double twips, const QWidget* w) {
    return ToPixels(twips, DpiY(w));
}
double PixelsToTwipsX(int px, const QWidget* w) {
    return px * TwipsPerInch / DpiX(w);
}
double PixelsToTwipsY(int px, const QWidget* w) {
    return px * TwipsPerInch / DpiY(w);
}

// Position and size are rounded separately, so left plus width can differ by a pixel from the
// converted right edge.
QRect TwipsRect(double left, double top, double width, double height, const QWidget* w) {
    return QRect(TwipsToPixelsX(left, w), TwipsToPixelsY(top, w), TwipsToPixelsX(width, w),
                 TwipsToPixelsY(height, w));
}

QColor WindowBackground() {
    return QApplication::palette().color(QPalette::Base);
}
QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace vn2::platform
