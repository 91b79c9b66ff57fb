// The city page: select protocol, commit and show, the scale from the defence, "Max" buttons.
#include "pages/citypage.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "pages/pagefields.h"

namespace vn2::pages {

namespace {

struct TroopDef {
    const char* objectName;
    const char* caption;
    int City::*member;
    bool humanType; // set by the first "Max" button; the monster types by the second
};

const std::array<TroopDef, CityPage::TroopCount> TroopDefs{{
    {"uctSensi", "戦士系", &City::Sensi, true},
    {"uctMadousi", "魔導士系", &City::Madousi, true},
    {"uctSouryo", "僧侶系", &City::Souryo, true},
    {"uctTouzoku", "盗賊系", &City::Touzoku, true},
    {"uctSuraimu", "スライム系", &City::Suraimu, false},
    {"uctGoburinn", "ゴブリン系", &City::Goburinn, false},
    {"uctHapii", "ハーピー系", &City::Hapii, false},
    {"uctRizard", "リザードマン系", &City::Rizard, false},
    {"uctSukeruton", "スケルトン系", &City::Sukeruton, false},
    {"uctZonbi", "ゾンビ系", &City::Zonbi, false},
    {"uctWaito", "ワイト系", &City::Waito, false},
}};

} // namespace

CityPage::CityPage(EditModel& model, QWidget* parent) : QWidget(parent), m_model(model) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* frame1 = new QGroupBox(QStringLiteral("都市情報"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame1);
    lstCity = new platform::ListBox(frame1);
    lstCity->setObjectName(QStringLiteral("lstCity"));
    lstCity->setAccessibleName(QStringLiteral("都市"));
    lstCity->setMinimumWidth(110);
    lstCity->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cmbCitySyozoku =
        MakePickList(frame1, QStringLiteral("cmbCitySyozoku"), QStringLiteral("所属国"));
    txtKibo = MakeDisplayBox(frame1, QStringLiteral("txtKibo"), QStringLiteral("規模"));
    txtKibo->setAlignment(Qt::AlignRight);
    txtKibo->setMaximumWidth(60);

    const auto num = [&](QWidget* owner, const char* name, const QString& caption,
                         int City::*member) {
        return MakeNumberField(owner, QString::fromLatin1(name), caption, CityFields, member);
    };
    uctBougyodo = num(frame1, "uctBougyodo", QStringLiteral("防御度"), &City::Bougyodo);
    uctChikusekiMP =
        num(frame1, "uctChikusekiMP", QStringLiteral("蓄積魔法力"), &City::ChikusekiMP);
    uctMoney = num(frame1, "uctMoney", QStringLiteral("金銭"), &City::Money);
    uctFood = num(frame1, "uctFood", QStringLiteral("食料"), &City::Food);
    cmdCity = MakeMaxButton(frame1, QStringLiteral("cmdCity"));

    auto* g1 = new QGridLayout(frame1);
    g1->setHorizontalSpacing(6);
    g1->setVerticalSpacing(3);
    g1->addWidget(MakeLabel(frame1, QStringLiteral("都市")), 0, 0);
    g1->addWidget(lstCity, 1, 0, 5, 1);
    const auto row1 = [&](int r, int c, const QString& caption, QWidget* w, const char* range) {
        g1->addWidget(MakeLabel(frame1, caption), r, c);
        g1->addWidget(w, r, c + 1);
        if (range)
            g1->addWidget(MakeLabel(frame1, QString::fromUtf8(range)), r, c + 2);
    };
    g1->addWidget(MakeLabel(frame1, QStringLiteral("所属国")), 1, 1);
    g1->addWidget(cmbCitySyozoku, 1, 2, 1, 2);
    row1(2, 1, QStringLiteral("規模"), txtKibo, nullptr);
    row1(3, 1, QStringLiteral("防御度"), uctBougyodo, "(0-800)");
    row1(1, 4, QStringLiteral("蓄積魔法力"), uctChikusekiMP, "(0-50000)");
    row1(2, 4, QStringLiteral("金銭"), uctMoney, "(0-50000)");
    row1(3, 4, QStringLiteral("食料"), uctFood, "(0-50000)");
    g1->addWidget(cmdCity, 4, 5);
    g1->setRowStretch(5, 1);
    g1->setColumnStretch(0, 1);

    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    outer->addWidget(SSTab2, 1);

    auto* troopTab = new QWidget(SSTab2);
    auto* troopTabLayout = new QVBoxLayout(troopTab);
    auto* frame2 = new QGroupBox(QStringLiteral("兵科"), troopTab);
    frame2->setObjectName(QStringLiteral("Frame2"));
    troopTabLayout->addWidget(frame2);
    auto* g2 = new QGridLayout(frame2);
    g2->setVerticalSpacing(3);
    cmdHeika = MakeMaxButton(frame2, QStringLiteral("cmdHeika"));
    cmdHeika2 = MakeMaxButton(frame2, QStringLiteral("cmdHeika2"));
    int humanRow = 0, monsterRow = 0;
    for (std::size_t t = 0; t < TroopDefs.size(); ++t) {
        const TroopDef& d = TroopDefs[t];
        uctUDText* f = num(frame2, d.objectName, QString::fromUtf8(d.caption), d.member);
        troops[t] = {f, d.member};
        const int col = d.humanType ? 0 : 3;
        int& r = d.humanType ? humanRow : monsterRow;
        g2->addWidget(MakeLabel(frame2, QString::fromUtf8(d.caption)), r, col);
        g2->addWidget(f, r, col + 1);
        g2->addWidget(MakeLabel(frame2, QStringLiteral("(0-15000)")), r, col + 2);
        ++r;
    }
    g2->addWidget(cmdHeika, humanRow, 1);
    g2->addWidget(cmdHeika2, monsterRow, 4);
    g2->setRowStretch(monsterRow + 1, 1);
    SSTab2->addTab(troopTab, QStringLiteral("兵科"));

    kisiTab = new QWidget(SSTab2);
    auto* kisiTabLayout = new QVBoxLayout(kisiTab);
    auto* frame7 = new QGroupBox(QStringLiteral("所属騎士No"), kisiTab);
    frame7->setObjectName(QStringLiteral("Frame7"));
    kisiTabLayout->addWidget(frame7);
    auto* g7 = new QGridLayout(frame7);
    g7->setSpacing(3);
    for (int k = 0; k < KisiSlotCount; ++k) {
        auto* f = MakeNumberField(frame7, QStringLiteral("uctSyozokuKisiNo_%1").arg(k),
                                  QStringLiteral("所属騎士No %1").arg(k + 1), CityKisiNo.min,
                                  CityKisiNo.max);
        uctSyozokuKisiNo[static_cast<std::size_t>(k)] = f;
        // A bare number says nothing of the knight: the tooltip names it.
        connect(f, &uctUDText::Change, this,
                [this, f] { f->setToolTip(knightCaption(StoredValue(*f))); });
        g7->addWidget(f, k / 8, k % 8);
    }
    SSTab2->addTab(kisiTab, QStringLiteral("所属騎士"));

    // As the screen reads, column by column; each "Max" right after the fields it fills.
    std::vector<QWidget*> order{lstCity,  cmbCitySyozoku, uctBougyodo, uctChikusekiMP,
                                uctMoney, uctFood,        cmdCity,     SSTab2->tabBar()};
    for (bool humanType : {true, false}) {
        for (std::size_t t = 0; t < TroopDefs.size(); ++t)
            if (TroopDefs[t].humanType == humanType)
                order.push_back(troops[t].field);
        order.push_back(humanType ? cmdHeika : cmdHeika2);
    }
    for (uctUDText* slot : uctSyozokuKisiNo)
        order.push_back(slot);
    SetTabOrder(order);

    connect(lstCity, &platform::ListBox::selected, this, &CityPage::onSelect);
    connect(uctBougyodo, &uctUDText::Change, this, &CityPage::ScaleFromDefence);
    connect(cmdCity, &QPushButton::clicked, this, [this] {
        uctBougyodo->setValue(800);
        uctChikusekiMP->setValue(50000);
        uctMoney->setValue(50000);
        uctFood->setValue(50000);
    });
    const auto maxTroops = [this](bool humanType) {
        for (std::size_t t = 0; t < TroopDefs.size(); ++t)
            if (TroopDefs[t].humanType == humanType)
                troops[t].field->setValue(15000);
    };
    connect(cmdHeika, &QPushButton::clicked, this, [maxTroops] { maxTroops(true); });
    connect(cmdHeika2, &QPushButton::clicked, this, [maxTroops] { maxTroops(false); });
}

void CityPage::setKnightSlotsOffered(bool on) {
    const bool offered = SSTab2->indexOf(kisiTab) >= 0;
    if (on && !offered)
        SSTab2->addTab(kisiTab, QStringLiteral("所属騎士"));
    else if (!on && offered)
        SSTab2->removeTab(SSTab2->indexOf(kisiTab)); // the page stays, hidden, for the next save
}

uctUDText* CityPage::troopField(int City::*member) const {
    for (const Troop& t : troops)
        if (t.member == member)
            return t.field;
    return nullptr;
}

QString CityPage::knightCaption(int kisiNo) const {
    for (const Knight& k : m_model.knights)
        if (k.KisiNo == kisiNo)
            return QStringLiteral("騎士No %1: %2").arg(kisiNo).arg(k.Name);
    return QStringLiteral("騎士No %1: この番号の騎士はいません").arg(kisiNo);
}

void CityPage::ScaleFromDefence() {
    txtKibo->setText(
        QString::number(vn2::ScaleFromDefence(static_cast<int>(uctBougyodo->value()))));
}

void CityPage::onSelect() {
    if (m_index >= 0)
        CommitCity(m_index);
    const int i = lstCity->record();
    if (i < 0 || i >= CityCount)
        return;
    m_index = i;
    ShowCity(i);
}

void CityPage::CommitCity(int p) {
    commitInto(m_model.cities[static_cast<std::size_t>(p)]);
}

City CityPage::committed() const {
    if (m_index < 0)
        return {};
    City c = m_model.cities[static_cast<std::size_t>(m_index)];
    commitInto(c);
    return c;
}

void CityPage::commitInto(City& c) const {
    CommitCode(*cmbCitySyozoku, c.CitySyozoku);
    c.Kibo = StoreNumber(txtKibo->text().toDouble()) & 0xFF;
    c.Bougyodo = StoredValue(*uctBougyodo);
    c.ChikusekiMP = StoredValue(*uctChikusekiMP);
    c.Money = StoredValue(*uctMoney);
    c.Food = StoredValue(*uctFood);
    for (const Troop& t : troops)
        c.*t.member = StoredValue(*t.field);
    for (std::size_t k = 0; k < c.SyozokuKisiNo.size(); ++k)
        c.SyozokuKisiNo[k] = StoredValue(*uctSyozokuKisiNo[k]);
}

void CityPage::ShowCity(int i) {
    const City& c = m_model.cities[static_cast<std::size_t>(i)];
    ShowCodeByData(*cmbCitySyozoku, c.CitySyozoku);
    txtKibo->setText(QString::number(c.Kibo));
    // Only a change of the defence text derives the scale again; the same defence keeps the stored
    // one.
    uctBougyodo->setValue(c.Bougyodo);
    uctChikusekiMP->setValue(c.ChikusekiMP);
    uctMoney->setValue(c.Money);
    uctFood->setValue(c.Food);
    for (const Troop& t : troops)
        t.field->setValue(c.*t.member);
    for (std::size_t k = 0; k < c.SyozokuKisiNo.size(); ++k) {
        uctSyozokuKisiNo[k]->setValue(c.SyozokuKisiNo[k]);
        // Also when the number is the one shown before: the knights may have been read again.
        uctSyozokuKisiNo[k]->setToolTip(knightCaption(c.SyozokuKisiNo[k]));
    }
    City shown = c;
    commitInto(shown);
    m_edits.shown(i, shown);
}

} // namespace vn2::pages
