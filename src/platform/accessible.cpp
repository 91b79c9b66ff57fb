// Accessible interfaces of the row tabs. The pick list keeps Qt's own combo box interface: its
// value, its list of choices and its label relation (the caption whose buddy it is) are what a
// screen reader announces.
#include "platform/accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

#include "platform/tabrows.h"

namespace vn2::platform {

namespace {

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
