// Every field of every kind of data file at the offsets, widths and limits of the game's layout,
// typed here by hand: a value poked into a zero image must come out of the reader as that value
// and go back through the writer to the same bytes.
#include <QBuffer>
#include <QTest>

#include "datafile/datafile.h"
#include "support/modelfields.h"

using namespace vn2;
using vn2::test::modelValue;
using vn2::test::Rec;

namespace {

// Checks a data-file reader and writer against a table of offsets, widths and limits. Each table
// row names one field and becomes one test run. The run pokes byte patterns into a zero image,
// decodes it into a model and compares the values read. It then writes that model over a second
// zero image and compares the bytes, and lastly looks up the field's limits. The patterns and the
// values expected from them are keyed by the same width, so the two sets of helpers must change
// together.
constexpr auto S1 = DataFileKind::Scenario1;
constexpr auto S2 = DataFileKind::Scenario2;
constexpr auto Save = DataFileKind::Save;

// Whole records of every kind, so each image holds the last byte any field needs.
qsizetype imageSize(DataFileKind kind) {
    // The records with the highest offsets set each size: the knights in the scenarios, the
    // countries in a save. The first scenario gives 8787 + 247 * 80 = 28547 bytes.
    switch (kind) {
    case DataFileKind::Scenario1:
        return 8787 + 247 * 80;
    case DataFileKind::Scenario2:
        return 8247 + 247 * 80;
    case DataFileKind::Save:
        break;
    }
    // Reached by the save kind through its break: 159728 + 4670 = 164398 bytes, four more than the
    // end of the last field tested, at 164390 with width 4.
    return 159728 + 10 * 467;
}

// Two patterns per width: the first tells the byte order, the second the signedness. The
// four-byte facility flag reads as set only when all four bytes are 255.
QByteArray firstPattern(int width) {
    // Widths 1 and 2 have their own case, and any other width gets the four-byte flag pattern, so
    // a new width needs a case in all four pattern and value helpers.
    switch (width) {
    case 1:
        return QByteArray("\x34", 1);
    case 2:
        // Low byte first: 34 12 must read as 0x1234 = 4660, while the opposite order would give
        // 0x3412 = 13330.
        return QByteArray("\x34\x12", 2);
    }
    return QByteArray("\xFF\xFF\xFF\xFF", 4);
}

// The high bit is set in the one- and two-byte patterns, so a signed and an unsigned read give
// different numbers. The four-byte one has a single bit clear in its last byte, which is enough to
// make the flag read as clear.
QByteArray secondPattern(int width) {
    switch (width) {
    case 1:
        return QByteArray("\xFE", 1);
    case 2:
        return QByteArray("\xFE\xFF", 2);
    }
    return QByteArray("\xFF\xFF\xFF\xFE", 4);
}

// The number a correct reader makes of firstPattern. The value 52 for one byte exceeds the limit
// of fields such as Lv (30), so the test also requires that reading and writing do not clamp to
// the editor's limits.
int firstValue(int width) {
    return width == 1 ? 0x34 : width == 2 ? 0x1234 : 1;
}

// The number a correct reader makes of secondPattern. FE FF is 0xFFFE: -2 when signed, 65534 when
// not. One-byte fields are always expected unsigned, so isSigned matters for width 2 alone.
int secondValue(int width, bool isSigned) {
    if (width == 1)
        return 254;
    if (width == 2)
        return isSigned ? -2 : 65534;
    // FF FF FF FE is not all 255, so the flag counts as clear.
    return 0;
}

// Overwrites as many bytes as it puts in, so the image keeps its length and later offsets stay
// valid. The range must lie inside the image.
void poke(QByteArray& image, qint64 at, const QByteArray& bytes) {
    image.replace(at, bytes.size(), bytes);
}

// The editor's limits of the field as the code's field table holds them; none when absent.
std::optional<std::pair<int, int>> tableLimits(Rec rec, const QString& name) {
    // Generic, so one search serves tables of different types. The return type is spelled out
    // because a pair and nullopt would otherwise be deduced as conflicting types. The first entry
    // with the name wins.
    const auto find = [&](const auto& table) -> std::optional<std::pair<int, int>> {
        for (const auto& f : table)
            if (name == QLatin1String(f.name.data(), qsizetype(f.name.size())))
                return std::pair{f.min, f.max};
        return std::nullopt;
    };
    // Array fields and the country's fields have descriptors of their own and are matched by name,
    // while the other fields are searched for in a table.
    switch (rec) {
    case Rec::Knight:
        return find(KnightFields);
    case Rec::City:
        // Tested before the table search because its limits come from CityKisiNo. One pair covers
        // every slot of the array.
        if (name == QLatin1String("SyozokuKisiNo"))
            return std::pair{CityKisiNo.min, CityKisiNo.max};
        return find(CityFields);
    case Rec::Country:
        if (name == QLatin1String("Item"))
            return std::pair{CountryItems.min, CountryItems.max};
        // Wrapping the pair in an optional gives both arms of the conditional a common type. A
        // country name other than the two handled here yields no limits, which fails the test that
        // asked.
        return name == QLatin1String("NaiseiF")
                   ? std::optional{std::pair{CountryNaiseiF.min, CountryNaiseiF.max}}
                   : std::nullopt;
    case Rec::Global:
        break;
    }
    return find(GlobalFields);
}

// The offsets at which two images differ, for a readable failure.
QList<qint64> differences(const QByteArray& a, const QByteArray& b) {
    // Stops after eight offsets and compares only the length both images share, so a difference in
    // length goes unnoticed here and the caller has to compare sizes first.
    QList<qint64> out;
    for (qint64 i = 0; i < std::min(a.size(), b.size()) && out.size() < 8; ++i)
        if (a[i] != b[i])
            out << i;
    return out;
}

void addRow(const char* label, DataFileKind kind, Rec rec, const char* name, int slot,
            qint64 offset0, int later, qint64 offsetLater, int width, bool isSigned, bool written,
            int min, int max) {
    // The values must follow the order of the addColumn calls. Neighbouring columns of the same
    // type, such as min and max, can be swapped without the test library noticing. The two enums
    // travel as plain ints and are cast back in everyField.
    QTest::newRow(label) << int(kind) << int(rec) << QString::fromLatin1(name) << slot << offset0
                         << later << offsetLater << width << isSigned << written << min << max;
}

} // namespace

