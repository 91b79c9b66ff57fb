// The main window: frame, menus, the load, open and write commands, enabling, start-up, shutdown.
#include "mainwindow/frmmain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "codes/codes.h"
#include "mainwindow/frmabout.h"
#include "pages/pagefields.h"
#include "pages/picklists.h"
#include "platform/metrics.h"
#include "settings/settings.h"

namespace vn2 {

namespace {

const QString DesignCaption = QStringLiteral("ヴェルノア2エディタ");
const QString ScenarioInvalid = QStringLiteral("このシナリオデータは有効ではありません。");
const QString SaveInvalid = QStringLiteral("このセーブデータは有効ではありません。");
const QString WriteDone = QStringLiteral("書込完了!!");
const QString ChangedSinceRead =
    QStringLiteral("ファイルは読み込んだ後に変更されています。上書きしますか？");

constexpr int ClientWidth = 8772, ClientHeight = 8436; // twips

void setBackColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    if (qobject_cast<QComboBox*>(w))
        p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

// Anything at the path, a folder or a device too: the reader refuses what is no data file with a
// message of its own.
bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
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
    return DesignCaption + QStringLiteral(" [") + fileNameOf(filePath) + QStringLiteral("]");
}

frmMain::frmMain(platform::Dialogs& dialogs, QString iniPath, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs),
      m_iniPath(iniPath.isEmpty() ? GetIniFilePath() : std::move(iniPath)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(DesignCaption);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->setFixedSize(platform::TwipsRect(0, 0, ClientWidth, ClientHeight, this).size());

    stbForm = new QTabWidget(client);
    stbForm->setObjectName(QStringLiteral("stbForm"));
    stbForm->setGeometry(platform::TwipsRect(60, 60, ClientWidth - 120, 7780, this));
    cityPage = new pages::CityPage(m_model, stbForm);
    knightPage = new pages::KnightPage(m_model, stbForm);
    countryPage = new pages::CountryPage(m_model, stbForm);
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

    m_cmnDg.title = QStringLiteral("セーブファイル選択");
    m_cmnDg.filter = QStringLiteral(
        "セーブファイル (Dinar*.vn2)|Dinar*.vn2|シナリオファイル (SceDat*.vn2)|SceDat*.vn2");
    m_cmnDg.defaultExt = QStringLiteral("vn2");

    // The fixed layout does not follow a change of size.
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        m_designedPosition = r.topLeft();
        move(m_designedPosition);
    }
}

frmMain::~frmMain() {
    if (m_about)
        delete m_about.data();
}

void frmMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("file"));
    actOpen = file->addAction(QStringLiteral("開く"), this, &frmMain::Open);
    actOpen->setObjectName(QStringLiteral("open"));
    actClose = file->addAction(QStringLiteral("終了"), this, &QWidget::close);
    actClose->setObjectName(QStringLiteral("close"));

    editMenu = menuBar()->addMenu(QStringLiteral("編集"));
    editMenu->setObjectName(QStringLiteral("edit"));
    QMenu* config = editMenu->addMenu(QStringLiteral("設定"));
    config->setObjectName(QStringLiteral("config"));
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
    // The edit menu is not offered at start, and nothing offers it later: it stays greyed out.
    editMenu->menuAction()->setEnabled(false);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    help->setObjectName(QStringLiteral("help"));
    actVersion = help->addAction(QStringLiteral("バージョン"), this, &frmMain::ShowVersion);
    actVersion->setObjectName(QStringLiteral("version"));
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
    m_about->show();
    setEnabled(false);
}

void frmMain::UseChange(bool flg) {
    const QColor colour = flg ? platform::WindowBackground() : platform::ButtonFace();
    cmdUpdate->setEnabled(flg);
    cmdRead->setEnabled(flg);

    pages::CityPage& city = *cityPage;
    setBackColor(city.lstCity, colour);
    for (uctUDText* f : {city.uctBougyodo, city.uctChikusekiMP, city.uctMoney, city.uctFood})
        f->setBackColor(colour);
    for (const auto& t : city.troops)
        t.field->setBackColor(colour);

    const bool save = m_model.DataFileKind == DataFileKind::Save;
    const QColor kindColour = save ? platform::WindowBackground() : platform::ButtonFace();
    pages::CountryPage& country = *countryPage;
    country.uctYYYY->setBackColor(kindColour);
    country.uctMM->setBackColor(kindColour);
    setBackColor(country.cmbPlayCountry, kindColour);
    setBackColor(country.lstCountry, kindColour);
    country.uctYYYY->setArrowsEnabled(save);
    country.uctMM->setArrowsEnabled(save);
    country.cmbPlayCountry->setEnabled(save);
    country.lstCountry->setEnabled(save);
    country.chkNaiseiF->setEnabled(save);
    country.cmdItemMax->setEnabled(save);
    country.SSTab1->setEnabled(save);
    city.cmbCitySyozoku->setEnabled(!save);
    city.SSTab2->setTabVisible(1, save);
}

