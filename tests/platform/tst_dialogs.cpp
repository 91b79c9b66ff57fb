// Tests of the dialogs: the scripted stand-in, the filter conversion and the real Qt dialogs.
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

#include "language/language.h"

using namespace vn2::platform;
// Lets a test table hold a list of answers as a column value, which qtQuestionEnter uses. The
// macro has to stand outside every namespace, which is why the type is written with its full name.
Q_DECLARE_METATYPE(std::vector<vn2::platform::Answer>)

namespace {

// Pairs of description and pattern separated by bars. The scripted dialogs must hand this text on
// unchanged, while the Qt dialogs must turn it into their own form, so the tests of both share it.
const QString SaveFilter = QStringLiteral(
    "セーブファイル (Dinar*.vn2)|Dinar*.vn2|シナリオファイル (SceDat*.vn2)|SceDat*.vn2");

// Runs `act` on the modal dialog of type D as soon as it is shown. `act` must close it. Polling
// goes on until the dialog is gone: a dialog that is still shown on a later round (it refused to
// close, or was closed before its event loop ran) gets `act` again, and after many rounds it is
// rejected, so that a test fails on its results instead of waiting for ever.
template <typename D> void WhenModal(std::function<void(D*)> act) {
    struct State {
        // Becomes null by itself when the dialog is destroyed. That is how a later tick learns
        // that the dialog is gone without touching a dead object.
        QPointer<D> dialog;
        bool acted = false;
        int rounds = 0;
    };
    // Shared between the ticks and owned by the lambda, because this function returns long before
    // the first tick. It is freed together with the connection when the timer is deleted.
    auto state = std::make_shared<State>();
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, state] {
        if (!state->acted) {
            // The cast passes over a modal widget of another type, so the timer keeps waiting
            // until a dialog of type D is the active one.
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
                state->dialog = dialog;
                state->acted = true;
                act(dialog);
            }
            return;
        }
        if (!state->dialog) { // destroyed once its exec() returned
            timer->stop();
            timer->deleteLater();
            return;
        }
        QDialog* dialog = state->dialog; // done() is public in QDialog
        // With a tick each 10 ms, 200 rounds are about two seconds after the first action.
        if (++state->rounds > 200)
            dialog->done(QDialog::Rejected);
        else if (dialog->isVisible())
            act(state->dialog);
        else
            dialog->done(dialog->result()); // ends a loop that started late
    });
    timer->start();
}

// Creates a file of one byte and tells whether that worked. The file is closed when `file` goes
// out of scope, so it is complete for the dialog that looks for it later.
bool MakeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void scriptedOpen_data();
    void scriptedOpen();
    void scriptedMessages();
    void qtFilter_data();
    void qtFilter();
    void qtMessage();
    void qtMessageIcon_data();
    void qtMessageIcon();
    void qtBoxesHaveRoomForTheirTitle_data();
    void qtBoxesHaveRoomForTheirTitle();
    void qtQuestionEnter_data();
    void qtQuestionEnter();
    void qtChoose_data();
    void qtChoose();
    void scriptedChoose();
    void qtOpen_data();
    void qtOpen();
};

void TestDialogs::scriptedOpen_data() {
    QTest::addColumn<QStringList>("script"); // "answer:<path>" or "cancel"
    QTest::addColumn<QString>("startName");
    QTest::addColumn<int>("showings");
    QTest::addColumn<QList<bool>>("wantAccepted");
    QTest::addColumn<QStringList>("wantNameShown"); // the dialog's name as each showing found it
    QTest::addColumn<QString>("wantEndName");

    // Two showings against an empty queue: both must cancel, and the second must find the name as
    // the caller set it.
    QTest::newRow("nothing queued cancels and keeps the name")
        << QStringList{} << "/d/Dinar01.vn2" << 2 << QList<bool>{false, false}
        << QStringList{"/d/Dinar01.vn2", "/d/Dinar01.vn2"} << "/d/Dinar01.vn2";
    QTest::newRow("answer then cancel keeps the answer")
        << QStringList{"answer:/x/SceDat1.vn2", "cancel"} << "" << 2 << QList<bool>{true, false}
        << QStringList{"", "/x/SceDat1.vn2"} << "/x/SceDat1.vn2";
    // Three showings for two answers. The name passes from one to the next, as the same dialog
    // object is used throughout: the second showing finds /a/Dinar1.vn2, and the third, with the
    // queue used up, cancels and leaves /b/Dinar2.vn2.
    QTest::newRow("answers in queue order")
        << QStringList{"answer:/a/Dinar1.vn2", "answer:/b/Dinar2.vn2"} << "/c/Dinar3.vn2" << 3
        << QList<bool>{true, true, false}
        << QStringList{"/c/Dinar3.vn2", "/a/Dinar1.vn2", "/b/Dinar2.vn2"} << "/b/Dinar2.vn2";
    // A queued cancel takes up a place of its own. The first showing uses it and leaves the name
    // empty, and the answer is kept for the second.
    QTest::newRow("cancel first then answer")
        << QStringList{"cancel", "answer:/a/SceDat2.vn2"} << "" << 2 << QList<bool>{false, true}
        << QStringList{"", ""} << "/a/SceDat2.vn2";
}

