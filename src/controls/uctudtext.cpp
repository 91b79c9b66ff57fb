// The numeric up-down field: text handling, stepping, auto-repeat and layout.
#include "controls/uctudtext.h"

#include "codes/number.h"
#include "controls/numbertextbox.h"
#include "controls/updownarrows.h"

#include <QEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace vn2 {

namespace {

constexpr int kSpeedUpAfterMs = 2000;

constexpr std::array<std::pair<const char*, const char*>, 6> kDescriptions = {{
    {"Max", QT_TRANSLATE_NOOP("vn2::uctUDText", "入力できる最大値を指定します。")},
    {"Min", QT_TRANSLATE_NOOP("vn2::uctUDText", "入力できる最小値を指定します。")},
    {"Increment",
     QT_TRANSLATE_NOOP("vn2::uctUDText",
                       "アップダウンボタンを押した時の増減幅を設定します。少数の設定も可能です。")},
    {"Interval1",
     QT_TRANSLATE_NOOP("vn2::uctUDText",
                       "アップダウンボタンのオートリピート速度１をミリ秒で指定します。")},
    {"Interval2",
     QT_TRANSLATE_NOOP("vn2::uctUDText",
                       "アップダウンボタンのオートリピート速度２をミリ秒で指定します。")},
    {"ForceNumeric",
     QT_TRANSLATE_NOOP("vn2::uctUDText",
                       "数値型の入力を強制するかBool型で指定します。Trueに設定されている場合、"
                       "数値判定できない文字は入力できません。")},
}};

bool validInterval(int ms) {
    return ms > 0 && ms < 5000;
}

} // namespace

uctUDText::uctUDText(QWidget* parent)
    : QWidget(parent), m_text(new NumberTextBox(this)), m_arrows(new UpDownArrows(this)),
      m_upTimer(new QTimer(this)), m_downTimer(new QTimer(this)), m_speedUpTimer(new QTimer(this)) {
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_text->setText(QStringLiteral("0"));
    m_prevText = m_text->text();
    m_arrows->setObjectName(QStringLiteral("UpDown1"));
    m_upTimer->setObjectName(QStringLiteral("Timer1"));
    m_downTimer->setObjectName(QStringLiteral("Timer2"));
    m_speedUpTimer->setObjectName(QStringLiteral("Timer3"));
    m_speedUpTimer->setInterval(kSpeedUpAfterMs);
    setFocusProxy(m_text);
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::LineEdit));

    connect(m_text, &QLineEdit::textChanged, this, &uctUDText::onTextChanged);
    connect(m_text, &NumberTextBox::clicked, this, &uctUDText::Click);
    connect(m_text, &NumberTextBox::stepKey, this, &uctUDText::stepBy);
    connect(m_arrows, &UpDownArrows::upClicked, this, &uctUDText::StepUp);
    connect(m_arrows, &UpDownArrows::downClicked, this, &uctUDText::StepDown);
    connect(m_arrows, &UpDownArrows::pressed, this, &uctUDText::onArrowsPressed);
    connect(m_arrows, &UpDownArrows::released, this, &uctUDText::stopRepeat);
    connect(m_upTimer, &QTimer::timeout, this, &uctUDText::StepUp);
    connect(m_downTimer, &QTimer::timeout, this, &uctUDText::StepDown);
    connect(m_speedUpTimer, &QTimer::timeout, this, [this] {
        m_upTimer->setInterval(m_interval2);
        m_downTimer->setInterval(m_interval2);
    });
    layOut();
}

void uctUDText::setValue(double v) {
    m_value = v;
    if (m_value > m_max)
        m_value = m_max;
    if (m_value < m_min)
        m_value = m_min;
    showNumber(m_value);
    emit propertyChanged(QStringLiteral("Value"));
}

void uctUDText::showStoredValue(double v) {
    m_value = v;
    m_unchecked = true;
    showNumber(v);
    m_unchecked = false;
    emit propertyChanged(QStringLiteral("Value"));
}

void uctUDText::setMax(double v) {
    m_max = v;
    emit propertyChanged(QStringLiteral("Max"));
}

void uctUDText::setMin(double v) {
    m_min = v;
    emit propertyChanged(QStringLiteral("Min"));
}

void uctUDText::setIncrement(double v) {
    m_increment = v;
    emit propertyChanged(QStringLiteral("Increment"));
}

void uctUDText::setInterval1(int ms) {
    if (!validInterval(ms))
        return;
    m_interval1 = ms;
    emit propertyChanged(QStringLiteral("Interval1"));
}

void uctUDText::setInterval2(int ms) {
    if (!validInterval(ms))
        return;
    m_interval2 = ms;
    emit propertyChanged(QStringLiteral("Interval2"));
}

void uctUDText::setForceNumeric(bool on) {
    m_forceNumeric = on;
    m_text->setDigitFolding(on);
    emit propertyChanged(QStringLiteral("ForceNumeric"));
}

bool uctUDText::Locked() const {
    return m_text->isReadOnly();
}

void uctUDText::setLocked(bool on) {
    m_text->setReadOnly(on);
    emit propertyChanged(QStringLiteral("Locked"));
}

bool uctUDText::arrowsEnabled() const {
    return m_arrows->isEnabledTo(this);
}

