// The main window's Tab order: tabs, the shown page, the start hint's buttons, the commands.
#include "mainwindow/focusring.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace vn2 {

// Moves the focus one stop forwards or back through a ring that wraps at both ends. members()
// gathers the stops anew for each step, so a switched page or a control hidden or disabled since
// then is taken into account. The window, the tabs and the command widgets are used in place and
// must outlive this object.
FocusRing::FocusRing(QWidget& window, QTabWidget& pages, std::vector<QWidget*> commands)
    : m_window(window), m_pages(pages), m_commands(std::move(commands)) {}

std::vector<QWidget*> FocusRing::members() const {
    // A widget with a focus proxy passes the focus on, so step() would not find it as the focus
    // widget afterwards.
    const auto takesTab = [](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
               w->isEnabled();
    };
    std::vector<QWidget*> ring;
    if (takesTab(m_pages.tabBar()))
        ring.push_back(m_pages.tabBar());
    // The focus chain is circular, so the walk ends on returning to the window.
    if (QWidget* page = m_pages.currentWidget(); page && m_pages.isEnabled()) {
        // The pages set the order of their own controls in the chain.
        for (QWidget* w = m_window.nextInFocusChain(); w != &m_window; w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && takesTab(w))
                ring.push_back(w);
    }
    if (m_panel)
        for (QWidget* w : m_panel->findChildren<QPushButton*>())
            if (takesTab(w))
                ring.push_back(w);
    for (QWidget* w : m_commands)
        if (takesTab(w))
            ring.push_back(w);
    return ring;
}

// Returns false and leaves the focus alone when it is outside the ring or nowhere, which also
// covers an empty ring.
bool FocusRing::step(bool next) const {
    const std::vector<QWidget*> ring = members();
    const auto at = std::find(ring.begin(), ring.end(), QApplication::focusWidget());
    if (at == ring.end())
        return false;
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    const std::ptrdiff_t i = at - ring.begin();
    // Adding n - 1 steps back without going negative: with 5 stops, back from 0 gives 4 and
    // forward from 4 gives 0.
    QWidget* target = ring[static_cast<std::size_t>((i + (next ? 1 : n - 1)) % n)];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace vn2