void frmMain::LoadFile() {
    m_model.DataFileKind = DataFileKind::Save;

    const auto disable = [this] {
        stbForm->setEnabled(false);
        UseChange(false);
    };

    if (!isFile(m_model.FilePath)) {
        if (m_model.StartupDone)
            m_dialogs.showOpen(this, m_cmnDg);
        if (!isFile(m_cmnDg.fileName)) {
            m_model.FilePath.clear();
            m_cmnDg.fileName.clear();
            disable();
            return;
        }
        m_model.FilePath = m_cmnDg.fileName;
        stbForm->setEnabled(true);
        UseChange(true);
    }

    const auto kind = RecogniseKind(m_model.FilePath);
    if (!kind) {
        m_dialogs.message(this,
                          QStringLiteral("%1\n\n%2")
                              .arg(QDir::toNativeSeparators(m_model.FilePath), ScenarioInvalid));
        disable();
        return;
    }
    m_model.DataFileKind = *kind;
    setWindowTitle(CaptionFor(m_model.FilePath));

    const QString shownKnight = knightPage->lstMan->text();
    const QString shownCity = cityPage->lstCity->text();
    const QString shownCountry = countryPage->lstCountry->text();

    // Reset first, so that selecting the first entries below stores nothing into the new model.
    knightPage->resetIndex();
    cityPage->resetIndex();
    countryPage->resetIndex();

    const Result<bool> read = ReadDataFile(m_model, m_model.FilePath, *kind);
    if (!read.ok()) {
        // The model is as it was; the pages still show the last file's records, unusable.
        m_dialogs.message(this, QStringLiteral("%1\n\n%2")
                                    .arg(QDir::toNativeSeparators(m_model.FilePath),
                                         DescribeJapanese(read.error())));
        disable();
        return;
    }
    fillFromFile(*kind);
    if (!read.value()) {
        m_dialogs.message(this, *kind == DataFileKind::Save ? SaveInvalid : ScenarioInvalid);
        disable();
        return;
    }

    stbForm->setEnabled(true);
    UseChange(true);
    if (*kind == DataFileKind::Save) {
        knightPage->lstMan->setListIndex(0);
        showPlayDate();
    }

    if (!shownKnight.isEmpty())
        knightPage->lstMan->setText(shownKnight);
    if (!shownCity.isEmpty())
        cityPage->lstCity->setText(shownCity);
    if (!shownCountry.isEmpty())
        countryPage->lstCountry->setText(shownCountry);
}

// Refills the lists from the model just read and shows the first records.
void frmMain::fillFromFile(DataFileKind kind) {

    platform::ListBox& lstCity = *cityPage->lstCity;
    platform::PickList& cmbSyozai = *knightPage->cmbSyozai;
    lstCity.clearEntries();
    cmbSyozai.clear();
    for (int n = 0; n < CityCount; ++n) {
        const QString& name = m_model.cities[static_cast<std::size_t>(n)].CityName;
        lstCity.addEntry(name);
        cmbSyozai.addItemWithData(QStringLiteral("%1:%2").arg(n, 2, 10, QLatin1Char('0')).arg(name),
                                  n);
    }
    // The unknown city carries 22 in its data word but reads 23.
    cmbSyozai.addItemWithData(QStringLiteral("23:不明"), 22);
    lstCity.setListIndex(0);

    platform::ListBox& lstMan = *knightPage->lstMan;
    lstMan.clearEntries();
    for (const Knight& k : m_model.knights)
        lstMan.addEntry(k.Name);

    if (kind != DataFileKind::Save) {
        lstMan.setListIndex(0);
    } else {
        platform::ListBox& lstCountry = *countryPage->lstCountry;
        lstCountry.clearEntries();
        for (int n = 0; n < m_model.countryCount; ++n)
            lstCountry.addEntry(m_model.countries[static_cast<std::size_t>(n)].CountryName);
        if (lstCountry.count() > 0)
            lstCountry.setListIndex(0);
    }
}

void frmMain::showPlayDate() {
    pages::CountryPage& page = *countryPage;
    page.uctYYYY->setValue(m_model.global.YYYY);
    page.uctMM->setValue(m_model.global.MM);
    // A country code the list does not carry shows no selection, never another file's country.
    const QString name = GetCountryName(m_model.global.PlayCountry);
    page.cmbPlayCountry->setListIndex(name.isEmpty() ? -1
                                                     : page.cmbPlayCountry->findExactText(name));
}

void frmMain::Open() {
    m_dialogs.showOpen(this, m_cmnDg);
    if (m_cmnDg.fileName.isEmpty())
        return;
    m_model.FilePath = m_cmnDg.fileName;
    LoadFile();
}

