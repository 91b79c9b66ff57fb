// vn2tool's tables: export --csv, and apply of an edited table, down to the bytes of the file.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

// The layout before Result's Status, which the pick source of that name would shadow.
#include "toolsupport.h"

#include "datafile/csv.h"

#include "support/importcases.h"
#include "support/modelfile.h"

using namespace vn2test;

using TableEdit = std::function<void(CsvRows&)>;
Q_DECLARE_METATYPE(TableEdit)
Q_DECLARE_METATYPE(vn2::CsvEncoding)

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
    void renameWritesOnlyTheName_data();
    void renameWritesOnlyTheName();
    void renameByJsonPatch_data();
    void renameByJsonPatch();
    void spreadsheetCases_data();
    void spreadsheetCases();
    void entryTextsApplyBack();
    void shiftJisExport();
    void shiftJisCannotHoldAName();
    void formulaLikeNameRoundTrip();
    void twoReadingsNeedTheEncoding();
    void unwritableBytesRefused();
    void spreadsheetProgramRoundTrip_data();
    void spreadsheetProgramRoundTrip();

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
    QTest::newRow("a name of 21 bytes")
        << cell(17, "Name", "あいうえおかきくけこa") << "row 20, column Name: ";
    QTest::newRow("another knight's name")
        << TableEdit([](CsvRows& r) { r[RowOf(17)][1] = r[RowOf(18)][1]; })
        << "row 20, column Name: ";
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

void TestVn2ToolCsv::renameWritesOnlyTheName_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("record");
    QTest::addColumn<qint64>("at"); // where the record starts, from the layout of a save
    QTest::addColumn<int>("bytes"); // its name field's width
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sjis");
    // Knights start at 763 (85 bytes each), cities at 98194 (2797), countries at 159728 (467).
    QTest::newRow("a short knight's name: its bytes and one zero")
        << "knights" << 17 << qint64(763 + 85 * 17) << 20 << QStringLiteral("新名")
        << QByteArray("\x90\x56\x96\xBC");
    QTest::newRow("a knight's name of all 20 bytes: no zero")
        << "knights" << 3 << qint64(763 + 85 * 3) << 20 << QStringLiteral("あいうえおかきくけこ")
        << QByteArray("\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD"
                      "\x82\xAF\x82\xB1");
    QTest::newRow("a city's name of 15 bytes")
        << "cities" << 4 << qint64(98194 + 2797 * 4) << 15 << QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ")
        << QByteArray("\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9"
                      "\xBA\xBB\xBC\xBD\xBE\xBF");
    QTest::newRow("a country's name") << "countries" << 1 << qint64(159728 + 467) << 20
                                      << QStringLiteral("=1+1") << QByteArray("=1+1");
}

void TestVn2ToolCsv::renameWritesOnlyTheName() {
    QFETCH(QString, kind);
    QFETCH(int, record);
    QFETCH(qint64, at);
    QFETCH(int, bytes);
    QFETCH(QString, name);
    QFETCH(QByteArray, sjis);
    const QByteArray before = readAll(save);
    CsvRows rows = exported(kind);
    rows[static_cast<std::size_t>(RowOf(record))][1] = name;
    const Ran r = applyRows(rows);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("written, 1 field set")), qPrintable(r.out + r.err));
    QByteArray expected = before;
    expected.replace(at, sjis.size(), sjis);
    if (sjis.size() < bytes)
        expected[at + sjis.size()] = '\0';
    QCOMPARE(readAll(save), expected);
    // Read back, the name is the new one; the same table again changes nothing.
    QVERIFY(run({"dump", save}).out.contains(QStringLiteral("Name\":\"%1\"").arg(name)));
    const Ran again = run({"apply", "--no-backup", save, table});
    QVERIFY2(again.out.contains(QStringLiteral("changes nothing")),
             qPrintable(again.out + again.err));
}

// A patch renames as a table does; a refused name refuses the patch and writes nothing.
void TestVn2ToolCsv::renameByJsonPatch_data() {
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("refusal"); // empty: knight 17 is renamed 新名 and 18 stays
    QTest::newRow("a sparse patch") << R"({"knights": {"17": {"Name": "新名"}}})"
                                    << "";
    QTest::newRow("a patch that repeats knight 18's name")
        << R"({"knights": {"17": {"Name": "新名"}, "18": {"Name": "%18"}}})"
        << "";
    QTest::newRow("too long") << R"({"knights": {"17": {"Name": "あいうえおかきくけこa"}}})"
                              << "knights.17.Name: A name takes at most 20 bytes";
    QTest::newRow("empty") << R"({"knights": {"17": {"Name": ""}}})"
                           << "knights.17.Name: The name is empty";
    QTest::newRow("not a text") << R"({"knights": {"17": {"Name": 5}}})"
                                << "knights.17.Name: 5 is no name";
    QTest::newRow("another knight's") << R"({"knights": {"17": {"Name": "%18"}}})"
                                      << "knights.17.Name: Another record";
    QTest::newRow("two knights given one name")
        << R"({"knights": {"17": {"Name": "同名"}, "19": {"Name": "同名"}}})"
        << "knights.17.Name: Another record";
}

