// The schema of each record kind against what is typed here from the layout and the pages: a
// field's place in the file, its caption, pick list and "Max", the derived scale, the record
// counts, and that every field reaches the member of the model that its name says.
#include <memory>

#include <QTest>

#include "datafile/fieldrules.h"
#include "codes/codes.h"
#include "datafile/schema.h"
#include "support/modelfields.h"

using namespace vn2;

// Checks the schema tables against values written out by hand, so a wrong offset, caption, group
// or member binding fails under the name of its row. Most tests come as a pair: a function ending
// in _data fills a table, and its partner runs once per row, fetches the columns by name and type,
// finds the field with fieldIndex, then compares one property of it. Fields are looked up by name
// and slot, not by a fixed index, so reordering a schema's fields does not break the rows. Models
// are built fresh inside the tests that need them, so no state passes from one test to another.
// The enums are declared as metatypes because QtTest stores the table cells as typed data that
// QFETCH reads back.
Q_DECLARE_METATYPE(vn2::RecordKind)
Q_DECLARE_METATYPE(vn2::DataFileKind)
Q_DECLARE_METATYPE(vn2::PickSource)

namespace {

constexpr auto S1 = DataFileKind::Scenario1;
constexpr auto S2 = DataFileKind::Scenario2;
constexpr auto Save = DataFileKind::Save;

// The length is passed along with the pointer, so the name need not end in a null character.
QString nameOf(const FieldSchema& f) {
    return QString::fromLatin1(f.name.data(), static_cast<qsizetype>(f.name.size()));
}

// Translates the schema's kind into the test support's own enum. Global breaks out to the final
// return, which gives each path a value; a new kind added without a case here would also come out
// as Global.
test::Rec recOf(RecordKind kind) {
    switch (kind) {
    case RecordKind::Knight:
        return test::Rec::Knight;
    case RecordKind::City:
        return test::Rec::City;
    case RecordKind::Country:
        return test::Rec::Country;
    case RecordKind::Global:
        break;
    }
    return test::Rec::Global;
}

// Slot is -1 for a field that is not part of an array. A name or slot that is not found gives -1,
// as fieldIndexMisses checks.
int indexOf(RecordKind kind, const char* name, int slot) {
    return SchemaOf(kind).fieldIndex(name, slot);
}

} // namespace

// QtTest runs the private slots as tests in the order declared, and takes X_data as the table for
// X. Renaming one of a pair therefore means renaming the other. countryListsNameTheFilesCountries
// has no table and runs once.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void fieldOffset_data();
    void fieldOffset();
    void everyFieldReachesItsMember_data();
    void everyFieldReachesItsMember();
    void caption_data();
    void caption();
    void maxGroup_data();
    void maxGroup();
    void maxGroupMembers_data();
    void maxGroupMembers();
    void pickSource_data();
    void pickSource();
    void pickItems_data();
    void pickItems();
    void countryListsNameTheFilesCountries();
    void derivedScale_data();
    void derivedScale();
    void recordCounts_data();
    void recordCounts();
    void fieldIndexMisses_data();
    void fieldIndexMisses();
    void saveOnly_data();
    void saveOnly();
};

