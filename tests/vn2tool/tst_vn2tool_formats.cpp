// vn2tool as a command line to script: strict JSON, a dump fed back, diff, exit statuses, the
// documented field table and the files it must never overwrite.
#include <memory>

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "datafile/datafile.h"
#include "datafile/sample.h"
#include "tool.h"
#include "toolsupport.h"

using namespace vn2;
using namespace vn2test;

// Qt Test keeps the values of a data column by their meta type, and the kind is such a column in
// several tests below. The macro specializes a template of Qt, so it has to stay at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(vn2::DataFileKind)

namespace {

// Short names for the kinds, so that a data row reads as plain words.
const DataFileKind Save = DataFileKind::Save;
const DataFileKind Scenario1 = DataFileKind::Scenario1;
const DataFileKind Scenario2 = DataFileKind::Scenario2;

// Puts "section.n.Name=text; ..." into file bytes: names in code page 932, zero-padded, at the
// start of their record.
void pokeNames(QByteArray& bytes, DataFileKind kind, const QString& list) {
    // Where the tables start and how far apart their records lie depends on the kind, so the same
    // list lands on other bytes in a save than in a scenario.
    const KindLayout l = LayoutOf(kind);
    for (const QString& item : list.split(u';', Qt::SkipEmptyParts)) {
        // An item falls apart at "=" and its left side at the points, so a name may hold neither
        // "=" nor ";". The third part of the left side is not looked at: "countries.1.Name" works
        // although that field is called CountryName in a dump.
        const QStringList kv = item.trimmed().split(u'=');
        const QStringList p = kv[0].split(u'.');
        // Knights are the default: a section other than cities or countries is written into the
        // knight table, a misspelt one too. The sizes are the widths of the name fields, 20 bytes
        // for knights and countries and 15 for cities.
        Placement pl = l.knights;
        int size = 20;
        if (p[0] == u"cities") {
            pl = l.cities;
            size = 15;
        } else if (p[0] == u"countries") {
            pl = l.countries;
        }
        QStringEncoder enc("windows-31j");
        QByteArray name = enc(kv[1]);
        // Pads or cuts the name to the full width of its field. テスト騎士 is five characters of two
        // bytes each, so ten zero bytes follow its ten. Nothing of the sample's name stays behind,
        // and a name that is too long cannot run into the next field.
        name.resize(size, '\0');
        // As many bytes go in as come out, so the file keeps its length and the later records stay
        // where they are.
        bytes.replace(pl.base + p[1].toInt() * qint64(pl.stride), size, name);
    }
}

// The file with every byte of a name field after the name's zero byte cleared: a rename writes
// the new name and one zero byte, and the old name's bytes after it stay.
QByteArray withoutNameTails(QByteArray bytes, DataFileKind kind) {
    // Works on the copy passed by value, so a caller can clear and compare what it has read
    // without touching the file.
    const KindLayout l = LayoutOf(kind);
    const struct {
        Placement at;
        int records;
        int size;
    } names[] = {{l.knights, 247, 20}, {l.cities, 22, 15}, {l.countries, 10, 20}};
    for (const auto& n : names) {
        // A table with a stride of zero has no separate records; the loop would visit the same
        // bytes at its base for each one, so the table is passed over.
        if (n.at.stride == 0)
            continue;
        for (int r = 0; r < n.records; ++r) {
            // A name that fills its field has no zero byte inside it. The search then stops in a
            // later field, at start + size or beyond, and the loop below has nothing to clear: for
            // a city at 1000 the first zero is at 1015 or later, and i starts past the end of the
            // field.
            const qsizetype start = n.at.base + qsizetype(r) * n.at.stride;
            const qsizetype zero = bytes.indexOf('\0', start);
            for (qsizetype i = zero + 1; zero >= 0 && i < start + n.size; ++i)
                bytes[i] = '\0';
        }
    }
    return bytes;
}

// "knights.17.Offence", "global.MM", "countries.2.Item.5", "valid": a value inside a dump.
QJsonValue setAt(const QJsonValue& node, QStringList path, const QJsonValue& value) {
    // The end of the recursion: with no step left, the new value takes the place of the node. Each
    // caller above puts the result into its own container and hands that on, so the outermost call
    // returns the whole changed dump.
    if (path.isEmpty())
        return value;
    const QString head = path.takeFirst();
    if (node.isArray()) {
        // Qt's JSON containers have value semantics, so the array taken from the node is a copy
        // and must be stored back level by level. The path "knights.17.Offence" goes object,
        // array, object, and each of the three is rebuilt around the new value.
        QJsonArray a = node.toArray();
        const int i = head.toInt();
        // The index has to lie inside the array, as QJsonArray's operator[] does not grow it. A
        // step that is no number becomes 0 and would change the first record.
        a[i] = setAt(a[i], path, value);
        return a;
    }
    QJsonObject o = node.toObject();
    // A name the object lacks is added, and a node that is no object starts as an empty one. A
    // misspelt field in a data row therefore puts a new member into the dump instead of stopping
    // the test here.
    o[head] = setAt(o[head], path, value);
    return o;
}

// "entry=value; ..." with values as JSON text.
QJsonObject edited(QJsonObject dump, const QString& edits) {
    // The list is cut at every semicolon before the JSON is read, so a text value in a data row
    // cannot contain one.
    for (const QString& item : edits.split(u';', Qt::SkipEmptyParts)) {
        // Only the first "=" separates entry and value; later ones belong to the value.
        const qsizetype eq = item.indexOf(u'=');
        const QString entry = item.left(eq).trimmed();
        // The brackets make a document of a bare value such as 300 or "", since a JSON document of
        // Qt is built around an array or an object. The value is then element 0 of that array.
        const QByteArray json = "[" + item.mid(eq + 1).trimmed().toUtf8() + "]";
        const QJsonValue v = QJsonDocument::fromJson(json).array().at(0);
        // Each edit starts from the result of the one before it, so when two edits name the same
        // entry the later one holds.
        dump = setAt(dump, entry.split(u'.'), v).toObject();
    }
    return dump;
}

// A stamp far in the past and on a whole second: a rewrite of the file moves it to the present,
// and a file system that drops fractions of a second still returns it unchanged.
const QDateTime LongAgo = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// A QFileInfo caches what it has read, so each call makes a new one; a kept object could go on
// showing the time from before the run. UTC matches LongAgo.
QDateTime modified(const QString& path) {
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC();
}

// What one run of the program left behind, the streams as raw bytes. The code stays -1 when there
// was no normal exit, a value that no test here expects.
struct Exited {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the built program as a process of its own, for the tests of what a script sees: the exit
// status and the two output streams.
Exited runBinary(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VN2TOOL_BINARY), args);
    Exited e;
    // A program that does not start, runs longer than two minutes or crashes gives the untouched
    // Exited with code -1, so the caller's comparison of the status fails. A process still running
    // is killed as p goes out of scope.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return e;
    e.code = p.exitCode();
    e.out = p.readAllStandardOutput();
    e.err = p.readAllStandardError();
    return e;
}

// The longest run of one character in text.
qsizetype longestRun(const QString& text, QChar c) {
    // run counts the matches up to the current character and falls back to 0 at any other one. For
    // "AAxA" it goes 1, 2, 0, 1 and best ends at 2.
    qsizetype best = 0;
    qsizetype run = 0;
    for (QChar x : text) {
        run = x == c ? run + 1 : 0;
        best = qMax(best, run);
    }
    return best;
}

} // namespace

