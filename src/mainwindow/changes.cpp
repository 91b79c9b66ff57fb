// The unwritten changes of the open file as a list, kept up to date, that leads to each field.
#include "mainwindow/changes.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace vn2 {

namespace {

// Lists each field whose value differs from the file's and shows the list in a dialog that follows
// the document. UnwrittenChanges walks the kinds in the order given here, then records, then
// fields, and that is also the order of the rows. The dialog keeps the result in m_changes beside
// the tree, row for row, so an activated row can be turned back into its field. Document signals
// do not rebuild the list directly but go through scheduleRefill, which gathers them into one
// refill.
constexpr RecordKind AllKinds[] = {RecordKind::City, RecordKind::Knight, RecordKind::Country,
                                   RecordKind::Global};

} // namespace

std::vector<FieldDifference> UnwrittenChanges(const Document& doc) {
    std::vector<FieldDifference> out;
    const EditModel& open = doc.model();
    for (const RecordKind kind : AllKinds) {
        const RecordSchema& schema = SchemaOf(kind);
        // A kind the open file does not hold is passed over before its records are counted.
        if (!schema.presentIn(open.DataFileKind))
            continue;
        const int records = schema.recordCount(open);
        for (int r = 0; r < records; ++r) {
            if (!doc.isEdited(kind, r))
                continue;
            for (std::size_t f = 0; f < schema.fields.size(); ++f) {
                const int field = static_cast<int>(f);
                // The comparison is with the file, not with the history: a value taken from 50 to
                // 60 and back to 50 is not listed, though the undo steps remain.
                if (doc.isFieldEdited(kind, r, field))
                    out.push_back({{kind, r, field},
                                   doc.loadedValue(kind, r, field),
                                   doc.value(kind, r, field)});
            }
        }
    }
    return out;
}

QString RecordCaption(const EditModel& model, RecordKind kind, int record) {
    const RecordSchema& schema = SchemaOf(kind);
    switch (kind) {
    case RecordKind::Global:
        return schema.caption();
    case RecordKind::Knight:
        // A free function has no tr() of its own, so the context is spelled out. The knight's own
        // KisiNo is shown, not the index: 7 appears as 007. The name is filled in last, so a "%1"
        // inside it is not taken for a placeholder.
        return QCoreApplication::translate("vn2::ChangesDialog", "騎士No %1 %2")
            .arg(model.knights[static_cast<std::size_t>(record)].KisiNo, 3, 10, QLatin1Char('0'))
            .arg(schema.recordName(model, record));
    case RecordKind::City:
    case RecordKind::Country:
        break;
    }
    return QStringLiteral("%1 %2:%3")
        .arg(schema.caption())
        .arg(record, 2, 10, QLatin1Char('0'))
        .arg(schema.recordName(model, record));
}

// The field must be a valid index into its kind's schema; nothing here checks it.
QString FieldCaption(const FieldRef& ref) {
    return SchemaOf(ref.kind).fields[static_cast<std::size_t>(ref.field)].caption();
}

// The dialog holds a reference to the document, which must therefore outlive it.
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
    // The Close button has the reject role, so pressing it arrives as rejected, not accepted.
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
    // For a step that changes 40 fields, the first signal starts the timer and the other 39 return
    // here.
    if (m_pending)
        return;
    m_pending = true;
    // A zero timer fires once control is back in the event loop, after the running step has sent
    // its signals. With the dialog as receiver, the call is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(0, this, &ChangesDialog::refill);
}

void ChangesDialog::refill() {
    // Cleared first, so that a later change can schedule the next refill.
    m_pending = false;
    m_changes = UnwrittenChanges(m_doc);
    const EditModel& model = m_doc.model();
    m_list->clear();
    for (const FieldDifference& d : m_changes) {
        // Constructing the item with the tree as parent appends it, which keeps row numbers equal
        // to indexes in m_changes.
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, RecordCaption(model, d.ref.kind, d.ref.record));
        item->setText(1, FieldCaption(d.ref));
        item->setText(2, QString::number(d.from));
        item->setText(3, QString::number(d.to));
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
