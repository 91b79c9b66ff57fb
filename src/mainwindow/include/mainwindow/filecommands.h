// The file commands of the main window: start-up load, 開く, 再読込, 書込, restore, recent files,
// the samples.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "datafile/datafile.h"
#include "document/document.h"
#include "platform/dialogs.h"

class QMenu;
class QWidget;

namespace vn2 {

namespace pages {
class CityPage;
class CountryPage;
class KnightPage;
class RecordPage;
} // namespace pages

// The pages a load refills.
struct FilePages {
    pages::CityPage* city;
    pages::KnightPage* knight;
    pages::CountryPage* country;
};

class FileCommands : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of every dialog; `recentMenu` the menu that lists the recent files.
    FileCommands(Document& doc, platform::Dialogs& dialogs, QWidget& window, FilePages pages,
                 QMenu& recentMenu);

    // The start-up: the file named on the command line, else the one stored, else a choice.
    void start(const QString& storedFile, const QString& fileArgument, const QStringList& recent,
               const QString& lastFolder);

    void LoadFile(); // "再読込": asks first when edits are unwritten
    void Open();  // "開く": asks first when edits are unwritten; a cancelled dialog does nothing
    bool Write(); // "書込": true when the file was written (and read again)
    // Loads the file at `path`, as "開く" does once a path is chosen. Asks nothing.
    void OpenPath(const QString& path);
    bool HasUnwrittenEdits() const;
    // True when there are no unwritten edits or the user agrees to drop them.
    bool ConfirmDiscardEdits();
    void OpenSamples();
    void RestoreFromBackup();
    // Opens a file of the recent-files list; one that is gone is said and leaves the list.
    void OpenRecent(const QString& path);
    // "同じフォルダのセーブ": the data files beside the open one, to open one as 開く does.
    void ShowSavesAtHand();
    // "比較…": the fields in which another file of the open file's kind differs, to take over.
    void Compare();

    const QStringList& recentFiles() const { return m_recent; }
    const QString& lastFolder() const { return m_lastFolder; }
    platform::OpenFileDialog& cmnDg() { return m_cmnDg; }
    // Whether the last load left a file that can be edited.
    bool isUsable() const { return m_usable; }
    // Whether the window has shown a file's records since the start, usable or not.
    bool hasShownRecords() const { return m_shownRecords; }
    // Whether a load has found a file at its path since the start, refused or not.
    bool hasFoundAFile() const { return m_foundAFile; }
    // The kind the controls are set for: the last file's, or a save file's while none is known.
    DataFileKind controlsKind() const { return m_controlsKind; }

signals:
    // Whether the file shown can be edited: after every load, failed or not.
    void usableChanged(bool usable);
    // The file a load is about to read, by its path (for the title).
    void fileNamed(const QString& path);
    // A line for the status bar; `backupFolder`, after a write, the folder of its backup.
    void status(const QString& text, const QString& backupFolder = QString());
    // A field the user chose in a list of differences, to be shown.
    void fieldChosen(vn2::FieldRef ref);

private:
    void setUsable(bool usable);
    // A load refused: the message, and the line that stays in the status bar.
    void refuse(const QString& path, const QString& why);
    // Before the open dialog shows: a file name that is gone leaves the dialog in the nearest
    // folder of it that exists.
    void startNearName();
    void reload();
    void fillFromFile(DataFileKind kind);
    void rememberFile(const QString& path);
    void rebuildRecentMenu();
    void refreshPages();

    Document& m_doc;
    platform::Dialogs& m_dialogs;
    QWidget& m_window;
    FilePages m_pages;
    QMenu& m_recentMenu;
    platform::OpenFileDialog m_cmnDg;
    QStringList m_recent;
    QString m_lastFolder;
    bool m_usable = false;
    bool m_shownRecords = false;
    bool m_foundAFile = false;
    DataFileKind m_controlsKind = DataFileKind::Save;
};

} // namespace vn2
