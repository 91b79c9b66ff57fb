// The window's icon: the renderings of data/vn2edit.svg built into the program.
#include "mainwindow/editoricon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace vn2 {

QList<QSize> RenderingsEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const int side : Sides)
        sizes << QSize(side, side);
    return sizes;
}

QSize RenderingsEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const int side = std::min({size.width(), size.height(), servingSide(size)});
    return {side, side};
}

QPixmap RenderingsEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    const int side = servingSide(size);
    QPixmap& pm = m_read[side];
    if (pm.isNull()) {
        // Told the format, with no guessing: a reader that guesses first asks every image
        // plugin (GIF, ICO, JPEG and its library) whether it reads PNG.
        QImageReader reader(QStringLiteral(":/icons/vn2edit-%1.png").arg(side), "png");
        reader.setAutoDetectImageFormat(false);
        pm = QPixmap::fromImage(reader.read());
    }
    QPixmap out = pm;
    if (side > size.width() || side > size.height())
        out = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        out = QApplication::style()->generatedIconPixmap(mode, out, &option);
    }
    return out;
}

void RenderingsEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

int RenderingsEngine::servingSide(const QSize& size) {
    const int wanted = std::min(size.width(), size.height());
    for (const int side : Sides)
        if (side >= wanted)
            return side;
    return Sides.back();
}

QIcon EditorIcon() {
    return QIcon(new RenderingsEngine);
}

} // namespace vn2
