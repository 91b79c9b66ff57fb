// Reading and writing data files: positions, conversions, round trips and failures.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "datafile/datafile.h"

using namespace vn2;

namespace {

// The fields written into the file in place, as the write does where no new file can stand in.
Status writeInPlace(const EditModel& m) {
    // A missing file is reported as NotFound before any open is tried. A folder passes this check,
    // because it exists, and fails at the open below with OpenFailed instead.
    if (!QFileInfo::exists(m.FilePath))
        return IoError{IoError::Code::NotFound, m.FilePath, QString()};
    QFile file(m.FilePath);
    // ExistingOnly keeps the open from creating a file that vanished after the check above, and
    // ReadWrite does not truncate, so bytes that no field covers keep their values.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return IoError{IoError::Code::OpenFailed, m.FilePath, file.errorString()};
    return WriteDataFile(m, file, m.FilePath);
}

// A file image built byte by byte at explicit offsets, independent of the reader's tables.
struct Image {
    QByteArray bytes;
    // The image gets its full size at once. The setters below overwrite in place, so every offset
    // they are given must lie inside that size.
    explicit Image(qsizetype size, char fill = '\0') : bytes(size, fill) {}
    void u8(qint64 at, int v) { bytes[at] = static_cast<char>(v); }
    // Low byte first. The masks also make negative values work: -7 is stored as F9 FF, the two's
    // complement form.
    void le16(qint64 at, int v) {
        u8(at, v & 0xFF);
        u8(at + 1, (v >> 8) & 0xFF);
    }
    // Writes no terminating zero. In an image with a non-zero fill the caller must set a zero byte
    // after the text, or the name runs on into the fill bytes.
    void sjis(qint64 at, const QString& text) {
        QStringEncoder enc("windows-31j");
        // The encoder returns a lazy object that encodes only when converted. Naming the type
        // QByteArray forces that here; with auto, b would not be a byte array.
        const QByteArray b = enc(text);
        bytes.replace(at, b.size(), b);
    }
};

// Start of the city and knight tables in the two scenario kinds. City records take 58 bytes and
// knight records 80. Both tables of the second kind start 540 bytes earlier than those of the
// first.
constexpr qint64 S1City = 2791, S1Knight = 8787, S2City = 2251, S2Knight = 8247;
// The same tables in a save, with longer records: 85 bytes a knight, 2797 a city, 467 a country.
// The 22 cities end exactly where the countries begin: 98194 + 22 * 2797 = 159728.
constexpr qint64 SvKnight = 763, SvCity = 98194, SvCountry = 159728;
constexpr qint64 ScenarioSize = 28541;                  // one past knight 246's Sennou
constexpr qint64 SaveSize = SvCountry + 10 * 467 + 200; // some trailing bytes as the game may have

// WriteOnly truncates, so writing the same name again replaces the old content. The file is closed
// when f goes out of scope, before the caller opens the path. A failure aborts the run instead of
// testing a partial fixture.
QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// A file that cannot be opened gives an empty array, so a comparison with non-empty expected bytes
// fails and does not pass by accident.
QByteArray readBack(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The upper bound of bounded() is exclusive, so the values run from 0 to 255. Callers pass
// generators with fixed seeds, which makes a failing run repeatable.
QByteArray randomBytes(QRandomGenerator& rng, qsizetype size) {
    QByteArray b(size, '\0');
    for (auto& c : b)
        c = static_cast<char>(rng.bounded(256));
    return b;
}

// A device that accepts `budget` bytes of writes, breaks off in the write that passes it, and then
// takes the writes that put the old bytes back (unless failRestore). Reads pass through.
class FailDevice : public QBuffer {
public:
    // QBuffer works directly on the caller's array, so the test can look at the bytes that remain
    // after a failed write.
    FailDevice(QByteArray* data, qint64 budget) : QBuffer(data), budget_(budget) {}
    bool failRestore = false;

protected:
    // Has two phases. Until the budget is passed, writes go through and are counted; the write
    // that passes it sets broken_, and from then on failRestore alone decides the outcome.
    qint64 writeData(const char* d, qint64 len) override {
        if (broken_) {
            if (failRestore) {
                setErrorString(QStringLiteral("disk full"));
                return -1;
            }
            return QBuffer::writeData(d, len);
        }
        if (len <= budget_) {
            budget_ -= len;
            return QBuffer::writeData(d, len);
        }
        broken_ = true;
        setErrorString(QStringLiteral("disk full"));
        // The breaking write is stored in part. With 100 bytes left, a write of 250 stores the
        // first 100 and returns 100. With nothing left it returns -1, so the code under test meets
        // both a short write and an outright error.
        const qint64 n = budget_;
        budget_ = 0;
        return n == 0 ? -1 : QBuffer::writeData(d, n);
    }

private:
    qint64 budget_;
    bool broken_ = false;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test named before the suffix. There are no data members: each test builds its own images
// and models, so none depends on another having run.
class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void recogniseKind_data();
    void recogniseKind();
    void hex_data();
    void hex();
    void storeNumber_data();
    void storeNumber();

    void scenarioPositions();
    void savePositions();
    void unsigned16_data();
    void unsigned16();
    void names();
    void lastByteOfAName_data();
    void lastByteOfAName();
    void countriesEndAtEmptyName();
    void facilityFlag_data();
    void facilityFlag();
    void validityRule();
    void scenarioKeepsSaveOnlyTables();
    void shortFileReadsAsZero();
    void readErrorsLeaveModel();

    void roundTripMadeUpFiles_data();
    void roundTripMadeUpFiles();
    void roundTripRandomFiles();
    void writeEditsAtTheirOffsets();
    void writeFacilityFlag();
    void writeStopsAtEmptyCountry();
    void scenarioWriteStaysInRecords();
    void writeRefusesShortFile();
    void writeNeverCreatesFile();
    void writeFailureRestores_data();
    void writeFailureRestores();
};

void TestDataFile::recogniseKind_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind"); // -1 none
    // Kinds travel as int so that one column can hold both the enumerators and -1 for an empty
    // result.
    const int s1 = int(DataFileKind::Scenario1), s2 = int(DataFileKind::Scenario2),
              sv = int(DataFileKind::Save);
    QTest::newRow("SceDat1 file") << "/games/vn2/SceDat1.vn2" << s1;
    QTest::newRow("lower case SceDat1") << "/games/vn2/scedat1.vn2" << s1;
    // No folder in this path contains a marker, so the row holds whether or not the platform
    // treats the backslash as a separator.
    QTest::newRow("SceDat2 file") << "C:\\vn2\\SceDat2.vn2" << s2;
    QTest::newRow("upper case SceDat2") << "/games/SCEDAT2.VN2" << s2;
    QTest::newRow("Dinar file") << "/saves/Dinar01.vn2" << sv;
    QTest::newRow("upper case Dinar") << "/saves/DINAR01.VN2" << sv;
    QTest::newRow("mixed case Dinar") << "dInAr07.vn2" << sv;
    // From here on folders carry markers too. Only the last component of the path may decide, so
    // the folder Dinar must not turn a scenario file into a save.
    QTest::newRow("Dinar folder, SceDat2 file") << "/games/Dinar/SceDat2.vn2" << s2;
    QTest::newRow("Dinar folder, other file") << "/games/Dinar/save.bin" << -1;
    QTest::newRow("Dinar_stuff folder, photo") << "/home/u/Dinar_stuff/photo.jpg" << -1;
    QTest::newRow("SceDat1_bak folder, save") << "/games/SceDat1_bak/Dinar01.vn2" << sv;
    QTest::newRow("SceDat2 folder, save") << "/SceDat2/saves/Dinar03.vn2" << sv;
    QTest::newRow("SceDat1 folder, no marker") << "/games/SceDat1/data.vn2" << -1;
    // After the last separator the file name is empty, so there is no marker to find even though
    // the folder has one.
    QTest::newRow("folder path ending in a separator") << "/games/Dinar/" << -1;
    QTest::newRow("native separators, folder marker only")
        << QDir::toNativeSeparators("/games/Dinar/data.vn2") << -1;
    QTest::newRow("native separators, file marker")
        << QDir::toNativeSeparators("/games/vn2/Dinar02.vn2") << sv;
    // With two markers in one name the order is fixed: SceDat1, then SceDat2, then Dinar, wherever
    // they stand in the name. Both rows put the losing marker first, so a search that takes the
    // first match would fail.
    QTest::newRow("SceDat1 wins over SceDat2") << "/x/SceDat2-SceDat1.vn2" << s1;
    QTest::newRow("SceDat2 wins over Dinar") << "/x/Dinar-SceDat2.vn2" << s2;
    QTest::newRow("no marker") << "/games/vn2/data.vn2" << -1;
    QTest::newRow("empty path") << "" << -1;
}

void TestDataFile::recogniseKind() {
    QFETCH(QString, path);
    QFETCH(int, kind);
    const auto k = RecogniseKind(path);
    QCOMPARE(k.has_value() ? int(*k) : -1, kind);
}

void TestDataFile::hex_data() {
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // The high byte comes first in the text, unlike in the file: 0x27 * 256 + 0x10 = 39 * 256 + 16
    // = 10000.
    QTest::newRow("0x2710 is 10000") << 0x27 << 0x10 << "2710" << 10000;
    QTest::newRow("0xC350 is 50000") << 0xC3 << 0x50 << "C350" << 50000;
    QTest::newRow("0xFFFF is 65535, not -1") << 0xFF << 0xFF << "FFFF" << 65535;
    QTest::newRow("single digits get a leading zero") << 0x05 << 0x0A << "050A" << 1290;
    QTest::newRow("zero") << 0 << 0 << "0000" << 0;
}

void TestDataFile::hex() {
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QString, text);
    QFETCH(int, number);
    // ByteToHex must give two digits each time. Without the padding, 5 and 10 would join to "5A",
    // which is 90 and not 1290.
    QCOMPARE(ByteToHex(high) + ByteToHex(low), text);
    QCOMPARE(HexToNumber(text), number);
}

