// Drawing and mouse reporting of the up-down field's arrow button.
#include "controls/updownarrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>

namespace vn2 {

// Paints two stacked buttons and turns mouse holds into signals. A left press emits pressed,
// records the half in m_held and then emits upClicked or downClicked; the up-down field starts its
// repeat timers on pressed and stops them on released. A hold ends with the mouse release, or
// through abandonHold when the widget is disabled or hidden, and both ways emit released.
UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    // 240 twips, a sixth of an inch.
    setFixedWidth(std::max(1, logicalDpiX() / 6));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);
}

QSize UpDownArrows::sizeHint() const {
    return {width(), fontMetrics().height() + 6};
}

QSize UpDownArrows::minimumSizeHint() const {
    return {width(), 8};
}

void UpDownArrows::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An odd height leaves the spare row to the lower button: 21 gives 10 and 11, so the two
    // rectangles cover the widget.
    const int upperHeight = height() / 2;
    const std::array<QRect, 2> halves = {QRect(0, 0, width(), upperHeight),
                                         QRect(0, upperHeight, width(), height() - upperHeight)};
    const std::array<QStyle::PrimitiveElement, 2> arrows = {QStyle::PE_IndicatorArrowUp,
                                                            QStyle::PE_IndicatorArrowDown};
    const std::array<Half, 2> kinds = {Half::Upper, Half::Lower};
    for (std::size_t i = 0; i < halves.size(); ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        button.state |= m_held == kinds[i] ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}

void UpDownArrows::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit pressed(event->button(), p);
    if (event->button() == Qt::LeftButton) {
        // Set before the click signals: if a slot disables or hides the widget, abandonHold then
        // finds the hold and emits released, which stops the repeat.
        m_held = inUpperHalf(p) ? Half::Upper : Half::Lower;
        update();
        if (m_held == Half::Upper)
            emit upClicked();
        else
            emit downClicked();
    }
    event->accept();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_held != Half::None) {
        m_held = Half::None;
        update();
    }
    emit released(event->button(), event->position().toPoint());
    event->accept();
}

void UpDownArrows::changeEvent(QEvent* event) {
    // EnabledChange comes for enabling too, and also when a parent's state changes this widget's;
    // only becoming disabled ends a hold.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        abandonHold();
    QWidget::changeEvent(event);
}

void UpDownArrows::hideEvent(QHideEvent* event) {
    abandonHold();
    QWidget::hideEvent(event);
}

void UpDownArrows::abandonHold() {
    // Without a hold there is nothing to end, so a plain hide emits no released.
    if (m_held == Half::None)
        return;
    // Cleared before the signal, so a slot that hides or disables the widget again does not cause
    // a second released.
    m_held = Half::None;
    update();
    emit released(Qt::LeftButton, QPoint());
}

} // namespace vn2
