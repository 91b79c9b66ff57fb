// Starts as vn2edit starts (the same RunEditor, its settings file beside it) and prints the texts
// of the window as it first shows, one a line, then closes: the start-up language test reads them.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

#include "mainwindow/frmmain.h"
#include "mainwindow/run.h"

int main(int argc, char* argv[]) {
    return vn2::RunEditor(argc, argv, [](vn2::frmMain& w) {
        QStringList lines{w.windowTitle()};
        if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("stbForm")))
            for (int i = 0; i < tabs->count(); ++i)
                lines << tabs->tabText(i);
        for (const char* name : {"cmdUpdate", "cmdRead", "cmdClose"})
            if (auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(name)))
                lines << b->text();
        for (QAction* menu : w.menuBar()->actions())
            lines << menu->text();
        // Qt's own texts, from its translation of the language: the standard dialogs' button.
        lines << QCoreApplication::translate("QPlatformTheme", "Cancel");
        // In UTF-8, as the test reads it, whatever the system's code page (Windows' is not).
        std::fputs((lines.join(u'\n') + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, &w, &QWidget::close);
    });
}