void TestDialogs::scriptedOpen() {
    QFETCH(QStringList, script);
    QFETCH(QString, startName);
    QFETCH(int, showings);
    QFETCH(QList<bool>, wantAccepted);
    QFETCH(QStringList, wantNameShown);
    QFETCH(QString, wantEndName);

    ScriptedDialogs dialogs;
    for (const QString& step : script) {
        if (step == u"cancel")
            dialogs.cancelOpen();
        else
            dialogs.answerOpen(step.mid(QStringLiteral("answer:").size()));
    }
    OpenFileDialog dlg{"セーブファイル選択", SaveFilter, "vn2", startName, "/start"};
    // The calls go through the interface, as they do in code that is handed a Dialogs and does not
    // know which kind it has.
    Dialogs& asInterface = dialogs;
    for (int i = 0; i < showings; ++i)
        QCOMPARE(asInterface.showOpen(nullptr, dlg), wantAccepted[i]);

    QCOMPARE(dlg.fileName, wantEndName);
    QCOMPARE(dialogs.openCount, showings);
    QCOMPARE(static_cast<int>(dialogs.openRequests.size()), showings);
    // Each recorded request holds the name as it was before the answer was filled in. A record
    // that merely referred to dlg would show the final name in every entry.
    for (int i = 0; i < showings; ++i) {
        const OpenFileDialog& shown = dialogs.openRequests[static_cast<std::size_t>(i)];
        QCOMPARE(shown.fileName, wantNameShown[i]);
        QCOMPARE(shown.title, QStringLiteral("セーブファイル選択"));
        QCOMPARE(shown.filter, SaveFilter);
        QCOMPARE(shown.defaultExt, QStringLiteral("vn2"));
        QCOMPARE(shown.initDir, QStringLiteral("/start"));
    }
    QVERIFY(dialogs.messages.isEmpty());
}

void TestDialogs::scriptedMessages() {
    ScriptedDialogs dialogs;
    Dialogs& asInterface = dialogs;
    asInterface.message(nullptr, "このセーブデータは有効ではありません。");
    asInterface.message(nullptr, "書込完了!!");
    asInterface.message(nullptr, "書込完了!!");
    // The repeated text must appear twice: a test that counts messages relies on each call being
    // recorded, in order and without merging.
    QCOMPARE(dialogs.messages,
             (QStringList{"このセーブデータは有効ではありません。", "書込完了!!", "書込完了!!"}));
    QCOMPARE(dialogs.openCount, 0);
}

void TestDialogs::qtFilter_data() {
    QTest::addColumn<QString>("vb");
    QTest::addColumn<QString>("qt");

    // A description that already shows its pattern is taken as it is, and the pairs are joined by
    // ";;". Adding the pattern again would show it twice in the dialog's list.
    QTest::newRow("save and scenario files")
        << SaveFilter << "セーブファイル (Dinar*.vn2);;シナリオファイル (SceDat*.vn2)";
    QTest::newRow("description without the pattern gets it") << "Text|*.txt"
                                                             << "Text (*.txt)";
    QTest::newRow("several patterns are blank separated") << "Data|*.vn2;*.bak"
                                                          << "Data (*.vn2 *.bak)";
    // The pattern is recognised in its original form with semicolons, and the parentheses are then
    // rewritten with blanks, the separator Qt expects inside them.
    QTest::newRow("several patterns already shown") << "Data (*.vn2;*.bak)|*.vn2;*.bak"
                                                    << "Data (*.vn2 *.bak)";
    // Only parentheses that hold this very pattern count as showing it. Here they hold a word, so
    // the pattern is added after them; the next row has another pattern in them and is treated the
    // same way.
    QTest::newRow("other parentheses stay") << "グリムザク帝国(王国)|*.vn2"
                                            << "グリムザク帝国(王国) (*.vn2)";
    QTest::newRow("a different pattern in the description stays") << "Old (*.dat)|*.vn2"
                                                                  << "Old (*.dat) (*.vn2)";
    QTest::newRow("empty description") << "|*.vn2"
                                       << "(*.vn2)";
    // The last part has no partner after splitting at the bars. It is left out, because a filter
    // without a pattern could match nothing definite.
    QTest::newRow("trailing description without pattern is dropped") << "A|*.a|B"
                                                                     << "A (*.a)";
    QTest::newRow("empty filter") << ""
                                  << "";
}

