// vn2tool's commands over many files in one process: each file's result must be what one run of
// the command with that file alone gives, and a batch that cannot be told apart file by file is
// refused before anything is written.
#include <algorithm>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "datafile/datafile.h"
#include "datafile/sample.h"
#include "toolsupport.h"

using namespace vn2;
using namespace vn2test;

namespace {

// The files of a game folder as a batch meets them: two good ones, one failing the validity rule,
// one whose name shows no kind, and one that is missing.
const QStringList Inputs{"Dinar01.vn2", "SceDat1.vn2", "Dinar02.vn2", "plain.vn2", "Dinar09.vn2"};

// Every file under `dir` with its bytes, keyed by its path below `dir`; a backup's time of day
// in its name is left out, since two runs make theirs at different seconds.
QMap<QString, QByteArray> tree(const QString& dir) {
    static const QRegularExpression stamp(QStringLiteral("-\\d{8}-\\d{6}"));
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString key = QDir(dir).relativeFilePath(path);
        key.replace(stamp, QStringLiteral("-TIME"));
        files[key] = readAll(path);
    }
    return files;
}

QString withoutStamps(QString text) {
    static const QRegularExpression stamp(QStringLiteral("-\\d{8}-\\d{6}"));
    return text.replace(stamp, QStringLiteral("-TIME"));
}

} // namespace

class TestVn2ToolBatch : public QObject {
    Q_OBJECT
private slots:
    void init();

    void sameAsOneRunPerFile_data();
    void sameAsOneRunPerFile();
    void refusedBeforeAnythingIsWritten_data();
    void refusedBeforeAnythingIsWritten();
    void oneApplyStaysAsItIs();
    void helpShowsTheBatchForms();

private:
    // A game folder at `dir` with the files of Inputs (all but the missing one).
    void makeFolder(const QString& dir);
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestVn2ToolBatch::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestVn2ToolBatch::makeFolder(const QString& dir) {
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeAll(dir + "/Dinar01.vn2", MakeSampleFile(DataFileKind::Save)));
    QVERIFY(writeAll(dir + "/SceDat1.vn2", MakeSampleFile(DataFileKind::Scenario1)));
    QByteArray invalid = MakeSampleFile(DataFileKind::Save);
    poke(invalid, DataFileKind::Save, QStringLiteral("cities.0.Kibo=0"));
    QVERIFY(writeAll(dir + "/Dinar02.vn2", invalid));
    QVERIFY(writeAll(dir + "/plain.vn2", MakeSampleFile(DataFileKind::Save)));
    // A folder written for a while: the save's backups at the number kept, each a day older than
    // the next, so that a write must prune the oldest; a backup another write left unfinished,
    // a temporary file a write left behind, and a backup of another save with a longer name.
    const QString backups = dir + u'/' + QLatin1String(BackupFolderName);
    QVERIFY(QDir().mkpath(backups));
    const QDateTime day(QDate(2026, 1, 1), QTime(12, 0));
    for (int b = 0; b < BackupsKept; ++b) {
        QFile old(backups +
                  QStringLiteral("/Dinar01-202601%1-120000.vn2").arg(b + 1, 2, 10, QChar(u'0')));
        QVERIFY(old.open(QIODevice::WriteOnly));
        QVERIFY(old.write("backup " + QByteArray::number(b)) > 0);
        QVERIFY(old.setFileTime(day.addDays(b), QFileDevice::FileModificationTime));
    }
    QVERIFY(writeAll(backups + "/plain-20260101-120000.vn2.vn2edit-part", "unfinished"));
    QVERIFY(writeAll(backups + "/Dinar011-20260101-120000.vn2", "another save's"));
    QVERIFY(writeAll(dir + "/Dinar01.vn2.vn2edit-a1B2c3", "left behind"));
    // A patch that the save takes and the scenario refuses (it has no global fields), and a
    // table of the save's knight 17.
    QVERIFY(writeAll(dir + "/../money.json",
                     R"({"global": {"MM": 5}, "knights": {"17": {"Offence": 300}}})"));
    // Knight 17 takes the name of the first scenario's knight 18: a rename in a save, refused in
    // that scenario, where another knight has it.
    auto model = std::make_unique<EditModel>();
    QVERIFY(
        DecodeDataFile(*model, MakeSampleFile(DataFileKind::Scenario1), DataFileKind::Scenario1));
    QVERIFY(writeAll(dir + "/../offence.csv",
                     "No,Name,Offence\r\n17," + model->knights[18].Name.toUtf8() + ",301\r\n"));
}

