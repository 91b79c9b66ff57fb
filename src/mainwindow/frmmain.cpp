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
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>

#include <map>

#include "datafile/sample.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/restore.h"
#include "platform/metrics.h"
#include "settings/settings.h"
#include "tables/tablewindow.h"

namespace vn2 {

namespace {

const QString DesignCaption = QStringLiteral("ヴェルノア2エディタ");
const QString ScenarioInvalid = QStringLiteral("このシナリオデータは有効ではありません。");
const QString NameWithoutKind = QStringLiteral(
    "ファイル名から種類が分かりません。ファイル名には SceDat1、SceDat2、Dinar "
    "のどれかが含まれている必要があります（ゲームが付けた名前のまま開いてください）。");
const QString SaveInvalid = QStringLiteral("このセーブデータは有効ではありません。");
const QString WriteDone = QStringLiteral("書込完了!!");
const QString UndoCaption = QStringLiteral("元に戻す");
const QString RedoCaption = QStringLiteral("やり直し");
const QString AskWriteBeforeClose = QStringLiteral("変更が書き込まれていません。書き込みますか？");
const QString AskDiscard = QStringLiteral("変更が書き込まれていません。変更を破棄しますか？");
const QString StoredFileGone = QStringLiteral(
    "前回開いていたファイルが見つかりません。\n%1\n\n開くファイルを選んでください。");
const QString StartHintText = QStringLiteral(
    "ファイルが開かれていません。\n\n"
    "ゲームのセーブファイル（Dinar01.vn2 など）かシナリオファイル（SceDat1.vn2、SceDat2.vn2）を"
    "「ファイル → 開く」（Ctrl+O）で開くか、このウィンドウにドロップしてください。\n\n"
    "まず試すには「サンプルで試す」で、作り物のサンプルファイルを開けます。");
const QString ChangedSinceRead =
    QStringLiteral("ファイルは読み込んだ後に変更されています。上書きしますか？");

// The recent-files list: its length and where the settings file keeps it.
constexpr int RecentFilesKept = 5;
const QString RecentSection = QStringLiteral("RecentFiles");

constexpr int ClientWidth = 8772, ClientHeight = 8436; // twips

// Room for the title bar and borders, which the window system adds only once the window shows.
constexpr int FrameAllowanceX = 8, FrameAllowanceY = 32; // pixels

// The drawing rendered ahead at the sizes window systems ask of a window (title bar, task bar,
// window switcher, up to 1.5 times scaled): reading the SVG itself at start-up would load Qt's SVG
// module, which costs the start-up time and memory of a whole page. Larger sizes are for the
// desktop's launchers, which take the installed drawing. Each rendering is read the first time a
// size it serves is asked for, so a window system that shows no icon reads none.
class RenderingsEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new RenderingsEngine(*this); }
    QString key() const override { return QStringLiteral("vn2edit-renderings"); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : Sides)
            sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({size.width(), size.height(), servingSide(size)});
        return {side, side};
    }

    // Never larger than asked for: the smallest rendering at least that large, made smaller.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = servingSide(size);
        QPixmap& pm = m_read[side];
        if (pm.isNull())
            pm.load(QStringLiteral(":/icons/vn2edit-%1.png").arg(side));
        QPixmap out = pm;
        if (side > size.width() || side > size.height())
            out = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            out = QApplication::style()->generatedIconPixmap(mode, out, &option);
        }
        return out;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    static constexpr std::array<int, 3> Sides{16, 32, 48};

    static int servingSide(const QSize& size) {
        const int wanted = std::min(size.width(), size.height());
        for (const int side : Sides)
            if (side >= wanted)
                return side;
        return Sides.back();
    }

    std::map<int, QPixmap> m_read;
};

QIcon editorIcon() {
    return QIcon(new RenderingsEngine);
}

// Anything at the path, a folder or a device too: the reader refuses what is no data file with a
// message of its own.
bool existsAt(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The one local file a drag carries, or nothing: several files or a remote one are refused.
std::optional<QString> droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return std::nullopt;
    return QDir::toNativeSeparators(url.toLocalFile());
}

// A stored number: the whole decimal text within [min, max], else nothing.
std::optional<int> storedInt(const QString& text, int min, int max) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return static_cast<int>(v);
}

QString fileNameOf(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    return path.mid(cut + 1);
}

} // namespace

