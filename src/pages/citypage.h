// The city page: one city at a time, its country, defence, stores, troops and affiliated knights.
#pragma once

#include <array>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "controls/uctudtext.h"
#include "datafile/editmodel.h"
#include "platform/listbox.h"
#include "platform/picklist.h"

namespace vn2::pages {

class CityPage : public QWidget {
    Q_OBJECT
public:
    CityPage(EditModel& model, QWidget* parent = nullptr);

    int index() const { return m_index; }
    void resetIndex() { m_index = -1; }

    void CommitCity(int p);
    void ShowCity(int i);

    static constexpr int TroopCount = 11;
    // The troop fields in the order of the record, each with the member it edits.
    struct Troop {
        uctUDText* field;
        int City::*member;
    };

    platform::ListBox* lstCity;
    platform::PickList* cmbCitySyozoku;
    QLineEdit* txtKibo;
    uctUDText *uctBougyodo, *uctChikusekiMP, *uctMoney, *uctFood;
    std::array<Troop, TroopCount> troops;
    std::array<uctUDText*, KisiSlotCount> uctSyozokuKisiNo;
    QPushButton *cmdCity, *cmdHeika, *cmdHeika2;
    QTabWidget* SSTab2;

    uctUDText* troopField(int City::*member) const;

private:
    void onSelect();
    void ScaleFromDefence();

    EditModel& m_model;
    int m_index = -1;
};

} // namespace vn2::pages
