// The country page: the stock of 127 items and the facility flag per country, and the play date
// and country of the save file.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <optional>

#include "controls/uctudtext.h"
#include "pages/edittracker.h"
#include "pages/items.h"
#include "pages/pagefields.h"
#include "pages/recordpage.h"
#include "platform/picklist.h"
#include "platform/tabrows.h"

namespace vn2::pages {

class CountryPage : public RecordPage {
    Q_OBJECT
public:
    explicit CountryPage(EditModel& model, QWidget* parent = nullptr);

    bool hasEdits() const override;
    // Shows the play date and country the model read; from now on a change of them is an edit.
    void showPlayDate();
    // Stores the play date and country into the model.
    void commitPlayDate();

protected:
    int recordCount() const override { return model().countryCount; }
    void build() override;
    void buildHidden() override;
    void applyUse() override;
    void showInControls(int i) override;
    void commitFromControls(int p) override;
    void forgetEdits() override;

private:
    void buildItemTab(std::size_t t, QWidget* page);
    void showItem(std::size_t j, const Country& c);
    void putPlayDate(const Globals& g);
    void commitInto(Country& c) const;
    Country committed() const;
    // The play date and country as a commit would store them.
    Globals committedGlobals() const;

    std::array<uctUDText*, ItemCount> m_items{}; // null until their tab is made
    std::array<LazyTab*, ItemTabs.size()> m_itemPages{};
    // The country last put into the controls, for the tabs made after it.
    std::optional<Country> m_inControls;
    QCheckBox* m_facilities = nullptr;
    QPushButton* m_itemMax = nullptr;
    platform::TabRows* m_itemTabs = nullptr;
    platform::PickList* m_playCountry = nullptr;
    uctUDText* m_year = nullptr;
    uctUDText* m_month = nullptr;
    EditTracker<Country> m_edits;
    // The play date and country last put into the controls, also while they are not yet made.
    std::optional<Globals> m_playDate;
    // Whether the play date is shown for the file now loaded, and as it was first shown.
    bool m_playDateTracked = false;
    std::optional<Globals> m_firstPlayDate;
};

} // namespace vn2::pages