QString CaptionFor(const QString& filePath) {
    return DesignCaption + QStringLiteral(" [") + fileNameOf(filePath) + QStringLiteral("][*]");
}

frmMain::frmMain(platform::Dialogs& dialogs, QString iniPath, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs),
      m_iniPath(iniPath.isEmpty() ? SettingsFilePath() : std::move(iniPath)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(DesignCaption);
    setWindowIcon(editorIcon());
    setAcceptDrops(true);
    // Text fields of the pages would take a dropped file as its path typed in; see eventFilter.
    qApp->installEventFilter(this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->setFixedSize(platform::TwipsRect(0, 0, ClientWidth, ClientHeight, this).size());

    stbForm = new QTabWidget(client);
    stbForm->setObjectName(QStringLiteral("stbForm"));
    stbForm->setGeometry(platform::TwipsRect(60, 60, ClientWidth - 120, 7780, this));
    cityPage = new pages::CityPage(m_doc, stbForm);
    knightPage = new pages::KnightPage(m_doc, stbForm);
    countryPage = new pages::CountryPage(m_doc, stbForm);
    stbForm->addTab(cityPage, QStringLiteral("都市データ"));
    stbForm->addTab(knightPage, QStringLiteral("騎士データ"));
    stbForm->addTab(countryPage, QStringLiteral("その他"));

    const auto button = [&](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, client);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(platform::TwipsRect(left, 7920, 975, 375, this));
        return b;
    };
    cmdUpdate = button("cmdUpdate", QStringLiteral("書込"), 4440);
    cmdRead = button("cmdRead", QStringLiteral("再読込"), 5640);
    cmdClose = button("cmdClose", QStringLiteral("閉じる"), 6840);
    setTabOrder(cmdUpdate, cmdRead);
    setTabOrder(cmdRead, cmdClose);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmMain::Write);
    connect(cmdRead, &QPushButton::clicked, this, &frmMain::LoadFile);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    buildMenus();
    connect(&m_doc, &Document::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    connect(&m_doc, &Document::stepReplayed, this, &frmMain::showStep);

    // Ctrl+F: the search above the list of the page shown.
    actFind = new QAction(QStringLiteral("検索"), this);
    actFind->setObjectName(QStringLiteral("find"));
    actFind->setShortcut(QKeySequence::Find);
    addAction(actFind);
    connect(actFind, &QAction::triggered, this, [this] {
        if (auto* page = qobject_cast<pages::RecordPage*>(stbForm->currentWidget()))
            page->focusSearch();
    });

    m_cmnDg.title = QStringLiteral("セーブファイル選択");
    m_cmnDg.filter = QStringLiteral(
        "セーブファイル (Dinar*.vn2)|Dinar*.vn2|シナリオファイル (SceDat*.vn2)|SceDat*.vn2");
    m_cmnDg.defaultExt = QStringLiteral("vn2");

    // Where a write says which backup it made.
    statusBar()->setObjectName(QStringLiteral("status"));
    statusBar()->setSizeGripEnabled(false);

    // The fixed layout does not follow a change of size.
    adjustSize();
    setFixedSize(sizeHint());
    fitToScreen();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        m_designedPosition = keptOnScreen(r.topLeft());
        move(m_designedPosition);
    }
}

// A screen smaller than the fixed layout at the current scale: the pages go into a scroll area
// and the buttons into a row below it, so the title bar and the commands stay in reach.
void frmMain::fitToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room(available.width() - FrameAllowanceX, available.height() - FrameAllowanceY);
    if (width() <= room.width() && height() <= room.height())
        return;
    m_fitted = true;
    const int chrome = height() - centralWidget()->height(); // the menu bar

    QWidget* client = takeCentralWidget();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("commandBar"));
    auto* row = new QHBoxLayout(bar);
    row->addStretch(1);
    for (QPushButton* b : {cmdUpdate, cmdRead, cmdClose}) {
        const QSize size = b->size();
        b->setParent(bar);
        b->setFixedSize(size);
        row->addWidget(b);
    }
    // What is left of the client area is the tab control with its margin.
    client->setFixedSize(client->width(),
                         stbForm->geometry().bottom() + 1 + platform::TwipsToPixelsY(60, this));

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pagesScroll"));
    scroll->setWidget(client);
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("fittedClient"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    column->addWidget(bar);
    setCentralWidget(frame);
    setTabOrder(cmdUpdate, cmdRead);
    setTabOrder(cmdRead, cmdClose);

    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The whole client area plus the scroll area's frame, and room for a scroll bar in the
    // direction that keeps its full length, so that only the short direction scrolls.
    const int edge = 2 * scroll->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const int fullWidth = client->width() + edge;
    const int fullHeight = chrome + client->height() + edge + bar->sizeHint().height();
    const bool narrow = fullWidth > room.width();
    const bool low = fullHeight > room.height();
    setFixedSize(std::min(fullWidth + (low ? scrollBar : 0), room.width()),
                 std::min(fullHeight + (narrow ? scrollBar : 0), room.height()));
}