// Expected offsets are spelt as base + record * stride + place in the record, so a failing row
// shows which part is off. Scenario records are 80 bytes for a knight and 58 for a city; a save
// uses 85 and 2797. A row from the far end of a table catches a wrong stride that record 0 would
// hide.
void TestSchema::fieldOffset_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<qint64>("offset");
    const auto K = RecordKind::Knight;
    const auto C = RecordKind::City;
    const auto N = RecordKind::Country;
    const auto G = RecordKind::Global;
    // Record 0 tests the base and the field's place alone: 8787 + 22 = 8809.
    QTest::newRow("S1 knight 0 Unn") << K << S1 << 0 << "Unn" << -1 << qint64(8787 + 22);
    // Knight 246 is the last of 247: 8247 + 19680 + 73 = 28000.
    QTest::newRow("S2 knight 246 Sennou")
        << K << S2 << 246 << "Sennou" << -1 << qint64(8247 + 246 * 80 + 73);
    QTest::newRow("save knight 17 Offence")
        << K << Save << 17 << "Offence" << -1 << qint64(763 + 17 * 85 + 31);
    // Move lies at 70 in a scenario's record and at 76 in a save's, so the place of a field
    // depends on the file kind as well as the base and stride do.
    QTest::newRow("S1 knight 3 Move") << K << S1 << 3 << "Move" << -1 << qint64(8787 + 3 * 80 + 70);
    QTest::newRow("save knight 3 Move")
        << K << Save << 3 << "Move" << -1 << qint64(763 + 3 * 85 + 76);
    QTest::newRow("save knight 246 Sennou")
        << K << Save << 246 << "Sennou" << -1 << qint64(763 + 246 * 85 + 79);
    QTest::newRow("S1 city 21 Waito")
        << C << S1 << 21 << "Waito" << -1 << qint64(2791 + 21 * 58 + 45);
    QTest::newRow("S2 city 1 Money") << C << S2 << 1 << "Money" << -1 << qint64(2251 + 58 + 19);
    QTest::newRow("save city 2 Bougyodo")
        << C << Save << 2 << "Bougyodo" << -1 << qint64(98194 + 2 * 2797 + 17);
    // Roster slots are two bytes wide, so slot 5 starts 10 bytes after slot 0, which is at 67 in
    // the city's record.
    QTest::newRow("save city 3 slot 5")
        << C << Save << 3 << "SyozokuKisiNo" << 5 << qint64(98194 + 3 * 2797 + 67 + 10);
    // The last slot of the last city: 98194 + 58737 + 67 + 158 = 157156. The 22 city records end
    // at 98194 + 22 * 2797 = 159728, which is where the country rows below start.
    QTest::newRow("save city 21 slot 79")
        << C << Save << 21 << "SyozokuKisiNo" << 79 << qint64(98194 + 21 * 2797 + 67 + 158);
    QTest::newRow("country 0 item 0") << N << Save << 0 << "Item" << 0 << qint64(159728 + 47);
    // Items are one byte each, so the slot is added unscaled: 159728 + 4203 + 47 + 126 = 164104.
    QTest::newRow("country 9 item 126")
        << N << Save << 9 << "Item" << 126 << qint64(159728 + 9 * 467 + 47 + 126);
    QTest::newRow("country 2 NaiseiF")
        << N << Save << 2 << "NaiseiF" << -1 << qint64(159728 + 2 * 467 + 459);
    // The globals are a single record, so record is 0 and the offset is a plain position in the
    // save.
    QTest::newRow("YYYY") << G << Save << 0 << "YYYY" << -1 << qint64(60);
    QTest::newRow("MM") << G << Save << 0 << "MM" << -1 << qint64(62);
    QTest::newRow("PlayCountry") << G << Save << 0 << "PlayCountry" << -1 << qint64(69);
}

// The index is checked first because a miss returns -1, which is no valid field to ask an offset
// for.
void TestSchema::fieldOffset() {
    QFETCH(RecordKind, kind);
    QFETCH(DataFileKind, file);
    QFETCH(int, record);
    QFETCH(QString, field);
    QFETCH(int, slot);
    QFETCH(qint64, offset);
    const int i = SchemaOf(kind).fieldIndex(field.toStdString(), slot);
    QVERIFY(i >= 0);
    QCOMPARE(SchemaOf(kind).fieldOffset(file, record, i), offset);
}

void TestSchema::everyFieldReachesItsMember_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::newRow("knights") << RecordKind::Knight;
    QTest::newRow("cities") << RecordKind::City;
    QTest::newRow("countries") << RecordKind::Country;
    QTest::newRow("global") << RecordKind::Global;
}

