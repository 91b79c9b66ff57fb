// The window as it grows: the designed size as default and minimum, the room a larger window
// gives the lists, names shown whole, and the size kept in the settings file.
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "platform/dialogs.h"
#include "platform/metrics.h"
#include "settings/settings.h"
#include "support/controls.h"
#include "support/modelfile.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// The entries seen whole from the top of the list.
int wholeRows(platform::ListBox* list) {
    list->doItemsLayout();
    list->scrollToTop();
    const QRect seen = list->viewport()->rect();
    int rows = 0;
    for (int row = 0; row < list->count(); ++row)
        if (const QRect r = list->visualItemRect(list->item(row));
            !list->isRowHidden(row) && r.top() >= seen.top() && r.bottom() <= seen.bottom())
            ++rows;
    return rows;
}

// The entries whose text is wider than the list can show, even scrolled sideways.
QStringList cutEntries(platform::ListBox* list) {
    QStringList cut;
    // A scroll bar that is not shown scrolls nothing.
    const QScrollBar* sideways = list->horizontalScrollBar();
    const int room =
        list->viewport()->width() +
        (list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : sideways->maximum());
    for (int row = 0; row < list->count(); ++row) {
        // The width the list lays the entry out in: its text and the style's padding.
        if (list->visualItemRect(list->item(row)).width() > room)
            cut << list->item(row)->text();
    }
    return cut;
}

} // namespace

class TestWindowSize : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cityListAtDesignedSize_data();
    void cityListAtDesignedSize();
    void enlargedWindowGivesTheListsRoom();
    void designedSizeIsTheMinimum();
    void sizeKeptBetweenRuns();
    void storedSizeKeptOnTheScreen();
    void storedSizeLeavesRoomForTheFrame();
    void designedSizeAddsNoKeys();

private:
    void start(const EditModel& m, const QString& name);
    QString iniPath() const { return dir->filePath(QStringLiteral("vn2edit.ini")); }
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestWindowSize::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestWindowSize::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

void TestWindowSize::start(const EditModel& m, const QString& name) {
    WriteFileAndSettings(dir->path(), m, name);
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestWindowSize::cityListAtDesignedSize_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::newRow("save: 5 entries") << int(DataFileKind::Save) << "Dinar01.vn2" << 5;
    QTest::newRow("scenario: 7 entries") << int(DataFileKind::Scenario1) << "SceDat1.vn2" << 7;
}

// Long names, full-width and half-width, fill the city field's 15 bytes.
void TestWindowSize::cityListAtDesignedSize() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, rows);
    EditModel m = MakePlausibleModel(static_cast<DataFileKind>(kind));
    m.cities[21].CityName = QStringLiteral("ﾌﾞﾙｰﾒﾝﾌｪﾙﾄﾞｼﾃｨｰ");
    m.cities[2].CityName = QStringLiteral("ブルーメン城塞");
    m.knights[5].Name = QStringLiteral("アルフォンス・ド・ヴェ");
    start(m, name);
    QCOMPARE(w->size(), w->minimumSize());
    platform::ListBox* cities = lst(cityPage(w), "lstCity");
    QCOMPARE(cutEntries(cities), QStringList());
    QVERIFY2(wholeRows(cities) >= rows, qPrintable(QString::number(wholeRows(cities))));
    // Nor does the list take its rows from fields pressed lower than their text: under a taller
    // font the troops scroll instead.
    for (const uctUDText* field : cityPage(w)->findChildren<uctUDText*>())
        if (field->isVisible())
            QVERIFY2(field->height() >= field->minimumSizeHint().height(),
                     qPrintable(field->objectName()));
    pageTabs(w)->setCurrentWidget(knightPage(w));
    QCOMPARE(cutEntries(lst(knightPage(w), "lstMan")), QStringList());
    if (static_cast<DataFileKind>(kind) == DataFileKind::Save) {
        pageTabs(w)->setCurrentWidget(countryPage(w));
        QCOMPARE(cutEntries(lst(countryPage(w), "lstCountry")), QStringList());
    }
}

