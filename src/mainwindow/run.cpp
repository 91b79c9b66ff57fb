// The editor as a process: reads the command line, then starts the main window once its start-up
// has loaded a file.
#include "mainwindow/run.h"

#include <QApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

#include "language/language.h"
#include "mainwindow/commandline.h"
#include "mainwindow/frmmain.h"
#include "platform/framestyle.h"
#include "settings/settings.h"

namespace vn2 {

int RunEditor(int argc, char* argv[], const std::function<void(frmMain&)>& beforeShow) {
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
    const CommandLine command = ParseCommandLine(arguments);
    if (!command.run) {
        std::fputs(command.output.toLocal8Bit().constData(), stdout);
        std::fputs(command.error.toLocal8Bit().constData(), stderr);
        return command.exitCode;
    }

    QApplication app(argc, argv);
    platform::InstallFrameStyle(app);
    QCoreApplication::setApplicationName(QStringLiteral("vn2edit"));
    QCoreApplication::setApplicationVersion(EditorVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vn2edit"));
    // Before the window makes its first text: the language is never switched while it runs.
    InstallTranslations(app, StartupLanguage(SettingsFilePath()));
    platform::QtDialogs dialogs;
    frmMain window(dialogs);
    window.Load(command.file); // messages from the start-up load come before the window
    if (beforeShow)
        beforeShow(window);
    window.show();
    return app.exec();
}

} // namespace vn2
