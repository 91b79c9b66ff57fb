// The country page: select protocol, commit and show, the items' "Max" button.
#include "pages/countrypage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/items.h"
#include "pages/pagefields.h"
#include "platform/metrics.h"

namespace vn2::pages {

CountryPage::CountryPage(EditModel& model, QWidget* parent) : QWidget(parent), m_model(model) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* frame6 = new QGroupBox(QStringLiteral("国情報"), this);
    frame6->setObjectName(QStringLiteral("Frame6"));
    outer->addWidget(frame6, 1);
    lstCountry = new platform::ListBox(frame6);
    lstCountry->setObjectName(QStringLiteral("lstCountry"));
    lstCountry->setAccessibleName(QStringLiteral("国名"));
    lstCountry->setMaximumWidth(150);
    SSTab1 = new platform::TabRows(8, frame6);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    chkNaiseiF = new QCheckBox(QStringLiteral("すべての施設変換を可能にする"), frame6);
    chkNaiseiF->setObjectName(QStringLiteral("chkNaiseiF"));
    cmdItemMax = new QPushButton(QStringLiteral("Max"), frame6);
    cmdItemMax->setObjectName(QStringLiteral("cmdItemMax"));

    QFont bold = font();
    bold.setBold(true);
    for (const ItemTab& tab : ItemTabs) {
        auto* page = new QWidget(SSTab1);
        auto* grid = new QGridLayout(page);
        grid->setVerticalSpacing(4);
        for (int n = 0; n < tab.count; ++n) {
            const int j = tab.first + n;
            const QString name = QString::fromUtf16(ItemNames[static_cast<std::size_t>(j)].data(),
                                                    ItemNames[static_cast<std::size_t>(j)].size());
            auto* label = MakeLabel(page, name, QStringLiteral("lblItem_%1").arg(j));
            auto* field = MakeNumberField(page, QStringLiteral("uctItem_%1").arg(j), name,
                                          CountryItems.min, CountryItems.max);
            if (IsFixedItem(j)) {
                label->setFont(bold);
                field->setArrowsEnabled(false);
            }
            itemLabels[static_cast<std::size_t>(j)] = label;
            uctItem[static_cast<std::size_t>(j)] = field;
            // Item s + 2 * row + column: two columns of label and field, four rows.
            const int row = n / 2, col = (n % 2) * 2;
            grid->addWidget(label, row, col);
            grid->addWidget(field, row, col + 1);
        }
        grid->setRowStretch(4, 1);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        SSTab1->addTab(page, QString::fromUtf16(tab.caption.data(), tab.caption.size()));
    }

    auto* g6 = new QGridLayout(frame6);
    g6->addWidget(MakeLabel(frame6, QStringLiteral("国名")), 0, 0);
    g6->addWidget(lstCountry, 1, 0, 3, 1);
    g6->addWidget(SSTab1, 0, 1, 2, 2);
    g6->addWidget(chkNaiseiF, 2, 1);
    g6->addWidget(cmdItemMax, 2, 2, Qt::AlignRight);
    g6->addWidget(MakeLabel(frame6, QStringLiteral("※　太字アイテムは編集不可")), 3, 1, 1, 2);
    g6->setColumnStretch(1, 1);
    g6->setRowStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    auto* frame4 = new QGroupBox(QStringLiteral("プレイ国"), this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    cmbPlayCountry = new platform::PickList(frame4);
    cmbPlayCountry->setObjectName(QStringLiteral("cmbPlayCountry"));
    cmbPlayCountry->setAccessibleName(QStringLiteral("プレイ国"));
    auto* g4 = new QVBoxLayout(frame4);
    g4->addWidget(cmbPlayCountry);
    g4->addWidget(MakeLabel(frame4, QStringLiteral("※　滅んでる国は選択しないで下さい")));
    bottom->addWidget(frame4, 1);

    auto* frame5 = new QGroupBox(QStringLiteral("プレイ年月"), this);
    frame5->setObjectName(QStringLiteral("Frame5"));
    const auto global = [](int Globals::*member) -> const FieldDef<Globals>& {
        return FieldOf(GlobalFields, member);
    };
    uctYYYY = MakeNumberField(frame5, QStringLiteral("uctYYYY"), QStringLiteral("年"),
                              global(&Globals::YYYY).min, global(&Globals::YYYY).max);
    uctMM = MakeNumberField(frame5, QStringLiteral("uctMM"), QStringLiteral("月"),
                            global(&Globals::MM).min, global(&Globals::MM).max);
    auto* g5 = new QHBoxLayout(frame5);
    g5->addWidget(uctYYYY);
    g5->addWidget(MakeLabel(frame5, QStringLiteral("年")));
    g5->addWidget(uctMM);
    g5->addWidget(MakeLabel(frame5, QStringLiteral("月")));
    bottom->addWidget(frame5);

    // The list, the item tabs and their fields, then the check box and "Max" below them, then the
    // play country and date.
    std::vector<QWidget*> order{lstCountry};
    for (int t = 0; t < SSTab1->count(); ++t)
        order.push_back(SSTab1->tabButton(t));
    for (uctUDText* f : uctItem)
        order.push_back(f);
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkNaiseiF, cmdItemMax, cmbPlayCountry, uctYYYY, uctMM})
        order.push_back(w);
    SetTabOrder(order);

    connect(lstCountry, &platform::ListBox::selected, this, &CountryPage::onSelect);
    connect(cmdItemMax, &QPushButton::clicked, this, [this] {
        for (int j = 0; j < ItemCount; ++j)
            if (!IsFixedItem(j))
                uctItem[static_cast<std::size_t>(j)]->setValue(255);
    });
}

void CountryPage::onSelect() {
    if (m_index >= 0)
        CommitCountry(m_index);
    // Only the countries the open file holds: later entries may be an earlier file's and are never
    // written.
    const int i = lstCountry->record();
    if (i < 0 || i >= m_model.countryCount)
        return;
    m_index = i;
    ShowCountry(i);
}

void CountryPage::CommitCountry(int p) {
    commitInto(m_model.countries[static_cast<std::size_t>(p)]);
}

Country CountryPage::committed() const {
    if (m_index < 0)
        return {};
    Country c = m_model.countries[static_cast<std::size_t>(m_index)];
    commitInto(c);
    return c;
}

void CountryPage::commitInto(Country& c) const {
    for (std::size_t j = 0; j < c.Item.size(); ++j)
        c.Item[j] = StoredValue(*uctItem[j]);
    c.NaiseiF = chkNaiseiF->isChecked() ? 1 : 0;
}

void CountryPage::ShowCountry(int i) {
    const Country& c = m_model.countries[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < c.Item.size(); ++j) {
        if (IsFixedItem(static_cast<int>(j)))
            uctItem[j]->setBackColor(platform::ButtonFace());
        uctItem[j]->setValue(c.Item[j]);
    }
    chkNaiseiF->setChecked(c.NaiseiF == 1);
    Country shown = c;
    commitInto(shown);
    m_edits.shown(i, shown);
}

} // namespace vn2::pages