// setValue and value go to the member the field's name names (spelt out by hand in the test
// support), and to no other.
void TestSchema::everyFieldReachesItsMember() {
    QFETCH(RecordKind, kind);
    const RecordSchema& s = SchemaOf(kind);
    QCOMPARE(s.kind, kind);
    // Record 3 shows up a binding that ignores the record number and writes to record 0. The
    // globals have no other record than 0.
    const int record = kind == RecordKind::Global ? 0 : 3;
    // Two models start out equal and get the same writes, one through the schema and one through
    // the hand-written member lookup. They are kept for the whole loop, so each comparison also
    // covers the fields written before.
    auto model = std::make_unique<EditModel>();
    auto expected = std::make_unique<EditModel>();
    for (int i = 0; i < static_cast<int>(s.fields.size()); ++i) {
        const FieldSchema& f = s.fields[static_cast<std::size_t>(i)];
        // Label for a failure, such as Item[5], or Offence[-1] for a field without slots.
        const QString what = QStringLiteral("%1[%2]").arg(nameOf(f)).arg(f.slot);
        // The pointer leads into the expected model and is null when the support code has no
        // member for that name and slot. The check below must come before the write through it.
        int* member = test::modelValue(*expected, recOf(kind), nameOf(f), f.slot, record);
        QVERIFY2(member, qPrintable(what));
        // The value differs for each field, so two fields bound to one member cannot pass. If
        // fields 4 and 7 shared one, writing 1007 would overwrite the 1004 that the expected model
        // still holds. The values go past 255, so the test also needs setValue to store what it is
        // given without limiting it.
        const int v = 1000 + i;
        *member = v;
        s.setValue(*model, record, i, v);
        // Whole arrays are compared, not just the member written, which is how a stray write to
        // another field, record or kind is found.
        QVERIFY2(model->knights == expected->knights && model->cities == expected->cities &&
                     model->countries == expected->countries && model->global == expected->global,
                 qPrintable(what));
        // Reading is checked apart from writing: the comparison above proves the right member was
        // set, this one that value reads from it.
        QCOMPARE(s.value(*model, record, i), v);
    }
}

// QtTest turns a string literal streamed into a row into a QString, reading it as UTF-8. The
// caption columns are therefore QString, and the file has to stay saved as UTF-8.
void TestSchema::caption_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("caption");
    const auto K = RecordKind::Knight;
    const auto C = RecordKind::City;
    const auto N = RecordKind::Country;
    const auto G = RecordKind::Global;
    QTest::newRow("Lv") << K << "Lv" << -1 << "LV";
    QTest::newRow("Offence") << K << "Offence" << -1 << "攻撃力";
    QTest::newRow("MDefence") << K << "MDefence" << -1 << "魔法防御";
    QTest::newRow("Hp") << K << "Hp" << -1 << "現在HP";
    QTest::newRow("Sennou") << K << "Sennou" << -1 << "洗脳？";
    QTest::newRow("Syozai") << K << "Syozai" << -1 << "所属都市";
    QTest::newRow("Syozoku") << K << "Syozoku" << -1 << "所属国";
    QTest::newRow("KisiNo") << K << "KisiNo" << -1 << "騎士No";
    QTest::newRow("Sex") << K << "Sex" << -1 << "性別";
    QTest::newRow("CitySyozoku") << C << "CitySyozoku" << -1 << "所属国";
    QTest::newRow("Kibo") << C << "Kibo" << -1 << "規模";
    QTest::newRow("ChikusekiMP") << C << "ChikusekiMP" << -1 << "蓄積魔法力";
    QTest::newRow("Rizard") << C << "Rizard" << -1 << "リザードマン系";
    // Captions count roster slots from 1 while the schema counts from 0, so slot 79 reads as No
    // 80.
    QTest::newRow("slot 0") << C << "SyozokuKisiNo" << 0 << "所属騎士No 1";
    QTest::newRow("slot 79") << C << "SyozokuKisiNo" << 79 << "所属騎士No 80";
    // The slots of Item do not share a numbered caption: each has the name of its item. The first
    // and last slots, 0 and 126, pin both ends of that list.
    QTest::newRow("item 0") << N << "Item" << 0 << "ブロードソード";
    QTest::newRow("item 72") << N << "Item" << 72 << "サークレット";
    QTest::newRow("item 126") << N << "Item" << 126 << "闇の結晶";
    QTest::newRow("NaiseiF") << N << "NaiseiF" << -1 << "すべての施設変換を可能にする";
    QTest::newRow("YYYY") << G << "YYYY" << -1 << "年";
    QTest::newRow("MM") << G << "MM" << -1 << "月";
    QTest::newRow("PlayCountry") << G << "PlayCountry" << -1 << "プレイ国";
}

void TestSchema::caption() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, field);
    QFETCH(int, slot);
    QFETCH(QString, caption);
    const int i = SchemaOf(kind).fieldIndex(field.toStdString(), slot);
    // Without this stop a miss of -1 would be cast to a huge unsigned index below.
    QVERIFY(i >= 0);
    QCOMPARE(SchemaOf(kind).fields[static_cast<std::size_t>(i)].caption(), caption);
}