void TestDataFile::storeNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("stored");
    // Halves go to the even neighbour: 12.5 down to 12, 13.5 up to 14, 0.5 down to 0. Rounding
    // halves away from zero, as qRound does, would give 13 and 1 and fail the first and third
    // rows.
    QTest::newRow("12.5 to 12") << 12.5 << 12;
    QTest::newRow("13.5 to 14") << 13.5 << 14;
    QTest::newRow("0.5 to 0") << 0.5 << 0;
    QTest::newRow("12.4 to 12") << 12.4 << 12;
    QTest::newRow("12.6 to 13") << 12.6 << 13;
    QTest::newRow("9999 stays") << 9999.0 << 9999;
}

void TestDataFile::storeNumber() {
    QFETCH(double, value);
    QFETCH(int, stored);
    QCOMPARE(StoreNumber(value), stored);
}

void TestDataFile::scenarioPositions() {
    Image s2(ScenarioSize);
    const qint64 city3 = S2City + 3 * 58;
    QCOMPARE(city3, qint64(2425));
    // The absolute offset 2442 is 2425 + 17, with Bougyodo at byte 17 of the city record. The
    // literal checks the position without relying on the sum above.
    s2.le16(2442, 345); // city 3's Bougyodo
    // Byte 16 is Kibo. The decoder returns true only if city 0 has a non-zero one, so the QCOMPARE
    // with true below needs this line.
    s2.u8(S2City + 16, 2);
    const qint64 knight5 = S2Knight + 5 * 80;
    s2.le16(knight5 + 31, -7);  // Offence, signed
    s2.le16(knight5 + 70, 123); // Move sits at 70 in scenario files
    s2.u8(knight5 + 73, 12);
    s2.le16(knight5 + 76, 999); // save-file offsets must not be read here
    EditModel m;
    QCOMPARE(DecodeDataFile(m, s2.bytes, DataFileKind::Scenario2), true);
    QCOMPARE(m.DataFileKind, DataFileKind::Scenario2);
    QCOMPARE(m.cities[3].Bougyodo, 345);
    QCOMPARE(m.knights[5].Offence, -7);
    QCOMPARE(m.knights[5].Move, 123);
    QCOMPARE(m.knights[5].Sennou, 12);

    Image s1(ScenarioSize);
    QCOMPARE(S1Knight + 246 * 80, qint64(28467));
    // 28467 + 73 = 28540. ScenarioSize is one more than this, so a reader that is off by one at
    // the end of the table misses the value.
    s1.u8(28540, 9); // knight 246's Sennou, the last byte of a first scenario file
    s1.u8(S1City + 16, 1);
    EditModel m1;
    QVERIFY(DecodeDataFile(m1, s1.bytes, DataFileKind::Scenario1));
    QCOMPARE(m1.knights[246].Sennou, 9);
}

