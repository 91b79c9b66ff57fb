// The country page: commit and show, the items' "Max" button, the play date and country.
#include "pages/countrypage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "codes/codes.h"
#include "pages/items.h"
#include "pages/picklists.h"
#include "platform/metrics.h"

namespace vn2::pages {

namespace {

const std::array<NumberRow<Globals>, 2> PlayDateNumbers{{
    {"uctYYYY", u"年", &Globals::YYYY, "年", 0, NoMax, FieldLimit},
    {"uctMM", u"月", &Globals::MM, "月", 0, NoMax, FieldLimit},
}};
const PickRow<Globals> PlayCountry{"cmbPlayCountry", u"プレイ国", &Globals::PlayCountry,
                                   &GetCountryName};

} // namespace

CountryPage::CountryPage(EditModel& model, QWidget* parent)
    : RecordPage(model, QStringLiteral("lstCountry"), QStringLiteral("国名"), parent) {
    list().setMaximumWidth(150);
}

void CountryPage::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* frame6 = new QGroupBox(QStringLiteral("国情報"), this);
    frame6->setObjectName(QStringLiteral("Frame6"));
    outer->addWidget(frame6, 1);
    m_itemTabs = new platform::TabRows(8, frame6);
    m_itemTabs->setObjectName(QStringLiteral("SSTab1"));
    m_facilities = new QCheckBox(QStringLiteral("すべての施設変換を可能にする"), frame6);
    m_facilities->setObjectName(QStringLiteral("chkNaiseiF"));
    m_itemMax = MakeMaxButton(frame6, QStringLiteral("cmdItemMax"));

    // The first tab is made with the page, the others when first shown.
    for (std::size_t t = 0; t < ItemTabs.size(); ++t) {
        auto* page = new LazyTab([this, t](QWidget* tab) { buildItemTab(t, tab); }, m_itemTabs);
        m_itemPages[t] = page;
        m_itemTabs->addTab(page, Caption(ItemTabs[t].caption));
    }

    auto* g6 = new QGridLayout(frame6);
    g6->addWidget(MakeLabel(frame6, QStringLiteral("国名")), 0, 0);
    g6->addWidget(&listPanel(), 1, 0, 3, 1);
    g6->addWidget(m_itemTabs, 0, 1, 2, 2);
    g6->addWidget(m_facilities, 2, 1);
    g6->addWidget(m_itemMax, 2, 2, Qt::AlignRight);
    g6->addWidget(MakeLabel(frame6, QStringLiteral("※　太字アイテムは編集不可")), 3, 1, 1, 2);
    g6->setColumnStretch(1, 1);
    g6->setRowStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    auto* frame4 = new QGroupBox(QStringLiteral("プレイ国"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    m_playCountry = MakePickList(frame4, PlayCountry);
    FillPlayCountryList(*m_playCountry);
    auto* g4 = new QVBoxLayout(frame4);
    g4->addWidget(m_playCountry);
    g4->addWidget(MakeLabel(frame4, QStringLiteral("※　滅んでる国は選択しないで下さい")));
    bottom->addWidget(frame4, 1);

    auto* frame5 = new QGroupBox(QStringLiteral("プレイ年月"), this);
    frame5->setObjectName(QStringLiteral("Frame5"));
    auto* g5 = new QHBoxLayout(frame5);
    std::array<uctUDText*, PlayDateNumbers.size()> dateFields{};
    for (std::size_t n = 0; n < PlayDateNumbers.size(); ++n) {
        dateFields[n] = MakeNumberField(frame5, PlayDateNumbers[n], GlobalFields);
        g5->addWidget(dateFields[n]);
        g5->addWidget(MakeLabel(frame5, QString::fromUtf8(PlayDateNumbers[n].range)));
    }
    m_year = dateFields[0];
    m_month = dateFields[1];
    bottom->addWidget(frame5);

    // The list, the item tabs and their fields, then the check box and "Max" below them, then the
    // play country and date.
    std::vector<QWidget*> order{&searchBox(), &list()};
    for (int t = 0; t < m_itemTabs->count(); ++t)
        order.push_back(m_itemTabs->tabButton(t));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_facilities, m_itemMax, m_playCountry, m_year, m_month})
        order.push_back(w);
    SetTabOrder(order);

    connect(m_itemMax, &QPushButton::clicked, this, [this] {
        buildHidden(); // "Max" fills the items of every tab
        for (int j = 0; j < ItemCount; ++j)
            if (!IsFixedItem(j))
                m_items[static_cast<std::size_t>(j)]->setValue(CountryItems.max);
    });
    if (m_playDate)
        putPlayDate(*m_playDate);
}

void CountryPage::buildHidden() {
    for (LazyTab* page : m_itemPages)
        page->ensureBuilt();
}

