// The window of every record at once: a tab per kind with its table, its search, bulk edits
// and CSV export and import, all changing the document through its commands.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <vector>

#include "document/document.h"
#include "platform/dialogs.h"
#include "tables/recordtablemodel.h"

namespace vn2::tables {

// One kind's table with its search and commands.
class TablePage : public QWidget {
    Q_OBJECT
public:
    TablePage(Document& document, platform::Dialogs& dialogs, RecordKind kind,
              QWidget* parent = nullptr);

    RecordKind kind() const { return m_model.kind(); }
    RecordTableModel& model() { return m_model; }
    RecordFilterModel& filter() { return m_filter; }
    QTableView& view() const { return *m_view; }
    QLineEdit& searchBox() const { return *m_search; }
    // The knights' country filter, as beside the knight list; none for the other kinds.
    QComboBox* countryFilter() const { return m_country; }
    QSpinBox& bulkValue() const { return *m_value; }
    // The columns that can be hidden, one checkable action each.
    QMenu& columnsMenu() { return m_columns; }

    // Reads the model anew, after a load or a write.
    void reset();
    // Sets the value box's value into every selected cell that can take it, as one step; the
    // status line counts the cells left alone and says why.
    void setSelected();
    // Sets every selected number field to what Max sets it to (the pages' value or its upper
    // limit), as one step; fixed items and locked fields are left alone and counted.
    void maxSelected();
    // Writes this kind's table as CSV into a file the user names.
    void exportCsv();
    // Reads a table the user names and applies it as one step, or refuses it all.
    void importCsv();

signals:
    // What the window's status line shows.
    void status(const QString& text);
    // A table of another kind was imported: that tab shows it.
    void imported(vn2::RecordKind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settable fields of the selected cells, with the records they are in.
    std::vector<FieldRef> selectedFields() const;
    // Says on the status line what a step did and which cells it left alone, and why.
    void report(const StepReport& done, const QString& step);
    void rebuildColumnsMenu();
    void fitColumns();

    Document& m_document;
    platform::Dialogs& m_dialogs;
    RecordTableModel m_model;
    RecordFilterModel m_filter;
    QLineEdit* m_search;
    QComboBox* m_country = nullptr;
    QTableView* m_view;
    QSpinBox* m_value;
    QMenu m_columns;
};

class TableWindow : public QMainWindow {
    Q_OBJECT
public:
    TableWindow(Document& document, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    TablePage& page(RecordKind kind) const;
    QTabWidget& tabs() const { return *m_tabs; }
    // Whether the open file may be edited; the tables are greyed out otherwise, as the pages are.
    void setUsable(bool usable) { m_tabs->setEnabled(usable); }
    // Shows the tab of `kind` with its search focused.
    void showKind(RecordKind kind);

private:
    void reset();

    Document& m_document;
    QTabWidget* m_tabs;
    std::vector<TablePage*> m_pages;
};

} // namespace vn2::tables
