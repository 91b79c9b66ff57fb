// The three pages on a model made in memory: select protocol, commit and show, the "Max" buttons.
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include "codes/codes.h"
#include "pages/citypage.h"
#include "pages/countrypage.h"
#include "pages/items.h"
#include "pages/knightpage.h"
#include "pages/picklists.h"
#include "platform/metrics.h"

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;
using namespace vn2::pages;

namespace {

// A model like one just read: every record named, values inside the limits unless a test says.
EditModel makeModel() {
    EditModel m;
    for (int i = 0; i < KnightCount; ++i) {
        Knight& k = m.knights[static_cast<std::size_t>(i)];
        k.Name = QStringLiteral("騎士%1").arg(i);
        k.Lv = 1 + i % 30;
        k.Exp = i % 100;
        k.Offence = 100 + i;
        k.Hp = 1000 + i;
        k.Chii = i % 18;
        k.Status = i % 9;
        k.Class = i % 62;
        k.Syozai = i % 23;
        k.Syozoku = i % 10;
        k.Sex = i % 2;
        k.KisiNo = i + 1;
        k.Sennou = i % 16;
    }
    for (int i = 0; i < CityCount; ++i) {
        City& c = m.cities[static_cast<std::size_t>(i)];
        c.CityName = QStringLiteral("都市%1").arg(i);
        c.Bougyodo = 100 + 30 * i;
        c.Kibo = ScaleFromDefence(c.Bougyodo);
        c.Money = 1000 * i;
        c.CitySyozoku = i % 9;
        c.Sensi = 10 * i;
        for (int k = 0; k < KisiSlotCount; ++k)
            c.SyozokuKisiNo[static_cast<std::size_t>(k)] = (i * 7 + k) % 300;
    }
    m.countryCount = 5;
    for (int i = 0; i < CountryCount; ++i) {
        Country& c = m.countries[static_cast<std::size_t>(i)];
        c.CountryName = QStringLiteral("国%1").arg(i);
        for (int j = 0; j < ItemCount; ++j)
            c.Item[static_cast<std::size_t>(j)] = (i + j) % 200;
    }
    return m;
}

// The lists as the load command fills them.
void fillKnightLists(KnightPage& page, const EditModel& m) {
    FillChiiList(*cmb(page, "cmbChii"));
    FillStatusList(*cmb(page, "cmbStatus"));
    FillClassList(*cmb(page, "cmbClass"));
    FillSyozokuList(*cmb(page, "cmbSyozoku"));
    for (int n = 0; n < CityCount; ++n)
        cmb(page, "cmbSyozai")->addItemWithData(m.cities[static_cast<std::size_t>(n)].CityName, n);
    cmb(page, "cmbSyozai")->addItemWithData(QStringLiteral("23:不明"), 22);
    lst(page, "lstMan")->clearEntries();
    for (int i = 0; i < KnightCount; ++i)
        lst(page, "lstMan")->addEntry(m.knights[static_cast<std::size_t>(i)].Name, i);
}

void fillCityLists(CityPage& page, const EditModel& m) {
    FillCitySyozokuList(*cmb(page, "cmbCitySyozoku"));
    lst(page, "lstCity")->clearEntries();
    for (int i = 0; i < CityCount; ++i)
        lst(page, "lstCity")->addEntry(m.cities[static_cast<std::size_t>(i)].CityName, i);
}

void fillCountryLists(CountryPage& page, const EditModel& m) {
    FillPlayCountryList(*cmb(page, "cmbPlayCountry"));
    lst(page, "lstCountry")->clearEntries();
    for (int i = 0; i < m.countryCount; ++i)
        lst(page, "lstCountry")->addEntry(m.countries[static_cast<std::size_t>(i)].CountryName, i);
}

bool sameKnights(const EditModel& a, const EditModel& b) {
    for (std::size_t i = 0; i < a.knights.size(); ++i)
        for (const auto& f : KnightFields)
            if (a.knights[i].*f.member != b.knights[i].*f.member)
                return false;
    return true;
}

} // namespace

