// The main window: frame, menus, the load, open and write commands, enabling, start-up, shutdown.
#include "mainwindow/frmmain.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <optional>

#include "mainwindow/changes.h"
#include "mainwindow/countries.h"
#include "mainwindow/editoricon.h"
#include "mainwindow/editorsettings.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/focusring.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/hintsdialog.h"
#include "mainwindow/movedialog.h"
#include "mainwindow/statusline.h"
#include "mainwindow/windowgeometry.h"
#include "pages/citypage.h"
#include "pages/countrypage.h"
#include "pages/knightpage.h"
#include "platform/fonts.h"
#include "platform/metrics.h"
#include "platform/picklist.h"
#include "settings/settings.h"
#include "tables/tablewindow.h"

namespace vn2 {

namespace {

QString DesignCaption() {
    return QCoreApplication::translate("vn2::frmMain", "ヴェルノア2エディタ");
}
QString UndoCaption() {
    return QCoreApplication::translate("vn2::frmMain", "元に戻す");
}
QString RedoCaption() {
    return QCoreApplication::translate("vn2::frmMain", "やり直し");
}
QString AskWriteBeforeClose() {
    return QCoreApplication::translate("vn2::frmMain",
                                       "変更が書き込まれていません。書き込みますか？");
}
QString StartHintText() {
    return QCoreApplication::translate(
        "vn2::frmMain",
        "ファイルが開かれていません。\n\n"
        "ゲームのセーブファイル（Dinar01.vn2 など）かシナリオファイル（SceDat1.vn2、SceDat2.vn2）を"
        "「ファイル → 開く」（Ctrl+O）で開くか、このウィンドウにドロップしてください。\n\n"
        "まず試すには「サンプルで試す」で、作り物のサンプルファイルを開けます。");
}

// Below the commands as much room as above them, and no more (twips).
constexpr int ClientWidth = 8772, ClientHeight = 8375;

// The one local file a drag carries, or nothing: several files or a remote one are refused.
std::optional<QString> droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return std::nullopt;
    return QDir::toNativeSeparators(url.toLocalFile());
}

QString fileNameOf(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    return path.mid(cut + 1);
}

} // namespace

QString CaptionFor(const QString& filePath) {
    return DesignCaption() + QStringLiteral(" [") + fileNameOf(filePath) + QStringLiteral("][*]");
}

