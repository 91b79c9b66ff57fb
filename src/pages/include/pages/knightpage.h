// The knight page: one knight of the model at a time, its stats, rank, state, class, country, city.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "controls/uctudtext.h"
#include "pages/edittracker.h"
#include "pages/pagefields.h"
#include "pages/recordpage.h"
#include "platform/picklist.h"

namespace vn2::pages {

class KnightPage : public RecordPage {
    Q_OBJECT
public:
    explicit KnightPage(EditModel& model, QWidget* parent = nullptr);

    bool hasEdits() const override;
    // The captions of the six stat range labels, set by the edit modes.
    void setModeLabels(const QString& text);
    // The city list of "所属都市" from the cities' names; the unknown city comes last.
    void setCityNames(const QStringList& names);

    static constexpr int NumberCount = 15;
    static constexpr int PickCount = 5;

protected:
    int recordCount() const override { return KnightCount; }
    // The 騎士No that the page shows, rather than the place in the file.
    QString entryNumber(int r) const override;
    bool passesFilter(int r) const override;
    void build() override;
    void applyUse() override {}
    void showInControls(int i) override;
    void commitFromControls(int p) override;
    void forgetEdits() override { m_edits.reset(); }

private:
    void fillCities();
    void commitInto(Knight& k) const;
    // The shown knight as a commit would store it; a default knight when none is shown.
    Knight committed() const;

    platform::PickList* m_countryFilter;
    std::array<uctUDText*, NumberCount> m_numbers{};
    std::array<platform::PickList*, PickCount> m_picks{};
    std::vector<QLabel*> m_modeLabels;
    QLineEdit* m_sex = nullptr;
    QLineEdit* m_kisiNo = nullptr;
    QString m_modeText = QStringLiteral("(0-255)");
    QStringList m_cityNames;
    EditTracker<Knight> m_edits;
};

} // namespace vn2::pages
