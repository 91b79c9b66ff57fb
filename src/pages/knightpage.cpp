// The knight page: its fields as rows, commit and show, and the three "Max" buttons.
#include "pages/knightpage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "codes/codes.h"
#include "pages/picklists.h"

namespace vn2::pages {

namespace {

enum KnightMax { ExpMax, HpMpMax, StatusMax };
const std::array<MaxButton, 3> KnightMaxButtons{{{"cmdExp", 2}, {"cmdHpMp", 2}, {"cmdStatus", 2}}};

// In screen order: the middle column top down, then the right column. The stats go to 255 by
// "Max" in both edit modes, although Normal labels them "(0-100)".
const std::array<NumberRow<Knight>, KnightPage::NumberCount> KnightNumbers{{
    {"uctLv", u"LV", &Knight::Lv, "(1-30)", 0, ExpMax, FieldLimit},
    {"uctExp", u"経験値", &Knight::Exp, "(0-99)", 0, ExpMax, FieldLimit},
    {"uctOffence", u"攻撃力", &Knight::Offence, ModeRange, 0, StatusMax, 255},
    {"uctDefence", u"防御力", &Knight::Defence, ModeRange, 0, StatusMax, 255},
    {"uctMagic", u"魔力", &Knight::Magic, ModeRange, 0, StatusMax, 255},
    {"uctMDefence", u"魔法防御", &Knight::MDefence, ModeRange, 0, StatusMax, 255},
    {"uctInt", u"知力", &Knight::Int, ModeRange, 0, StatusMax, 255},
    {"uctAgi", u"素早さ", &Knight::Agi, ModeRange, 0, StatusMax, 255},
    {"uctMove", u"行動力", &Knight::Move, "(0-255)", 0, StatusMax, 255},
    {"uctUnn", u"運", &Knight::Unn, "(0-255)", 0, StatusMax, 255},
    {"uctHp", u"現在HP", &Knight::Hp, "(0-9999)", 1, HpMpMax, FieldLimit},
    {"uctMaxHp", u"最大HP", &Knight::MaxHp, "(0-9999)", 1, HpMpMax, FieldLimit},
    {"uctMp", u"現在MP", &Knight::Mp, "(0-9999)", 1, HpMpMax, FieldLimit},
    {"uctMaxMp", u"最大MP", &Knight::MaxMp, "(0-9999)", 1, HpMpMax, FieldLimit},
    {"uctSennou", u"洗脳？", &Knight::Sennou, "(0-15)", 1, NoMax, FieldLimit},
}};

enum KnightPick { PickChii, PickStatus, PickClass, PickSyozai, PickSyozoku };
const std::array<PickRow<Knight>, KnightPage::PickCount> KnightPicks{{
    {"cmbChii", u"地位", &Knight::Chii, &GetChiiName},
    {"cmbStatus", u"状態", &Knight::Status, &GetStatusName},
    {"cmbClass", u"職業", &Knight::Class, &GetClassName},
    {"cmbSyozai", u"所属都市", &Knight::Syozai, nullptr},
    {"cmbSyozoku", u"所属国", &Knight::Syozoku, nullptr},
}};
void (*const KnightPickFills[KnightPage::PickCount])(platform::PickList&) = {
    &FillChiiList, &FillStatusList, &FillClassList, nullptr, &FillSyozokuList};

} // namespace

KnightPage::KnightPage(EditModel& model, QWidget* parent)
    : RecordPage(model, QStringLiteral("lstMan"), QStringLiteral("名前"), parent) {
    // Long names scroll sideways and show whole in a tooltip.
    list().setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_countryFilter = new platform::PickList(&listPanel());
    m_countryFilter->setObjectName(QStringLiteral("cmbManFilter"));
    m_countryFilter->setAccessibleName(QStringLiteral("所属国で絞り込む"));
    FillCountryFilterList(*m_countryFilter);
    addFilterControl(m_countryFilter);
    connect(m_countryFilter, &QComboBox::currentIndexChanged, this, &RecordPage::refilter);
}

QString KnightPage::entryNumber(int r) const {
    const int kisiNo = model().knights[static_cast<std::size_t>(r)].KisiNo;
    return QStringLiteral("%1").arg(kisiNo, 3, 10, QLatin1Char('0'));
}

bool KnightPage::passesFilter(int r) const {
    const std::optional<qint32> country = m_countryFilter->selectedDataWord();
    if (!country || *country < 0)
        return true;
    return model().knights[static_cast<std::size_t>(r)].Syozoku == *country;
}

void KnightPage::build() {
    auto* frame = new QGroupBox(QStringLiteral("騎士情報"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(frame);

    // Left: the list. Middle: level and stats. Right: HP and MP, brainwashing, codes, the display
    // boxes.
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(MakeLabel(frame, QStringLiteral("名前")));
    listColumn->addWidget(&listPanel(), 1);
    grid->addLayout(listColumn, 0, 0, 16, 1);

    // Tab goes as the screen reads: the list, the middle column, then the right column; each
    // "Max" right after the fields it fills.
    std::vector<QWidget*> order{&searchBox(), m_countryFilter, &list()};
    std::array<QPushButton*, KnightMaxButtons.size()> maxButtons{};
    std::array<int, 2> rows{0, 0};
    const std::array<int, 2> columns{1, 4};
    for (std::size_t n = 0; n < KnightNumbers.size(); ++n) {
        const NumberRow<Knight>& row = KnightNumbers[n];
        uctUDText* field = MakeNumberField(frame, row, KnightFields);
        m_numbers[n] = field;
        const int col = columns[static_cast<std::size_t>(row.column)];
        int& r = rows[static_cast<std::size_t>(row.column)];
        grid->addWidget(MakeLabel(frame, Caption(row.caption)), r, col);
        grid->addWidget(field, r, col + 1);
        QLabel* range = MakeLabel(frame, row.range ? QString::fromLatin1(row.range) : m_modeText);
        if (!row.range) {
            range->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(row.objectName + 3));
            m_modeLabels.push_back(range);
        }
        grid->addWidget(range, r, col + 2);
        ++r;
        order.push_back(field);
        const bool lastOfGroup =
            row.maxGroup != NoMax &&
            (n + 1 == KnightNumbers.size() || KnightNumbers[n + 1].maxGroup != row.maxGroup);
        if (lastOfGroup) {
            const auto g = static_cast<std::size_t>(row.maxGroup);
            auto* button =
                MakeMaxButton(frame, QString::fromLatin1(KnightMaxButtons[g].objectName));
            grid->addWidget(button, r++, col + 1, 1, KnightMaxButtons[g].span);
            maxButtons[g] = button;
            order.push_back(button);
        }
    }
    int& right = rows[1];
    grid->addWidget(MakeLabel(frame, QStringLiteral("6-7、12-15は洗脳。")), right++, 5, 1, 2);
    grid->addWidget(MakeLabel(frame, QStringLiteral("それ以外は普通。")), right++, 5, 1, 2);
    for (std::size_t n = 0; n < KnightPicks.size(); ++n) {
        platform::PickList* pick = MakePickList(frame, KnightPicks[n]);
        m_picks[n] = pick;
        if (KnightPickFills[n])
            KnightPickFills[n](*pick);
        grid->addWidget(MakeLabel(frame, Caption(KnightPicks[n].caption)), right, 4);
        grid->addWidget(pick, right++, 5, 1, 2);
        order.push_back(pick);
    }
    m_sex = MakeDisplayBox(frame, QStringLiteral("txtSex"), QStringLiteral("性別"));
    m_kisiNo = MakeDisplayBox(frame, QStringLiteral("txtKisiNo"), QStringLiteral("騎士No"));
    grid->addWidget(MakeLabel(frame, QStringLiteral("性別")), right, 4);
    grid->addWidget(m_sex, right++, 5);
    grid->addWidget(MakeLabel(frame, QStringLiteral("騎士No")), right, 4);
    grid->addWidget(m_kisiNo, right++, 5);
    grid->setRowStretch(std::max(rows[0], right), 1);
    grid->setColumnStretch(0, 1);
    SetTabOrder(order);
    fillCities();

    for (std::size_t g = 0; g < maxButtons.size(); ++g)
        connect(maxButtons[g], &QPushButton::clicked, this, [this, g] {
            for (std::size_t n = 0; n < KnightNumbers.size(); ++n)
                if (KnightNumbers[n].maxGroup == static_cast<int>(g))
                    m_numbers[n]->setValue(MaxValueOf(KnightNumbers[n], KnightFields));
        });
}

void KnightPage::setModeLabels(const QString& text) {
    m_modeText = text;
    for (QLabel* l : m_modeLabels)
        l->setText(text);
}

void KnightPage::setCityNames(const QStringList& names) {
    m_cityNames = names;
    if (isBuilt())
        fillCities();
}

void KnightPage::fillCities() {
    platform::PickList& cities = *m_picks[PickSyozai];
    cities.clear();
    for (qsizetype n = 0; n < m_cityNames.size(); ++n)
        cities.addItemWithData(
            QStringLiteral("%1:%2").arg(n, 2, 10, QLatin1Char('0')).arg(m_cityNames[n]),
            static_cast<int>(n));
    // The unknown city carries 22 in its data word but reads 23.
    if (!m_cityNames.isEmpty())
        cities.addItemWithData(QStringLiteral("23:不明"), 22);
}

bool KnightPage::hasEdits() const {
    return m_edits.hasEdits(model().knights, index(), committed());
}

void KnightPage::commitFromControls(int p) {
    commitInto(model().knights[static_cast<std::size_t>(p)]);
}

Knight KnightPage::committed() const {
    if (index() < 0)
        return {};
    Knight k = model().knights[static_cast<std::size_t>(index())];
    if (isBuilt())
        commitInto(k);
    return k;
}

void KnightPage::commitInto(Knight& k) const {
    for (std::size_t n = 0; n < KnightNumbers.size(); ++n)
        k.*KnightNumbers[n].member = StoredValue(*m_numbers[n]);
    for (std::size_t n = 0; n < KnightPicks.size(); ++n)
        CommitCode(*m_picks[n], k.*KnightPicks[n].member);
}

void KnightPage::showInControls(int i) {
    const Knight& k = model().knights[static_cast<std::size_t>(i)];
    for (std::size_t n = 0; n < KnightNumbers.size(); ++n)
        m_numbers[n]->setValue(k.*KnightNumbers[n].member);
    m_sex->setText(k.Sex == 0 ? QStringLiteral("男") : QStringLiteral("女"));
    for (std::size_t n = 0; n < KnightPicks.size(); ++n)
        ShowCode(*m_picks[n], KnightPicks[n], k);
    m_kisiNo->setText(QString::number(k.KisiNo));
    // What the controls hold now is the knight as shown; a correction made here is no edit.
    Knight shown = k;
    commitInto(shown);
    m_edits.shown(i, shown);
}

} // namespace vn2::pages
