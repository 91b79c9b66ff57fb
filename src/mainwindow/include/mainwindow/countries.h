// 表示 → 国の比較: each country's cities, knights and their sums side by side, as numbers with a
// bar behind each that shows it against the largest of its column; live with every edit.
#pragma once

#include <QDialog>

#include <vector>

#include "datafile/countries.h"
#include "document/document.h"

class QLabel;
class QTableWidget;

namespace vn2 {

class CountriesWindow : public QDialog {
    Q_OBJECT
public:
    explicit CountriesWindow(Document& doc, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    const std::vector<CountryStrength>& countries() const { return m_countries; }
    // Fills the table again now (edits refill it after the event that made them).
    void refill();

signals:
    // A country clicked: its code, for the knight list and the table to narrow to it.
    void countryChosen(int code);

private:
    void scheduleRefill();

    Document& m_doc;
    std::vector<CountryStrength> m_countries;
    QTableWidget* m_table;
    QLabel* m_note;
    bool m_pending = false;
};

} // namespace vn2
