// The select protocol of the pages and their first display.
#include "pages/recordpage.h"

#include <QKeyEvent>
#include <QLayout>
#include <QVBoxLayout>

#include "codes/search.h"

namespace vn2::pages {

RecordPage::RecordPage(EditModel& model, const QString& listName, const QString& listCaption,
                       QWidget* parent)
    : QWidget(parent), m_model(model), m_panel(new QWidget(this)), m_search(new QLineEdit(m_panel)),
      m_list(new platform::ListBox(m_panel)) {
    // The list exists before the rest of the page: loading a file fills it whatever is shown.
    m_list->setObjectName(listName);
    m_list->setAccessibleName(listCaption);
    connect(m_list, &platform::ListBox::selected, this, &RecordPage::onSelect);

    // "lstMan" searches in "txtManSearch".
    m_search->setObjectName(QStringLiteral("txt") + listName.mid(3) + QStringLiteral("Search"));
    m_search->setPlaceholderText(QStringLiteral("検索"));
    m_search->setAccessibleName(listCaption + QStringLiteral("の検索"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &RecordPage::refilter);

    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_search);
    column->addWidget(m_list, 1);
}

void RecordPage::addFilterControl(QWidget* control) {
    auto* column = static_cast<QVBoxLayout*>(m_panel->layout());
    column->insertWidget(column->indexOf(m_list), control);
}

QString RecordPage::entryNumber(int r) const {
    return QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
}

void RecordPage::focusSearch() {
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

void RecordPage::refilter() {
    const QString query = SearchKey(m_search->text());
    for (int row = 0; row < m_list->count(); ++row) {
        const int r = m_list->entryRecord(row);
        const bool shown = SearchKeyMatches(m_entryKeys.value(row), query) && passesFilter(r);
        m_list->setRowShown(row, shown);
    }
}

void RecordPage::enterList() {
    const int selected = m_list->listIndex();
    if (selected < 0 || m_list->isRowHidden(selected)) {
        const int first = m_list->firstShownRow();
        if (first < 0)
            return;
        m_list->setListIndex(first);
    }
    m_list->setFocus(Qt::OtherFocusReason);
}

bool RecordPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            m_search->clear();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterList();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecordPage::resetIndex() {
    m_index = -1;
    forgetEdits();
}

void RecordPage::setEntries(const QStringList& names) {
    m_list->clearEntries();
    m_entryKeys.clear();
    for (qsizetype n = 0; n < names.size(); ++n) {
        const int r = static_cast<int>(n);
        const QString number = entryNumber(r);
        m_list->addEntry(names[n], r, number);
        // The number is searched with the name: typing 235 finds knight 235.
        m_entryKeys.append(SearchKey(number + u':' + names[n]));
    }
    refilter();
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
    // The layout took the list and its search from the page, which hides them until the event
    // loop shows them again; shown now, the layout counts them from the start.
    m_panel->show();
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
