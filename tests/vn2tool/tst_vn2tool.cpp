// vn2tool's commands, run in-process and through the built binary, on made-up files.
#include <algorithm>
#include <memory>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "datafile/datafile.h"
#include "datafile/sample.h"
#include "tool.h"
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "toolsupport.h"

using namespace vn2;

// Drives vn2tool with argument lists and checks exit status, both output streams and the bytes
// left on disk. Most tests go through run() inside this process; the last two start the built
// binary, where argument decoding, real output and the process's exit code come into play. A
// typical test places a sample file in a temporary folder, changes chosen fields with poke(), runs
// a command and compares the result with a model decoded from the same bytes or with bytes poked
// by the test itself. The folder is replaced before every test row, so no row sees another's
// files.
Q_DECLARE_METATYPE(vn2::DataFileKind)

using namespace vn2test;

class TestVn2Tool : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and, for one with data, before each of its
    // rows.
    void init();

    void dumpEachKind_data();
    void dumpEachKind();
    void dumpShowsFileValues_data();
    void dumpShowsFileValues();
    void dumpInvalidFile_data();
    void dumpInvalidFile();

    void applyChangesIntendedBytes_data();
    void applyChangesIntendedBytes();
    void applyRefusals_data();
    void applyRefusals();

    void recordKeys_data();
    void recordKeys();
    void refusalsListed_data();
    void refusalsListed();
    void errors_data();
    void errors();
    void messagesNameSystemPaths_data();
    void messagesNameSystemPaths();
    void help_data();
    void help();
    void helpInJapanese();
    void sampleCommand();

    void binaryDumpIsUtf8();
    void binaryRefusal();

