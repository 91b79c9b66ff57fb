// `vn2edit [FILE]`, --help and --version, parsed without a QCoreApplication.
#include "mainwindow/commandline.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace vn2 {

// Turns the argument list into a CommandLine that says whether to start the editor, what text to
// print, which exit code to use and which file to open. Nothing here prints or exits: the parser's
// parse() only reports, and the caller acts on the result. The checks run in a fixed order, parse
// errors, help, version, then the number of files, so --help together with two files still gives
// the help text.
QString EditorVersion() {
    return QStringLiteral(VN2_VERSION);
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("ヴェルノア2エディタ: edits the cities, knights and countries of a "
                       "scenario or save file."));
    // Qt's own single-dash options (-platform, -style, ...) must still reach QApplication.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // These take a value and must be declared so: in `-style fusion a.vn2` the word fusion would
    // otherwise count as a second FILE.
    for (const char* name : {"platform", "platformtheme", "style", "display", "qwindowgeometry",
                             "qwindowtitle", "qwindowicon", "stylesheet"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    // Plain switches: declared with a value, `-sync a.vn2` would swallow the file name.
    for (const char* name : {"reverse", "nograb", "dograb", "sync"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral(
            "The data file to open instead of the one open when the editor last closed."),
        QStringLiteral("[FILE]"));

    CommandLine result;
    const QString program =
        arguments.isEmpty() ? QStringLiteral("vn2edit") : QFileInfo(arguments.first()).fileName();
    // Both texts go into one arg() call, so a percent sign in the user's own argument is not taken
    // for a placeholder.
    const auto fail = [&](const QString& why) {
        result.run = false;
        result.exitCode = 1;
        result.error = QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, why);
        return result;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // addHelpOption() also registers --help-all, but the option it returns covers only the short
    // help names, so the long form is asked for by name.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.run = false;
        // The first line names the program as it was called, with or without an application
        // object (without one the parser cannot know the name).
        const QString text = parser.helpText();
        result.output = QStringLiteral("Usage: %1 [options] [FILE]").arg(program) +
                        text.mid(text.indexOf(u'\n'));
        return result;
    }
    if (parser.isSet(version)) {
        result.run = false;
        result.output = QStringLiteral("vn2edit %1\n").arg(EditorVersion());
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(QStringLiteral("only one FILE can be opened, %1 were given").arg(files.size()));
    // A relative name is resolved against the current folder, without checking that the file
    // exists; with no FILE, result.file keeps its default.
    if (!files.isEmpty())
        result.file = QDir::toNativeSeparators(QFileInfo(files.first()).absoluteFilePath());
    return result;
}

} // namespace vn2