void TestVn2ToolCsv::renameByJsonPatch() {
    QFETCH(QString, patch);
    QFETCH(QString, refusal);
    const QByteArray before = readAll(save);
    const CsvRows rows = exported(QStringLiteral("knights"));
    patch.replace(QStringLiteral("%18"), rows[static_cast<std::size_t>(RowOf(18))][1]);
    const QString patchPath = dir->filePath(QStringLiteral("rename.json"));
    QVERIFY(writeAll(patchPath, patch.toUtf8()));
    const Ran r = run({"apply", "--no-backup", save, patchPath});
    if (!refusal.isEmpty()) {
        QCOMPARE(r.status, 5);
        QVERIFY2(r.err.contains(refusal), qPrintable(r.err));
        QCOMPARE(readAll(save), before);
        return;
    }
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("written, 1 field set")), qPrintable(r.out + r.err));
    // Knight records of a save start at 763, 85 bytes each; the name is their first 20 bytes.
    QByteArray expected = before;
    expected.replace(763 + 85 * 17, 5, QByteArray("\x90\x56\x96\xBC\0", 5));
    QCOMPARE(readAll(save), expected);
}

// Each case of the shared table through export --csv and apply, down to the file's bytes.
void TestVn2ToolCsv::spreadsheetCases_data() {
    QTest::addColumn<int>("index");
    const auto cases = vn2::test::ImportCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << static_cast<int>(i);
}

void TestVn2ToolCsv::spreadsheetCases() {
    QFETCH(int, index);
    const vn2::test::ImportCase c = vn2::test::ImportCases()[static_cast<std::size_t>(index)];
    EditModel m = vn2::test::MakePlausibleModel(DataFileKind::Save);
    if (c.prepare)
        c.prepare(m);
    const QByteArray before = vn2::test::MakeFileBytes(m);
    QVERIFY(writeAll(save, before));
    CsvRows rows = exported(QStringLiteral("knights"));
    QVERIFY(writeAll(table, c.edit(rows)));
    const Ran r = run({"apply", "--no-backup", save, table});
    if (c.field.isEmpty()) {
        QCOMPARE(r.status, 5);
        QVERIFY2(r.err.startsWith(QDir::toNativeSeparators(table) + QStringLiteral(": ") +
                                  c.english + QStringLiteral(": ")),
                 qPrintable(r.err));
        QCOMPARE(readAll(save), before);
        return;
    }
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("written, 1 field set")), qPrintable(r.out + r.err));
    QByteArray expected = before;
    poke(expected, DataFileKind::Save,
         QStringLiteral("knights.%1.%2=%3").arg(c.record).arg(c.field).arg(c.value));
    QCOMPARE(readAll(save), expected);
}

void TestVn2ToolCsv::entryTextsApplyBack() {
    const Ran names = run({"export", "--csv", "--names", "--output", table, save});
    QCOMPARE(names.status, 0);
    const CsvRows rows = ParseCsv(readAll(table)).value();
    const qsizetype chii = rows[0].indexOf(QStringLiteral("Chii"));
    const qsizetype syozai = rows[0].indexOf(QStringLiteral("Syozai"));
    bool sawText = false;
    for (std::size_t r = 2; r < rows.size(); ++r) {
        QVERIFY2(rows[r][chii].toInt() == 0 && rows[r][chii] != u"0", qPrintable(rows[r][chii]));
        sawText = sawText || rows[r][syozai].contains(u':');
    }
    QVERIFY(sawText);
    const Ran back = run({"apply", "--no-backup", save, table});
    QCOMPARE(back.status, 0);
    QVERIFY2(back.out.contains(QStringLiteral("changes nothing")), qPrintable(back.out + back.err));
}