// Qt Test calls the private slots as tests, those ending in _data first to supply the rows for the
// test of the same name. Most tests have one shape: place() writes a sample file with chosen
// values, run() gives the tool its arguments, and the status, both outputs and the bytes of the
// file are compared with what the row expects.
class TestVn2ToolFormats : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each row of its data, so no
    // row sees the files of another.
    void init();

    void nonJsonRefused_data();
    void nonJsonRefused();
    void deepestPatchRead();
    void longInputQuotedShort_data();
    void longInputQuotedShort();

    void editedDumpApplied_data();
    void editedDumpApplied();
    void unchangedWritesNothing_data();
    void unchangedWritesNothing();
    void readOnlyInDumpRefused_data();
    void readOnlyInDumpRefused();
    void dryRun();
    void noBackup();
    void backupBeforeApply();
    void dumpOutput();

    void diff_data();
    void diff();

    void exitStatus_data();
    void exitStatus();
    void version();

    void sampleNeverOverwrites_data();
    void sampleNeverOverwrites();

    void docsTableIsGenerated();
    void docsRows_data();
    void docsRows();
    void docsCoverEveryField();

private:
    // The arguments are the fields to set, the names to set and the file name; an empty file name
    // stands for the usual one of the kind.
    QString place(DataFileKind kind, const QString& pokes, const QString& names = {},
                  const QString& name = {});
    QString writePatch(const QByteArray& json);
    QJsonObject dumpOf(const QString& path);

    // The folder of the current row. It is removed with its contents when init() puts the next one
    // in its place.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestVn2ToolFormats::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Starts from the sample of the kind, so the parts a row does not mention have the same known