private:
    // A fresh copy of the sample file of `kind`, with `pokes` put into it first.
    QString place(DataFileKind kind, const QString& pokes = {});
    // The name is fixed, so a second call within one test replaces the first patch.
    QString writePatch(const QString& json);

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestVn2Tool::init() {
    // The assignment destroys the previous folder object, which removes that folder and what the
    // last row left in it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

QString TestVn2Tool::place(DataFileKind kind, const QString& pokes) {
    QByteArray bytes = MakeSampleFile(kind);
    // Empty `pokes` leave the sample as it was made.
    poke(bytes, kind, pokes);
    // The tool tells the kind from the file name, so fileName must give one with the right marker
    // in it.
    const QString path = dir_->filePath(fileName(kind));
    // QVERIFY returns from the function without a value and so cannot stand in one that returns a
    // string; a failed setup ends the whole program instead.
    if (!writeAll(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestVn2Tool::writePatch(const QString& json) {
    const QString path = dir_->filePath(QStringLiteral("patch.json"));
    // Ends the program for the same reason as in place(): the function has a value to return.
    if (!writeAll(path, json.toUtf8()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestVn2Tool::dumpEachKind_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::newRow("first scenario") << DataFileKind::Scenario1;
    QTest::newRow("second scenario") << DataFileKind::Scenario2;
    QTest::newRow("save") << DataFileKind::Save;
}

// Reads the same file twice, once through the dump command and once with DecodeDataFile, and
// compares the two field by field. Key lists are compared whole, so a field too many in the dump
// fails as well as one missing.
void TestVn2Tool::dumpEachKind() {
    QFETCH(DataFileKind, kind);
    const QString path = place(kind);
    const Ran r = run({QStringLiteral("dump"), path});
    QCOMPARE(r.status, tool::ExitOk);
    QCOMPARE(r.err, QString());
    QJsonParseError pe{};
    const QJsonObject d = QJsonDocument::fromJson(r.out.toUtf8(), &pe).object();
    QCOMPARE(pe.error, QJsonParseError::NoError);

    auto model = std::make_unique<EditModel>();
    QVERIFY(DecodeDataFile(*model, readAll(path), kind));
    const bool isSave = kind == DataFileKind::Save;

    QStringList top{"format", "kind", "valid", "cities", "knights"};
    if (isSave)
        top << "global"
            << "countries";
    // QJsonObject gives its keys in sorted order, so the expected list has to be sorted before the
    // comparison. The same holds for the city, knight and country keys below.
    top.sort();
    QCOMPARE(d.keys(), top);
    QCOMPARE(d["format"], QJsonValue(1));
    QCOMPARE(d["kind"].toString(), text(KindName(kind)));
    QCOMPARE(d["valid"], QJsonValue(true));

    // Names are not part of the numeric field tables, so their key is added by hand.
    QStringList cityKeys = fieldNames(CityFields) << text(CityName.name);
    if (isSave)
        cityKeys << text(CityKisiNo.name);
    cityKeys.sort();
    const QJsonArray cities = d["cities"].toArray();
    QCOMPARE(cities.size(), CityCount);
    for (int n = 0; n < CityCount; ++n) {
        const QJsonObject c = cities[n].toObject();
        // The position in the array is the record's number; the dump must keep the order of the
        // file.
        const City& m = model->cities[std::size_t(n)];
        QCOMPARE(c.keys(), cityKeys);
        QCOMPARE(c["CityName"].toString(), m.CityName);
        // -99999 stands in for a missing or non-numeric value. It fits no 16-bit field, signed or
        // unsigned, so it cannot equal a value from the model by chance.
        for (const auto& f : CityFields)
            QCOMPARE(c[text(f.name)].toInt(-99999), m.*f.member);
        if (isSave) {
            // The trailing underscore is needed because Qt defines `slots` as a macro.
            const QJsonArray slots_ = c["SyozokuKisiNo"].toArray();
            // The dump lists all 80 slots, not only those in use.
            QCOMPARE(slots_.size(), KisiSlotCount);
            for (int j = 0; j < KisiSlotCount; ++j)
                QCOMPARE(slots_[j].toInt(-99999), m.SyozokuKisiNo[std::size_t(j)]);
        }
    }

    QStringList knightKeys = fieldNames(KnightFields) << text(KnightName.name);
    knightKeys.sort();
    const QJsonArray knights = d["knights"].toArray();
    QCOMPARE(knights.size(), KnightCount);
    for (int n = 0; n < KnightCount; ++n) {
        const QJsonObject k = knights[n].toObject();
        const Knight& m = model->knights[std::size_t(n)];
        QCOMPARE(k.keys(), knightKeys);
        QCOMPARE(k["Name"].toString(), m.Name);
        for (const auto& f : KnightFields)
            QCOMPARE(k[text(f.name)].toInt(-99999), m.*f.member);
    }

    if (!isSave)
        return;
    const QJsonObject g = d["global"].toObject();
    // Equal counts here and a match for each field below together prove that the dump has these
    // keys and no others.
    QCOMPARE(g.keys().size(), int(GlobalFields.size()));
    for (const auto& f : GlobalFields)
        QCOMPARE(g[text(f.name)].toInt(-99999), model->global.*f.member);

    const QJsonArray countries = d["countries"].toArray();
    // The sample must hold fewer countries than the file has room for. Otherwise the next check
    // could not tell a dump that stops at countryCount from one that lists every record.
    QVERIFY(model->countryCount > 0 && model->countryCount < CountryCount);
    QCOMPARE(countries.size(), model->countryCount);
    QStringList countryKeys{text(CountryName.name), text(CountryItems.name),
                            text(CountryNaiseiF.name)};
    countryKeys.sort();
    for (int n = 0; n < model->countryCount; ++n) {
        const QJsonObject c = countries[n].toObject();
        const Country& m = model->countries[std::size_t(n)];
        QCOMPARE(c.keys(), countryKeys);
        QCOMPARE(c["CountryName"].toString(), m.CountryName);
        // The flag is 0 or 1 and an item is one unsigned byte, so -1 as the default marks a
        // missing value clearly.
        QCOMPARE(c["NaiseiF"].toInt(-1), m.NaiseiF);
        const QJsonArray items = c["Item"].toArray();
        QCOMPARE(items.size(), ItemCount);
        for (int j = 0; j < ItemCount; ++j)
            QCOMPARE(items[j].toInt(-1), m.Item[std::size_t(j)]);
    }
}

// Each row gives the raw bytes to put at an entry and the JSON value the dump must show for them.
// This pins byte order, sign and width without going through the project's own encoder.
void TestVn2Tool::dumpShowsFileValues_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QJsonValue>("shown");
    // Appends the zero that ends a name, so that the rest of a longer name already in the sample
    // does not show behind the new one.
    const auto sjis = [](const QString& s) {
        QStringEncoder enc("windows-31j");
        return QByteArray(enc(s)) + '\0';
    };
    // The explicit length 2 matters where a row's bytes contain a zero, as 00 80 does below:
    // without it the array would end at that zero.
    QTest::newRow("money 0xFFFF is 65535")
        << DataFileKind::Save << "cities.3.Money" << QByteArray("\xFF\xFF", 2) << QJsonValue(65535);
    // Low byte first: 0x50 is 80 and 0xC3 * 256 is 49920, together 50000.
    QTest::newRow("money 50 C3 is 50000") << DataFileKind::Scenario1 << "cities.9.Money"
                                          << QByteArray("\x50\xC3", 2) << QJsonValue(50000);
    // 0x10 is 16 and 0x27 * 256 is 9984, together 10000.
    QTest::newRow("food 10 27 is 10000") << DataFileKind::Scenario2 << "cities.21.Food"
                                         << QByteArray("\x10\x27", 2) << QJsonValue(10000);
    // The same two bytes that are 65535 as Money are -1 here, because this field is read as
    // signed.
    QTest::newRow("Int 0xFFFF is -1") << DataFileKind::Scenario2 << "knights.5.Int"
                                      << QByteArray("\xFF\xFF", 2) << QJsonValue(-1);
    // The bytes give 0x8000, the lowest value of a signed 16-bit field.
    QTest::newRow("Offence 00 80 is -32768") << DataFileKind::Save << "knights.246.Offence"
                                             << QByteArray("\x00\x80", 2) << QJsonValue(-32768);
    // 34 12 is 0x1234, or 4660. Move lies elsewhere in a save's knight record than in a
    // scenario's, so reading it at the scenario's place would show another number.
    QTest::newRow("save Move at its own offset")
        << DataFileKind::Save << "knights.0.Move" << QByteArray("\x34\x12", 2) << QJsonValue(4660);
    // A field of one byte in the last knight record; a reader taking two bytes would draw in what
    // follows it.
    QTest::newRow("scenario Sennou is the last byte")
        << DataFileKind::Scenario1 << "knights.246.Sennou" << QByteArray("\x0C", 1)
        << QJsonValue(12);
    QTest::newRow("play year signed")
        << DataFileKind::Save << "global.0.YYYY" << QByteArray("\xFF\xFF", 2) << QJsonValue(-1);
    // 0x4D is 77 and 0x01 * 256 is 256, together 333. Slot 79 is the last of the 80.
    QTest::newRow("affiliated knight slot 79") << DataFileKind::Save << "cities.21.SyozokuKisiNo.79"
                                               << QByteArray("\x4D\x01", 2) << QJsonValue(333);
    // Items are single unsigned bytes, so 0xFE is 254 and not -2. Slot 126 is the last.
    QTest::newRow("item 126") << DataFileKind::Save << "countries.7.Item.126"
                              << QByteArray("\xFE", 1) << QJsonValue(254);
    // The flag takes four bytes in the file but is one number in the dump: 1 when all four are
    // 255.
    QTest::newRow("facility bytes all 255 are 1")
        << DataFileKind::Save << "countries.0.NaiseiF" << QByteArray(4, '\xFF') << QJsonValue(1);
    // One byte other than 255 is enough to make the flag 0. The odd byte is the last one, so a
    // reader that stops after three would show 1.
    QTest::newRow("facility 255 255 255 254 is 0")
        << DataFileKind::Save << "countries.6.NaiseiF" << QByteArray("\xFF\xFF\xFF\xFE", 4)
        << QJsonValue(0);
    QTest::newRow("knight name from Shift-JIS")
        << DataFileKind::Save << "knights.3.Name" << sjis(QStringLiteral("テスト騎士"))
        << QJsonValue(QStringLiteral("テスト騎士"));
    // The text is seven bytes and the eighth is the literal's own zero, which ends the name in the
    // file.
    QTest::newRow("quote and backslash escaped")
        << DataFileKind::Scenario1 << "knights.4.Name" << QByteArray("a\"b\\c\td", 8)
        << QJsonValue(QStringLiteral("a\"b\\c\td"));
    QTest::newRow("control characters escaped")
        << DataFileKind::Save << "knights.9.Name" << QByteArray("\x01\x08\x0a\x0c\x0d\x1b\x1f", 7)
        << QJsonValue(QString::fromLatin1("\x01\x08\x0a\x0c\x0d\x1b\x1f"));
    // Fifteen letters fill the name's place completely, so the reader has to stop by length and
    // not run on into the next field.
    QTest::newRow("city name of 15 bytes without a zero")
        << DataFileKind::Scenario2 << "cities.6.CityName" << QByteArray("ABCDEFGHIJKLMNO")
        << QJsonValue(QStringLiteral("ABCDEFGHIJKLMNO"));
}

void TestVn2Tool::dumpShowsFileValues() {
    QFETCH(DataFileKind, kind);
    QFETCH(QString, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(QJsonValue, shown);
    QByteArray file = MakeSampleFile(kind);
    // Names have no field table entry: their place is the record start.
    const QStringList p = entry.split(u'.');
    qint64 offset = 0;
    if (p[2].endsWith(QLatin1String("Name"))) {
        const KindLayout l = LayoutOf(kind);
        // Whatever is not a knight is taken for a city here, so only these two sections can have
        // name rows.
        const Placement pl = p[0] == u"knights" ? l.knights : l.cities;
        offset = pl.base + p[1].toInt() * qint64(pl.stride);
    } else {
        offset = spotOf(kind, entry).offset;
    }
    // Replaces as many bytes as it puts in, so the file keeps its size and later offsets stay
    // right.
    file.replace(offset, bytes.size(), bytes);
    const QString path = dir_->filePath(fileName(kind));
    QVERIFY(writeAll(path, file));

    const Ran r = run({QStringLiteral("dump"), path});
    QCOMPARE(r.status, tool::ExitOk);
    // JSON has no raw control characters in its strings; the dump's only ones end its lines.
    const qsizetype raw = std::count_if(r.out.cbegin(), r.out.cend(),
                                        [](QChar c) { return c.unicode() < 0x20 && c != u'\n'; });
    QCOMPARE(raw, 0);
    const QJsonObject d = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // A dump that does not parse gives an empty object; this tells that case from a wrong value.
    QVERIFY(!d.isEmpty());
    QCOMPARE(at(d, entry), shown);
}

// The validity rule looks at city 0's Kibo alone, so a zero in city 1 leaves the file valid.
void TestVn2Tool::dumpInvalidFile_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<int>("city");
    QTest::addColumn<bool>("valid");
    QTest::newRow("scenario, city 0 Kibo 0") << DataFileKind::Scenario1 << 0 << false;
    QTest::newRow("save, city 0 Kibo 0") << DataFileKind::Save << 0 << false;
    QTest::newRow("city 1 Kibo 0 is still valid") << DataFileKind::Scenario2 << 1 << true;
}

// A file that fails the rule is still dumped in full with status 0; only the "valid" key tells of
// it. The apply command refuses such a file, which errors() checks.
void TestVn2Tool::dumpInvalidFile() {
    QFETCH(DataFileKind, kind);
    QFETCH(int, city);
    QFETCH(bool, valid);
    const QString path = place(kind, QStringLiteral("cities.%1.Kibo=0").arg(city));
    const Ran r = run({QStringLiteral("dump"), path});
    QCOMPARE(r.status, tool::ExitOk);
    QCOMPARE(r.err, QString());
    const QJsonObject d = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(d["valid"], QJsonValue(valid));
    QCOMPARE(d["cities"].toArray().size(), CityCount);
    QCOMPARE(d["knights"].toArray().size(), KnightCount);
    // The zero must appear as it is in the file and not be raised to the least value an edit would
    // give.
    QCOMPARE(d["cities"][city]["Kibo"], QJsonValue(0));
}

// `setup` and `changes` share poke()'s notation, "section.number.field=value" with "; " between
// entries. `changes` names every field that may differ after the run, so an empty one means that
// the file must stay the same byte for byte.
void TestVn2Tool::applyChangesIntendedBytes_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QString>("setup"); // put into the file before the run
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("changes"); // what the file must hold afterwards
    const auto S = DataFileKind::Save;
    QTest::newRow("knight attack") << S << ""
                                   << R"({"knights": {"17": {"Offence": 300}}})"
                                   << "knights.17.Offence=300";
    // The setup puts another value there first, so the row cannot pass just because the sample
    // already held 50000.
    QTest::newRow("money 50000") << S << "cities.5.Money=7"
                                 << R"({"cities": {"5": {"Money": 50000}}})"
                                 << "cities.5.Money=50000";
    QTest::newRow("global fields") << S << ""
                                   << R"({"global": {"YYYY": 1300, "MM": 12, "PlayCountry": 0}})"
                                   << "global.0.YYYY=1300; global.0.MM=12; global.0.PlayCountry=0";
    // Uses the first and last item slot together with the flag, so a wrong slot count or start
    // would touch other bytes.
    QTest::newRow("items and facility flag")
        << S << ""
        << R"({"countries": {"3": {"Item": {"0": 200, "126": 0}, "NaiseiF": 1}}})"
        << "countries.3.Item.0=200; countries.3.Item.126=0; countries.3.NaiseiF=1";
    // Setting 0 does not clear the flag: the four bytes stay 255 and the command still succeeds.
    QTest::newRow("NaiseiF 0 leaves a set flag") << S << "countries.6.NaiseiF=1"
                                                 << R"({"countries": {"6": {"NaiseiF": 0}}})"
                                                 << "";
    // A change of Bougyodo brings Kibo along: 350 / 100 is 3 in whole numbers. The setup starts
    // Kibo at 6, so the change shows.
    QTest::newRow("Bougyodo 350 sets Kibo 3") << S << "cities.7.Kibo=6"
                                              << R"({"cities": {"7": {"Bougyodo": 350}}})"
                                              << "cities.7.Bougyodo=350; cities.7.Kibo=3";
    // 99 / 100 is 0 in whole numbers and is raised to 1, since a Kibo of 0 in city 0 would make
    // the file invalid.
    QTest::newRow("Bougyodo 99 sets Kibo 1") << DataFileKind::Scenario1 << "cities.0.Kibo=5"
                                             << R"({"cities": {"0": {"Bougyodo": 99}}})"
                                             << "cities.0.Bougyodo=99; cities.0.Kibo=1";
    // 800 is Bougyodo's upper limit, so 8 is the largest Kibo an edit can give.
    QTest::newRow("Bougyodo 800 sets Kibo 8") << DataFileKind::Scenario2 << ""
                                              << R"({"cities": {"21": {"Bougyodo": 800}}})"
                                              << "cities.21.Bougyodo=800; cities.21.Kibo=8";
    QTest::newRow("affiliated knight slots")
        << S << ""
        << R"({"cities": {"21": {"SyozokuKisiNo": {"0": 333, "79": 1}}}})"
        << "cities.21.SyozokuKisiNo.0=333; cities.21.SyozokuKisiNo.79=1";
    // Scenario and save keep these two fields at different places in the knight record, so this
    // row and the next both need to be there.
    QTest::newRow("scenario knight Move and Sennou")
        << DataFileKind::Scenario1 << ""
        << R"({"knights": {"246": {"Move": 250, "Sennou": 15}}})"
        << "knights.246.Move=250; knights.246.Sennou=15";
    QTest::newRow("save knight Move and Sennou")
        << S << ""
        << R"({"knights": {"0": {"Move": 77, "Sennou": 7}}})"
        << "knights.0.Move=77; knights.0.Sennou=7";
    // CitySyozoku can be set in a scenario; a save refuses it, as a row of applyRefusals shows.
    QTest::newRow("second scenario city")
        << DataFileKind::Scenario2 << ""
        << R"({"cities": {"3": {"Waito": 15000, "CitySyozoku": 8}}})"
        << "cities.3.Waito=15000; cities.3.CitySyozoku=8";
    // Limits count as inside. Syozai is the exception in this row: 22 is its upper limit, not its
    // lowest.
    QTest::newRow("lowest limits")
        << S << ""
        << R"({"knights": {"9": {"Lv": 1, "Exp": 0, "Chii": 0, "Syozai": 22}}})"
        << "knights.9.Lv=1; knights.9.Exp=0; knights.9.Chii=0; knights.9.Syozai=22";
    QTest::newRow("highest limits")
        << S << ""
        << R"({"knights": {"9": {"Lv": 30, "Chii": 17}}, "countries": {"1": {"Item": {"5": 255}}}})"
        << "knights.9.Lv=30; knights.9.Chii=17; countries.1.Item.5=255";
    // Setting a field to what it already holds is no error; the run succeeds and no byte changes.
    QTest::newRow("the value the file holds") << S << "cities.2.Food=1234"
                                              << R"({"cities": {"2": {"Food": 1234}}})"
                                              << "";
    // A patch without sections is accepted too and still ends with status 0.
    QTest::newRow("empty patch") << S << ""
                                 << "{}"
                                 << "";
    QTest::newRow("empty sections") << S << ""
                                    << R"({"knights": {}, "cities": {"4": {}}})"
                                    << "";
}

// Builds the expected file from the placed one plus `changes`, then compares every byte. A write
// that strays outside the intended fields fails the same way as a wrong value inside them.
void TestVn2Tool::applyChangesIntendedBytes() {
    QFETCH(DataFileKind, kind);
    QFETCH(QString, setup);
    QFETCH(QString, patch);
    QFETCH(QString, changes);
    const QString path = place(kind, setup);
    // Read back after the setup went in, so the setup's values count as part of the unchanged
    // file.
    QByteArray expected = readAll(path);
    poke(expected, kind, changes);

    const Ran r = run({QStringLiteral("apply"), path, writePatch(patch)});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, tool::ExitOk);
    // The word has to appear even for rows in which no byte changes.
    QVERIFY(r.out.contains(QLatin1String("written")));
    const QByteArray after = readAll(path);
    QCOMPARE(after.size(), expected.size());
    // Compares by hand to name the first differing offset and both values; the offset leads
    // straight to the field in the layout.
    for (qsizetype i = 0; i < after.size(); ++i)
        if (after[i] != expected[i])
            QFAIL(qPrintable(QStringLiteral("byte %1 is %2, expected %3")
                                 .arg(i)
                                 .arg(quint8(after[i]))
                                 .arg(quint8(expected[i]))));
}

// `message` is the whole first line the tool prints. It starts with the path of the entry in the
// patch, and inside a knight's record it ends with that knight's KisiNo, which in the sample is
// the index plus one: 18 for knight 17.
void TestVn2Tool::applyRefusals_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("message");
    const auto S = DataFileKind::Save;
    const auto S1 = DataFileKind::Scenario1;
    // Out of the editor's limits.
    QTest::newRow("Lv 31") << S << ""
                           << R"({"knights": {"17": {"Lv": 31}}})"
                           << "knights.17.Lv: 31 is outside 1-30 (KisiNo 18)";
    // Lv starts at 1, so 0 is refused here although it is allowed for Exp and Chii.
    QTest::newRow("Lv 0") << S << ""
                          << R"({"knights": {"17": {"Lv": 0}}})"
                          << "knights.17.Lv: 0 is outside 1-30 (KisiNo 18)";
    QTest::newRow("Exp 100") << S1 << ""
                             << R"({"knights": {"0": {"Exp": 100}}})"
                             << "knights.0.Exp: 100 is outside 0-99 (KisiNo 1)";
    // One above the limit. The 16-bit field could hold 50001, so it is the editor's rule that
    // refuses it, not the width.
    QTest::newRow("Money 50001") << S << ""
                                 << R"({"cities": {"0": {"Money": 50001}}})"
                                 << "cities.0.Money: 50001 is outside 0-50000";
    // A dump shows 65535 when the file holds it, but a patch may not set it. An unedited dump of
    // such a file is therefore not a patch that can be applied as it stands.
    QTest::newRow("Money 65535 as the file could hold")
        << S << ""
        << R"({"cities": {"0": {"Money": 65535}}})"
        << "cities.0.Money: 65535 is outside 0-50000";
    // A negative number must be compared before it is stored as unsigned, where -1 would turn into
    // a large value.
    QTest::newRow("negative troops") << S1 << ""
                                     << R"({"cities": {"1": {"Sensi": -1}}})"
                                     << "cities.1.Sensi: -1 is outside 0-15000";
    QTest::newRow("Bougyodo 801") << S << ""
                                  << R"({"cities": {"1": {"Bougyodo": 801}}})"
                                  << "cities.1.Bougyodo: 801 is outside 0-800";
    // 256 cut to one byte would be 0, so the check has to come before the value is narrowed.
    QTest::newRow("Item 256") << S << ""
                              << R"({"countries": {"2": {"Item": {"5": 256}}}})"
                              << "countries.2.Item.5: 256 is outside 0-255";
    QTest::newRow("rank code 18") << S << ""
                                  << R"({"knights": {"1": {"Chii": 18}}})"
                                  << "knights.1.Chii: 18 is outside 0-17 (KisiNo 2)";
    QTest::newRow("city code 23") << S << ""
                                  << R"({"knights": {"1": {"Syozai": 23}}})"
                                  << "knights.1.Syozai: 23 is outside 0-22 (KisiNo 2)";
    // Checked on a scenario, because a save refuses the field before its limits matter.
    QTest::newRow("city's country 9") << S1 << ""
                                      << R"({"cities": {"1": {"CitySyozoku": 9}}})"
                                      << "cities.1.CitySyozoku: 9 is outside 0-8";
    // A save keeps a city's owner, as the city page does.
    QTest::newRow("a save's city owner") << S << ""
                                         << R"({"cities": {"1": {"CitySyozoku": 8}}})"
                                         << "cities.1.CitySyozoku: a file of this kind keeps this "
                                            "field; the editor never changes it there (the "
                                            "file has 4)";
    // The global section has no record number, so the path has two parts only.
    QTest::newRow("month 13") << S << ""
                              << R"({"global": {"MM": 13}})"
                              << "global.MM: 13 is outside 1-12";
    QTest::newRow("NaiseiF 2") << S << ""
                               << R"({"countries": {"0": {"NaiseiF": 2}}})"
                               << "countries.0.NaiseiF: 2 is outside 0-1";
    QTest::newRow("knight number 334") << S << ""
                                       << R"({"cities": {"0": {"SyozokuKisiNo": {"3": 334}}}})"
                                       << "cities.0.SyozokuKisiNo.3: 334 is outside 0-333";
    // The number does not fit 32 bits. It has to be refused with all its digits shown, not cut
    // down to something that may lie within 0-9999.
    QTest::newRow("huge number") << S << ""
                                 << R"({"knights": {"1": {"Hp": 99999999999}}})"
                                 << "knights.1.Hp: 99999999999 is outside 0-9999 (KisiNo 2)";
    // Not integers: the documentation takes JSON integers only, never a number with a fraction
    // or an exponent, whole or not.
    QTest::newRow("huge number with an exponent")
        << S << ""
        << R"({"knights": {"1": {"Hp": 1e30}}})"
        << "knights.1.Hp: 1e+30 is not an integer (allowed 0-9999) (KisiNo 2)";
    // 300 lies inside the limits; the row is refused for how the number is written, not for its
    // size.
    QTest::newRow("a whole number with a fraction")
        << S << ""
        << R"({"knights": {"1": {"Offence": 300.0}}})"
        << "knights.1.Offence: 300.0 is not an integer (allowed 0-999) (KisiNo 2)";
    // The message shows the number as it was parsed, so 1e2 appears as 100.0.
    QTest::newRow("a whole number with an exponent")
        << S << ""
        << R"({"knights": {"1": {"Offence": 1e2}}})"
        << "knights.1.Offence: 100.0 is not an integer (allowed 0-999) (KisiNo 2)";
    // The nearest double is exactly 300, so a test of the parsed value for a fractional part would
    // let it through.
    QTest::newRow("a fraction a double rounds to a whole number")
        << S << ""
        << R"({"knights": {"1": {"Offence": 299.99999999999999999}}})"
        << "knights.1.Offence: 300.0 is not an integer (allowed 0-999) (KisiNo 2)";
    QTest::newRow("fraction") << S << ""
                              << R"({"knights": {"1": {"Mp": 12.5}}})"
                              << "knights.1.Mp: 12.5 is not an integer (allowed 0-9999) (KisiNo 2)";
    QTest::newRow("text") << S << ""
                          << R"({"global": {"MM": "5"}})"
                          << "global.MM: \"5\" is not an integer (allowed 1-12)";
    // true is not taken as 1, even for a field that holds only 0 and 1.
    QTest::newRow("boolean") << S << ""
                             << R"({"countries": {"0": {"NaiseiF": true}}})"
                             << "countries.0.NaiseiF: true is not an integer (allowed 0-1)";
    QTest::newRow("null") << S1 << ""
                          << R"({"knights": {"2": {"Agi": null}}})"
                          << "knights.2.Agi: null is not an integer (allowed 0-999) (KisiNo 3)";
    QTest::newRow("array for a number")
        << S << ""
        << R"({"knights": {"2": {"Agi": [5]}}})"
        << "knights.2.Agi: an array is not an integer (allowed 0-999) (KisiNo 3)";
    // A list is not taken for Item inside a patch; slots have to be named by number, so a patch
    // can set one without touching the others.
    QTest::newRow("whole array for Item")
        << S << ""
        << R"({"countries": {"0": {"Item": [1, 2]}}})"
        << "countries.0.Item: expected an object keyed by slot (0-126)";
    QTest::newRow("record not an object") << S << ""
                                          << R"({"knights": {"2": 5}})"
                                          << "knights.2: expected an object of fields";
    // A list of objects would be a valid form for this section, so the message names both forms.
    // The element here is a bare number.
    QTest::newRow("section not an object")
        << S << ""
        << R"({"cities": [1]})"
        << "cities: expected an object keyed by city number (the file has cities 0-21), or a "
           "dump's array of city objects";
    // Fields the editor never writes, or derives.
    // A name renames, within the rule book's limits.
    QTest::newRow("knight name empty") << S << ""
                                       << R"({"knights": {"3": {"Name": ""}}})"
                                       << "knights.3.Name: The name is empty. (KisiNo 4)";
    QTest::newRow("Sex") << S << ""
                         << R"({"knights": {"3": {"Sex": 1}}})"
                         << "knights.3.Sex: read-only field; the editor never writes it (KisiNo 4)";
    // 4 is the value this knight already holds. The field is refused for being named at all,
    // whatever its value.
    QTest::newRow("KisiNo")
        << S1 << ""
        << R"({"knights": {"3": {"KisiNo": 4}}})"
        << "knights.3.KisiNo: read-only field; the editor never writes it (KisiNo 4)";
    // Each of the eight kana takes two bytes in Shift_JIS, which makes 16, one more than fits. The
    // limit counts bytes, not characters.
    QTest::newRow("city name of 16 bytes")
        << S << ""
        << R"({"cities": {"3": {"CityName": "あいうえおかきく"}}})"
        << "cities.3.CityName: A name takes at most 15 bytes of Shift_JIS.";
    QTest::newRow("country name not a text")
        << S << ""
        << R"({"countries": {"3": {"CountryName": 5}}})"
        << "countries.3.CountryName: 5 is no name (a name is a text)";
    QTest::newRow("Kibo")
        << S << ""
        << R"({"cities": {"3": {"Kibo": 3}}})"
        << "cities.3.Kibo: not set directly; a patch that sets Bougyodo sets it to Bougyodo "
           "/ 100, at least 1";
    // 3 is just what Bougyodo 300 would give, and it is refused all the same; a patch must leave
    // Kibo out.
    QTest::newRow("Kibo beside Bougyodo")
        << S1 << ""
        << R"({"cities": {"3": {"Bougyodo": 300, "Kibo": 3}}})"
        << "cities.3.Kibo: not set directly; a patch that sets Bougyodo sets it to Bougyodo "
           "/ 100, at least 1";
    // Names the file or the patch format does not have.
    QTest::newRow("unknown field") << S << ""
                                   << R"({"knights": {"3": {"Strength": 3}}})"
                                   << "knights.3.Strength: unknown field (KisiNo 4)";
    // Field names are looked up within the record's own table, so a city's field is unknown in a
    // knight.
    QTest::newRow("field of another record") << S << ""
                                             << R"({"knights": {"3": {"Money": 3}}})"
                                             << "knights.3.Money: unknown field (KisiNo 4)";
    QTest::newRow("field names are case-sensitive") << S << ""
                                                    << R"({"knights": {"3": {"lv": 3}}})"
                                                    << "knights.3.lv: unknown field (KisiNo 4)";
    QTest::newRow("unknown section")
        << S << ""
        << R"({"players": {}})"
        << "players: unknown section (a patch has format, kind, valid, global, cities, knights, "
           "countries)";
    // The key is optional, as the other rows leave it out, but when present it has to agree with
    // the file.
    QTest::newRow("another kind")
        << S << ""
        << R"({"kind": "Scenario1"})"
        << "kind: the file is of kind \"Save\", the patch says \"Scenario1\"";
    // There are 247 knights counted from 0, so 247 is the first number beyond the end.
    QTest::newRow("knight 247") << S << ""
                                << R"({"knights": {"247": {"Lv": 3}}})"
                                << "knights.247: no such knight (the file has knights 0-246)";
    QTest::newRow("city 22") << S1 << ""
                             << R"({"cities": {"22": {"Money": 3}}})"
                             << "cities.22: no such city (the file has cities 0-21)";
    QTest::newRow("knight -1") << S << ""
                               << R"({"knights": {"-1": {"Lv": 3}}})"
                               << "knights.-1: not a knight number (the file has knights 0-246)";
    // A leading zero is refused, so that a record has one spelling only and "1" and "01" cannot
    // both name it.
    QTest::newRow("knight 01") << S << ""
                               << R"({"knights": {"01": {"Lv": 3}}})"
                               << "knights.01: not a knight number (the file has knights 0-246)";
    QTest::newRow("knight named by text")
        << S << ""
        << R"({"knights": {"first": {"Lv": 3}}})"
        << "knights.first: not a knight number (the file has knights 0-246)";
    // The sample has eight countries before the empty name, so 8 is the first number that a patch
    // cannot reach.
    QTest::newRow("country at countryCount")
        << S << ""
        << R"({"countries": {"8": {"NaiseiF": 1}}})"
        << "countries.8: no such country (the file has countries 0-7)";
    // Record 9 holds a name in the file but comes after the empty one, where reading stops. A
    // patch can set only what a dump shows.
    QTest::newRow("named country after the empty name")
        << S << ""
        << R"({"countries": {"9": {"NaiseiF": 1}}})"
        << "countries.9: no such country (the file has countries 0-7)";
    QTest::newRow("item slot 127") << S << ""
                                   << R"({"countries": {"0": {"Item": {"127": 1}}}})"
                                   << "countries.0.Item.127: no such slot (slots 0-126)";
    QTest::newRow("knight slot 80") << S << ""
                                    << R"({"cities": {"0": {"SyozokuKisiNo": {"80": 1}}}})"
                                    << "cities.0.SyozokuKisiNo.80: no such slot (slots 0-79)";
    QTest::newRow("scenario global") << S1 << ""
                                     << R"({"global": {"MM": 5}})"
                                     << "global: scenario files have no global fields";
    QTest::newRow("scenario countries") << DataFileKind::Scenario2 << ""
                                        << R"({"countries": {"0": {"NaiseiF": 1}}})"
                                        << "countries: scenario files have no countries";
    // The field is known but exists in saves only, so the message differs from the one for an
    // unknown field.
    QTest::newRow("scenario knight numbers")
        << S1 << ""
        << R"({"cities": {"0": {"SyozokuKisiNo": {"0": 1}}}})"
        << "cities.0.SyozokuKisiNo: scenario files have no affiliated knight numbers";
    // The whole patch is checked first.
    QTest::newRow("good entries beside one bad")
        << S << ""
        << R"({"global": {"MM": 5}, "knights": {"0": {"Lv": 5}, "1": {"Lv": 99}}, "cities": {"0": {"Money": 1}}})"
        << "knights.1.Lv: 99 is outside 1-30 (KisiNo 2)";
    // 64 levels, the deepest a patch may nest: the top object, global, and 62 arrays.
    QTest::newRow("64 levels deep")
        << S << ""
        << QStringLiteral(R"({"global": {"MM": %1%2}})").arg(QString(62, u'['), QString(62, u']'))
        << "global.MM: an array is not an integer (allowed 1-12)";
    // Three braces are opened and two closed. The text is 29 characters long, so the missing brace
    // is reported at column 30, just past its end.
    QTest::newRow("malformed JSON") << S << ""
                                    << R"({"knights": {"17": {"Lv": 3}})"
                                    << "malformed JSON at line 1, column 30: syntax error while "
                                       "parsing object - unexpected end "
                                       "of input; expected '}'";
    // Valid JSON of the wrong shape, so it gets a message of its own without a line and column.
    QTest::newRow("not an object") << S << ""
                                   << "[1, 2]"
                                   << "the patch must be a JSON object of sections";
    QTest::newRow("empty patch file") << S << ""
                                      << ""
                                      << "malformed JSON at line 1, column 1: syntax error while "
                                         "parsing value - unexpected end of input; expected '[', "
                                         "'{', or a literal";
}

// Each refusal must give status 5, print nothing on standard output and leave the data file as it
// was.
void TestVn2Tool::applyRefusals() {
    QFETCH(DataFileKind, kind);
    QFETCH(QString, setup);
    QFETCH(QString, patch);
    QFETCH(QString, message);
    const QString path = place(kind, setup);
    const QByteArray before = readAll(path);
    const QString patchPath = writePatch(patch);
    const Ran r = run({QStringLiteral("apply"), path, patchPath});
    QCOMPARE(r.status, 5);
    // The refusal whole, then the line that says nothing was written; a patch that is no JSON
    // object is named itself.
    const QString last = message.startsWith(QLatin1String("malformed JSON")) ||
                                 message.startsWith(QLatin1String("the patch must be"))
                             ? QDir::toNativeSeparators(patchPath) + QStringLiteral(": ")
                             : QString();
    // When the patch cannot be taken as an object, there is one line that names the patch file.
    // Otherwise the refusals come first, each on its own line, and the closing line names the data
    // file.
    if (!last.isEmpty()) {
        QCOMPARE(r.err, last + message + QStringLiteral("; nothing was written\n"));
    } else {
        QCOMPARE(r.err.section(u'\n', 0, 0), message);
        // The output ends in a newline, so section -1 is the empty text behind it and -2 is the
        // last real line.
        QCOMPARE(r.err.section(u'\n', -2, -2),
                 QDir::toNativeSeparators(path) +
                     QStringLiteral(": the patch was refused; nothing was written"));
    }
    QCOMPARE(r.out, QString());
    // Compared whole, which also catches a field written before the refusal was found.
    QVERIFY(readAll(path) == before);
}

// A key of plain digits beyond the last knight is a number without a knight. Any other spelling,
// such as a sign, an exponent or nothing, is not a number here, and the two cases get different
// messages.
void TestVn2Tool::recordKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("refusal"); // empty: knight 246 is set
    const QString none = QStringLiteral("no such knight (the file has knights 0-246)");
    const QString notOne = QStringLiteral("not a knight number (the file has knights 0-246)");
    QTest::newRow("246, the last") << "246"
                                   << "";
    QTest::newRow("247, one beyond") << "247" << none;
    QTest::newRow("int's largest") << "2147483647" << none;
    QTest::newRow("one beyond int") << "2147483648" << none;
    // 4294967296 is 2 to the 32nd; kept in 32 bits it would become 0 and name the first knight.
    QTest::newRow("2 to the 32nd, 0 when cut to int") << "4294967296" << none;
    // 4294967296 + 246, which 32 bits would turn into 246, a knight that does exist.
    QTest::newRow("2 to the 32nd and 246") << "4294967542" << none;
    // Too large even for an unsigned 64-bit number, so a conversion that reports overflow must
    // still end in "no such knight".
    QTest::newRow("2 to the 64th") << "18446744073709551616" << none;
    QTest::newRow("-0") << "-0" << notOne;
    QTest::newRow("+1") << "+1" << notOne;
    QTest::newRow("1e2") << "1e2" << notOne;
    QTest::newRow("an empty key") << "" << notOne;
}

void TestVn2Tool::recordKeys() {
    QFETCH(QString, key);
    QFETCH(QString, refusal);
    const QString path = place(DataFileKind::Save);
    const QByteArray before = readAll(path);
    const Ran r = run({QStringLiteral("apply"), path,
                       writePatch(QStringLiteral(R"({"knights": {"%1": {"Lv": 29}}})").arg(key))});
    const QString shownPath = QDir::toNativeSeparators(path);
    if (refusal.isEmpty()) {
        // 246 * 85 is 20910, so the byte read is at 763 + 20910 + 27 = 21700. Plain numbers keep
        // this check independent of the layout tables that the tool itself uses.
        QCOMPARE(r.status, 0);
        // Knight 246's Lv, typed from the save's layout: the records from 763, 85 bytes each.
        QCOMPARE(int(readAll(path)[763 + 246 * 85 + 27]), 29);
        // The checks below belong to refused keys and expect the file unchanged.
        return;
    }
    QCOMPARE(r.status, 5);
    QCOMPARE(r.err,
             QStringLiteral("knights.%1: %2\n%3: the patch was refused; nothing was written\n")
                 .arg(key, refusal, shownPath));
    QVERIFY(readAll(path) == before);
}

// A run lists at most 100 refusals and counts the rest, so the rows stand on both sides of that
// limit and far above it.
void TestVn2Tool::refusalsListed_data() {
    QTest::addColumn<int>("count"); // unknown fields in one patch
    QTest::newRow("99") << 99;
    QTest::newRow("100, all listed") << 100;
    QTest::newRow("101, one more") << 101;
    QTest::newRow("5000") << 5000;
}

void TestVn2Tool::refusalsListed() {
    QFETCH(int, count);
    QStringList fields;
    // The names F0, F1 and so on match no knight field, which gives exactly one refusal for each.
    for (int i = 0; i < count; ++i)
        fields << QStringLiteral("\"F%1\": 1").arg(i);
    const QString path = place(DataFileKind::Save);
    const Ran r = run({QStringLiteral("apply"), path,
                       writePatch(QStringLiteral(R"({"knights": {"0": {%1}}})")
                                      .arg(fields.join(QStringLiteral(", "))))});
    QCOMPARE(r.status, 5);
    QString expected;
    // With 101 fields this adds 100 lines, F0 to F99, and the next step adds "and 1 more"; with
    // 5000 it is "and 4900 more". The order is that of the patch: sorted by name, F10 would come
    // before F2.
    for (int i = 0; i < std::min(count, 100); ++i)
        // Within a knight's record a refusal names its 騎士No (the sample's knight 0 holds 1).
        expected += QStringLiteral("knights.0.F%1: unknown field (KisiNo 1)\n").arg(i);
    if (count > 100)
        expected += QStringLiteral("and %1 more\n").arg(count - 100);
    expected += QDir::toNativeSeparators(path) +
                QStringLiteral(": the patch was refused; nothing was written\n");
    QCOMPARE(r.err, expected);
}

// One row for each way a command can fail, grouped by exit status from 2 to 5. The files the
// arguments name are made in errors(), so a new row may need a file added there.
void TestVn2Tool::errors_data() {
    QTest::addColumn<QStringList>("args"); // %D is the test's folder
    // The whole of what is printed, %D for the folder; of a usage error its first line, before
    // the usage; ending in "*", what the system says after it is not looked at.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");
    // 2: usage.
    QTest::newRow("no command") << QStringList{} << "vn2tool: no command given" << 2;
    QTest::newRow("unknown command")
        << QStringList{"frob", "x"} << "vn2tool: unknown command \"frob\"" << 2;
    QTest::newRow("dump without file")
        << QStringList{"dump"} << "vn2tool: dump takes one FILE" << 2;
    QTest::newRow("dump with two files") << QStringList{"dump", "%D/Dinar01.vn2", "%D/Dinar01.vn2"}
                                         << "vn2tool: dump takes one FILE" << 2;
    QTest::newRow("apply without patch")
        << QStringList{"apply", "%D/Dinar01.vn2"}
        << "vn2tool: apply takes FILE and PATCH.json or TABLE.csv" << 2;
    QTest::newRow("sample without folder")
        << QStringList{"sample"} << "vn2tool: sample takes one DIR" << 2;
    QTest::newRow("diff with one file")
        << QStringList{"diff", "%D/Dinar01.vn2"} << "vn2tool: diff takes two FILEs" << 2;
    QTest::newRow("unknown option") << QStringList{"dump", "--frob", "%D/Dinar01.vn2"}
                                    << "vn2tool: Unknown option 'frob'." << 2;
    // The parser knows --dry-run, so this is not reported as an unknown option; the command has to
    // refuse it itself.
    QTest::newRow("option of another command")
        << QStringList{"dump", "--dry-run", "%D/Dinar01.vn2"}
        << "vn2tool: --dry-run is an option of apply only" << 2;
    QTest::newRow("output without its value") << QStringList{"dump", "%D/Dinar01.vn2", "--output"}
                                              << "vn2tool: Missing value after '--output'." << 2;
    // 3: a file that cannot be opened, read or written.
    QTest::newRow("dump, no file")
        << QStringList{"dump", "%D/Dinar09.vn2"} << "%D/Dinar09.vn2: no such file\n"
        << 3;
    // SceDat2.vn2 is a folder here. Its name carries a marker, so the run gets past the check of
    // names and fails on opening.
    QTest::newRow("dump, a folder")
        << QStringList{"dump", "%D/SceDat2.vn2"}
        << "%D/SceDat2.vn2: cannot open: not a regular file (a folder)\n"
        << 3;
    // The input file is good; only the output's folder is missing.
    QTest::newRow("dump, output into a missing folder")
        << QStringList{"dump", "--output", "%D/none/out.json", "%D/Dinar01.vn2"}
        << "%D/none/out.json: cannot write the file (*" << 3;
    QTest::newRow("apply, no file")
        << QStringList{"apply", "%D/Dinar09.vn2", "%D/ok.json"} << "%D/Dinar09.vn2: no such file\n"
        << 3;
    QTest::newRow("apply, no patch file") << QStringList{"apply", "%D/Dinar01.vn2", "%D/none.json"}
                                          << "%D/none.json: no such file; nothing was written\n"
                                          << 3;
    QTest::newRow("apply, patch is a folder")
        << QStringList{"apply", "%D/Dinar01.vn2", "%D"}
        << "%D: cannot open the patch: not a regular file (a folder); nothing was written\n"
        << 3;
#ifdef Q_OS_UNIX
    // Neither is read: a FIFO would wait for a writer, a device never end.
    QTest::newRow("apply, patch is a FIFO")
        << QStringList{"apply", "%D/Dinar01.vn2", "%D/special/fifo.json"}
        << "%D/special/fifo.json: cannot open the patch: not a regular file (a device, FIFO or "
           "socket); nothing was written\n"
        << 3;
    // The device gives zeros without end, so it has to be refused by its type before any reading
    // starts.
    QTest::newRow("apply, patch is /dev/zero")
        << QStringList{"apply", "%D/Dinar01.vn2", "/dev/zero"}
        << "/dev/zero: cannot open the patch: not a regular file (a device, FIFO or socket); "
           "nothing was written\n"
        << 3;
    // The link's own name looks like a patch; the type that counts is that of the file it leads
    // to.
    QTest::newRow("apply, patch is a link to /dev/zero")
        << QStringList{"apply", "%D/Dinar01.vn2", "%D/special/zero.json"}
        << "%D/special/zero.json: cannot open the patch: not a regular file (a device, FIFO or "
           "socket); nothing was written\n"
        << 3;
#endif
#ifdef Q_OS_WIN
    // The advice in the message fits the system: the file's properties on Windows, chmod
    // elsewhere.
    QTest::newRow("apply, a read-only save")
        << QStringList{"apply", "%D/Dinar03.vn2", "%D/ok.json"}
        << "%D/Dinar03.vn2: the file is read-only; clear \"Read-only\" in its properties to allow "
           "writing; nothing was written\n"
        << 3;
#else
    QTest::newRow("apply, a read-only save")
        << QStringList{"apply", "%D/Dinar03.vn2", "%D/ok.json"}
        << "%D/Dinar03.vn2: the file is read-only; allow writing with chmod u+w; nothing was "
           "written\n"
        << 3;
#endif
    // The limit is 16 * 1048576 = 16777216 bytes and huge.json has 17825794. The status is 5, for
    // a refused patch, although the file itself could be read.
    QTest::newRow("apply, patch larger than any dump")
        << QStringList{"apply", "%D/Dinar01.vn2", "%D/huge.json"}
        << "%D/huge.json: the patch is larger than 16777216 bytes, far more than a dump of any "
           "data file; nothing was written\n"
        << 5;
    QTest::newRow("diff, no second file") << QStringList{"diff", "%D/Dinar01.vn2", "%D/Dinar09.vn2"}
                                          << "%D/Dinar09.vn2: no such file\n"
                                          << 3;
    QTest::newRow("sample under a file") << QStringList{"sample", "%D/plain.vn2/out"}
                                         << "%D/plain.vn2/out: cannot create the folder\n"
                                         << 3;
    // All three target names are taken, by a shortened file, a folder and a full save. Each is
    // listed, not just the first one met.
    QTest::newRow("sample onto an existing save")
        << QStringList{"sample", "%D"}
        << "%D/SceDat1.vn2: exists; nothing was written (--force replaces it)\n"
           "%D/SceDat2.vn2: exists; nothing was written (--force replaces it)\n"
           "%D/Dinar01.vn2: exists; nothing was written (--force replaces it)\n"
        << 3;
    // 4: not a valid data file.
    const QString noMarker = QStringLiteral(
        ": not a data file: its file name contains none of \"SceDat1\", \"SceDat2\", \"Dinar\"\n");
    QTest::newRow("dump, no marker")
        << QStringList{"dump", "%D/plain.vn2"} << "%D/plain.vn2" + noMarker << 4;
    // Only the file's own name counts, not the folders above it. No such file is made, so the row
    // also shows that the name is checked before the file is looked for.
    QTest::newRow("dump, marker in a folder name only")
        << QStringList{"dump", "%D/SceDat2.vn2/plain.vn2"} << "%D/SceDat2.vn2/plain.vn2" + noMarker
        << 4;
    QTest::newRow("apply, no marker")
        << QStringList{"apply", "%D/plain.vn2", "%D/ok.json"} << "%D/plain.vn2" + noMarker << 4;
    // The size is checked against the last byte that a write of this kind touches; dump and apply
    // give the same message.
    const QString oneByteShort = QStringLiteral(
        "%D/SceDat1.vn2: the file is 28540 bytes long but a file of its kind needs 28541 bytes; "
        "it was not read\n");
    QTest::newRow("dump, one byte too short")
        << QStringList{"dump", "%D/SceDat1.vn2"} << oneByteShort << 4;
    QTest::newRow("apply, one byte too short")
        << QStringList{"apply", "%D/SceDat1.vn2", "%D/ok.json"} << oneByteShort << 4;
    QTest::newRow("apply, file failing the validity rule")
        << QStringList{"apply", "%D/Dinar02.vn2", "%D/ok.json"}
        << "%D/Dinar02.vn2: the file fails the validity rule (city 0's Kibo is 0), so the editor "
           "does not edit it; nothing was written\n"
        << 4;
    // The message names the second file first and then the first one it was compared with.
    QTest::newRow("diff, files of two kinds")
        << QStringList{"diff", "%D/Dinar01.vn2", "%D/SceDat2_ok.vn2"}
        << "%D/SceDat2_ok.vn2: of kind \"Scenario2\", %D/Dinar01.vn2 of kind \"Save\"; only files "
           "of one kind are compared\n"
        << 4;
    // 5: a refused patch.
    QTest::newRow("apply, not JSON")
        << QStringList{"apply", "%D/Dinar01.vn2", "%D/bad.json"}
        << "%D/bad.json: malformed JSON at line 1, column 28: syntax error while parsing value - "
           "invalid number; expected digit after '.'; last read: '2.}'; nothing was written\n"
        << 5;
    // A refusal comes in two lines: the entry with its reason, then the data file that was left
    // alone.
    QTest::newRow("apply, out of limits")
        << QStringList{"apply", "%D/Dinar01.vn2", "%D/far.json"}
        << "knights.0.Lv: 31 is outside 1-30 (KisiNo 1)\n%D/Dinar01.vn2: the patch was refused; "
           "nothing was "
           "written\n"
        << 5;
}

// Makes the whole set of files for every row, takes a copy of their bytes, runs the command and
// checks that nothing on disk has changed.
void TestVn2Tool::errors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(int, status);
    const QString d = dir_->path();
    const auto in = [&](const char* name) { return QDir(d).filePath(QLatin1String(name)); };
    QVERIFY(writeAll(in("plain.vn2"), MakeSampleFile(DataFileKind::Save)));
    QVERIFY(writeAll(in("dinar01.vn2"), MakeSampleFile(DataFileKind::Save)));
    QVERIFY(writeAll(in("Dinar01.vn2"), MakeSampleFile(DataFileKind::Save)));
    // One byte short of the last byte a write of the first scenario needs.
    const KindLayout s1 = LayoutOf(DataFileKind::Scenario1);
    const auto& sennou = FieldOf(KnightFields, &Knight::Sennou);
    // The + 1 turns the offset of the last byte into a length. The result is the 28541 that the
    // message quotes, and one byte less gives the 28540 of the file.
    const qint64 needed =
        s1.knights.base + qint64(KnightCount - 1) * s1.knights.stride + sennou.k + 1;
    QVERIFY(writeAll(in("SceDat1.vn2"), MakeSampleFile(DataFileKind::Scenario1).left(needed - 1)));
    QVERIFY(QDir(d).mkdir(QStringLiteral("SceDat2.vn2")));
    QVERIFY(writeAll(in("ok.json"), R"({"knights": {"0": {"Lv": 2}}})"));
#ifdef Q_OS_UNIX
    // In a folder of their own, which the check of what is left as it was does not read.
    QVERIFY(QDir(d).mkdir(QStringLiteral("special")));
    // Nothing writes to the FIFO, so a tool that opened it for reading would hang the test instead
    // of failing it.
    QVERIFY(::mkfifo(QFile::encodeName(in("special/fifo.json")).constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), in("special/zero.json")));
