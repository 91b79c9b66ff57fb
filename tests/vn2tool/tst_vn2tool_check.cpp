// vn2tool check: over the sample files and over a made-up save holding one of each inconsistency,
// each hint found once, worded as the editor's hints (one function), with diff's exit statuses.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "datafile/datafile.h"
#include "datafile/hints.h"
#include "datafile/sample.h"
#include "support/english.h"
#include "support/modelfile.h"
#include "toolsupport.h"

using namespace vn2;
using namespace vn2test;

namespace {

Knight& knight(EditModel& m, int n) {
    return m.knights[static_cast<std::size_t>(n)];
}
std::array<int, KisiSlotCount>& slotsOf(EditModel& m, int city) {
    return m.cities[static_cast<std::size_t>(city)].SyozokuKisiNo;
}

// A save in which knight n (騎士No n + 1) lives in city n % 22 and is listed there, but for one
// of each inconsistency.
EditModel eachInconsistency() {
    EditModel m = test::MakeTidyModel(DataFileKind::Save);
    slotsOf(m, 8)[1] = 0;     // knight 30's city no longer lists it
    slotsOf(m, 3)[20] = 300;  // no knight has 300
    slotsOf(m, 5)[20] = 6;    // knight 5 twice in its own city
    knight(m, 9).Syozai = 22; // of no city, yet city 9 lists it
    knight(m, 40).Syozoku = (m.cities[40 % CityCount].CitySyozoku + 1) % 9;
    knight(m, 50).Hp = knight(m, 50).MaxHp + 1;
    knight(m, 51).Mp = knight(m, 51).MaxMp + 1;
    knight(m, 60).Offence = 1000; // 攻撃力 goes to 999
    return m;
}

QJsonObject json(const QString& out) {
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

// The hints of a file as the editor finds and words them, in English.
QStringList editorLines(const QString& path) {
    EditModel m;
    const auto read = ReadDataFile(m, path, *RecogniseKind(path));
    if (!read)
        qFatal("cannot read %s", qPrintable(path));
    return test::InEnglish([&] {
        QStringList lines;
        for (const Hint& h : FindHints(m))
            lines << QDir::toNativeSeparators(path) + QStringLiteral(": ") + DescribeHint(m, h);
        return lines;
    });
}

QStringList lines(const QString& out) {
    return out.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestVn2ToolCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachInconsistencyOnce();
    void samplesAsTheEditorFindsThem();
    void tidySaveHasNone();
    void errors();

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void TestVn2ToolCheck::initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(writeAll(path("Dinar05.vn2"), test::MakeFileBytes(eachInconsistency())));
    QVERIFY(writeAll(path("Dinar06.vn2"),
                     test::MakeFileBytes(test::MakeTidyModel(DataFileKind::Save))));
    QVERIFY(writeAll(path("SceDat2.vn2"),
                     test::MakeFileBytes(test::MakeTidyModel(DataFileKind::Scenario2))));
    QVERIFY(WriteSampleFiles(dir_.filePath("samples")));
}

void TestVn2ToolCheck::eachInconsistencyOnce() {
    const Ran r = run({"check", "--json", path("Dinar05.vn2")});
    QCOMPARE(r.status, tool::ExitDiffers);
    QCOMPARE(r.err, QString());
    const QJsonArray files = json(r.out)["files"].toArray();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].toObject()["kind"].toString(), QStringLiteral("Save"));
    // Each kind once, at the record it was made at.
    const QList<QPair<QString, QString>> expected{
        {"not-listed", "knights[30]"},      {"unknown-number", "cities[3]"},
        {"listed-twice", "cities[5]"},      {"listed-elsewhere", "cities[9]"},
        {"country-differs", "knights[40]"}, {"hp-above-max", "knights[50]"},
        {"mp-above-max", "knights[51]"},    {"outside-limits", "knights[60]"}};
    QList<QPair<QString, QString>> found;
    for (const QJsonValue& h : files[0].toObject()["hints"].toArray())
        found.append({h.toObject()["hint"].toString(), h.toObject()["record"].toString()});
    QCOMPARE(found, expected);
    const QJsonArray hints = files[0].toObject()["hints"].toArray();
    QCOMPARE(hints[0].toObject()["field"].toString(), QStringLiteral("Syozai"));
    QCOMPARE(hints[0].toObject()["KisiNo"].toInt(), 31);
    QCOMPARE(hints[0].toObject()["fixable"].toBool(), true);
    QCOMPARE(hints[1].toObject()["field"].toString(), QStringLiteral("SyozokuKisiNo[20]"));
    QCOMPARE(hints[2].toObject()["also"].toArray()[0].toObject()["field"].toString(),
             QStringLiteral("SyozokuKisiNo[20]"));
    QCOMPARE(hints[7].toObject()["field"].toString(), QStringLiteral("Offence"));

