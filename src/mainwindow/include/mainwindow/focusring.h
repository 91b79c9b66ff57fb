// The order in which Tab and Shift+Tab go round the main window.
#pragma once

#include <QPointer>

#include <vector>

class QTabWidget;
class QWidget;

namespace vn2 {

// Tab and Shift+Tab go round the controls that can take the focus now, in screen order: the page
// tabs, the shown page's controls as the page orders them, the buttons of a panel over the pages
// (the start hint), then the commands, and round again. Qt's own chain would run on from the last
// command into whatever was made last.
class FocusRing {
public:
    FocusRing(QWidget& window, QTabWidget& pages, std::vector<QWidget*> commands);

    // A panel shown over the pages, whose buttons come after the page's controls.
    void setPanel(QWidget* panel) { m_panel = panel; }

    // The ring as it stands now.
    std::vector<QWidget*> members() const;
    // Moves the focus one step; false when the focus is outside the ring (Qt's chain then moves).
    bool step(bool next) const;

private:
    QWidget& m_window;
    QTabWidget& m_pages;
    std::vector<QWidget*> m_commands;
    QPointer<QWidget> m_panel;
};

} // namespace vn2