class TestPages : public QObject {
    Q_OBJECT
private slots:
    void numberFieldsAsDesigned_data();
    void numberFieldsAsDesigned();
    void knightFirstSelectionStoresNothing();
    void knightSelectCommitsAndShows();
    void knightStoresHalvesToEven_data();
    void knightStoresHalvesToEven();
    void knightClampsOnShow_data();
    void knightClampsOnShow();
    void knightMaxButtonsOnlySetFields();
    void knightDuplicateNamesEachOwnRecord();
    void knightUnknownCodesShowNothingAndStay();
    void knightSexAndNumber();

    void cityScale_data();
    void cityScale();
    void citySameDefenceKeepsStoredScale();
    void cityClampsOnShow();
    void cityMaxButtons();
    void cityKnightNumbersSurvive();
    void cityDuplicateNamesEachOwnRecord();
    void cityUnknownCountryStays();

    void countryFixedItems();
    void countryFlagPerCountry();
    void countryDuplicatesEachOwnRecord();
    void countryIgnoresStaleEntries();
    void countryLeavesPlayDateAlone();
};

void TestPages::knightFirstSelectionStoresNothing() {
    EditModel m = makeModel();
    const EditModel before = m;
    KnightPage page(m);
    fillKnightLists(page, m);
    uct(page, "uctLv")->setValue(25); // leftovers of an earlier file in the controls
    uct(page, "uctOffence")->setValue(777);
    lst(page, "lstMan")->setListIndex(3);
    QVERIFY(sameKnights(m, before));
    QCOMPARE(page.index(), 3);
    QCOMPARE(uct(page, "uctOffence")->value(), 103.0);
    QCOMPARE(uct(page, "uctLv")->value(), 4.0);
}

void TestPages::knightSelectCommitsAndShows() {
    EditModel m = makeModel();
    KnightPage page(m);
    fillKnightLists(page, m);
    lst(page, "lstMan")->setListIndex(3);
    uct(page, "uctOffence")->setValue(300);
    cmb(page, "cmbChii")->setListIndex(17);
    cmb(page, "cmbSyozai")->setListIndex(22); // "23:不明" carries 22
    lst(page, "lstMan")->setListIndex(5);
    QCOMPARE(m.knights[3].Offence, 300);
    QCOMPARE(m.knights[3].Chii, 17);
    QCOMPARE(m.knights[3].Syozai, 22);
    QCOMPARE(page.index(), 5);
    QCOMPARE(uct(page, "uctOffence")->value(), 105.0);
    QCOMPARE(cmb(page, "cmbChii")->currentText(), GetChiiName(5));
    QCOMPARE(cmb(page, "cmbSyozai")->itemDataWord(cmb(page, "cmbSyozai")->listIndex()), 5);
    // Selecting the same entry again stores what is shown and shows it again.
    uct(page, "uctHp")->setValue(4321);
    lst(page, "lstMan")->setListIndex(5);
    QCOMPARE(m.knights[5].Hp, 4321);
    QCOMPARE(uct(page, "uctHp")->value(), 4321.0);
}

void TestPages::knightStoresHalvesToEven_data() {
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("12.5 is stored as 12") << 12.5 << 12;
    QTest::newRow("13.5 is stored as 14") << 13.5 << 14;
    QTest::newRow("12.51 is stored as 13") << 12.51 << 13;
}

void TestPages::knightStoresHalvesToEven() {
    QFETCH(double, typed);
    QFETCH(int, stored);
    EditModel m = makeModel();
    KnightPage page(m);
    fillKnightLists(page, m);
    lst(page, "lstMan")->setListIndex(0);
    uct(page, "uctMp")->setValue(typed);
    lst(page, "lstMan")->setListIndex(1);
    QCOMPARE(m.knights[0].Mp, stored);
}

void TestPages::knightClampsOnShow_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("Exp 150 shows 99") << "Exp" << 150 << 99;
    QTest::newRow("Lv 0 shows 1") << "Lv" << 0 << 1;
    QTest::newRow("Sennou 20 shows 15") << "Sennou" << 20 << 15;
    QTest::newRow("negative Int shows 0") << "Int" << -12 << 0;
    QTest::newRow("Hp 20000 shows 9999") << "Hp" << 20000 << 9999;
}