frmMain::frmMain(platform::Dialogs& dialogs, QString iniPath, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs),
      m_settings(std::make_unique<EditorSettings>(iniPath.isEmpty() ? SettingsFilePath()
                                                                    : std::move(iniPath))) {
    setObjectName(QStringLiteral("frmMain"));
    // The application's, so that the table window, the dialogs and the messages have it too:
    // titles and captions measured by the font that draws them.
    if (const QFont capable = platform::JapaneseCapableFont(QApplication::font());
        capable != QApplication::font())
        QApplication::setFont(capable);
    setWindowTitle(DesignCaption());
    setWindowIcon(EditorIcon());
    setAcceptDrops(true);
    // Text fields of the pages would take a dropped file as its path typed in; see eventFilter.
    qApp->installEventFilter(this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->resize(platform::TwipsRect(0, 0, ClientWidth, ClientHeight, this).size());

    m_stbForm = new QTabWidget(client);
    m_stbForm->setObjectName(QStringLiteral("stbForm"));
    m_stbForm->setGeometry(platform::TwipsRect(60, 60, ClientWidth - 120, 7780, this));
    m_cityPage = new pages::CityPage(m_doc, m_stbForm);
    m_knightPage = new pages::KnightPage(m_doc, m_stbForm);
    m_countryPage = new pages::CountryPage(m_doc, m_stbForm);
    m_stbForm->addTab(m_cityPage, tr("都市データ"));
    m_stbForm->addTab(m_knightPage, tr("騎士データ"));
    m_stbForm->addTab(m_countryPage, tr("その他"));

    const auto button = [&](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, client);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(platform::TwipsRect(left, 7920, 975, 375, this));
        return b;
    };
    m_cmdUpdate = button("cmdUpdate", tr("書込"), 4440);
    m_cmdRead = button("cmdRead", tr("再読込"), 5640);
    m_cmdClose = button("cmdClose", tr("閉じる"), 6840);
    setTabOrder(m_cmdUpdate, m_cmdRead);
    setTabOrder(m_cmdRead, m_cmdClose);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &frmMain::Write);
    connect(m_cmdRead, &QPushButton::clicked, this, &frmMain::LoadFile);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);

    buildMenus();
    connect(m_knightPage, &pages::KnightPage::moveAsked, this, [this] { MoveKnights(); });
    connect(&m_doc, &Document::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    connect(&m_doc, &Document::stepReplayed, this, &frmMain::showStep);

    // Ctrl+F: the search above the list of the page shown.
    m_actFind = new QAction(tr("検索"), this);
    m_actFind->setObjectName(QStringLiteral("find"));
    m_actFind->setShortcut(QKeySequence::Find);
    addAction(m_actFind);
    connect(m_actFind, &QAction::triggered, this, [this] {
        if (auto* page = qobject_cast<pages::RecordPage*>(m_stbForm->currentWidget()))
            page->focusSearch();
    });

    m_files = std::make_unique<FileCommands>(
        m_doc, m_dialogs, *this, FilePages{m_cityPage, m_knightPage, m_countryPage}, *m_recentMenu);
    connect(m_files.get(), &FileCommands::usableChanged, this, [this](bool usable) {
        m_stbForm->setEnabled(usable);
        UseChange(usable);
    });
    connect(m_files.get(), &FileCommands::fileNamed, this,
            [this](const QString& path) { setWindowTitle(CaptionFor(path)); });
    m_status = new StatusLine(statusBar());
    statusBar()->addWidget(m_status, 1);
    connect(m_files.get(), &FileCommands::status, m_status, &StatusLine::say);
    // A name typed with look-alikes ("〜") is written with the code page's own ("～"): said so.
    connect(
        &m_doc, &Document::lookAlikesTaken, m_status,
        [this](const std::vector<LookAlike>& taken) { m_status->say(DescribeLookAlikes(taken)); });
    connect(m_status, &StatusLine::openFolderAsked, this,
            [this](const QString& folder) { m_dialogs.openFolder(this, folder); });
    connect(m_status, &StatusLine::restoreAsked, this, &frmMain::RestoreFromBackup);
    connect(m_files.get(), &FileCommands::fieldChosen, this, &frmMain::showChosen);
    m_ring = std::make_unique<FocusRing>(*this, *m_stbForm,
                                         std::vector<QWidget*>{m_cmdUpdate, m_cmdRead, m_cmdClose});

    // Where a write says which backup it made.
    statusBar()->setObjectName(QStringLiteral("status"));
    statusBar()->setSizeGripEnabled(true);

    // The first page's controls, whose room the window's size follows.
    m_cityPage->buildShown();
    m_geometry = std::make_unique<WindowGeometry>(
        *this, *m_stbForm, std::vector<QPushButton*>{m_cmdUpdate, m_cmdRead, m_cmdClose});
    m_geometry->settle();
}

frmMain::~frmMain() {
    if (m_about)
        delete m_about.data();
    // The pages refer to the model, a member: they go first, before the members do.
    delete m_stbForm;
}

void frmMain::LoadFile() {
    m_files->LoadFile();
}

void frmMain::Open() {
    m_files->Open();
}

bool frmMain::Write() {
    return m_files->Write();
}

void frmMain::OpenPath(const QString& path) {
    m_files->OpenPath(path);
}

bool frmMain::HasUnwrittenEdits() const {
    return m_files->HasUnwrittenEdits();
}

bool frmMain::ConfirmDiscardEdits() {
    return m_files->ConfirmDiscardEdits();
}

void frmMain::OpenSamples() {
    m_files->OpenSamples();
}

