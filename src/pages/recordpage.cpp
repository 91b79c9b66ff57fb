// The select protocol of the pages and their first display.
#include "pages/recordpage.h"

#include <QLayout>

namespace vn2::pages {

RecordPage::RecordPage(EditModel& model, const QString& listName, const QString& listCaption,
                       QWidget* parent)
    : QWidget(parent), m_model(model), m_list(new platform::ListBox(this)) {
    // The list exists before the rest of the page: loading a file fills it whatever is shown.
    m_list->setObjectName(listName);
    m_list->setAccessibleName(listCaption);
    connect(m_list, &platform::ListBox::selected, this, &RecordPage::onSelect);
}

void RecordPage::resetIndex() {
    m_index = -1;
    forgetEdits();
}

void RecordPage::setEntries(const QStringList& names) {
    m_list->clearEntries();
    for (qsizetype n = 0; n < names.size(); ++n)
        m_list->addEntry(names[n], static_cast<int>(n));
}

void RecordPage::onSelect() {
    // Leaving a record stores what its controls hold, corrections included: controls not yet
    // made are made first, so that this stores what it always has.
    if (m_index >= 0) {
        buildShown();
        commitFromControls(m_index);
    }
    // Each entry carries its record's number, so equal or empty names each reach their own.
    const int i = m_list->record();
    if (i < 0 || i >= recordCount())
        return;
    m_index = i;
    if (m_built)
        showInControls(i);
}

void RecordPage::commitShown() {
    if (m_index < 0)
        return;
    buildShown();
    commitFromControls(m_index);
}

void RecordPage::useChange(DataFileKind kind, bool usable) {
    m_kind = kind;
    m_usable = usable;
    applyUse();
}

void RecordPage::buildShown() {
    if (m_built)
        return;
    m_built = true;
    build();
    // The layout took the list from the page, which hides it until the event loop shows it again;
    // shown now, the layout counts it from the start.
    m_list->show();
    applyUse();
    if (m_index >= 0)
        showInControls(m_index);
    // Widgets made while the page is on screen stay hidden until shown, and unplaced until the
    // layout runs: both are done now, before anything reads them.
    if (isVisible()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->show();
        if (layout())
            layout()->activate();
    }
}

void RecordPage::ensureBuilt() {
    buildShown();
    buildHidden();
}

void RecordPage::showEvent(QShowEvent* event) {
    buildShown();
    QWidget::showEvent(event);
}

} // namespace vn2::pages
