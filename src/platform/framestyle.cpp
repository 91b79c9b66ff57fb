// The editor's style over Fusion: frames drawn in bands, hidden buttons' icons read late.
#include "platform/framestyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QIconEngine>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vn2::platform {

namespace {

bool isFrame(QStyle::PrimitiveElement element) {
    switch (element) {
    case QStyle::PE_Frame:
    case QStyle::PE_FrameTabWidget:
    case QStyle::PE_FrameGroupBox:
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_FrameMenu:
    case QStyle::PE_FrameDockWidget:
    case QStyle::PE_FrameWindow:
    case QStyle::PE_FrameStatusBarItem:
    case QStyle::PE_PanelLineEdit:
        return true;
    default:
        return false;
    }
}

// Fusion draws a group box's frame as a nine-patch of a 98 x 38 image that it reads from a PNG
// file, which costs the image decoder at the first frame. The image is made here from its pixels
// instead: its 6-pixel corners and margins, every column of the top and bottom margins alike
// along the width and every row of the side margins alike along the height, and one colour
// within. Rows and columns: 0-5, then one that stands for 6-91 (or 6-31), then 92-97 (32-37).
constexpr int GroupBoxWidth = 98, GroupBoxHeight = 38, GroupBoxMargin = 6;
constexpr QRgb GroupBoxPixels[13][13] = {
    {0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff,
     0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff},
    {0x00ffffff, 0x0d272727, 0x345d5d5d, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575,
     0x32757575, 0x32757575, 0x346c6c6c, 0x37666666, 0x0c151515},
    {0x00ffffff, 0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000,
     0x07000000, 0x08000000, 0x0a000000, 0x1e5e5e5e, 0x355b5b5b},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575},
    {0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575},
    {0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
     0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c},
    {0x00ffffff, 0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000,
     0x07000000, 0x08000000, 0x0a000000, 0x1f5a5a5a, 0x39626262},
    {0x00ffffff, 0x0c151515, 0x37666666, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575,
     0x32757575, 0x32757575, 0x346c6c6c, 0x345d5d5d, 0x0d272727}};

// Fusion's space above a group box's frame beside the title.
constexpr int GroupBoxTopMargin = 3;

const QPixmap& groupBoxPixmap() {
    static const QPixmap pixmap = [] {
        QImage image(GroupBoxWidth, GroupBoxHeight, QImage::Format_ARGB32);
        const auto index = [](int at, int size) {
            if (at < GroupBoxMargin)
                return at;
            if (at >= size - GroupBoxMargin)
                return at - (size - GroupBoxMargin) + GroupBoxMargin + 1;
            return GroupBoxMargin;
        };
        for (int y = 0; y < GroupBoxHeight; ++y)
            for (int x = 0; x < GroupBoxWidth; ++x)
                image.setPixel(x, y,
                               GroupBoxPixels[index(y, GroupBoxHeight)][index(x, GroupBoxWidth)]);
        return QPixmap::fromImage(image);
    }();
    return pixmap;
}

// The icon of a standard pixmap as the base style gives it, made the first time it is drawn or
// measured: until then no image is read.
class LateIconEngine : public QIconEngine {
public:
    // Only the option's common part is kept (direction, palette, state): what these icons use.
    LateIconEngine(const FrameStyle* style, QStyle::StandardPixmap which,
                   const QStyleOption* option, const QWidget* widget)
        : m_style(style), m_which(which), m_hasOption(option), m_widget(widget),
          m_hadWidget(widget) {
        if (option)
            m_option = *option;
    }

    QIconEngine* clone() const override { return new LateIconEngine(*this); }
    QString key() const override { return QStringLiteral("vn2-late-standard-icon"); }
    bool isNull() override { return false; }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon& icon() {
        if (!m_made) {
            m_made = true;
            // A widget gone since leaves the icon empty rather than asking for a dangling one.
            if (m_style && (m_widget || !m_hadWidget))
                m_icon = m_style->QProxyStyle::standardIcon(
                    m_which, m_hasOption ? &m_option : nullptr, m_widget);
        }
        return m_icon;
    }

    QPointer<const FrameStyle> m_style;
    QStyle::StandardPixmap m_which;
    QStyleOption m_option;
    bool m_hasOption;
    QPointer<const QWidget> m_widget;
    bool m_hadWidget;
    bool m_made = false;
    QIcon m_icon;
};

} // namespace

FrameStyle::FrameStyle(const QString& base) : QProxyStyle(base.isEmpty() ? QString() : base) {}

void FrameStyle::inBands(QPainter* painter, const QRect& rect,
                         const std::function<void()>& draw) const {
    const QTransform device = painter->deviceTransform();
    // A rotated or sheared painter is drawn as it is.
    if (device.type() > QTransform::TxScale || device.m22() <= 0) {
        draw();
        return;
    }
    // The rows on the device, with a margin for what a style draws just outside the rect.
    const QRect area = device.mapRect(QRectF(rect).adjusted(-4, -4, 4, 4)).toAlignedRect();
    const QTransform back = device.inverted();
    for (const auto& [from, to] : bandRows(painter, area)) {
        painter->save();
        painter->setClipRect(back.mapRect(QRectF(area.left(), from, area.width(), to - from)),
                             Qt::IntersectClip);
        draw();
        painter->restore();
    }
}

