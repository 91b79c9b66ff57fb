// Accessible interfaces of the pick list and the row tabs.
#include "platform/accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>

#include "platform/picklist.h"
#include "platform/tabrows.h"

namespace vn2::platform {

namespace {

// Qt names a combo box on Linux by its current text, so a screen reader would announce "国王"
// rather than "地位: 国王". Here the caption is the name and the choice the value.
class AccessiblePickList : public QAccessibleWidget {
public:
    explicit AccessiblePickList(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* list = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name)
            return list->accessibleName();
        if (t == QAccessible::Value)
            return list->currentText();
        return QAccessibleWidget::text(t);
    }
};

// A tab of TabRows is a checkable tool button; it is announced as the page tab it acts as.
class AccessibleRowTab : public QAccessibleWidget {
public:
    explicit AccessibleRowTab(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const QAbstractButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = static_cast<const QAbstractButton*>(widget())->isChecked();
        return s;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String(PickList::staticMetaObject.className()))
        return new AccessiblePickList(w);
    if (className == QLatin1String(RowTab::staticMetaObject.className()))
        return new AccessibleRowTab(w);
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace vn2::platform
