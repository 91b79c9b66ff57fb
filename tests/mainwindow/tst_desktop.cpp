// The editor as a desktop application: a file given at start-up, files dropped on the window,
// Qt's Japanese dialogs, the window icon and the settings file in the user's folder.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "controls/uctudtext.h"
#include "language/language.h"
#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "support/modelfile.h"
#include "support/window.h"

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;

namespace {

// What a drag carries. dragOf turns each value into mime data and drop_data says which may open a
// file: OneFile alone.
enum class Drag { OneFile, TwoFiles, MissingFile, Folder, RemoteFile, Text };

} // namespace

// Lets Drag be a test column and be read by QFETCH. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Drag)

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fileArgumentReplacesTheStoredFile();
    void missingFileArgumentIsSaid();
    void drop_data();
    void drop();
    void dropAsksAboutUnwrittenEdits_data();
    void dropAsksAboutUnwrittenEdits();
    void dropOnATextField();
    void openDialogInJapanese();
    void windowIcon_data();
    void windowIcon();
    void unchangedAtScaleOne();
    void settingsFolderMadeAtShutdown();

private:
    QString writeSave(const QString& name, const QString& firstKnight);
    QMimeData* dragOf(Drag drag);
    void startWith(const QString& storedFile, const QString& argument);

    // Declared in the order they depend on each other: the window is given the dialogs and a
    // settings path inside the folder.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

// Runs before every test and every row of one, so each starts with an empty folder, no settings
// file and dialogs that have recorded nothing.
void TestDesktop::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
}

// The window goes first, while the dialogs it was given and the folder of its settings file still
// exist.
void TestDesktop::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

// A save file whose first knight carries a name that tells the files apart.
QString TestDesktop::writeSave(const QString& name, const QString& firstKnight) {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[0].Name = firstKnight;
    // Native separators, because the tests compare this path with the model's FilePath as plain
    // text.
    const QString path = QDir::toNativeSeparators(dir->filePath(name));
    // QVERIFY returns without a value and so cannot be used in a function that returns a string;
    // qFatal ends the run instead.
    if (!test::WriteBytes(path, test::MakeFileBytes(m)))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The stored file has to be in the settings file before Load, which takes it from there when the
// argument is empty. drop, for example, passes QString() and gets Dinar01.vn2.
void TestDesktop::startWith(const QString& storedFile, const QString& argument) {
    QVERIFY(SetIniData(w->iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                       storedFile));
    w->Load(argument);
}

// Both files exist and differ in their first knight, so the list shows which one was really read,
// beside what the path and the title say.
void TestDesktop::fileArgumentReplacesTheStoredFile() {
    const QString stored = writeSave(QStringLiteral("Dinar01.vn2"), QStringLiteral("保存"));
    const QString given = writeSave(QStringLiteral("Dinar02.vn2"), QStringLiteral("引数"));
    startWith(stored, given);

    QCOMPARE(dialogs->messages, QStringList());
    QCOMPARE(dialogs->openCount, 0);
    QCOMPARE(w->model().FilePath, given);
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ [Dinar02.vn2]"));
    QCOMPARE(lst(knightPage(w), "lstMan")->text(), QStringLiteral("引数"));
    QVERIFY(command(w, "cmdUpdate")->isEnabled());

    // The file given becomes the stored one.
    w->close();
    QCOMPARE(GetIniData(w->iniPath(), QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                        QString()),
             given);
}

void TestDesktop::missingFileArgumentIsSaid() {
    const QString stored = writeSave(QStringLiteral("Dinar01.vn2"), QStringLiteral("保存"));
    const QString absent = QDir::toNativeSeparators(dir->filePath(QStringLiteral("Dinar09.vn2")));
    startWith(stored, absent);

    // Exactly one message, and it begins with the path asked for, so the user sees which file is
    // meant.
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages.first().startsWith(absent), qPrintable(dialogs->messages.first()));
    QCOMPARE(dialogs->openCount, 0); // start-up never shows the open dialog
    // The stored file is there and readable, so a disabled button and disabled pages show that the
    // window does not quietly fall back to it.
    QVERIFY(!command(w, "cmdUpdate")->isEnabled());
    QVERIFY(!pageTabs(w)->isEnabled());
}