std::vector<std::pair<int, int>> FrameStyle::bandRows(QPainter* painter, const QRect& area) {
    // A fill makes one span per row for each rectangle of the clip that the row crosses: the
    // window's clip leaves out the children, so a row beside them makes several.
    const QTransform device = painter->deviceTransform();
    QRegion clip = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
    if (painter->hasClipping())
        clip = clip.isEmpty() ? device.map(painter->clipRegion())
                              : clip.intersected(device.map(painter->clipRegion()));
    std::vector<int> spans(static_cast<std::size_t>(area.height()), clip.isEmpty() ? 1 : 0);
    for (const QRect& r : clip.intersected(area))
        for (int y = r.top(); y <= r.bottom(); ++y)
            ++spans[static_cast<std::size_t>(y - area.top())];
    std::vector<std::pair<int, int>> bands;
    int start = area.top(), count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int here = spans[static_cast<std::size_t>(y - area.top())];
        if (count + here > MaxSpans && y > start) {
            bands.emplace_back(start, y);
            start = y;
            count = 0;
        }
        count += here;
    }
    bands.emplace_back(start, area.bottom() + 1);
    return bands;
}

void FrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (!painter || !option || control != CC_ScrollBar ||
        !drawScrollBarInBands(option, painter, widget))
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Fusion's scroll bar turns the painter's clip off in the middle of its drawing, so no clip holds
// it to a band. Each band is drawn into an image of the band's rows instead, whose size bounds
// every fill, and the images are then put in place. That gives Fusion's own pixels only where the
// bar paints every pixel of its rect opaque first, as its groove does: when any pixel of a band
// is not opaque, nothing is put in place and the bar is drawn as it is.
bool FrameStyle::drawScrollBarInBands(const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    const QTransform device = painter->deviceTransform();
    const QPaintDevice* target = painter->device();
    if (!target || device.type() > QTransform::TxScale || device.m22() <= 0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter->opacity() != 1.0)
        return false;
    const QRectF exact = device.mapRect(QRectF(option->rect));
    const QRect area = exact.toAlignedRect();
    // Only a bar whose edges fall on whole device pixels is drawn the same into an image.
    if (area.isEmpty() || QRectF(area) != exact)
        return false;
    const qreal dpr = target->devicePixelRatio();
    // Each band image starts at the device's left edge, so that the gradients across the bar are
    // worked out at the same columns as on the device; only rows move. A horizontal bar is never
    // tall enough for its fills to reach the pool, and its gradient runs down the rows: it is
    // drawn as it is.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || bar->orientation != Qt::Vertical || area.left() < 0)
        return false;
    std::vector<std::pair<int, QImage>> pieces;
    for (const auto& [from, to] : bandRows(painter, area)) {
        QImage image(area.right() + 1, to - from, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHints(painter->renderHints());
            p.setFont(painter->font());
            p.setWorldTransform(device * QTransform::fromTranslate(0, -from) *
                                QTransform::fromScale(1 / dpr, 1 / dpr));
            QProxyStyle::drawComplexControl(CC_ScrollBar, option, &p, widget);
        }
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x)
                if (qAlpha(line[x]) != 255)
                    return false;
        }
        pieces.emplace_back(from, image.copy(area.left(), 0, area.width(), image.height()));
    }
    // Each image on its device pixels: the world maps its logical pixels onto them one to one.
    const QTransform base = painter->worldTransform().inverted() * device;
    painter->save();
    for (const auto& [from, image] : pieces) {
        painter->setWorldTransform(QTransform::fromScale(dpr, dpr) *
                                   QTransform::fromTranslate(area.left(), from) * base.inverted());
        painter->drawImage(QPointF(0, 0), image);
    }
    painter->restore();
    return true;
}

void FrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (!painter || !option || !isFrame(element)) {
        drawFrame(element, option, painter, widget);
        return;
    }
    inBands(painter, option->rect, [&] { drawFrame(element, option, painter, widget); });
}

void FrameStyle::drawFrame(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    if (element != PE_FrameGroupBox || !painter || !option ||
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // As Fusion places it: below the title, or only the margin for a box without title or check.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
                        ? GroupBoxTopMargin
                        : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                   option->fontMetrics.height()) +
                              GroupBoxTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0),
                      QMargins(GroupBoxMargin, GroupBoxMargin, GroupBoxMargin, GroupBoxMargin),
                      groupBoxPixmap());
}

QIcon FrameStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
    case SP_LineEditClearButton:
        return QIcon(new LateIconEngine(this, icon, option, widget));
    default:
        break;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void InstallFrameStyle(QApplication&) {
    const QStyle* current = QApplication::style();
    if (!current || current->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    QApplication::setStyle(new FrameStyle(QStringLiteral("Fusion")));
}

} // namespace vn2::platform