void TestDataFile::savePositions() {
    Image sv(SaveSize);
    sv.le16(60, 1203);
    sv.u8(62, 7);
    sv.u8(69, 4);
    sv.le16(839, 250); // knight 0's Move at k = 76
    sv.u8(842, 6);     // and Sennou at k = 79
    // A decoy: byte 70 holds Move in scenario files. In a save Move is read from byte 76, so
    // m.knights[0].Move must be 250 and not 111.
    sv.le16(SvKnight + 70, 111);
    sv.u8(SvKnight + 22, 200);
    sv.u8(SvKnight + 23, 1);
    sv.le16(SvKnight + 49, 1234);
    // The last of the 247 knights, at 763 + 246 * 85 = 21673. A wrong record length would show
    // most clearly here, since the error grows with the index.
    const qint64 knight246 = SvKnight + 246 * 85;
    sv.u8(knight246 + 53, 61);
    const qint64 city21 = SvCity + 21 * 2797;
    sv.u8(SvCity + 16, 3);
    sv.le16(city21 + 45, 15000);
    // SyozokuKisiNo is a run of two-byte entries from byte 67, so entry 79 lies at 67 + 158 = 225
    // of the city record.
    sv.le16(city21 + 67 + 2 * 79, 333);
    // These entries are signed: the bytes FE FF must read as -2 and not as 65534.
    sv.le16(SvCity + 67, -2);
    sv.sjis(SvCountry, QStringLiteral("ディナール王国"));
    // Item is one byte per entry from byte 47 of the country record, so entry 126 is byte 173.
    sv.u8(SvCountry + 47 + 126, 77);
    EditModel m;
    QVERIFY(DecodeDataFile(m, sv.bytes, DataFileKind::Save));
    QCOMPARE(m.global.YYYY, 1203);
    QCOMPARE(m.global.MM, 7);
    QCOMPARE(m.global.PlayCountry, 4);
    QCOMPARE(m.knights[0].Move, 250);
    QCOMPARE(m.knights[0].Sennou, 6);
    QCOMPARE(m.knights[0].Unn, 200);
    QCOMPARE(m.knights[0].Sex, 1);
    QCOMPARE(m.knights[0].KisiNo, 1234);
    QCOMPARE(m.knights[246].Class, 61);
    QCOMPARE(m.cities[21].Waito, 15000);
    QCOMPARE(m.cities[21].SyozokuKisiNo[79], 333);
    QCOMPARE(m.cities[0].SyozokuKisiNo[0], -2);
    // The image is zero after the first country, so the second has an empty name and the count
    // stops at 1.
    QCOMPARE(m.countryCount, 1);
    QCOMPARE(m.countries[0].CountryName, QStringLiteral("ディナール王国"));
    QCOMPARE(m.countries[0].Item[126], 77);
}

void TestDataFile::unsigned16_data() {
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("value");
    QTest::newRow("0x10 0x27 is 10000") << 0x10 << 0x27 << 10000;
    // Low byte first: 0x50 + 0xC3 * 256 = 80 + 49920 = 50000. Read as signed 16 bits, the same
    // bytes would give -15536.
    QTest::newRow("0x50 0xC3 is 50000") << 0x50 << 0xC3 << 50000;
    QTest::newRow("0xFF 0xFF is 65535") << 0xFF << 0xFF << 65535;
    QTest::newRow("0x00 0x80 is 32768, not negative") << 0x00 << 0x80 << 32768;
}