void TestDialogs::qtFilter() {
    QFETCH(QString, vb);
    QFETCH(QString, qt);
    QCOMPARE(QtFilterFromVb(vb), qt);
}

void TestDialogs::qtMessage() {
    QString title, text;
    QMessageBox::StandardButtons buttons;
    // The values are copied inside the callback because the box no longer exists once message()
    // has returned. The click comes last, as it ends the box's event loop.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    dialogs.message(nullptr, "書込完了!!");
    QCOMPARE(title, QStringLiteral("ヴェルノア2エディタ"));
    QCOMPARE(text, QStringLiteral("書込完了!!"));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestDialogs::qtMessageIcon_data() {
    QTest::addColumn<Severity>("severity");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("a result") << Severity::Information << QMessageBox::Information;
    QTest::newRow("something to heed") << Severity::Warning << QMessageBox::Warning;
    QTest::newRow("a failure") << Severity::Error << QMessageBox::Critical;
}

void TestDialogs::qtMessageIcon() {
    QFETCH(Severity, severity);
    QFETCH(QMessageBox::Icon, icon);
    // Starts with an icon that no row expects, so the test fails if the callback never ran.
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    dialogs.message(nullptr, QStringLiteral("x"), severity);
    QCOMPARE(shown, icon);
}

void TestDialogs::qtBoxesHaveRoomForTheirTitle_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("kind");
    // Two languages times three kinds of box give six rows, each with a name such as "English
    // question".
    for (const bool english : {false, true})
        for (const char* kind : {"message", "question", "choice"})
            QTest::addRow("%s %s", english ? "English" : "Japanese", kind) << english << kind;
}

// A box with a short text ("書込完了!!", "Written!") is as wide as its title in the box's font,
// with room beside it for the title bar's icon and buttons (150 px: an icon and three buttons of
// a Windows title bar at scale 1), so that the title is not cut.
void TestDialogs::qtBoxesHaveRoomForTheirTitle() {
    QFETCH(bool, english);
    QFETCH(QString, kind);
    // Declared before the guard below, so the guard runs first when the function ends and the
    // translator is taken out while it still exists.
    QTranslator translator;
    if (english) {
        QVERIFY(vn2::LoadEnglishTexts(translator));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    // A failed check returns from the function at once. The guard removes the translator on that
    // path as well, so that English texts don't reach the tests that follow.
    const auto removeTranslator =
        qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    QString title;
    int width = 0, titleWidth = 0;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        width = box->width();
        // Measured with the box's own font while the box is open, so the required width follows
        // the font of the machine: a title of 200 px needs a box of at least 350 px.
        titleWidth = QFontMetrics(box->font()).horizontalAdvance(title);
        // The box is closed without picking a button, whichever kind it is. The call of done()
        // below covers a box that is still visible after the rejection.
        box->reject();
        if (box->isVisible())
            box->done(0);
    });
    QtDialogs dialogs;
    if (kind == QLatin1String("message"))
        dialogs.message(nullptr,
                        english ? QStringLiteral("Written!") : QStringLiteral("書込完了!!"));
    else if (kind == QLatin1String("question"))
        dialogs.ask(nullptr, QStringLiteral("?"), {Answer::Yes, Answer::No});
    else
        dialogs.choose(nullptr, QStringLiteral("?"), {QStringLiteral("A")});
    // Also proves that the wanted language was in use; otherwise the width would have been
    // measured for the other title.
    QCOMPARE(title,
             english ? QStringLiteral("Vernoa 2 Editor") : QStringLiteral("ヴェルノア2エディタ"));
    QVERIFY2(width >= titleWidth + 150,
             qPrintable(QStringLiteral("%1 px for a title of %2 px").arg(width).arg(titleWidth)));
}

