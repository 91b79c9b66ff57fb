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
#include "pages/edittracker.h"
#include "platform/listbox.h"
#include "platform/picklist.h"

namespace vn2::pages {

class CityPage : public QWidget {
    Q_OBJECT
public:
    CityPage(EditModel& model, QWidget* parent = nullptr);

    int index() const { return m_index; }
    // Also forgets the edits: the model is about to be read again.
    void resetIndex() {
        m_index = -1;
        m_edits.reset();
    }

    void CommitCity(int p);
    void ShowCity(int i);
    // Whether the user changed a city since the last reset, the shown one included.
    bool hasEdits() const { return m_edits.hasEdits(m_model.cities, m_index, committed()); }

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
    QWidget* kisiTab;

    uctUDText* troopField(int City::*member) const;
    // Offers the "所属騎士" tab or takes it away. Taken away, not only hidden: a hidden tab is
    // still reported to a screen reader.
    void setKnightSlotsOffered(bool on);
    // "騎士No 123: name" for the knight with that number, or that there is none.
    QString knightCaption(int kisiNo) const;

private:
    void onSelect();
    void ScaleFromDefence();
    void commitInto(City& c) const;
    City committed() const;

    EditModel& m_model;
    int m_index = -1;
    EditTracker<City> m_edits;
};

} // namespace vn2::pages