void TestPages::knightClampsOnShow() {
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(int, shown);
    EditModel m = makeModel();
    const auto it = std::find_if(KnightFields.begin(), KnightFields.end(),
                                 [&](const auto& f) { return f.name == field.toStdString(); });
    QVERIFY(it != KnightFields.end());
    m.knights[2].*it->member = stored;
    KnightPage page(m);
    fillKnightLists(page, m);
    lst(page, "lstMan")->setListIndex(2);
    auto* control = page.findChild<uctUDText*>(QStringLiteral("uct") + field);
    QVERIFY(control);
    QCOMPARE(control->value(), double(shown));
    lst(page, "lstMan")->setListIndex(4);
    QCOMPARE(m.knights[2].*it->member, shown);
}

void TestPages::knightMaxButtonsOnlySetFields() {
    EditModel m = makeModel();
    KnightPage page(m);
    fillKnightLists(page, m);
    lst(page, "lstMan")->setListIndex(8);
    const EditModel before = m;
    cmd(page, "cmdExp")->click();
    cmd(page, "cmdHpMp")->click();
    cmd(page, "cmdStatus")->click();
    QVERIFY(sameKnights(m, before));
    QCOMPARE(uct(page, "uctLv")->value(), 30.0);
    QCOMPARE(uct(page, "uctExp")->value(), 99.0);
    for (auto* f :
         {uct(page, "uctHp"), uct(page, "uctMaxHp"), uct(page, "uctMp"), uct(page, "uctMaxMp")})
        QCOMPARE(f->value(), 9999.0);
    for (auto* f : {uct(page, "uctUnn"), uct(page, "uctInt"), uct(page, "uctOffence"),
                    uct(page, "uctMagic"), uct(page, "uctDefence"), uct(page, "uctMDefence"),
                    uct(page, "uctAgi"), uct(page, "uctMove")})
        QCOMPARE(f->value(), 255.0);
    QCOMPARE(uct(page, "uctSennou")->value(), double(m.knights[8].Sennou)); // not a stat
    lst(page, "lstMan")->setListIndex(9);
    QCOMPARE(m.knights[8].Lv, 30);
    QCOMPARE(m.knights[8].MaxMp, 9999);
    QCOMPARE(m.knights[8].Move, 255);
}

void TestPages::knightDuplicateNamesEachOwnRecord() {
    EditModel m = makeModel();
    m.knights[7].Name = QStringLiteral("双子");
    m.knights[9].Name = QStringLiteral("双子");
    m.knights[200].Name.clear();
    m.knights[201].Name.clear();
    KnightPage page(m);
    fillKnightLists(page, m);
    lst(page, "lstMan")->setListIndex(9);
    QCOMPARE(page.index(), 9);
    QCOMPARE(uct(page, "uctOffence")->value(), 109.0);
    uct(page, "uctOffence")->setValue(999);
    lst(page, "lstMan")->setListIndex(201);
    QCOMPARE(page.index(), 201);
    QCOMPARE(uct(page, "uctOffence")->value(), 301.0);
    uct(page, "uctOffence")->setValue(998);
    lst(page, "lstMan")->setListIndex(200);
    QCOMPARE(page.index(), 200);
    QCOMPARE(m.knights[9].Offence, 999);
    QCOMPARE(m.knights[7].Offence, 107);
    QCOMPARE(m.knights[201].Offence, 998);
    QCOMPARE(m.knights[200].Offence, 300);
}