void TestDataFile::unsigned16() {
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, value);
    Image sc(ScenarioSize);
    const qint64 city = S1City + 7 * 58;
    // Bytes 19, 21 and 23 start Money, Food and ChikusekiMP. These three are unsigned, while a
    // knight's Offence is signed.
    for (int k : {19, 21, 23}) {
        sc.u8(city + k, low);
        sc.u8(city + k + 1, high);
    }
    EditModel m;
    // City 0 has Kibo 0 here, so the call returns false. The result is ignored because the fields
    // are filled in either case.
    DecodeDataFile(m, sc.bytes, DataFileKind::Scenario1);
    QCOMPARE(m.cities[7].Money, value);
    QCOMPARE(m.cities[7].Food, value);
    QCOMPARE(m.cities[7].ChikusekiMP, value);
}

void TestDataFile::names() {
    Image sc(ScenarioSize);
    // A name that fills all 15 bytes: the country byte after it is not part of it.
    sc.sjis(S1City, QStringLiteral("アイウエオカキ")); // 14 bytes
    // Byte 14 is the last of the name and byte 15 already belongs to CitySyozoku. No zero byte
    // separates them, so the reader must stop by length.
    sc.u8(S1City + 14, 'Z');
    sc.u8(S1City + 15, 'Q'); // CitySyozoku
    // 0x8160 is the wave dash of code page 932, U+FF5E; 0x8740 an NEC special.
    const QByteArray wave("\x83\x41\x81\x60\x87\x40", 6);
    sc.bytes.replace(S1Knight, wave.size(), wave);
    // The name ends at the first zero byte even when bytes follow it.
    sc.sjis(S1Knight + 80, QStringLiteral("騎士"));
    // The two characters take bytes 0 to 3 and byte 4 is zero from the fill. The X at byte 5 must
    // not show up in the name.
    sc.u8(S1Knight + 80 + 5, 'X');
    // A character cut by the field's end or by the zero byte loses its lone first byte.
    const QByteArray cut = QByteArray("\x83\x41", 2).repeated(9) + QByteArray("A\x83", 2);
    // Nine pairs, one letter and a lone first byte make 18 + 1 + 1 = 20 bytes, exactly the length
    // of a knight's name.
    sc.bytes.replace(S1Knight + 3 * 80, 20, cut);
    // The explicit length keeps the zero byte in the array; without it the literal would end
    // there.
    sc.bytes.replace(S1Knight + 4 * 80, 4, QByteArray("\x83\x41\x83\0", 4));
    // A trail byte that looks like a first byte is not cut.
    sc.bytes.replace(S1Knight + 5 * 80, 3, QByteArray("\x83\x83\0", 3));
    EditModel m;
    DecodeDataFile(m, sc.bytes, DataFileKind::Scenario1);
    QCOMPARE(m.knights[3].Name, QStringLiteral("アアアアアアアアアA"));
    QCOMPARE(m.knights[4].Name, QStringLiteral("ア"));
    QCOMPARE(m.knights[5].Name, QStringLiteral("ャ"));
    QCOMPARE(m.cities[0].CityName, QStringLiteral("アイウエオカキZ"));
    QCOMPARE(m.cities[0].CitySyozoku, int('Q'));
    // Code page tables differ on 0x8160: some map it to U+301C. The escape pins U+FF5E, which
    // could hardly be told apart from the other in the source.
    QCOMPARE(m.knights[0].Name, QString::fromUtf16(u"ア\uFF5E\u2460"));
    QCOMPARE(m.knights[1].Name, QStringLiteral("騎士"));
    QCOMPARE(m.knights[2].Name, QString());
}

void TestDataFile::lastByteOfAName_data() {
    QTest::addColumn<int>("last");  // the 20th byte of a knight's name, after 19 letters
    QTest::addColumn<bool>("lead"); // a first byte of two in code page 932, which the end cut
    // The lead ranges are 0x81-0x9F and 0xE0-0xFC; each edge from both sides.
    QTest::newRow("0x80") << 0x80 << false;
    QTest::newRow("0x81") << 0x81 << true;
    QTest::newRow("0x9F") << 0x9F << true;
    QTest::newRow("0xA0") << 0xA0 << false;
    QTest::newRow("0xDF, a half-width ﾟ") << 0xDF << false;
    QTest::newRow("0xE0") << 0xE0 << true;
    QTest::newRow("0xFC") << 0xFC << true;
    QTest::newRow("0xFD") << 0xFD << false;
}

void TestDataFile::lastByteOfAName() {
    QFETCH(int, last);
    QFETCH(bool, lead);
    Image sc(ScenarioSize);
    // The 19 letters and the byte under test fill the 20-byte field, so nothing in it can complete
    // a pair.
    sc.bytes.replace(S1Knight + 7 * 80, 20, QByteArray(19, 'A') + char(last));
    EditModel m;
    DecodeDataFile(m, sc.bytes, DataFileKind::Scenario1);
    const QString name = m.knights[7].Name;
    QCOMPARE(name.left(19), QString(19, u'A'));
    // A cut lead byte is dropped; a byte of its own is a character of the name.
    QCOMPARE(name.size(), lead ? 19 : 20);
    if (last == 0xDF)
        QCOMPARE(name.back(), QChar(0xFF9F));
}

