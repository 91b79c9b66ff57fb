// What the three pages share: a list of records, the select protocol, and controls made the first
// time the page is shown.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include "datafile/editmodel.h"
#include "platform/listbox.h"

namespace vn2::pages {

class RecordPage : public QWidget {
    Q_OBJECT
public:
    // The record shown, -1 when none; the next selection stores the controls into it.
    int index() const { return m_index; }
    // Also forgets the edits: the model is about to be read again.
    void resetIndex();

    // The list's entries, one per name, each carrying its record number and showing the number
    // that the page gives it.
    void setEntries(const QStringList& names);
    int entryCount() const { return m_list->count(); }
    // The record of the selected entry, -1 when none.
    int selectedRecord() const { return m_list->record(); }
    // Selects the entry of record r, as a click would; nothing when no entry carries it.
    void selectRecord(int r) { m_list->setRecord(r); }
    void selectFirst() { m_list->setListIndex(0); }

    // The search above the list: what it holds narrows the list to the entries that contain it.
    QLineEdit& searchBox() const { return *m_search; }
    // Puts the keyboard focus into the search, its text selected.
    void focusSearch();
    // Shows the entries that the search and the page's own filter let through. A hidden entry
    // keeps its record, and the record shown stays shown.
    void refilter();

    // Stores the controls into the shown record of the model.
    void commitShown();
    // Whether the user changed a record since the last reset, the shown one included.
    virtual bool hasEdits() const = 0;

    // The kind of the open file and whether a file is open and usable; the page sets its
    // controls' colours and enabling from these.
    void useChange(DataFileKind kind, bool usable);

    // Makes every control now, hidden tabs included, and shows the selected record in them.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

protected:
    RecordPage(EditModel& model, const QString& listName, const QString& listCaption,
               QWidget* parent);

    platform::ListBox& list() const { return *m_list; }
    // The search, any filter control and the list below them: what the page lays out.
    QWidget& listPanel() const { return *m_panel; }
    // Puts a control of the page's own filter between the search and the list.
    void addFilterControl(QWidget* control);
    EditModel& model() const { return m_model; }
    DataFileKind fileKind() const { return m_kind; }
    bool usable() const { return m_usable; }

    // How many records the list may select; an entry beyond them is never shown.
    virtual int recordCount() const = 0;
    // The number shown before record r's name in the list: by default the record number.
    virtual QString entryNumber(int r) const;
    // Whether the page's own filter lets record r through; by default every record.
    virtual bool passesFilter(int /*r*/) const { return true; }
    // Makes the controls that are on screen when the page is first shown.
    virtual void build() = 0;
    // Makes the controls of hidden tabs; by default there are none.
    virtual void buildHidden() {}
    // Applies the file kind and usable state: to the list always, to the other controls once
    // they are made.
    virtual void applyUse() = 0;
    virtual void showInControls(int i) = 0;
    virtual void commitFromControls(int i) = 0;
    virtual void forgetEdits() = 0;

    void showEvent(QShowEvent* event) override;
    // Makes the controls that are on screen when the page is shown, once.
    void buildShown();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSelect();
    // From the search into the list; selects the first entry shown when the selected one is not.
    void enterList();

    EditModel& m_model;
    QWidget* m_panel;
    QLineEdit* m_search;
    platform::ListBox* m_list;
    QStringList m_entryKeys; // each entry's shown text in its search form
    int m_index = -1;
    bool m_built = false;
    DataFileKind m_kind = DataFileKind::Save;
    bool m_usable = false;
};

} // namespace vn2::pages
