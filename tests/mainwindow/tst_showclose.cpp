// The window's first frame is its settled one: once painted, it neither lays out nor paints again
// until the user does something, whatever the file it opens. Closing it makes nothing that was
// never shown.
#include <QTemporaryDir>
#include <QTest>

#include "datafile/sample.h"
#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "support/settle.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

class TestShowClose : public QObject {
    Q_OBJECT
private slots:
    void settledAtFirstFrame_data();
    void settledAtFirstFrame();
    void closeMakesNothingUnseen();
};

void TestShowClose::settledAtFirstFrame_data() {
    QTest::addColumn<QString>("file");       // the file the settings name; empty for none
    QTest::addColumn<QString>("shownField"); // a field on the first page, painted in the frame
    QTest::newRow("save") << QStringLiteral("Dinar01.vn2") << QStringLiteral("uctBougyodo");
    QTest::newRow("scenario 1") << QStringLiteral("SceDat1.vn2") << QStringLiteral("uctMoney");
    QTest::newRow("scenario 2") << QStringLiteral("SceDat2.vn2") << QStringLiteral("uctWaito");
    QTest::newRow("no file") << QString() << QStringLiteral("uctFood");
}

void TestShowClose::settledAtFirstFrame() {
    QFETCH(QString, file);
    QFETCH(QString, shownField);
    QTemporaryDir dir;
    QVERIFY(WriteSampleFiles(dir.path()));
    const QString ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    if (!file.isEmpty())
        QVERIFY(SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                           dir.filePath(file)));
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, ini);
    w.Load();
    test::SettleWatch watch(w);
    const test::Settling s = watch.showAndSettle();

    QVERIFY(s.firstFrame);
    auto* field = w.findChild<QWidget*>(shownField);
    QVERIFY(field && field->isVisible());
    QVERIFY(s.paintedFirst.contains(field));
    QVERIFY(s.paintedFirst.contains(command(w, "cmdUpdate")));
    QCOMPARE(s.layoutRequestsAfter, 0);
    // At most one more paint of any part of the window.
    QVERIFY2(s.mostPaintsOfOneWidget() <= 1,
             qPrintable(QStringLiteral("%1 paints after the first frame, %2 at most of one widget")
                            .arg(s.totalPaintsAfter())
                            .arg(s.mostPaintsOfOneWidget())));
}

// Pages and tabs never shown are never made, neither by the close nor by the teardown after it.
void TestShowClose::closeMakesNothingUnseen() {
    QTemporaryDir dir;
    QVERIFY(WriteSampleFiles(dir.path()));
    const QString ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    QVERIFY(SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                       dir.filePath(QStringLiteral("Dinar01.vn2"))));
    platform::ScriptedDialogs dialogs;
    auto* w = new frmMain(dialogs, ini);
    w->Load();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(cityPage(w)->isBuilt());

    // Nothing gains a child, is polished or is shown from here on.
    struct Made : QObject {
        QStringList names;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::ChildAdded || e->type() == QEvent::Show ||
                e->type() == QEvent::Polish)
                names << QString::fromLatin1(o->metaObject()->className()) + u' ' + o->objectName();
            return false;
        }
    } made;
    qApp->installEventFilter(&made);
    QVERIFY(w->close());
    QVERIFY(!knightPage(w)->isBuilt());
    QVERIFY(!countryPage(w)->isBuilt());
    delete w;
    qApp->removeEventFilter(&made);
    QVERIFY2(made.names.isEmpty(), qPrintable(made.names.join(u',')));
    QVERIFY(dialogs.questions.empty());
}

QTEST_MAIN(TestShowClose)
#include "tst_showclose.moc"