void TestDataFile::countriesEndAtEmptyName() {
    Image sv(SaveSize);
    sv.u8(SvCity + 16, 1);
    const auto country = [](int n) { return SvCountry + n * 467; };
    sv.sjis(country(0), QStringLiteral("X国"));
    sv.sjis(country(1), QStringLiteral("Y国"));
    // Record 2 keeps its zero name, so the list ends there and this country is never reached,
    // although its own record is well formed.
    sv.sjis(country(3), QStringLiteral("Z国"));
    sv.u8(country(1) + 47, 5);
    sv.u8(country(3) + 47, 9);
    EditModel m;
    m.countries[2].Item[0] = 42; // values from an earlier file
    m.countries[3].CountryName = QStringLiteral("古い国");
    m.countries[3].Item[0] = 43;
    DecodeDataFile(m, sv.bytes, DataFileKind::Save);
    QCOMPARE(m.countryCount, 2);
    QCOMPARE(m.countries[1].Item[0], 5);
    QCOMPARE(m.countries[2].CountryName, QString());
    QCOMPARE(m.countries[2].Item[0], 42); // of record 2 only the name is read
    QCOMPARE(m.countries[3].CountryName, QStringLiteral("古い国"));
    QCOMPARE(m.countries[3].Item[0], 43);
}

void TestDataFile::facilityFlag_data() {
    QTest::addColumn<QByteArray>("facility");
    QTest::addColumn<int>("flag");
    QTest::newRow("all 255 is 1") << QByteArray("\xFF\xFF\xFF\xFF", 4) << 1;
    QTest::newRow("255 255 255 254 is 0") << QByteArray("\xFF\xFF\xFF\xFE", 4) << 0;
    // The array needs its explicit length, because its first byte is zero and the literal would
    // otherwise read as empty.
    QTest::newRow("0 255 255 255 is 0") << QByteArray("\x00\xFF\xFF\xFF", 4) << 0;
    QTest::newRow("zeros are 0") << QByteArray(4, '\0') << 0;
}

void TestDataFile::facilityFlag() {
    QFETCH(QByteArray, facility);
    QFETCH(int, flag);
    Image sv(SaveSize);
    // The country needs a name: decoding stops at an empty one before it gets to the facility
    // bytes.
    sv.sjis(SvCountry, QStringLiteral("国"));
    // The four facility bytes are 459 to 462 of the record. NaiseiF is 1 only if all four are 255.
    sv.bytes.replace(SvCountry + 459, 4, facility);
    EditModel m;
    DecodeDataFile(m, sv.bytes, DataFileKind::Save);
    QCOMPARE(m.countries[0].NaiseiF, flag);
}

void TestDataFile::validityRule() {
    // The fill makes every field non-zero, so the zero set next is the sole reason for the result
    // false. City 21's Kibo stays 7, which shows that the other cities do not count.
    Image sc(ScenarioSize, '\x07');
    sc.u8(S1City + 16, 0); // Kibo of city 0
    EditModel m;
    QCOMPARE(DecodeDataFile(m, sc.bytes, DataFileKind::Scenario1), false);
    QCOMPARE(m.knights[246].Sennou, 7); // read completely all the same
    QCOMPARE(m.cities[21].Kibo, 7);
}

void TestDataFile::scenarioKeepsSaveOnlyTables() {
    Image sv(SaveSize);
    sv.le16(60, 1200);
    sv.le16(SvCity + 5 * 2797 + 67, 17);
    for (int n = 0; n < 10; ++n)
        sv.sjis(SvCountry + n * 467, QStringLiteral("国%1").arg(n));
    sv.u8(SvCountry + 9 * 467 + 47, 99);
    EditModel m;
    DecodeDataFile(m, sv.bytes, DataFileKind::Save);
    // Each byte is 1, so a two-byte field reads as 0x0101 = 257. That value in Sensi, next to the
    // kept YYYY of 1200, shows that decoding merges into the model and does not reset it.
    Image sc(ScenarioSize, '\x01');
    DecodeDataFile(m, sc.bytes, DataFileKind::Scenario1);
    QCOMPARE(m.global.YYYY, 1200);
    QCOMPARE(m.cities[5].SyozokuKisiNo[0], 17);
    QCOMPARE(m.countryCount, 10);
    QCOMPARE(m.countries[9].Item[0], 99);
    QCOMPARE(m.cities[5].Sensi, 257); // the scenario's own fields were read
}

void TestDataFile::shortFileReadsAsZero() {
    EditModel m;
    // Decoding must overwrite this 12 with 0: bytes past the end count as zeros and are not
    // skipped. The result is false because Kibo of city 0 reads as 0 as well.
    m.knights[3].Lv = 12;
    QCOMPARE(DecodeDataFile(m, QByteArrayView(), DataFileKind::Save), false);
    QCOMPARE(m.knights[3].Lv, 0);
    QCOMPARE(m.countryCount, 0);

    // A file that ends in the middle of a field: the missing high byte reads as 0.
    Image sc(S1City + 20);
    sc.u8(S1City + 16, 4);
    sc.u8(S1City + 19, 0x34);
    EditModel m2;
    QVERIFY(DecodeDataFile(m2, sc.bytes, DataFileKind::Scenario1));
    QCOMPARE(m2.cities[0].Money, 0x34);
    QCOMPARE(m2.cities[0].Food, 0);
}