void TestPages::knightUnknownCodesShowNothingAndStay() {
    EditModel m = makeModel();
    m.knights[11].Chii = 20;
    m.knights[11].Status = 200;
    m.knights[11].Class = 62;
    m.knights[11].Syozai = 30;
    m.knights[11].Syozoku = 10;
    KnightPage page(m);
    fillKnightLists(page, m);
    lst(page, "lstMan")->setListIndex(10); // a knight with known codes first
    QVERIFY(cmb(page, "cmbChii")->listIndex() >= 0);
    lst(page, "lstMan")->setListIndex(11);
    for (auto* list : {cmb(page, "cmbChii"), cmb(page, "cmbStatus"), cmb(page, "cmbClass"),
                       cmb(page, "cmbSyozai"), cmb(page, "cmbSyozoku")})
        QCOMPARE(list->listIndex(), -1);
    lst(page, "lstMan")->setListIndex(12);
    QCOMPARE(m.knights[11].Chii, 20);
    QCOMPARE(m.knights[11].Status, 200);
    QCOMPARE(m.knights[11].Class, 62);
    QCOMPARE(m.knights[11].Syozai, 30);
    QCOMPARE(m.knights[11].Syozoku, 10);
    // A pick made by the user is stored.
    lst(page, "lstMan")->setListIndex(11);
    cmb(page, "cmbClass")->setListIndex(3);
    lst(page, "lstMan")->setListIndex(12);
    QCOMPARE(m.knights[11].Class, 3);
}

void TestPages::knightSexAndNumber() {
    EditModel m = makeModel();
    m.knights[0].Sex = 0;
    m.knights[1].Sex = 1;
    m.knights[2].Sex = 255;
    m.knights[2].KisiNo = -5;
    KnightPage page(m);
    fillKnightLists(page, m);
    const QStringList expected{QStringLiteral("男"), QStringLiteral("女"), QStringLiteral("女")};
    for (int i = 0; i < 3; ++i) {
        lst(page, "lstMan")->setListIndex(i);
        QCOMPARE(txt(page, "txtSex")->text(), expected[i]);
    }
    QCOMPARE(txt(page, "txtKisiNo")->text(), QStringLiteral("-5"));
    QVERIFY(txt(page, "txtSex")->isReadOnly());
    lst(page, "lstMan")->setListIndex(0);
    QCOMPARE(m.knights[2].Sex, 255);
    QCOMPARE(m.knights[2].KisiNo, -5);
}

void TestPages::cityScale_data() {
    QTest::addColumn<int>("defence");
    QTest::addColumn<QString>("scale");
    QTest::newRow("0 gives 1") << 0 << "1";
    QTest::newRow("99 gives 1") << 99 << "1";
    QTest::newRow("100 gives 1") << 100 << "1";
    QTest::newRow("199 gives 1") << 199 << "1";
    QTest::newRow("200 gives 2") << 200 << "2";
    QTest::newRow("799 gives 7") << 799 << "7";
    QTest::newRow("800 gives 8") << 800 << "8";
}

void TestPages::cityScale() {
    QFETCH(int, defence);
    QFETCH(QString, scale);
    EditModel m = makeModel();
    CityPage page(m);
    fillCityLists(page, m);
    lst(page, "lstCity")->setListIndex(0);
    uct(page, "uctBougyodo")
        ->setValue(defence == 100 ? 101 : 100); // so that setting it is a change
    uct(page, "uctBougyodo")->setValue(defence);
    QCOMPARE(txt(page, "txtKibo")->text(), scale);
    lst(page, "lstCity")->setListIndex(1);
    QCOMPARE(m.cities[0].Kibo, scale.toInt());
}

void TestPages::citySameDefenceKeepsStoredScale() {
    EditModel m = makeModel();
    m.cities[0].Bougyodo = 450;
    m.cities[1].Bougyodo = 300;
    m.cities[1].Kibo = 5;
    m.cities[2].Bougyodo = 300;
    m.cities[2].Kibo = 6;
    CityPage page(m);
    fillCityLists(page, m);
    lst(page, "lstCity")->setListIndex(0);
    lst(page, "lstCity")->setListIndex(1); // the defence text changes: the scale is derived
    QCOMPARE(txt(page, "txtKibo")->text(), QStringLiteral("3"));
    lst(page, "lstCity")->setListIndex(2); // the same defence: the stored scale stays
    QCOMPARE(txt(page, "txtKibo")->text(), QStringLiteral("6"));
    lst(page, "lstCity")->setListIndex(0);
    QCOMPARE(m.cities[1].Kibo, 3); // what was shown is stored
    QCOMPARE(m.cities[2].Kibo, 6);
}

