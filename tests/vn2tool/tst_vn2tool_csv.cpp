// vn2tool's tables: export --csv, and apply of an edited table, down to the bytes of the file.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The layout before Result's Status, which the pick source of that name would shadow.
#include "toolsupport.h"

#include "datafile/csv.h"

using namespace vn2test;

using TableEdit = std::function<void(CsvRows&)>;
Q_DECLARE_METATYPE(TableEdit)

namespace {

void setCell(CsvRows& rows, int row, const QString& column, const QString& text) {
    const qsizetype c = rows[0].indexOf(column);
    if (c < 0)
        qFatal("no column %s", qPrintable(column));
    rows[static_cast<std::size_t>(row)][c] = text;
}

// The CSV row of record r: two header rows come first.
constexpr int RowOf(int record) {
    return record + 2;
}

} // namespace

class TestVn2ToolCsv : public QObject {
    Q_OBJECT
private slots:
    void init();
    void roundTripChangesOneField();
    void derivedScaleWritten();
    void standardOutput();
    void standardOutputOfTheProgram();
    void refused_data();
    void refused();
    void usage_data();
    void usage();

private:
    // The sample save, and its table of `kind` as export --csv writes it.
    CsvRows exported(const QString& kind);
    Ran applyRows(const CsvRows& rows);

    std::unique_ptr<QTemporaryDir> dir;
    QString save;
    QString table;
};

void TestVn2ToolCsv::init() {
    dir = std::make_unique<QTemporaryDir>();
    QCOMPARE(run({"sample", dir->path()}).status, 0);
    save = dir->filePath(QStringLiteral("Dinar01.vn2"));
    table = dir->filePath(QStringLiteral("table.csv"));
}

CsvRows TestVn2ToolCsv::exported(const QString& kind) {
    const Ran r = run({"export", "--csv", "--kind", kind, "--output", table, save});
    if (r.status != 0)
        qFatal("export failed: %s", qPrintable(r.err));
    const auto rows = ParseCsv(readAll(table));
    if (!rows)
        qFatal("the export is no CSV");
    return rows.value();
}

Ran TestVn2ToolCsv::applyRows(const CsvRows& rows) {
    if (!writeAll(table, WriteCsv(rows)))
        qFatal("cannot write the table");
    return run({"apply", "--no-backup", save, table});
}

void TestVn2ToolCsv::roundTripChangesOneField() {
    const QByteArray before = readAll(save);
    CsvRows rows = exported(QStringLiteral("knights"));
    QCOMPARE(rows.size(), std::size_t(2 + 247));
    QCOMPARE(rows[0].mid(0, 2), (QStringList{"No", "Name"}));
    QCOMPARE(rows[RowOf(17)][0], QStringLiteral("17"));
    setCell(rows, RowOf(17), "Offence", "300");
    const Ran r = applyRows(rows);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("written, 1 field set")), qPrintable(r.out));

    // Knight records of a save start at 763, 85 bytes each; Offence is at 31, low byte first.
    QByteArray expected = before;
    expected[763 + 85 * 17 + 31] = char(300 & 0xFF);
    expected[763 + 85 * 17 + 32] = char(300 >> 8);
    QCOMPARE(readAll(save), expected);

    // The same table again changes nothing and writes nothing.
    const Ran again = run({"apply", "--no-backup", save, table});
    QCOMPARE(again.status, 0);
    QVERIFY2(again.out.contains(QStringLiteral("changes nothing")), qPrintable(again.out));
}

void TestVn2ToolCsv::derivedScaleWritten() {
    const QByteArray before = readAll(save);
    CsvRows rows = exported(QStringLiteral("cities"));
    setCell(rows, RowOf(3), "Bougyodo", "750");
    const Ran dry = run({"apply", "--dry-run", save, (writeAll(table, WriteCsv(rows)), table)});
    QCOMPARE(dry.status, 0);
    QVERIFY2(dry.out.contains(QStringLiteral("cities[3].Bougyodo: ")), qPrintable(dry.out));
    QVERIFY2(dry.out.contains(QStringLiteral("cities[3].Kibo: ")), qPrintable(dry.out));
    QCOMPARE(readAll(save), before);

    QCOMPARE(applyRows(rows).status, 0);
    // City records of a save start at 98194, 2797 bytes each: Kibo at 16, Bougyodo at 17.
    QByteArray expected = before;
    const int city = 98194 + 2797 * 3;
    expected[city + 16] = 7;
    expected[city + 17] = char(750 & 0xFF);
    expected[city + 18] = char(750 >> 8);
    QCOMPARE(readAll(save), expected);
}

