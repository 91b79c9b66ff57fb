// The country page: the stock of 127 items and the facility flag per country, and the play date
// and country of the save file.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <optional>

#include "controls/uctudtext.h"
#include "pages/items.h"
#include "pages/pagefields.h"
#include "pages/recordpage.h"
#include "platform/picklist.h"
#include "platform/tabrows.h"

namespace vn2::pages {

class CountryPage : public RecordPage {
    Q_OBJECT
public:
    explicit CountryPage(Document& document, QWidget* parent = nullptr);

protected:
    void build() override;
    void buildHidden() override;
    void applyUse() override;

private:
    void buildItemTab(std::size_t t, QWidget* page);

    std::array<uctUDText*, ItemCount> m_items{}; // null until their tab is made
    std::array<LazyTab*, ItemTabs.size()> m_itemPages{};
    QCheckBox* m_facilities = nullptr;
    QPushButton* m_itemMax = nullptr;
    platform::TabRows* m_itemTabs = nullptr;
    platform::PickList* m_playCountry = nullptr;
    uctUDText* m_year = nullptr;
    uctUDText* m_month = nullptr;
};

} // namespace vn2::pages
