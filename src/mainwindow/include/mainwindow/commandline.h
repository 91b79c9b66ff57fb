// The editor's command line: read before any window exists, so --help and --version need no
// display.
#pragma once

#include <QString>
#include <QStringList>

namespace vn2 {

struct CommandLine {
    bool run = true; // false: print `output` (or `error`) and end with `exitCode`
    int exitCode = 0;
    QString output; // for standard output
    QString error;  // for standard error
    QString file;   // the FILE argument as an absolute path in native separators, or empty
};

// The version of the editor, as the build gave it.
QString EditorVersion();

// `arguments` as main() gets them, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);

} // namespace vn2