// The maximum belongs to the field, not to the button: cmdExp sets Lv to 30 but Exp to 99, and
// cmdCity uses 800 for one field and 50000 for another.
void TestSchema::maxGroup_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("button"); // empty: no "Max" fills it
    QTest::addColumn<int>("value");
    const auto K = RecordKind::Knight;
    const auto C = RecordKind::City;
    const auto N = RecordKind::Country;
    const auto G = RecordKind::Global;
    QTest::newRow("Lv") << K << "Lv" << -1 << "cmdExp" << 30;
    QTest::newRow("Exp") << K << "Exp" << -1 << "cmdExp" << 99;
    QTest::newRow("Hp") << K << "Hp" << -1 << "cmdHpMp" << 9999;
    QTest::newRow("MaxMp") << K << "MaxMp" << -1 << "cmdHpMp" << 9999;
    QTest::newRow("Offence to 255, not 999") << K << "Offence" << -1 << "cmdStatus" << 255;
    QTest::newRow("Move") << K << "Move" << -1 << "cmdStatus" << 255;
    QTest::newRow("Unn") << K << "Unn" << -1 << "cmdStatus" << 255;
    QTest::newRow("Sennou") << K << "Sennou" << -1 << "" << 0;
    QTest::newRow("Class") << K << "Class" << -1 << "" << 0;
    QTest::newRow("Bougyodo") << C << "Bougyodo" << -1 << "cmdCity" << 800;
    QTest::newRow("Money") << C << "Money" << -1 << "cmdCity" << 50000;
    QTest::newRow("Touzoku") << C << "Touzoku" << -1 << "cmdHeika" << 15000;
    QTest::newRow("Suraimu") << C << "Suraimu" << -1 << "cmdHeika2" << 15000;
    QTest::newRow("Kibo") << C << "Kibo" << -1 << "" << 0;
    QTest::newRow("slot 0") << C << "SyozokuKisiNo" << 0 << "" << 0;
    QTest::newRow("item 0") << N << "Item" << 0 << "cmdItemMax" << 255;
    QTest::newRow("item 5") << N << "Item" << 5 << "cmdItemMax" << 255;
    // Slots 5 and 6 sit on either side of a boundary: 5 is filled by the button, 6 is one of the
    // eight fixed items that it leaves alone.
    QTest::newRow("fixed item 6") << N << "Item" << 6 << "" << 0;
    QTest::newRow("fixed item 86") << N << "Item" << 86 << "" << 0;
    QTest::newRow("item 126") << N << "Item" << 126 << "cmdItemMax" << 255;
    QTest::newRow("NaiseiF") << N << "NaiseiF" << -1 << "" << 0;
    QTest::newRow("MM") << G << "MM" << -1 << "" << 0;
}

void TestSchema::maxGroup() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, field);
    QFETCH(int, slot);
    QFETCH(QString, button);
    QFETCH(int, value);
    const RecordSchema& s = SchemaOf(kind);
    const int i = s.fieldIndex(field.toStdString(), slot);
    QVERIFY(i >= 0);
    const FieldSchema& f = s.fields[static_cast<std::size_t>(i)];
    // A field outside the groups has maxGroup -1. The row's value is not compared then, so its 0
    // is only a filler.
    if (button.isEmpty()) {
        QCOMPARE(f.maxGroup, -1);
        return;
    }
    // maxGroup is an index into the maxGroups of the same schema, so the range is checked before
    // it is used. The group is then compared by its object name, which leaves the order of the
    // groups free to change.
    QVERIFY(f.maxGroup >= 0 && f.maxGroup < static_cast<int>(s.maxGroups.size()));
    const std::string_view name = s.maxGroups[static_cast<std::size_t>(f.maxGroup)].objectName;
    QCOMPARE(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), button);
    QCOMPARE(f.maxValue, value);
}

