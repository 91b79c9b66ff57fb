// vn2tool's entry point: the arguments in, UTF-8 text on standard output and standard error.
#include <cstdio>

#include <QCoreApplication>
#include <QTextStream>

#include "tool.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = vn2::tool::Run(args, out, err);
    out.flush();
    err.flush();
    return status;
}