void frmMain::Write() {
    const QString shownKnight = knightPage->lstMan->text();
    const QString shownCity = cityPage->lstCity->text();
    const QString shownCountry = countryPage->lstCountry->text();

    if (m_model.DataFileKind == DataFileKind::Save) {
        pages::CountryPage& page = *countryPage;
        m_model.global.YYYY = pages::StoredValue(*page.uctYYYY);
        m_model.global.MM = pages::StoredValue(*page.uctMM);
        pages::CommitCode(*page.cmbPlayCountry, m_model.global.PlayCountry);
        if (page.index() >= 0)
            page.CommitCountry(page.index());
    }
    if (knightPage->index() >= 0)
        knightPage->CommitKnight(knightPage->index());
    if (cityPage->index() >= 0)
        cityPage->CommitCity(cityPage->index());

    Status written = SaveDataFile(m_model);
    if (!written.ok() && written.error().code == IoError::Code::ChangedSinceRead) {
        // The game saved since the load: its values would be lost; the user decides.
        if (m_dialogs.ask(this, ChangedSinceRead, {platform::Answer::Yes, platform::Answer::No}) !=
            platform::Answer::Yes)
            return; // nothing written; the edits stay in the model and on the pages
        WriteOptions overwrite;
        overwrite.overwriteChanged = true;
        written = SaveDataFile(m_model, overwrite);
    }
    if (!written.ok()) {
        // No reload: the pages and the model keep every edit, so the user can try again.
        m_dialogs.message(this, QStringLiteral("%1\n\n%2")
                                    .arg(QDir::toNativeSeparators(m_model.FilePath),
                                         DescribeJapanese(written.error())));
        return;
    }

    LoadFile();
    knightPage->lstMan->setText(shownKnight);
    cityPage->lstCity->setText(shownCity);
    countryPage->lstCountry->setText(shownCountry);
    m_dialogs.message(this, WriteDone);
}

void frmMain::Load() {
    m_model.StartupDone = false;
    m_modeSetting = QStringLiteral("0");
    m_model.FilePath.clear();
    const QString ini = m_iniPath;

    restorePosition(ini);
    m_model.FilePath =
        GetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), QString());
    m_cmnDg.fileName = m_model.FilePath;
    const QString mode =
        GetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("mode"), m_modeSetting);
    if (const auto m = storedInt(mode, -32768, 32767))
        m_modeSetting = QString::number(*m);

    if (!m_model.FilePath.isEmpty()) {
        QString dir = m_model.FilePath;
        dir.remove(QDir::separator() + QStringLiteral("*.vn2"));
        dir.remove(QStringLiteral("/*.vn2"));
        m_cmnDg.initDir = dir;
    } else {
        m_cmnDg.initDir = QCoreApplication::applicationDirPath();
    }

    FillStatusList(*knightPage->cmbStatus);
    FillChiiList(*knightPage->cmbChii);
    FillClassList(*knightPage->cmbClass);
    FillPlayCountryList(*countryPage->cmbPlayCountry);
    FillSyozokuList(*knightPage->cmbSyozoku);
    FillCitySyozokuList(*cityPage->cmbCitySyozoku);

    LoadFile();
    m_model.StartupDone = true;
}

void frmMain::restorePosition(const QString& ini) {
    const QString section = QStringLiteral("WindowPosition");
    const QPoint current = pos();
    const auto stored = [&](const char* key, int currentPx, bool horizontal) {
        const double twips = horizontal ? platform::PixelsToTwipsX(currentPx, this)
                                        : platform::PixelsToTwipsY(currentPx, this);
        const QString text =
            GetIniData(ini, section, QString::fromLatin1(key), QString::number(qRound(twips)));
        return storedInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    };
    const auto left = stored("Left", current.x(), true);
    const auto top = stored("Top", current.y(), false);
    if (!left || !top)
        return; // a value that is no whole number keeps the designed position
    const QPoint target(platform::TwipsToPixelsX(*left, this),
                        platform::TwipsToPixelsY(*top, this));
    // The title bar must land on a screen, or the user could not reach the window.
    const QRect titleBar(target, QSize(frameGeometry().width(), 24));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry().intersected(titleBar);
        if (seen.width() >= std::min(100, titleBar.width()) && seen.height() >= 8) {
            move(target);
            return;
        }
    }
    move(m_designedPosition);
}

void frmMain::QueryUnload() {
    const QString ini = m_iniPath;
    const QPoint p = pos();
    SetIniData(ini, QStringLiteral("WindowPosition"), QStringLiteral("Left"),
               QString::number(qRound(platform::PixelsToTwipsX(p.x(), this))));
    SetIniData(ini, QStringLiteral("WindowPosition"), QStringLiteral("Top"),
               QString::number(qRound(platform::PixelsToTwipsY(p.y(), this))));
    SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("mode"), m_modeSetting);
    SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), m_model.FilePath);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Edits not written with "書込" are dropped; the closing is never cancelled.
    QueryUnload();
    if (m_about)
        m_about->close();
    event->accept();
}

} // namespace vn2