void TestVn2ToolCsv::standardOutput() {
    const Ran toFile = run({"export", "--csv", "--kind", "countries", "--output", table, save});
    QCOMPARE(toFile.status, 0);
    QCOMPARE(toFile.out, QString());
    const Ran toOut = run({"export", "--csv", "--kind", "countries", save});
    QCOMPARE(toOut.status, 0);
    QVERIFY(toOut.out.startsWith(QChar(0xFEFF)));
    QCOMPARE(toOut.out.toUtf8(), readAll(table));
    // Without --kind, the knights.
    const Ran knights = run({"export", "--csv", save});
    QVERIFY(knights.out.startsWith(QStringLiteral("\uFEFFNo,Name,")));
}

// The real program's standard output, on every system the very bytes of the file export: line
// ends CRLF, a line break inside a cell kept as it is.
void TestVn2ToolCsv::standardOutputOfTheProgram() {
    // Country 1's name (20 bytes at the start of its record; countries of a save start at
    // 159728, 467 bytes each) holds a bare line feed.
    QByteArray bytes = readAll(save);
    bytes.replace(159728 + 467, 4, QByteArray("A\nB\0", 4));
    QVERIFY(writeAll(save, bytes));
    const Ran toFile = run({"export", "--csv", "--kind", "countries", "--output", table, save});
    QCOMPARE(toFile.status, 0);
    const QByteArray written = readAll(table);
    QVERIFY(written.contains("\"A\nB\""));
    QVERIFY(written.contains("\r\n"));

    QProcess p;
    p.start(QStringLiteral(VN2TOOL_BINARY),
            {QStringLiteral("export"), QStringLiteral("--csv"), QStringLiteral("--kind"),
             QStringLiteral("countries"), save});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QCOMPARE(p.readAllStandardOutput(), written);
}

void TestVn2ToolCsv::refused_data() {
    QTest::addColumn<TableEdit>("edit");
    QTest::addColumn<QString>("where");
    const auto cell = [](int record, const char* column, const char* text) {
        return TableEdit([=](CsvRows& r) { setCell(r, RowOf(record), column, text); });
    };
    // A spreadsheet counts the two header rows: record 17 is on row 20.
    QTest::newRow("bad number") << cell(17, "Offence", "3OO") << "row 20, column Offence: ";
    QTest::newRow("out of limits") << cell(17, "Lv", "31") << "row 20, column Lv: ";
    QTest::newRow("unknown column")
        << TableEdit([](CsvRows& r) { setCell(r, 0, "Agi", "Speed"); }) << "row 1, column Speed: ";
    QTest::newRow("changed name") << cell(17, "Name", "誰か") << "row 20, column Name: ";
    QTest::newRow("read-only field") << cell(17, "KisiNo", "999") << "row 20, column KisiNo: ";
    // A good change beside the refused one is not written either.
    QTest::newRow("one bad cell among good ones") << TableEdit([](CsvRows& r) {
        setCell(r, RowOf(1), "Hp", "5000");
        setCell(r, RowOf(2), "Mp", "-1");
    }) << "row 5, column Mp: ";
}

void TestVn2ToolCsv::refused() {
    QFETCH(TableEdit, edit);
    QFETCH(QString, where);
    const QByteArray before = readAll(save);
    CsvRows rows = exported(QStringLiteral("knights"));
    edit(rows);
    QVERIFY(writeAll(table, WriteCsv(rows)));
    const Ran r = run({"apply", save, table});
    QCOMPARE(r.status, 5);
    QVERIFY2(r.err.contains(QDir::toNativeSeparators(table) + QStringLiteral(": ") + where),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("the table was refused; nothing was written")),
             qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QCOMPARE(readAll(save), before);
    QVERIFY(!QDir(dir->filePath(QStringLiteral("vn2edit-backup"))).exists());
}

void TestVn2ToolCsv::usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("export without --csv") << QStringList{"export", "%S"} << 2 << "give --csv";
    QTest::newRow("unknown kind") << QStringList{"export", "--csv", "--kind", "horses", "%S"} << 2
                                  << "--kind is knights, cities or countries";
    QTest::newRow("--kind for another command")
        << QStringList{"dump", "--kind", "cities", "%S"} << 2 << "--kind is an option of export";
    QTest::newRow("countries of a scenario")
        << QStringList{"export", "--csv", "--kind", "countries", "%C"} << 4 << "holds no countries";
    QTest::newRow("broken quoting in a table")
        << QStringList{"apply", "%S", "%T"} << 5 << "row 3: a quoted field that is never closed";
}

void TestVn2ToolCsv::usage() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QVERIFY(writeAll(table, QByteArray("No,Name,Lv\r\n番号,名前,LV\r\n0,\"a,1\r\n")));
    for (QString& a : args)
        a.replace(QStringLiteral("%S"), save)
            .replace(QStringLiteral("%C"), dir->filePath(QStringLiteral("SceDat1.vn2")))
            .replace(QStringLiteral("%T"), table);
    const QByteArray before = readAll(save);
    const Ran r = run(args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(readAll(save), before);
}

QTEST_GUILESS_MAIN(TestVn2ToolCsv)
#include "tst_vn2tool_csv.moc"
