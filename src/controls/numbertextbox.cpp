// Digit folding and click reporting of the up-down field's text box.
#include "controls/numbertextbox.h"

#include "codes/number.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vn2 {

// Turns unmodified arrow and page keys into step requests, folds full-width digits before
// QLineEdit inserts them, and reports left clicks. Folding works on a copy of the incoming event,
// so QLineEdit edits once, with ASCII digits; text set through setText does not pass through here.
NumberTextBox::NumberTextBox(QWidget* parent) : QLineEdit(parent) {}

void NumberTextBox::keyPressEvent(QKeyEvent* event) {
    // Arrows on the keypad carry KeypadModifier and step too; with Shift, Ctrl or Alt the key goes
    // on to QLineEdit.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        int steps = 0;
        switch (event->key()) {
        case Qt::Key_Up:
            steps = 1;
            break;
        case Qt::Key_Down:
            steps = -1;
            break;
        case Qt::Key_PageUp:
            steps = 10;
            break;
        case Qt::Key_PageDown:
            steps = -10;
            break;
        default:
            break;
        }
        if (steps != 0) {
            emit stepKey(steps);
            event->accept();
            return;
        }
    }
    if (m_folding) {
        const QString folded = AsciiDigits(event->text());
        if (folded != event->text()) {
            // Only the text differs from the original event: "５" arrives as "5".
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                           event->nativeVirtualKey(), event->nativeModifiers(), folded,
                           event->isAutoRepeat(), static_cast<quint16>(event->count()),
                           event->device());
            QLineEdit::keyPressEvent(&copy);
            // QLineEdit judged the copy, so its verdict must be handed back to the event Qt is
            // delivering.
            event->setAccepted(copy.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void NumberTextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (m_folding) {
        const QString folded = AsciiDigits(event->commitString());
        if (folded != event->commitString()) {
            // The preedit stays unfolded while composing; the replacement range must be carried
            // over with the commit.
            QInputMethodEvent copy(event->preeditString(), event->attributes());
            copy.setCommitString(folded, event->replacementStart(), event->replacementLength());
            QLineEdit::inputMethodEvent(&copy);
            event->setAccepted(copy.isAccepted());
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void NumberTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // A press released outside the box is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace vn2
