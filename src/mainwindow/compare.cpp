// Comparing the open file with another data file of its kind, and taking values over.
#include "mainwindow/compare.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "mainwindow/changes.h"

namespace vn2 {

// Shows the fields in which the open file and another one differ, and copies the ticked values
// into the open document. The differences are worked out once, on construction, and stay fixed
// while the dialog is open; each row of the tree stands for the element of m_differences with the
// same index. Ticking a row leads to updateButton, which recounts the ticks, and the button leads
// to takeOver, which passes the chosen differences to RestoreValues, announces the result and
// closes the dialog.
CompareDialog::CompareDialog(Document& doc, QString otherPath, const EditModel& other,
                             QWidget* parent)
    : QDialog(parent), m_doc(doc), m_other(std::move(otherPath)),
      m_differences(DifferencesFrom(doc, other)) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("比較"));
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("開いているファイルと %1 の違い。チェックした値を取り込めます。")
                                 .arg(QDir::toNativeSeparators(m_other)),
                             this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstCompare"));
    m_list->setAccessibleName(tr("違い"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {tr("記録"), tr("項目"), tr("開いているファイル"), tr("比べるファイル")});
    const EditModel& open = doc.model();
    for (const BackupDifference& d : m_differences) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, RecordCaption(open, d.ref.kind, d.ref.record));
        item->setText(1, FieldCaption(d.ref));
        // In these records "open" is the open document's value and "backup" the value from the
        // file compared with.
        item->setText(2, QString::number(d.open));
        item->setText(3, d.restorable() ? QString::number(d.backup)
                                        : tr("%1（取り込めません）").arg(d.backup));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // Only a row whose value can be taken over gets a check state, and with it a box. The
        // others report Unchecked, so neither the count nor takeOver picks them up.
        if (d.restorable()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
    }
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->resizeColumnToContents(c);
    column->addWidget(m_list, 1);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblCompareNote"));
    m_note->setWordWrap(true);
    column->addWidget(m_note);

    auto* buttons = new QDialogButtonBox(this);
    m_take = buttons->addButton(tr("取り込む"), QDialogButtonBox::AcceptRole);
    m_take->setObjectName(QStringLiteral("cmdTakeOver"));
    // Together with the default set on the close button, this keeps Enter from taking values over
    // by accident.
    m_take->setAutoDefault(false);
    QPushButton* close = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdCancel"));
    close->setDefault(true);
    column->addWidget(buttons);
    connect(m_take, &QPushButton::clicked, this, &CompareDialog::takeOver);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the rows are filled: itemChanged also fires for texts and flags set by
    // code, and updateButton needs the note and the button to exist.
    connect(m_list, &QTreeWidget::itemChanged, this, &CompareDialog::updateButton);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = m_list->indexOfTopLevelItem(item);
        if (row >= 0 && row < static_cast<int>(m_differences.size()))
            emit fieldChosen(m_differences[static_cast<std::size_t>(row)].ref);
    });
    // Nothing is ticked yet, so this first call disables the button and writes the opening note.
    updateButton();
    resize(720, 480);
}

void CompareDialog::updateButton() {
    int ticked = 0;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        ticked += m_list->topLevelItem(row)->checkState(0) == Qt::Checked ? 1 : 0;
    m_take->setEnabled(ticked > 0);
    // Each sentence is translated with its own count, so that both get the right plural: with 12
    // differences and 3 ticks, the first says 12 and the second 3.
    m_note->setText(m_differences.empty()
                        ? tr("違いはありません。")
                        : tr("%n 項目が違います。", "", int(m_differences.size())) +
                              tr("チェックした %n 項目を取り込むと、1 つの操作として元に戻せます。"
                                 "ファイルには「書込」で書き込まれます。",
                                 "", ticked));
}

void CompareDialog::takeOver() {
    std::vector<BackupDifference> chosen;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->checkState(0) == Qt::Checked)
            chosen.push_back(m_differences[static_cast<std::size_t>(row)]);
    const int changed = RestoreValues(m_doc, chosen, tr("比較から取り込み"));
    // Sent before accept(), so directly connected receivers learn the count and the path while the
    // dialog is still open.
    emit takenOver(changed, m_other);
    accept();
}

} // namespace vn2
