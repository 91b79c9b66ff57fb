// The up-down arrow button of the up-down field: two arrows, one above the other.
#pragma once

#include <QWidget>

namespace vn2 {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The upper half is strictly above the middle; the middle row belongs to the lower half.
    bool inUpperHalf(QPoint p) const { return 2 * p.y() < height(); }

signals:
    // Every press and release, in this widget's coordinates.
    void pressed(Qt::MouseButton button, QPoint point);
    void released(Qt::MouseButton button, QPoint point);
    // A left press on one half. It comes at the press, so holding the button steps once at
    // once and the release adds nothing.
    void upClicked();
    void downClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Half { None, Upper, Lower };
    // A disabled or hidden widget gets no release, so the hold is ended here instead.
    void abandonHold();

    Half m_held = Half::None;
};

} // namespace vn2
