// The saves at hand: the folder's data files with kind, time, play date and player's country.
#include "mainwindow/savesdialog.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "codes/codes.h"

namespace vn2 {

namespace {

// Lists the data files beside the open one and lets the user pick one to open. Every file whose
// name is recognised is read in full, which yields the play date and country of a save or the
// reason it can't be used. The dialog shows one row for each entry of m_files, in the same order,
// and finds the choice again by row number. It opens nothing itself: it closes and then sends the
// chosen path.
QString kindText(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Save:
        return QCoreApplication::translate("vn2::SavesDialog", "セーブ");
    case DataFileKind::Scenario1:
        return QCoreApplication::translate("vn2::SavesDialog", "シナリオ1");
    case DataFileKind::Scenario2:
        return QCoreApplication::translate("vn2::SavesDialog", "シナリオ2");
    }
    // Reached only by a value outside the three kinds; a new kind would show an empty type until
    // it gets a case.
    return QString();
}

} // namespace

// Only the folder part of `path` is used. A file that fails to read stays in the list with its
// problem, so the user sees that it is there.
std::vector<FolderFile> DataFilesInFolderOf(const QString& path) {
    std::vector<FolderFile> files;
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // The name alone decides the kind; whether the content agrees shows in the read below.
        const std::optional<DataFileKind> kind = RecogniseKind(info.fileName());
        if (!kind)
            continue;
        FolderFile f{QDir::toNativeSeparators(info.absoluteFilePath()), *kind, info.lastModified(),
                     std::nullopt, QString(), QString()};
        // A new model for each file, so nothing of the one before is carried over.
        EditModel model;
        const Result<bool> read = ReadDataFile(model, info.absoluteFilePath(), *kind);
        if (!read.ok())
            f.problem = Describe(read.error());
        else if (!read.value())
            f.problem =
                QCoreApplication::translate("vn2::SavesDialog", "有効なデータではありません");
        else if (*kind == DataFileKind::Save) {
            // Set only for a save that was read as valid; `played` being empty is how the dialog
            // tells the other rows apart.
            f.played = model.global;
            f.playedCountry = CountryNameOf(model, model.global.PlayCountry);
        }
        files.push_back(std::move(f));
    }
    // Saves come first. The sort has to be stable to keep the name order within both groups:
    // scenario a, save b, save c become b, c, a.
    std::stable_sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) {
        return (a.kind == DataFileKind::Save) > (b.kind == DataFileKind::Save);
    });
    return files;
}

SavesDialog::SavesDialog(const QString& openPath, QWidget* parent)
    : QDialog(parent), m_files(DataFilesInFolderOf(openPath)) {
    setObjectName(QStringLiteral("frmSaves"));
    setWindowTitle(tr("同じフォルダのセーブ"));
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("%1 のデータファイル。選んで「開く」で開きます。")
                                 .arg(QDir::toNativeSeparators(QFileInfo(openPath).absolutePath())),
                             this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstSaves"));
    m_list->setAccessibleName(tr("データファイル"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {tr("ファイル"), tr("種類"), tr("更新日時"), tr("年/月"), tr("プレイ国")});
    // Built the same way as FolderFile's path, absolute and with native separators, since the two
    // are compared as plain text below.
    const QString open = QDir::toNativeSeparators(QFileInfo(openPath).absoluteFilePath());
    for (const FolderFile& f : m_files) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QFileInfo(f.path).fileName());
        item->setToolTip(0, f.path);
        item->setText(1, kindText(f.kind));
        item->setText(2, f.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // Year 1201 and month 3 give "1201/3", without padding. A problem takes the date's column
        // instead, and a valid scenario leaves both columns empty.
        if (f.played) {
            item->setText(3, QStringLiteral("%1/%2").arg(f.played->YYYY).arg(f.played->MM));
            item->setText(4, f.playedCountry);
        } else if (!f.problem.isEmpty()) {
            item->setText(3, f.problem);
            item->setToolTip(3, f.problem);
        }
        if (f.path == open) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            item->setToolTip(0, f.path + tr("（開いているファイル）"));
        }
    }
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->resizeColumnToContents(c);
    column->addWidget(m_list, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(tr("開く"), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("cmdOpenSave"));
    m_open->setEnabled(false);
    QPushButton* cancel = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    column->addWidget(buttons);
    connect(m_open, &QPushButton::clicked, this, &SavesDialog::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The button follows the current row, so it can't be pressed without one.
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this] { m_open->setEnabled(m_list->currentItem() != nullptr); });
    // Activating a row, by double click or Enter depending on the platform, does the same as the
    // button.
    connect(m_list, &QTreeWidget::itemActivated, this, &SavesDialog::choose);
    resize(640, 360);
}

// The row number leads back to m_files, so the tree must not be sorted.
void SavesDialog::choose() {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= static_cast<int>(m_files.size()))
        return;
    const QString path = m_files[static_cast<std::size_t>(row)].path;
    // Closed before the signal, so whatever the listener shows while opening the file does not
    // appear over this dialog.
    accept();
    emit chosen(path);
}

} // namespace vn2