// bytes each time. A name with a folder in it, such as "b/Dinar01.vn2", needs the folder made
// beforehand, which diff() and exitStatus() do.
QString TestVn2ToolFormats::place(DataFileKind kind, const QString& pokes, const QString& names,
                                  const QString& name) {
    QByteArray bytes = MakeSampleFile(kind);
    poke(bytes, kind, pokes);
    pokeNames(bytes, kind, names);
    const QString path = dir_->filePath(name.isEmpty() ? fileName(kind) : name);
    // This helper returns a value, and the checking macros of Qt Test return from a void function;
    // a failure here therefore ends the whole program with qFatal. The same holds for the two
    // helpers below.
    if (!writeAll(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The file name is fixed, so a folder holds one patch at a time. No test needs two at once.
QString TestVn2ToolFormats::writePatch(const QByteArray& json) {
    const QString path = dir_->filePath(QStringLiteral("patch.json"));
    if (!writeAll(path, json))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Reads a file back through the tool's own dump command. The result serves as a patch to edit or
// as the source of a sample's values, so a dump that fails or does not parse is fatal at once.
QJsonObject TestVn2ToolFormats::dumpOf(const QString& path) {
    const Ran r = run({QStringLiteral("dump"), path});
    QJsonParseError pe{};
    const QJsonObject d = QJsonDocument::fromJson(r.out.toUtf8(), &pe).object();
    if (r.status != 0 || pe.error != QJsonParseError::NoError)
        qFatal("dump of %s failed: %s", qPrintable(path), qPrintable(r.err));
    return d;
}

// Columns count from 1. In these patches the value of MM starts in column 19, so "5." is refused
// in column 21, where a digit has to follow the point, and ".5" already in column 19.
void TestVn2ToolFormats::nonJsonRefused_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("message");
    // Each would set a field if read leniently.
    QTest::newRow("5.") << QByteArray(R"({"global": {"MM": 5.}})") << "line 1, column 21";
    QTest::newRow(".5") << QByteArray(R"({"global": {"MM": .5}})") << "line 1, column 19";
    QTest::newRow("5.e1") << QByteArray(R"({"global": {"MM": 5.e1}})") << "line 1, column 21";
    // The column is that of the letter after the backslash. Dropping the backslash would turn the
    // name into YYYY, which is a field.
    QTest::newRow("unknown escape")
        << QByteArray(R"({"global": {"YYY\Y": 1300}})") << "line 1, column 18";
    QTest::newRow("leading zero") << QByteArray(R"({"global": {"MM": 05}})") << "line 1, column 20";
    QTest::newRow("plus sign") << QByteArray(R"({"global": {"MM": +5}})") << "line 1, column 19";
    QTest::newRow("hex") << QByteArray(R"({"global": {"MM": 0x5}})") << "line 1, column 20";
    QTest::newRow("NaN") << QByteArray(R"({"global": {"MM": NaN}})") << "line 1, column 19";
    QTest::newRow("Infinity") << QByteArray(R"({"global": {"YYYY": Infinity}})")
                              << "line 1, column 21";
    QTest::newRow("trailing comma")
        << QByteArray(R"({"global": {"MM": 5,}})") << "line 1, column 21";
    QTest::newRow("single quotes") << QByteArray(R"({'global': {"MM": 5}})") << "line 1, column 2";
    QTest::newRow("unquoted name") << QByteArray(R"({global: {"MM": 5}})") << "line 1, column 2";
    QTest::newRow("comment after")
        << QByteArray(R"({"global": {"MM": 5}} // set May)") << "line 1, column 23";
    QTest::newRow("second value") << QByteArray(R"({"global": {"MM": 5}} {})")
                                  << "line 1, column 23";
    QTest::newRow("control character in a string")
        << QByteArray("{\"global\": {\"M\tM\": 5}}") << "line 1, column 15";
    QTest::newRow("byte that is not UTF-8")
        << QByteArray("{\"global\": {\"MM\": 5}, \"kind\": \"\xff\"}") << "line 1, column 32";
    // The text opens in column 10 and the escape takes columns 11 to 16. Column 17 is its closing
    // quote, where the second half of the pair would have to begin.
    QTest::newRow("lone surrogate")
        << QByteArray(R"({"kind": "\uD800", "global": {"MM": 5}})") << "line 1, column 17";
    QTest::newRow("on the third line")
        << QByteArray("{\n  \"global\": {\n    \"MM\": 5.\n  }\n}") << "line 3, column 13";
    QTest::newRow("empty file") << QByteArray() << "line 1, column 1";
    // The grammar lets a name repeat, but either 5 or 6 would have to be dropped to apply it. The
    // message names the member instead of a place.
    QTest::newRow("member named twice") << QByteArray(R"({"global": {"MM": 5, "MM": 6}})")
                                        << "the member name \"MM\" appears twice";
    // A double ends near 1.8e308, so 1e400 has no finite value. The column is that of the number's
    // last digit: 19 to 23 here, and one further with a minus sign.
    QTest::newRow("number too large for a double")
        << QByteArray(R"({"global": {"MM": 1e400}})") << "line 1, column 23: number out of range";
    QTest::newRow("negative number too large")
        << QByteArray(R"({"global": {"MM": -1e400}})") << "line 1, column 24: number out of range";
    // The parser would take a NUL byte for the end and apply what came before.
    QTest::newRow("NUL byte, then more")
        << QByteArray("{\"global\": {\"MM\": 5}}\0garbage", 30) << "line 1, column 22: a NUL byte";
    // The length is given because a QByteArray made from the pointer alone would end at the first
    // zero byte. The opening quote and the letter M stand in columns 13 and 14, so the NUL byte is
    // in column 15.
    QTest::newRow("NUL byte inside a string")
        << QByteArray("{\"global\": {\"M\0M\": 5}}", 23) << "line 1, column 15: a NUL byte";
    // One level past the limit: the top object, global, and 63 arrays.
    QTest::newRow("65 levels deep")
        << QByteArray(R"({"global": {"MM": )") + QByteArray(63, '[') + QByteArray(63, ']') + "}}"
        << "nested deeper than 64 levels";
    // Far beyond the limit, where a reader that called itself for each level without counting
    // could run out of stack.
    QTest::newRow("100,000 arrays deep")
        << QByteArray(R"({"knights": )") + QByteArray(100000, '[') + QByteArray(100000, ']') + "}"
        << "nested deeper than 64 levels";
    // The same depth through objects. The innermost value is 1 and all braces are closed, so the
    // text is well-formed and its depth is the sole reason to refuse it.
    QByteArray objects;
    for (int i = 0; i < 100000; ++i)
        objects += R"({"a":)";
    objects += '1' + QByteArray(100000, '}');
    QTest::newRow("100,000 objects deep") << objects << "nested deeper than 64 levels";
}

// Every row has to end alike: status 5, the place of the error on stderr, nothing on stdout and
// not one byte of the file changed.
void TestVn2ToolFormats::nonJsonRefused() {
    QFETCH(QByteArray, patch);
    QFETCH(QString, message);
    // The month in the file is 3, while most rows say 5, so a patch read leniently would show as a
    // changed byte.
    const QString path = place(Save, QStringLiteral("global.0.MM=3"));
    const QByteArray before = readAll(path);
    const Ran r = run({QStringLiteral("apply"), path, writePatch(patch)});
    QCOMPARE(r.status, 5);
    QVERIFY2(r.err.contains(QLatin1String("malformed JSON")), qPrintable(r.err));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains(QLatin1String("nothing was written")), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QVERIFY(readAll(path) == before);
}

// The counterpart of the row with 65 levels: two objects and 62 arrays make exactly 64.
void TestVn2ToolFormats::deepestPatchRead() {
    // 64 levels, the most a patch may have: read, then refused for what it says.
    const QByteArray patch =
        R"({"global": {"MM": )" + QByteArray(62, '[') + QByteArray(62, ']') + "}}";
    const QString path = place(Save, {});
    const Ran r = run({QStringLiteral("apply"), path, writePatch(patch)});
    QCOMPARE(r.status, 5);
    // The complaint is about the value of the field, not about the JSON, which shows that the
    // reader accepted the depth and passed the patch on.
    QVERIFY2(r.err.contains(QLatin1String("global.MM: an array is not an integer")),
             qPrintable(r.err));
}

// Each row sends the million letters down another path that quotes its input in a message: values,
// section and field names, record keys, the reader's own errors and the command line.
void TestVn2ToolFormats::longInputQuotedShort_data() {
    QTest::addColumn<QByteArray>("patch"); // %A is a million letters A
    QTest::addColumn<QStringList>("args"); // %P is the patch, %F the file
    QTest::addColumn<QString>("message");
    const QStringList apply{"apply", "%F", "%P"};
    QTest::newRow("text for a number")
        << QByteArray(R"({"global": {"MM": "%A"}})") << apply << "global.MM: \"AAA";
    QTest::newRow("unknown section") << QByteArray(R"({"%A": 1})") << apply << ": unknown section";
    QTest::newRow("unknown field")
        << QByteArray(R"({"knights": {"0": {"%A": 1}}})") << apply << ": unknown field";
    QTest::newRow("record key") << QByteArray(R"({"knights": {"%A": {}}})") << apply
                                << ": not a knight number";
    QTest::newRow("kind") << QByteArray(R"({"kind": "%A"})") << apply << "the patch says \"AAA";
    QTest::newRow("bad escape at the end")
        << QByteArray(R"({"kind": "%A\Y"})") << apply << "last read: '...AAA";
    QTest::newRow("unterminated text")
        << QByteArray(R"({"kind": "%A)") << apply << "malformed JSON at line 1";
    // From here the letters are in the arguments. The patch stays empty, and although its file is
    // still written, no argument names it.
    QTest::newRow("unknown command") << QByteArray() << QStringList{"%A"} << "unknown command";
    QTest::newRow("unknown option")
        << QByteArray() << QStringList{"dump", "--%A", "%F"} << "Unknown option";
}

// A message may quote its input, but only a short piece of it, or one bad patch would flood the
// terminal or the log of a script.
void TestVn2ToolFormats::longInputQuotedShort() {
    QFETCH(QByteArray, patch);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString path = place(Save, {});
    const QByteArray before = readAll(path);
    const QByteArray letters(1'000'000, 'A');
    patch.replace("%A", letters);
    const QString patchPath = writePatch(patch);
    // The placeholders are filled in here because the paths are known only after place() and
    // writePatch(), and a data function runs before init() makes the folder.
    for (QString& a : args) {
        a.replace(QLatin1String("%F"), path);
        a.replace(QLatin1String("%P"), patchPath);
        a.replace(QLatin1String("%A"), QString::fromLatin1(letters));
    }
    const Ran r = run(args);
    // Only failure is asked for, as the rows fail in different ways: an unknown command ends with
    // 2, a refused patch with 5.
    QVERIFY(r.status != 0);
    QVERIFY2(r.err.contains(message), qPrintable(r.err.left(2000)));
    // One run of at most 80 letters bounds a single quotation; the limit on the whole message
    // below also catches text that is cut into pieces or quoted many times. The failure text is
    // shortened too, so that a failing test does not print the letters itself.
    QVERIFY2(longestRun(r.err, u'A') <= 80, qPrintable(r.err.left(2000)));
    QVERIFY2(r.err.size() < 2000, qPrintable(r.err.left(2000)));
    QVERIFY(readAll(path) == before);
}

void TestVn2ToolFormats::editedDumpApplied_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QString>("setup");   // put into the file first
    QTest::addColumn<QString>("edits");   // made in its dump
    QTest::addColumn<QString>("keep");    // the dump's top-level members kept; empty: all
    QTest::addColumn<int>("records");     // records kept of each array; -1: all
    QTest::addColumn<QString>("changes"); // what the file must hold afterwards
    QTest::newRow("knight attack") << Save << "knights.17.Offence=120"
                                   << "knights.17.Offence=300"
                                   << "" << -1 << "knights.17.Offence=300";
    QTest::newRow("scenario city money") << Scenario1 << "cities.5.Money=7"
                                         << "cities.5.Money=50000"
                                         << "" << -1 << "cities.5.Money=50000";
    // Knight 246 is the last of the 247 records, so a wrong start or stride of the table would
    // show here.
    QTest::newRow("second scenario knight move") << Scenario2 << "knights.246.Move=10"
                                                 << "knights.246.Move=250"
                                                 << "" << -1 << "knights.246.Move=250";
    // The notations differ. setup and changes address records of the file, where global is record
    // 0, while edits walk the dump, where global is an object without numbers.
    QTest::newRow("month") << Save << "global.0.MM=3"
                           << "global.MM=12"
                           << "" << -1 << "global.0.MM=12";
    QTest::newRow("country item") << Save << "countries.2.Item.5=0"
                                  << "countries.2.Item.5=3"
                                  << "" << -1 << "countries.2.Item.5=3";
    // One element of an array field in the last of the 22 cities. The value 333 is the top of the
    // range the field table gives for it.
    QTest::newRow("affiliated knight slot 79") << Save << "cities.21.SyozokuKisiNo.79=0"
                                               << "cities.21.SyozokuKisiNo.79=333"
                                               << "" << -1 << "cities.21.SyozokuKisiNo.79=333";
    QTest::newRow("facility flag set") << Save << ""
                                       << "countries.0.NaiseiF=1"
                                       << "" << -1 << "countries.0.NaiseiF=1";
    // The dump still shows the old scale; the write derives the new one, as the city page does.
    QTest::newRow("defence, old scale in the dump")
        << Save << "cities.7.Bougyodo=350; cities.7.Kibo=3"
        << "cities.7.Bougyodo=420"
        << "" << -1 << "cities.7.Bougyodo=420; cities.7.Kibo=4";
    // Here the dump carries the scale as well. 420 / 100 gives 4, which is the value in the dump,
    // so the entry is accepted, and the tool still counts one field set.
    QTest::newRow("defence and the scale it gives")
        << Scenario1 << "cities.7.Bougyodo=350; cities.7.Kibo=3"
        << "cities.7.Bougyodo=420; cities.7.Kibo=4"
        << "" << -1 << "cities.7.Bougyodo=420; cities.7.Kibo=4";
    // Eighteen records are 0 to 17, so the edited knight is the last one kept. An array shorter
    // than the table leaves the remaining records alone.
    QTest::newRow("partial dump: knights 0-17 only") << Save << "knights.17.Lv=3"
                                                     << "knights.17.Lv=30"
                                                     << "knights" << 18 << "knights.17.Lv=30";
    // The editor's limits hold for new values; values the file holds outside them are no change.
    QTest::newRow("values outside the limits in the file")
        << Save << "knights.17.Lv=99; knights.20.Lv=0; global.0.MM=13"
        << "knights.5.Offence=300"
        << "" << -1 << "knights.5.Offence=300";
    // The only section kept is cities, so format, kind and the other tables are absent from this
    // patch, and it must still apply.
    QTest::newRow("partial dump: cities only, all of them") << Save << "cities.21.Food=1"
                                                            << "cities.21.Food=2"
                                                            << "cities" << -1 << "cities.21.Food=2";
}

// The way of a script that edits a dump: dump the file, change values in the JSON, apply all of
// it. The many unchanged values in it must not count as set fields.
void TestVn2ToolFormats::editedDumpApplied() {
    QFETCH(DataFileKind, kind);
    QFETCH(QString, setup);
    QFETCH(QString, edits);
    QFETCH(QString, keep);
    QFETCH(int, records);
    QFETCH(QString, changes);
    const QString path = place(kind, setup);
    QByteArray expected = readAll(path);
    // The expected bytes come from the file as it was, with the changes put straight into their
    // places. A change anywhere else, in a neighbouring field for example, makes the comparison
    // fail.
    poke(expected, kind, changes);

    QJsonObject d = edited(dumpOf(path), edits);
    // The new object holds the one kept member and nothing else.
    if (!keep.isEmpty())
        d = QJsonObject{{keep, d[keep]}};
    // keys() returns a list of its own, so members may be replaced during the loop. Records are
    // taken from the end, because the position in the array is the record number and must stay
    // true for those that remain.
    if (records >= 0)
        for (const QString& k : d.keys())
            if (d[k].isArray()) {
                QJsonArray a = d[k].toArray();
                while (a.size() > records)
                    a.removeLast();
                d[k] = a;
            }
    const Ran r = run({QStringLiteral("apply"), path, writePatch(QJsonDocument(d).toJson())});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QLatin1String("written, 1 field set")), qPrintable(r.out));
    const QByteArray after = readAll(path);
    // The sizes come first, as the loop below uses one index for both arrays.
    QCOMPARE(after.size(), expected.size());
    // Stops at the first byte that differs and prints its offset, which leads straight to the
    // record and the field. quint8 shows the values as 0 to 255 instead of signed characters.
    for (qsizetype i = 0; i < after.size(); ++i)
        if (after[i] != expected[i])
            QFAIL(qPrintable(QStringLiteral("byte %1 is %2, expected %3")
                                 .arg(i)
                                 .arg(quint8(after[i]))
                                 .arg(quint8(expected[i]))));
}