void TestPages::cityClampsOnShow() {
    EditModel m = makeModel();
    m.cities[4].Money = 60000;
    m.cities[4].Sensi = 20000;
    m.cities[4].Waito = -3;
    m.cities[4].SyozokuKisiNo[10] = 400;
    CityPage page(m);
    fillCityLists(page, m);
    lst(page, "lstCity")->setListIndex(4);
    QCOMPARE(uct(page, "uctMoney")->value(), 50000.0);
    lst(page, "lstCity")->setListIndex(5);
    QCOMPARE(m.cities[4].Money, 50000);
    QCOMPARE(m.cities[4].Sensi, 15000);
    QCOMPARE(m.cities[4].Waito, 0);
    QCOMPARE(m.cities[4].SyozokuKisiNo[10], 333);
}

void TestPages::cityMaxButtons() {
    EditModel m = makeModel();
    CityPage page(m);
    fillCityLists(page, m);
    lst(page, "lstCity")->setListIndex(6);
    const City before = m.cities[6];
    cmd(page, "cmdCity")->click();
    QCOMPARE(txt(page, "txtKibo")->text(), QStringLiteral("8"));
    cmd(page, "cmdHeika")->click();
    QCOMPARE(m.cities[6].Money, before.Money); // only the controls changed
    QCOMPARE(uct(page, "uctTouzoku")->value(), 15000.0);
    QCOMPARE(uct(page, "uctSuraimu")->value(), 0.0); // monsters wait for the second button
    cmd(page, "cmdHeika2")->click();
    lst(page, "lstCity")->setListIndex(7);
    const City& c = m.cities[6];
    QCOMPARE(c.Bougyodo, 800);
    QCOMPARE(c.Kibo, 8);
    QCOMPARE(c.ChikusekiMP, 50000);
    QCOMPARE(c.Money, 50000);
    QCOMPARE(c.Food, 50000);
    for (int City::*troop : {&City::Sensi, &City::Madousi, &City::Souryo, &City::Touzoku,
                             &City::Suraimu, &City::Goburinn, &City::Hapii, &City::Rizard,
                             &City::Sukeruton, &City::Zonbi, &City::Waito})
        QCOMPARE(c.*troop, 15000);
    QCOMPARE(c.SyozokuKisiNo, before.SyozokuKisiNo); // no "Max" for the knight numbers
}

void TestPages::cityKnightNumbersSurvive() {
    EditModel m = makeModel();
    CityPage page(m);
    fillCityLists(page, m);
    cityTabs(page)->setTabVisible(1, false); // as for a scenario file
    lst(page, "lstCity")->setListIndex(3);
    knightSlot(page, 79)->setValue(42);
    lst(page, "lstCity")->setListIndex(4);
    lst(page, "lstCity")->setListIndex(3);
    QCOMPARE(knightSlot(page, 79)->value(), 42.0);
    QCOMPARE(m.cities[3].SyozokuKisiNo[79], 42);
}

void TestPages::cityDuplicateNamesEachOwnRecord() {
    EditModel m = makeModel();
    m.cities[15].CityName = QStringLiteral("同名");
    m.cities[18].CityName = QStringLiteral("同名");
    m.cities[20].CityName.clear();
    m.cities[21].CityName.clear();
    CityPage page(m);
    fillCityLists(page, m);
    lst(page, "lstCity")->setListIndex(18);
    QCOMPARE(page.index(), 18);
    QCOMPARE(uct(page, "uctMoney")->value(), 18000.0);
    lst(page, "lstCity")->setListIndex(21);
    QCOMPARE(page.index(), 21);
    QCOMPARE(uct(page, "uctMoney")->value(), 21000.0);
}

void TestPages::cityUnknownCountryStays() {
    EditModel m = makeModel();
    m.cities[2].CitySyozoku = 9;
    CityPage page(m);
    fillCityLists(page, m);
    lst(page, "lstCity")->setListIndex(1);
    lst(page, "lstCity")->setListIndex(2);
    QCOMPARE(cmb(page, "cmbCitySyozoku")->listIndex(), -1);
    lst(page, "lstCity")->setListIndex(3);
    QCOMPARE(m.cities[2].CitySyozoku, 9);
}

