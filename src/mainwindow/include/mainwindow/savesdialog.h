// The data files in the open file's folder, with what tells saves apart, to open one of them.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

#include "datafile/datafile.h"

class QPushButton;
class QTreeWidget;

namespace vn2 {

// A data file of a folder as the list shows it.
struct FolderFile {
    QString path;
    DataFileKind kind;
    QDateTime modified;
    // What a save holds at its start, when it reads: the play date and the player's country.
    std::optional<Globals> played;
    QString playedCountry; // the played country as the save names it
    QString problem;       // why it does not read, or empty
};

// The data files in the folder of `path` (its own included), saves first by name, then the
// scenarios; files whose name shows no kind are left out.
std::vector<FolderFile> DataFilesInFolderOf(const QString& path);

class SavesDialog : public QDialog {
    Q_OBJECT
public:
    SavesDialog(const QString& openPath, QWidget* parent = nullptr);

    QTreeWidget* fileList() const { return m_list; }
    QPushButton* openButton() const { return m_open; }
    const std::vector<FolderFile>& files() const { return m_files; }

signals:
    // 開く on a file of the list (or a double click): the window opens it as 開く would.
    void chosen(const QString& path);

private:
    void choose();

    std::vector<FolderFile> m_files;
    QTreeWidget* m_list;
    QPushButton* m_open;
};

} // namespace vn2
