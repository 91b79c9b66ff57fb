// The city page: its fields as rows, commit and show, the scale from the defence, "Max" buttons.
#include "pages/citypage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "pages/picklists.h"
#include "platform/metrics.h"

namespace vn2::pages {

namespace {

// Takes the place of a widget in a layout, with the sizes the widget had.
class StandIn : public QLayoutItem {
public:
    explicit StandIn(const QLayoutItem& like)
        : m_hint(like.sizeHint()), m_min(like.minimumSize()), m_max(like.maximumSize()),
          m_expanding(like.expandingDirections()) {}
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSize() const override { return m_min; }
    QSize maximumSize() const override { return m_max; }
    Qt::Orientations expandingDirections() const override { return m_expanding; }
    void setGeometry(const QRect& r) override { m_rect = r; }
    QRect geometry() const override { return m_rect; }
    bool isEmpty() const override { return false; }

private:
    QSize m_hint, m_min, m_max;
    Qt::Orientations m_expanding;
    QRect m_rect;
};

enum CityMax { StoresMax, HumanMax, MonsterMax };
const std::array<MaxButton, 3> CityMaxButtons{{{"cmdCity", 1}, {"cmdHeika", 1}, {"cmdHeika2", 1}}};

// Column 0 is the defence below the country and the scale, column 1 the stores beside them; the
// troop types stand in the tab below, humans in column 2 and monsters in column 3.
const std::array<NumberRow<City>, CityPage::NumberCount> CityNumbers{{
    {"uctBougyodo", u"防御度", &City::Bougyodo, "(0-800)", 0, StoresMax, FieldLimit},
    {"uctChikusekiMP", u"蓄積魔法力", &City::ChikusekiMP, "(0-50000)", 1, StoresMax, FieldLimit},
    {"uctMoney", u"金銭", &City::Money, "(0-50000)", 1, StoresMax, FieldLimit},
    {"uctFood", u"食料", &City::Food, "(0-50000)", 1, StoresMax, FieldLimit},
    {"uctSensi", u"戦士系", &City::Sensi, "(0-15000)", 2, HumanMax, FieldLimit},
    {"uctMadousi", u"魔導士系", &City::Madousi, "(0-15000)", 2, HumanMax, FieldLimit},
    {"uctSouryo", u"僧侶系", &City::Souryo, "(0-15000)", 2, HumanMax, FieldLimit},
    {"uctTouzoku", u"盗賊系", &City::Touzoku, "(0-15000)", 2, HumanMax, FieldLimit},
    {"uctSuraimu", u"スライム系", &City::Suraimu, "(0-15000)", 3, MonsterMax, FieldLimit},
    {"uctGoburinn", u"ゴブリン系", &City::Goburinn, "(0-15000)", 3, MonsterMax, FieldLimit},
    {"uctHapii", u"ハーピー系", &City::Hapii, "(0-15000)", 3, MonsterMax, FieldLimit},
    {"uctRizard", u"リザードマン系", &City::Rizard, "(0-15000)", 3, MonsterMax, FieldLimit},
    {"uctSukeruton", u"スケルトン系", &City::Sukeruton, "(0-15000)", 3, MonsterMax, FieldLimit},
    {"uctZonbi", u"ゾンビ系", &City::Zonbi, "(0-15000)", 3, MonsterMax, FieldLimit},
    {"uctWaito", u"ワイト系", &City::Waito, "(0-15000)", 3, MonsterMax, FieldLimit},
}};

const PickRow<City> CityCountry{"cmbCitySyozoku", u"所属国", &City::CitySyozoku, nullptr};

} // namespace

CityPage::CityPage(EditModel& model, QWidget* parent)
    : RecordPage(model, QStringLiteral("lstCity"), QStringLiteral("都市"), parent) {
    list().setMinimumWidth(110);
    list().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CityPage::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* frame1 = new QGroupBox(QStringLiteral("都市情報"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame1);
    m_country = MakePickList(frame1, CityCountry);
    FillCitySyozokuList(*m_country);
    m_scale = MakeDisplayBox(frame1, QStringLiteral("txtKibo"), QStringLiteral("規模"));
    m_scale->setAlignment(Qt::AlignRight);
    m_scale->setMaximumWidth(60);

    auto* g1 = new QGridLayout(frame1);
    g1->setHorizontalSpacing(6);
    g1->setVerticalSpacing(3);
    g1->addWidget(MakeLabel(frame1, QStringLiteral("都市")), 0, 0);
    g1->addWidget(&listPanel(), 1, 0, 5, 1);
    g1->addWidget(MakeLabel(frame1, Caption(CityCountry.caption)), 1, 1);
    g1->addWidget(m_country, 1, 2, 1, 2);
    g1->addWidget(MakeLabel(frame1, QStringLiteral("規模")), 2, 1);
    g1->addWidget(m_scale, 2, 2);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab2"));
    outer->addWidget(m_tabs, 1);
    auto* troopTab = new QWidget(m_tabs);
    auto* troopTabLayout = new QVBoxLayout(troopTab);
    auto* frame2 = new QGroupBox(QStringLiteral("兵科"), troopTab);
    frame2->setObjectName(QStringLiteral("Frame2"));
    troopTabLayout->addWidget(frame2);
    auto* g2 = new QGridLayout(frame2);
    g2->setVerticalSpacing(3);

    struct Column {
        QGroupBox* frame;
        QGridLayout* grid;
        int col;
        int row;
    };
    std::array<Column, 4> columns{
        {{frame1, g1, 1, 3}, {frame1, g1, 4, 1}, {frame2, g2, 0, 0}, {frame2, g2, 3, 0}}};

    // As the screen reads, column by column; each "Max" right after the fields it fills.
    std::vector<QWidget*> order{&searchBox(), &list(), m_country};
    std::array<QPushButton*, CityMaxButtons.size()> maxButtons{};
    for (std::size_t n = 0; n < CityNumbers.size(); ++n) {
        const NumberRow<City>& row = CityNumbers[n];
        Column& c = columns[static_cast<std::size_t>(row.column)];
        uctUDText* field = MakeNumberField(c.frame, row, CityFields);
        m_numbers[n] = field;
        c.grid->addWidget(MakeLabel(c.frame, Caption(row.caption)), c.row, c.col);
        c.grid->addWidget(field, c.row, c.col + 1);
        c.grid->addWidget(MakeLabel(c.frame, QString::fromLatin1(row.range)), c.row, c.col + 2);
        ++c.row;
        if (n == 4) // the stores are done: the tab bar comes before the troops
            order.push_back(m_tabs->tabBar());
        order.push_back(field);
        const bool lastOfGroup =
            n + 1 == CityNumbers.size() || CityNumbers[n + 1].maxGroup != row.maxGroup;
        if (lastOfGroup) {
            const auto g = static_cast<std::size_t>(row.maxGroup);
            auto* button =
                MakeMaxButton(c.frame, QString::fromLatin1(CityMaxButtons[g].objectName));
            c.grid->addWidget(button, c.row, c.col + 1, 1, CityMaxButtons[g].span);
            maxButtons[g] = button;
            order.push_back(button);
        }
    }
    m_defence = m_numbers[0];
    m_troopsMax = maxButtons[MonsterMax];
    g1->setRowStretch(5, 1);
    g1->setColumnStretch(0, 1);
    g2->setRowStretch(columns[3].row + 1, 1);
    m_tabs->addTab(troopTab, QStringLiteral("兵科"));

    m_slotTab = new LazyTab([this](QWidget* tab) { buildKnightSlots(tab); }, m_tabs);
    buildSlotFrame(m_slotTab);
    m_tabs->addTab(m_slotTab, QStringLiteral("所属騎士"));
    SetTabOrder(order);

    connect(m_defence, &uctUDText::Change, this, &CityPage::scaleFromDefence);
    for (std::size_t g = 0; g < maxButtons.size(); ++g)
        connect(maxButtons[g], &QPushButton::clicked, this, [this, g] {
            for (std::size_t n = 0; n < CityNumbers.size(); ++n)
                if (CityNumbers[n].maxGroup == static_cast<int>(g))
                    m_numbers[n]->setValue(MaxValueOf(CityNumbers[n], CityFields));
        });
}

void CityPage::buildHidden() {
    m_slotTab->ensureBuilt();
}

// The frame of the slots and their grid, filled with stand-ins that have a slot field's sizes,
// so that the page lays out as it does once the slots are made.
void CityPage::buildSlotFrame(QWidget* tab) {
    auto* kisiTabLayout = new QVBoxLayout(tab);
    auto* frame7 = new QGroupBox(QStringLiteral("所属騎士No"), tab);
    frame7->setObjectName(QStringLiteral("Frame7"));
    kisiTabLayout->addWidget(frame7);
    m_slotGrid = new QGridLayout(frame7);
    m_slotGrid->setSpacing(3);
    // A field made in the frame, for its font and style, and measured as if it were shown.
    uctUDText probe(frame7);
    probe.hide();
    QSizePolicy policy = probe.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    probe.setSizePolicy(policy);
    // Measured once: each measure of a hidden field lays its text out again.
    const QWidgetItem field(&probe);
    const StandIn measured(field);
    for (int k = 0; k < KisiSlotCount; ++k)
        m_slotGrid->addItem(new StandIn(measured), k / 8, k % 8);
}

void CityPage::buildKnightSlots(QWidget* tab) {
    auto* frame7 = tab->findChild<QGroupBox*>(QStringLiteral("Frame7"));
    for (int k = 0; k < KisiSlotCount; ++k) {
        auto* f = MakeNumberField(frame7, QStringLiteral("uctSyozokuKisiNo_%1").arg(k),
                                  QStringLiteral("所属騎士No %1").arg(k + 1), CityKisiNo.min,
                                  CityKisiNo.max);
        m_slots[static_cast<std::size_t>(k)] = f;
        // A bare number says nothing of the knight: the tooltip names it.
        connect(f, &uctUDText::Change, this,
                [this, f] { f->setToolTip(knightCaption(StoredValue(*f))); });
        QLayoutItem* standIn = m_slotGrid->itemAtPosition(k / 8, k % 8);
        m_slotGrid->removeItem(standIn);
        delete standIn;
        m_slotGrid->addWidget(f, k / 8, k % 8);
        if (frame7->isVisible())
            f->show();
    }
    // After the troops' "Max", as the screen reads.
    std::vector<QWidget*> order{m_troopsMax};
    for (uctUDText* slot : m_slots)
        order.push_back(slot);
    SetTabOrder(order);
    // The slots take what the controls would have held since the last showing.
    if (m_inControls)
        showKnightSlots(*m_inControls);
}

void CityPage::applyUse() {
    const QColor colour = usable() ? platform::WindowBackground() : platform::ButtonFace();
    SetBaseColour(list(), colour);
    if (!isBuilt())
        return;
    for (uctUDText* f : m_numbers)
        f->setBackColor(colour);
    const bool save = fileKind() == DataFileKind::Save;
    m_country->setEnabled(!save);
    setKnightSlotsOffered(save);
}

void CityPage::setKnightSlotsOffered(bool on) {
    const bool offered = m_tabs->indexOf(m_slotTab) >= 0;
    if (on && !offered)
        m_tabs->addTab(m_slotTab, QStringLiteral("所属騎士"));
    else if (!on && offered)
        m_tabs->removeTab(m_tabs->indexOf(m_slotTab)); // the page stays, hidden, for the next save
}

QString CityPage::knightCaption(int kisiNo) const {
    for (const Knight& k : model().knights)
        if (k.KisiNo == kisiNo)
            return QStringLiteral("騎士No %1: %2").arg(kisiNo).arg(k.Name);
    return QStringLiteral("騎士No %1: この番号の騎士はいません").arg(kisiNo);
}

void CityPage::scaleFromDefence() {
    m_scale->setText(QString::number(vn2::ScaleFromDefence(static_cast<int>(m_defence->value()))));
}

bool CityPage::hasEdits() const {
    return m_edits.hasEdits(model().cities, index(), committed());
}

void CityPage::commitFromControls(int p) {
    commitInto(model().cities[static_cast<std::size_t>(p)]);
}

City CityPage::committed() const {
    if (index() < 0)
        return {};
    City c = model().cities[static_cast<std::size_t>(index())];
    if (isBuilt())
        commitInto(c);
    return c;
}

void CityPage::commitInto(City& c) const {
    CommitCode(*m_country, c.CitySyozoku);
    c.Kibo = StoreNumber(m_scale->text().toDouble()) & 0xFF;
    for (std::size_t n = 0; n < CityNumbers.size(); ++n)
        c.*CityNumbers[n].member = StoredValue(*m_numbers[n]);
    // Slots not yet made store what they would show: the stored number within the limits.
    const bool slotsMade = m_slotTab->isBuilt();
    for (std::size_t k = 0; k < c.SyozokuKisiNo.size(); ++k)
        c.SyozokuKisiNo[k] = slotsMade
                                 ? StoredValue(*m_slots[k])
                                 : WithinLimits(c.SyozokuKisiNo[k], CityKisiNo.min, CityKisiNo.max);
}

void CityPage::showKnightSlots(const City& c) {
    for (std::size_t k = 0; k < c.SyozokuKisiNo.size(); ++k) {
        m_slots[k]->setValue(c.SyozokuKisiNo[k]);
        // Also when the number is the one shown before: the knights may have been read again.
        m_slots[k]->setToolTip(knightCaption(c.SyozokuKisiNo[k]));
    }
}

void CityPage::showInControls(int i) {
    const City& c = model().cities[static_cast<std::size_t>(i)];
    ShowCode(*m_country, CityCountry, c);
    m_scale->setText(QString::number(c.Kibo));
    // Only a change of the defence text derives the scale again; the same defence keeps the stored
    // one.
    for (std::size_t n = 0; n < CityNumbers.size(); ++n)
        m_numbers[n]->setValue(c.*CityNumbers[n].member);
    m_inControls = c;
    if (m_slotTab->isBuilt())
        showKnightSlots(c);
    City shown = c;
    commitInto(shown);
    m_edits.shown(i, shown);
}

} // namespace vn2::pages