void TestSchema::maxGroupMembers_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("count");
    QTest::newRow("cmdExp") << RecordKind::Knight << "cmdExp" << 2;
    QTest::newRow("cmdHpMp") << RecordKind::Knight << "cmdHpMp" << 4;
    QTest::newRow("cmdStatus") << RecordKind::Knight << "cmdStatus" << 8;
    QTest::newRow("cmdCity") << RecordKind::City << "cmdCity" << 4;
    QTest::newRow("cmdHeika") << RecordKind::City << "cmdHeika" << 4;
    QTest::newRow("cmdHeika2") << RecordKind::City << "cmdHeika2" << 7;
    // Item has slots 0 to 126, so 127 - 8 = 119 fields are expected in the group.
    QTest::newRow("cmdItemMax: all but the 8 fixed")
        << RecordKind::Country << "cmdItemMax" << 127 - 8;
}

// Each button fills exactly its fields: a field left out of a group, or put in two, shows here.
void TestSchema::maxGroupMembers() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, button);
    QFETCH(int, count);
    const RecordSchema& s = SchemaOf(kind);
    // The group's index is looked up by name, since the fields refer to their group by index.
    // Staying at -1 means the schema has no such button; counting with -1 would count the fields
    // that belong to no group.
    int group = -1;
    for (std::size_t g = 0; g < s.maxGroups.size(); ++g)
        if (QString::fromLatin1(s.maxGroups[g].objectName.data(),
                                static_cast<qsizetype>(s.maxGroups[g].objectName.size())) == button)
            group = static_cast<int>(g);
    QVERIFY(group >= 0);
    int members = 0;
    for (const FieldSchema& f : s.fields)
        members += f.maxGroup == group ? 1 : 0;
    QCOMPARE(members, count);
}

void TestSchema::pickSource_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<PickSource>("source");
    const auto K = RecordKind::Knight;
    QTest::newRow("Chii") << K << "Chii" << PickSource::Chii;
    QTest::newRow("Status") << K << "Status" << PickSource::Status;
    QTest::newRow("Class") << K << "Class" << PickSource::Class;
    // A knight's country and a city's owner use different sources. The pickItems rows show why it
    // matters: Country ends with an entry for unknown, RealCountry does not.
    QTest::newRow("Syozoku") << K << "Syozoku" << PickSource::Country;
    QTest::newRow("Syozai") << K << "Syozai" << PickSource::City;
    QTest::newRow("Lv") << K << "Lv" << PickSource::None;
    QTest::newRow("CitySyozoku") << RecordKind::City << "CitySyozoku" << PickSource::RealCountry;
    QTest::newRow("PlayCountry") << RecordKind::Global << "PlayCountry" << PickSource::PlayCountry;
    QTest::newRow("MM") << RecordKind::Global << "MM" << PickSource::None;
}

void TestSchema::pickSource() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, field);
    QFETCH(PickSource, source);
    // The slot is left out here, which finds the fields that are not arrays.
    const int i = SchemaOf(kind).fieldIndex(field.toStdString());
    QVERIFY(i >= 0);
    const FieldSchema& f = SchemaOf(kind).fields[static_cast<std::size_t>(i)];
    QCOMPARE(f.pick, source);
    // A pick list edits the field; a number field is never a pick list.
    QCOMPARE(f.edit == Edit::Pick, source != PickSource::None);
}

void TestSchema::pickItems_data() {
    QTest::addColumn<PickSource>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastCode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Codes run from 0, so in this row 18 items end at code 17. The row checks the length and both
    // ends of the list, not each name between them.
    QTest::newRow("Chii") << PickSource::Chii << 18 << 17 << "国王"
                          << "なし";
    QTest::newRow("Status") << PickSource::Status << 9 << 8 << "未登場"
                            << "不明";
    QTest::newRow("Class") << PickSource::Class << 62 << 61 << "戦士"
                           << "邪神";
    // Nine countries plus the entry for unknown give ten items. The two rows after it have the
    // nine countries only, and the player's list shows bare names without the number prefix.
    QTest::newRow("knight's country") << PickSource::Country << 10 << 9 << "00:ディナール王国"
                                      << "09:不明";
    QTest::newRow("city's owner") << PickSource::RealCountry << 9 << 8 << "00:ディナール王国"
                                  << "08:メトーペ";
    QTest::newRow("player's country") << PickSource::PlayCountry << 9 << 8 << "ディナール王国"
                                      << "メトーペ";
    // The 22 cities take codes 0 to 21 and the closing entry has code 22. Its label reads 23, so
    // the code has to be taken from the item's first member and not read out of the text.
    QTest::newRow("city: the file's names, then unknown")
        << PickSource::City << 23 << 22 << "00:港町"
        << "23:不明";
    QTest::newRow("none") << PickSource::None << 0 << -1 << ""
                          << "";
}

