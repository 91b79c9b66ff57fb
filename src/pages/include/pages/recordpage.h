// What the three pages share: a list of records, controls that show and edit fields of the
// document, and controls made the first time the page is shown.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "controls/uctudtext.h"
#include "document/document.h"
#include "platform/listbox.h"
#include "platform/picklist.h"

class QLabel;

namespace vn2::pages {

class RecordPage : public QWidget {
    Q_OBJECT
public:
    RecordKind kind() const { return m_kind; }
    // The record shown, -1 when none.
    int index() const { return m_index; }
    // Shows no record until the next selection: the model is about to be read again.
    void resetIndex() { m_index = -1; }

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
    // The name of the record shown, under the list: editing it and leaving it (or Enter)
    // renames the record as one step, or shows why the rule book refuses the name below it;
    // Escape puts the record's name back.
    QLineEdit& nameBox() const { return *m_name; }
    QLabel& nameRefusal() const { return *m_nameRefusal; }
    void commitName();
    // Puts the keyboard focus into the search, its text selected.
    void focusSearch();
    // Shows the entries that the search and the page's own filter let through. A hidden entry
    // keeps its record, and the record shown stays shown.
    void refilter();
    // Empties the search and the list's other filters, so that every entry is listed.
    virtual void clearFilters();
    // Shows record `r`, listing every entry again first when a filter hides it.
    void showRecord(int r);

    // The kind of the open file and whether a file is open and usable; the page sets its
    // controls' colours and enabling from these.
    void useChange(DataFileKind kind, bool usable);

    // Makes every control now, hidden tabs included, and shows the document in them.
    void ensureBuilt();
    // Makes the controls that are on screen when the page is shown, once: the window makes its
    // first page's before it measures the room the page needs.
    void buildShown();
    bool isBuilt() const { return m_built; }

    // The control that shows and edits the field, null when this page has none or has not made it.
    QWidget* controlOf(RecordKind kind, int field) const;
    // Brings the field's control into view (its tab) and gives it the keyboard focus.
    void focusField(RecordKind kind, int field);
    // Shows every bound field again from the document and marks the records with unwritten edits.
    void refresh();

protected:
    RecordPage(Document& document, RecordKind kind, const QString& listName,
               const QString& listCaption, QWidget* parent);

    platform::ListBox& list() const { return *m_list; }
    // The search, any filter control and the list below them: what the page lays out.
    QWidget& listPanel() const { return *m_panel; }
    // Puts a control of the page's own filter between the search and the list.
    void addFilterControl(QWidget* control);
    // Takes the search box out of the list's column, for a page that puts it elsewhere (beside
    // the list's caption, where it costs the list no row).
    QLineEdit& takeSearchBox();
    // The same for the name box and its label, for a page whose list has no row to spare.
    QWidget& takeNameRow();
    Document& document() const { return m_document; }
    const EditModel& model() const { return m_document.model(); }
    DataFileKind fileKind() const { return m_fileKind; }
    bool usable() const { return m_usable; }

    // How many records the list may select; an entry beyond them is never shown.
    int recordCount() const;
    // The number shown before record r's name in the list: by default the record number.
    virtual QString entryNumber(int r) const;
    // Whether the page's own filter lets record r through; by default every record.
    virtual bool passesFilter(int /*r*/) const { return true; }
    // A record of any kind was renamed; the list follows its own kind's names already.
    virtual void nameChanged(RecordKind /*kind*/, int /*record*/) {}
    // Makes the controls that are on screen when the page is first shown.
    virtual void build() = 0;
    // Makes the controls of hidden tabs; by default there are none.
    virtual void buildHidden() {}
    // Applies the file kind and usable state: to the list always, to the other controls once
    // they are made.
    virtual void applyUse() = 0;

    // Binds a control to a field: it shows the field of the shown record (of record 0 for the
    // globals) and turns every change the user makes into a change of the document. `tip`, when
    // given, says what the value means, ahead of the marks.
    void bindNumber(uctUDText* field, RecordKind kind, int fieldIndex,
                    std::function<QString(int)> tip = {});
    void bindPick(platform::PickList* list, RecordKind kind, int fieldIndex);
    void bindCheck(QCheckBox* box, RecordKind kind, int fieldIndex);
    // A box that shows a value the user cannot edit, as `text` words it.
    void bindDisplay(QLineEdit* box, RecordKind kind, int fieldIndex, QString (*text)(int));
    // The "Max" button of a group of the page's kind: one step that fills the group's fields.
    void bindMax(QPushButton* button, RecordKind kind, int group);

    void showEvent(QShowEvent* event) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        RecordKind kind = RecordKind::Knight;
        int field = -1;
        QWidget* control = nullptr;
        uctUDText* number = nullptr;
        platform::PickList* pick = nullptr;
        QCheckBox* check = nullptr;
        QLineEdit* display = nullptr;
        QString (*text)(int) = nullptr;
        std::function<QString(int)> tip;
    };
    int add(Binding b);
    int recordOf(const Binding& b) const;
    void showBinding(const Binding& b, bool asStored = false);
    void mark(const Binding& b, int record);
    void userChanged(int binding, int value);
    void onSelect();
    void onFieldChanged(RecordKind kind, int record, int field);
    // The step whose fields onFieldChanged heard is done: marks its records' entries.
    void onStepApplied();
    void markItem(QListWidgetItem* entry, int record); // bold while the record has edits
    // From the search into the list; selects the first entry shown when the selected one is not.
    void enterList();
    void showName();

    Document& m_document;
    RecordKind m_kind;
    QWidget* m_panel;
    QLineEdit* m_search;
    platform::ListBox* m_list;
    QWidget* m_nameRow;
    QLineEdit* m_name;
    QLabel* m_nameRefusal;
    QLabel* m_noMatch = nullptr; // over the list while no entry matches
    QStringList m_entryKeys;     // each entry's shown text in its search form
    // The records of the step in progress whose entries are to be marked when it is done, and by
    // record whether it is among them.
    std::vector<int> m_toMark;
    std::vector<bool> m_unmarked;
    bool m_refilter = false; // a name of the step in progress changed
    int m_index = -1;
    bool m_built = false;
    bool m_showing = false; // the page itself is putting values into its controls
    DataFileKind m_fileKind = DataFileKind::Save;
    bool m_usable = false;
    std::vector<Binding> m_bindings;
    std::array<std::vector<int>, RecordKindCount>
        m_bindingOf; // by kind, then field: index into m_bindings
};

} // namespace vn2::pages