#endif
    // 17 MB of spaces around an empty patch: whitespace is JSON, the size is not a patch's.
    QVERIFY(writeAll(in("huge.json"), QByteArray(17 << 20, ' ') + "{}"));
    // The brace after "2." is character 28 of this text, which is the column the expected message
    // gives.
    QVERIFY(writeAll(in("bad.json"), R"({"knights": {"0": {"Lv": 2.}}})"));
    QVERIFY(writeAll(in("far.json"), R"({"knights": {"0": {"Lv": 31}}})"));
    QByteArray invalid = MakeSampleFile(DataFileKind::Save);
    // Breaks the validity rule and nothing else, so the file is still recognised and long enough.
    poke(invalid, DataFileKind::Save, QStringLiteral("cities.0.Kibo=0"));
    QVERIFY(writeAll(in("Dinar02.vn2"), invalid));
    QVERIFY(writeAll(in("SceDat2_ok.vn2"), MakeSampleFile(DataFileKind::Scenario2)));
    QVERIFY(writeAll(in("Dinar03.vn2"), MakeSampleFile(DataFileKind::Save)));
    // Has to come after the file is written, as the write would fail otherwise.
    QVERIFY(QFile::setPermissions(in("Dinar03.vn2"), QFile::ReadOwner | QFile::ReadGroup));
    // Taken last, once every file is in place. Folders are not entered, so it covers only the
    // files directly in the test's folder.
    QMap<QString, QByteArray> before;
    for (const QString& f : QDir(d).entryList(QDir::Files))
        before[f] = readAll(d + u'/' + f);

    // The folder's name is known only at run time, so the rows carry %D and it is filled in here.
    for (QString& a : args)
        a.replace(QLatin1String("%D"), d);
    const Ran r = run(args);
    QCOMPARE(r.status, status);
    // Paths in messages have the system's separators.
    const QString err = QDir::fromNativeSeparators(r.err).replace(d, QLatin1String("%D"));
    // A usage error is followed by the usage text, so only its first line is compared. A message
    // ending in "*" is compared up to the star, since the system's own words follow.
    if (status == 2)
        QCOMPARE(err.section(u'\n', 0, 0), message);
    else if (message.endsWith(u'*'))
        QVERIFY2(err.startsWith(message.chopped(1)), qPrintable(err));
    else
        QCOMPARE(err, message);
    // Errors go to standard error alone, so a caller that reads a dump from standard output gets
    // nothing rather than half a document.
    QCOMPARE(r.out, QString());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(readAll(d + u'/' + it.key()) == it.value(), qPrintable(it.key()));
}

