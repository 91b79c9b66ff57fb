// The editor's main window: the three pages, the commands, the menus, start-up and shutdown.
#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>
#include <memory>

#include "datafile/datafile.h"
#include "document/document.h"
#include "language/language.h"
#include "platform/dialogs.h"

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QTabWidget;

namespace vn2::tables {
class TableWindow;
}

namespace vn2 {

namespace pages {
class CityPage;
class CountryPage;
class KnightPage;
class RecordPage;
} // namespace pages

class ChangesDialog;
class CountriesWindow;
class HintsDialog;
class EditorSettings;
class StatusLine;
class FileCommands;
class FocusRing;
class WindowGeometry;
class frmAbout;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // `iniPath` is the settings file; by default the application's own (SettingsFilePath).
    explicit frmMain(platform::Dialogs& dialogs, QString iniPath = QString(),
                     QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up: settings, pick lists, and the last file, before the window is shown. A
    // `fileArgument` from the command line is opened instead of the stored file.
    void Load(const QString& fileArgument = QString());
    // The commands.
    void LoadFile();    // "再読込": asks first when edits are unwritten
    void ShowTable();   // "一覧": the table window, on the tab of the page shown
    void ShowChanges(); // "変更点の一覧": every unwritten change, as it stands
    void ShowHints();   // "整合性の確認": where the file disagrees with itself, as it stands
    void ShowCountries(); // "国の比較": the countries side by side
    // "騎士を移動…": the knights (the one the knight page shows when none are given) to a city.
    // The dialog stands over `over` (this window when none).
    void MoveKnights(std::vector<int> knights = {}, QWidget* over = nullptr);
    void Open(); // "開く": asks first when edits are unwritten; a cancelled dialog does nothing
    // "書込": true when the file was written (and read again).
    bool Write();
    // Loads the file at `path`, as "開く" does once a path is chosen. Asks nothing: a caller that
    // may drop edits asks ConfirmDiscardEdits first.
    void OpenPath(const QString& path);
    // Whether the document holds changes not yet written: its history is not at the state of the
    // last load or write.
    bool HasUnwrittenEdits() const;
    // True when there are no unwritten edits or the user agrees to drop them.
    bool ConfirmDiscardEdits();
    void UseChange(bool flg);
    void ShowVersion();
    // Opens made-up sample files, made in the user's data folder the first time.
    void OpenSamples();
    // "バックアップから復元…": the open file's backups and what each would restore.
    void RestoreFromBackup();
    // Opens a file of the recent-files list; one that is gone is said and leaves the list.
    void OpenRecent(const QString& path);
    // The files opened last, newest first, as the ファイル menu lists them.
    QStringList recentFiles() const;
    // Whether a file is open and can be edited.
    bool isFileUsable() const { return m_usable; }
    void SetNormalMode();
    void SetChickenMode();
    // 表示 → 言語: kept in the settings file and taken at the next start, which a message says
    // when it changes the language.
    void SetLanguageChoice(LanguageChoice choice);
    LanguageChoice languageChoice() const { return m_languageChoice; }

    const EditModel& model() const { return m_doc.model(); }
    Document& document() { return m_doc; }
    const QString& ModeSetting() const { return m_modeSetting; }
    platform::OpenFileDialog& cmnDg();
    const QString& iniPath() const;
    // The window's designed top-left corner, used when no usable position is stored.
    QPoint designedPosition() const;
    // True when the layout did not fit the screen and the pages sit in a scroll area.
    bool fittedToScreen() const;

    // The page that shows records of `kind` (the country page for the global values too).
    pages::RecordPage* pageOf(RecordKind kind) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void settleLayouts();
    void buildStartHint(QWidget* client);
    void QueryUnload();
    void setInputEnabled(bool on);
    // Shows the page, record and field where an undo or redo changed the document.
    void showStep(const FieldRef& ref);
    void showChosen(const FieldRef& ref);
    std::array<pages::RecordPage*, 3> allPages() const;

    platform::Dialogs& m_dialogs;
    Document m_doc;
    std::unique_ptr<EditorSettings> m_settings;

    QTabWidget* m_stbForm;
    pages::CityPage* m_cityPage;
    pages::KnightPage* m_knightPage;
    pages::CountryPage* m_countryPage;
    QPushButton *m_cmdUpdate, *m_cmdRead, *m_cmdClose;
    QAction *m_actOpen, *m_actReload, *m_actWrite, *m_actSamples, *m_actRestore, *m_actClose,
        *m_actUndo, *m_actRedo, *m_actNormal, *m_actChicken, *m_actVersion;
    QAction* m_actFind;    // Ctrl+F, into the search of the page shown
    QAction* m_actTable;   // 表示 → 一覧: every record at once
    QAction* m_actSaves;   // ファイル → 同じフォルダのセーブ
    QAction* m_actCompare; // ファイル → 比較…
    QAction* m_actChanges; // 編集 → 変更点の一覧
    StatusLine* m_status;
    QPointer<ChangesDialog> m_changes;
    QPointer<HintsDialog> m_hints;
    QPointer<CountriesWindow> m_countries;
    QAction* m_actHints;     // 表示 → 整合性の確認
    QAction* m_actCountries; // 表示 → 国の比較
    QAction* m_actMove;      // 編集 → 騎士を移動…
    QAction *m_actLanguageJapanese, *m_actLanguageEnglish, *m_actLanguageSystem; // 表示 → 言語
    QMenu* m_recentMenu;
    QMenu* m_editMenu;
    QMenu* m_configMenu;

    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<WindowGeometry> m_geometry;
    std::unique_ptr<FocusRing> m_ring;
    tables::TableWindow* m_table = nullptr; // made when first shown; a child of this window
    QString m_modeSetting = QStringLiteral("0");
    QMap<QString, QByteArray> m_tableColumns; // the table window's columns, as kept
    QByteArray m_tablePlacement;              // and its place
    QPointer<frmAbout> m_about;
    bool m_usable = false;
    QFrame* m_startHint = nullptr;
    LanguageChoice m_languageChoice = LanguageChoice::System;
    bool m_languageChosen = false; // chosen in this run: written at the close
    void checkLanguage(LanguageChoice choice);
};

// The caption for an open file: the design caption and the file's name without its folder, with
// the place of the mark that says the file has unwritten edits.
QString CaptionFor(const QString& filePath);

} // namespace vn2