void frmMain::RestoreFromBackup() {
    m_files->RestoreFromBackup();
}

void frmMain::OpenRecent(const QString& path) {
    m_files->OpenRecent(path);
}

QStringList frmMain::recentFiles() const {
    return m_files->recentFiles();
}

platform::OpenFileDialog& frmMain::cmnDg() {
    return m_files->cmnDg();
}

const QString& frmMain::iniPath() const {
    return m_settings->path();
}

QPoint frmMain::designedPosition() const {
    return m_geometry->designedPosition();
}

bool frmMain::fittedToScreen() const {
    return m_geometry->fitted();
}

void frmMain::Load(const QString& fileArgument) {
    m_doc.setStartupDone(false);
    m_modeSetting = QStringLiteral("0");
    m_doc.setFilePath(QString());
    // Read once here and written once at shutdown.
    if (const QString problem = m_settings->read(); !problem.isEmpty())
        m_dialogs.message(this, problem, platform::Severity::Warning);
    m_geometry->restore(m_settings->file());
    const KeptSettings kept = m_settings->kept();
    m_modeSetting = kept.mode;
    m_tableColumns = kept.tableColumns;
    m_tablePlacement = kept.tableWindow;
    m_languageChoice = kept.language.value_or(LanguageChoice::System);
    m_languageChosen = false;
    checkLanguage(m_languageChoice);
    m_files->start(kept.file, fileArgument, kept.recent, kept.lastFolder);
    m_doc.setStartupDone(true);
}

void frmMain::QueryUnload() {
    m_geometry->store(m_settings->file());
    KeptSettings kept;
    kept.file = m_doc.filePath();
    kept.mode = m_modeSetting;
    if (m_table) {
        m_tableColumns = m_table->columnStates();
        m_tablePlacement = m_table->placement();
    }
    kept.tableColumns = m_tableColumns;
    kept.tableWindow = m_tablePlacement;
    kept.recent = m_files->recentFiles();
    kept.lastFolder = m_files->lastFolder();
    if (m_languageChosen)
        kept.language = m_languageChoice;
    m_settings->write(kept);
}

bool frmMain::focusNextPrevChild(bool next) {
    return m_ring->step(next) || QMainWindow::focusNextPrevChild(next);
}

void frmMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("ファイル"));
    file->setObjectName(QStringLiteral("file"));
    m_actOpen = file->addAction(tr("開く"), this, &frmMain::Open);
    m_actOpen->setObjectName(QStringLiteral("open"));
    m_actOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_actReload = file->addAction(tr("再読込"), this, &frmMain::LoadFile);
    m_actReload->setObjectName(QStringLiteral("reload"));
    m_actReload->setShortcut(QKeySequence(Qt::Key_F5));
    m_actWrite = file->addAction(tr("書込"), this, &frmMain::Write);
    m_actWrite->setObjectName(QStringLiteral("write"));
    m_actWrite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    m_recentMenu = file->addMenu(tr("最近使ったファイル"));
    m_recentMenu->setObjectName(QStringLiteral("recent"));
    m_recentMenu->setEnabled(false);
    m_actRestore = file->addAction(tr("バックアップから復元…"), this, &frmMain::RestoreFromBackup);
    m_actRestore->setObjectName(QStringLiteral("restore"));
    m_actRestore->setEnabled(false);
    m_actSaves =
        file->addAction(tr("同じフォルダのセーブ…"), this, [this] { m_files->ShowSavesAtHand(); });
    m_actSaves->setObjectName(QStringLiteral("saves"));
    m_actSaves->setEnabled(false);
    m_actCompare = file->addAction(tr("比較…"), this, [this] { m_files->Compare(); });
    m_actCompare->setObjectName(QStringLiteral("compare"));
    m_actCompare->setEnabled(false);
    file->addSeparator();
    m_actSamples = file->addAction(tr("サンプルで試す"), this, &frmMain::OpenSamples);
    m_actSamples->setObjectName(QStringLiteral("samples"));
    file->addSeparator();
    m_actClose = file->addAction(tr("終了"), this, &QWidget::close);
    m_actClose->setObjectName(QStringLiteral("close"));
    m_actReload->setEnabled(false);
    m_actWrite->setEnabled(false);

    m_editMenu = menuBar()->addMenu(tr("編集"));
    m_editMenu->setObjectName(QStringLiteral("edit"));
    m_actUndo = m_editMenu->addAction(UndoCaption(), &m_doc, &Document::undo);
    m_actUndo->setObjectName(QStringLiteral("undo"));
    m_actUndo->setShortcut(QKeySequence::Undo);
    m_actRedo = m_editMenu->addAction(RedoCaption(), &m_doc, &Document::redo);
    m_actRedo->setObjectName(QStringLiteral("redo"));
    m_actRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {m_actUndo, m_actRedo}) {
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
    }
    // The entries name the step they would take back or do again.
    connect(&m_doc, &Document::canUndoChanged, m_actUndo, &QAction::setEnabled);
    connect(&m_doc, &Document::canRedoChanged, m_actRedo, &QAction::setEnabled);
    connect(&m_doc, &Document::undoTextChanged, m_actUndo, [this](const QString& text) {
        m_actUndo->setText(text.isEmpty() ? UndoCaption()
                                          : UndoCaption() + QStringLiteral(": ") + text);
    });
    connect(&m_doc, &Document::redoTextChanged, m_actRedo, [this](const QString& text) {
        m_actRedo->setText(text.isEmpty() ? RedoCaption()
                                          : RedoCaption() + QStringLiteral(": ") + text);
    });
    m_editMenu->addSeparator();
    QMenu* config = m_editMenu->addMenu(tr("設定"));
    config->setObjectName(QStringLiteral("config"));
    m_configMenu = config;
    // "Normal" carries a check mark from the start; choosing a mode never moves it.
    m_actNormal = config->addAction(QStringLiteral("Normal"));
    m_actNormal->setObjectName(QStringLiteral("Normal"));
    m_actNormal->setCheckable(true);
    m_actNormal->setChecked(true);
    connect(m_actNormal, &QAction::triggered, this, [this] {
        m_actNormal->setChecked(true);
        SetNormalMode();
    });
    m_actNormal->setEnabled(false);
    m_actChicken = config->addAction(QStringLiteral("Chicken"), this, &frmMain::SetChickenMode);
    m_actChicken->setObjectName(QStringLiteral("Chicken"));
    // The edit modes are not offered at start, and nothing offers them later: they stay greyed
    // out. Disabling the menu itself (not only its action) keeps it so when the window is enabled
    // again, which would otherwise enable the menu and with it its action.
    config->setEnabled(false);
    m_editMenu->addSeparator();
    m_actChanges = m_editMenu->addAction(tr("変更点の一覧"), this, &frmMain::ShowChanges);
    m_actChanges->setObjectName(QStringLiteral("changes"));
    m_actChanges->setEnabled(false);
    m_actMove = m_editMenu->addAction(tr("騎士を移動…"), this, [this] { MoveKnights(); });
    m_actMove->setObjectName(QStringLiteral("moveKnights"));
    m_actMove->setEnabled(false);

    QMenu* view = menuBar()->addMenu(tr("表示"));
    view->setObjectName(QStringLiteral("view"));
    m_actTable = view->addAction(tr("一覧"), this, &frmMain::ShowTable);
    m_actTable->setObjectName(QStringLiteral("table"));
    m_actHints = view->addAction(tr("整合性の確認"), this, &frmMain::ShowHints);
    m_actHints->setObjectName(QStringLiteral("hints"));
    m_actHints->setEnabled(false);
    m_actCountries = view->addAction(tr("国の比較"), this, &frmMain::ShowCountries);
    m_actCountries->setObjectName(QStringLiteral("countries"));
    m_actCountries->setEnabled(false);
    // Each language named in itself, so that a user who cannot read the other finds his own.
    QMenu* language = view->addMenu(tr("言語"));
    language->setObjectName(QStringLiteral("language"));
    auto* languages = new QActionGroup(this);
    const auto addLanguage = [&](const QString& text, const char* name, LanguageChoice choice) {
        QAction* a = language->addAction(text, this, [this, choice] { SetLanguageChoice(choice); });
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        languages->addAction(a);
        return a;
    };
    m_actLanguageJapanese =
        addLanguage(QStringLiteral("日本語"), "languageJapanese", LanguageChoice::Japanese);
    m_actLanguageEnglish =
        addLanguage(QStringLiteral("English"), "languageEnglish", LanguageChoice::English);
    m_actLanguageSystem =
        addLanguage(tr("システムに従う"), "languageSystem", LanguageChoice::System);
    m_actLanguageSystem->setChecked(true);

    QMenu* help = menuBar()->addMenu(tr("ヘルプ"));
    help->setObjectName(QStringLiteral("help"));
    m_actVersion = help->addAction(tr("バージョン"), this, &frmMain::ShowVersion);
    m_actVersion->setObjectName(QStringLiteral("version"));
}

