// The editor's style: Fusion as it stands, with the frames of large widgets drawn in bands and
// the icons of hidden buttons read only when they first show, so that the first frame hands no
// work to other threads and decodes no image.
#pragma once

#include <QProxyStyle>

#include <functional>
#include <utility>
#include <vector>

class QApplication;

namespace vn2::platform {

// The raster engine splits a fill of 96 rows or more across its thread pool, which Qt 6.4 cannot
// turn off: each start of a pooled thread costs more than the whole frame it helps to paint.
// A fill's size is counted in spans, one for each row and each rectangle of the clip that the
// row crosses. FrameStyle draws every frame (the tab pane, group boxes, the frames of lists and
// tables) with the base style's own code, clipped to bands of rows that make at most MaxSpans
// spans together, so that no fill reaches the pool; clipping changes no pixel. Scroll bars, whose
// drawing turns the clip off, are drawn band by band into images put in place. The icons of the
// menu bar's overflow button and of a search box's clear button, which show only when the bar
// overflows or the box holds text, are read from their images the first time they are drawn.
class FrameStyle : public QProxyStyle {
public:
    // Over the style of the given name (the platform's default when empty).
    explicit FrameStyle(const QString& base = {});

    static constexpr int MaxSpans = 64;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // The device rows of `area` in bands of at most MaxSpans spans under the painter's clip.
    static std::vector<std::pair<int, int>> bandRows(QPainter* painter, const QRect& area);
    // A scroll bar drawn band by band; false when it cannot be, and nothing was drawn.
    bool drawScrollBarInBands(const QStyleOptionComplex* option, QPainter* painter,
                              const QWidget* widget) const;
    // Calls `draw` once for each band of the rect's rows, clipped to it.
    void inBands(QPainter* painter, const QRect& rect, const std::function<void()>& draw) const;
    // One frame as the base style draws it; a group box's from pixels held in the program.
    void drawFrame(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const;
};

// Puts FrameStyle over the application's style when that is Fusion, the style whose frames go
// through the threaded fills; other styles (Windows' own) stay as they are. Call it before any
// widget is made.
void InstallFrameStyle(QApplication& app);

} // namespace vn2::platform
