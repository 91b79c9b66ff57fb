// Where the main window stands and how large it is: the designed size, fitting a small screen,
// and the position kept in the settings file.
#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

class QMainWindow;
class QPushButton;
class QTabWidget;

namespace vn2 {

class SettingsFile;

class WindowGeometry {
public:
    // `pages` and `commands` are the window's tab control and command buttons, which a screen
    // too small for the designed layout puts into a scroll area and a row below it.
    WindowGeometry(QMainWindow& window, QTabWidget& pages, std::vector<QPushButton*> commands);

    // Once the window's layout is made: the designed size, fitted to the screen, at the designed
    // position (the screen's centre).
    void settle();

    // The position kept in `ini`, kept on a screen; the designed one when it is unusable.
    void restore(const SettingsFile& ini);
    void store(SettingsFile& ini) const;

    // The window's designed top-left corner, used when no usable position is stored.
    QPoint designedPosition() const { return m_designedPosition; }
    // True when the layout did not fit the screen and the pages sit in a scroll area.
    bool fitted() const { return m_fitted; }

private:
    void fitToScreen();
    QPoint keptOnScreen(QPoint topLeft) const;
    QPoint keptOn(const QRect& available, QPoint topLeft) const;

    QMainWindow& m_window;
    QTabWidget& m_pages;
    std::vector<QPushButton*> m_commands;
    QPoint m_designedPosition;
    bool m_fitted = false;
};

} // namespace vn2