// In the fitted layout the whole window must stay inside the available area; otherwise only the
// designed centre position is moved so that its top-left corner is on the screen.
QPoint frmMain::keptOnScreen(QPoint topLeft) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    return keptOn(screen->availableGeometry(), topLeft);
}

QPoint frmMain::keptOn(const QRect& available, QPoint topLeft) const {
    const QSize outer(width() + FrameAllowanceX, height() + FrameAllowanceY);
    const int maxX = std::max(available.left(), available.right() + 1 - outer.width());
    const int maxY = std::max(available.top(), available.bottom() + 1 - outer.height());
    return {std::clamp(topLeft.x(), available.left(), maxX),
            std::clamp(topLeft.y(), available.top(), maxY)};
}

frmMain::~frmMain() {
    if (m_about)
        delete m_about.data();
    // The pages refer to the model, a member: they go first, before the members do.
    delete stbForm;
}

void frmMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("file"));
    actOpen = file->addAction(QStringLiteral("開く"), this, &frmMain::Open);
    actOpen->setObjectName(QStringLiteral("open"));
    actOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actReload = file->addAction(QStringLiteral("再読込"), this, &frmMain::LoadFile);
    actReload->setObjectName(QStringLiteral("reload"));
    actReload->setShortcut(QKeySequence(Qt::Key_F5));
    actWrite = file->addAction(QStringLiteral("書込"), this, &frmMain::Write);
    actWrite->setObjectName(QStringLiteral("write"));
    actWrite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    recentMenu = file->addMenu(QStringLiteral("最近使ったファイル"));
    recentMenu->setObjectName(QStringLiteral("recent"));
    recentMenu->setEnabled(false);
    actRestore =
        file->addAction(QStringLiteral("バックアップから復元…"), this, &frmMain::RestoreFromBackup);
    actRestore->setObjectName(QStringLiteral("restore"));
    actRestore->setEnabled(false);
    file->addSeparator();
    actSamples = file->addAction(QStringLiteral("サンプルで試す"), this, &frmMain::OpenSamples);
    actSamples->setObjectName(QStringLiteral("samples"));
    file->addSeparator();
    actClose = file->addAction(QStringLiteral("終了"), this, &QWidget::close);
    actClose->setObjectName(QStringLiteral("close"));
    actReload->setEnabled(false);
    actWrite->setEnabled(false);

    editMenu = menuBar()->addMenu(QStringLiteral("編集"));
    editMenu->setObjectName(QStringLiteral("edit"));
    QUndoStack& steps = m_doc.undoStack();
    actUndo = editMenu->addAction(UndoCaption, &steps, &QUndoStack::undo);
    actUndo->setObjectName(QStringLiteral("undo"));
    actUndo->setShortcut(QKeySequence::Undo);
    actRedo = editMenu->addAction(RedoCaption, &steps, &QUndoStack::redo);
    actRedo->setObjectName(QStringLiteral("redo"));
    actRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {actUndo, actRedo}) {
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
    }
    // The entries name the step they would take back or do again.
    connect(&steps, &QUndoStack::canUndoChanged, actUndo, &QAction::setEnabled);
    connect(&steps, &QUndoStack::canRedoChanged, actRedo, &QAction::setEnabled);
    connect(&steps, &QUndoStack::undoTextChanged, actUndo, [this](const QString& text) {
        actUndo->setText(text.isEmpty() ? UndoCaption : UndoCaption + QStringLiteral(": ") + text);
    });
    connect(&steps, &QUndoStack::redoTextChanged, actRedo, [this](const QString& text) {
        actRedo->setText(text.isEmpty() ? RedoCaption : RedoCaption + QStringLiteral(": ") + text);
    });
    editMenu->addSeparator();
    QMenu* config = editMenu->addMenu(QStringLiteral("設定"));
    config->setObjectName(QStringLiteral("config"));
    configMenu = config;
    // "Normal" carries a check mark from the start; choosing a mode never moves it.
    actNormal = config->addAction(QStringLiteral("Normal"));
    actNormal->setObjectName(QStringLiteral("Normal"));
    actNormal->setCheckable(true);
    actNormal->setChecked(true);
    connect(actNormal, &QAction::triggered, this, [this] {
        actNormal->setChecked(true);
        SetNormalMode();
    });
    actNormal->setEnabled(false);
    actChicken = config->addAction(QStringLiteral("Chicken"), this, &frmMain::SetChickenMode);
    actChicken->setObjectName(QStringLiteral("Chicken"));
    // The edit modes are not offered at start, and nothing offers them later: they stay greyed
    // out. Disabling the menu itself (not only its action) keeps it so when the window is enabled
    // again, which would otherwise enable the menu and with it its action.
    config->setEnabled(false);

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示"));
    view->setObjectName(QStringLiteral("view"));
    actTable = view->addAction(QStringLiteral("一覧"), this, &frmMain::ShowTable);
    actTable->setObjectName(QStringLiteral("table"));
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
    actLanguageJapanese =
        addLanguage(QStringLiteral("日本語"), "languageJapanese", LanguageChoice::Japanese);
    actLanguageEnglish =
        addLanguage(QStringLiteral("English"), "languageEnglish", LanguageChoice::English);
    actLanguageSystem = addLanguage(tr("システムに従う"), "languageSystem", LanguageChoice::System);
    actLanguageSystem->setChecked(true);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    help->setObjectName(QStringLiteral("help"));
    actVersion = help->addAction(QStringLiteral("バージョン"), this, &frmMain::ShowVersion);
    actVersion->setObjectName(QStringLiteral("version"));
}