    // The plain form: the editor's sentences, one a line.
    const Ran plain = run({"check", path("Dinar05.vn2")});
    QCOMPARE(plain.status, tool::ExitDiffers);
    QCOMPARE(lines(plain.out), editorLines(path("Dinar05.vn2")));
    QCOMPARE(lines(plain.out).size(), 8);
    for (qsizetype i = 0; i < hints.size(); ++i)
        QVERIFY(lines(plain.out)[i].endsWith(hints[i].toObject()["text"].toString()));
}

void TestVn2ToolCheck::samplesAsTheEditorFindsThem() {
    for (DataFileKind kind :
         {DataFileKind::Scenario1, DataFileKind::Scenario2, DataFileKind::Save}) {
        const QString file = dir_.filePath("samples/" + SampleFileName(kind));
        const Ran r = run({"check", file});
        const QStringList expected = editorLines(file);
        QCOMPARE(r.status, expected.isEmpty() ? tool::ExitOk : tool::ExitDiffers);
        QCOMPARE(lines(r.out), expected);
    }
    // All three at once: the lines of each in turn.
    QStringList all;
    QStringList args{"check"};
    for (DataFileKind kind :
         {DataFileKind::Scenario1, DataFileKind::Scenario2, DataFileKind::Save}) {
        args << dir_.filePath("samples/" + SampleFileName(kind));
        all << editorLines(args.last());
    }
    QCOMPARE(lines(run(args).out), all);
}

void TestVn2ToolCheck::tidySaveHasNone() {
    for (const char* name : {"Dinar06.vn2", "SceDat2.vn2"}) {
        const Ran r = run({"check", path(name)});
        QCOMPARE(r.status, tool::ExitOk);
        QCOMPARE(r.out, QString());
        const Ran j = run({"check", "--json", path(name)});
        QCOMPARE(j.status, tool::ExitOk);
        QVERIFY(json(j.out)["files"].toArray()[0].toObject()["hints"].toArray().isEmpty());
    }
    // One file with hints among tidy ones: 1.
    QCOMPARE(run({"check", path("Dinar06.vn2"), path("Dinar05.vn2")}).status, tool::ExitDiffers);
}

void TestVn2ToolCheck::errors() {
    const Ran none = run({"check"});
    QCOMPARE(none.status, tool::ExitUsage);
    QVERIFY(none.err.startsWith("vn2tool: check takes one FILE or more\n"));
    const Ran option = run({"dump", "--json", path("Dinar06.vn2")});
    QCOMPARE(option.status, tool::ExitUsage);
    QVERIFY(option.err.startsWith("vn2tool: --json is an option of diff and check only\n"));
    // A missing file among good ones: reported, the others still checked, the higher status.
    const Ran missing = run({"check", path("Dinar09.vn2"), path("Dinar05.vn2")});
    QCOMPARE(missing.status, tool::ExitFileError);
    QVERIFY(missing.err.contains("Dinar09.vn2"));
    QCOMPARE(lines(missing.out).size(), 8);
}

QTEST_MAIN(TestVn2ToolCheck)
#include "tst_vn2tool_check.moc"