void TestVn2ToolFormats::unchangedWritesNothing_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("patch"); // empty: the file's own dump
    QTest::newRow("first scenario, its dump") << Scenario1 << "" << QByteArray();
    QTest::newRow("second scenario, its dump") << Scenario2 << "" << QByteArray();
    QTest::newRow("save, its dump") << Save << "" << QByteArray();
    QTest::newRow("empty patch") << Save << "" << QByteArray("{}");
    // The two ways to address a record in one patch. In an array the position counts, so three
    // empty objects stand before knight 3; in an object the name is the number.
    QTest::newRow("values the file holds")
        << Save << "cities.2.Food=1234; knights.3.Lv=7; countries.1.Item.0=9"
        << QByteArray(R"({"cities": {"2": {"Food": 1234}}, "knights": [{}, {}, {}, {"Lv": 7}],
                         "countries": {"1": {"Item": {"0": 9}}}})");
    // A 0 is not a request to clear this flag, as the field table documents, so nothing is left to
    // write.
    QTest::newRow("flag 0 on a set flag")
        << Save << "countries.4.NaiseiF=1" << QByteArray(R"({"countries": {"4": {"NaiseiF": 0}}})");
    // 99 is above the limit of 30 for this field. The limit is for new values, and this one equals
    // what the file already has.
    QTest::newRow("a value outside the limits that the file holds")
        << Save << "knights.3.Lv=99" << QByteArray(R"({"knights": {"3": {"Lv": 99}}})");
    // A defence of 350 would give scale 3, while the file holds 6. The defence does not change, so
    // the scale is not derived again and the file keeps its 6.
    QTest::newRow("defence the file holds")
        << Save << "cities.7.Bougyodo=350; cities.7.Kibo=6"
        << QByteArray(R"({"cities": {"7": {"Bougyodo": 350}}})");
}

// A patch without a real change must not touch the file at all: not its bytes, not its time, and
// with no backup made.
void TestVn2ToolFormats::unchangedWritesNothing() {
    QFETCH(DataFileKind, kind);
    QFETCH(QString, setup);
    QFETCH(QByteArray, patch);
    const QString path = place(kind, setup);
    if (patch.isEmpty())
        patch = run({QStringLiteral("dump"), path}).out.toUtf8();
    const QByteArray before = readAll(path);
    {
        // QFile sets the time of an open file only. The inner block closes it again, so that the
        // stamp is in place and no handle is left open when the tool runs.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(LongAgo, QFileDevice::FileModificationTime));
    }
    // Checks that the file system took the stamp; without that, the same comparison after the run
    // would prove nothing.
    QCOMPARE(modified(path), LongAgo);
    const Ran r = run({QStringLiteral("apply"), path, writePatch(patch)});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QDir::toNativeSeparators(path) +
                        QStringLiteral(": the patch changes nothing; nothing was written\n"));
    QVERIFY(readAll(path) == before);
    // Equal bytes alone would also pass if the tool had rewritten the file with the same contents;
    // the old stamp rules that out.
    QCOMPARE(modified(path), LongAgo);
    QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("vn2edit-backup"))));
}

// The edits hold JSON text, which is why several rows are raw strings with their own quotes.
void TestVn2ToolFormats::readOnlyInDumpRefused_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("message");
    QTest::newRow("knight name empty") << Save << ""
                                       << R"(knights.3.Name="")"
                                       << "knights.3.Name: The name is empty.";
    QTest::newRow("Sex") << Save << "knights.3.Sex=0"
                         << "knights.3.Sex=1"
                         << "knights.3.Sex: read-only field; the editor never writes it (the file "
                            "has 0, the dump 1)";
    QTest::newRow("KisiNo") << Scenario1 << "knights.3.KisiNo=4"
                            << "knights.3.KisiNo=5"
                            << "knights.3.KisiNo: read-only field";
    // Eight full-width characters make 16 bytes. The field has 15, which is room for seven of
    // them, or 14 bytes.
    QTest::newRow("city name of 16 bytes") << Scenario2 << ""
                                           << R"(cities.3.CityName="あいうえおかきく")"
                                           << "cities.3.CityName: A name takes at most 7 full-width or 15 half-width characters";
    QTest::newRow("country name not a text") << Save << ""
                                             << R"(countries.3.CountryName=5)"
                                             << "countries.3.CountryName: 5 is no name";
    // A defence of 300 gives scale 3. With only the scale edited, 4 matches neither the file nor
    // the defence.
    QTest::newRow("Kibo alone") << Save << "cities.3.Bougyodo=300; cities.3.Kibo=3"
                                << "cities.3.Kibo=4"
                                << "cities.3.Kibo: not set directly";
    // Both fields change, but a defence of 500 gives 5 and not 4. A scale in the dump is accepted
    // only if it is the file's own or the derived one.
    QTest::newRow("Kibo not the one the defence gives")
        << Save << "cities.3.Bougyodo=300; cities.3.Kibo=3"
        << "cities.3.Bougyodo=500; cities.3.Kibo=4"
        << "cities.3.Kibo: not set directly";
    QTest::newRow("valid") << Save << ""
                           << "valid=false"
                           << "valid: read-only";
    QTest::newRow("kind") << Save << ""
                          << R"(kind="Scenario1")"
                          << "kind: the file is of kind \"Save\", the patch says \"Scenario1\"";
    QTest::newRow("format 2") << Save << ""
                              << "format=2"
                              << "format: 2 is not a format this vn2tool reads";
    QTest::newRow("format as text") << Save << ""
                                    << R"(format="1")"
                                    << "format: \"1\" is not a format";
    // The level of knight 5 alone would be accepted. One refused entry refuses the patch as a
    // whole, so the byte comparison in the test covers that level too.
    QTest::newRow("one edit allowed, one refused") << Save << ""
                                                   << R"(knights.5.Lv=9; knights.6.Name="")"
                                                   << "knights.6.Name: The name is empty";
}

