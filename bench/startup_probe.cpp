// Start-up probes: each prints "shown" once its window is on screen, then waits to be ended.
// probe_editor starts the editor on a settings file naming the sample save; probe_minimal shows
// the least Qt Widgets window with a Japanese caption, so both pay for the same fonts.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#ifdef VN2_PROBE_EDITOR
#include "mainwindow/frmmain.h"
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
#ifdef VN2_PROBE_EDITOR
    if (argc < 2)
        return 2;
    vn2::platform::ScriptedDialogs dialogs;
    vn2::frmMain window(dialogs, QString::fromLocal8Bit(argv[1]));
    window.Load();
#else
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ヴェルノア2エディタ"));
    window.setCentralWidget(new QLabel(QStringLiteral("ヴェルノア2エディタ"), &window));
#endif
    window.show();
    // Shown means painted once: wait for the first expose, then one turn of the event loop.
    QTimer::singleShot(0, [&] {
        window.repaint();
        std::puts("shown");
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    return app.exec();
}