void TestVn2ToolCsv::shiftJisExport() {
    const QByteArray before = readAll(save);
    for (const char* kind : {"knights", "cities", "countries"}) {
        const Ran r = run(
            {"export", "--csv", "--kind", kind, "--encoding", "cp932", "--output", table, save});
        QCOMPARE(r.status, 0);
        const QByteArray sjis = readAll(table);
        QVERIFY(!sjis.startsWith("\xEF\xBB\xBF"));
        // The same table as the UTF-8 one, in the other encoding.
        const CsvRows utf8 = exported(QString::fromLatin1(kind));
        CsvEncoding found = CsvEncoding::Utf8;
        const auto rows = ParseCsv(sjis, &found);
        QVERIFY(rows.ok());
        QCOMPARE(found, CsvEncoding::Cp932);
        QVERIFY(rows.value() == utf8);
        // Written again it is the same bytes, and applied back it changes nothing.
        QCOMPARE(WriteCsv(rows.value(), CsvEncoding::Cp932).value(), sjis);
        QVERIFY(writeAll(table, sjis));
        const Ran back = run({"apply", "--no-backup", save, table});
        QCOMPARE(back.status, 0);
        QVERIFY2(back.out.contains(QStringLiteral("changes nothing")), qPrintable(back.err));
    }
    // Standard output gets the same bytes.
    const Ran toFile = run({"export", "--csv", "--encoding", "cp932", "--output", table, save});
    QCOMPARE(toFile.status, 0);
    QProcess p;
    p.start(QStringLiteral(VN2TOOL_BINARY),
            {QStringLiteral("export"), QStringLiteral("--csv"), QStringLiteral("--encoding"),
             QStringLiteral("cp932"), save});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), readAll(table));
    QCOMPARE(readAll(save), before);
    const Ran bad = run({"export", "--csv", "--encoding", "latin1", save});
    QCOMPARE(bad.status, 2);
    QVERIFY(bad.err.contains(QStringLiteral("--encoding is utf-8 or cp932")));
}