// Qt Test pairs the two slots by the _data suffix: it calls everyField_data for the table, then
// everyField once for each row.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void everyField_data();
    void everyField();
};

// The columns are declared before the first row is added, and everyField fetches them by these
// names and types.
void TestLayout::everyField_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rec");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");           // the element of an array field, -1 for others
    QTest::addColumn<qint64>("offset0");     // absolute offset of the field in record 0
    QTest::addColumn<int>("later");          // a later record, -1 for the global fields
    QTest::addColumn<qint64>("offsetLater"); // absolute offset of the field in that record
    QTest::addColumn<int>("width");          // bytes
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<bool>("written"); // false: read only, the writer leaves its bytes alone
    QTest::addColumn<int>("min");      // the editor's limits
    QTest::addColumn<int>("max");

    // Records start at base + record * stride. Scenario 1: cities 2791 + 58 i, knights
    // 8787 + 80 i. Scenario 2: cities 2251 + 58 i, knights 8247 + 80 i. Save: knights
    // 763 + 85 i, cities 98194 + 2797 i, countries 159728 + 467 i; globals from the file's start.
    addRow("S1 knight Unn", S1, Rec::Knight, "Unn", -1, 8809, 246, 28489, 1, false, true, 0, 255);
    // Read but not written: the pattern must reach the model, yet the written image must stay zero
    // throughout.
    addRow("S1 knight Sex", S1, Rec::Knight, "Sex", -1, 8810, 246, 28490, 1, false, false, 0, 255);
    addRow("S1 knight Chii", S1, Rec::Knight, "Chii", -1, 8811, 246, 28491, 1, false, true, 0, 17);
    // Byte 26 of the record. Byte 25, between Chii and Status, belongs to no row.
    addRow("S1 knight Status", S1, Rec::Knight, "Status", -1, 8813, 246, 28493, 1, false, true, 0,
           8);
    // The lower limit is 1, yet a zero byte must still read as 0, because the limits do not bear
    // on decoding.
    addRow("S1 knight Lv", S1, Rec::Knight, "Lv", -1, 8814, 246, 28494, 1, false, true, 1, 30);
    addRow("S1 knight Exp", S1, Rec::Knight, "Exp", -1, 8815, 246, 28495, 1, false, true, 0, 99);
    addRow("S1 knight Int", S1, Rec::Knight, "Int", -1, 8816, 246, 28496, 2, true, true, 0, 999);
    addRow("S1 knight Offence", S1, Rec::Knight, "Offence", -1, 8818, 246, 28498, 2, true, true, 0,
           999);
    addRow("S1 knight Magic", S1, Rec::Knight, "Magic", -1, 8820, 246, 28500, 2, true, true, 0,
           999);
    addRow("S1 knight Defence", S1, Rec::Knight, "Defence", -1, 8822, 246, 28502, 2, true, true, 0,
           999);
    addRow("S1 knight MDefence", S1, Rec::Knight, "MDefence", -1, 8824, 246, 28504, 2, true, true,
           0, 999);
    addRow("S1 knight Agi", S1, Rec::Knight, "Agi", -1, 8826, 246, 28506, 2, true, true, 0, 999);
    addRow("S1 knight Hp", S1, Rec::Knight, "Hp", -1, 8828, 246, 28508, 2, true, true, 0, 9999);
    addRow("S1 knight MaxHp", S1, Rec::Knight, "MaxHp", -1, 8830, 246, 28510, 2, true, true, 0,
           9999);
    addRow("S1 knight Mp", S1, Rec::Knight, "Mp", -1, 8832, 246, 28512, 2, true, true, 0, 9999);
    addRow("S1 knight MaxMp", S1, Rec::Knight, "MaxMp", -1, 8834, 246, 28514, 2, true, true, 0,
           9999);
    // Read only, and its limits are the whole range of a signed 16-bit number, so any value found
    // in a file lies within them.
    addRow("S1 knight KisiNo", S1, Rec::Knight, "KisiNo", -1, 8836, 246, 28516, 2, true, false,
           -32768, 32767);
    addRow("S1 knight Syozoku", S1, Rec::Knight, "Syozoku", -1, 8838, 246, 28518, 1, false, true, 0,
           9);
    addRow("S1 knight Syozai", S1, Rec::Knight, "Syozai", -1, 8839, 246, 28519, 1, false, true, 0,
           22);
    addRow("S1 knight Class", S1, Rec::Knight, "Class", -1, 8840, 246, 28520, 1, false, true, 0,
           61);
    // Byte 70 of the record. Class ends at byte 53, and the 16 bytes between have no row.
    addRow("S1 knight Move", S1, Rec::Knight, "Move", -1, 8857, 246, 28537, 2, true, true, 0, 999);
    addRow("S1 knight Sennou", S1, Rec::Knight, "Sennou", -1, 8860, 246, 28540, 1, false, true, 0,
           15);
    // Byte 15 of a city's record: 2791 + 15 = 2806, and in record 21 2791 + 21 * 58 + 15 = 4024.
    addRow("S1 city CitySyozoku", S1, Rec::City, "CitySyozoku", -1, 2806, 21, 4024, 1, false, true,
           0, 8);
    addRow("S1 city Kibo", S1, Rec::City, "Kibo", -1, 2807, 21, 4025, 1, false, true, 0, 255);
    addRow("S1 city Bougyodo", S1, Rec::City, "Bougyodo", -1, 2808, 21, 4026, 2, true, true, 0,
           800);
    // Unsigned, as the limit of 50000 would not fit a signed 16-bit number, which ends at 32767.
    // The second pattern must therefore read as 65534, not -2.
    addRow("S1 city Money", S1, Rec::City, "Money", -1, 2810, 21, 4028, 2, false, true, 0, 50000);
    addRow("S1 city Food", S1, Rec::City, "Food", -1, 2812, 21, 4030, 2, false, true, 0, 50000);
    addRow("S1 city ChikusekiMP", S1, Rec::City, "ChikusekiMP", -1, 2814, 21, 4032, 2, false, true,
           0, 50000);
    // Signed, unlike the three fields before it: FE FF must read as -2 here, although the editor's
    // lower limit is 0.
    addRow("S1 city Sensi", S1, Rec::City, "Sensi", -1, 2816, 21, 4034, 2, true, true, 0, 15000);
    addRow("S1 city Madousi", S1, Rec::City, "Madousi", -1, 2818, 21, 4036, 2, true, true, 0,
           15000);
    addRow("S1 city Souryo", S1, Rec::City, "Souryo", -1, 2820, 21, 4038, 2, true, true, 0, 15000);
    addRow("S1 city Touzoku", S1, Rec::City, "Touzoku", -1, 2822, 21, 4040, 2, true, true, 0,
           15000);
    addRow("S1 city Suraimu", S1, Rec::City, "Suraimu", -1, 2824, 21, 4042, 2, true, true, 0,
           15000);
    addRow("S1 city Goburinn", S1, Rec::City, "Goburinn", -1, 2826, 21, 4044, 2, true, true, 0,
           15000);
    addRow("S1 city Hapii", S1, Rec::City, "Hapii", -1, 2828, 21, 4046, 2, true, true, 0, 15000);
    addRow("S1 city Rizard", S1, Rec::City, "Rizard", -1, 2830, 21, 4048, 2, true, true, 0, 15000);
    addRow("S1 city Sukeruton", S1, Rec::City, "Sukeruton", -1, 2832, 21, 4050, 2, true, true, 0,
           15000);
    addRow("S1 city Zonbi", S1, Rec::City, "Zonbi", -1, 2834, 21, 4052, 2, true, true, 0, 15000);
    addRow("S1 city Waito", S1, Rec::City, "Waito", -1, 2836, 21, 4054, 2, true, true, 0, 15000);
    // The second scenario's records keep the first one's inner offsets, and both bases lie 540
    // bytes lower. The later knight is 131 here: 8247 + 131 * 80 + 22 = 18749.
    addRow("S2 knight Unn", S2, Rec::Knight, "Unn", -1, 8269, 131, 18749, 1, false, true, 0, 255);
    addRow("S2 knight Sex", S2, Rec::Knight, "Sex", -1, 8270, 131, 18750, 1, false, false, 0, 255);
    addRow("S2 knight Chii", S2, Rec::Knight, "Chii", -1, 8271, 131, 18751, 1, false, true, 0, 17);
    addRow("S2 knight Status", S2, Rec::Knight, "Status", -1, 8273, 131, 18753, 1, false, true, 0,
           8);
    addRow("S2 knight Lv", S2, Rec::Knight, "Lv", -1, 8274, 131, 18754, 1, false, true, 1, 30);
    addRow("S2 knight Exp", S2, Rec::Knight, "Exp", -1, 8275, 131, 18755, 1, false, true, 0, 99);
    addRow("S2 knight Int", S2, Rec::Knight, "Int", -1, 8276, 131, 18756, 2, true, true, 0, 999);
    addRow("S2 knight Offence", S2, Rec::Knight, "Offence", -1, 8278, 131, 18758, 2, true, true, 0,
           999);
    addRow("S2 knight Magic", S2, Rec::Knight, "Magic", -1, 8280, 131, 18760, 2, true, true, 0,
           999);
    addRow("S2 knight Defence", S2, Rec::Knight, "Defence", -1, 8282, 131, 18762, 2, true, true, 0,
           999);
    addRow("S2 knight MDefence", S2, Rec::Knight, "MDefence", -1, 8284, 131, 18764, 2, true, true,
           0, 999);
    addRow("S2 knight Agi", S2, Rec::Knight, "Agi", -1, 8286, 131, 18766, 2, true, true, 0, 999);
    addRow("S2 knight Hp", S2, Rec::Knight, "Hp", -1, 8288, 131, 18768, 2, true, true, 0, 9999);
    addRow("S2 knight MaxHp", S2, Rec::Knight, "MaxHp", -1, 8290, 131, 18770, 2, true, true, 0,
           9999);
    addRow("S2 knight Mp", S2, Rec::Knight, "Mp", -1, 8292, 131, 18772, 2, true, true, 0, 9999);
    addRow("S2 knight MaxMp", S2, Rec::Knight, "MaxMp", -1, 8294, 131, 18774, 2, true, true, 0,
           9999);
    addRow("S2 knight KisiNo", S2, Rec::Knight, "KisiNo", -1, 8296, 131, 18776, 2, true, false,
           -32768, 32767);
    addRow("S2 knight Syozoku", S2, Rec::Knight, "Syozoku", -1, 8298, 131, 18778, 1, false, true, 0,
           9);
    addRow("S2 knight Syozai", S2, Rec::Knight, "Syozai", -1, 8299, 131, 18779, 1, false, true, 0,
           22);
    addRow("S2 knight Class", S2, Rec::Knight, "Class", -1, 8300, 131, 18780, 1, false, true, 0,
           61);
    addRow("S2 knight Move", S2, Rec::Knight, "Move", -1, 8317, 131, 18797, 2, true, true, 0, 999);
    addRow("S2 knight Sennou", S2, Rec::Knight, "Sennou", -1, 8320, 131, 18800, 1, false, true, 0,
           15);
    // The later city is record 3: 2251 + 3 * 58 + 15 = 2440.
    addRow("S2 city CitySyozoku", S2, Rec::City, "CitySyozoku", -1, 2266, 3, 2440, 1, false, true,
           0, 8);
    addRow("S2 city Kibo", S2, Rec::City, "Kibo", -1, 2267, 3, 2441, 1, false, true, 0, 255);
    addRow("S2 city Bougyodo", S2, Rec::City, "Bougyodo", -1, 2268, 3, 2442, 2, true, true, 0, 800);
    addRow("S2 city Money", S2, Rec::City, "Money", -1, 2270, 3, 2444, 2, false, true, 0, 50000);
    addRow("S2 city Food", S2, Rec::City, "Food", -1, 2272, 3, 2446, 2, false, true, 0, 50000);
    addRow("S2 city ChikusekiMP", S2, Rec::City, "ChikusekiMP", -1, 2274, 3, 2448, 2, false, true,
           0, 50000);
    addRow("S2 city Sensi", S2, Rec::City, "Sensi", -1, 2276, 3, 2450, 2, true, true, 0, 15000);
    addRow("S2 city Madousi", S2, Rec::City, "Madousi", -1, 2278, 3, 2452, 2, true, true, 0, 15000);
    addRow("S2 city Souryo", S2, Rec::City, "Souryo", -1, 2280, 3, 2454, 2, true, true, 0, 15000);
    addRow("S2 city Touzoku", S2, Rec::City, "Touzoku", -1, 2282, 3, 2456, 2, true, true, 0, 15000);
    addRow("S2 city Suraimu", S2, Rec::City, "Suraimu", -1, 2284, 3, 2458, 2, true, true, 0, 15000);
    addRow("S2 city Goburinn", S2, Rec::City, "Goburinn", -1, 2286, 3, 2460, 2, true, true, 0,
           15000);
    addRow("S2 city Hapii", S2, Rec::City, "Hapii", -1, 2288, 3, 2462, 2, true, true, 0, 15000);
    addRow("S2 city Rizard", S2, Rec::City, "Rizard", -1, 2290, 3, 2464, 2, true, true, 0, 15000);
    addRow("S2 city Sukeruton", S2, Rec::City, "Sukeruton", -1, 2292, 3, 2466, 2, true, true, 0,
           15000);
    addRow("S2 city Zonbi", S2, Rec::City, "Zonbi", -1, 2294, 3, 2468, 2, true, true, 0, 15000);
    addRow("S2 city Waito", S2, Rec::City, "Waito", -1, 2296, 3, 2470, 2, true, true, 0, 15000);
    // A save's knight is 85 bytes long instead of 80, with the same inner offsets up to Class: 763
    // + 246 * 85 + 22 = 21695.
    addRow("Save knight Unn", Save, Rec::Knight, "Unn", -1, 785, 246, 21695, 1, false, true, 0,
           255);
    addRow("Save knight Sex", Save, Rec::Knight, "Sex", -1, 786, 246, 21696, 1, false, false, 0,
           255);
    addRow("Save knight Chii", Save, Rec::Knight, "Chii", -1, 787, 246, 21697, 1, false, true, 0,
           17);
    addRow("Save knight Status", Save, Rec::Knight, "Status", -1, 789, 246, 21699, 1, false, true,
           0, 8);
    addRow("Save knight Lv", Save, Rec::Knight, "Lv", -1, 790, 246, 21700, 1, false, true, 1, 30);
    addRow("Save knight Exp", Save, Rec::Knight, "Exp", -1, 791, 246, 21701, 1, false, true, 0, 99);
    addRow("Save knight Int", Save, Rec::Knight, "Int", -1, 792, 246, 21702, 2, true, true, 0, 999);
    addRow("Save knight Offence", Save, Rec::Knight, "Offence", -1, 794, 246, 21704, 2, true, true,
           0, 999);
    addRow("Save knight Magic", Save, Rec::Knight, "Magic", -1, 796, 246, 21706, 2, true, true, 0,
           999);
    addRow("Save knight Defence", Save, Rec::Knight, "Defence", -1, 798, 246, 21708, 2, true, true,
           0, 999);
    addRow("Save knight MDefence", Save, Rec::Knight, "MDefence", -1, 800, 246, 21710, 2, true,
           true, 0, 999);
    addRow("Save knight Agi", Save, Rec::Knight, "Agi", -1, 802, 246, 21712, 2, true, true, 0, 999);
    addRow("Save knight Hp", Save, Rec::Knight, "Hp", -1, 804, 246, 21714, 2, true, true, 0, 9999);
    addRow("Save knight MaxHp", Save, Rec::Knight, "MaxHp", -1, 806, 246, 21716, 2, true, true, 0,
           9999);
    addRow("Save knight Mp", Save, Rec::Knight, "Mp", -1, 808, 246, 21718, 2, true, true, 0, 9999);
    addRow("Save knight MaxMp", Save, Rec::Knight, "MaxMp", -1, 810, 246, 21720, 2, true, true, 0,
           9999);
    addRow("Save knight KisiNo", Save, Rec::Knight, "KisiNo", -1, 812, 246, 21722, 2, true, false,
           -32768, 32767);
    addRow("Save knight Syozoku", Save, Rec::Knight, "Syozoku", -1, 814, 246, 21724, 1, false, true,
           0, 9);
    addRow("Save knight Syozai", Save, Rec::Knight, "Syozai", -1, 815, 246, 21725, 1, false, true,
           0, 22);
    addRow("Save knight Class", Save, Rec::Knight, "Class", -1, 816, 246, 21726, 1, false, true, 0,
           61);
    // Byte 76 of the record, against 70 in the scenarios. Move and Sennou both lie six bytes later
    // in a save, so the scenario offsets cannot simply be rebased.
    addRow("Save knight Move", Save, Rec::Knight, "Move", -1, 839, 246, 21749, 2, true, true, 0,
           999);
    addRow("Save knight Sennou", Save, Rec::Knight, "Sennou", -1, 842, 246, 21752, 1, false, true,
           0, 15);
    // The city fields shared with the scenarios keep their inner offsets, and only base and stride
    // change: 98194 + 21 * 2797 + 15 = 156946.
    addRow("Save city CitySyozoku", Save, Rec::City, "CitySyozoku", -1, 98209, 21, 156946, 1, false,
           true, 0, 8);
    addRow("Save city Kibo", Save, Rec::City, "Kibo", -1, 98210, 21, 156947, 1, false, true, 0,
           255);
    addRow("Save city Bougyodo", Save, Rec::City, "Bougyodo", -1, 98211, 21, 156948, 2, true, true,
           0, 800);
    addRow("Save city Money", Save, Rec::City, "Money", -1, 98213, 21, 156950, 2, false, true, 0,
           50000);
    addRow("Save city Food", Save, Rec::City, "Food", -1, 98215, 21, 156952, 2, false, true, 0,
           50000);
    addRow("Save city ChikusekiMP", Save, Rec::City, "ChikusekiMP", -1, 98217, 21, 156954, 2, false,
           true, 0, 50000);
    addRow("Save city Sensi", Save, Rec::City, "Sensi", -1, 98219, 21, 156956, 2, true, true, 0,
           15000);
    addRow("Save city Madousi", Save, Rec::City, "Madousi", -1, 98221, 21, 156958, 2, true, true, 0,
           15000);
    addRow("Save city Souryo", Save, Rec::City, "Souryo", -1, 98223, 21, 156960, 2, true, true, 0,
           15000);
    addRow("Save city Touzoku", Save, Rec::City, "Touzoku", -1, 98225, 21, 156962, 2, true, true, 0,
           15000);
    addRow("Save city Suraimu", Save, Rec::City, "Suraimu", -1, 98227, 21, 156964, 2, true, true, 0,
           15000);
    addRow("Save city Goburinn", Save, Rec::City, "Goburinn", -1, 98229, 21, 156966, 2, true, true,
           0, 15000);
    addRow("Save city Hapii", Save, Rec::City, "Hapii", -1, 98231, 21, 156968, 2, true, true, 0,
           15000);
    addRow("Save city Rizard", Save, Rec::City, "Rizard", -1, 98233, 21, 156970, 2, true, true, 0,
           15000);
    addRow("Save city Sukeruton", Save, Rec::City, "Sukeruton", -1, 98235, 21, 156972, 2, true,
           true, 0, 15000);
    addRow("Save city Zonbi", Save, Rec::City, "Zonbi", -1, 98237, 21, 156974, 2, true, true, 0,
           15000);
    addRow("Save city Waito", Save, Rec::City, "Waito", -1, 98239, 21, 156976, 2, true, true, 0,
           15000);
    // An array of two-byte elements from byte 67 of the city's record. Slots 0 and 1 fix the start
    // and the spacing.
    addRow("Save city SyozokuKisiNo[0]", Save, Rec::City, "SyozokuKisiNo", 0, 98261, 21, 156998, 2,
           true, true, 0, 333);
    addRow("Save city SyozokuKisiNo[1]", Save, Rec::City, "SyozokuKisiNo", 1, 98263, 21, 157000, 2,
           true, true, 0, 333);
    // A high slot shows that the spacing holds: 67 + 79 * 2 = 225, and 98194 + 225 = 98419.
    addRow("Save city SyozokuKisiNo[79]", Save, Rec::City, "SyozokuKisiNo", 79, 98419, 21, 157156,
           2, true, true, 0, 333);
    // One-byte elements from byte 47 of a country's record, so slot 126 lies at 159728 + 47 + 126
    // = 159901.
    addRow("Save country Item[0]", Save, Rec::Country, "Item", 0, 159775, 9, 163978, 1, false, true,
           0, 255);
    addRow("Save country Item[1]", Save, Rec::Country, "Item", 1, 159776, 9, 163979, 1, false, true,
           0, 255);
    addRow("Save country Item[126]", Save, Rec::Country, "Item", 126, 159901, 9, 164104, 1, false,
           true, 0, 255);
    // The only four-byte field. It starts at byte 459 of the record, and in country 9 it covers
    // 164390 to 164393, the highest bytes any row touches.
    addRow("Save country NaiseiF", Save, Rec::Country, "NaiseiF", -1, 160187, 9, 164390, 4, false,
           true, 0, 1);
    // A global field exists once, so there is no later record. Only the first pattern is checked,
    // and isSigned plays no part.
    addRow("Save global YYYY", Save, Rec::Global, "YYYY", -1, 60, -1, -1, 2, true, true, 0, 9999);
    addRow("Save global MM", Save, Rec::Global, "MM", -1, 62, -1, -1, 1, false, true, 1, 12);
    addRow("Save global PlayCountry", Save, Rec::Global, "PlayCountry", -1, 69, -1, -1, 1, false,
           true, 0, 8);
}

