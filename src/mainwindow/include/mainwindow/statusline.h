// The main window's status line: a message that fits, whole in its tooltip, with what it offers.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vn2 {

// One line of text, cut in the middle when the window is too narrow for it (so both the start of
// a message and the end of a path stay in view) and whole in its tooltip. After a write it also
// offers the backup's folder and the restore dialog.
class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // A message; `backupFolder`, when given, is a folder the line offers to open, with the restore
    // dialog beside it.
    void say(const QString& text, const QString& backupFolder = QString());
    void clear() { say(QString()); }
    const QString& text() const { return m_text; }
    // What the line shows now, cut to its width.
    QString shownText() const;

signals:
    void openFolderAsked(const QString& folder);
    void restoreAsked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString m_text;
    QString m_folder;
    QLabel* m_label;
    QPushButton* m_openFolder;
    QPushButton* m_restore;
};

} // namespace vn2
