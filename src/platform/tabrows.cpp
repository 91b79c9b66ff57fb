// A tab control with its tabs in rows: exclusive tab buttons over one stack of pages.
#include "platform/tabrows.h"

#include "platform/accessible.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace vn2::platform {

// Keeps a grid of checkable buttons and a stack of pages in step through one number: a button's id
// in the group is its page's index in the stack. A click reaches setCurrentIndex through the
// group, the same way in that code uses; it checks the button, turns the stack and raises
// currentChanged. A resize runs arrange, which may move the buttons to other grid cells but leaves
// ids and pages alone.
RowTab::RowTab(QWidget* parent) : QToolButton(parent) {
    InstallAccessibility();
}

TabRows::TabRows(int tabsPerRow, QWidget* parent)
    : QWidget(parent), m_perRow(tabsPerRow), m_shownPerRow(tabsPerRow),
      m_group(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_tabs = new QGridLayout;
    m_tabs->setSpacing(1);
    layout->addLayout(m_tabs);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    m_pages = new QStackedWidget(frame);
    frameLayout->addWidget(m_pages);
    layout->addWidget(frame, 1);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &TabRows::setCurrentIndex);
}

int TabRows::addTab(QWidget* page, const QString& caption) {
    const int index = m_pages->addWidget(page);
    auto* button = new RowTab(this);
    button->setText(caption);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setObjectName(QStringLiteral("tab_%1").arg(index));
    m_group->addButton(button, index);
    m_tabs->addWidget(button, index / m_shownPerRow, index % m_shownPerRow);
    // The stack makes its first page current by itself, so just the button is set here, and
    // currentChanged is not raised.
    if (index == 0)
        button->setChecked(true);
    return index;
}

void TabRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void TabRows::arrange() {
    const int n = count();
    if (n == 0)
        return;
    int widest = 0;
    for (QAbstractButton* b : m_group->buttons())
        widest = std::max(widest, b->sizeHint().width());
    const int spacing = m_tabs->horizontalSpacing();
    // A row has one gap fewer than tabs, so a gap is added to the width: 400 wide, tabs of 99 and
    // a gap of 1 give 401 / 100 = 4.
    int per = std::clamp((width() + spacing) / std::max(1, widest + spacing), 1, m_perRow);
    const int rows = (n + per - 1) / per;
    // Evens out the rows: 9 tabs at 4 per row need 3 rows, so each takes 3 instead of 4, 4 and 1.
    per = (n + rows - 1) / rows;
    if (per == m_shownPerRow)
        return;
    m_shownPerRow = per;
    for (int i = 0; i < n; ++i)
        m_tabs->removeWidget(tabButton(i));
    for (int i = 0; i < n; ++i)
        m_tabs->addWidget(tabButton(i), i / per, i % per);
}

QString TabRows::tabText(int index) const {
    const QToolButton* b = tabButton(index);
    return b ? b->text() : QString();
}

QToolButton* TabRows::tabButton(int index) const {
    return qobject_cast<QToolButton*>(m_group->button(index));
}

void TabRows::setCurrentIndex(int index) {
    if (index < 0 || index >= count())
        return;
    // Checking from code does not raise idClicked, so this does not call itself again.
    tabButton(index)->setChecked(true);
    if (m_pages->currentIndex() != index) {
        m_pages->setCurrentIndex(index);
        emit currentChanged(index);
    }
}

} // namespace vn2::platform
