// The first screen at its default size, in the language and with the fonts the system gives
// (CTest runs this under LANG=ja_JP.UTF-8, en_US.UTF-8 and C): every control of every page and
// tab lies inside the view of its scroll area and of every widget around it, so nothing is to be
// scrolled to or hidden; and the three commands sit right above the status line, with no empty
// band under them. With VN2_SCREENSHOTS set to a folder, each state is saved there as a PNG.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "controls/uctudtext.h"
#include "datafile/datafile.h"
#include "language/language.h"
#include "mainwindow/frmmain.h"
#include "platform/dialogs.h"
#include "platform/framestyle.h"
#include "platform/picklist.h"
#include "platform/tabrows.h"
#include "support/modelfile.h"

using namespace vn2;

namespace {

bool isControl(const QWidget* w) {
    // The parts of a control (a number field's text box and arrows, a list's scroll bars) go
    // with it.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const uctUDText*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const platform::PickList*>(p))
            return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const uctUDText*>(w) || qobject_cast<const platform::PickList*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QTabBar*>(w) ||
           (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty());
}

QString nameOf(const QWidget* w) {
    QStringList path;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(p->objectName());
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), path.join(u'/'), text);
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The controls shown now that are not whole inside every widget around them: a scroll area's
// view or a frame that cuts them.
QStringList outOfView(const QWidget& window, const QString& state) {
    QStringList faults;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !isControl(w) || w->size().isEmpty())
            continue;
        for (const QWidget* around = w->parentWidget(); around && around != &window;
             around = around->parentWidget()) {
            const QRect inside(w->mapTo(around, QPoint(0, 0)), w->size());
            if (!around->rect().contains(inside)) {
                faults << QStringLiteral("%1: %2 at %3,%4 %5x%6 is outside %7 (%8x%9)")
                              .arg(state, nameOf(w))
                              .arg(inside.x())
                              .arg(inside.y())
                              .arg(inside.width())
                              .arg(inside.height())
                              .arg(nameOf(around))
                              .arg(around->width())
                              .arg(around->height());
                break;
            }
        }
    }
    // Nor is any scroll area of the pages scrolled or able to scroll.
    for (const QScrollArea* s : window.findChildren<QScrollArea*>()) {
        if (!s->isVisibleTo(&window))
            continue;
        for (const QScrollBar* bar : {s->verticalScrollBar(), s->horizontalScrollBar()})
            if (bar->maximum() > 0)
                faults << QStringLiteral("%1: %2 scrolls by %3 px")
                              .arg(state, nameOf(s))
                              .arg(bar->maximum());
    }
    return faults;
}

// Saves the window into VN2_SCREENSHOTS, when set, as LOCALE-STATE.png.
void shoot(QWidget& window, const QString& state) {
    const QString folder = qEnvironmentVariable("VN2_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QString locale = qEnvironmentVariable("LANG", QStringLiteral("C"));
    QString file = locale.section(u'.', 0, 0) + u'-' + state;
    file.replace(u'/', u'-').replace(u' ', u'_');
    window.grab().save(QDir(folder).filePath(file + QStringLiteral(".png")));
}

} // namespace

class TestFirstScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyControlInView_data();
    void everyControlInView();
};

void TestFirstScreen::initTestCase() {
    // As the editor starts: its style, and the language of the system.
    platform::InstallFrameStyle(*qApp);
    InstallTranslations(*qApp, ChooseLanguage(LanguageChoice::System));
    qInfo("LANG=%s, language %s, font %s", qgetenv("LANG").constData(),
          InstalledLanguage() == Language::English ? "English" : "Japanese",
          qPrintable(QApplication::font().family()));
}

void TestFirstScreen::everyControlInView_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("scenario") << int(DataFileKind::Scenario1) << "SceDat1.vn2";
    QTest::newRow("save") << int(DataFileKind::Save) << "Dinar01.vn2";
}

void TestFirstScreen::everyControlInView() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("vn2edit.ini"));
    test::WriteFileAndSettings(dir.path(), test::MakePlausibleModel(DataFileKind(kind)), name);
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, ini);
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isFileUsable());
    settle();

    QStringList faults;
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("stbForm"));
    QVERIFY(pages);
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        pages->setCurrentIndex(i);
        settle();
        const QString page = pages->tabText(i);
        faults << outOfView(w, page);
        shoot(w, row + u'-' + page);
        // Each tab of the page's tab controls and tab rows in turn.
        for (auto* tabs : pages->widget(i)->findChildren<QTabWidget*>()) {
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setCurrentIndex(t);
                settle();
                faults << outOfView(w, page + u'/' + tabs->tabText(t));
                shoot(w, row + u'-' + page + u'-' + tabs->tabText(t));
            }
            tabs->setCurrentIndex(0);
        }
        for (auto* rows : pages->widget(i)->findChildren<platform::TabRows*>()) {
            for (int t = 0; t < rows->count(); ++t) {
                rows->setCurrentIndex(t);
                settle();
                faults << outOfView(w, page + u'/' + rows->tabText(t));
            }
            rows->setCurrentIndex(0);
        }
    }
    faults.removeDuplicates();
    for (const QString& f : faults)
        qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 controls out of view at %2x%3")
                                              .arg(faults.size())
                                              .arg(w.width())
                                              .arg(w.height())));

    // The commands sit as close above the status line as the pages sit above them.
    QWidget* write = w.findChild<QWidget*>(QStringLiteral("cmdUpdate"));
    QVERIFY(write);
    const int above =
        write->mapTo(&w, QPoint(0, 0)).y() - pages->mapTo(&w, QPoint(0, pages->height())).y();
    const int below = w.statusBar()->mapTo(&w, QPoint(0, 0)).y() -
                      write->mapTo(&w, QPoint(0, write->height())).y();
    QVERIFY2(
        below <= above + 2,
        qPrintable(QStringLiteral("%1 px under the commands, %2 above").arg(below).arg(above)));
}

QTEST_MAIN(TestFirstScreen)
#include "tst_firstscreen.moc"