void frmMain::SetLanguageChoice(LanguageChoice choice) {
    const auto check = [this](LanguageChoice c) {
        QAction* a = c == LanguageChoice::Japanese  ? actLanguageJapanese
                     : c == LanguageChoice::English ? actLanguageEnglish
                                                    : actLanguageSystem;
        a->setChecked(true);
    };
    check(choice);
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
    knightPage->setModeLabels(QStringLiteral("(0-100)"));
}

void frmMain::SetChickenMode() {
    knightPage->setModeLabels(QStringLiteral("(0-255)"));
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
    actRestore->setEnabled(flg);
    cmdUpdate->setEnabled(flg);
    cmdRead->setEnabled(flg);
    actWrite->setEnabled(flg);
    actReload->setEnabled(flg);
    m_usable = flg;
    // Made when first needed: a start with a usable file never shows it, and laying out its
    // wrapped text costs a tenth of the start-up.
    if (!flg && !m_startHint)
        buildStartHint(stbForm->parentWidget());
    if (m_startHint)
        m_startHint->setVisible(!flg);
    for (pages::RecordPage* page : allPages())
        page->useChange(m_doc.model().DataFileKind, flg);
    if (m_table)
        m_table->setUsable(flg);
}

std::array<pages::RecordPage*, 3> frmMain::allPages() const {
    return {cityPage, knightPage, countryPage};
}

void frmMain::LoadFile() {
    if (!ConfirmDiscardEdits())
        return;
    reload();
}

bool frmMain::HasUnwrittenEdits() const {
    return !m_doc.isClean();
}

bool frmMain::ConfirmDiscardEdits() {
    if (!HasUnwrittenEdits())
        return true;
    return m_dialogs.ask(this, AskDiscard, {platform::Answer::Yes, platform::Answer::No}) ==
           platform::Answer::Yes;
}

