// probe_minimal: the least Qt Widgets window with a Japanese caption, so that it pays for the
// same fonts as the editor. It reports as every probe does (probe_watch.h).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "probe_watch.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ヴェルノア2エディタ"));
    window.setCentralWidget(new QLabel(QStringLiteral("ヴェルノア2エディタ"), &window));
    new ProbeWatch(window);
    window.show();
    return app.exec();
}
