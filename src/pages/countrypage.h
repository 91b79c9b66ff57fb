// The country page: the stock of 127 items and the facility flag per country, and the play date
// and country of the save file.
#pragma once

#include <array>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "controls/uctudtext.h"
#include "datafile/editmodel.h"
#include "pages/edittracker.h"
#include "platform/listbox.h"
#include "platform/picklist.h"
#include "platform/tabrows.h"

namespace vn2::pages {

class CountryPage : public QWidget {
    Q_OBJECT
public:
    CountryPage(EditModel& model, QWidget* parent = nullptr);

    int index() const { return m_index; }
    // Also forgets the edits: the model is about to be read again.
    void resetIndex() {
        m_index = -1;
        m_edits.reset();
    }

    void CommitCountry(int p);
    void ShowCountry(int i);
    // Whether the user changed a country since the last reset, the shown one included.
    bool hasEdits() const { return m_edits.hasEdits(m_model.countries, m_index, committed()); }

    platform::ListBox* lstCountry;
    platform::TabRows* SSTab1; // sixteen tabs in two rows of eight
    std::array<uctUDText*, ItemCount> uctItem;
    std::array<QLabel*, ItemCount> itemLabels;
    QCheckBox* chkNaiseiF;
    QPushButton* cmdItemMax;
    platform::PickList* cmbPlayCountry;
    uctUDText *uctYYYY, *uctMM;

private:
    void onSelect();
    void commitInto(Country& c) const;
    Country committed() const;

    EditModel& m_model;
    int m_index = -1;
    EditTracker<Country> m_edits;
};

} // namespace vn2::pages
