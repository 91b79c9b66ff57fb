// The numeric up-down field: a number text box with arrows, limits, steps and auto-repeat.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLineEdit;
class QTimer;

namespace vn2 {

class NumberTextBox;
class UpDownArrows;

class uctUDText : public QWidget {
    Q_OBJECT
public:
    explicit uctUDText(QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double v); // clamps to [Min, Max] and shows the number
    // Shows v as it is, also outside [Min, Max]: a stored value that the user has not changed.
    // The limits apply again from the next change of the text.
    void showStoredValue(double v);

    // The limits and the step are only stored: the number shown stays as it is.
    double Max() const { return m_max; }
    void setMax(double v);
    double Min() const { return m_min; }
    void setMin(double v);
    double Increment() const { return m_increment; }
    void setIncrement(double v);

    // Auto-repeat periods in ms; a period outside 1 to 4999 is ignored.
    int Interval1() const { return m_interval1; }
    void setInterval1(int ms);
    int Interval2() const { return m_interval2; }
    void setInterval2(int ms);

    bool ForceNumeric() const { return m_forceNumeric; }
    void setForceNumeric(bool on);

    // A locked field takes no typing; its arrows still step.
    bool Locked() const;
    void setLocked(bool on);

    // Enables the arrows only; the text stays editable.
    bool arrowsEnabled() const;
    void setArrowsEnabled(bool on);

    QColor BackColor() const;
    void setBackColor(const QColor& c);
    QColor ForeColor() const;
    void setForeColor(const QColor& c);

    QString text() const;
    QLineEdit* textBox() const;
    QWidget* arrowButton() const;

    void StepUp();
    void StepDown();
    // Steps as the arrows do, `steps` times the increment, within the limits. Nothing when the
    // arrows are disabled.
    void stepBy(int steps);

    // The help text of a property for a layout designer; empty when it has none.
    static QString propertyDescription(const QString& key);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void Click();
    void propertyChanged(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The wheel steps only a field that has the focus; otherwise it goes on to scroll the page.
    void wheelEvent(QWheelEvent* event) override;

private:
    void onTextChanged();
    void onArrowsPressed(Qt::MouseButton button, QPoint point);
    void stopRepeat();
    void showNumber(double v);
    void layOut();

    double m_max = 100;
    double m_min = 0;
    double m_increment = 1;
    double m_value = 0;
    int m_interval1 = 200;
    int m_interval2 = 20;
    bool m_forceNumeric = true;
    QString m_prevText;
    bool m_unchecked = false; // the text being shown is a stored value, kept as it is

    NumberTextBox* m_text;
    UpDownArrows* m_arrows;
    QTimer* m_upTimer;
    QTimer* m_downTimer;
    QTimer* m_speedUpTimer;
};

} // namespace vn2