void frmMain::reload() {
    m_doc.setKind(DataFileKind::Save);

    const auto disable = [this] {
        stbForm->setEnabled(false);
        UseChange(false);
        // The edits were given up before the load; kept, closing would offer to write them into
        // the file that failed to load.
        m_doc.undoStack().clear();
    };

    if (!existsAt(m_doc.filePath())) {
        if (m_doc.model().StartupDone)
            m_dialogs.showOpen(this, m_cmnDg);
        if (!existsAt(m_cmnDg.fileName)) {
            m_doc.setFilePath(QString());
            m_cmnDg.fileName.clear();
            disable();
            return;
        }
        m_doc.setFilePath(m_cmnDg.fileName);
        stbForm->setEnabled(true);
        UseChange(true);
    }

    const QString path = m_doc.filePath();
    const auto kind = RecogniseKind(path);
    if (!kind) {
        m_dialogs.message(this,
                          QStringLiteral("%1\n\n%2")
                              .arg(QDir::toNativeSeparators(m_doc.filePath()), NameWithoutKind),
                          platform::Severity::Error);
        disable();
        return;
    }
    m_doc.setKind(*kind);
    setWindowTitle(CaptionFor(path));

    // By record number: names may repeat or be empty.
    const int shownKnight = knightPage->selectedRecord();
    const int shownCity = cityPage->selectedRecord();
    const int shownCountry = countryPage->selectedRecord();

    // Reset first, so that selecting the first entries below stores nothing into the new model.
    knightPage->resetIndex();
    cityPage->resetIndex();
    countryPage->resetIndex();

    const Result<bool> read = m_doc.load(*kind);
    if (!read.ok()) {
        // The model is as it was; the pages still show the last file's records, unusable.
        m_dialogs.message(
            this,
            QStringLiteral("%1\n\n%2")
                .arg(QDir::toNativeSeparators(m_doc.filePath()), DescribeJapanese(read.error())),
            platform::Severity::Error);
        disable();
        return;
    }
    fillFromFile(*kind);
    if (!read.value()) {
        m_dialogs.message(this, *kind == DataFileKind::Save ? SaveInvalid : ScenarioInvalid,
                          platform::Severity::Error);
        disable();
        return;
    }

    stbForm->setEnabled(true);
    UseChange(true);
    if (*kind == DataFileKind::Save)
        knightPage->selectFirst();

    knightPage->selectRecord(shownKnight);
    cityPage->selectRecord(shownCity);
    countryPage->selectRecord(shownCountry);
    rememberFile(m_doc.filePath());
}

// Refills the lists from the model just read and shows the first records.
void frmMain::fillFromFile(DataFileKind kind) {
    QStringList cities;
    const EditModel& m = m_doc.model();
    for (const City& c : m.cities)
        cities << c.CityName;
    knightPage->setCityNames();
    cityPage->setEntries(cities);
    cityPage->selectFirst();

    QStringList knights;
    for (const Knight& k : m.knights)
        knights << k.Name;
    knightPage->setEntries(knights);

    if (kind != DataFileKind::Save) {
        knightPage->selectFirst();
    } else {
        QStringList countries;
        for (int n = 0; n < m.countryCount; ++n)
            countries << m.countries[static_cast<std::size_t>(n)].CountryName;
        countryPage->setEntries(countries);
        if (countryPage->entryCount() > 0)
            countryPage->selectFirst();
    }
    // The play date and country, and the marks of the fresh model.
    for (pages::RecordPage* page : allPages())
        page->refresh();
}

void frmMain::Open() {
    if (!ConfirmDiscardEdits())
        return;
    // A cancelled dialog still holds its last name; loading that file again is no choice of the
    // user, and it would drop the edits.
    if (!m_dialogs.showOpen(this, m_cmnDg))
        return;
    OpenPath(m_cmnDg.fileName);
}