// The caller owns the result, as drag events only borrow their mime data. No file is made here:
// Dinar02.vn2 must have been written before, while Dinar07.vn2 is never written and so is the
// missing one.
QMimeData* TestDesktop::dragOf(Drag drag) {
    auto* data = new QMimeData;
    const QString dropped = dir->filePath(QStringLiteral("Dinar02.vn2"));
    switch (drag) {
    case Drag::OneFile:
        data->setUrls({QUrl::fromLocalFile(dropped)});
        break;
    case Drag::TwoFiles:
        // The same good file twice: either one alone would open, so the refusal can only come from
        // their number.
        data->setUrls({QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(dropped)});
        break;
    case Drag::MissingFile:
        data->setUrls({QUrl::fromLocalFile(dir->filePath(QStringLiteral("Dinar07.vn2")))});
        break;
    case Drag::Folder:
        data->setUrls({QUrl::fromLocalFile(dir->path())});
        break;
    case Drag::RemoteFile:
        // The file name is that of the local file, so only the scheme of the URL sets this case
        // apart.
        data->setUrls({QUrl(QStringLiteral("https://example.com/Dinar02.vn2"))});
        break;
    case Drag::Text:
        // The path of a file that exists, but as text with no URL: only URLs count as dropped
        // files.
        data->setText(dropped);
        break;
    }
    return data;
}

void TestDesktop::drop_data() {
    QTest::addColumn<Drag>("drag");
    QTest::addColumn<bool>("opens");

    QTest::newRow("one local file opens") << Drag::OneFile << true;
    QTest::newRow("two files are refused") << Drag::TwoFiles << false;
    QTest::newRow("a missing file is refused") << Drag::MissingFile << false;
    QTest::newRow("a folder is refused") << Drag::Folder << false;
    QTest::newRow("a remote file is refused") << Drag::RemoteFile << false;
    QTest::newRow("plain text is refused") << Drag::Text << false;
}

// Plays a drag by sending its events straight to the window, with no mouse and no window shown.
// After a refusal the first file must still be open, and neither outcome may bring up a dialog or
// a message.
void TestDesktop::drop() {
    QFETCH(Drag, drag);
    QFETCH(bool, opens);
    const QString first = writeSave(QStringLiteral("Dinar01.vn2"), QStringLiteral("最初"));
    const QString dropped = writeSave(QStringLiteral("Dinar02.vn2"), QStringLiteral("落下"));
    startWith(first, QString());
    QCOMPARE(w->model().FilePath, first);

    std::unique_ptr<QMimeData> data(dragOf(drag));
    const QPoint at = w->rect().center();
    // The enter event comes first, as in a real drag: QApplication remembers the widget that
    // accepted it and hands the later events of the drag to that one.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    // Qt creates these events as ignored, so true here means that a handler accepted the drag.
    QCOMPARE(enter.isAccepted(), opens);

    QDropEvent dropEvent(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &dropEvent);
    QCOMPARE(dropEvent.isAccepted(), opens);

    QCOMPARE(w->model().FilePath, opens ? dropped : first);
    QCOMPARE(lst(knightPage(w), "lstMan")->text(),
             opens ? QStringLiteral("落下") : QStringLiteral("最初"));
    QCOMPARE(ShownTitle(*w), opens ? QStringLiteral("ヴェルノア2エディタ [Dinar02.vn2]")
                                   : QStringLiteral("ヴェルノア2エディタ [Dinar01.vn2]"));
    QCOMPARE(dialogs->openCount, 0);
    QCOMPARE(dialogs->messages, QStringList());
}

void TestDesktop::dropAsksAboutUnwrittenEdits_data() {
    QTest::addColumn<bool>("discard");
    QTest::newRow("Yes drops the edit and opens the file") << true;
    QTest::newRow("No keeps the edit and the file") << false;
}

void TestDesktop::dropAsksAboutUnwrittenEdits() {
    QFETCH(bool, discard);
    const QString first = writeSave(QStringLiteral("Dinar01.vn2"), QStringLiteral("最初"));
    const QString dropped = writeSave(QStringLiteral("Dinar02.vn2"), QStringLiteral("落下"));
    startWith(first, QString());
    uctUDText* offence = uct(knightPage(w), "uctOffence");
    QLineEdit* box = offence->textBox();
    // Selects the old value so that the typed digits replace it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("321"));
    QTest::keyClick(box, Qt::Key_Tab);
    // Without a pending edit the drop would have nothing to ask about, so this is checked before
    // it.
    QVERIFY(w->HasUnwrittenEdits());

    // The answer has to be ready beforehand: sendEvent returns only when the drop has been
    // handled, and the question comes up during it.
    dialogs->answerQuestion(discard ? platform::Answer::Yes : platform::Answer::No);
    std::unique_ptr<QMimeData> data(dragOf(Drag::OneFile));
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    QDropEvent dropEvent(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &dropEvent);

    QCOMPARE(dialogs->questions.size(), std::size_t(1));
    QCOMPARE(dialogs->questions[0].buttons,
             (std::vector<platform::Answer>{platform::Answer::Yes, platform::Answer::No}));
    QCOMPARE(w->model().FilePath, discard ? dropped : first);
    QCOMPARE(lst(knightPage(w), "lstMan")->text(),
             discard ? QStringLiteral("落下") : QStringLiteral("最初"));
    // After Yes the newly opened file has no edits; after No the old edit is still waiting to be
    // written.
    QCOMPARE(w->HasUnwrittenEdits(), !discard);
    // Looked at only after No, since after Yes the field shows the knight of the other file.
    if (!discard)
        QCOMPARE(uct(knightPage(w), "uctOffence")->value(), 321.0);
}