// In both rows the expected answer is the one that loses nothing: No keeps the edits and Cancel
// leaves everything open. A box that took its first button as the default would answer Yes or
// Write.
void TestDialogs::qtQuestionEnter_data() {
    QTest::addColumn<std::vector<Answer>>("buttons");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("discard the edits? Enter keeps them")
        << std::vector<Answer>{Answer::Yes, Answer::No} << Answer::No;
    QTest::newRow("write before closing? Enter closes nothing")
        << std::vector<Answer>{Answer::Write, Answer::Discard, Answer::Cancel} << Answer::Cancel;
}

// Enter pressed in passing (the user was typing) answers the button that changes nothing.
void TestDialogs::qtQuestionEnter() {
    QFETCH(std::vector<Answer>, buttons);
    QFETCH(Answer, answer);
    // The key goes to the box and not to a certain button, so the answer shows which button the
    // box treats as its default.
    WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QtDialogs dialogs;
    QCOMPARE(dialogs.ask(nullptr, QStringLiteral("?"), buttons), answer);
}

// The answer is the position in the list of choices, or -1 for a cancel. キャンセル is not among the
// choices the test passes: the dialog adds that button itself.
void TestDialogs::qtChoose_data() {
    QTest::addColumn<QString>("pressed"); // a button's caption, or a key
    QTest::addColumn<int>("answer");
    QTest::newRow("the second choice") << "Shift_JIS" << 1;
    QTest::newRow("the first choice") << "UTF-8" << 0;
    QTest::newRow("キャンセル") << "キャンセル" << -1;
    QTest::newRow("Enter in passing cancels") << "Enter" << -1;
    QTest::newRow("Escape cancels") << "Escape" << -1;
}

