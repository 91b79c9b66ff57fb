// Building blocks shared by the three pages.
#include "pages/pagefields.h"

#include <QComboBox>
#include <QLayout>

#include <utility>

#include "datafile/editmodel.h"

namespace vn2::pages {

uctUDText* MakeNumberField(QWidget* parent, const QString& objectName, const QString& caption,
                           int min, int max) {
    auto* f = new uctUDText(parent);
    f->setObjectName(objectName);
    f->setMin(min);
    f->setMax(max);
    f->setIncrement(1);
    // The name goes on the inner text box, since that is the part that takes the focus (see
    // SetTabOrder).
    f->textBox()->setAccessibleName(caption);
    return f;
}

// Typing is limited by f.max, which may lie above the f.maxValue that RangeText shows for a field
// with a "Max" group.
uctUDText* MakeNumberField(QWidget* parent, const QString& objectName, const FieldSchema& f) {
    return MakeNumberField(parent, objectName, f.caption(), f.min, f.max);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& objectName) {
    auto* l = new QLabel(text, parent);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

QLabel* MakeCaption(QWidget* parent, const QString& text, QWidget* buddy) {
    QLabel* l = MakeLabel(parent, text);
    l->setBuddy(buddy);
    return l;
}

QLineEdit* MakeDisplayBox(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    // A read-only line edit would still take the focus by click or Tab; this keeps it out of both.
    box->setFocusPolicy(Qt::NoFocus);
    box->setAccessibleName(caption);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
    return box;
}

platform::PickList* MakePickList(QWidget* parent, const QString& objectName,
                                 const QString& caption) {
    auto* list = new platform::PickList(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(caption);
    // A combo box keeps the size it is first measured at. Measured here, empty, the pages lay out
    // as they did when they were made before any list was filled.
    static_cast<void>(list->sizeHint());
    static_cast<void>(list->minimumSizeHint());
    return list;
}

platform::PickList* MakePickList(QWidget* parent, const QString& objectName, const FieldSchema& f) {
    return MakePickList(parent, objectName, f.caption());
}

void FillPickList(platform::PickList& list, PickSource source, const EditModel& model) {
    // Hidden while it fills, so that it is not redrawn once per item.
    const bool wasVisible = list.isVisible();
    // isVisible() is also false while a parent is hidden, so a list filled before its page is
    // shown is neither hidden nor shown here.
    if (wasVisible)
        list.hide();
    list.clear(); // leaves no selection, and appending keeps it so
    for (const auto& [code, text] : PickItems(source, model))
        list.addItemWithData(text, code);
    if (wasVisible)
        list.show();
}

QPushButton* MakeMaxButton(QWidget* parent, const QString& objectName) {
    auto* b = new QPushButton(QStringLiteral("Max"), parent);
    b->setObjectName(objectName);
    return b;
}

void SetBaseColour(QWidget& w, const QColor& colour) {
    QPalette p = w.palette();
    p.setColor(QPalette::Base, colour);
    // The cast matches PickList too, as it derives from QComboBox; other widgets keep their Button
    // colour.
    if (qobject_cast<QComboBox*>(&w))
        p.setColor(QPalette::Button, colour);
    w.setPalette(p);
}

void SetTabOrder(const std::vector<QWidget*>& order) {
    const auto focusTarget = [](QWidget* w) -> QWidget* {
        if (auto* field = qobject_cast<uctUDText*>(w))
            return field->textBox();
        return w;
    };
    // Links neighbours front to back: {a, b, c} gives a to b, then b to c. Each call builds on the
    // one before, so the direction matters. Starting at 1 makes an empty or one-entry list a
    // no-op.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(focusTarget(order[i - 1]), focusTarget(order[i]));
}

void ShowCodeByData(platform::PickList& list, int code) {
    list.setListIndex(list.findDataWord(code));
}

QString NumberObjectName(const char* field) {
    return QStringLiteral("uct") + QString::fromLatin1(field);
}

QString PickObjectName(const char* field) {
    return QStringLiteral("cmb") + QString::fromLatin1(field);
}

int FieldIndex(const RecordSchema& schema, const char* field, int slot) {
    const int i = schema.fieldIndex(field, slot);
    // qFatal does not return, so callers may index schema.fields with the result unchecked.
    if (i < 0)
        qFatal("the page names a field the schema does not have: %s", field);
    return i;
}

// Only stores the builder; a non-empty m_build is what marks the tab as not yet built.
LazyTab::LazyTab(std::function<void(QWidget* tab)> build, QWidget* parent)
    : QWidget(parent), m_build(std::move(build)) {}

void LazyTab::ensureBuilt() {
    if (!m_build)
        return;
    // Emptied before the call, so that an ensureBuilt() reached from within the build returns at
    // once instead of making the controls twice. The local copy keeps the function alive while it
    // runs.
    const auto build = std::exchange(m_build, nullptr);
    build(this);
    // Widgets made while the tab is on screen stay hidden until shown, and unplaced until the
    // layout runs.
    if (isVisible()) {
        // Direct children are enough: showing one also shows its own children, except those hidden
        // explicitly.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->show();
        if (layout())
            layout()->activate();
    }
}

void LazyTab::showEvent(QShowEvent* event) {
    // Qt has already marked the tab visible and shown its existing children by now, so the
    // controls made here rely on ensureBuilt() to show them.
    ensureBuilt();
    QWidget::showEvent(event);
}

QString RangeText(const FieldSchema& f) {
    // With min 0, max 999 and maxValue 255, a field in a "Max" group gives "(0-255)"; without a
    // group the same limits give "(0-999)".
    return QStringLiteral("(%1-%2)").arg(f.min).arg(f.maxGroup != NoMaxGroup ? f.maxValue : f.max);
}

} // namespace vn2::pages