void TestWindowSize::enlargedWindowGivesTheListsRoom() {
    start(MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    const QRect update = command(w, "cmdUpdate")->geometry();
    w->resize(900, 950);
    QTRY_COMPARE(w->size(), QSize(900, 950));
    QTRY_VERIFY(wholeRows(lst(cityPage(w), "lstCity")) >= 12);
    pageTabs(w)->setCurrentWidget(knightPage(w));
    QTRY_VERIFY(wholeRows(lst(knightPage(w), "lstMan")) >= 30);
    // The commands keep to the bottom right corner, below the tab control.
    const QRect moved = command(w, "cmdUpdate")->geometry();
    QCOMPARE(moved.size(), update.size());
    QCOMPARE(w->centralWidget()->width() - moved.right(),
             w->centralWidget()->minimumWidth() - update.right());
    QCOMPARE(w->centralWidget()->height() - moved.bottom(),
             w->centralWidget()->minimumHeight() - update.bottom());
    QVERIFY(pageTabs(w)->geometry().bottom() < moved.top());
}

void TestWindowSize::designedSizeIsTheMinimum() {
    start(MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    const QSize designed = w->size();
    const QSize client = w->centralWidget()->size();
    QVERIFY(w->maximumWidth() > designed.width());
    w->resize(designed - QSize(100, 100));
    QCOMPARE(w->size(), designed);
    QCOMPARE(w->centralWidget()->size(), client);
    // At least the designed client area, larger only where the fonts need it.
    const QSize twips = platform::TwipsRect(0, 0, 8772, 8375, w.get()).size();
    QVERIFY(client.width() >= twips.width() && client.height() >= twips.height());
}

void TestWindowSize::sizeKeptBetweenRuns() {
    start(MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    w->resize(760, 700);
    QTRY_COMPARE(w->size(), QSize(760, 700));
    w->close();
    const QString width =
        GetIniData(iniPath(), QStringLiteral("WindowSize"), QStringLiteral("Width"), QString());
    QCOMPARE(width, QString::number(qRound(platform::PixelsToTwipsX(760, w.get()))));
    w.reset();
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    w->Load();
    QCOMPARE(w->size(), QSize(760, 700));
}

void TestWindowSize::storedSizeKeptOnTheScreen() {
    WriteFileAndSettings(dir->path(), MakePlausibleModel(DataFileKind::Save),
                         QStringLiteral("Dinar01.vn2"));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("WindowSize"), QStringLiteral("Width"),
                       QStringLiteral("9999999")));
    QVERIFY(SetIniData(iniPath(), QStringLiteral("WindowSize"), QStringLiteral("Height"),
                       QStringLiteral("15")));
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    const QSize designed = w->size();
    w->Load();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(w->width() <= available.width());
    QVERIFY(w->width() > designed.width());
    QCOMPARE(w->height(), designed.height());
}

// A stored size larger than the screen is made smaller with room for the window's frame and
// title bar, which the window system adds (at least 2 px each side and a title of 20 px), so
// that the whole window stays on the screen.
void TestWindowSize::storedSizeLeavesRoomForTheFrame() {
    for (const char* key : {"Width", "Height"})
        QVERIFY(SetIniData(iniPath(), QStringLiteral("WindowSize"), QString::fromLatin1(key),
                           QStringLiteral("9999999")));
    w = std::make_unique<frmMain>(*dialogs, iniPath());
    QVERIFY(!w->fittedToScreen());
    w->Load();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(w->width() + 4 <= available.width(),
             qPrintable(QStringLiteral("%1 of %2").arg(w->width()).arg(available.width())));
    QVERIFY2(w->height() + 20 + 2 <= available.height(),
             qPrintable(QStringLiteral("%1 of %2").arg(w->height()).arg(available.height())));
}

// A window closed at its designed size writes the keys it always wrote and no others.
void TestWindowSize::designedSizeAddsNoKeys() {
    start(MakePlausibleModel(DataFileKind::Save), QStringLiteral("Dinar01.vn2"));
    w->close();
    QCOMPARE(GetIniData(iniPath(), QStringLiteral("WindowSize"), QStringLiteral("Width"),
                        QStringLiteral("none")),
             QStringLiteral("none"));
}

QTEST_MAIN(TestWindowSize)
#include "tst_windowsize.moc"
