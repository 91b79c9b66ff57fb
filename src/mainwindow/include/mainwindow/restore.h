// Restoring values from a backup of the open file: what differs, and the dialog that shows it.
#pragma once

#include <QDialog>

#include <vector>

#include "datafile/datafile.h"
#include "document/document.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vn2 {

// One field in which a backup differs from the open file as it is now (edits included).
struct BackupDifference {
    FieldRef ref;
    int open;
    int backup;
    // The rule book's verdict on the backup's value. A field that no door may set in this kind
    // (read-only, derived, locked) keeps its value; any other refusal (a value outside the
    // limits) stops the whole restore.
    Verdict verdict;
    // The backup holds no such record (its countries end earlier): no value of it is offered,
    // ref.field is -1, and nothing of it is restorable; the rest may be restored.
    bool missing = false;
    bool restorable() const { return !missing && verdict.changes(); }
    bool stays() const;    // a field the restore leaves as it is
    bool blocking() const; // a value that stops the restore
};

// The fields, in schema order, in which `backup`, read as a file of the open file's kind,
// differs from the document, each with the rule book's verdict; a record the backup does not
// hold is one entry, marked missing.
std::vector<BackupDifference> DifferencesFrom(const Document& doc, const EditModel& backup);

// The backup at `path`, read as a file of the document's kind.
Result<EditModel> ReadBackup(const Document& doc, const QString& path);

// Sets the backup's values of `differences` as one undoable step, all or nothing: none when any
// value is refused; the number changed.
int RestoreValues(Document& doc, const std::vector<BackupDifference>& differences);
// The same as a step named `step` (values taken over from another file).
int RestoreValues(Document& doc, const std::vector<BackupDifference>& differences,
                  const QString& step);

// The list of the open file's backups, newest first, with how many fields each differs in; the
// differences of the chosen one; 復元 sets them as one step of the document.
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(Document& doc, std::vector<BackupInfo> backups, QWidget* parent = nullptr);

    QTreeWidget* backupList() const { return m_backups; }
    QTreeWidget* differenceList() const { return m_differences; }
    QPushButton* restoreButton() const { return m_restore; }

signals:
    // After 復元: how many values were set, from which backup.
    void restored(int changed, const QString& backupPath);

private:
    void showDifferences(int row);
    void restore();

    struct Entry {
        BackupInfo info;
        std::vector<BackupDifference> differences;
        QString error; // why it could not be read
    };
    Document& m_doc;
    std::vector<Entry> m_entries;
    QTreeWidget* m_backups;
    QTreeWidget* m_differences;
    QLabel* m_note;
    QPushButton* m_restore;
};

} // namespace vn2
