// Where the main window stands and how large it is: the designed size, fitting a small screen,
// and the position kept in the settings file.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QMainWindow;
class QPushButton;
class QTabWidget;

namespace vn2 {

class SettingsFile;

// The designed size is the window's default and its minimum. A larger window gives its room to
// the tab control, whose pages give it to their lists; the commands keep their place at the
// bottom right. At the designed size every control stands where the design puts it.
class WindowGeometry : public QObject {
public:
    // `pages` and `commands` are the window's tab control and command buttons, which a screen
    // too small for the designed layout puts into a scroll area and a row below it.
    WindowGeometry(QMainWindow& window, QTabWidget& pages, std::vector<QPushButton*> commands);

    // Once the window's layout is made: the designed size, fitted to the screen, at the designed
    // position (the screen's centre).
    void settle();

    // The size and position kept in `ini`, kept on a screen; the designed ones when unusable.
    void restore(const SettingsFile& ini);
    void store(SettingsFile& ini) const;

    // A panel kept in the middle of the tab control as the window changes its size.
    void centreOverPages(QWidget* panel);

    // The window's size at the designed client area.
    QSize designedSize() const { return m_designedSize; }

    // The window's designed top-left corner, used when no usable position is stored.
    QPoint designedPosition() const { return m_designedPosition; }
    // True when the layout did not fit the screen and the pages sit in a scroll area.
    bool fitted() const { return m_fitted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToScreen();
    void follow(QSize clientSize);
    QPoint keptOnScreen(QPoint topLeft) const;
    QPoint keptOn(const QRect& available, QPoint topLeft) const;

    QMainWindow& m_window;
    QTabWidget& m_pages;
    std::vector<QPushButton*> m_commands;
    QWidget* m_client = nullptr;
    QRect m_pagesRect;                 // the tab control at the designed size
    std::vector<QRect> m_commandRects; // the commands at the designed size
    QSize m_designedClient;
    QSize m_designedSize;
    QPointer<QWidget> m_centred;
    QPoint m_designedPosition;
    bool m_fitted = false;
};

} // namespace vn2