void TestDialogs::qtChoose() {
    QFETCH(QString, pressed);
    QFETCH(int, answer);
    QStringList captions;
    WhenModal<QMessageBox>([pressed, &captions](QMessageBox* box) {
        // The callback can run again if the box stays open, and the captions would then be listed
        // twice.
        captions.clear();
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        if (pressed == u"Enter" || pressed == u"Escape") {
            QTest::keyClick(box, pressed == u"Enter" ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == pressed)
                b->click();
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.choose(nullptr, QStringLiteral("文字コード"), {"UTF-8", "Shift_JIS"}), answer);
    // Sorted so that the comparison doesn't depend on the order in which the box lists its
    // buttons.
    captions.sort();
    QCOMPARE(captions, (QStringList{"Shift_JIS", "UTF-8", "キャンセル"}));
}

void TestDialogs::scriptedChoose() {
    ScriptedDialogs dialogs;
    dialogs.answerChoice(1);
    // With two choices the valid answers are 0 and 1. The 5 is used up by the second call, so the
    // third finds an empty queue and cancels for that other reason.
    dialogs.answerChoice(5); // not offered: cancels
    QCOMPARE(dialogs.choose(nullptr, QStringLiteral("a"), {"x", "y"}), 1);
    QCOMPARE(dialogs.choose(nullptr, QStringLiteral("b"), {"x", "y"}), -1);
    QCOMPARE(dialogs.choose(nullptr, QStringLiteral("c"), {"x"}), -1); // nothing queued
    // Cancelled calls are recorded like answered ones, with the text and the choices that were
    // offered.
    QCOMPARE(dialogs.choices.size(), std::size_t(3));
    QCOMPARE(dialogs.choices[0].text, QStringLiteral("a"));
    QCOMPARE(dialogs.choices[2].choices, QStringList{"x"});
}

void TestDialogs::qtOpen_data() {
    // Paths under the temporary folder are written with a leading "@/".
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("initDir");
    QTest::addColumn<QString>("choose"); // empty: cancel
    QTest::addColumn<QString>("wantFolder");
    QTest::addColumn<QString>("wantPreselected");
    QTest::addColumn<bool>("wantAccepted");
    QTest::addColumn<QString>("wantName");

    // The folder in the name wins over the initial folder: the dialog opens in saves although scen
    // is given. After the cancel the name must be as it was.
    QTest::newRow("name with a folder opens that folder")
        << "@/saves/Dinar01.vn2"
        << "@/scen"
        << ""
        << "@/saves"
        << "@/saves/Dinar01.vn2" << false << "@/saves/Dinar01.vn2";
    // For the dialog the bare name is joined to the initial folder, but after a cancel the caller
    // still has the bare SceDat1.vn2 and not the joined path.
    QTest::newRow("bare name opens the initial folder")
        << "SceDat1.vn2"
        << "@/scen"
        << ""
        << "@/scen"
        << "@/scen/SceDat1.vn2" << false << "SceDat1.vn2";
    QTest::newRow("no name opens the initial folder") << ""
                                                      << "@/scen"
                                                      << ""
                                                      << "@/scen"
                                                      << "" << false << "";
    // The chosen file is in another folder than the one the dialog opened in, so the result has to
    // come from the choice and not from the starting name.
    QTest::newRow("accepting sets the chosen path")
        << "@/saves/Dinar01.vn2"
        << ""
        << "@/scen/SceDat1.vn2"
        << "@/saves"
        << "@/saves/Dinar01.vn2" << true << "@/scen/SceDat1.vn2";
}

void TestDialogs::qtOpen() {
    QFETCH(QString, fileName);
    QFETCH(QString, initDir);
    QFETCH(QString, choose);
    QFETCH(QString, wantFolder);
    QFETCH(QString, wantPreselected);
    QFETCH(bool, wantAccepted);
    QFETCH(QString, wantName);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The temporary folder may be reached through a symbolic link. The folder seen in the dialog
    // is made canonical too, so that both sides of the comparison are written alike.
    const QString base = QDir(root.path()).canonicalPath();
    QVERIFY(QDir(base).mkpath("saves") && QDir(base).mkpath("scen"));
    // The files must really exist, because a dialog in the ExistingFile mode refuses to accept a
    // name that it can't find.
    QVERIFY(MakeFile(base + "/saves/Dinar01.vn2"));
    QVERIFY(MakeFile(base + "/scen/SceDat1.vn2"));
    // Takes the path by value because replace() changes it in place. A path without "@", such as a
    // bare name or an empty text, comes back unchanged.
    const auto at = [&base](QString path) { return path.replace(QStringLiteral("@"), base); };

    // Mode and accept mode start with values other than the expected ones, so the checks below
    // fail if the callback never filled them in.
    struct Seen {
        QString title, folder, suffix;
        QStringList filters, preselected;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
    } seen;
    const QString chosen = at(choose);
    WhenModal<QFileDialog>([&seen, chosen](QFileDialog* dialog) {
        seen.title = dialog->windowTitle();
        seen.folder = QDir(dialog->directory()).canonicalPath();
        seen.suffix = dialog->defaultSuffix();
        seen.filters = dialog->nameFilters();
        seen.preselected = dialog->selectedFiles();
        seen.mode = dialog->fileMode();
        seen.accept = dialog->acceptMode();
        if (chosen.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(chosen);
            // The whole path typed in: the dialog takes an absolute name as it stands, without
            // waiting for the listing of its folder, which selectFile starts in the background.
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(chosen);
            // Through QDialog, as the dialog's own button does: QFileDialog checks the file.
            static_cast<QDialog*>(dialog)->accept();
        }
    });

    OpenFileDialog dlg{"セーブファイル選択", SaveFilter, "vn2", at(fileName), at(initDir)};
    QtDialogs dialogs;
    QCOMPARE(dialogs.showOpen(nullptr, dlg), wantAccepted);

    // A chosen path comes back with the system's separator; a cancelled dialog leaves the name.
    QCOMPARE(dlg.fileName, wantAccepted ? QDir::toNativeSeparators(at(wantName)) : at(wantName));
    QCOMPARE(seen.title, QStringLiteral("セーブファイル選択"));
    QCOMPARE(seen.filters,
             (QStringList{"セーブファイル (Dinar*.vn2)", "シナリオファイル (SceDat*.vn2)"}));
    QCOMPARE(seen.suffix, QStringLiteral("vn2"));
    QCOMPARE(seen.mode, QFileDialog::ExistingFile);
    QCOMPARE(seen.accept, QFileDialog::AcceptOpen);
    QCOMPARE(seen.folder, at(wantFolder));
    // With no starting name there is no expected selection, so what the dialog reports in that
    // case is left unchecked.
    if (!wantPreselected.isEmpty())
        QCOMPARE(seen.preselected, QStringList{at(wantPreselected)});
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
