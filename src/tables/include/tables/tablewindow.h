// The window of every record at once: a tab per kind with its table, its search, bulk edits
// and CSV export and import, all changing the document through its commands.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <optional>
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
    // 一括設定's value: empty until typed, and the button disabled until it holds a number.
    QLineEdit& bulkValue() const { return *m_value; }
    // What the line above the table says: the rows shown of all, and the sort in force.
    QString shownRowsText() const;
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
    // Reads a table the user names and applies it as one step, or refuses it all. The file dialog
    // starts where CSV書出 last wrote, else in the data file's folder.
    void importCsv();
    // Ctrl+A: every cell shown.
    void selectAll();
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
    void showRowCount();
    // The number 一括設定's box holds; none while it holds no number.
    std::optional<int> bulkNumber() const;

    Document& m_document;
    platform::Dialogs& m_dialogs;
    RecordTableModel m_model;
    RecordFilterModel m_filter;
    QLineEdit* m_search;
    QComboBox* m_country = nullptr;
    QTableView* m_view;
    QLineEdit* m_value;
    QPushButton* m_set;
    QLabel* m_shownRows;
    QMenu m_columns;
    QByteArray m_keptColumns; // the arrangement to take once the table has its columns
    QByteArray m_arranged;    // the header as a reset of the model found it
};

// Where CSV書出 last wrote, for every tab's CSV読込; empty before the first.
QString& LastCsvFolder();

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
    // Shows the tab of `kind` with its search focused; shown the first time, the window is where
    // it was last (maximised if it was), or else beside the window it belongs to.
    void showKind(RecordKind kind);
    // Each table's column arrangement by the kind's name ("knights", "cities", "countries").
    QMap<QString, QByteArray> columnStates() const;
    void setColumnStates(const QMap<QString, QByteArray>& states);
    // The main window's 書込 (Ctrl+S), in this window's ファイル menu and status line too.
    void addWriteAction(QAction* write);
    // Where the window is, to keep between runs; restoreGeometry's form.
    QByteArray placement() const;
    void setPlacement(const QByteArray& placement) { m_placement = placement; }

signals:
    // The knights of the rows selected in the knights' table, to move to another city.
    void moveKnightsAsked(const std::vector<int>& knights);

private:
    void reset();
    void placeBeside(const QWidget* other);

    Document& m_document;
    QTabWidget* m_tabs;
    std::vector<TablePage*> m_pages;
    QByteArray m_placement; // kept from an earlier run, taken at the first showing
    QString m_lookAlikes;   // the status line's note on look-alikes a step took, until it ends
    bool m_placed = false;
};

} // namespace vn2::tables