// Runs one row in three steps: image to model, model to a second image, then the limits. A failed
// check returns at once, so the later steps may rely on the earlier ones.
void TestLayout::everyField() {
    QFETCH(int, kind);
    QFETCH(int, rec);
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(qint64, offset0);
    QFETCH(int, later);
    QFETCH(qint64, offsetLater);
    QFETCH(int, width);
    QFETCH(bool, isSigned);
    QFETCH(bool, written);
    QFETCH(int, min);
    QFETCH(int, max);
    const auto fileKind = static_cast<DataFileKind>(kind);
    const auto record = static_cast<Rec>(rec);

    QByteArray image(imageSize(fileKind), '\0');
    // Countries are read up to the first empty name: name all ten.
    if (fileKind == Save)
        for (int c = 0; c < 10; ++c)
            poke(image, 159728 + 467 * c, QByteArray("C") + QByteArray::number(c));
    // Poked after the country names, which take two bytes at the start of each record and so do
    // not overlap any tested field.
    poke(image, offset0, firstPattern(width));
    if (later >= 0)
        poke(image, offsetLater, secondPattern(width));

    EditModel model;
    // The returned value is dropped, and the checks below go by what has landed in the model.
    static_cast<void>(DecodeDataFile(model, image, fileKind));
    // The pointer is checked once, for record 0. The calls for other records of the same field are
    // dereferenced directly.
    const int* read0 = modelValue(model, record, name, slot, 0);
    QVERIFY2(read0, "the test names a field the model lacks");
    QCOMPARE(*read0, firstValue(width));
    if (later >= 0) {
        // This also tests the stride: a wrong record length would pick up zeros or other bytes
        // instead of the second pattern.
        QCOMPARE(*modelValue(model, record, name, slot, later), secondValue(width, isSigned));
        // A neighbour of each record stays untouched by the poke.
        QCOMPARE(*modelValue(model, record, name, slot, 1), 0);
    }

    // Written back onto zeros, only the field's bytes are set, to what was read.
    QByteArray expected(image.size(), '\0');
    // Expected starts from zeros, not from the input image, so the country names poked above must
    // not turn up in the output either. Fields that were read as zero must leave zeros behind.
    if (written) {
        poke(expected, offset0, firstPattern(width));
        // A clear facility flag is never written: its bytes stay as they were.
        if (later >= 0 && width != 4)
            poke(expected, offsetLater, secondPattern(width));
    }
    // The writer works on an existing image of full length. The buffer operates on out itself, so
    // the result is there to compare once the write is done.
    QByteArray out(image.size(), '\0');
    QBuffer device(&out);
    QVERIFY(device.open(QIODevice::ReadWrite));
    // WriteDataFile is given no kind of its own, so the model must carry it before the call.
    model.DataFileKind = fileKind;
    const Status status = WriteDataFile(model, device, QStringLiteral("fixture"));
    // The conditional asks for error() only after a failure, even where the macro evaluates its
    // message on success.
    QVERIFY2(status.ok(), qPrintable(status.ok() ? QString() : DescribeWithPath(status.error())));
    device.close();
    // Equal lengths come first, because differences looks no further than the shorter image.
    QCOMPARE(out.size(), expected.size());
    // Comparing against an empty list makes a failure show the offsets that are wrong.
    QCOMPARE(differences(out, expected), QList<qint64>());

    // Independent of the images: the limits in the code's tables are compared with the ones typed
    // in the row.
    const auto limits = tableLimits(record, name);
    QVERIFY2(limits, "the field table lacks the field");
    QCOMPARE(limits->first, min);
    QCOMPARE(limits->second, max);
}

// Supplies a main function with a core application and no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