void TestVn2Tool::messagesNameSystemPaths_data() {
    QTest::addColumn<QStringList>("args"); // %D is the test's folder
    QTest::addColumn<QString>("named");    // the file the message names, in the test's folder
    QTest::newRow("dump, no file") << QStringList{"dump", "%D/Dinar09.vn2"} << "Dinar09.vn2";
    QTest::newRow("dump, output into a missing folder")
        << QStringList{"dump", "--output", "%D/none/out.json", "%D/Dinar01.vn2"} << "none/out.json";
    QTest::newRow("sample onto an existing save") << QStringList{"sample", "%D"} << "Dinar01.vn2";
    QTest::newRow("sample under a file")
        << QStringList{"sample", "%D/plain.vn2/out"} << "plain.vn2/out";
    // This run succeeds, so the path is looked for in normal output as well as in error messages.
    QTest::newRow("apply, dry run")
        << QStringList{"apply", "--dry-run", "%D/Dinar01.vn2", "%D/ok.json"} << "Dinar01.vn2";
}

// Paths in messages are written as the system writes them, with backslashes on Windows, even
// where they came in with Qt's forward slashes.
void TestVn2Tool::messagesNameSystemPaths() {
    QFETCH(QStringList, args);
    QFETCH(QString, named);
#ifdef Q_OS_WIN
    const QChar separator = u'\\';
#else
    const QChar separator = u'/';
#endif
    const QString d = dir_->path();
    QVERIFY(writeAll(d + QStringLiteral("/Dinar01.vn2"), MakeSampleFile(DataFileKind::Save)));
    QVERIFY(writeAll(d + QStringLiteral("/plain.vn2"), "x"));
    QVERIFY(writeAll(d + QStringLiteral("/ok.json"), R"({"knights": {"0": {"Lv": 2}}})"));
    for (QString& a : args)
        a.replace(QLatin1String("%D"), d);
    const Ran r = run(args);
    // Both streams are joined because the rows mix failing runs with one that succeeds.
    const QString said = r.out + r.err;
    QString expected = d + u'/' + named;
    expected.replace(u'/', separator);
    QVERIFY2(said.contains(expected), qPrintable(said));
    // On Windows no forward slash may be left anywhere in the output, which also catches a path
    // that was converted only in part.
    if (separator != u'/')
        QVERIFY2(!said.contains(u'/'), qPrintable(said));
}

