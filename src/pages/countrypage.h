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
#include "platform/listbox.h"
#include "platform/picklist.h"
#include "platform/tabrows.h"

namespace vn2::pages {

class CountryPage : public QWidget {
    Q_OBJECT
public:
    CountryPage(EditModel& model, QWidget* parent = nullptr);

    int index() const { return m_index; }
    void resetIndex() { m_index = -1; }

    void CommitCountry(int p);
    void ShowCountry(int i);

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

    EditModel& m_model;
    int m_index = -1;
};

} // namespace vn2::pages
