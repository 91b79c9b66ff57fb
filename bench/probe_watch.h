// What every start-up probe reports on its standard output, for bench_startup
// to time: "shown WxH pooled=N" once the window's first frame is painted (W and
// H its size, N the threads of Qt's pools started so far, which Linux names
// "Thread (pooled)"; -1 elsewhere), then "settled paints=P layouts=L" once the
// event loop brings the window nothing more to do (P and L counting the paint
// and layout events of the window's widgets since the first frame), then the
// window is closed as a user closes it and the process ends as it does. The
// watch belongs to the window.
#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

class ProbeWatch : public QObject {
public:
    explicit ProbeWatch(QWidget& window) : QObject(&window), m_window(window) {
        qApp->installEventFilter(this);
        // A message box waiting for an answer would hold the benchmark forever.
        QTimer::singleShot(60000, [] { std::_Exit(3); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            if (m_shown)
                ++m_paints;
            else if (widget == &m_window && !m_painting) {
                // The whole frame is painted in this one pass; the next turn of the
                // loop comes after it.
                m_painting = true;
                QTimer::singleShot(0, this, [this] {
                    std::printf("shown %dx%d pooled=%d\n", m_window.width(), m_window.height(),
                                pooledThreads());
                    std::fflush(stdout);
                    m_shown = true;
                    nextRound();
                });
            }
            break;
        case QEvent::LayoutRequest:
            if (m_shown)
                ++m_layouts;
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
    static int pooledThreads() {
#ifdef Q_OS_LINUX
        int n = 0;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)")
                ++n;
        }
        return n;
#else
        return -1;
#endif
    }

    // Settled once three turns of the event loop in a row brought the window no
    // paint, layout, update, polish, move or resize: each turn delivers what the
    // one before posted.
    void nextRound() {
        m_quietRounds = m_busy ? 0 : m_quietRounds + 1;
        m_busy = false;
        if (m_quietRounds < 3) {
            QTimer::singleShot(0, this, &ProbeWatch::nextRound);
            return;
        }
        std::printf("settled paints=%d layouts=%d\n", m_paints, m_layouts);
        std::fflush(stdout);
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, &m_window, &QWidget::close);
    }

    QWidget& m_window;
    bool m_painting = false, m_shown = false, m_busy = false;
    int m_quietRounds = 0, m_paints = 0, m_layouts = 0;
};
