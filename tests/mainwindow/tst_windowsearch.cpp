// The search in the editor's window: Ctrl+F on each page, and an edit made through a narrowed
// list written into the file at the chosen knight's place.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "mainwindow/frmmain.h"
#include "platform/dialogs.h"
#include "support/window.h"

#include "support/controls.h"
#include "support/modelfile.h"

using namespace vn2;
using namespace vn2::test;

namespace {

void type(QWidget* w, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestWindowSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ctrlF_data();
    void ctrlF();
    void narrowedEditWrittenAtItsKnight();

private:
    QString start(const EditModel& m);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestWindowSearch::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestWindowSearch::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

// Writes the model as a save file, starts the editor on it and shows the window.
QString TestWindowSearch::start(const EditModel& m) {
    const QString path = test::WriteFileAndSettings(dir->path(), m, QStringLiteral("Dinar01.vn2"));
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load();
    w->show();
    if (!QTest::qWaitForWindowActive(w.get()))
        qFatal("the window is not active");
    return path;
}

void TestWindowSearch::ctrlF_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("search");
    QTest::newRow("city page") << 0 << "txtCitySearch";
    QTest::newRow("knight page") << 1 << "txtManSearch";
    QTest::newRow("country page") << 2 << "txtCountrySearch";
}

void TestWindowSearch::ctrlF() {
    QFETCH(int, page);
    QFETCH(QString, search);
    start(test::MakePlausibleModel(DataFileKind::Save));
    pageTabs(w)->setCurrentIndex(page);
    QWidget* list = pageTabs(w)->currentWidget()->findChild<platform::ListBox*>();
    QVERIFY(list);
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keySequence(w.get(), QKeySequence::Find);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), search);
    QCOMPARE(static_cast<QLineEdit*>(QApplication::focusWidget())->placeholderText(),
             QStringLiteral("検索"));
}

void TestWindowSearch::narrowedEditWrittenAtItsKnight() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[123].Name = QStringLiteral("さがすひと");
    const QString path = start(m);
    const QByteArray before = test::ReadBytes(path);
    pageTabs(w)->setCurrentWidget(knightPage(w));
    knightPage(w)->focusSearch();
    QLineEdit* search = test::txt(knightPage(w), "txtManSearch");
    type(search, QStringLiteral("ｻｶﾞｽ"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(test::txt(knightPage(w), "txtKisiNo")->text(), QStringLiteral("124"));
    test::uct(knightPage(w), "uctOffence")->setValue(0x0321);
    command(w, "cmdUpdate")->click();

    // Knight records of a save file start at 763, 85 bytes each; Offence is at 31, low byte first.
    const qsizetype at = 763 + 85 * 123 + 31;
    QByteArray expected = before;
    expected[at] = '\x21';
    expected[at + 1] = '\x03';
    QCOMPARE(test::ReadBytes(path), expected);
}

QTEST_MAIN(TestWindowSearch)
#include "tst_windowsearch.moc"
