// Loading, opening, reloading and writing the data file, restoring from a backup, recent files.
#include "mainwindow/filecommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

#include "datafile/sample.h"
#include "mainwindow/compare.h"
#include "mainwindow/editorsettings.h"
#include "mainwindow/restore.h"
#include "mainwindow/savesdialog.h"
#include "pages/citypage.h"
#include "pages/countrypage.h"
#include "pages/knightpage.h"

namespace vn2 {

namespace {

QString ScenarioInvalid() {
    return QCoreApplication::translate("vn2::FileCommands",
                                       "このシナリオデータは有効ではありません。");
}
QString NameWithoutKind() {
    return QCoreApplication::translate(
        "vn2::FileCommands",
        "ファイル名から種類が分かりません。ファイル名には SceDat1、SceDat2、Dinar "
        "のどれかが含まれている必要があります（ゲームが付けた名前のまま開いてください）。");
}
QString SaveInvalid() {
    return QCoreApplication::translate("vn2::FileCommands",
                                       "このセーブデータは有効ではありません。");
}
QString WriteDone() {
    return QCoreApplication::translate("vn2::FileCommands", "書込完了!!");
}
QString AskDiscard() {
    return QCoreApplication::translate("vn2::FileCommands",
                                       "変更が書き込まれていません。変更を破棄しますか？");
}
QString StoredFileGone() {
    return QCoreApplication::translate(
        "vn2::FileCommands",
        "前回開いていたファイルが見つかりません。\n%1\n\n開くファイルを選んでください。");
}
QString ChangedSinceRead() {
    return QCoreApplication::translate(
        "vn2::FileCommands", "ファイルは読み込んだ後に変更されています。上書きしますか？");
}

// Anything at the path, a folder or a device too: the reader refuses what is no data file with a
// message of its own.
bool existsAt(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString missingMessage(const QString& path) {
    IoError missing{};
    missing.code = IoError::Code::NotFound;
    missing.path = path;
    return QStringLiteral("%1\n\n%2").arg(path, Describe(missing));
}

} // namespace

FileCommands::FileCommands(Document& doc, platform::Dialogs& dialogs, QWidget& window,
                           FilePages pages, QMenu& recentMenu)
    : m_doc(doc), m_dialogs(dialogs), m_window(window), m_pages(pages), m_recentMenu(recentMenu) {
    m_cmnDg.title = QCoreApplication::translate("vn2::FileCommands", "セーブファイル選択");
    m_cmnDg.filter = QCoreApplication::translate(
        "vn2::FileCommands",
        "セーブファイル (Dinar*.vn2)|Dinar*.vn2|シナリオファイル (SceDat*.vn2)|SceDat*.vn2");
    m_cmnDg.defaultExt = QStringLiteral("vn2");
}

void FileCommands::start(const QString& storedFile, const QString& fileArgument,
                         const QStringList& recent, const QString& lastFolder) {
    m_doc.setFilePath(fileArgument.isEmpty() ? storedFile : fileArgument);
    m_cmnDg.fileName = m_doc.filePath();
    m_recent = recent;
    m_lastFolder = lastFolder;
    rebuildRecentMenu();

    if (!m_doc.filePath().isEmpty()) {
        QString dir = m_doc.filePath();
        dir.remove(QDir::separator() + QStringLiteral("*.vn2"));
        dir.remove(QStringLiteral("/*.vn2"));
        m_cmnDg.initDir = dir;
    } else {
        // Never the program's own folder (/usr/bin when installed): the last one used, or home.
        m_cmnDg.initDir = !m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir()
                              ? m_lastFolder
                              : QDir::toNativeSeparators(QDir::homePath());
    }

    // The pages fill their pick lists from the code tables when they make them.
    if (fileArgument.isEmpty()) {
        reload();
        if (!storedFile.isEmpty() && !m_usable) {
            // The file open last time is gone or no longer opens: say so and let the user choose,
            // rather than start with a grey window.
            if (!existsAt(storedFile))
                m_dialogs.message(&m_window,
                                  StoredFileGone().arg(QDir::toNativeSeparators(storedFile)),
                                  platform::Severity::Warning);
            m_cmnDg.fileName = storedFile;
            startNearName();
            m_cmnDg.fileName.clear();
            if (m_dialogs.showOpen(&m_window, m_cmnDg))
                OpenPath(m_cmnDg.fileName);
        }
    } else {
        // Asked for by name, so its absence is said; the window then starts with no file.
        if (!existsAt(fileArgument))
            m_dialogs.message(&m_window, missingMessage(fileArgument), platform::Severity::Error);
        OpenPath(fileArgument);
    }
}

// The nearest folder of `path` that exists, or empty when none does.
static QString nearestFolder(const QString& path) {
    QFileInfo at(QDir::fromNativeSeparators(path));
    for (QString folder = at.absolutePath(); !folder.isEmpty();) {
        if (QFileInfo(folder).isDir())
            return QDir::toNativeSeparators(folder);
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            break;
        folder = up;
    }
    return QString();
}

void FileCommands::startNearName() {
    if (m_cmnDg.fileName.isEmpty() || existsAt(m_cmnDg.fileName))
        return;
    if (const QString folder = nearestFolder(m_cmnDg.fileName); !folder.isEmpty())
        m_cmnDg.initDir = folder;
}

void FileCommands::refuse(const QString& path, const QString& why) {
    const QString shown = QDir::toNativeSeparators(path);
    m_dialogs.message(&m_window, QStringLiteral("%1\n\n%2").arg(shown, why),
                      platform::Severity::Error);
    emit status(QCoreApplication::translate("vn2::FileCommands", "開けませんでした: %1 — %2")
                    .arg(shown, QString(why).replace(u'\n', u' ')));
}

void FileCommands::setUsable(bool usable) {
    m_usable = usable;
    emit usableChanged(usable);
}

void FileCommands::LoadFile() {
    if (!ConfirmDiscardEdits())
        return;
    reload();
}

bool FileCommands::HasUnwrittenEdits() const {
    return !m_doc.isClean();
}

bool FileCommands::ConfirmDiscardEdits() {
    if (!HasUnwrittenEdits())
        return true;
    return m_dialogs.ask(&m_window, AskDiscard(), {platform::Answer::Yes, platform::Answer::No}) ==
           platform::Answer::Yes;
}

void FileCommands::reload() {
    // Until the kind is known the controls are as for a save file; the model keeps its own kind
    // until a load replaces it together with the records.
    m_controlsKind = DataFileKind::Save;

    const auto disable = [this] {
        setUsable(false);
        // The edits were given up before the load; kept, closing would offer to write them into
        // the file that failed to load.
        m_doc.discardEdits();
    };

    if (!existsAt(m_doc.filePath())) {
        if (m_doc.model().StartupDone) {
            startNearName();
            m_dialogs.showOpen(&m_window, m_cmnDg);
        }
        if (!existsAt(m_cmnDg.fileName)) {
            m_doc.setFilePath(QString());
            m_cmnDg.fileName.clear();
            disable();
            return;
        }
        m_doc.setFilePath(m_cmnDg.fileName);
        setUsable(true);
    }

    const QString path = m_doc.filePath();
    m_foundAFile = true;
    const auto kind = RecogniseKind(path);
    if (!kind) {
        refuse(path, NameWithoutKind());
        disable();
        return;
    }
    m_controlsKind = *kind;
    emit fileNamed(path);

    // By record number: names may repeat or be empty.
    const int shownKnight = m_pages.knight->selectedRecord();
    const int shownCity = m_pages.city->selectedRecord();
    const int shownCountry = m_pages.country->selectedRecord();

    // Reset first, so that selecting the first entries below stores nothing into the new model.
    m_pages.knight->resetIndex();
    m_pages.city->resetIndex();
    m_pages.country->resetIndex();

    const Result<bool> read = m_doc.load(*kind);
    if (!read.ok()) {
        // The model is as it was; the pages still show the last file's records, unusable.
        refuse(path, Describe(read.error()));
        disable();
        return;
    }
    fillFromFile(*kind);
    m_shownRecords = true;
    if (!read.value()) {
        // The values stay in view, unusable, with the line that says why.
        const QString why = *kind == DataFileKind::Save ? SaveInvalid() : ScenarioInvalid();
        m_dialogs.message(&m_window, why, platform::Severity::Error);
        emit status(QCoreApplication::translate("vn2::FileCommands", "開けませんでした: %1 — %2")
                        .arg(QDir::toNativeSeparators(path), why));
        disable();
        return;
    }

    setUsable(true);
    emit status(QString());
    if (*kind == DataFileKind::Save)
        m_pages.knight->selectFirst();

    m_pages.knight->selectRecord(shownKnight);
    m_pages.city->selectRecord(shownCity);
    m_pages.country->selectRecord(shownCountry);
    rememberFile(m_doc.filePath());
}

void FileCommands::refreshPages() {
    for (pages::RecordPage* page : {static_cast<pages::RecordPage*>(m_pages.city),
                                    static_cast<pages::RecordPage*>(m_pages.knight),
                                    static_cast<pages::RecordPage*>(m_pages.country)})
        page->refresh();
}

// Refills the lists from the model just read and shows the first records.
void FileCommands::fillFromFile(DataFileKind kind) {
    QStringList cities;
    const EditModel& m = m_doc.model();
    for (const City& c : m.cities)
        cities << c.CityName;
    m_pages.knight->setCityNames();
    m_pages.city->setEntries(cities);
    m_pages.city->selectFirst();

    QStringList knights;
    for (const Knight& k : m.knights)
        knights << k.Name;
    m_pages.knight->setEntries(knights);

    if (kind != DataFileKind::Save) {
        m_pages.knight->selectFirst();
    } else {
        QStringList countries;
        for (int n = 0; n < m.countryCount; ++n)
            countries << m.countries[static_cast<std::size_t>(n)].CountryName;
        m_pages.country->setEntries(countries);
        if (m_pages.country->entryCount() > 0)
            m_pages.country->selectFirst();
    }
    // The play date and country, and the marks of the fresh model.
    refreshPages();
}

void FileCommands::Open() {
    if (!ConfirmDiscardEdits())
        return;
    // A cancelled dialog still holds its last name; loading that file again is no choice of the
    // user, and it would drop the edits.
    if (!m_dialogs.showOpen(&m_window, m_cmnDg))
        return;
    OpenPath(m_cmnDg.fileName);
}

void FileCommands::OpenPath(const QString& path) {
    if (path.isEmpty())
        return;
    m_cmnDg.fileName = path;
    m_doc.setFilePath(path);
    reload();
}

bool FileCommands::Write() {
    SaveReport report;
    Status written = m_doc.write({}, &report);
    if (!written.ok() && written.error().code == IoError::Code::ChangedSinceRead) {
        // The game saved since the load: its values would be lost; the user decides.
        if (m_dialogs.ask(&m_window, ChangedSinceRead(),
                          {platform::Answer::Yes, platform::Answer::No}) != platform::Answer::Yes)
            return false; // nothing written; the edits stay in the document
        WriteOptions overwrite;
        overwrite.overwriteChanged = true;
        written = m_doc.write(overwrite, &report);
    }
    if (!written.ok()) {
        // The document keeps every edit, so the user can try again.
        m_dialogs.message(
            &m_window,
            QStringLiteral("%1\n\n%2")
                .arg(QDir::toNativeSeparators(m_doc.filePath()), Describe(written.error())),
            platform::Severity::Error);
        return false;
    }
    // The file was read back: what it holds is what the pages compare with now.
    refreshPages();
    if (!report.backupPath.isEmpty()) {
        // The whole path: the line cuts it to its width and its tooltip holds all of it.
        const QFileInfo backup(report.backupPath);
        emit status(
            (report.backupMade
                 ? QCoreApplication::translate("vn2::FileCommands",
                                               "書込完了。書込前のファイルのバックアップ: %1")
                 : QCoreApplication::translate("vn2::FileCommands",
                                               "書込完了。書込前のファイルは同じ内容のバックアップ "
                                               "%1 にあります"))
                .arg(QDir::toNativeSeparators(backup.absoluteFilePath())),
            QDir::toNativeSeparators(backup.absolutePath()));
    }
    m_dialogs.message(&m_window, WriteDone());
    return true;
}

void FileCommands::RestoreFromBackup() {
    std::vector<BackupInfo> backups = ListBackups(m_doc.filePath());
    if (backups.empty()) {
        m_dialogs.message(&m_window, QCoreApplication::translate(
                                         "vn2::FileCommands",
                                         "%1 のバックアップはありません。バックアップは書込の"
                                         "たびに、ファイルの横の vn2edit-backup フォルダに"
                                         "作られます。")
                                         .arg(QDir::toNativeSeparators(m_doc.filePath())));
        return;
    }
    auto* dialog = new RestoreDialog(m_doc, std::move(backups), &m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RestoreDialog::restored, this, [this](int changed, const QString& from) {
        emit status(QCoreApplication::translate("vn2::FileCommands",
                                                "バックアップ %1 から %n 項目を戻しました。"
                                                "ファイルには「書込」で書き込まれます。",
                                                "", changed)
                        .arg(QDir::toNativeSeparators(QFileInfo(from).absoluteFilePath())));
    });
    dialog->open();
}

void FileCommands::ShowSavesAtHand() {
    if (m_doc.filePath().isEmpty())
        return;
    auto* dialog = new SavesDialog(m_doc.filePath(), &m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SavesDialog::chosen, this, [this](const QString& path) {
        if (ConfirmDiscardEdits())
            OpenPath(path);
    });
    dialog->open();
}

void FileCommands::Compare() {
    const DataFileKind kind = m_doc.model().DataFileKind;
    platform::OpenFileDialog choose = m_cmnDg;
    choose.title = QCoreApplication::translate("vn2::FileCommands", "比べるファイルを選択");
    choose.fileName.clear();
    choose.initDir = QDir::toNativeSeparators(QFileInfo(m_doc.filePath()).absolutePath());
    if (!m_dialogs.showOpen(&m_window, choose))
        return;
    const QString other = choose.fileName;
    if (RecogniseKind(other) != kind) {
        m_dialogs.message(
            &m_window,
            QCoreApplication::translate(
                "vn2::FileCommands",
                "%1\n\n開いているファイルと同じ種類のファイルだけを比べられます"
                "（%2）。")
                .arg(QDir::toNativeSeparators(other),
                     QString::fromLatin1(KindName(kind).data(), qsizetype(KindName(kind).size()))),
            platform::Severity::Error);
        return;
    }
    const Result<EditModel> read = ReadBackup(m_doc, other);
    if (!read.ok()) {
        m_dialogs.message(
            &m_window,
            QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(other), Describe(read.error())),
            platform::Severity::Error);
        return;
    }
    auto* dialog = new CompareDialog(m_doc, other, read.value(), &m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CompareDialog::fieldChosen, this, &FileCommands::fieldChosen);
    connect(dialog, &CompareDialog::takenOver, this, [this](int changed, const QString& from) {
        emit status(QCoreApplication::translate("vn2::FileCommands",
                                                "%1 から %n 項目を取り込みました。"
                                                "ファイルには「書込」で書き込まれます。",
                                                "", changed)
                        .arg(QDir::toNativeSeparators(from)));
    });
    dialog->show();
}

void FileCommands::OpenSamples() {
    if (!ConfirmDiscardEdits())
        return;
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
            .filePath(QStringLiteral("samples"));
    const QString save = QDir(folder).filePath(SampleFileName(DataFileKind::Save));
    // Made once; a sample the user has edited since is opened as it is.
    if (!QFileInfo::exists(save)) {
        const auto made = WriteSampleFiles(folder);
        if (!made.ok()) {
            m_dialogs.message(&m_window, made.error(), platform::Severity::Error);
            return;
        }
    }
    OpenPath(QDir::toNativeSeparators(save));
}

void FileCommands::rememberFile(const QString& path) {
    if (path.isEmpty())
        return;
    const QString absolute = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    m_recent.removeAll(absolute);
    m_recent.prepend(absolute);
    while (m_recent.size() > RecentFilesKept)
        m_recent.removeLast();
    m_lastFolder = QDir::toNativeSeparators(QFileInfo(absolute).absolutePath());
    rebuildRecentMenu();
}

void FileCommands::rebuildRecentMenu() {
    m_recentMenu.clear();
    for (qsizetype n = 0; n < m_recent.size(); ++n) {
        const QString path = m_recent[n];
        QAction* a = m_recentMenu.addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(path));
        a->setObjectName(QStringLiteral("recent_%1").arg(n));
        connect(a, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    m_recentMenu.setEnabled(!m_recent.isEmpty());
}

void FileCommands::OpenRecent(const QString& path) {
    if (!existsAt(path)) {
        m_dialogs.message(&m_window, missingMessage(path), platform::Severity::Error);
        m_recent.removeAll(path);
        rebuildRecentMenu();
        return;
    }
    if (!ConfirmDiscardEdits())
        return;
    OpenPath(path);
}

} // namespace vn2