// A file dropped on a number field opens the file; the field does not get the path as text.
void TestDesktop::dropOnATextField() {
    const QString first = writeSave(QStringLiteral("Dinar01.vn2"), QStringLiteral("最初"));
    const QString dropped = writeSave(QStringLiteral("Dinar02.vn2"), QStringLiteral("落下"));
    startWith(first, QString());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    QLineEdit* field = uct(knightPage(w), "uctOffence")->textBox();
    // Lives on the stack, as the events below only point to it and all of them are handled before
    // the function ends.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    data.setText(dropped); // file managers offer the path as text as well
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    // A QLineEdit accepts a drag with text by itself, so this alone does not show who takes the
    // file. The checks after the drop do.
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent dropEvent(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &dropEvent);

    QCOMPARE(w->model().FilePath, dropped);
    QCOMPARE(lst(knightPage(w), "lstMan")->text(), QStringLiteral("落下"));
    // A field that had handled the drop as text would now hold part of the path.
    QVERIFY2(!field->text().contains(QStringLiteral("Dinar02")), qPrintable(field->text()));
}

void TestDesktop::openDialogInJapanese() {
    // Comes before the dialog is made, because its buttons get their texts when they are created.
    QVERIFY(InstallTranslations(*QCoreApplication::instance(), Language::Japanese));
    // The real open dialog, closed again as soon as its buttons have been read.
    QString cancelText, openText;
    // Set up before showOpen, which blocks in an event loop of its own; the timer fires inside
    // that loop. The captured strings outlive the call, so taking them by reference holds.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
            if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
                cancelText = cancel->text();
            if (QPushButton* open = box->button(QDialogButtonBox::Open))
                openText = open->text();
        }
        // Ends the dialog's loop, so showOpen returns and reports that no file was chosen.
        dialog->reject();
    });
    platform::QtDialogs real;
    platform::OpenFileDialog dlg;
    dlg.title = QStringLiteral("セーブファイル選択");
    dlg.initDir = dir->path();
    QVERIFY(!real.showOpen(w.get(), dlg));
    // The & marking the shortcut key is taken out before comparing. A button that was not found
    // leaves its string empty and fails the check.
    QCOMPARE(cancelText.remove(u'&'), QStringLiteral("キャンセル"));
    QVERIFY2(openText.contains(QStringLiteral("開く")), qPrintable(openText));
}

void TestDesktop::windowIcon_data() {
    QTest::addColumn<int>("asked"); // the side asked for
    QTest::addColumn<int>("side");  // the pixmap's: never larger, at most the largest rendering
    QTest::newRow("title bar") << 16 << 16;
    // No rendering has this size, so a larger one is scaled down to 24.
    QTest::newRow("between renderings") << 24 << 24;
    QTest::newRow("task bar") << 32 << 32;
    QTest::newRow("switcher") << 48 << 48;
    // QIcon scales down but never up: asked for 64, it gives its largest rendering, 48.
    QTest::newRow("beyond the renderings") << 64 << 48;
}

void TestDesktop::windowIcon() {
    QFETCH(int, asked);
    QFETCH(int, side);
    const QIcon icon = w->windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    // The drawing is there, not an empty placeholder: a fair part of the pixels is painted.
    const QImage image = icon.pixmap(QSize(asked, asked)).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(side, side));
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    // More than a fifth of the pixels must be at least partly opaque: for side 16 that is more
    // than 256 / 5 = 51, for side 48 more than 460.
    QVERIFY2(painted > side * side / 5, qPrintable(QString::number(painted)));
}

// On a screen with room for the whole window the layout stays as designed: no scroll area around
// the pages, and the button still directly in the central widget.
void TestDesktop::unchangedAtScaleOne() {
    QVERIFY(!w->fittedToScreen());
    // Not wrapped into the scroll area of a small screen (the city page's own areas aside).
    QVERIFY(!w->findChild<QScrollArea*>(QStringLiteral("pagesScroll")));
    QCOMPARE(command(w, "cmdUpdate")->parentWidget(), w->centralWidget());
}

void TestDesktop::settingsFolderMadeAtShutdown() {
    // Neither config nor vn2edit exists in the fresh folder, so both levels have to be made before
    // the file can be written.
    const QString ini = dir->filePath(QStringLiteral("config/vn2edit/vn2edit.ini"));
    // A second window with its own settings path; the one from init keeps using the file directly
    // in the folder.
    frmMain window(*dialogs, ini);
    window.Load();
    window.close();
    QVERIFY(QFileInfo(ini).isFile());
    // The default passed is an empty string, so "0" can only come from a key that was really
    // written.
    QCOMPARE(GetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("mode"), QString()),
             QStringLiteral("0"));
}

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