void TestVn2ToolBatch::sameAsOneRunPerFile_data() {
    // The batch's arguments before its FILEs, one run's arguments with %F for its FILE and %N
    // for the FILE's name without its extension; %O is the output folder, %P the patches'.
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<QStringList>("single");
    QTest::addColumn<int>("status"); // the highest of the files'
    QTest::newRow("dump") << QStringList{"dump", "--output-dir", "%O"}
                          << QStringList{"dump", "--output", "%O/%N.json", "%F"} << 4;
    QTest::newRow("export knights")
        << QStringList{"export", "--csv", "--output-dir", "%O"}
        << QStringList{"export", "--csv", "--output", "%O/%N.knights.csv", "%F"} << 4;
    QTest::newRow("export countries")
        << QStringList{"export", "--csv", "--kind", "countries", "--output-dir", "%O"}
        << QStringList{"export", "--csv", "--kind", "countries", "--output", "%O/%N.countries.csv",
                       "%F"}
        << 4;
    QTest::newRow("apply a patch") << QStringList{"apply", "--patch", "%P/money.json"}
                                   << QStringList{"apply", "%F", "%P/money.json"} << 5;
    QTest::newRow("apply a patch, no backup")
        << QStringList{"apply", "--no-backup", "--patch", "%P/money.json"}
        << QStringList{"apply", "--no-backup", "%F", "%P/money.json"} << 5;
    QTest::newRow("apply a patch, dry run")
        << QStringList{"apply", "--dry-run", "--patch", "%P/money.json"}
        << QStringList{"apply", "--dry-run", "%F", "%P/money.json"} << 5;
    // The first scenario refuses the table's new name, which its knight 18 has (5).
    QTest::newRow("apply a table") << QStringList{"apply", "--patch", "%P/offence.csv"}
                                   << QStringList{"apply", "%F", "%P/offence.csv"} << 5;
}

// The same game folder twice: one run per file in one, the batch in the other. The data files,
// backups and outputs must match byte for byte, the reports line for line, once the folder's
// own path is the same in both.
void TestVn2ToolBatch::sameAsOneRunPerFile() {
    QFETCH(QStringList, batch);
    QFETCH(QStringList, single);
    QFETCH(int, status);
    const QString oneDir = dir_->filePath("one/game"), batchDir = dir_->filePath("batch/game");
    makeFolder(oneDir);
    makeFolder(batchDir);
    const auto fill = [](QStringList args, const QString& game, const QString& file) {
        for (QString& a : args) {
            a.replace("%O", game + "/../out");
            a.replace("%P", game + "/..");
            a.replace("%F", game + u'/' + file);
            a.replace("%N", QFileInfo(file).completeBaseName());
        }
        return args;
    };
    QVERIFY(QDir().mkpath(oneDir + "/../out")); // the batch makes its own

    Ran one;
    int highest = 0;
    for (const QString& file : Inputs) {
        const Ran r = run(fill(single, oneDir, file));
        one.out += r.out;
        one.err += r.err;
        highest = std::max(highest, r.status);
    }
    QStringList batchArgs = fill(batch, batchDir, QString());
    for (const QString& file : Inputs)
        batchArgs << batchDir + u'/' + file;
    const Ran many = run(batchArgs);

    QCOMPARE(highest, status);
    QCOMPARE(many.status, status);
    const auto same = [&](const QString& text) {
        return withoutStamps(QString(text).replace(QDir::toNativeSeparators(oneDir),
                                                   QDir::toNativeSeparators(batchDir)));
    };
    QCOMPARE(withoutStamps(many.out), same(one.out));
    QCOMPARE(withoutStamps(many.err), same(one.err));
    const QMap<QString, QByteArray> oneTree = tree(dir_->filePath("one"));
    const QMap<QString, QByteArray> batchTree = tree(dir_->filePath("batch"));
    QCOMPARE(batchTree.keys(), oneTree.keys());
    for (auto it = oneTree.cbegin(); it != oneTree.cend(); ++it)
        QVERIFY2(batchTree[it.key()] == it.value(), qPrintable(it.key()));
}