void TestVn2Tool::help_data() {
    QTest::addColumn<QString>("arg");
    QTest::newRow("--help") << "--help";
    QTest::newRow("help") << "help";
    QTest::newRow("-h") << "-h";
}

// The three spellings must all print help to standard output with status 0.
void TestVn2Tool::help() {
    QFETCH(QString, arg);
    const Ran r = run({arg});
    QCOMPARE(r.status, tool::ExitOk);
    QCOMPARE(r.err, QString());
    // Phrases the help must contain: the commands, the options, some limits, the rules for NaiseiF
    // and Kibo, and the exit statuses. A change of wording in the help has to be made here too.
    for (const char* part :
         {"dump FILE", "apply FILE PATCH.json", "sample DIR", "NaiseiF 0 leaves",
          "Kibo is never set directly", "Lv 1-30", "diff FILE1 FILE2", "--dry-run", "--no-backup",
          "--force", "--output OUT.json", "--json", "--version", "1  diff: the files differ",
          "2  usage error", "3  a file cannot be opened, read or written",
          "4  not a valid data file", "5  the patch was refused", "docs/vn2tool.md"})
        QVERIFY2(r.out.contains(QLatin1String(part)), part);
}

// --language ja gives the help in Japanese, the same commands, options and limits; the next run
// without it speaks English again, and so do the messages of the data files.
void TestVn2Tool::helpInJapanese() {
    // The runs share one process, so a language set by one could stay for the next. The order
    // matters: Japanese first, then a run without the option to show that it is set back.
    const Ran ja =
        run({QStringLiteral("--language"), QStringLiteral("ja"), QStringLiteral("--help")});
    QCOMPARE(ja.status, tool::ExitOk);
    QCOMPARE(ja.err, QString());
    for (const char* part :
         {"vn2tool: ゲームのデータファイルを", "FILE をエディタが読むとおりに",
          "終了ステータス:", "2  使い方の誤り", "Lv 1-30", "Item.SLOT 0-255（スロット 0-126）",
          "--dry-run", "セーブファイルのみ", "docs/vn2tool.md"})
        QVERIFY2(ja.out.contains(QString::fromUtf8(part)), part);
    // The Japanese text must replace the English heading, not stand beside it.
    QVERIFY(!ja.out.contains(QLatin1String("Exit status:")));

    const Ran en = run({QStringLiteral("--help")});
    QVERIFY(en.out.startsWith(QLatin1String("vn2tool: the data files of the game")));
    QVERIFY(en.out.contains(QLatin1String("Item.SLOT 0-255 (slots 0-126)")));
    // This message comes from a failed read and not from the help, so it shows that the change
    // back reaches both kinds of text.
    const Ran missing =
        run({QStringLiteral("dump"), dir_->filePath(QStringLiteral("Dinar99.vn2"))});
    QCOMPARE(missing.status, tool::ExitFileError);
    QVERIFY2(missing.err.endsWith(QLatin1String(": no such file\n")), qPrintable(missing.err));

    // A language other than the two is a usage error, even with --help beside it.
    const Ran other =
        run({QStringLiteral("--language"), QStringLiteral("fr"), QStringLiteral("--help")});
    QCOMPARE(other.status, tool::ExitUsage);
    QVERIFY2(other.err.contains(QLatin1String("--language is en or ja")), qPrintable(other.err));
}