void TestDataFile::readErrorsLeaveModel() {
    QTemporaryDir dir;
    EditModel m;
    // Marks the model before the three failing reads. The name and the kind are compared at the
    // end, so a read that changes either before it has succeeded is caught.
    m.knights[0].Name = QStringLiteral("残る");
    m.DataFileKind = DataFileKind::Scenario2;

    auto missing = ReadDataFile(m, dir.filePath("Dinar99.vn2"), DataFileKind::Save);
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error().code, IoError::Code::NotFound);
    QVERIFY(DescribeWithPath(missing.error()).contains("Dinar99.vn2"));

    auto directory = ReadDataFile(m, dir.path(), DataFileKind::Save);
    QVERIFY(!directory.ok());
    QCOMPARE(directory.error().code, IoError::Code::NotRegularFile);

    // A device that breaks off in the middle: nothing of what was read reaches the model.
    struct Broken : QBuffer {
        using QBuffer::QBuffer;
        // Fails without touching the buffer. The text set here must come back as the detail of the
        // error, which shows that the device's own message is passed on.
        qint64 readData(char*, qint64) override {
            setErrorString(QStringLiteral("I/O error"));
            return -1;
        }
    } broken;
    broken.open(QIODevice::ReadOnly);
    auto failed = ReadDataFile(m, broken, DataFileKind::Save);
    QVERIFY(!failed.ok());
    QCOMPARE(failed.error().code, IoError::Code::ReadFailed);
    QCOMPARE(failed.error().detail, QStringLiteral("I/O error"));

    QCOMPARE(m.knights[0].Name, QStringLiteral("残る"));
    QCOMPARE(m.DataFileKind, DataFileKind::Scenario2);
}

void TestDataFile::roundTripMadeUpFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::newRow("first scenario") << "SceDat1.vn2" << ScenarioSize;
    // The tables of this kind start 540 bytes earlier, so the file ends on the last byte that is
    // read: 8247 + 246 * 80 + 73 = 28000, hence a size of 28001.
    QTest::newRow("second scenario") << "SceDat2.vn2" << ScenarioSize - 540;
    QTest::newRow("save with ten countries") << "Dinar01.vn2" << SaveSize;
    QTest::newRow("save ending with the last country") << "Dinar02.vn2" << SvCountry + 10 * 467;
}

void TestDataFile::roundTripMadeUpFiles() {
    QFETCH(QString, name);
    QFETCH(qint64, size);
    // The sizes of the four rows differ, so each row gets its own byte sequence, the same one in
    // each run.
    QRandomGenerator rng(20261222u + quint32(size));
    QByteArray bytes = randomBytes(rng, size);
    if (name.startsWith("Dinar")) {
        // Without set names a random zero in the first byte of a country would end the list early
        // and leave the later records untested.
        for (int n = 0; n < 10; ++n) { // named countries, half of them with the facility flag
            // Borrows the setters of Image for existing bytes: it starts empty, takes over the
            // array and hands it back at the end.
            Image img(0);
            img.bytes = bytes;
            img.sjis(SvCountry + n * 467, QStringLiteral("国%1").arg(n));
            // The text takes bytes 0 to 2 and byte 3 stays random. The zero at byte 4 ends the
            // name there at the latest.
            img.u8(SvCountry + n * 467 + 4, 0);
            if (n % 2)
                img.bytes.replace(SvCountry + n * 467 + 459, 4, QByteArray(4, '\xFF'));
            bytes = img.bytes;
        }
    }
    QTemporaryDir dir;
    const QString path = writeTemp(dir, name, bytes);
    EditModel m;
    // The optional is dereferenced unchecked, so each file name in the rows must hold a marker.
    // The name of the temporary folder plays no part.
    auto r = ReadDataFile(m, path, *RecogniseKind(path));
    QVERIFY(r.ok());
    m.FilePath = path;
    auto w = writeInPlace(m);
    // The condition inside the message keeps error() from being called on a successful result,
    // even if the macro evaluates the message when the check passes.
    QVERIFY2(w.ok(), qPrintable(w.ok() ? QString() : DescribeWithPath(w.error())));
    // Nothing was edited, so the write must reproduce each byte, including those that no field
    // describes.
    QCOMPARE(readBack(path), bytes);
}

void TestDataFile::roundTripRandomFiles() {
    QRandomGenerator rng(7u);
    QTemporaryDir dir;
    const char* names[] = {"SceDat1.vn2", "SceDat2.vn2", "Dinar01.vn2"};
    int refused = 0, written = 0;
    for (int i = 0; i < 300; ++i) {
        const QString name = QString::fromLatin1(names[i % 3]);
        // Lengths around the interesting ends: empty, inside the records, around the last byte.
        const qint64 full = i % 3 == 2 ? SvCountry + 10 * 467 : ScenarioSize;
        // Every fourth file has a length from 0 to full + 999, the others from full - 600 to full
        // + 599. Since 3 and 4 share no factor, each of the three kinds gets both sorts of length.
        const qint64 size = i % 4 == 0 ? rng.bounded(full + 1000) : full - 600 + rng.bounded(1200);
        const QByteArray bytes = randomBytes(rng, size);
        const QString path = writeTemp(dir, QString::number(i) + name, bytes);
        // The length a file of the kind needs: one past the last byte the reader looks at.
        const qint64 required[] = {ScenarioSize, S2Knight + 246 * 80 + 74,
                                   SvCountry + 9 * 467 + 463};
        EditModel m;
        const auto r = ReadDataFile(m, path, *RecogniseKind(path));
        if (size < required[i % 3]) {
            QVERIFY(!r.ok());
            // Reading from a file refuses what DecodeDataFile would fill up with zeros, and
            // reports both the actual and the needed length.
            QCOMPARE(r.error().code, IoError::Code::ShortFile);
            QCOMPARE(r.error().size, size);
            QCOMPARE(r.error().needed, required[i % 3]);
            ++refused;
        } else {
            QVERIFY(r.ok());
            m.FilePath = path;
            const auto w = writeInPlace(m);
            QVERIFY2(w.ok(), qPrintable(w.ok() ? QString() : DescribeWithPath(w.error())));
            ++written;
        }
        // Stands after both branches: a refused file must be as unchanged as one that was read and
        // written back.
        QCOMPARE(readBack(path), bytes);
    }
    // The lengths are spread so that both outcomes occur.
    QVERIFY(refused > 0);
    QVERIFY(written > 0);
}

