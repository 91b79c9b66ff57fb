// The city page: one city at a time, its country, defence, stores, troops and affiliated knights.
#pragma once

#include <QLineEdit>
#include <QTabWidget>

#include <QGridLayout>

#include <array>
#include <optional>

#include "controls/uctudtext.h"
#include "pages/pagefields.h"
#include "pages/recordpage.h"
#include "platform/picklist.h"

namespace vn2::pages {

class CityPage : public RecordPage {
    Q_OBJECT
public:
    explicit CityPage(Document& document, QWidget* parent = nullptr);

    // "騎士No 123: name" for the knight with that number, or that there is none.
    QString knightCaption(int kisiNo) const;

    static constexpr int NumberCount = 15; // the stores, the defence and eleven troop types

protected:
    void build() override;
    void buildHidden() override;
    void applyUse() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSlotFrame(QWidget* tab);
    void buildKnightSlots(QWidget* tab);
    // Offers the "所属騎士" tab or takes it away. Taken away, not only hidden: a hidden tab is
    // still reported to a screen reader.
    void setKnightSlotsOffered(bool on);
    // The list as wide as its longest name where the frame has the room, else what there is.
    void fitListWidth();

    platform::PickList* m_country = nullptr;
    QLineEdit* m_scale = nullptr;
    std::array<uctUDText*, NumberCount> m_numbers{};
    std::array<uctUDText*, KisiSlotCount> m_slots{};
    QPushButton* m_troopsMax = nullptr;
    QTabWidget* m_tabs = nullptr;
    LazyTab* m_slotTab = nullptr;
    QGridLayout* m_slotGrid = nullptr;
    QWidget* m_cityFrame = nullptr;
    int m_listWidth = 0; // for the longest name the file can hold
};

} // namespace vn2::pages
