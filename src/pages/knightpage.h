// The knight page: one knight of the model at a time, its stats, rank, state, class, country, city.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "controls/uctudtext.h"
#include "datafile/editmodel.h"
#include "pages/edittracker.h"
#include "platform/listbox.h"
#include "platform/picklist.h"

namespace vn2::pages {

class KnightPage : public QWidget {
    Q_OBJECT
public:
    KnightPage(EditModel& model, QWidget* parent = nullptr);

    // The knight shown, -1 when none; the next selection stores the controls into it.
    int index() const { return m_index; }
    // Also forgets the edits: the model is about to be read again.
    void resetIndex() {
        m_index = -1;
        m_edits.reset();
    }

    void CommitKnight(int p);
    void ShowKnight(int i);
    // Whether the user changed a knight since the last reset, the shown one included.
    bool hasEdits() const { return m_edits.hasEdits(m_model.knights, m_index, committed()); }
    // The captions of the six stat range labels, set by the edit modes.
    void setModeLabels(const QString& text);

    platform::ListBox* lstMan;
    uctUDText *uctLv, *uctExp, *uctOffence, *uctDefence, *uctMagic, *uctMDefence, *uctInt, *uctAgi,
        *uctMove, *uctUnn, *uctHp, *uctMaxHp, *uctMp, *uctMaxMp, *uctSennou;
    platform::PickList *cmbChii, *cmbStatus, *cmbClass, *cmbSyozai, *cmbSyozoku;
    QLineEdit *txtSex, *txtKisiNo;
    QPushButton *cmdExp, *cmdHpMp, *cmdStatus;
    QLabel *lblInt, *lblOffence, *lblMagic, *lblDefence, *lblMDefence, *lblAgi;

private:
    void onSelect();
    void commitInto(Knight& k) const;
    // The shown knight as a commit would store it; a default knight when none is shown.
    Knight committed() const;

    EditModel& m_model;
    int m_index = -1;
    EditTracker<Knight> m_edits;
};

} // namespace vn2::pages