void TestPages::countryFixedItems() {
    EditModel m = makeModel();
    CountryPage page(m);
    fillCountryLists(page, m);
    const QColor before = itemField(page, 6)->BackColor();
    QVERIFY(before != platform::ButtonFace());
    lst(page, "lstCountry")->setListIndex(1);
    cmd(page, "cmdItemMax")->click();
    int maxed = 0;
    for (int j = 0; j < ItemCount; ++j) {
        const auto* f = itemField(page, static_cast<std::size_t>(j));
        const bool fixed = IsFixedItem(j);
        QCOMPARE(itemLabel(page, static_cast<std::size_t>(j))->font().bold(), fixed);
        QCOMPARE(f->arrowsEnabled(), !fixed);
        if (fixed) {
            QCOMPARE(f->value(), double((1 + j) % 200));
            QCOMPARE(f->BackColor(), platform::ButtonFace());
        } else {
            QCOMPARE(f->value(), 255.0);
            ++maxed;
        }
    }
    QCOMPARE(maxed, 119);
    // A fixed item can still be typed, and is stored like any other.
    itemField(page, 86)->textBox()->selectAll();
    QTest::keyClicks(itemField(page, 86)->textBox(), "7");
    lst(page, "lstCountry")->setListIndex(2);
    QCOMPARE(m.countries[1].Item[86], 7);
    QCOMPARE(m.countries[1].Item[0], 255);
}

void TestPages::countryFlagPerCountry() {
    EditModel m = makeModel();
    CountryPage page(m);
    fillCountryLists(page, m);
    lst(page, "lstCountry")->setListIndex(0);
    chk(page, "chkNaiseiF")->setChecked(true);
    lst(page, "lstCountry")->setListIndex(1);
    QVERIFY(!chk(page, "chkNaiseiF")->isChecked());
    lst(page, "lstCountry")->setListIndex(0);
    QVERIFY(chk(page, "chkNaiseiF")->isChecked());
    QCOMPARE(m.countries[0].NaiseiF, 1);
    QCOMPARE(m.countries[1].NaiseiF, 0);
}

void TestPages::countryDuplicatesEachOwnRecord() {
    EditModel m = makeModel();
    m.countries[1].CountryName = QStringLiteral("同盟国");
    m.countries[3].CountryName = QStringLiteral("同盟国");
    CountryPage page(m);
    fillCountryLists(page, m);
    lst(page, "lstCountry")->setListIndex(1);
    QCOMPARE(page.index(), 1);
    itemField(page, 0)->setValue(9);
    lst(page, "lstCountry")->setListIndex(3);
    QCOMPARE(page.index(), 3);
    QCOMPARE(itemField(page, 0)->value(), 3.0);
    lst(page, "lstCountry")->setListIndex(0);
    QCOMPARE(m.countries[1].Item[0], 9);
    QCOMPARE(m.countries[3].Item[0], 3);
}

void TestPages::countryIgnoresStaleEntries() {
    EditModel m = makeModel(); // five countries; entries 5-9 hold an earlier file's values
    m.countries[7].CountryName = m.countries[2].CountryName;
    CountryPage page(m);
    fillCountryLists(page, m);
    lst(page, "lstCountry")->setListIndex(2);
    QCOMPARE(page.index(), 2);
    QCOMPARE(itemField(page, 0)->value(), 2.0);
}

void TestPages::countryLeavesPlayDateAlone() {
    EditModel m = makeModel();
    CountryPage page(m);
    fillCountryLists(page, m);
    uct(page, "uctYYYY")->setValue(1205);
    uct(page, "uctMM")->setValue(3);
    cmb(page, "cmbPlayCountry")->setListIndex(4);
    lst(page, "lstCountry")->setListIndex(0);
    lst(page, "lstCountry")->setListIndex(3);
    QCOMPARE(uct(page, "uctYYYY")->value(), 1205.0);
    QCOMPARE(uct(page, "uctMM")->value(), 3.0);
    QCOMPARE(cmb(page, "cmbPlayCountry")->listIndex(), 4);
}

