// The status line: the message cut in the middle to its width, and its offers after a write.
#include "mainwindow/statusline.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vn2 {

StatusLine::StatusLine(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)),
      m_openFolder(new QPushButton(tr("フォルダを開く"), this)),
      m_restore(new QPushButton(tr("復元…"), this)) {
    setObjectName(QStringLiteral("statusLine"));
    m_label->setObjectName(QStringLiteral("lblStatus"));
    // The text never widens the window: it is cut to the room there is.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_label->setTextFormat(Qt::PlainText);
    m_openFolder->setObjectName(QStringLiteral("cmdOpenBackupFolder"));
    m_openFolder->setToolTip(tr("バックアップのフォルダを開きます"));
    m_restore->setObjectName(QStringLiteral("cmdRestoreBackup"));
    m_restore->setToolTip(tr("バックアップから値を戻します"));
    for (QPushButton* b : {m_openFolder, m_restore}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus); // not in the window's Tab ring
        b->hide();
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label, 1);
    row->addWidget(m_openFolder);
    row->addWidget(m_restore);
    connect(m_openFolder, &QPushButton::clicked, this, [this] { emit openFolderAsked(m_folder); });
    connect(m_restore, &QPushButton::clicked, this, &StatusLine::restoreAsked);
}

void StatusLine::say(const QString& text, const QString& backupFolder) {
    m_text = text;
    m_folder = backupFolder;
    m_label->setToolTip(text);
    m_openFolder->setVisible(!backupFolder.isEmpty());
    m_restore->setVisible(!backupFolder.isEmpty());
    m_label->setAccessibleName(text);
    fit();
}

QString StatusLine::shownText() const {
    return m_label->text();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

void StatusLine::fit() {
    // Before the first layout the label has no width yet: the whole text, cut once it has one.
    const int room = m_label->width() - 2 * m_label->margin();
    m_label->setText(room <= 0 ? m_text
                               : m_label->fontMetrics().elidedText(m_text, Qt::ElideMiddle, room));
}

} // namespace vn2