// A save's country lists name the countries it holds by their own names, the rest and a
// scenario's by the code table's.
void TestSchema::countryListsNameTheFilesCountries() {
    auto save = std::make_unique<EditModel>();
    save->DataFileKind = DataFileKind::Save;
    // Countries 0 to 2 count as held by the save, so code 3 is the first to fall back on the code
    // table.
    save->countryCount = 3;
    save->countries[1].CountryName = QStringLiteral("乙国");
    save->countries[2].CountryName = QStringLiteral("丙国");
    QCOMPARE(PickItems(PickSource::Country, *save)[1].second, QStringLiteral("01:乙国"));
    QCOMPARE(PickItems(PickSource::RealCountry, *save)[2].second, QStringLiteral("02:丙国"));
    QCOMPARE(PickItems(PickSource::PlayCountry, *save)[2].second, QStringLiteral("丙国"));
    QCOMPARE(PickItems(PickSource::Country, *save)[3].second,
             QStringLiteral("03:") + GetCountryName(3));
    // The entry for unknown keeps code 9 however few countries the save holds, because the list is
    // not shortened to countryCount.
    QCOMPARE(PickItems(PickSource::Country, *save)[9].second, QStringLiteral("09:不明"));
    // The copy keeps the names and the count of 3, and only the kind differs. Country 1 going back
    // to the table's name proves that the file kind decides, not what is left in the model.
    auto scenario = std::make_unique<EditModel>(*save);
    scenario->DataFileKind = DataFileKind::Scenario1;
    QCOMPARE(PickItems(PickSource::Country, *scenario)[1].second,
             QStringLiteral("01:") + GetCountryName(1));
}

void TestSchema::pickItems() {
    QFETCH(PickSource, source);
    QFETCH(int, count);
    QFETCH(int, lastCode);
    QFETCH(QString, first);
    QFETCH(QString, last);
    auto model = std::make_unique<EditModel>();
    // City names come from the model, so the first and last of the 22 cities are named here to be
    // found in the list.
    model->cities[0].CityName = QStringLiteral("港町");
    model->cities[21].CityName = QStringLiteral("北の砦");
    const auto items = PickItems(source, *model);
    QCOMPARE(static_cast<int>(items.size()), count);
    // An empty list has no front or back to read, so the row for None ends here and its lastCode
    // of -1 is not compared.
    if (count == 0)
        return;
    QCOMPARE(items.front().first, 0);
    QCOMPARE(items.front().second, first);
    QCOMPARE(items.back().first, lastCode);
    QCOMPARE(items.back().second, last);
    // City 21 is the last real one, just before the entry for unknown, so the back of the list
    // does not cover it.
    if (source == PickSource::City)
        QCOMPARE(items[21].second, QStringLiteral("21:北の砦"));
}

// The scale is the defence divided by 100, rounded down, and at least 1: 199 gives 1, 200 gives 2,
// and 0 is lifted to 1. The top row uses 800, the value that cmdCity fills in, which gives 8.
void TestSchema::derivedScale_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("scale"); // -1: nothing derived
    const auto C = RecordKind::City;
    QTest::newRow("defence 0: scale 1") << C << "Bougyodo" << 0 << 1;
    QTest::newRow("defence 99: scale 1") << C << "Bougyodo" << 99 << 1;
    QTest::newRow("defence 199: scale 1") << C << "Bougyodo" << 199 << 1;
    QTest::newRow("defence 200: scale 2") << C << "Bougyodo" << 200 << 2;
    QTest::newRow("defence 800: scale 8") << C << "Bougyodo" << 800 << 8;
    QTest::newRow("money derives nothing") << C << "Money" << 300 << -1;
    // The kind matters as well as the field: a knight's Defence of 300 changes no other field.
    QTest::newRow("knight's defence derives nothing")
        << RecordKind::Knight << "Defence" << 300 << -1;
}