void TestVn2Tool::sampleCommand() {
    // Neither "a" nor "b" exists, so the command has to create both levels.
    const QString target = dir_->filePath(QStringLiteral("a/b"));
    const Ran r = run({QStringLiteral("sample"), target});
    QCOMPARE(r.status, tool::ExitOk);
    QCOMPARE(r.err, QString());
    for (DataFileKind kind :
         {DataFileKind::Scenario1, DataFileKind::Scenario2, DataFileKind::Save}) {
        const QString path = target + u'/' + SampleFileName(kind);
        QVERIFY2(r.out.contains(QDir::toNativeSeparators(path)), qPrintable(r.out));
        // The command must write the same bytes that the library function returns, so samples made
        // either way can be used in place of each other.
        QCOMPARE(readAll(path), MakeSampleFile(kind));
    }
}

void TestVn2Tool::binaryDumpIsUtf8() {
    // A Japanese folder name checks that arguments arrive as UTF-8 too.
    const QString folder = dir_->filePath(QStringLiteral("セーブ"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Dinar01.vn2");
    const QByteArray bytes = MakeSampleFile(DataFileKind::Save);
    QVERIFY(writeAll(path, bytes));

    QProcess p;
    // VN2TOOL_BINARY comes from the build and has to be a string literal, since QStringLiteral
    // works on literals only.
    p.start(QStringLiteral(VN2TOOL_BINARY), {QStringLiteral("dump"), path});
    // Waits up to 60 seconds and also returns false when the program could not be started.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), tool::ExitOk);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.isEmpty(), err.constData());
    QJsonParseError pe{};
    // fromJson expects UTF-8 and gets the raw bytes of the output, with no decoding by the test in
    // between. Output in another encoding would fail to parse or give wrong names below.
    const QJsonObject d = QJsonDocument::fromJson(p.readAllStandardOutput(), &pe).object();
    QCOMPARE(pe.error, QJsonParseError::NoError);

    auto model = std::make_unique<EditModel>();
    DecodeDataFile(*model, bytes, DataFileKind::Save);
    const QJsonArray knights = d["knights"].toArray();
    QCOMPARE(knights.size(), KnightCount);
    // The names are Japanese text in many records, so they show an encoding mistake that numbers
    // would not.
    for (int n = 0; n < KnightCount; ++n)
        QCOMPARE(knights[n]["Name"].toString(), model->knights[std::size_t(n)].Name);
    const QJsonArray countries = d["countries"].toArray();
    QCOMPARE(countries.size(), model->countryCount);
    for (int n = 0; n < model->countryCount; ++n)
        QCOMPARE(countries[n]["CountryName"].toString(),
                 model->countries[std::size_t(n)].CountryName);
}

// Repeats one refusal through the real program, to see that the status returned inside the process
// becomes the exit code and that the message reaches standard error.
void TestVn2Tool::binaryRefusal() {
    const QString path = place(DataFileKind::Save);
    const QByteArray before = readAll(path);
    QProcess p;
    p.start(QStringLiteral(VN2TOOL_BINARY),
            {QStringLiteral("apply"), path, writePatch(R"({"knights": {"17": {"Lv": 31}}})")});
    QVERIFY(p.waitForFinished(60000));
    // An exit code means something only after a normal end, so this is checked before the code.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 5);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QLatin1String("knights.17.Lv: 31 is outside 1-30")), qPrintable(err));
    QVERIFY(p.readAllStandardOutput().isEmpty());
    QVERIFY(readAll(path) == before);
}

// Runs the test slots with a QCoreApplication and no window system. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVn2Tool)
#include "tst_vn2tool.moc"