void frmMain::checkLanguage(LanguageChoice choice) {
    (choice == LanguageChoice::Japanese  ? m_actLanguageJapanese
     : choice == LanguageChoice::English ? m_actLanguageEnglish
                                         : m_actLanguageSystem)
        ->setChecked(true);
}

void frmMain::SetLanguageChoice(LanguageChoice choice) {
    checkLanguage(choice);
    if (choice == m_languageChoice)
        return;
    m_languageChoice = choice;
    m_languageChosen = true;
    const Language next = ChooseLanguage(choice);
    if (next == InstalledLanguage())
        return;
    // Said in both languages: the user may not read the one shown now.
    m_dialogs.message(this,
                      next == Language::English
                          ? QStringLiteral("次回の起動から英語で表示します。\n"
                                           "The editor speaks English from its next start.")
                          : QStringLiteral("次回の起動から日本語で表示します。\n"
                                           "The editor speaks Japanese from its next start."));
}

void frmMain::SetNormalMode() {
    m_knightPage->setModeLabels(QStringLiteral("(0-100)"));
}

void frmMain::SetChickenMode() {
    m_knightPage->setModeLabels(QStringLiteral("(0-255)"));
}

void frmMain::ShowVersion() {
    if (m_about)
        return;
    m_about = new frmAbout(this);
    // The dialog is modal to this window; greying the window shows that it waits.
    setInputEnabled(false);
    connect(m_about, &QDialog::finished, this, [this] { setInputEnabled(true); });
    m_about->open();
}

// The window itself stays enabled: a disabled window disables its dialogs with it.
void frmMain::setInputEnabled(bool on) {
    centralWidget()->setEnabled(on);
    menuBar()->setEnabled(on);
}

void frmMain::UseChange(bool flg) {
    m_actRestore->setEnabled(flg);
    m_actSaves->setEnabled(flg);
    m_actCompare->setEnabled(flg);
    m_actChanges->setEnabled(flg);
    m_actHints->setEnabled(flg);
    m_actMove->setEnabled(flg);
    // Countries are a save file's only.
    m_actCountries->setEnabled(flg && m_files->controlsKind() == DataFileKind::Save);
    if (m_countries && !m_actCountries->isEnabled())
        m_countries->hide();
    m_cmdUpdate->setEnabled(flg);
    m_cmdRead->setEnabled(flg);
    m_actWrite->setEnabled(flg);
    m_actReload->setEnabled(flg);
    m_usable = flg;
    // Made when first needed: a start with a usable file never shows it, and laying out its
    // wrapped text costs a tenth of the start-up.
    // Only while no file's records were ever shown: a refused file keeps its values (or the
    // lists as they were) in view, and the status line says why.
    const bool hint = !flg && !m_files->hasShownRecords() && !m_files->hasFoundAFile();
    if (hint && !m_startHint)
        buildStartHint(m_stbForm->parentWidget());
    if (m_startHint)
        m_startHint->setVisible(hint);
    for (pages::RecordPage* page : allPages())
        page->useChange(m_files->controlsKind(), flg);
    if (m_table)
        m_table->setUsable(flg);
}

