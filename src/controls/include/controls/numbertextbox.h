// The text box of the up-down field: folds typed full-width digits and reports clicks.
#pragma once

#include <QLineEdit>

namespace vn2 {

class NumberTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberTextBox(QWidget* parent = nullptr);

    // While on, typed or committed full-width digits enter the text as ASCII digits.
    void setDigitFolding(bool on) { m_folding = on; }
    bool digitFolding() const { return m_folding; }

signals:
    void clicked();
    // Up and Down (1 step), Page Up and Page Down (10 steps); the key does nothing else.
    void stepKey(int steps);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_folding = true;
};

} // namespace vn2