void TestVn2ToolBatch::refusedBeforeAnythingIsWritten_data() {
    // %G is the game folder, %O an output folder not yet made.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");
    QTest::newRow("dump, one name in two folders")
        << QStringList{"dump", "--output-dir", "%O", "%G/Dinar01.vn2", "%G/copy/Dinar01.vn2"}
        << "have the same name (Dinar01.json)" << 2;
    QTest::newRow("dump, one name told by case")
        << QStringList{"dump", "--output-dir", "%O", "%G/Dinar01.vn2", "%G/copy/DINAR01.vn2"}
        << "have the same name (DINAR01.json)" << 2;
    QTest::newRow("dump, one file given twice")
        << QStringList{"dump", "--output-dir", "%O", "%G/Dinar01.vn2", "%G/Dinar01.vn2"}
        << "have the same name" << 2;
    QTest::newRow("dump, two files of one output")
        << QStringList{"dump", "--output-dir", "%O", "%G/Dinar01.vn2", "%G/Dinar01.bak"}
        << "have the same name (Dinar01.json)" << 2;
    QTest::newRow("export, one name in two folders")
        << QStringList{"export", "--csv",          "--output-dir",
                       "%O",     "%G/Dinar01.vn2", "%G/copy/Dinar01.vn2"}
        << "have the same name (Dinar01.knights.csv)" << 2;
    QTest::newRow("apply, one name in two folders")
        << QStringList{"apply", "--patch", "%G/ok.json", "%G/Dinar01.vn2", "%G/copy/Dinar01.vn2"}
        << "have the same name (Dinar01.vn2)" << 2;
    QTest::newRow("apply, no patch file")
        << QStringList{"apply", "--patch", "%G/none.json", "%G/Dinar01.vn2", "%G/SceDat1.vn2"}
        << "none.json: no such file" << 3;
    QTest::newRow("apply, patch not JSON")
        << QStringList{"apply", "--patch", "%G/bad.json", "%G/Dinar01.vn2", "%G/SceDat1.vn2"}
        << "malformed JSON" << 5;
    QTest::newRow("apply, a FILE that is no data file")
        << QStringList{"apply", "--patch", "%G/ok.json", "%G/Dinar01.vn2", "%G/ok.json"} << "" << 4;
    QTest::newRow("dump, no FILE")
        << QStringList{"dump", "--output-dir", "%O"} << "dump --output-dir takes one FILE" << 2;
    QTest::newRow("apply, no FILE")
        << QStringList{"apply", "--patch", "%G/ok.json"} << "apply --patch takes one FILE" << 2;
    QTest::newRow("dump, output and output folder")
        << QStringList{"dump", "--output", "%O/a.json", "--output-dir", "%O", "%G/Dinar01.vn2"}
        << "--output and --output-dir exclude each other" << 2;
    QTest::newRow("output folder of apply")
        << QStringList{"apply", "--output-dir", "%O", "%G/Dinar01.vn2", "%G/ok.json"}
        << "--output-dir is an option of dump and export only" << 2;
    QTest::newRow("patch of dump") << QStringList{"dump", "--patch", "%G/ok.json", "%G/Dinar01.vn2"}
                                   << "--patch is an option of apply only" << 2;
    QTest::newRow("export, unknown kind")
        << QStringList{"export",       "--csv", "--kind",        "dragons",
                       "--output-dir", "%O",    "%G/Dinar01.vn2"}
        << "--kind is knights, cities or countries" << 2;
    QTest::newRow("output folder under a file")
        << QStringList{"dump", "--output-dir", "%G/Dinar01.vn2/out", "%G/Dinar01.vn2"}
        << "cannot make the folder" << 3;
}

void TestVn2ToolBatch::refusedBeforeAnythingIsWritten() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(int, status);
    const QString game = dir_->filePath("game");
    QVERIFY(QDir().mkpath(game + "/copy"));
    for (const char* name : {"Dinar01.vn2", "copy/Dinar01.vn2", "copy/DINAR01.vn2", "Dinar01.bak"})
        QVERIFY(writeAll(game + u'/' + QLatin1String(name), MakeSampleFile(DataFileKind::Save)));
    QVERIFY(writeAll(game + "/SceDat1.vn2", MakeSampleFile(DataFileKind::Scenario1)));
    QVERIFY(writeAll(game + "/ok.json", R"({"knights": {"0": {"Lv": 2}}})"));
    QVERIFY(writeAll(game + "/bad.json", R"({"knights": {"0": {"Lv": 2.}}})"));
    const QMap<QString, QByteArray> before = tree(dir_->path());
    for (QString& a : args) {
        a.replace("%G", game);
        a.replace("%O", dir_->filePath("out"));
    }
    const Ran r = run(args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    if (status == 4) {
        // The second "file" names no kind: refused on its own, after the first was written.
        QVERIFY2(r.out.contains("Dinar01.vn2: written"), qPrintable(r.out));
        QVERIFY2(r.err.contains("ok.json: not a data file"), qPrintable(r.err));
        return;
    }
    QCOMPARE(r.out, QString());
    QCOMPARE(tree(dir_->path()), before);
    QVERIFY(!QFileInfo::exists(dir_->filePath("out")));
}

// Without --patch, apply takes FILE and PATCH as it always has: a second FILE is no batch.
void TestVn2ToolBatch::oneApplyStaysAsItIs() {
    const QString game = dir_->filePath("game");
    makeFolder(game);
    const QByteArray before = readAll(game + "/Dinar01.vn2");
    const Ran r =
        run({"apply", game + "/Dinar01.vn2", game + "/SceDat1.vn2", game + "/../money.json"});
    QCOMPARE(r.status, tool::ExitUsage);
    QVERIFY2(r.err.contains("apply takes FILE and PATCH.json"), qPrintable(r.err));
    QCOMPARE(readAll(game + "/Dinar01.vn2"), before);
}

void TestVn2ToolBatch::helpShowsTheBatchForms() {
    const Ran r = run({"--help"});
    QCOMPARE(r.status, tool::ExitOk);
    for (const char* part :
         {"vn2tool dump --output-dir DIR FILE...", "DIR/NAME.json",
          "vn2tool export --csv [--kind KIND] --output-dir DIR FILE...", "DIR/NAME.KIND.csv",
          "--patch PATCH.json FILE...", "the highest of the FILEs'",
          "vn2tool apply --patch money.json ~/game/Dinar*.vn2"})
        QVERIFY2(r.out.contains(QLatin1String(part)), part);
}

QTEST_GUILESS_MAIN(TestVn2ToolBatch)
#include "tst_vn2tool_batch.moc"
