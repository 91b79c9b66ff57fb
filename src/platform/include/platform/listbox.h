// A list box whose selection, by the user or from code, is announced before the setter returns.
#pragma once

#include <QListWidget>

#include <vector>

namespace vn2::platform {

// The pages run their select protocol from `selected`, so the setters raise it synchronously, and
// every time: selecting the entry that is already selected must show its record again.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    void clearEntries(); // clears without raising selected
    // Entries may repeat; `record` is the number of the record the entry stands for, -1 for none
    // (the entry's Qt::UserRole).
    // A `number` is shown before the text, "012:text"; the entry's text stays the text alone.
    void addEntry(const QString& text, int record = -1, const QString& number = QString());
    // The text of entry `row`, without its number; "" outside the list.
    QString entryText(int row) const;
    // The record of entry `row`, -1 outside the list or for an entry that carries none.
    int entryRecord(int row) const;
    int listIndex() const; // -1 when nothing is selected
    // Selects entry i and raises selected, also when i is selected already. -1, or an index
    // outside the list, clears the selection without raising anything.
    void setListIndex(int i);
    QString text() const; // the selected entry's text without its number, "" when none
    // Selects the first entry whose text equals t exactly and raises selected; returns false and
    // changes nothing when no entry has that text.
    bool setText(const QString& t);
    // The record number of the selected entry, -1 when none is selected or it carries none.
    int record() const;
    // Selects the entry carrying record number r and raises selected; returns false and changes
    // nothing when no entry carries it.
    bool setRecord(int r);
    // The first entry carrying record number r, null when none does; in constant time, as a step
    // of many records asks for each of them.
    QListWidgetItem* entryOf(int r) const;
    // Gives the entry of record r a new text, its number kept in front.
    void renameEntry(int r, const QString& text, const QString& number = QString());

    // Whether row `row` is shown; a hidden row keeps its place and its selection.
    void setRowShown(int row, bool shown) { setRowHidden(row, !shown); }
    // The first row shown, -1 when every row is hidden.
    int firstShownRow() const;

    // The whole text (without the number) of an entry that the list shows cut, empty for one that
    // fits.
    QString cutEntryText(int row) const;

signals:
    void selected();

protected:
    // A tooltip shows the whole text of an entry that does not fit.
    bool viewportEvent(QEvent* event) override;

private:
    // The row of the first entry carrying record r, -1 when none does.
    int rowOfRecord(int r) const;

    // By record number, the first row carrying it (-1: none); made again when first asked for
    // after the rows changed.
    mutable std::vector<int> m_rowOfRecord;
    mutable bool m_indexed = false;
    // Set while a setter changes the selection, so that the change is announced once, by the
    // setter.
    bool m_settingFromCode = false;
};

} // namespace vn2::platform
