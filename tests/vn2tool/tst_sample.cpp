// The made-up sample files: inside the editor's limits, valid, stable through a read and a write.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "datafile/datafile.h"
#include "datafile/sample.h"

using namespace vn2;

// Checks the bytes that MakeSampleFile builds for each of the three file kinds. One test decodes
// them and holds the records to the editor's field tables, a second marks the bytes that belong to
// known fields and looks at the rest, and a third sends them through a file on disk and back. The
// last two cover WriteSampleFiles, on a new folder and on a path where no folder can be made. The
// tests share no state: each builds its own bytes, model and temporary folder. The declaration
// here lets DataFileKind be a column of test data.
Q_DECLARE_METATYPE(vn2::DataFileKind)

namespace {

// A file that cannot be opened gives an empty array, so a later comparison with the expected bytes
// fails instead of the helper reporting it.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as a failure, not just a failed open.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void addKinds() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::newRow("first scenario") << DataFileKind::Scenario1;
    QTest::newRow("second scenario") << DataFileKind::Scenario2;
    QTest::newRow("save") << DataFileKind::Save;
}

// The first field outside the editor's limits, as text; empty when every field is inside.
template <class Record, std::size_t N>
QString outsideLimits(const Record& r, const std::array<FieldDef<Record>, N>& table) {
    for (const auto& f : table)
        if (r.*f.member < f.min || r.*f.member > f.max)
            return QStringLiteral("%1 = %2")
                .arg(QLatin1String(f.name.data(), qsizetype(f.name.size())))
                .arg(r.*f.member);
    return {};
}

// The array form holds each slot to the same pair of limits and puts the slot into the text, as in
// "Name[3] = 400".
template <class Record, std::size_t N>
QString outsideLimits(const Record& r, const ArrayFieldDef<Record, N>& a) {
    for (std::size_t j = 0; j < N; ++j)
        if ((r.*a.member)[j] < a.min || (r.*a.member)[j] > a.max)
            return QStringLiteral("%1[%2] = %3")
                .arg(QLatin1String(a.name.data(), qsizetype(a.name.size())))
                .arg(j)
                .arg((r.*a.member)[j]);
    return {};
}

// Decoders put U+FFFD where bytes do not fit the encoding, so finding it means that the name's
// bytes were not proper text.
bool plainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QChar::ReplacementCharacter);
}

} // namespace

class TestSample : public QObject {
    Q_OBJECT
private slots:
    void valuesInsideLimits_data() { addKinds(); }
    void valuesInsideLimits();
    void untouchedBytesHoldFiller_data() { addKinds(); }
    void untouchedBytesHoldFiller();
    void readWriteRoundTrip_data() { addKinds(); }
    void readWriteRoundTrip();
    void writeSampleFiles();
    void writeSampleFilesReportsFailure();
};

void TestSample::valuesInsideLimits() {
    QFETCH(DataFileKind, kind);
    const QByteArray bytes = MakeSampleFile(kind);
    // The other tests compare a file with a fresh call of MakeSampleFile, which works only while
    // two calls give equal bytes.
    QCOMPARE(MakeSampleFile(kind), bytes); // deterministic
    const KindLayout layout = LayoutOf(kind);
    // A save is measured to the end of its country records, a scenario to the end of its knight
    // records. The file must be longer than that, so some bytes follow the last record.
    const qint64 lastRecordEnd =
        layout.isSave ? layout.countries.base + qint64(CountryCount) * layout.countries.stride
                      : layout.knights.base + qint64(KnightCount) * layout.knights.stride;
    QVERIFY(bytes.size() > lastRecordEnd);

    auto model = std::make_unique<EditModel>();
    QVERIFY(DecodeDataFile(*model, bytes, kind));

    QSet<QString> knightNames;
    for (int n = 0; n < KnightCount; ++n) {
        const Knight& k = model->knights[std::size_t(n)];
        const QString where = QStringLiteral("knight %1: ").arg(n);
        QVERIFY2(outsideLimits(k, KnightFields).isEmpty(),
                 qPrintable(where + outsideLimits(k, KnightFields)));
        QVERIFY2(k.Sex == 0 || k.Sex == 1, qPrintable(where + QString::number(k.Sex)));
        // KisiNo counts from 1 while the array index counts from 0, hence the range 1 to
        // KnightCount.
        QVERIFY2(k.KisiNo >= 1 && k.KisiNo <= KnightCount, qPrintable(where));
        QVERIFY2(plainName(k.Name), qPrintable(where + k.Name));
        knightNames.insert(k.Name);
    }
    // With 247 knights the set must hold at least 243 different names, so at most four may be lost
    // to repeats.
    QVERIFY(knightNames.size() > KnightCount - 5); // a deliberate equal pair or two, no more

    for (int n = 0; n < CityCount; ++n) {
        const City& c = model->cities[std::size_t(n)];
        const QString where = QStringLiteral("city %1: ").arg(n);
        QVERIFY2(outsideLimits(c, CityFields).isEmpty(),
                 qPrintable(where + outsideLimits(c, CityFields)));
        // Kibo is derived from Bougyodo, so a sample with the two out of step would change when
        // the editor sets it anew.
        QCOMPARE(c.Kibo, ScaleFromDefence(c.Bougyodo));
        QVERIFY2(plainName(c.CityName), qPrintable(where + c.CityName));
        if (layout.isSave)
            QVERIFY2(outsideLimits(c, CityKisiNo).isEmpty(),
                     qPrintable(where + outsideLimits(c, CityKisiNo)));
    }

    // The global fields and the countries checked below exist in saves only.
    if (!layout.isSave)
        return;
    QVERIFY(outsideLimits(model->global, GlobalFields).isEmpty());
    // Some countries, then an empty name before the tenth, so the reader's stop shows.
    QVERIFY(model->countryCount > 1 && model->countryCount < CountryCount);
    int flagged = 0;
    for (int n = 0; n < model->countryCount; ++n) {
        const Country& c = model->countries[std::size_t(n)];
        QVERIFY2(plainName(c.CountryName), qPrintable(QString::number(n)));
        QVERIFY(outsideLimits(c, CountryItems).isEmpty());
        QVERIFY(c.NaiseiF == 0 || c.NaiseiF == 1);
        flagged += c.NaiseiF;
    }
    // Both states of the flag must occur, or a reader that gives one fixed value would pass.
    QVERIFY(flagged > 0 && flagged < model->countryCount);
}