void CountryPage::buildItemTab(std::size_t t, QWidget* page) {
    const ItemTab& tab = ItemTabs[t];
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    QFont bold = font();
    bold.setBold(true);
    for (int n = 0; n < tab.count; ++n) {
        const int j = tab.first + n;
        const QString name = Caption(ItemNames[static_cast<std::size_t>(j)]);
        auto* label = MakeLabel(page, name, QStringLiteral("lblItem_%1").arg(j));
        auto* field = MakeNumberField(page, QStringLiteral("uctItem_%1").arg(j), name,
                                      CountryItems.min, CountryItems.max);
        if (IsFixedItem(j)) {
            label->setFont(bold);
            field->setArrowsEnabled(false);
        }
        m_items[static_cast<std::size_t>(j)] = field;
        // Item s + 2 * row + column: two columns of label and field, four rows.
        const int row = n / 2, col = (n % 2) * 2;
        grid->addWidget(label, row, col);
        grid->addWidget(field, row, col + 1);
    }
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Tab reaches the items in their order, after the tabs: after the last item of an earlier
    // tab already made, or after the last tab.
    QWidget* previous = m_itemTabs->tabButton(m_itemTabs->count() - 1);
    for (int j = tab.first - 1; j >= 0; --j)
        if (uctUDText* made = m_items[static_cast<std::size_t>(j)]) {
            previous = made;
            break;
        }
    std::vector<QWidget*> order{previous};
    for (int n = 0; n < tab.count; ++n)
        order.push_back(m_items[static_cast<std::size_t>(tab.first + n)]);
    SetTabOrder(order);

    // The fields take what the controls would have held since the last showing.
    if (m_inControls)
        for (int n = 0; n < tab.count; ++n)
            showItem(static_cast<std::size_t>(tab.first + n), *m_inControls);
}

void CountryPage::showItem(std::size_t j, const Country& c) {
    if (IsFixedItem(static_cast<int>(j)))
        m_items[j]->setBackColor(platform::ButtonFace());
    m_items[j]->setValue(c.Item[j]);
}

void CountryPage::applyUse() {
    const bool save = fileKind() == DataFileKind::Save;
    const QColor kindColour = save ? platform::WindowBackground() : platform::ButtonFace();
    SetBaseColour(list(), kindColour);
    list().setEnabled(save);
    searchBox().setEnabled(save);
    if (!isBuilt())
        return;
    m_year->setBackColor(kindColour);
    m_month->setBackColor(kindColour);
    SetBaseColour(*m_playCountry, kindColour);
    m_year->setArrowsEnabled(save);
    m_month->setArrowsEnabled(save);
    m_playCountry->setEnabled(save);
    m_facilities->setEnabled(save);
    m_itemMax->setEnabled(save);
    m_itemTabs->setEnabled(save);
}

void CountryPage::forgetEdits() {
    m_edits.reset();
    m_playDateTracked = false;
    m_firstPlayDate.reset();
}

bool CountryPage::hasEdits() const {
    if (m_edits.hasEdits(model().countries, index(), committed()))
        return true;
    return m_firstPlayDate && !(committedGlobals() == *m_firstPlayDate);
}

void CountryPage::showPlayDate() {
    m_playDate = model().global;
    m_playDateTracked = true;
    if (isBuilt())
        putPlayDate(*m_playDate);
}

void CountryPage::putPlayDate(const Globals& g) {
    m_year->setValue(g.YYYY);
    m_month->setValue(g.MM);
    // A country code the list does not carry shows no selection, never another file's country.
    ShowCode(*m_playCountry, PlayCountry, g);
    if (m_playDateTracked)
        m_firstPlayDate = committedGlobals();
}

void CountryPage::commitPlayDate() {
    buildShown();
    model().global = committedGlobals();
}

Globals CountryPage::committedGlobals() const {
    Globals g = model().global;
    if (!isBuilt())
        return g;
    g.YYYY = StoredValue(*m_year);
    g.MM = StoredValue(*m_month);
    CommitCode(*m_playCountry, g.PlayCountry);
    return g;
}

void CountryPage::commitFromControls(int p) {
    commitInto(model().countries[static_cast<std::size_t>(p)]);
}

Country CountryPage::committed() const {
    if (index() < 0)
        return {};
    Country c = model().countries[static_cast<std::size_t>(index())];
    if (isBuilt())
        commitInto(c);
    return c;
}

void CountryPage::commitInto(Country& c) const {
    // Items of tabs not yet made store what they would show: the number within the limits.
    for (std::size_t j = 0; j < c.Item.size(); ++j)
        c.Item[j] = m_items[j] ? StoredValue(*m_items[j])
                               : WithinLimits(c.Item[j], CountryItems.min, CountryItems.max);
    c.NaiseiF = m_facilities->isChecked() ? 1 : 0;
}

void CountryPage::showInControls(int i) {
    const Country& c = model().countries[static_cast<std::size_t>(i)];
    m_inControls = c;
    for (std::size_t j = 0; j < c.Item.size(); ++j)
        if (m_items[j])
            showItem(j, c);
    m_facilities->setChecked(c.NaiseiF == 1);
    Country shown = c;
    commitInto(shown);
    m_edits.shown(i, shown);
}

} // namespace vn2::pages
