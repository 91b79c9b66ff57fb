// Restoring values from a backup: the differences field by field and the dialog over them.
#include "mainwindow/restore.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "datafile/fieldrules.h"
#include "datafile/schema.h"
#include "mainwindow/changes.h"

namespace vn2 {

// Compares the open document with its backups and puts a chosen backup's values back. Each backup
// is read into a model of its own, and DifferencesFrom lists the fields that differ, each with a
// verdict on whether the open document would take the old value. The dialog does this for all
// backups when it is made, so its lists show the document as it was then. Rows of the backup tree
// and m_entries share one index, which both showing and restoring rely on. A difference that stays
// is passed over, while a single blocking one stops the whole restore.
bool BackupDifference::stays() const {
    return missing || verdict.reason == Refusal::ReadOnly || verdict.reason == Refusal::Derived ||
           verdict.reason == Refusal::Locked;
}

// A refusal for another reason than the field being fixed, such as a value out of range. A missing
// record counts as staying, so it never blocks.
bool BackupDifference::blocking() const {
    return verdict.refused() && !stays();
}

// Goes through the open document's records, so one that only the backup holds is not reported.
// Both models are read with the schema of the open file's kind.
std::vector<BackupDifference> DifferencesFrom(const Document& doc, const EditModel& backup) {
    const EditModel& open = doc.model();
    std::vector<BackupDifference> out;
    for (const RecordKind kind : RecordKinds) {
        const RecordSchema& schema = SchemaOf(kind);
        if (!schema.presentIn(open.DataFileKind))
            continue;
        const int records = schema.recordCount(open);
        // The reader stopped at the backup's first empty country name: the records after it
        // were never read and hold nothing to compare.
        const int held = schema.recordCount(backup);
        for (int r = 0; r < records; ++r) {
            if (r >= held) {
                // Field -1 stands for the whole record, so `missing` must be tested before the
                // field is used as an index. With 40 records open and 38 in the backup, records 38
                // and 39 each get one such entry.
                out.push_back({FieldRef{kind, r, -1}, 0, 0, {}, true});
                continue;
            }
            std::vector<ProposedValue> values;
            std::vector<BackupDifference> differences;
            for (std::size_t f = 0; f < schema.fields.size(); ++f) {
                if (!schema.fields[f].presentIn(open.DataFileKind))
                    continue;
                const int field = static_cast<int>(f);
                const int now = schema.value(open, r, field);
                const int then = schema.value(backup, r, field);
                if (now == then)
                    continue;
                // Both lists grow together, so that verdict i below belongs to difference i. A
                // field that is 50 now and 70 in the backup adds 70 to the values and the pair 50,
                // 70 to the differences.
                values.push_back({field, then});
                differences.push_back({{kind, r, field}, now, then, {}});
            }
            if (values.empty())
                continue;
            // The record's values together, as the restore sets them.
            const RecordVerdict judged =
                JudgeRecord(open, doc.fileModel(), kind, r, std::span(values));
            for (std::size_t i = 0; i < differences.size(); ++i) {
                differences[i].verdict = judged.verdicts[i];
                out.push_back(differences[i]);
            }
        }
    }
    return out;
}

// The backup is read as the open document's kind, not one worked out from its own file name. The
// document is not changed.
Result<EditModel> ReadBackup(const Document& doc, const QString& path) {
    EditModel backup;
    backup.FilePath = path;
    const Result<bool> read = ReadDataFile(backup, path, doc.model().DataFileKind);
    if (!read.ok())
        return read.error();
    return backup;
}

// Names the step like the dialog's title. The translation context is spelled out because a free
// function has no tr() of its own.
int RestoreValues(Document& doc, const std::vector<BackupDifference>& differences) {
    return RestoreValues(doc, differences,
                         QCoreApplication::translate("vn2::RestoreDialog", "バックアップから復元"));
}

// All or nothing for the values that can change. Of three differences with one read-only, the
// other two are set; if one of those two is out of range, nothing is set and the result is 0.
int RestoreValues(Document& doc, const std::vector<BackupDifference>& differences,
                  const QString& step) {
    std::vector<FieldChange> changes;
    for (const BackupDifference& d : differences) {
        // The document is first touched after the loop, so leaving here drops only the collected
        // list.
        if (d.blocking())
            return 0;
        if (!d.stays())
            changes.push_back({d.ref, d.backup});
    }
    if (changes.empty())
        return 0;
    return doc.setFields(changes, step);
}

RestoreDialog::RestoreDialog(Document& doc, std::vector<BackupInfo> backups, QWidget* parent)
    : QDialog(parent), m_doc(doc) {
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(tr("バックアップから復元"));
    for (BackupInfo& info : backups) {
        Entry e{std::move(info), {}, {}};
        // The path comes from the entry, because `info` has just been moved from.
        const Result<EditModel> read = ReadBackup(doc, e.info.path);
        if (read.ok())
            e.differences = DifferencesFrom(doc, read.value());
        else
            e.error = Describe(read.error());
        m_entries.push_back(std::move(e));
    }

    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("%1 のバックアップ（新しい順）。選ぶと、開いているファイルとの違いが下に出ます。")
            .arg(QFileInfo(doc.filePath()).fileName()),
        this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    m_backups = new QTreeWidget(this);
    m_backups->setObjectName(QStringLiteral("lstBackups"));
    m_backups->setAccessibleName(tr("バックアップ"));
    m_backups->setRootIsDecorated(false);
    m_backups->setHeaderLabels({tr("作成日時"), tr("違う項目"), tr("ファイル")});
    // Rows are added in the order of m_entries and must keep it: sorting the tree would make a row
    // stand for another backup.
    for (const Entry& e : m_entries) {
        auto* item = new QTreeWidgetItem(m_backups);
        item->setText(0, e.info.made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // Counts every difference, also those that will stay, and one for each missing record.
        // Five differences with two read-only show 5 here, while the note below speaks of 3.
        item->setText(1,
                      e.error.isEmpty() ? QString::number(e.differences.size()) : tr("読めません"));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, QDir::toNativeSeparators(e.info.path));
        item->setToolTip(2, QDir::toNativeSeparators(e.info.path));
    }
    for (int c = 0; c < 2; ++c)
        m_backups->resizeColumnToContents(c);
    column->addWidget(m_backups, 1);

    m_differences = new QTreeWidget(this);
    m_differences->setObjectName(QStringLiteral("lstDifferences"));
    m_differences->setAccessibleName(tr("違い"));
    m_differences->setRootIsDecorated(false);
    m_differences->setHeaderLabels(
        {tr("記録"), tr("項目"), tr("開いているファイル"), tr("バックアップ")});
    column->addWidget(m_differences, 2);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblRestoreNote"));
    m_note->setWordWrap(true);
    column->addWidget(m_note);

    auto* buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(tr("復元"), QDialogButtonBox::AcceptRole);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    m_restore->setEnabled(false);
    QPushButton* cancel = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter never restores by itself: the default is the button that changes nothing.
    m_restore->setAutoDefault(false);
    cancel->setDefault(true);
    column->addWidget(buttons);
    connect(m_restore, &QPushButton::clicked, this, &RestoreDialog::restore);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With no current item the index is -1, which empties the lower part.
    connect(m_backups, &QTreeWidget::currentItemChanged, this,
            [this] { showDifferences(m_backups->indexOfTopLevelItem(m_backups->currentItem())); });
    resize(720, 520);
}

void RestoreDialog::showDifferences(int row) {
    m_differences->clear();
    // Switched off first, so that each early return below leaves it off.
    m_restore->setEnabled(false);
    if (row < 0 || row >= static_cast<int>(m_entries.size())) {
        m_note->clear();
        return;
    }
    const Entry& e = m_entries[static_cast<std::size_t>(row)];
    if (!e.error.isEmpty()) {
        m_note->setText(e.error);
        return;
    }
    const EditModel& open = m_doc.model();
    int restorable = 0;
    int blocking = 0;
    for (const BackupDifference& d : e.differences) {
        const RecordSchema& schema = SchemaOf(d.ref.kind);
        auto* item = new QTreeWidgetItem(m_differences);
        // The caption comes from the open model, which has every listed record; the backup may
        // not.
        item->setText(0, RecordCaption(open, d.ref.kind, d.ref.record));
        if (d.missing) {
            item->setText(1, tr("（すべての項目）"));
            item->setText(3, tr("バックアップにない記録です（戻せません）"));
            // Leaves before the field index is used, which is -1 here.
            continue;
        }
        item->setText(1, schema.fields[static_cast<std::size_t>(d.ref.field)].caption());
        item->setText(2, QString::number(d.open));
        QString backup = QString::number(d.backup);
        // The order matters: stays() is also true for a derived field, so Derived has to be asked
        // first to get its own wording.
        if (d.blocking())
            backup = tr("%1（範囲外のため戻せません）").arg(d.backup);
        else if (d.verdict.reason == Refusal::Derived)
            backup = tr("%1（ほかの項目から決まります）").arg(d.backup);
        else if (d.stays())
            backup = tr("%1（変更できない項目のため戻りません）").arg(d.backup);
        item->setText(3, backup);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        restorable += d.restorable() ? 1 : 0;
        blocking += d.blocking() ? 1 : 0;
    }
    for (int c = 0; c < 4; ++c)
        m_differences->resizeColumnToContents(c);
    if (e.differences.empty())
        m_note->setText(tr("このバックアップは開いているファイルと同じ値です。"));
    else if (blocking > 0)
        // Values for each field: all of them or none, as a CSV is read.
        m_note->setText(tr("このバックアップには編集できる範囲の外の値が %n 項目あるため、"
                           "復元できません。何も変更しません。",
                           "", blocking));
    else
        m_note->setText(tr("復元すると %n 項目がバックアップの値になります（元に戻す"
                           "ことができます）。ファイルには「書込」で書き込まれ、"
                           "その前に今のファイルのバックアップが作られます。",
                           "", restorable));
    // Four restorable values and none blocking enable the button; four and one blocking do not,
    // and neither do differences that all stay.
    m_restore->setEnabled(restorable > 0 && blocking == 0);
}

// Works on the differences found when the dialog was made, without reading the backup again.
void RestoreDialog::restore() {
    const int row = m_backups->indexOfTopLevelItem(m_backups->currentItem());
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    const Entry& e = m_entries[static_cast<std::size_t>(row)];
    const int changed = RestoreValues(m_doc, e.differences);
    // Sent before accept(), so listeners run while the dialog is still open. The count is what the
    // document reported, 0 when nothing was set.
    emit restored(changed, e.info.path);
    accept();
}

} // namespace vn2
