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
    platform::PickList* m_countryFilter;
    std::vector<QLabel*> m_modeLabels;
    QString m_modeText = QStringLiteral("(0-255)");
};

} // namespace vn2::pages