// Each dump is taken from the very file it goes back to, so the edits of the row are the only
// differences the tool can find.
void TestVn2ToolFormats::readOnlyInDumpRefused() {
    QFETCH(DataFileKind, kind);
    QFETCH(QString, setup);
    QFETCH(QString, edits);
    QFETCH(QString, message);
    const QString path = place(kind, setup);
    const QByteArray before = readAll(path);
    const QJsonObject d = edited(dumpOf(path), edits);
    const Ran r = run({QStringLiteral("apply"), path, writePatch(QJsonDocument(d).toJson())});
    QCOMPARE(r.status, 5);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains(QLatin1String("nothing was written")), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QVERIFY(readAll(path) == before);
}

// Pins the full text of a dry run and shows that neither the bytes nor the time of the file
// change.
void TestVn2ToolFormats::dryRun() {
    const QString path =
        place(Save, "knights.17.Offence=120; cities.7.Bougyodo=350; cities.7.Kibo=3",
              QStringLiteral("knights.17.Name=テスト騎士; cities.7.Name=テスト町"));
    const QByteArray before = readAll(path);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(LongAgo, QFileDevice::FileModificationTime));
    }
    const QString patch = writePatch(
        R"({"cities": {"7": {"Bougyodo": 420}}, "knights": {"17": {"Offence": 300, "Lv": 7}}})");
    QByteArray lv;
    const Ran r0 = run({QStringLiteral("dump"), path});
    // The setup does not choose the old level, so it is read from the file for the expected text.
    // If it were 7 already, the output would have no line for it, hence the check that follows.
    const int oldLv = QJsonDocument::fromJson(r0.out.toUtf8())["knights"][17]["Lv"].toInt();
    QVERIFY(oldLv != 7);
    const Ran r = run({QStringLiteral("apply"), QStringLiteral("--dry-run"), path, patch});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // Four lines show a change, but the count is 3: the scale follows from the defence and was not
    // asked for. In this output Offence stands before Lv and Bougyodo before Kibo; diff prints
    // both pairs the other way round. A heading with the record's name precedes its fields.
    QCOMPARE(r.out, QStringLiteral("cities[7] \"テスト町\"\n"
                                   "cities[7].Bougyodo: 350 -> 420\n"
                                   "cities[7].Kibo: 3 -> 4\n"
                                   "knights[17] KisiNo 18 \"テスト騎士\"\n"
                                   "knights[17].Offence: 120 -> 300\n"
                                   "knights[17].Lv: %1 -> 7\n"
                                   "%2: dry run, 3 fields would change; nothing was written\n")
                        .arg(oldLv)
                        .arg(QDir::toNativeSeparators(path)));
    QVERIFY(readAll(path) == before);
    QCOMPARE(modified(path), LongAgo);
}

void TestVn2ToolFormats::noBackup() {
    const QString path = place(Save, "knights.0.Lv=3");
    QByteArray expected = readAll(path);
    poke(expected, Save, QStringLiteral("knights.0.Lv=4"));
    // The option has to drop the backup only. The write itself is checked in full against the
    // expected bytes.
    const Ran r = run({QStringLiteral("apply"), QStringLiteral("--no-backup"), path,
                       writePatch(R"({"knights": {"0": {"Lv": 4}}})")});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY(readAll(path) == expected);
    QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("vn2edit-backup"))));
}

void TestVn2ToolFormats::backupBeforeApply() {
    const QString path = place(Save, "knights.0.Lv=3");
    const QByteArray before = readAll(path);
    // Run without any option: the backup is what apply does by default, in the folder
    // vn2edit-backup beside the file.
    const Ran r =
        run({QStringLiteral("apply"), path, writePatch(R"({"knights": {"0": {"Lv": 4}}})")});
    QCOMPARE(r.status, 0);
    const QDir backups(dir_->filePath(QStringLiteral("vn2edit-backup")));
    const QStringList copies = backups.entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    // Named after the file with the time before its extension: NAME-yyyyMMdd-HHmmss.EXT.
    const QString stem = QFileInfo(path).completeBaseName();
    // The stem goes into the pattern as it is, which works because the sample's name has no
    // character with a meaning in a regular expression.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1-\\d{8}-\\d{6}\\.vn2$").arg(stem))
                 .match(copies.first())
                 .hasMatch(),
             qPrintable(copies.first()));
    // The copy must hold the bytes from before the change, so it has to be made before the file is
    // written.
    QVERIFY(readAll(backups.filePath(copies.first())) == before);
    QVERIFY(readAll(path) != before);
}

void TestVn2ToolFormats::dumpOutput() {
    const QString path = place(Save, {});
    const QString out = dir_->filePath(QStringLiteral("copy.json"));
    const Ran r = run({QStringLiteral("dump"), QStringLiteral("--output"), out, path});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());
    const Ran shown = run({QStringLiteral("dump"), path});
    // Both ways of output must give the same text, so a script may use either.
    QCOMPARE(QString::fromUtf8(readAll(out)), shown.out);
    // Pins the order and the indentation. A QJsonObject sorts its members by name, which would put
    // cities before format.
    QVERIFY(shown.out.startsWith(QLatin1String("{\n  \"format\": 1,\n")));
}

