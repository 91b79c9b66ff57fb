// The window's first frame is its settled one: once painted, it neither lays out nor paints again
// until the user does something, whatever the file it opens.
#include <QTemporaryDir>
#include <QTest>

#include "datafile/sample.h"
#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "support/settle.h"

using namespace vn2;

class TestFirstFrame : public QObject {
    Q_OBJECT
private slots:
    void settledAtFirstFrame_data();
    void settledAtFirstFrame();
};

void TestFirstFrame::settledAtFirstFrame_data() {
    QTest::addColumn<QString>("file");       // the file the settings name; empty for none
    QTest::addColumn<QString>("shownField"); // a field on the first page, painted in the frame
    QTest::newRow("save") << QStringLiteral("Dinar01.vn2") << QStringLiteral("uctBougyodo");
    QTest::newRow("scenario 1") << QStringLiteral("SceDat1.vn2") << QStringLiteral("uctMoney");
    QTest::newRow("scenario 2") << QStringLiteral("SceDat2.vn2") << QStringLiteral("uctWaito");
    QTest::newRow("no file") << QString() << QStringLiteral("uctFood");
}

void TestFirstFrame::settledAtFirstFrame() {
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
    QVERIFY(s.paintedFirst.contains(w.cmdUpdate));
    QCOMPARE(s.layoutRequestsAfter, 0);
    // At most one more paint of any part of the window.
    QVERIFY2(s.mostPaintsOfOneWidget() <= 1,
             qPrintable(QStringLiteral("%1 paints after the first frame, %2 at most of one widget")
                            .arg(s.totalPaintsAfter())
                            .arg(s.mostPaintsOfOneWidget())));
}

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