void TestSample::untouchedBytesHoldFiller() {
    QFETCH(DataFileKind, kind);
    const QByteArray bytes = MakeSampleFile(kind);
    auto model = std::make_unique<EditModel>();
    DecodeDataFile(*model, bytes, kind);

    // Every byte a name, a read-only field or the writer covers; the rest must be filler.
    QList<bool> covered(bytes.size(), false);
    // Stops at the end of the file, so a range that runs past it does not index outside the list.
    auto cover = [&](qint64 at, qint64 length) {
        for (qint64 i = at; i < at + length && i < bytes.size(); ++i)
            covered[i] = true;
    };
    for (const Patch& p : EncodeDataFile(*model))
        cover(p.offset, p.bytes.size());
    const KindLayout layout = LayoutOf(kind);
    for (int n = 0; n < KnightCount; ++n) {
        const qint64 start = layout.knights.base + qint64(n) * layout.knights.stride;
        cover(start, KnightName.bytes);
        // Fields that are not written have no patch from EncodeDataFile, so their one or two bytes
        // are marked by hand here.
        for (const auto& f : KnightFields)
            if (!f.written())
                cover(start + f.offsetFor(layout.isSave), f.width == Width::U8 ? 1 : 2);
    }
    for (int n = 0; n < CityCount; ++n)
        cover(layout.cities.base + qint64(n) * layout.cities.stride, CityName.bytes);
    // Takes all CountryCount records, not just those up to the empty name, since the name bytes
    // behind the reader's stop are no filler either.
    if (layout.isSave)
        for (int n = 0; n < CountryCount; ++n)
            cover(layout.countries.base + qint64(n) * layout.countries.stride, CountryName.bytes);

    QSet<char> filler;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (covered[i])
            continue;
        QVERIFY2(bytes[i] != '\0', qPrintable(QStringLiteral("zero byte at %1").arg(i)));
        filler.insert(bytes[i]);
    }
    QVERIFY(filler.size() > 100); // a pattern, not one repeated value
}

void TestSample::readWriteRoundTrip() {
    QFETCH(DataFileKind, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // RecogniseKind goes by the file name, so the file must carry the name that belongs to its
    // kind.
    const QString path = dir.filePath(SampleFileName(kind));
    const QByteArray bytes = MakeSampleFile(kind);
    QVERIFY(writeAll(path, bytes));
    QCOMPARE(RecogniseKind(path), std::optional<DataFileKind>(kind));

    auto model = std::make_unique<EditModel>();
    const Result<bool> read = ReadDataFile(*model, path, kind);
    QVERIFY(read.ok());
    QVERIFY(read.value());
    // SaveDataFile takes no path argument; the model has to carry it.
    model->FilePath = path;
    WriteOptions noBackup;
    noBackup.backup = false;
    QVERIFY(SaveDataFile(*model, noBackup).ok());
    // Nothing was edited between reading and saving, so a single differing byte means that
    // decoding and encoding do not agree.
    QCOMPARE(readAll(path), bytes);
}

void TestSample::writeSampleFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither "new" nor "samples" exists yet, so WriteSampleFiles has to create both levels.
    const QString target = dir.filePath(QStringLiteral("new/samples"));
    const auto written = WriteSampleFiles(target);
    // error() is asked for only on failure, because the message argument may be evaluated even
    // when the check passes.
    QVERIFY2(written.ok(), qPrintable(written.ok() ? QString() : written.error()));
    const QStringList files = QDir(target).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 3);
    for (DataFileKind kind :
         {DataFileKind::Scenario1, DataFileKind::Scenario2, DataFileKind::Save}) {
        const QString path = QDir(target).filePath(SampleFileName(kind));
        QCOMPARE(RecogniseKind(path), std::optional<DataFileKind>(kind));
        QCOMPARE(readAll(path), MakeSampleFile(kind));
    }
}

void TestSample::writeSampleFilesReportsFailure() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file stands where a parent folder would have to be, so creating the target fails
    // whatever rights the user has.
    const QString file = dir.filePath(QStringLiteral("plain"));
    QVERIFY(writeAll(file, "x"));
    const QString target = file + QStringLiteral("/samples");
    const auto written = WriteSampleFiles(target);
    QVERIFY(!written.ok());
    QVERIFY2(written.error().contains(QDir::toNativeSeparators(target)),
             qPrintable(written.error()));
}

QTEST_GUILESS_MAIN(TestSample)
#include "tst_sample.moc"
