// vn2tool's entry point: the arguments in, the text out on standard output and standard error:
// UTF-8 to a file or a pipe, UTF-16 to a console window.
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QTextStream>

#include "console.h"
#include "tool.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // Before the streams, which flush into them when they go.
    const std::unique_ptr<QIODevice> outConsole = vn2::tool::ConsoleDevice(stdout);
    const std::unique_ptr<QIODevice> errConsole = vn2::tool::ConsoleDevice(stderr);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (outConsole)
        out.setDevice(outConsole.get());
    if (errConsole)
        err.setDevice(errConsole.get());
    const int status = vn2::tool::Run(args, out, err);
    out.flush();
    err.flush();
    return status;
}
