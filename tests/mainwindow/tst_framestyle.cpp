// The editor's style against plain Fusion: the first frame as the window painted it, the pages
// and the table window render to the same pixels, at scale 1 and 2, and the frames hand no work
// to the raster engine's thread pool.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

#include "datafile/sample.h"
#include "mainwindow/frmmain.h"
#include "platform/dialogs.h"
#include "platform/framestyle.h"
#include "settings/settings.h"
#include "support/window.h"
#include "tables/tablewindow.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// What the raster engine's pooled threads have done so far: how many there are and how often
// they woke (Linux names them "Thread (pooled)"). A fill handed to the pool wakes one, or starts
// it. -1 where the system does not tell.
long long poolActivity() {
#ifdef Q_OS_LINUX
    long long activity = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "Thread (pooled)")
            continue;
        ++activity;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:"))
                activity += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return activity;
#else
    return -1;
#endif
}

// The scale of the screen the windows show on (2 under QT_SCALE_FACTOR=2).
qreal screenScale() {
    return QWidget().devicePixelRatio();
}

QImage render(QWidget& w, qreal scale) {
    QImage image(w.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta); // what no widget paints shows through
    w.render(&image);
    return image;
}

// Every pixel that differs, "x,y: before after", one a line.
QStringList differences(const QImage& before, const QImage& after) {
    QStringList lines;
    if (before.size() != after.size())
        return {QStringLiteral("sizes %1x%2 and %3x%4")
                    .arg(before.width())
                    .arg(before.height())
                    .arg(after.width())
                    .arg(after.height())};
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                lines << QStringLiteral("%1,%2: %3 %4")
                             .arg(x)
                             .arg(y)
                             .arg(before.pixel(x, y), 8, 16, QLatin1Char('0'))
                             .arg(after.pixel(x, y), 8, 16, QLatin1Char('0'));
    return lines;
}

// The images of one window under the application's style: the three pages, then the table
// window; and what the pool did meanwhile.
struct Shots {
    QList<std::pair<QString, QImage>> images; // what each shows, and how it looks
    long long firstPagePoolWork = 0; // while the first page, with its list's scroll bar, was drawn
};

// What the pool does while a tab pane holding two group boxes of labels and a framed panel is
// drawn under the application's style.
long long poolWorkOfFrames() {
    QTabWidget tabs;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int box = 0; box < 2; ++box) {
        auto* frame = new QGroupBox(QStringLiteral("都市情報"), page);
        auto* inner = new QGridLayout(frame);
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 3; ++column)
                inner->addWidget(new QLabel(QStringLiteral("防御度"), frame), row, column);
        grid->addWidget(frame, 0, box);
    }
    auto* panel = new QFrame(page);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumHeight(150);
    grid->addWidget(panel, 1, 0, 1, 2);
    tabs.addTab(page, QStringLiteral("都市データ"));
    tabs.resize(560, 520);
    tabs.show();
    if (!QTest::qWaitForWindowExposed(&tabs))
        return -2;
    const long long before = poolActivity();
    render(tabs, 1);
    return before < 0 ? -1 : poolActivity() - before;
}

} // namespace

class TestFrameStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstFrameLoadsNoImagePlugin();
    void samePixelsAsFusion_data();
    void samePixelsAsFusion();
    void framesHandNoWorkToThePool();
    void lateIconsAreFusions_data();
    void lateIconsAreFusions();

private:
    Shots shots(qreal scale);
    QTemporaryDir dir_;
    QString ini_;
};

void TestFrameStyle::initTestCase() {
    QVERIFY(WriteSampleFiles(dir_.path()));
    ini_ = dir_.filePath(QStringLiteral("vn2edit.ini"));
    QVERIFY(SetIniData(ini_, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                       dir_.filePath(QStringLiteral("Dinar01.vn2"))));
}

Shots TestFrameStyle::shots(qreal scale) {
    Shots s;
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, ini_);
    w.Load();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return s;
    // The first frame as the window painted it on the screen, at the screen's scale.
    if (scale == 1)
        s.images.append({QStringLiteral("first frame on the screen"),
                         w.screen()->grabWindow(w.winId()).toImage().convertToFormat(
                             QImage::Format_ARGB32_Premultiplied)});
    const qreal dpr = scale * w.devicePixelRatio();
    QTabWidget* tabs = pageTabs(w);
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        const long long before = poolActivity();
        s.images.append({tabs->tabText(page), render(w, dpr)});
        if (page == 0)
            s.firstPagePoolWork = before < 0 ? -1 : poolActivity() - before;
    }
    tabs->setCurrentIndex(0);
    action(w, "table")->trigger();
    auto* table = w.findChild<tables::TableWindow*>();
    if (!table || !QTest::qWaitForWindowExposed(table))
        return s;
    s.images.append({QStringLiteral("table window"), render(*table, dpr)});
    return s;
}