// lines is the whole expected output of a plain diff, and patch the expected output with --json,
// compared as parsed JSON. Names have columns of their own because they go into the file through
// pokeNames().
void TestVn2ToolFormats::diff_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QString>("common");  // put into both files
    QTest::addColumn<QString>("names");   // names put into both files
    QTest::addColumn<QString>("second");  // put into the second file only
    QTest::addColumn<QString>("renames"); // names put into the second file only
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("leftOut"); // what diff --json says on stderr it left out
    QTest::newRow("knight") << Save << "knights.17.Offence=120; knights.17.Lv=5"
                            << "knights.17.Name=テスト騎士"
                            << "knights.17.Offence=300; knights.17.Lv=6"
                            << ""
                            << "knights[17] KisiNo 18 \"テスト騎士\"\n"
                               "knights[17].Lv: 5 -> 6\n"
                               "knights[17].Offence: 120 -> 300\n"
                            << QByteArray(R"({"format": 1, "kind": "Save",
                                   "knights": {"17": {"Lv": 6, "Offence": 300}}})")
                            << QString();
    // An element of an array field is written [7] in the lines and becomes a member "7" in the
    // patch.
    QTest::newRow("city slot") << Save << "cities.4.SyozokuKisiNo.7=10"
                               << "cities.4.Name=テスト町"
                               << "cities.4.SyozokuKisiNo.7=11"
                               << ""
                               << "cities[4] \"テスト町\"\n"
                                  "cities[4].SyozokuKisiNo[7]: 10 -> 11\n"
                               << QByteArray(R"({"format": 1, "kind": "Save",
                                   "cities": {"4": {"SyozokuKisiNo": {"7": 11}}}})")
                               << QString();
    QTest::newRow("country item") << Save << "countries.2.Item.5=0"
                                  << "countries.2.Name=テスト国"
                                  << "countries.2.Item.5=3"
                                  << ""
                                  << "countries[2] \"テスト国\"\n"
                                     "countries[2].Item[5]: 0 -> 3\n"
                                  << QByteArray(R"({"format": 1, "kind": "Save",
                                   "countries": {"2": {"Item": {"5": 3}}}})")
                                  << QString();
    QTest::newRow("global") << Save << "global.0.MM=3"
                            << ""
                            << "global.0.MM=4"
                            << ""
                            << "global.MM: 3 -> 4\n"
                            << QByteArray(R"({"format": 1, "kind": "Save",
                                   "global": {"MM": 4}})")
                            << QString();
    // One change per section, to pin their order in the output: global, cities, knights,
    // countries.
    QTest::newRow("all four") << Save
                              << "global.0.YYYY=1300; knights.0.Hp=5; cities.0.Money=9; "
                                 "countries.0.Item.126=1"
                              << "knights.0.Name=甲; cities.0.Name=乙; countries.0.Name=丙"
                              << "global.0.YYYY=1301; knights.0.Hp=6; cities.0.Money=10; "
                                 "countries.0.Item.126=2"
                              << ""
                              << "global.YYYY: 1300 -> 1301\n"
                                 "cities[0] \"乙\"\n"
                                 "cities[0].Money: 9 -> 10\n"
                                 "knights[0] KisiNo 1 \"甲\"\n"
                                 "knights[0].Hp: 5 -> 6\n"
                                 "countries[0] \"丙\"\n"
                                 "countries[0].Item[126]: 1 -> 2\n"
                              << QByteArray(R"({"format": 1, "kind": "Save",
                                   "global": {"YYYY": 1301}, "cities": {"0": {"Money": 10}},
                                   "knights": {"0": {"Hp": 6}},
                                   "countries": {"0": {"Item": {"126": 2}}}})")
                              << QString();
    // The lines show both fields, the patch only the defence, since applying 420 sets the scale to
    // 4 by itself. The placeholders stand for the sample's old values, which diff() fills in.
    QTest::newRow("defence, and the scale it gives")
        << Scenario2 << ""
        << "cities.1.Name=テスト町"
        << "cities.1.Bougyodo=420; cities.1.Kibo=4"
        << ""
        << QStringLiteral("cities[1] \"テスト町\"\n"
                          "cities[1].Kibo: %1 -> 4\n"
                          "cities[1].Bougyodo: %2 -> 420\n")
        << QByteArray(R"({"format": 1, "kind": "Scenario2",
                                   "cities": {"1": {"Bougyodo": 420}}})")
        << QString();
    // A rename is a difference, and the patch carries it: applied, the first file holds the
    // second's name bytes.
    QTest::newRow("knight renamed, shorter, beside a field")
        << Save << "knights.17.Offence=120"
        << "knights.17.Name=テスト騎士"
        << "knights.17.Offence=121"
        << "knights.17.Name=騎士"
        << "knights[17] KisiNo 18 \"テスト騎士\"\n"
           "knights[17].Name: \"テスト騎士\" -> \"騎士\"\n"
           "knights[17].Offence: 120 -> 121\n"
        << QByteArray(R"({"format": 1, "kind": "Save",
                          "knights": {"17": {"Name": "騎士", "Offence": 121}}})")
        << QString();
    // Six full-width characters are 12 bytes, within the 15 of the field. The heading shows the
    // name from the first file.
    QTest::newRow("city renamed, longer, in a scenario")
        << Scenario1 << ""
        << "cities.3.Name=町"
        << ""
        << "cities.3.Name=ずっと長い町"
        << "cities[3] \"町\"\n"
           "cities[3].CityName: \"町\" -> \"ずっと長い町\"\n"
        << QByteArray(R"({"format": 1, "kind": "Scenario1",
                          "cities": {"3": {"CityName": "ずっと長い町"}}})")
        << QString();
    QTest::newRow("country renamed") << Save << ""
                                     << "countries.1.Name=テスト国"
                                     << ""
                                     << "countries.1.Name=改め国"
                                     << "countries[1] \"テスト国\"\n"
                                        "countries[1].CountryName: \"テスト国\" -> \"改め国\"\n"
                                     << QByteArray(R"({"format": 1, "kind": "Save",
                          "countries": {"1": {"CountryName": "改め国"}}})")
                                     << QString();
    // Each new name belongs to another knight at the moment of the change. Since a name taken by
    // another record is refused, this patch can pass only if names are judged as they stand after
    // all renames.
    QTest::newRow("names passed between knights")
        << Scenario2 << ""
        << "knights.0.Name=甲騎士; knights.1.Name=乙騎士"
        << ""
        << "knights.0.Name=乙騎士; knights.1.Name=甲騎士"
        << "knights[0] KisiNo 1 \"甲騎士\"\n"
           "knights[0].Name: \"甲騎士\" -> \"乙騎士\"\n"
           "knights[1] KisiNo 2 \"乙騎士\"\n"
           "knights[1].Name: \"乙騎士\" -> \"甲騎士\"\n"
        << QByteArray(R"({"format": 1, "kind": "Scenario2",
                          "knights": {"0": {"Name": "乙騎士"}, "1": {"Name": "甲騎士"}}})")
        << QString();
    // A save keeps a city's owner: the patch leaves it out, says so, and takes the rest.
    QTest::newRow("a knight's Offence and a save's city owner")
        << Save << "knights.3.Offence=120; cities.2.CitySyozoku=1"
        << "knights.3.Name=テスト騎士; cities.2.Name=テスト町"
        << "knights.3.Offence=121; cities.2.CitySyozoku=2"
        << ""
        << "cities[2] \"テスト町\"\n"
           "cities[2].CitySyozoku: 1 -> 2\n"
           "knights[3] KisiNo 4 \"テスト騎士\"\n"
           "knights[3].Offence: 120 -> 121\n"
        << QByteArray(R"({"format": 1, "kind": "Save", "knights": {"3": {"Offence": 121}}})")
        << "cities[2].CitySyozoku: 1 -> 2 is not in the patch: a file of this kind keeps this "
           "field; the editor never changes it there\n";
    // The one difference cannot be patched, so only format and kind remain. The status is still 1,
    // because the files do differ, and the bare patch must still apply without error.
    QTest::newRow("a read-only 騎士No")
        << Scenario1 << "knights.5.KisiNo=6"
        << "knights.5.Name=テスト騎士"
        << "knights.5.KisiNo=7"
        << ""
        << "knights[5] KisiNo 6 \"テスト騎士\"\n"
           "knights[5].KisiNo: 6 -> 7\n"
        << QByteArray(R"({"format": 1, "kind": "Scenario1"})")
        << "knights[5].KisiNo: 6 -> 7 is not in the patch: read-only field; the editor never "
           "writes it\n";
    QTest::newRow("equal files") << Scenario1 << "knights.3.Lv=9"
                                 << ""
                                 << ""
                                 << ""
                                 << "" << QByteArray(R"({"format": 1, "kind": "Scenario1"})")
                                 << QString();
}