void uctUDText::setArrowsEnabled(bool on) {
    m_arrows->setEnabled(on); // a hold in progress ends here (the arrows report a release)
    emit propertyChanged(QStringLiteral("Enabled"));
}

QColor uctUDText::BackColor() const {
    return m_text->palette().color(QPalette::Active, QPalette::Base);
}

void uctUDText::setBackColor(const QColor& c) {
    QPalette p = m_text->palette();
    p.setColor(QPalette::Base, c);
    m_text->setPalette(p);
    emit propertyChanged(QStringLiteral("BackColor"));
}

QColor uctUDText::ForeColor() const {
    return m_text->palette().color(QPalette::Active, QPalette::Text);
}

void uctUDText::setForeColor(const QColor& c) {
    QPalette p = m_text->palette();
    p.setColor(QPalette::Text, c);
    m_text->setPalette(p);
    emit propertyChanged(QStringLiteral("ForeColor"));
}

QString uctUDText::text() const {
    return m_text->text();
}

QLineEdit* uctUDText::textBox() const {
    return m_text;
}

QWidget* uctUDText::arrowButton() const {
    return m_arrows;
}

void uctUDText::StepUp() {
    m_value += m_increment;
    if (m_value > m_max)
        m_value = m_max;
    showNumber(m_value);
}

void uctUDText::StepDown() {
    m_value -= m_increment;
    if (m_value < m_min)
        m_value = m_min;
    showNumber(m_value);
}

void uctUDText::stepBy(int steps) {
    if (!m_arrows->isEnabled())
        return;
    // One arrow click at a time, so that the keys raise what the arrows raise.
    for (int n = 0; n < std::abs(steps); ++n) {
        if (steps > 0)
            StepUp();
        else
            StepDown();
    }
}

void uctUDText::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    if (!m_text->hasFocus() || dy == 0) {
        event->ignore();
        return;
    }
    stepBy(dy > 0 ? 1 : -1);
    event->accept();
}

QString uctUDText::propertyDescription(const QString& key) {
    for (const auto& [name, text] : kDescriptions) {
        if (key == QLatin1String(name))
            return tr(text);
    }
    return {};
}

void uctUDText::showNumber(double v) {
    m_text->setText(FormatNumber(v));
}

// Runs for every change of the text, typed or set here. A rewrite below changes the text again,
// and that change is handled in full (including its Change) before this one goes on, so one edit
// may raise Change more than once; value always ends as the number of the last accepted text.
void uctUDText::onTextChanged() {
    if (m_forceNumeric) {
        const QString typed = m_text->text();
        const QString narrow = NarrowForm(typed);
        if (narrow != typed)
            m_text->setText(narrow);
        if (!ParseNumber(m_text->text())) {
            // A previous text that is no number itself (accepted while ForceNumeric was off)
            // would be rejected in turn, and its narrowing could bounce between two texts.
            const bool prevIsNumber = ParseNumber(NarrowForm(m_prevText)).has_value();
            m_text->setText(prevIsNumber ? m_prevText : FormatNumber(m_value));
            return;
        }
    }
    const QString current = m_text->text();
    m_prevText = current;
    if (const std::optional<double> n = ParseNumber(current)) {
        // With Min above Max only Min is in range, so a correction settles on Min (as setValue
        // does) instead of bouncing between the two limits.
        const double upper = std::max(m_max, m_min);
        if (m_unchecked) {
            m_value = *n;
        } else if (*n < m_min || *n > upper) {
            const double limit = *n < m_min ? m_min : upper;
            m_text->setText(FormatNumber(limit));
            // The limit's text may round (15 digits); keep the exact limit.
            m_value = limit;
        } else {
            m_value = *n;
        }
    }
    emit Change();
}

void uctUDText::onArrowsPressed(Qt::MouseButton button, QPoint point) {
    if (button != Qt::LeftButton)
        return;
    QTimer* repeat = m_arrows->inUpperHalf(point) ? m_upTimer : m_downTimer;
    repeat->setInterval(m_interval1);
    repeat->start();
    m_speedUpTimer->start();
}

void uctUDText::stopRepeat() {
    m_upTimer->stop();
    m_downTimer->stop();
    m_speedUpTimer->stop();
}

QSize uctUDText::sizeHint() const {
    ensurePolished();
    // The text box's own hint is sized for 17 'x'; size it for a five-digit number instead.
    const QFontMetrics fm = m_text->fontMetrics();
    const QSize box = m_text->sizeHint();
    const int width = box.width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) +
                      6 * fm.horizontalAdvance(QLatin1Char('0'));
    return {width + m_arrows->width(), box.height()};
}

QSize uctUDText::minimumSizeHint() const {
    const QSize box = m_text->minimumSizeHint();
    return {box.width() + m_arrows->width(), box.height()};
}

void uctUDText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void uctUDText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The text box follows the field's font by propagation; only the geometry is redone.
        layOut();
        updateGeometry();
        emit propertyChanged(QStringLiteral("Font"));
    }
}

void uctUDText::layOut() {
    const int arrowWidth = m_arrows->width();
    const int boxWidth = width() - arrowWidth;
    // Too narrow for any text box (not even a twip left): leave everything where it is.
    if (boxWidth * 1440.0 <= logicalDpiX())
        return;
    m_text->setGeometry(0, 0, boxWidth, height());
    m_arrows->setGeometry(boxWidth, 0, arrowWidth, height());
}

} // namespace vn2