void TestDataFile::writeEditsAtTheirOffsets() {
    // A fill that none of the edits below writes makes a stray write visible in the comparison of
    // the whole file.
    Image sv(SaveSize, '\x11');
    sv.sjis(SvCountry, QStringLiteral("国"));
    sv.u8(SvCountry + 5, 0);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, "Dinar05.vn2", sv.bytes);
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    m.FilePath = path;
    m.cities[2].Money = 50000;
    m.knights[10].Move = 300;
    m.knights[10].Sex = 0;      // read-only: never written
    m.knights[10].KisiNo = 999; // read-only: never written
    m.global.YYYY = -2;
    m.countries[0].Item[3] = 200;
    QVERIFY(writeInPlace(m).ok());
    QByteArray expected = sv.bytes;
    const qint64 city2 = SvCity + 2 * 2797;
    // 50000 is 0xC350, so 50 comes before C3. In the same way 300 is 0x012C and becomes 2C 01, and
    // -2 becomes FE FF.
    expected[city2 + 19] = '\x50';
    expected[city2 + 20] = '\xC3';
    const qint64 knight10 = SvKnight + 10 * 85;
    expected[knight10 + 76] = '\x2C';
    expected[knight10 + 77] = '\x01';
    expected[60] = '\xFE';
    expected[61] = '\xFF';
    expected[SvCountry + 47 + 3] = '\xC8';
    QCOMPARE(readBack(path), expected);
}

void TestDataFile::writeFacilityFlag() {
    Image sv(SaveSize, '\x22');
    sv.sjis(SvCountry, QStringLiteral("甲"));
    sv.u8(SvCountry + 2, 0);
    sv.sjis(SvCountry + 467, QStringLiteral("乙"));
    sv.u8(SvCountry + 467 + 2, 0);
    // Three bytes of 255 are not enough, so this country starts with the flag 0 and the next one
    // with 1. Each is then switched the other way.
    sv.bytes.replace(SvCountry + 459, 4, QByteArray("\xFF\xFF\xFF\x00", 4));
    sv.bytes.replace(SvCountry + 467 + 459, 4, QByteArray(4, '\xFF'));
    sv.u8(SvCountry + 2 * 467, 0); // the third country has no name
    QTemporaryDir dir;
    const QString path = writeTemp(dir, "Dinar03.vn2", sv.bytes);
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    QCOMPARE(m.countries[0].NaiseiF, 0);
    QCOMPARE(m.countries[1].NaiseiF, 1);
    m.FilePath = path;
    m.countries[0].NaiseiF = 1;
    m.countries[1].NaiseiF = 0; // clearing writes nothing: the flag comes back at the next read
    QVERIFY(writeInPlace(m).ok());
    const QByteArray after = readBack(path);
    // Takes five bytes, one more than the flag covers: the fourth must have become FF and the 22
    // after it must be untouched.
    QCOMPARE(after.mid(SvCountry + 459, 5), QByteArray("\xFF\xFF\xFF\xFF\x22", 5));
    QCOMPARE(after.mid(SvCountry + 467 + 459, 4), QByteArray(4, '\xFF'));
    EditModel again;
    QVERIFY(ReadDataFile(again, path, DataFileKind::Save).ok());
    QCOMPARE(again.countries[1].NaiseiF, 1);
}

void TestDataFile::writeStopsAtEmptyCountry() {
    Image sv(SaveSize, '\x33');
    for (int n = 0; n < 10; ++n) {
        sv.sjis(SvCountry + n * 467, QStringLiteral("国"));
        sv.u8(SvCountry + n * 467 + 2, 0);
    }
    sv.u8(SvCountry + 4 * 467, 0); // country 4 has an empty name
    QTemporaryDir dir;
    const QString path = writeTemp(dir, "Dinar04.vn2", sv.bytes);
    EditModel m;
    // Stale countries from an earlier file must not be written into this one.
    for (auto& c : m.countries) {
        c.CountryName = QStringLiteral("前");
        c.Item.fill(1);
    }
    QVERIFY(ReadDataFile(m, path, DataFileKind::Save).ok());
    QCOMPARE(m.countryCount, 4);
    m.FilePath = path;
    // Changes all ten countries in the model, including those past countryCount. Only the first
    // four may reach the file.
    for (auto& c : m.countries)
        c.Item.fill(2);
    QVERIFY(writeInPlace(m).ok());
    const QByteArray after = readBack(path);
    QCOMPARE(after.at(SvCountry + 3 * 467 + 47), '\x02');
    // Compares everything from country 4 to the end of the file. Countries 5 to 9 do have names
    // there, but the empty one before them ends the writing.
    QCOMPARE(after.mid(SvCountry + 4 * 467), sv.bytes.mid(SvCountry + 4 * 467));
}