void frmMain::OpenPath(const QString& path) {
    if (path.isEmpty())
        return;
    m_cmnDg.fileName = path;
    m_doc.setFilePath(path);
    reload();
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
            for (const QAction* a : {actUndo, actRedo})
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

bool frmMain::Write() {
    SaveReport report;
    Status written = m_doc.write({}, &report);
    if (!written.ok() && written.error().code == IoError::Code::ChangedSinceRead) {
        // The game saved since the load: its values would be lost; the user decides.
        if (m_dialogs.ask(this, ChangedSinceRead, {platform::Answer::Yes, platform::Answer::No}) !=
            platform::Answer::Yes)
            return false; // nothing written; the edits stay in the document
        WriteOptions overwrite;
        overwrite.overwriteChanged = true;
        written = m_doc.write(overwrite, &report);
    }
    if (!written.ok()) {
        // The document keeps every edit, so the user can try again.
        m_dialogs.message(
            this,
            QStringLiteral("%1\n\n%2")
                .arg(QDir::toNativeSeparators(m_doc.filePath()), DescribeJapanese(written.error())),
            platform::Severity::Error);
        return false;
    }
    // The file was read back: what it holds is what the pages compare with now.
    for (pages::RecordPage* page : allPages())
        page->refresh();
    if (!report.backupPath.isEmpty()) {
        const QFileInfo backup(report.backupPath);
        statusBar()->showMessage(
            (report.backupMade
                 ? QStringLiteral("書込完了。書込前のファイルのバックアップ: %1（フォルダ %2）")
                 : QStringLiteral("書込完了。書込前のファイルは同じ内容のバックアップ %1"
                                  "（フォルダ %2）にあります"))
                .arg(backup.fileName(), QDir::toNativeSeparators(backup.absolutePath())));
    }
    m_dialogs.message(this, WriteDone);
    return true;
}

void frmMain::RestoreFromBackup() {
    std::vector<BackupInfo> backups = ListBackups(m_doc.filePath());
    if (backups.empty()) {
        m_dialogs.message(this, QStringLiteral("%1 のバックアップはありません。バックアップは書込の"
                                               "たびに、ファイルの横の vn2edit-backup フォルダに"
                                               "作られます。")
                                    .arg(QDir::toNativeSeparators(m_doc.filePath())));
        return;
    }
    auto* dialog = new RestoreDialog(m_doc, std::move(backups), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RestoreDialog::restored, this, [this](int changed, const QString& from) {
        statusBar()->showMessage(QStringLiteral("バックアップ %1 から %2 項目を戻しました。"
                                                "ファイルには「書込」で書き込まれます。")
                                     .arg(QFileInfo(from).fileName())
                                     .arg(changed));
    });
    dialog->open();
}

pages::RecordPage* frmMain::pageOf(RecordKind kind) const {
    switch (kind) {
    case RecordKind::Knight:
        return knightPage;
    case RecordKind::City:
        return cityPage;
    case RecordKind::Country:
    case RecordKind::Global:
        break;
    }
    return countryPage;
}

void frmMain::showStep(const FieldRef& ref) {
    pages::RecordPage* page = pageOf(ref.kind);
    stbForm->setCurrentWidget(page);
    if (ref.kind == page->kind() && page->selectedRecord() != ref.record)
        page->selectRecord(ref.record);
    page->focusField(ref.kind, ref.field);
}

void frmMain::Load(const QString& fileArgument) {
    m_doc.setStartupDone(false);
    m_modeSetting = QStringLiteral("0");
    m_doc.setFilePath(QString());
    // Read once here and written once at shutdown.
    m_settings = std::make_unique<SettingsFile>(m_iniPath);
    if (!m_settings->problem().isEmpty())
        m_dialogs.message(this, m_settings->problem(), platform::Severity::Warning);
    const SettingsFile& ini = *m_settings;

    restorePosition(ini);
    m_languageChoice = StoredLanguageChoice(ini);
    m_languageChosen = false;
    for (QAction* a : {actLanguageJapanese, actLanguageEnglish, actLanguageSystem})
        a->setChecked(false);
    (m_languageChoice == LanguageChoice::Japanese  ? actLanguageJapanese
     : m_languageChoice == LanguageChoice::English ? actLanguageEnglish
                                                   : actLanguageSystem)
        ->setChecked(true);
    const QString storedFile =
        PathValue(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"));
    m_doc.setFilePath(fileArgument.isEmpty() ? storedFile : fileArgument);
    m_cmnDg.fileName = m_doc.filePath();
    const QString mode =
        ini.value(QStringLiteral("AppSetting"), QStringLiteral("mode"), m_modeSetting);
    if (const auto m = storedInt(mode, -32768, 32767))
        m_modeSetting = QString::number(*m);
    m_recent.clear();
    for (int n = 1; n <= RecentFilesKept; ++n) {
        const QString path =
            DecodeWhole(ini.wholeValue(RecentSection, QStringLiteral("File%1").arg(n)));
        if (!path.isEmpty() && !m_recent.contains(path))
            m_recent << path;
    }
    m_lastFolder = DecodeWhole(ini.wholeValue(RecentSection, QStringLiteral("Folder")));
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
                m_dialogs.message(this, StoredFileGone.arg(QDir::toNativeSeparators(storedFile)),
                                  platform::Severity::Warning);
            m_cmnDg.fileName.clear();
            m_cmnDg.initDir = QFileInfo(QFileInfo(storedFile).absolutePath()).isDir()
                                  ? QDir::toNativeSeparators(QFileInfo(storedFile).absolutePath())
                                  : m_cmnDg.initDir;
            if (m_dialogs.showOpen(this, m_cmnDg))
                OpenPath(m_cmnDg.fileName);
        }
    } else {
        if (!existsAt(fileArgument)) {
            // Asked for by name, so its absence is said; the window then starts with no file.
            IoError missing{};
            missing.code = IoError::Code::NotFound;
            missing.path = fileArgument;
            m_dialogs.message(
                this, QStringLiteral("%1\n\n%2").arg(fileArgument, DescribeJapanese(missing)),
                platform::Severity::Error);
        }
        OpenPath(fileArgument);
    }
    m_doc.setStartupDone(true);
}

