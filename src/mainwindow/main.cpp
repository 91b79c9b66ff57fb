// vn2edit: reads the command line, then starts the main window once its start-up has loaded a file.
#include <QApplication>
#include <QIcon>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

#include "mainwindow/commandline.h"
#include "mainwindow/frmmain.h"
#include "platform/translation.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
#ifdef Q_OS_WIN
    // argv holds the ANSI code page's form, which loses a path in other characters.
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    // Before QApplication: it would abort without a display, and --version needs none.
    const vn2::CommandLine command = vn2::ParseCommandLine(arguments);
    if (!command.run) {
        std::fputs(command.output.toLocal8Bit().constData(), stdout);
        std::fputs(command.error.toLocal8Bit().constData(), stderr);
        return command.exitCode;
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vn2edit"));
    QCoreApplication::setApplicationVersion(vn2::EditorVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vn2edit"));
    vn2::platform::InstallQtJapanese(app);
    vn2::platform::QtDialogs dialogs;
    vn2::frmMain window(dialogs);
    window.Load(command.file); // messages from the start-up load come before the window
    window.show();
    return app.exec();
}
