// The window's icon: renderings of the editor's drawing, read only at the sizes asked for.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

#include <array>
#include <map>

namespace vn2 {

// The drawing rendered ahead at the sizes window systems ask of a window (title bar, task bar,
// window switcher, up to 1.5 times scaled): reading the SVG itself at start-up would load Qt's SVG
// module, which costs the start-up time and memory of a whole page. Larger sizes are for the
// desktop's launchers, which take the installed drawing. Each rendering is read the first time a
// size it serves is asked for, so a window system that shows no icon reads none.
class RenderingsEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new RenderingsEngine(*this); }
    QString key() const override { return QStringLiteral("vn2edit-renderings"); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override;
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override;
    // Never larger than asked for: the smallest rendering at least that large, made smaller.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;

private:
    static constexpr std::array<int, 3> Sides{16, 32, 48};
    static int servingSide(const QSize& size);

    std::map<int, QPixmap> m_read;
};

// The icon every window of the editor carries.
QIcon EditorIcon();

} // namespace vn2
