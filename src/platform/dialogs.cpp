// Message boxes and the open-file dialog behind one interface, so that tests can script them.
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace vn2::platform {

namespace {
// The title of every message box: the program's name.
QString appTitle() {
    // Translated at each call, so a box opened after a language change gets the new title.
    return QCoreApplication::translate("vn2::platform::Dialogs", "ヴェルノア2エディタ");
}

// A box as narrow as a short text ("書込完了!!") leaves the title bar too little room for the
// title beside its icon and buttons, and the title is cut ("ヴェ…イタ"). A row of that width
// under the text keeps room for the title and four buttons of three text lines' width (a title
// bar's buttons are about that wide at any scale).
void WidenForTitle(QMessageBox& box) {
    // The width is given through the grid QMessageBox lays itself out in; with another kind of
    // layout the box keeps its natural width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QFontMetrics fm(box.font());
    // For a title 100 pixels wide and a line height of 16 this gives 100 + 4 * 3 * 16 = 292
    // pixels.
    const int width = fm.horizontalAdvance(box.windowTitle()) + 4 * 3 * fm.height();
    // The spacer has no height, so only the width changes. It goes in a new row below the existing
    // ones and spans the columns, so no single column is stretched; the grid owns it from here.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

// Turns "description|pattern" pairs into Qt's filter list. "Data
// (*.dat;*.bin)|*.dat;*.bin|All|*.*" becomes "Data (*.dat *.bin);;All (*.*)".
QString QtFilterFromVb(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList choices;
    // Two parts make one choice. A last description without a pattern is dropped, and an empty
    // filter, which splits into one empty part, gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString& pattern = parts[i + 1];
        const QString qtPattern = pattern.split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString shown = u'(' + pattern + u')';
        // Compared with the pattern as written, semicolons included, since that is how a
        // description repeats it. Left in, the pattern would stand twice in the choice.
        if (description.endsWith(shown))
            description = description.chopped(shown.size()).trimmed();
        if (description.isEmpty())
            choices.append(u'(' + qtPattern + u')');
        else
            choices.append(description + QStringLiteral(" (") + qtPattern + u')');
    }
    return choices.join(QStringLiteral(";;"));
}

// Modal: returns only once the user has closed the box.
void QtDialogs::message(QWidget* parent, const QString& text, Severity severity) {
    const QMessageBox::Icon icon = severity == Severity::Error     ? QMessageBox::Critical
                                   : severity == Severity::Warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
    QMessageBox box(icon, appTitle(), text, QMessageBox::Ok, parent);
    WidenForTitle(box);
    box.exec();
}

// Returns true with the chosen path in dlg.fileName; on cancel it returns false and leaves dlg as
// it was.
bool QtDialogs::showOpen(QWidget* parent, OpenFileDialog& dlg) {
    QFileDialog dialog(parent, dlg.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFilterFromVb(dlg.filter));
    dialog.setDefaultSuffix(dlg.defaultExt);
    // A file name with a folder opens in that folder; a bare name opens in initDir.
    if (!dlg.fileName.isEmpty()) {
        const QFileInfo file(dlg.fileName);
        // Both separators count, as a path may use '/' or the platform's own. For a bare name
        // absolutePath() would give the process's current folder, hence initDir instead.
        if (dlg.fileName.contains(u'/') || dlg.fileName.contains(QDir::separator()))
            dialog.setDirectory(file.absolutePath());
        else if (!dlg.initDir.isEmpty())
            dialog.setDirectory(dlg.initDir);
        // Only the name is selected, as the folder has been set above.
        dialog.selectFile(file.fileName());
    } else if (!dlg.initDir.isEmpty()) {
        dialog.setDirectory(dlg.initDir);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    // Qt reports paths with '/'; callers get the platform's separators.
    dlg.fileName = QDir::toNativeSeparators(chosen.first());
    return true;
}

// Same contract as showOpen, but AnyFile lets the user name a file that does not exist yet.
bool QtDialogs::showSave(QWidget* parent, OpenFileDialog& dlg) {
    QFileDialog dialog(parent, dlg.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QtFilterFromVb(dlg.filter));
    dialog.setDefaultSuffix(dlg.defaultExt);
    if (!dlg.initDir.isEmpty())
        dialog.setDirectory(dlg.initDir);
    // After setDirectory, so that a fileName with an absolute path can still move the dialog to
    // its own folder.
    if (!dlg.fileName.isEmpty())
        dialog.selectFile(dlg.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    dlg.fileName = QDir::toNativeSeparators(chosen.first());
    return true;
}

// The last entry of buttons doubles as the answer for Enter, Escape and closing the box, so
// callers put the answer that should win by default last.
Answer QtDialogs::ask(QWidget* parent, const QString& text, const std::vector<Answer>& buttons) {
    QMessageBox box(QMessageBox::Question, appTitle(), text, QMessageBox::NoButton, parent);
    // clickedButton() tells only which button was pressed, so each one is kept with its answer.
    std::vector<std::pair<QAbstractButton*, Answer>> added;
    for (const Answer a : buttons) {
        QString caption;
        // The role, not the order in buttons, decides where the platform places a button.
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
        switch (a) {
        case Answer::Yes:
            caption = QCoreApplication::translate("vn2::platform::Dialogs", "はい");
            role = QMessageBox::YesRole;
            break;
        case Answer::No:
            caption = QCoreApplication::translate("vn2::platform::Dialogs", "いいえ");
            role = QMessageBox::NoRole;
            break;
        case Answer::Write:
            caption = QCoreApplication::translate("vn2::platform::Dialogs", "書込");
            role = QMessageBox::AcceptRole;
            break;
        case Answer::Discard:
            caption = QCoreApplication::translate("vn2::platform::Dialogs", "破棄");
            role = QMessageBox::DestructiveRole;
            break;
        case Answer::Cancel:
            caption = QCoreApplication::translate("vn2::platform::Dialogs", "キャンセル");
            role = QMessageBox::RejectRole;
            break;
        }
        added.emplace_back(box.addButton(caption, role), a);
    }
    // With {Write, Discard, Cancel}, Escape or closing the box counts as a click on Cancel, so the
    // loop below finds it like any other click.
    if (!added.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(added.back().first));
        box.setEscapeButton(added.back().first);
    }
    WidenForTitle(box);
    box.exec();
    for (const auto& [button, a] : added)
        if (box.clickedButton() == button)
            return a;
    // Reached when the click matches no added button, as with an empty list, where the result is
    // Cancel.
    return buttons.empty() ? Answer::Cancel : buttons.back();
}

// Returns the index in choices of the button pressed, or -1 for cancel.
int QtDialogs::choose(QWidget* parent, const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, appTitle(), text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> added;
    for (const QString& choice : choices)
        added.push_back(box.addButton(choice, QMessageBox::AcceptRole));
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("vn2::platform::Dialogs", "キャンセル"),
                      QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    WidenForTitle(box);
    box.exec();
    // Matched by button, not caption, so two choices with equal text still give different indexes.
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i])
            return static_cast<int>(i);
    return -1;
}

// Answers are queued and used up in order, one per showOpen call.
void ScriptedDialogs::answerOpen(const QString& path) {
    m_answers.emplace_back(path);
}

// A queued cancel holds its place: path A, cancel, path B make three calls give A, false, B.
void ScriptedDialogs::cancelOpen() {
    m_answers.emplace_back(std::nullopt);
}

// Kept apart from the open answers, so a test may queue both without regard to how the calls
// interleave.
void ScriptedDialogs::answerSave(const QString& path) {
    m_saveAnswers.push_back(path);
}

void QtDialogs::openFolder(QWidget* parent, const QString& folder) {
    // A desktop without a file manager says nothing by itself.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        message(parent,
                QCoreApplication::translate("vn2::platform::Dialogs",
                                            "フォルダを開けませんでした。\n%1")
                    .arg(QDir::toNativeSeparators(folder)),
                Severity::Warning);
}

