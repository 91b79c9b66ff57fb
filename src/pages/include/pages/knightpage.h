// The knight page: one knight of the document at a time, its stats, rank, state, class, country,
// city.
#pragma once

#include <QLabel>

#include <vector>

#include "pages/recordpage.h"

namespace vn2::pages {

class KnightPage : public RecordPage {
    Q_OBJECT
public:
    explicit KnightPage(Document& document, QWidget* parent = nullptr);

    // The captions of the six stat range labels, set by the edit modes.
    void setModeLabels(const QString& text);
    // The knight list narrowed to one country's knights (-1: all), as its filter picks it.
    void setCountryFilter(int code);
    platform::PickList& cityFilter() const { return *m_cityFilter; }

signals:
    // 移動…: the knight shown is to move to another city.
    void moveAsked();

protected:
    // The country filter names the file's countries, following a rename at once.
    void namesChanged(RecordKind kind) override;

    // The 騎士No that the page shows, rather than the place in the file.
    QString entryNumber(int r) const override;
    bool passesFilter(int r) const override;
    void clearFilters() override;
    void build() override;
    void applyUse() override {}

private:
    void fillCityFilter();
    // A pick list above the knight list that narrows it, "cmb" + name, with its unshown caption.
    platform::PickList* addFilter(const QString& name, const QString& caption);

    platform::PickList* m_countryFilter;
    platform::PickList* m_cityFilter;
    std::vector<QLabel*> m_modeLabels;
    QString m_modeText = QStringLiteral("(0-255)");
};

} // namespace vn2::pages