QTEST_MAIN(TestPages)
// Each numeric field with its caption, the range label beside it and the editor's limits, as the
// screen design gives them.
void TestPages::numberFieldsAsDesigned_data() {
    QTest::addColumn<int>("page"); // 0 city, 1 knight, 2 country
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("range"); // the label right of the field
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    const auto row = [](const char* name, int page, const char* object, const char* caption,
                        const char* range, int min, int max) {
        QTest::newRow(name) << page << object << QString::fromUtf8(caption)
                            << QString::fromUtf8(range) << min << max;
    };
    row("defence", 0, "uctBougyodo", "防御度", "(0-800)", 0, 800);
    row("stored magic", 0, "uctChikusekiMP", "蓄積魔法力", "(0-50000)", 0, 50000);
    row("money", 0, "uctMoney", "金銭", "(0-50000)", 0, 50000);
    row("food", 0, "uctFood", "食料", "(0-50000)", 0, 50000);
    row("warriors", 0, "uctSensi", "戦士系", "(0-15000)", 0, 15000);
    row("thieves", 0, "uctTouzoku", "盗賊系", "(0-15000)", 0, 15000);
    row("slimes", 0, "uctSuraimu", "スライム系", "(0-15000)", 0, 15000);
    row("lizardmen", 0, "uctRizard", "リザードマン系", "(0-15000)", 0, 15000);
    row("wights", 0, "uctWaito", "ワイト系", "(0-15000)", 0, 15000);
    row("level", 1, "uctLv", "LV", "(1-30)", 1, 30);
    row("experience", 1, "uctExp", "経験値", "(0-99)", 0, 99);
    row("attack", 1, "uctOffence", "攻撃力", "(0-255)", 0, 999);
    row("defence power", 1, "uctDefence", "防御力", "(0-255)", 0, 999);
    row("magic", 1, "uctMagic", "魔力", "(0-255)", 0, 999);
    row("magic defence", 1, "uctMDefence", "魔法防御", "(0-255)", 0, 999);
    row("intelligence", 1, "uctInt", "知力", "(0-255)", 0, 999);
    row("agility", 1, "uctAgi", "素早さ", "(0-255)", 0, 999);
    row("move", 1, "uctMove", "行動力", "(0-255)", 0, 999);
    row("luck", 1, "uctUnn", "運", "(0-255)", 0, 255);
    row("hp", 1, "uctHp", "現在HP", "(0-9999)", 0, 9999);
    row("max hp", 1, "uctMaxHp", "最大HP", "(0-9999)", 0, 9999);
    row("mp", 1, "uctMp", "現在MP", "(0-9999)", 0, 9999);
    row("max mp", 1, "uctMaxMp", "最大MP", "(0-9999)", 0, 9999);
    row("brainwash", 1, "uctSennou", "洗脳？", "(0-15)", 0, 15);
    row("year", 2, "uctYYYY", "年", "年", 0, 9999);
    row("month", 2, "uctMM", "月", "月", 1, 12);
}

void TestPages::numberFieldsAsDesigned() {
    QFETCH(int, page);
    QFETCH(QString, object);
    QFETCH(QString, caption);
    QFETCH(QString, range);
    QFETCH(int, min);
    QFETCH(int, max);
    EditModel m = makeModel();
    CityPage city(m);
    KnightPage knight(m);
    CountryPage country(m);
    const std::array<QWidget*, 3> pages{&city, &knight, &country};
    uctUDText* field = uct(*pages[static_cast<std::size_t>(page)], qPrintable(object));
    QCOMPARE(field->textBox()->accessibleName(), caption);
    QCOMPARE(field->Min(), double(min));
    QCOMPARE(field->Max(), double(max));
    // The range label follows the field: in its grid row, or next in its row of widgets.
    QLayout* layout = field->parentWidget()->layout();
    QVERIFY(layout);
    const int at = layout->indexOf(field);
    QVERIFY(at >= 0);
    QLabel* label = nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int r = 0, c = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &r, &c, &rows, &columns);
        QLayoutItem* next = grid->itemAtPosition(r, c + 1);
        label = next ? qobject_cast<QLabel*>(next->widget()) : nullptr;
    } else {
        QLayoutItem* next = layout->itemAt(at + 1);
        label = next ? qobject_cast<QLabel*>(next->widget()) : nullptr;
    }
    QVERIFY(label);
    QCOMPARE(label->text(), range);
}

#include "tst_pages.moc"