std::array<pages::RecordPage*, 3> frmMain::allPages() const {
    return {m_cityPage, m_knightPage, m_countryPage};
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // A text box would take Ctrl+Z and Ctrl+Y back within its own text alone; every change
        // is a step of the document, so the window's undo and redo go first.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination pressed = key->keyCombination();
        const auto isUndoOrRedo = [&] {
            for (const QAction* a : {m_actUndo, m_actRedo})
                for (const QKeySequence& seq : a->shortcuts())
                    if (seq.count() == 1 && seq[0] == pressed)
                        return true;
            return false;
        };
        if (widget && widget->window() == this && isUndoOrRedo()) {
            event->ignore();
            return true;
        }
    }
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // QDragEnterEvent and QDragMoveEvent are drop events too.
        auto* drag = static_cast<QDropEvent*>(event);
        if (widget && widget != this && widget->window() == this && droppedFile(drag->mimeData())) {
            if (type == QEvent::Drop)
                dropEvent(drag);
            else
                drag->acceptProposedAction();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = droppedFile(event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (!ConfirmDiscardEdits())
        return;
    OpenPath(*path);
}

pages::RecordPage* frmMain::pageOf(RecordKind kind) const {
    switch (kind) {
    case RecordKind::Knight:
        return m_knightPage;
    case RecordKind::City:
        return m_cityPage;
    case RecordKind::Country:
    case RecordKind::Global:
        break;
    }
    return m_countryPage;
}

void frmMain::showStep(const FieldRef& ref) {
    pages::RecordPage* page = pageOf(ref.kind);
    m_stbForm->setCurrentWidget(page);
    // A record that a filter hides is listed again: the list and the page stay in step.
    if (ref.kind == page->kind())
        page->showRecord(ref.record);
    page->focusField(ref.kind, ref.field);
}

void frmMain::buildStartHint(QWidget* client) {
    m_startHint = new QFrame(client);
    m_startHint->setObjectName(QStringLiteral("startHint"));
    m_startHint->setFrameShape(QFrame::StyledPanel);
    m_startHint->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(m_startHint);
    auto* text = new QLabel(StartHintText(), m_startHint);
    text->setObjectName(QStringLiteral("startHintText"));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* open = new QPushButton(tr("開く…"), m_startHint);
    open->setObjectName(QStringLiteral("startOpen"));
    auto* samples = new QPushButton(tr("サンプルで試す"), m_startHint);
    samples->setObjectName(QStringLiteral("startSamples"));
    row->addWidget(open);
    row->addWidget(samples);
    column->addLayout(row);
    connect(open, &QPushButton::clicked, this, &frmMain::Open);
    connect(samples, &QPushButton::clicked, this, &frmMain::OpenSamples);
    const QRect pagesArea = m_stbForm->geometry();
    const int width = pagesArea.width() * 3 / 4;
    m_startHint->setFixedWidth(width);
    // The wrapped text's height at that width; adjustSize() would measure it unwrapped.
    m_startHint->layout()->activate();
    const int height = m_startHint->layout()->totalHeightForWidth(width);
    m_startHint->setFixedHeight(height > 0 ? height : m_startHint->sizeHint().height());
    m_startHint->move(pagesArea.center() - QPoint(width / 2, m_startHint->height() / 2));
    m_geometry->centreOverPages(m_startHint);
    m_startHint->raise();
    m_ring->setPanel(m_startHint);
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The children were shown before this. Each widget made posted a polish request, and some
    // (the buttons) ask for a new layout when polished; every layout done asks its parent's for
    // one in turn, and a tab widget repaints itself whole for each. Handled after the first frame,
    // that is three more paints of the whole window; handled now, before the window is exposed,
    // the first frame is the settled one.
    if (!event->spontaneous()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        settleLayouts();
    }
}

// Requests posted while the posted ones are handled wait for the next pass: one pass for each
// level of the widget tree, until a pass finds none.
void frmMain::settleLayouts() {
    struct Counter : QObject {
        int handled = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            handled += e->type() == QEvent::LayoutRequest;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    for (int pass = 0; pass < 64; ++pass) {
        counter.handled = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.handled == 0)
            break;
    }
    qApp->removeEventFilter(&counter);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (HasUnwrittenEdits()) {
        using platform::Answer;
        const Answer a = m_dialogs.ask(this, AskWriteBeforeClose(),
                                       {Answer::Write, Answer::Discard, Answer::Cancel});
        // A failed write has shown why; the window stays with every edit.
        if (a == Answer::Cancel || (a == Answer::Write && !Write())) {
            event->ignore();
            return;
        }
    }
    QueryUnload();
    if (m_about)
        m_about->reject();
    event->accept();
}

// The table window, made when first asked for, on the tab of the page shown.
// A field chosen in a list of another window: this window comes forward with it.
void frmMain::showChosen(const FieldRef& ref) {
    activateWindow();
    raise();
    showStep(ref);
}

void frmMain::ShowChanges() {
    if (!m_changes) {
        m_changes = new ChangesDialog(m_doc, this);
        connect(m_changes, &ChangesDialog::fieldChosen, this, &frmMain::showChosen);
    }
    m_changes->refill();
    m_changes->show();
    m_changes->raise();
}

void frmMain::ShowHints() {
    if (!m_hints) {
        m_hints = new HintsDialog(m_doc, m_dialogs, this);
        connect(m_hints, &HintsDialog::fieldChosen, this, &frmMain::showChosen);
    }
    m_hints->refill();
    m_hints->show();
    m_hints->raise();
}

void frmMain::ShowCountries() {
    if (!m_countries) {
        m_countries = new CountriesWindow(m_doc, this);
        connect(m_countries, &CountriesWindow::countryChosen, this, [this](int code) {
            m_knightPage->setCountryFilter(code);
            m_stbForm->setCurrentWidget(m_knightPage);
            if (!m_table)
                return;
            if (auto* filter = qobject_cast<platform::PickList*>(
                    m_table->page(RecordKind::Knight).countryFilter()))
                filter->setListIndex(filter->findDataWord(code));
        });
    }
    m_countries->refill();
    m_countries->show();
    m_countries->raise();
}

void frmMain::MoveKnights(std::vector<int> knights, QWidget* over) {
    if (knights.empty() && m_knightPage->index() >= 0)
        knights.push_back(m_knightPage->index());
    if (knights.empty() || !m_usable)
        return;
    // The values typed on the page so far belong to the knight first.
    m_doc.endTyping();
    auto* dialog = new MoveKnightsDialog(m_doc, m_dialogs, std::move(knights), over ? over : this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void frmMain::ShowTable() {
    if (!m_table) {
        m_table = new tables::TableWindow(m_doc, m_dialogs, this);
        m_table->setColumnStates(m_tableColumns);
        m_table->setPlacement(m_tablePlacement);
        // 書込 and Ctrl+S there too, enabled as here.
        m_table->addWriteAction(m_actWrite);
        connect(m_table, &tables::TableWindow::moveKnightsAsked, this,
                [this](const std::vector<int>& knights) { MoveKnights(knights, m_table); });
    }
    m_table->setUsable(m_usable);
    RecordKind kind = RecordKind::Knight;
    if (m_stbForm->currentWidget() == m_cityPage)
        kind = RecordKind::City;
    else if (m_stbForm->currentWidget() == m_countryPage && m_table->tabs().isTabVisible(2))
        kind = RecordKind::Country;
    m_table->showKind(kind);
}

} // namespace vn2
