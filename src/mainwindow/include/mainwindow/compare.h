// The open file beside another data file of its kind: the fields that differ, and taking the
// other file's values over.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "document/document.h"
#include "mainwindow/restore.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vn2 {

// ファイル → 比較…: every name and field in which `other` (read as a file of the document's kind)
// differs from the open file as it is now; the ticked ones are taken over as one step that 元に戻す
// takes back, as a restore from a backup is.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    CompareDialog(Document& doc, QString otherPath, const EditModel& other,
                  QWidget* parent = nullptr);

    QTreeWidget* differenceList() const { return m_list; }
    QPushButton* takeOverButton() const { return m_take; }
    const std::vector<Difference>& differences() const { return m_differences; }

signals:
    // After 取り込む: how many values were set, from which file.
    void takenOver(int changed, const QString& otherPath);
    void fieldChosen(vn2::FieldRef ref);

private:
    void takeOver();
    void updateButton();

    Document& m_doc;
    QString m_other;
    std::vector<Difference> m_differences;
    QTreeWidget* m_list;
    QLabel* m_note;
    QPushButton* m_take;
};

} // namespace vn2
