// vn2edit: starts the main window once its start-up has loaded the last file.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "mainwindow/frmmain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vn2edit"));
    // Qt's own texts (file dialog, edit field menus) in Japanese, as the rest of the window.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    vn2::platform::QtDialogs dialogs;
    vn2::frmMain window(dialogs);
    window.Load(); // messages from the start-up load come before the window
    window.show();
    return app.exec();
}