void frmMain::restorePosition(const SettingsFile& ini) {
    const QString section = QStringLiteral("WindowPosition");
    const QPoint current = pos();
    const auto stored = [&](const char* key, int currentPx, bool horizontal) {
        const double twips = horizontal ? platform::PixelsToTwipsX(currentPx, this)
                                        : platform::PixelsToTwipsY(currentPx, this);
        const QString text =
            ini.value(section, QString::fromLatin1(key), QString::number(qRound(twips)));
        return storedInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    };
    const auto left = stored("Left", current.x(), true);
    const auto top = stored("Top", current.y(), false);
    if (!left || !top)
        return; // a value that is no whole number keeps the designed position
    const QPoint target(platform::TwipsToPixelsX(*left, this),
                        platform::TwipsToPixelsY(*top, this));
    // The title bar must land on a screen, or the user could not reach the window; the whole
    // window is then kept on that screen, since a position stored at another scale factor can
    // leave the rest of it hanging off.
    const QRect titleBar(target, QSize(frameGeometry().width(), 24));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry().intersected(titleBar);
        if (seen.width() >= std::min(100, titleBar.width()) && seen.height() >= 8) {
            move(keptOn(screen->availableGeometry(), target));
            return;
        }
    }
    move(m_designedPosition);
}

void frmMain::QueryUnload() {
    if (!m_settings)
        m_settings = std::make_unique<SettingsFile>(m_iniPath);
    SettingsFile& ini = *m_settings;
    const QPoint p = pos();
    ini.setValue(QStringLiteral("WindowPosition"), QStringLiteral("Left"),
                 QString::number(qRound(platform::PixelsToTwipsX(p.x(), this))));
    ini.setValue(QStringLiteral("WindowPosition"), QStringLiteral("Top"),
                 QString::number(qRound(platform::PixelsToTwipsY(p.y(), this))));
    ini.setValue(QStringLiteral("AppSetting"), QStringLiteral("mode"), m_modeSetting);
    SetPathValue(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), m_doc.filePath());
    if (!m_recent.isEmpty() || ini.contains(RecentSection, QStringLiteral("File1"))) {
        for (int n = 1; n <= RecentFilesKept; ++n) {
            const QString key = QStringLiteral("File%1").arg(n);
            if (n <= m_recent.size())
                ini.setValue(RecentSection, key, EncodeWhole(m_recent[n - 1]));
            else
                ini.remove(RecentSection, key);
        }
    }
    if (!m_lastFolder.isEmpty())
        ini.setValue(RecentSection, QStringLiteral("Folder"), EncodeWhole(m_lastFolder));
    if (m_languageChosen)
        StoreLanguageChoice(ini, m_languageChoice);
    if (!ini.isChanged())
        return;
    // The user's configuration folder may not exist before the first shutdown.
    QDir().mkpath(QFileInfo(m_iniPath).absolutePath());
    ini.save();
}

