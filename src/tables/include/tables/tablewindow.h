// The window of every record at once: a tab per kind with its table, its search, bulk edits
// and CSV export and import, all changing the document through its commands.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <vector>

#include "datafile/tablecsv.h"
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

    // Reads the model anew, after a load or a write; the columns keep their arrangement.
    void reset();
    // The columns' arrangement (which are shown, their order and widths), to keep between runs.
    QByteArray columnState() const;
    // Takes an arrangement kept from an earlier run; one that does not fit the table is ignored.
    void setColumnState(const QByteArray& state);
    // Sets the value box's value into every selected cell that can take it, as one step; the
    // status line counts the cells left alone and says why.
    void setSelected();
    // Sets every selected number field to what Max sets it to (the pages' value or its upper
    // limit), as one step; fixed items and locked fields are left alone and counted.
    void maxSelected();
    // Writes this kind's table as CSV into a file the user names: what the table shows or every
    // row and column (asked when the table shows a part), in UTF-8 or Shift_JIS (asked), the
    // pick lists as the table shows them.
    void exportCsv();
    // The rows (in the order shown) and the field columns the table shows.
    TableOptions shownPart() const;
    // Reads a table the user names and applies it as one step, or refuses it all.
    void importCsv();
    // The selected cells as tab-separated text, rows in the order shown, pick lists as their
    // texts; cells of the rectangle around the selection that are not selected are empty.
    QString selectionText() const;
    // Ctrl+C: selectionText() to the clipboard.
    void copySelection();
    // Ctrl+V: tab-separated text into the cells from the current one down and right (the rows
    // and columns shown), as one step with the checks of CSV読込; any refused cell refuses it
    // all, named in a message.
    void paste(const QString& text);
    void pasteClipboard();
    // The records of the rows that hold a selected cell, in the order shown.
    std::vector<int> selectedRecords() const;
    // Ctrl+D: the top selected cell of each selected column into the other selected cells of
    // that column, as one step; cells that cannot take it are left alone and counted.
    void fillDown();

signals:
    // What the window's status line shows.
    void status(const QString& text);
    // A table of another kind was imported: that tab shows it.
    void imported(vn2::RecordKind kind);
    // 騎士を移動…: the knights of the selected rows are to move to another city.
    void moveKnightsAsked(const std::vector<int>& knights);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settable fields of the selected cells, with the records they are in.
    std::vector<FieldRef> selectedFields() const;
    // Says on the status line what a step did and which cells it left alone, and why.
    void report(const StepReport& done, const QString& step);
    void rebuildColumnsMenu();
    // Puts a kept arrangement on the header when it fits this table; false (the header as it
    // was) otherwise.
    bool takeArrangement(const QByteArray& state);
    // The columns shown, in the order shown.
    std::vector<int> shownColumns() const;
    // A record as a message names it: "騎士「騎士20」".
    QString recordLabel(int record) const;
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
    QByteArray m_keptColumns; // the arrangement to take once the table has its columns
    QByteArray m_arranged;    // the header as a reset of the model found it
};

class TableWindow : public QMainWindow {
    Q_OBJECT
public:
    TableWindow(Document& document, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    TablePage& page(RecordKind kind) const;
    QTabWidget& tabs() const { return *m_tabs; }
    // The page of the tab shown.
    TablePage& currentPage() const;
    // Whether the open file may be edited; the tables are greyed out otherwise, as the pages are.
    void setUsable(bool usable) { m_tabs->setEnabled(usable); }
    // Shows the tab of `kind` with its search focused.
    void showKind(RecordKind kind);
    // Each table's column arrangement by the kind's name ("knights", "cities", "countries").
    QMap<QString, QByteArray> columnStates() const;
    void setColumnStates(const QMap<QString, QByteArray>& states);

signals:
    // The knights of the rows selected in the knights' table, to move to another city.
    void moveKnightsAsked(const std::vector<int>& knights);

private:
    void reset();

    Document& m_document;
    QTabWidget* m_tabs;
    std::vector<TablePage*> m_pages;
};

} // namespace vn2::tables