void TestDataFile::scenarioWriteStaysInRecords() {
    // Every editable field changed: every byte that differs afterwards lies in a written field.
    Image sc(ScenarioSize + 100, '\x44');
    QTemporaryDir dir;
    const QString path = writeTemp(dir, "SceDat1.vn2", sc.bytes);
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Scenario1).ok());
    m.FilePath = path;
    // These belong to saves only. Writing them to a scenario file would change bytes outside the
    // city and knight records, which the loop below reports.
    m.global.YYYY = 1;
    m.countryCount = 3;
    m.countries[0].CountryName = QStringLiteral("国");
    for (auto& c : m.cities) {
        for (const auto& f : CityFields)
            c.*f.member = 0;
        c.SyozokuKisiNo.fill(0);
    }
    for (auto& k : m.knights)
        for (const auto& f : KnightFields)
            k.*f.member = 0;
    QVERIFY(writeInPlace(m).ok());
    const QByteArray after = readBack(path);
    QCOMPARE(after.size(), sc.bytes.size());
    // Offsets within a city record that may change. The name in bytes 0 to 14 and the rest from 47
    // to 57 must stay.
    const QList<int> cityK{15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                           31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
    QList<int> knightK{22, 24, 26, 51, 52, 53, 70, 71, 73};
    for (int k = 27; k <= 48; ++k)
        knightK << k;
    for (qint64 at = 0; at < after.size(); ++at) {
        if (after[at] == sc.bytes[at])
            continue;
        // Stays false for a changed byte outside both tables, so such a byte fails the check
        // without a case of its own.
        bool inField = false;
        if (at >= S1City && at < S1City + 22 * 58)
            inField = cityK.contains(int((at - S1City) % 58));
        if (at >= S1Knight && at < S1Knight + 247 * 80)
            inField = knightK.contains(int((at - S1Knight) % 80));
        QVERIFY2(inField, qPrintable(QStringLiteral("byte %1 changed").arg(at)));
    }
    // The loop shows only that changes lie in permitted places, not that there were any. This line
    // shows that the write ran through to the end of the knight table.
    QCOMPARE(after[28540], '\0'); // the last knight's Sennou was written
}

void TestDataFile::writeRefusesShortFile() {
    QTemporaryDir dir;
    Image sc(ScenarioSize, '\x05');
    const QString path = writeTemp(dir, "SceDat1.vn2", sc.bytes);
    EditModel m;
    QVERIFY(ReadDataFile(m, path, DataFileKind::Scenario1).ok());
    m.FilePath = path;
    // A pending edit makes a write that starts before checking the length visible in the
    // comparison of the file with shorter.
    m.knights[0].Lv = 30;
    // The file shrinks after it was read (the game rewrote it, say).
    const QByteArray shorter = sc.bytes.left(ScenarioSize - 1);
    writeTemp(dir, "SceDat1.vn2", shorter);
    QFile(path).resize(ScenarioSize - 1);
    const auto w = writeInPlace(m);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::TooShort);
    QCOMPARE(w.error().needed, ScenarioSize);
    QCOMPARE(w.error().size, ScenarioSize - 1);
    QCOMPARE(readBack(path), shorter);
    QVERIFY(Describe(w.error()).contains(QStringLiteral("短すぎます")));
}

void TestDataFile::writeNeverCreatesFile() {
    QTemporaryDir dir;
    EditModel m;
    // Set by hand because no file was read that could have set it.
    m.DataFileKind = DataFileKind::Scenario1;
    m.FilePath = dir.filePath("SceDat1.vn2");
    const auto w = writeInPlace(m);
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::NotFound);
    QVERIFY(!QFile::exists(m.FilePath));

    m.FilePath = dir.path(); // a folder cannot be opened for writing
    const auto d = writeInPlace(m);
    QVERIFY(!d.ok());
    QCOMPARE(d.error().code, IoError::Code::OpenFailed);
}

void TestDataFile::writeFailureRestores_data() {
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<bool>("failRestore");
    QTest::addColumn<bool>("restored");
    // With no budget the first write returns -1 and nothing has been stored, so the data already
    // equals the original.
    QTest::newRow("first write fails at once") << qint64(0) << false << true;
    QTest::newRow("a later span fails halfway") << qint64(30000) << false << true;
    QTest::newRow("restoring fails too") << qint64(30000) << true << false;
}

void TestDataFile::writeFailureRestores() {
    QFETCH(qint64, budget);
    QFETCH(bool, failRestore);
    QFETCH(bool, restored);
    QRandomGenerator rng(99u);
    const QByteArray original = randomBytes(rng, SaveSize);
    EditModel m;
    DecodeDataFile(m, original, DataFileKind::Save);
    // Random bytes are written back unchanged if nothing is edited. These edits make the stored
    // bytes differ from the original, so a missing restore can be seen.
    for (auto& k : m.knights)
        k.Hp = 1234;
    for (auto& c : m.cities)
        c.Money = 4321;
    // The copy detaches as soon as the device writes to it, so original keeps the old bytes for
    // the comparison.
    QByteArray data = original;
    FailDevice dev(&data, budget);
    dev.failRestore = failRestore;
    QVERIFY(dev.open(QIODevice::ReadWrite));
    const auto w = WriteDataFile(m, dev, QStringLiteral("Dinar01.vn2"));
    QVERIFY(!w.ok());
    QCOMPARE(w.error().code, IoError::Code::WriteFailed);
    QCOMPARE(w.error().restored, restored);
    QCOMPARE(w.error().detail, QStringLiteral("disk full"));
    // Holds in all rows: neither the broken write nor the restoring may change the length.
    QCOMPARE(data.size(), original.size());
    if (restored)
        QCOMPARE(data, original);
    else
        QVERIFY(data != original);
}

// Starts a QCoreApplication, so the tests need no display. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