void frmMain::buildStartHint(QWidget* client) {
    m_startHint = new QFrame(client);
    m_startHint->setObjectName(QStringLiteral("startHint"));
    m_startHint->setFrameShape(QFrame::StyledPanel);
    m_startHint->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(m_startHint);
    auto* text = new QLabel(StartHintText, m_startHint);
    text->setObjectName(QStringLiteral("startHintText"));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* open = new QPushButton(QStringLiteral("開く…"), m_startHint);
    open->setObjectName(QStringLiteral("startOpen"));
    auto* samples = new QPushButton(QStringLiteral("サンプルで試す"), m_startHint);
    samples->setObjectName(QStringLiteral("startSamples"));
    row->addWidget(open);
    row->addWidget(samples);
    column->addLayout(row);
    connect(open, &QPushButton::clicked, this, &frmMain::Open);
    connect(samples, &QPushButton::clicked, this, &frmMain::OpenSamples);
    const QRect pagesArea = stbForm->geometry();
    const int width = pagesArea.width() * 3 / 4;
    m_startHint->setFixedWidth(width);
    // The wrapped text's height at that width; adjustSize() would measure it unwrapped.
    m_startHint->layout()->activate();
    const int height = m_startHint->layout()->totalHeightForWidth(width);
    m_startHint->setFixedHeight(height > 0 ? height : m_startHint->sizeHint().height());
    m_startHint->move(pagesArea.center() - QPoint(width / 2, m_startHint->height() / 2));
    m_startHint->raise();
}

void frmMain::OpenSamples() {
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
            m_dialogs.message(this, made.error(), platform::Severity::Error);
            return;
        }
    }
    OpenPath(QDir::toNativeSeparators(save));
}

QStringList frmMain::recentFiles() const {
    return m_recent;
}

void frmMain::rememberFile(const QString& path) {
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

void frmMain::rebuildRecentMenu() {
    recentMenu->clear();
    for (qsizetype n = 0; n < m_recent.size(); ++n) {
        const QString path = m_recent[n];
        QAction* a = recentMenu->addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(path));
        a->setObjectName(QStringLiteral("recent_%1").arg(n));
        connect(a, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    recentMenu->setEnabled(!m_recent.isEmpty());
}

void frmMain::OpenRecent(const QString& path) {
    if (!existsAt(path)) {
        IoError missing{};
        missing.code = IoError::Code::NotFound;
        missing.path = path;
        m_dialogs.message(this, QStringLiteral("%1\n\n%2").arg(path, DescribeJapanese(missing)),
                          platform::Severity::Error);
        m_recent.removeAll(path);
        rebuildRecentMenu();
        return;
    }
    if (!ConfirmDiscardEdits())
        return;
    OpenPath(path);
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

// Tab and Shift+Tab go round the controls that can take the focus now, in screen order: the page
// tabs, the shown page's controls as the page orders them, then the commands, and round again.
// Qt's own chain would run on from the last command into whatever was made last.
std::vector<QWidget*> frmMain::focusRing() const {
    const auto takesTab = [](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
               w->isEnabled();
    };
    std::vector<QWidget*> ring;
    if (takesTab(stbForm->tabBar()))
        ring.push_back(stbForm->tabBar());
    if (QWidget* page = stbForm->currentWidget(); page && stbForm->isEnabled()) {
        // The pages set the order of their own controls in the chain.
        for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && takesTab(w))
                ring.push_back(w);
    }
    if (m_startHint) // made only once a start has no usable file
        for (QWidget* w : m_startHint->findChildren<QPushButton*>())
            if (takesTab(w))
                ring.push_back(w);
    for (QWidget* w : {static_cast<QWidget*>(cmdUpdate), static_cast<QWidget*>(cmdRead),
                       static_cast<QWidget*>(cmdClose)})
        if (takesTab(w))
            ring.push_back(w);
    return ring;
}

bool frmMain::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> ring = focusRing();
    const auto at = std::find(ring.begin(), ring.end(), QApplication::focusWidget());
    if (at == ring.end())
        return QMainWindow::focusNextPrevChild(next);
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    const std::ptrdiff_t i = at - ring.begin();
    QWidget* target = ring[static_cast<std::size_t>((i + (next ? 1 : n - 1)) % n)];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (HasUnwrittenEdits()) {
        using platform::Answer;
        const Answer a = m_dialogs.ask(this, AskWriteBeforeClose,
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
void frmMain::ShowTable() {
    if (!m_table)
        m_table = new tables::TableWindow(m_doc, m_dialogs, this);
    m_table->setUsable(m_usable);
    RecordKind kind = RecordKind::Knight;
    if (stbForm->currentWidget() == cityPage)
        kind = RecordKind::City;
    else if (stbForm->currentWidget() == countryPage && m_table->tabs().isTabVisible(2))
        kind = RecordKind::Country;
    m_table->showKind(kind);
}

} // namespace vn2
