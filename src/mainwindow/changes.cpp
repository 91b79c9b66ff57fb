// The unwritten changes of the open file as a list, kept up to date, that leads to each field.
#include "mainwindow/changes.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "datafile/wording.h"

namespace vn2 {

std::vector<Difference> UnwrittenChanges(const Document& doc) {
    return Differences(doc.fileModel(), doc.model());
}

ChangesDialog::ChangesDialog(Document& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setObjectName(QStringLiteral("frmChanges"));
    setWindowTitle(tr("変更点の一覧"));
    auto* column = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstChanges"));
    m_list->setAccessibleName(tr("変更点"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("記録"), tr("項目"), tr("ファイルの値"), tr("新しい値")});
    column->addWidget(m_list, 1);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblChangesNote"));
    column->addWidget(m_note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("閉じる"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = m_list->indexOfTopLevelItem(item);
        if (row >= 0 && row < static_cast<int>(m_changes.size()))
            emit fieldChosen(m_changes[static_cast<std::size_t>(row)].ref);
    });
    connect(&m_doc, &Document::fieldChanged, this, &ChangesDialog::scheduleRefill);
    connect(&m_doc, &Document::modelReset, this, &ChangesDialog::scheduleRefill);
    refill();
    resize(560, 380);
}

// A step of many values signals each field: the list is made again once, after them.
void ChangesDialog::scheduleRefill() {
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, &ChangesDialog::refill);
}

void ChangesDialog::refill() {
    m_pending = false;
    m_changes = UnwrittenChanges(m_doc);
    const EditModel& model = m_doc.model();
    m_list->clear();
    for (const Difference& d : m_changes) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, RecordCaption(model, d.ref.kind, d.ref.record));
        item->setText(1, FieldCaption(d.ref));
        item->setText(2, ValueText(model, d.ref, d.from));
        item->setText(3, ValueText(model, d.ref, d.to));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->resizeColumnToContents(c);
    m_note->setText(m_changes.empty() ? tr("書き込まれていない変更はありません。")
                                      : tr("%n 項目が「書込」でファイルに書き込まれます。", "",
                                           int(m_changes.size())));
}

} // namespace vn2
