// The hints of the open file as a list that follows the document and leads to each record.
#include "mainwindow/hintsdialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "datafile/wording.h"
#include "mainwindow/changes.h"
#include "platform/dialogs.h"

namespace vn2 {

// The widgets must all exist before refill() runs at the end, since it writes to the list, the
// note and both fix buttons.
HintsDialog::HintsDialog(Document& doc, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmHints"));
    setWindowTitle(tr("整合性の確認"));
    auto* column = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstHints"));
    m_list->setAccessibleName(tr("ヒント"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({tr("種類"), tr("記録"), tr("ヒント"), tr("修正")});
    column->addWidget(m_list, 1);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblHintsNote"));
    m_note->setWordWrap(true);
    column->addWidget(m_note);
    auto* buttons = new QDialogButtonBox(this);
    m_fixChosen = buttons->addButton(tr("選んだヒントを直す"), QDialogButtonBox::ActionRole);
    m_fixChosen->setObjectName(QStringLiteral("cmdFixChosen"));
    m_fixAll = buttons->addButton(tr("直せるものをすべて直す"), QDialogButtonBox::ActionRole);
    m_fixAll->setObjectName(QStringLiteral("cmdFixAll"));
    buttons->addButton(QDialogButtonBox::Close)->setText(tr("閉じる"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_fixChosen, &QPushButton::clicked, this, &HintsDialog::fixChosen);
    connect(m_fixAll, &QPushButton::clicked, this, &HintsDialog::fixAll);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &HintsDialog::updateButtons);
    // Activating a row only emits the record's field reference; showing it is left to whoever is
    // connected to fieldChosen.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = m_list->indexOfTopLevelItem(item);
        if (row >= 0 && row < static_cast<int>(m_hints.size()))
            emit fieldChosen(m_hints[static_cast<std::size_t>(row)].at);
    });
    connect(&m_doc, &Document::fieldChanged, this, &HintsDialog::scheduleRefill);
    connect(&m_doc, &Document::modelReset, this, &HintsDialog::scheduleRefill);
    refill();
    resize(760, 400);
}

// A step of many values signals each field: the list is made again once, after them.
void HintsDialog::scheduleRefill() {
    if (m_pending)
        return;
    // The flag folds a burst of signals into one refill: if a step changes 30 fields, the first
    // signal starts the timer and the other 29 return early. Because the refill waits for the
    // event loop, m_hints is not replaced while setPlanned() is still emitting its signals.
    m_pending = true;
    QTimer::singleShot(0, this, &HintsDialog::refill);
}

void HintsDialog::refill() {
    // Cleared first, so a change signalled from here on schedules another refill.
    m_pending = false;
    m_hints = FindHints(m_doc.model());
    const EditModel& model = m_doc.model();
    m_list->clear();
    int fixable = 0;
    // Row i of the list is m_hints[i]. Activation, updateButtons() and fixChosen() look hints up
    // by row number, so the list must stay unsorted and be filled in this order.
    for (const Hint& h : m_hints) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, HintKindCaption(h.kind));
        item->setText(1, RecordCaption(model, h.at.kind, h.at.record));
        item->setText(2, DescribeHint(model, h));
        item->setText(3, h.fixable ? tr("直せます") : QString());
        fixable += h.fixable ? 1 : 0;
    }
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->resizeColumnToContents(c);
    // With five hints of which two are fixable, %1 becomes 5 and %2 becomes 2, and the fix-all
    // button is enabled. With none, fixable stays 0 and the button is disabled.
    m_note->setText(m_hints.empty()
                        ? tr("ファイルの中で食い違うところはありません。")
                        : tr("%1件のヒントがあります（%2件は直せます）。ヒントは書込を止めません。")
                              .arg(m_hints.size())
                              .arg(fixable));
    m_fixAll->setEnabled(fixable > 0);
    // The rebuilt list has no selection, so this disables the button for chosen hints until the
    // user selects again.
    updateButtons();
}

// One fixable hint in the selection is enough to enable the button, even when the others chosen
// have no fix.
void HintsDialog::updateButtons() {
    bool any = false;
    for (QTreeWidgetItem* item : m_list->selectedItems()) {
        const int row = m_list->indexOfTopLevelItem(item);
        any = any || (row >= 0 && m_hints[static_cast<std::size_t>(row)].fixable);
    }
    m_fixChosen->setEnabled(any);
}

void HintsDialog::fixChosen() {
    std::vector<Hint> chosen;
    // Going through the rows in order, not through selectedItems(), hands the hints over in list
    // order. Hints without a fix are passed along too.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->isSelected())
            chosen.push_back(m_hints[static_cast<std::size_t>(row)]);
    fix(chosen);
}

void HintsDialog::fixAll() {
    fix(m_hints);
}

void HintsDialog::fix(const std::vector<Hint>& hints) {
    const std::vector<NewValue> values = FixHints(m_doc.model(), hints);
    // Without values to set, no step is requested and no message appears.
    if (values.empty())
        return;
    const StepReport done = m_doc.setPlanned(values, tr("整合性の修正"));
    // The list is not refilled here: the document's change signals do that through
    // scheduleRefill().
    if (done.refused.empty())
        return;
    QStringList why;
    // Names each refused field by its record and field captions; the verdict itself is not shown.
    for (const auto& [ref, verdict] : done.refused)
        why << tr("%1の「%2」")
                   .arg(RecordCaption(m_doc.model(), ref.kind, ref.record), FieldCaption(ref));
    m_dialogs.message(
        this, tr("直せませんでした。次の項目はこの値にできません: %1").arg(why.join(tr("、"))),
        platform::Severity::Warning);
}

} // namespace vn2
