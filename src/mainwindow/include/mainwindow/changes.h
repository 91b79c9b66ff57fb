// What the open file's values would change: the unwritten edits, and the differences from
// another data file of the same kind, each shown as a list that leads to its field.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "datafile/differences.h"
#include "document/document.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vn2 {

// The names and fields whose value the document holds unwritten: where its values differ from
// the file's, from the file's value to the new one.
std::vector<Difference> UnwrittenChanges(const Document& doc);

// 編集 → 変更点の一覧: every unwritten change, kept up to date as edits, undo and 書込 happen;
// choosing one shows its page, record and field.
class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangesDialog(Document& doc, QWidget* parent = nullptr);

    QTreeWidget* changeList() const { return m_list; }
    const std::vector<Difference>& changes() const { return m_changes; }
    // Fills the list again now (edits refill it after the event that made them).
    void refill();

signals:
    void fieldChosen(vn2::FieldRef ref);

private:
    void scheduleRefill();

    Document& m_doc;
    std::vector<Difference> m_changes;
    QTreeWidget* m_list;
    QLabel* m_note;
    bool m_pending = false;
};

} // namespace vn2