// Shows the differences as lines and as a patch, then applies that patch to the first file and
// compares again. This closes the circle: what diff writes, apply has to take.
void TestVn2ToolFormats::diff() {
    QFETCH(DataFileKind, kind);
    QFETCH(QString, common);
    QFETCH(QString, names);
    QFETCH(QString, second);
    QFETCH(QString, renames);
    QFETCH(QString, lines);
    QFETCH(QByteArray, patch);
    QFETCH(QString, leftOut);
    const QString a = place(kind, common, names);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("b")));
    // The second file gets the shared values first and then its own, so a later entry replaces an
    // earlier one for the same field. Both files start from the same sample; whatever the row does
    // not name is equal.
    const QString b = place(kind, common + u';' + second, names + u';' + renames,
                            QStringLiteral("b/") + fileName(kind));
    if (lines.contains(QLatin1String("%1"))) {
        // The row's old values are those of the sample city 1.
        const QJsonObject city = dumpOf(a)["cities"][1].toObject();
        lines = lines.arg(city["Kibo"].toInt()).arg(city["Bougyodo"].toInt());
    }
    // The status tells a script whether the files differ: 0 for equal, 1 for different.
    const int differs = lines.isEmpty() ? 0 : 1;

    const Ran shown = run({QStringLiteral("diff"), a, b});
    QCOMPARE(shown.err, QString());
    QCOMPARE(shown.out, lines);
    QCOMPARE(shown.status, differs);

    const Ran asJson = run({QStringLiteral("diff"), QStringLiteral("--json"), a, b});
    QCOMPARE(asJson.err, leftOut);
    QCOMPARE(asJson.status, differs);
    QJsonParseError pe{};
    const QJsonDocument got = QJsonDocument::fromJson(asJson.out.toUtf8(), &pe);
    QCOMPARE(pe.error, QJsonParseError::NoError);
    // Comparing parsed documents leaves the order of members and the white space of the output
    // free.
    QCOMPARE(got, QJsonDocument::fromJson(patch));

    // The patch turns the first file into the second.
    const Ran applied = run({QStringLiteral("apply"), a, writePatch(asJson.out.toUtf8())});
    QCOMPARE(applied.err, QString());
    QCOMPARE(applied.status, 0);
    // Compares again after the patch was applied to the first file; the second has not been
    // touched.
    const Ran again = run({QStringLiteral("diff"), a, b});
    if (!leftOut.isEmpty()) {
        // What the patch left out is all that still differs.
        QCOMPARE(again.status, 1);
        // Two lines are left, the heading of the record and the field itself. The message on
        // stderr began with that same field line, so the prefix check ties the remaining
        // difference to the one announced.
        const QStringList rest = again.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rest.size(), 2);
        QVERIFY2(leftOut.startsWith(rest.last()), qPrintable(again.out));
        return;
    }
    // Without renames the files must be equal byte for byte. After a rename the first file can
    // still hold the end of the old name behind the zero byte, where the second has zeros, so both
    // are compared with those bytes cleared.
    if (renames.isEmpty())
        QVERIFY(readAll(a) == readAll(b));
    else
        QVERIFY(withoutNameTails(readAll(a), kind) == withoutNameTails(readAll(b), kind));
    QCOMPARE(again.out, QString());
    QCOMPARE(again.status, 0);
}

// The meaning of the statuses, by example: 0 done or equal, 1 different, 2 a wrong command line, 3
// a file that cannot be found, 4 a file the tool does not recognize, 5 a refused patch. Scripts
// depend on these numbers.
void TestVn2ToolFormats::exitStatus_data() {
    QTest::addColumn<QStringList>("args"); // %D is the test's folder
    QTest::addColumn<int>("status");
    QTest::newRow("dump") << QStringList{"dump", "%D/Dinar01.vn2"} << 0;
    QTest::newRow("diff, equal") << QStringList{"diff", "%D/Dinar01.vn2", "%D/b/Dinar01.vn2"} << 0;
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("diff, different")
        << QStringList{"diff", "%D/Dinar01.vn2", "%D/c/Dinar01.vn2"} << 1;
    QTest::newRow("unknown command") << QStringList{"frob"} << 2;
    QTest::newRow("missing argument") << QStringList{"apply", "%D/Dinar01.vn2"} << 2;
    QTest::newRow("no such file") << QStringList{"dump", "%D/Dinar09.vn2"} << 3;
    QTest::newRow("no marker") << QStringList{"dump", "%D/plain.vn2"} << 4;
    QTest::newRow("refused patch") << QStringList{"apply", "%D/Dinar01.vn2", "%D/p.json"} << 5;
}

// Sets up all the files any row needs, whichever row runs, and starts the real program, since its
// exit status is the thing under test.
void TestVn2ToolFormats::exitStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    const QString d = dir_->path();
    QVERIFY(QDir(d).mkpath(QStringLiteral("b")) && QDir(d).mkpath(QStringLiteral("c")));
    place(Save, {});
    place(Save, {}, {}, QStringLiteral("b/Dinar01.vn2"));
    place(Save, QStringLiteral("knights.0.Lv=30"), {}, QStringLiteral("c/Dinar01.vn2"));
    place(Save, QStringLiteral("knights.0.Lv=29"), {}, QStringLiteral("plain.vn2"));
    // "2." is no JSON number, so this patch is refused while it is being read.
    QVERIFY(writeAll(dir_->filePath(QStringLiteral("p.json")), "[1, 2.]"));
    for (QString& a : args)
        a.replace(QLatin1String("%D"), d);
    const Exited e = runBinary(args);
    QCOMPARE(e.code, status);
    // A difference between files is a result, not an error: stderr stays empty for 0 and 1 and has
    // text for every higher status.
    QCOMPARE(e.err.isEmpty(), status <= 1);
}

void TestVn2ToolFormats::version() {
    const Exited e = runBinary({QStringLiteral("--version")});
    // The whole output is matched from start to end, one line and no more. The optional carriage
    // return allows for a standard output in text mode on Windows.
    QCOMPARE(e.code, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^vn2tool \\d+\\.\\d+\r?\n$"))
                 .match(QString::fromUtf8(e.out))
                 .hasMatch(),
             e.out.constData());
    QVERIFY(e.err.isEmpty());
}

// Each of the three files in turn is the one already there, so the check cannot depend on the
// order in which they are written.
void TestVn2ToolFormats::sampleNeverOverwrites_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("force");
    QTest::newRow("first scenario exists") << "SceDat1.vn2" << false;
    QTest::newRow("second scenario exists") << "SceDat2.vn2" << false;
    QTest::newRow("save exists") << "Dinar01.vn2" << false;
    QTest::newRow("save exists, --force") << "Dinar01.vn2" << true;
}