void TestSchema::derivedScale() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(int, scale);
    // DerivedChanges takes no model; it returns pairs of field index and new value, so storing
    // them is left to its caller.
    const auto changes =
        DerivedChanges(kind, SchemaOf(kind).fieldIndex(field.toStdString()), value);
    if (scale < 0) {
        QVERIFY(changes.empty());
        return;
    }
    // QCOMPARE leaves the test on failure, so the element below is read only when there is exactly
    // one change.
    QCOMPARE(changes.size(), std::size_t(1));
    QCOMPARE(changes[0].first, indexOf(RecordKind::City, "Kibo", -1));
    QCOMPARE(changes[0].second, scale);
}

void TestSchema::recordCounts_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<int>("count");
    QTest::newRow("S1 knights") << RecordKind::Knight << S1 << 247;
    QTest::newRow("save knights") << RecordKind::Knight << Save << 247;
    QTest::newRow("S2 cities") << RecordKind::City << S2 << 22;
    QTest::newRow("save cities") << RecordKind::City << Save << 22;
    // The country count is the one number here that comes from the model; the others follow from
    // the record kind and the file kind. A scenario has neither countries nor globals, so both
    // give 0.
    QTest::newRow("save countries: as read") << RecordKind::Country << Save << 6;
    QTest::newRow("S1 countries") << RecordKind::Country << S1 << 0;
    QTest::newRow("save global") << RecordKind::Global << Save << 1;
    QTest::newRow("S2 global") << RecordKind::Global << S2 << 0;
}

void TestSchema::recordCounts() {
    QFETCH(RecordKind, kind);
    QFETCH(DataFileKind, file);
    QFETCH(int, count);
    auto model = std::make_unique<EditModel>();
    model->DataFileKind = file;
    // Set for each row, so the scenario row proves that the 6 is ignored there instead of merely
    // being absent.
    model->countryCount = 6; // left from an earlier save file when the kind has no countries
    QCOMPARE(SchemaOf(kind).recordCount(*model), count);
}

void TestSchema::fieldIndexMisses_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::newRow("unknown name") << RecordKind::Knight << "Offense" << -1;
    QTest::newRow("a name is no value field") << RecordKind::Knight << "Name" << -1;
    QTest::newRow("another kind's field") << RecordKind::City << "Offence" << -1;
    // A slot must match exactly: a plain field is found only with -1 and an array field only with
    // a real slot. Slot 0 is not a synonym for no slot.
    QTest::newRow("a scalar with a slot") << RecordKind::Knight << "Offence" << 0;
    QTest::newRow("an array without a slot") << RecordKind::Country << "Item" << -1;
    // Valid slots are 0 to 126 for Item and 0 to 79 for SyozokuKisiNo, so 127 and 80 are the first
    // ones past the end.
    QTest::newRow("slot past the end") << RecordKind::Country << "Item" << 127;
    QTest::newRow("slot 80 of 80") << RecordKind::City << "SyozokuKisiNo" << 80;
}

void TestSchema::fieldIndexMisses() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, field);
    QFETCH(int, slot);
    QCOMPARE(SchemaOf(kind).fieldIndex(field.toStdString(), slot), -1);
}

// False marks a field that scenarios hold too, even where its offset differs, as with Move. The
// roster slots are true: they start at byte 67 of a save's city record, past the end of a
// scenario's 58 bytes.
void TestSchema::saveOnly_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("saveOnly");
    QTest::newRow("knight Move") << RecordKind::Knight << "Move" << -1 << false;
    QTest::newRow("city Money") << RecordKind::City << "Money" << -1 << false;
    QTest::newRow("city slot 0") << RecordKind::City << "SyozokuKisiNo" << 0 << true;
    QTest::newRow("item 3") << RecordKind::Country << "Item" << 3 << true;
    QTest::newRow("NaiseiF") << RecordKind::Country << "NaiseiF" << -1 << true;
    QTest::newRow("YYYY") << RecordKind::Global << "YYYY" << -1 << true;
}

void TestSchema::saveOnly() {
    QFETCH(RecordKind, kind);
    QFETCH(QString, field);
    QFETCH(int, slot);
    QFETCH(bool, saveOnly);
    const int i = SchemaOf(kind).fieldIndex(field.toStdString(), slot);
    QVERIFY(i >= 0);
    QCOMPARE(SchemaOf(kind).fields[static_cast<std::size_t>(i)].saveOnly, saveOnly);
}

// Runs the tests under QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