void TestVn2ToolCsv::shiftJisCannotHoldAName() {
    // Knight 4's name holds 85 40, a pair that code page 932 leaves unassigned: it reads as the
    // replacement character, which the code page cannot write back.
    QByteArray bytes = readAll(save);
    bytes.replace(763 + 85 * 4, 4,
                  QByteArray("A\x85\x40"
                             "B",
                             4));
    QVERIFY(writeAll(save, bytes));
    const Ran r = run({"export", "--csv", "--encoding", "cp932", "--output", table, save});
    QCOMPARE(r.status, 5);
    QVERIFY2(r.err.contains(QStringLiteral("row 7, column 2: ")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(table));
    QCOMPARE(run({"export", "--csv", "--output", table, save}).status, 0);
}

void TestVn2ToolCsv::formulaLikeNameRoundTrip() {
    EditModel m = vn2::test::MakePlausibleModel(DataFileKind::Save);
    m.knights[9].Name = QStringLiteral("=1+1");
    QVERIFY(writeAll(save, vn2::test::MakeFileBytes(m)));
    const QByteArray before = readAll(save);
    CsvRows rows = exported(QStringLiteral("knights"));
    QCOMPARE(rows[RowOf(9)][1], QStringLiteral("'=1+1"));
    QVERIFY(readAll(table).contains("\r\n9,'=1+1,"));
    setCell(rows, RowOf(9), "Offence", "111");
    const Ran r = applyRows(rows);
    QCOMPARE(r.status, 0);
    QByteArray expected = before;
    poke(expected, DataFileKind::Save, QStringLiteral("knights.9.Offence=111"));
    QCOMPARE(readAll(save), expected);
    const Ran dump = run({"dump", save});
    QVERIFY(dump.out.contains(QStringLiteral("\"Name\":\"=1+1\"")));
}

// A table without a byte-order mark that reads validly both ways, differently, is applied only
// when --encoding says how it was saved.
void TestVn2ToolCsv::twoReadingsNeedTheEncoding() {
    const QByteArray before = readAll(save);
    // ﾐｱ in code page 932, D0 B1, is "б" in UTF-8.
    QVERIFY(writeAll(table, QByteArray("No,Name\r\n3,\xD0\xB1\r\n")));
    const Ran asked = run({"apply", "--no-backup", save, table});
    QCOMPARE(asked.status, 5);
    QVERIFY2(asked.err.contains(QStringLiteral("--encoding utf-8 or --encoding cp932")),
             qPrintable(asked.err));
    QVERIFY2(asked.err.contains(QStringLiteral("ﾐｱ")) && asked.err.contains(QStringLiteral("б")),
             qPrintable(asked.err));
    QCOMPARE(readAll(save), before);
    const Ran told = run({"apply", "--no-backup", "--encoding", "cp932", save, table});
    QCOMPARE(told.status, 0);
    QVERIFY2(run({"dump", save}).out.contains(QStringLiteral("\"Name\":\"ﾐｱ\"")),
             qPrintable(told.out + told.err));
    // Only a table is read in an encoding.
    const QString patch = dir->filePath(QStringLiteral("patch.json"));
    QVERIFY(writeAll(patch, "{}"));
    QCOMPARE(run({"apply", "--encoding", "cp932", save, patch}).status, 2);
    QCOMPARE(run({"dump", "--encoding", "cp932", save}).status, 2);
}

// Names whose text has no bytes that read back as it are refused by the Shift_JIS export: 0x80
// alone is no character, which the reader shows as U+001A and the converter would write as 0x7F.
void TestVn2ToolCsv::unwritableBytesRefused() {
    QByteArray bytes = readAll(save);
    // Knight records of a save start at 763, 85 bytes each; the name comes first.
    bytes.replace(763 + 85 * 4, 3,
                  QByteArray("A\x80"
                             "B",
                             3));
    QVERIFY(writeAll(save, bytes));
    const Ran r = run({"export", "--csv", "--encoding", "cp932", "--output", table, save});
    QCOMPARE(r.status, 5);
    QVERIFY2(r.err.contains(QStringLiteral("row 7, column 2: ")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(table));
}

// A spreadsheet program opens the export and saves it as CSV in each encoding; the tool takes
// either back. Only where such a program is installed.
void TestVn2ToolCsv::spreadsheetProgramRoundTrip_data() {
    QTest::addColumn<CsvEncoding>("encoding");
    // LibreOffice's CSV filter options, as a player sets them in its import and export dialogs:
    // separator 44 (comma), text delimiter 34 ("), character set 76 (Unicode (UTF-8)) or 64
    // (Japanese (Shift-JIS)), from line 1.
    QTest::addColumn<QString>("options");
    QTest::newRow("UTF-8") << CsvEncoding::Utf8 << "44,34,76,1";
    QTest::newRow("Shift_JIS") << CsvEncoding::Cp932 << "44,34,64,1";
}

void TestVn2ToolCsv::spreadsheetProgramRoundTrip() {
    QFETCH(CsvEncoding, encoding);
    QFETCH(QString, options);
    QString office;
    for (const char* name : {"soffice", "libreoffice", "localc"})
        if (office.isEmpty())
            office = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (office.isEmpty())
        QSKIP("no spreadsheet program (soffice, libreoffice, localc) on this machine");
    // Names a spreadsheet would read as numbers or dates, and one ending in a full-width blank:
    // each comes back as it was.
    const QString names = dir->filePath(QStringLiteral("names.json"));
    const QByteArray renames = R"json({"knights": {"1": {"Name": "007"}, "2": {"Name": "1/2"},
                                       "3": {"Name": "(5)"}, "4": {"Name": "0013"},
                                       "5": {"Name": "1-2"}, "6": {"Name": "港町　"}}})json";
    QVERIFY(writeAll(names, renames));
    QCOMPARE(run({"apply", "--no-backup", save, names}).status, 0);
    CsvRows rows = exported(QStringLiteral("knights"));
    setCell(rows, RowOf(17), "Offence", "300");
    // Written as CSV書出 writes it in that encoding, opened in the spreadsheet's own format
    // first with the character set chosen in its import dialog, as a player saves it, then
    // back to CSV.
    const QString in = dir->filePath(QStringLiteral("edited.csv"));
    const auto written = WriteCsv(rows, encoding);
    QVERIFY(written.ok());
    QVERIFY(writeAll(in, written.value()));
    const QString filter = QStringLiteral("Text - txt - csv (StarCalc)");
    // A profile of its own: one already running (another test, the user's office) would take
    // the conversion over, or refuse it.
    const QString profile =
        QStringLiteral("-env:UserInstallation=") +
        QUrl::fromLocalFile(dir->filePath(QStringLiteral("office-profile"))).toString();
    QProcess toOds;
    toOds.start(office, {profile, "--headless", "--infilter=" + filter + u':' + options,
                         "--convert-to", "ods", "--outdir", dir->path(), in});
    QVERIFY(toOds.waitForFinished(180000));
    QCOMPARE(toOds.exitCode(), 0);
    const QString outDir = dir->filePath(QStringLiteral("out"));
    QProcess toCsv;
    toCsv.start(office, {profile, "--headless", "--convert-to", "csv:" + filter + u':' + options,
                         "--outdir", outDir, dir->filePath(QStringLiteral("edited.ods"))});
    QVERIFY(toCsv.waitForFinished(180000));
    QCOMPARE(toCsv.exitCode(), 0);
    const QByteArray saved = readAll(QDir(outDir).filePath(QStringLiteral("edited.csv")));
    CsvEncoding found = encoding == CsvEncoding::Utf8 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    QVERIFY(ParseCsv(saved, &found).ok());
    QCOMPARE(found, encoding);
    QVERIFY(writeAll(table, saved));
    const QByteArray before = readAll(save);
    const Ran r = run({"apply", "--no-backup", save, table});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("written, 1 field set")), qPrintable(r.out + r.err));
    QByteArray expected = before;
    poke(expected, DataFileKind::Save, QStringLiteral("knights.17.Offence=300"));
    QCOMPARE(readAll(save), expected);
}

QTEST_GUILESS_MAIN(TestVn2ToolCsv)
#include "tst_vn2tool_csv.moc"
