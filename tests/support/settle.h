// What a window does from its show until the event loop brings it nothing more: the widgets
// painted in its first frame, and the paints and layout requests that come after that frame.
#pragma once

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace vn2::test {

struct Settling {
    bool firstFrame = false;                // the window was painted at all
    QSet<const QWidget*> paintedFirst;      // in the first frame
    QHash<const QWidget*, int> paintsAfter; // after it, by widget
    int layoutRequestsAfter = 0;
    int totalPaintsAfter() const {
        int n = 0;
        for (const int p : paintsAfter)
            n += p;
        return n;
    }
    int mostPaintsOfOneWidget() const {
        int n = 0;
        for (const int p : paintsAfter)
            n = std::max(n, p);
        return n;
    }
};

class SettleWatch : public QObject {
public:
    explicit SettleWatch(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
    ~SettleWatch() override { qApp->removeEventFilter(this); }

    // Shows the window and runs the event loop until the first frame and then three turns in a
    // row brought the window no paint, layout, update, polish, move or resize.
    Settling showAndSettle() {
        m_window.show();
        if (!QTest::qWaitFor([this] { return m_frameDone; }, 5000))
            return m_result;
        int quiet = 0;
        for (int turn = 0; turn < 1000 && quiet < 3; ++turn) {
            m_busy = false;
            QCoreApplication::processEvents();
            quiet = m_busy ? 0 : quiet + 1;
        }
        return m_result;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            if (m_frameDone) {
                ++m_result.paintsAfter[widget];
            } else {
                m_result.paintedFirst.insert(widget);
                if (widget == &m_window && !m_result.firstFrame) {
                    // The frame is painted in this one pass; the next turn of the loop is after it.
                    m_result.firstFrame = true;
                    QTimer::singleShot(0, this, [this] { m_frameDone = true; });
                }
            }
            break;
        case QEvent::LayoutRequest:
            if (m_frameDone)
                ++m_result.layoutRequestsAfter;
            break;
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Polish:
        case QEvent::PolishRequest:
            break;
        default:
            return false;
        }
        m_busy = true;
        return false;
    }

private:
    QWidget& m_window;
    bool m_frameDone = false, m_busy = false;
    Settling m_result;
};

} // namespace vn2::test
