// Twips to pixels and the system colours, for laying out windows given in twips.
#pragma once

#include <QColor>
#include <QRect>

class QWidget;

namespace vn2::platform {

// 1440 twips make an inch, at the logical DPI of the widget's screen (or the primary screen).
int TwipsToPixelsX(double twips, const QWidget* w = nullptr);
int TwipsToPixelsY(double twips, const QWidget* w = nullptr);
double PixelsToTwipsX(int px, const QWidget* w = nullptr);
double PixelsToTwipsY(int px, const QWidget* w = nullptr);
QRect TwipsRect(double left, double top, double width, double height, const QWidget* w = nullptr);

// The system colours, from the application palette.
QColor WindowBackground(); // the background of text and list fields
QColor ButtonFace();

} // namespace vn2::platform
