// Restoring values from a backup of the open file: what differs, and the dialog that shows it.
#pragma once

#include <QDialog>

#include <vector>

#include "datafile/datafile.h"
#include "datafile/differences.h"
#include "document/document.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vn2 {

// The names and fields in which `backup`, read as a file of the open file's kind, differs from
// the document as it is now (edits included), each with the rule book's verdict on restoring it
// with the rest; a record one side lacks is one entry.
std::vector<Difference> DifferencesFrom(const Document& doc, const EditModel& backup);

// The backup at `path`, read as a file of the document's kind.
Result<EditModel> ReadBackup(const Document& doc, const QString& path);

// Sets the backup's values of `differences` as one undoable step, all or nothing: none when any
// value is refused; the number changed.
int RestoreValues(Document& doc, const std::vector<Difference>& differences);
// The same as a step named `step` (values taken over from another file).
int RestoreValues(Document& doc, const std::vector<Difference>& differences, const QString& step);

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
        std::vector<Difference> differences;
        QString error;    // why it could not be read
        EditModel backup; // names the records the open file lacks
    };
    Document& m_doc;
    std::vector<Entry> m_entries;
    QTreeWidget* m_backups;
    QTreeWidget* m_differences;
    QLabel* m_note;
    QPushButton* m_restore;
};

} // namespace vn2
