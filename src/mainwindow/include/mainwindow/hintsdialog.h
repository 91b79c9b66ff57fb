// 表示 → 整合性の確認: where the open file disagrees with itself, kept up to date as the document
// changes; a hint leads to its record, and the sound fixes are made as one undo step.
#pragma once

#include <QDialog>

#include <vector>

#include "datafile/hints.h"
#include "document/document.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vn2 {

namespace platform {
class Dialogs;
}

class HintsDialog : public QDialog {
    Q_OBJECT
public:
    HintsDialog(Document& doc, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    QTreeWidget* hintList() const { return m_list; }
    const std::vector<Hint>& hints() const { return m_hints; }
    // Fills the list again now (changes refill it after the event that made them).
    void refill();
    // Fixes the chosen hints that have a sound fix, or every such hint, as one undo step.
    void fixChosen();
    void fixAll();

signals:
    void fieldChosen(vn2::FieldRef ref);

private:
    void scheduleRefill();
    void fix(const std::vector<Hint>& hints);
    void updateButtons();

    Document& m_doc;
    platform::Dialogs& m_dialogs;
    std::vector<Hint> m_hints;
    QTreeWidget* m_list;
    QLabel* m_note;
    QPushButton* m_fixChosen;
    QPushButton* m_fixAll;
    bool m_pending = false;
};

} // namespace vn2