// Only records the folder; no file manager is started.
void ScriptedDialogs::openFolder(QWidget*, const QString& folder) {
    openedFolders << folder;
}

bool ScriptedDialogs::showSave(QWidget*, OpenFileDialog& dlg) {
    // Copied before fileName is overwritten, so a test sees what the caller asked for.
    saveRequests.push_back(dlg);
    if (m_saveAnswers.empty())
        return false;
    dlg.fileName = m_saveAnswers.front();
    m_saveAnswers.pop_front();
    return true;
}

// The two lists grow together: severities[i] belongs to messages[i].
void ScriptedDialogs::message(QWidget*, const QString& text, Severity severity) {
    messages.append(text);
    severities.push_back(severity);
}

bool ScriptedDialogs::showOpen(QWidget*, OpenFileDialog& dlg) {
    // Counts calls that end in a cancel too.
    ++openCount;
    openRequests.push_back(dlg);
    if (m_answers.empty())
        return false;
    // A copy, since pop_front destroys the queued element.
    const std::optional<QString> answer = m_answers.front();
    m_answers.pop_front();
    if (!answer)
        return false;
    dlg.fileName = *answer;
    return true;
}

void ScriptedDialogs::answerQuestion(Answer a) {
    m_questionAnswers.push_back(a);
}

// With no answer queued it gives the last button, as Escape does in the real box.
Answer ScriptedDialogs::ask(QWidget*, const QString& text, const std::vector<Answer>& buttons) {
    questions.push_back({text, buttons});
    const Answer fallback = buttons.empty() ? Answer::Cancel : buttons.back();
    if (m_questionAnswers.empty())
        return fallback;
    const Answer a = m_questionAnswers.front();
    // Used up even when it is not on offer: a queued Yes for {Write, Cancel} gives Cancel, and the
    // next question takes the next answer.
    m_questionAnswers.pop_front();
    // A scripted answer the question does not offer is a fault in the test: answer safely.
    return std::find(buttons.begin(), buttons.end(), a) != buttons.end() ? a : fallback;
}

void ScriptedDialogs::answerChoice(int index) {
    m_choiceAnswers.push_back(index);
}

int ScriptedDialogs::choose(QWidget*, const QString& text, const QStringList& offered) {
    choices.push_back({text, offered});
    if (m_choiceAnswers.empty())
        return -1;
    // With three choices offered, 0 to 2 pass through; 3 or a negative index gives -1.
    const int a = m_choiceAnswers.front();
    m_choiceAnswers.pop_front();
    // A scripted answer the question does not offer is a fault in the test: cancel.
    return a >= 0 && a < offered.size() ? a : -1;
}

} // namespace vn2::platform
