// A drop-down pick list whose items each carry a 32-bit data word.
#include "platform/picklist.h"

#include "platform/accessible.h"

#include <QSignalBlocker>
#include <QWheelEvent>

namespace vn2::platform {

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    InstallAccessibility();
    // A combo box takes the focus from the wheel by default, and then the same turn changes it.
    setFocusPolicy(Qt::StrongFocus);
}

void PickList::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

int PickList::addItemWithData(const QString& text, qint32 word) {
    // QComboBox selects the first item put into an empty list; the pages expect no selection
    // until they show a record, so that selection is taken back unseen.
    const bool hadNoSelection = currentIndex() < 0;
    {
        const QSignalBlocker blocker(hadNoSelection ? this : nullptr);
        addItem(text, QVariant::fromValue(word));
        if (hadNoSelection)
            setCurrentIndex(-1);
    }
    return count() - 1;
}

qint32 PickList::itemDataWord(int index) const {
    if (index < 0 || index >= count())
        return 0;
    return itemData(index).value<qint32>();
}

int PickList::findDataWord(qint32 word) const {
    for (int i = 0; i < count(); ++i) {
        if (itemDataWord(i) == word)
            return i;
    }
    return -1;
}

int PickList::findExactText(const QString& t) const {
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == t)
            return i;
    }
    return -1;
}

int PickList::listIndex() const {
    return currentIndex();
}

void PickList::setListIndex(int i) {
    setCurrentIndex(i >= 0 && i < count() ? i : -1);
}

std::optional<qint32> PickList::selectedDataWord() const {
    const int i = listIndex();
    if (i < 0)
        return std::nullopt;
    return itemDataWord(i);
}

} // namespace vn2::platform
