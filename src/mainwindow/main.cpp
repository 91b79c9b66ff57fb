// vn2edit: starts the main window once its start-up has loaded the last file.
#include <QApplication>

#include "mainwindow/frmmain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vn2edit"));
    vn2::platform::QtDialogs dialogs;
    vn2::frmMain window(dialogs);
    window.Load(); // messages from the start-up load come before the window
    window.show();
    return app.exec();
}