// Run first, before anything of plain Fusion reads its images: the window with its icon at the
// sizes a window system asks for, and its first page drawn, read no image through a plugin (GIF,
// ICO, JPEG and the JPEG library), which a reader guessing the format would load.
void TestFrameStyle::firstFrameLoadsNoImagePlugin() {
#ifndef Q_OS_LINUX
    QSKIP("the loaded libraries are read from /proc/self/maps");
#endif
    QApplication::setStyle(new platform::FrameStyle(QStringLiteral("Fusion")));
    {
        platform::ScriptedDialogs dialogs;
        frmMain w(dialogs, ini_);
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const int side : {16, 24, 32, 48})
            QVERIFY(!w.windowIcon().pixmap(side).isNull());
        render(w, 1);
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    QVERIFY2(!loaded.contains("/imageformats/"), "an image plugin was loaded");
    QVERIFY2(!loaded.contains("libjpeg"), "the JPEG library was loaded");
}

void TestFrameStyle::samePixelsAsFusion_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << qreal(1);
    QTest::newRow("scale 2") << qreal(2);
}

void TestFrameStyle::samePixelsAsFusion() {
    QFETCH(qreal, scale);
    QApplication::setStyle(new platform::FrameStyle(QStringLiteral("Fusion")));
    const Shots after = shots(scale);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const Shots before = shots(scale);
    QCOMPARE(after.images.size(), scale == 1 ? 5 : 4);
    QCOMPARE(before.images.size(), after.images.size());
    for (qsizetype i = 0; i < after.images.size(); ++i) {
        const auto& [name, image] = after.images[i];
        const QStringList diff = differences(before.images[i].second, image);
        qInfo("%s at scale %g: %lld of %lld pixels differ", qPrintable(name), scale * screenScale(),
              static_cast<long long>(diff.size()),
              static_cast<long long>(image.width()) * image.height());
        for (const QString& line : diff)
            qWarning("%s, %s", qPrintable(name), qPrintable(line));
        QVERIFY2(diff.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(diff.size())));
    }
    // At scale 2 the gradients of Fusion's tab bar and buttons reach the pool too.
    if (scale != 1 || screenScale() != 1 || after.firstPagePoolWork < 0)
        return;
    QCOMPARE(after.firstPagePoolWork, 0);
    QVERIFY2(before.firstPagePoolWork > 0, "plain Fusion's first page showed no pool work");
}

// At scale 1, where the tab bar's and the buttons' gradients are too short to reach the pool.
void TestFrameStyle::framesHandNoWorkToThePool() {
    // Under a larger scale the window's own exposure at that scale wakes pooled threads (its
    // gradients and image conversions) whose last wake-ups fall into the measure on a busy machine.
    if (screenScale() != 1)
        QSKIP("the pool is measured at scale 1");
    QApplication::setStyle(new platform::FrameStyle(QStringLiteral("Fusion")));
    const long long banded = poolWorkOfFrames();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const long long fusion = poolWorkOfFrames();
    QVERIFY(banded != -2 && fusion != -2);
    if (banded < 0)
        QSKIP("the system does not show the pool's threads");
    QCOMPARE(banded, 0);
    // Plain Fusion's frames do hand work to the pool: the measure sees it.
    QVERIFY2(fusion > 0, "plain Fusion's frames showed no pool work");
}

void TestFrameStyle::lateIconsAreFusions_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("size");
    QTest::newRow("clear button") << int(QStyle::SP_LineEditClearButton) << 16;
    QTest::newRow("menu bar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16;
    QTest::newRow("tool bar overflow, large")
        << int(QStyle::SP_ToolBarVerticalExtensionButton) << 32;
}

// The icons that are read only when first drawn are Fusion's own, for a search box too.
void TestFrameStyle::lateIconsAreFusions() {
    QFETCH(int, icon);
    QFETCH(int, size);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::FrameStyle style(QStringLiteral("Fusion"));
    QLineEdit box;
    QStyleOption option;
    option.initFrom(&box);
    const auto which = static_cast<QStyle::StandardPixmap>(icon);
    const QImage expected = fusion->standardIcon(which, &option, &box).pixmap(size).toImage();
    const QImage late = style.standardIcon(which, &option, &box).pixmap(size).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(late, expected);
    QCOMPARE(style.standardIcon(which).pixmap(size).toImage(),
             fusion->standardIcon(which).pixmap(size).toImage());
}

QTEST_MAIN(TestFrameStyle)
#include "tst_framestyle.moc"
