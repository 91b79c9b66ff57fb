// The editor's command line, parsed as main() does before any window exists.
#include <QDir>
#include <QTest>

#include "mainwindow/commandline.h"

using namespace vn2;

// Feeds argument lists to ParseCommandLine and compares the fields of the CommandLine it returns:
// whether to run, the exit code, the output, the error and the file. Qt Test calls parse() once
// for each row that parse_data() adds, so a new case is normally just a new row. Nothing is shared
// between the rows and no window is needed.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

// The values streamed into a row must follow the order and types of the addColumn calls, because
// QFETCH looks each one up by column name and type.
void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // expected standard output; "*text" for "contains"
    // Only the presence of an error text is compared, so its wording can change without touching
    // the table.
    QTest::addColumn<bool>("hasError");
    QTest::addColumn<QString>("file");

    const QString cwd = QDir::currentPath();
    const QString sep = QDir::separator();
    // A path that is absolute on this system: "/data" lacks its drive on Windows.
#ifdef Q_OS_WIN
    const QString root = QStringLiteral("C:/");
#else
    const QString root = QStringLiteral("/");
#endif
    QTest::newRow("nothing starts the window with the stored file")
        << QStringList{"vn2edit"} << true << 0 << "" << false << "";
    QTest::newRow("--version") << QStringList{"vn2edit", "--version"} << false << 0
                               << "vn2edit 1.7\n"
                               << false << "";
    QTest::newRow("-v") << QStringList{"vn2edit", "-v"} << false << 0 << "vn2edit 1.7\n"
                        << false << "";
    QTest::newRow("--help names FILE") << QStringList{"/usr/bin/vn2edit", "--help"} << false << 0
                                       << "*Usage: vn2edit [options] [FILE]" << false << "";
    QTest::newRow("-h lists --version")
        << QStringList{"vn2edit", "-h"} << false << 0 << "*--version" << false << "";
    QTest::newRow("--help-all is help too")
        << QStringList{"vn2edit", "--help-all"} << false << 0 << "*[FILE]" << false << "";
    QTest::newRow("an absolute file")
        << QStringList{"vn2edit", root + "data/Dinar01.vn2"} << true << 0 << "" << false
        << QDir::toNativeSeparators(root + "data/Dinar01.vn2");
    // With /work as the current folder, saves/Dinar01.vn2 is expected back as
    // /work/saves/Dinar01.vn2.
    QTest::newRow("a relative file is taken from the current folder")
        << QStringList{"vn2edit", "saves/Dinar01.vn2"} << true << 0 << "" << false
        << QDir::toNativeSeparators(cwd) + sep + "saves" + sep + "Dinar01.vn2";
    QTest::newRow("a Japanese file name")
        << QStringList{"vn2edit", root + "セーブ/Dinar02.vn2"} << true << 0 << "" << false
        << QDir::toNativeSeparators(root + "セーブ/Dinar02.vn2");
    QTest::newRow("two files are an error")
        << QStringList{"vn2edit", "a.vn2", "b.vn2"} << false << 1 << "" << true << "";
    QTest::newRow("an unknown option is an error")
        << QStringList{"vn2edit", "--bogus"} << false << 1 << "" << true << "";
    // The option and its value must both be taken out before files are counted; otherwise
    // "offscreen" would be a second file and the row would end like "two files are an error".
    QTest::newRow("Qt's -platform still reaches the application")
        << QStringList{"vn2edit", "-platform", "offscreen", root + "x/Dinar01.vn2"} << true << 0
        << "" << false << QDir::toNativeSeparators(root + "x/Dinar01.vn2");
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, run);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(bool, hasError);
    QFETCH(QString, file);

    const CommandLine c = ParseCommandLine(arguments);
    QCOMPARE(c.run, run);
    QCOMPARE(c.exitCode, exitCode);
    // The star is only a marker, so mid(1) cuts it off before the search: "*--version" looks for
    // "--version" anywhere in the help text.
    if (output.startsWith(u'*'))
        QVERIFY2(c.output.contains(output.mid(1)), qPrintable(c.output));
    else
        QCOMPARE(c.output, output);
    QCOMPARE(!c.error.isEmpty(), hasError);
    QCOMPARE(c.file, file);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