void TestVn2ToolFormats::sampleNeverOverwrites() {
    QFETCH(QString, existing);
    QFETCH(bool, force);
    const QString d = dir_->path();
    const QByteArray mine("the player's own file");
    QVERIFY(writeAll(QDir(d).filePath(existing), mine));
    QStringList args{QStringLiteral("sample"), d};
    if (force)
        args << QStringLiteral("--force");
    const Ran r = run(args);
    const QStringList names{"SceDat1.vn2", "SceDat2.vn2", "Dinar01.vn2"};
    if (force) {
        QCOMPARE(r.status, 0);
        // With --force the existing file is replaced and the other two are new; all three must be
        // exactly the samples.
        for (DataFileKind k : {Scenario1, Scenario2, Save})
            QVERIFY(readAll(QDir(d).filePath(SampleFileName(k))) == MakeSampleFile(k));
        return;
    }
    QCOMPARE(r.status, 3);
    QVERIFY2(r.err.contains(QDir::toNativeSeparators(QDir(d).filePath(existing)) +
                            QStringLiteral(": exists")),
             qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QVERIFY(readAll(QDir(d).filePath(existing)) == mine);
    // The refusal covers the whole set: even when only the last file exists, none of the others
    // may have been written before the tool noticed.
    for (const QString& n : names)
        if (n != existing)
            QVERIFY2(!QFileInfo::exists(QDir(d).filePath(n)), qPrintable(n));
}

namespace {

QString docs() {
    // A document that cannot be opened gives an empty text. docsTableIsGenerated() reports that in
    // words; the other tests would see a table without rows.
    QFile f(QStringLiteral(VN2_DOCS_DIR "/vn2tool.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The rows of the field table in the document, as their cells.
QList<QStringList> docRows() {
    const QString text = docs();
    const qsizetype begin = text.indexOf(QLatin1String("<!-- fields begin"));
    const qsizetype end = text.indexOf(QLatin1String("<!-- fields end"));
    QList<QStringList> rows;
    // Without both markers in the right order there is no table, and the callers fail on the empty
    // list.
    if (begin < 0 || end < begin)
        return rows;
    for (const QString& line : text.mid(begin, end - begin).split(u'\n')) {
        if (!line.startsWith(u'|') || line.startsWith(QLatin1String("|---")))
            continue;
        // A row starts and ends with a bar, so "| a | b |" splits into four parts of which the
        // first and the last are empty; mid(1, 2) keeps the two cells. A bar inside a cell would
        // split it as well.
        QStringList cells = line.split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString& c : cells)
            c = c.trimmed();
        rows << cells;
    }
    // The line of dashes was skipped above, so the first row left is the heading.
    if (!rows.isEmpty())
        rows.removeFirst(); // the heading
    return rows;
}

} // namespace

void TestVn2ToolFormats::docsTableIsGenerated() {
    const QString text = docs();
    QVERIFY2(!text.isEmpty(), "docs/vn2tool.md is missing");
    // Looks for the line break after the opening marker, so the rest of the marker's own line is
    // not taken for table text.
    const qsizetype begin = text.indexOf(u'\n', text.indexOf(QLatin1String("<!-- fields begin")));
    const qsizetype end = text.indexOf(QLatin1String("<!-- fields end"));
    QVERIFY(begin > 0 && end > begin);
    // From the character after the line break up to the closing marker. With the break at 100 and
    // the marker at 500 these are 399 characters, 101 to 499, and the last line break of the table
    // is among them.
    const QString table = text.mid(begin + 1, end - begin - 1);
    // The table is the output of "vn2tool fields"; rerun it into the document after a change.
    QCOMPARE(table, tool::FieldReference());
}

// Rows written out by hand, one or more for each way a field can be treated. They hold even if the
// generator and the document were wrong in the same way, which docsTableIsGenerated() could not
// notice.
void TestVn2ToolFormats::docsRows_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("limits");
    QTest::addColumn<QString>("patch");
    QTest::newRow("Lv") << "knights"
                        << "Lv"
                        << "LV"
                        << "1-30"
                        << "set";
    QTest::newRow("Offence") << "knights"
                             << "Offence"
                             << "攻撃力"
                             << "0-999"
                             << "set";
    QTest::newRow("Sennou") << "knights"
                            << "Sennou"
                            << "洗脳？"
                            << "0-15"
                            << "set";
    QTest::newRow("Class") << "knights"
                           << "Class"
                           << "職業"
                           << "0-61"
                           << "set (a code of its pick list)";
    QTest::newRow("Sex") << "knights"
                         << "Sex"
                         << "性別"
                         << "0-255"
                         << "read only";
    // The limit of a name is given in bytes, not as a range of values: 20 bytes are ten full-width
    // characters.
    QTest::newRow("Name") << "knights"
                          << "Name"
                          << "名前"
                          << "1-20 bytes"
                          << "set (renames; no other record's name)";
    QTest::newRow("Money") << "cities"
                           << "Money"
                           << "金銭"
                           << "0-50000"
                           << "set";
    // The range is that of the stored byte. The last column gives the rule by which the value
    // follows from the defence: 420 gives 4, and 50 gives 1 because of the minimum.
    QTest::newRow("Kibo") << "cities"
                          << "Kibo"
                          << "規模"
                          << "0-255"
                          << "read only; Bougyodo / 100, at least 1";
    QTest::newRow("SyozokuKisiNo") << "cities"
                                   << "SyozokuKisiNo"
                                   << "所属騎士No"
                                   << "0-333"
                                   << "set";
    QTest::newRow("Waito") << "cities"
                           << "Waito"
                           << "ワイト系"
                           << "0-15000"
                           << "set";
    QTest::newRow("Item") << "countries"
                          << "Item"
                          << "アイテム"
                          << "0-255"
                          << "set";
    QTest::newRow("NaiseiF") << "countries"
                             << "NaiseiF"
                             << "すべての施設変換を可能にする"
                             << "0-1"
                             << "1 sets it; 0 leaves it as it is";
    QTest::newRow("MM") << "global"
                        << "MM"
                        << "月"
                        << "1-12"
                        << "set";
}

void TestVn2ToolFormats::docsRows() {
    QFETCH(QString, section);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QFETCH(QString, limits);
    QFETCH(QString, patch);
    // value() returns an empty text for a cell that a short row does not have, so a damaged row
    // shows up as a failed comparison and not as an access beyond the list. Cell 3 is not
    // compared.
    for (const QStringList& row : docRows())
        if (row.value(0) == section && row.value(1) == u'`' + field + u'`') {
            QCOMPARE(row.value(2), caption);
            QCOMPARE(row.value(4), limits);
            QCOMPARE(row.value(5), patch);
            return;
        }
    // Reached only when no row matched, as the loop returns after the first match.
    QFAIL("no row for the field in docs/vn2tool.md");
}

void TestVn2ToolFormats::docsCoverEveryField() {
    const QList<QStringList> rows = docRows();
    // 3 global, 1 + 17 + 1 city, 1 + 22 knight, 1 + 1 + 1 country.
    QCOMPARE(rows.size(), 48);
    // Returns the limits of a field as the document prints them. A text stands in for a row that
    // is not there, so the failed comparison says so.
    const auto limitsOf = [&](const QString& section, std::string_view name) {
        for (const QStringList& row : rows)
            if (row.value(0) == section && row.value(1) == u'`' + text(name) + u'`')
                return row.value(4);
        return QStringLiteral("(no row)");
    };
    // A failed QCOMPARE returns from the lambda and not from the test: the rest of that table is
    // skipped, the following tables are still checked, and the test counts as failed.
    const auto check = [&](const QString& section, const auto& table) {
        for (const auto& f : table)
            QCOMPARE(limitsOf(section, f.name), QStringLiteral("%1-%2").arg(f.min).arg(f.max));
    };
    check(QStringLiteral("global"), GlobalFields);
    check(QStringLiteral("cities"), CityFields);
    check(QStringLiteral("knights"), KnightFields);
    // A single field is wrapped in an array, because check() expects something to loop over.
    check(QStringLiteral("countries"), std::array{CountryNaiseiF});
    // An array field has one row in the document for all its elements, and its limits hold for
    // each of them.
    QCOMPARE(limitsOf(QStringLiteral("cities"), CityKisiNo.name),
             QStringLiteral("%1-%2").arg(CityKisiNo.min).arg(CityKisiNo.max));
    QCOMPARE(limitsOf(QStringLiteral("countries"), CountryItems.name),
             QStringLiteral("%1-%2").arg(CountryItems.min).arg(CountryItems.max));
    for (const QStringList& row : rows)
        QVERIFY2(!row.value(2).isEmpty() && row.value(2) != QLatin1String("(no caption)"),
                 qPrintable(row.join(u'|')));
}

QTEST_GUILESS_MAIN(TestVn2ToolFormats)
#include "tst_vn2tool_formats.moc"
