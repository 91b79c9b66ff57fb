// Message boxes and the open-file dialog behind one interface, so that tests can script them.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace vn2::platform {

// The open-file dialog's state. It lives as long as its owner and is kept between showings, so
// a cancelled dialog still holds the name chosen last time.
struct OpenFileDialog {
    QString title;
    QString filter; // "description|pattern|description|pattern"
    QString defaultExt;
    QString fileName;
    QString initDir;
};

// The buttons a question can offer; the answer is the button pressed.
enum class Answer { Yes, No, Write, Discard, Cancel };

// What a message reports, shown by its icon: a result, something to heed, or a failure.
enum class Severity { Information, Warning, Error };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal text with an OK button only, with the icon of its severity.
    virtual void message(QWidget* parent, const QString& text,
                         Severity severity = Severity::Information) = 0;
    // Modal open dialog. Accepted: sets dlg.fileName to the chosen path and returns true.
    // Cancelled: dlg.fileName keeps what it held, returns false.
    virtual bool showOpen(QWidget* parent, OpenFileDialog& dlg) = 0;
    // Modal dialog for a file to write, otherwise as showOpen; the dialog itself asks before
    // choosing a file that exists.
    virtual bool showSave(QWidget* parent, OpenFileDialog& dlg) = 0;
    // Modal question with these buttons, in this order. Escape, the close box and Enter answer
    // the last button, which is the one that changes nothing (No or Cancel): a key pressed in
    // passing never throws edits away.
    virtual Answer ask(QWidget* parent, const QString& text,
                       const std::vector<Answer>& buttons) = 0;
    // Shows a folder in the system's file manager.
    virtual void openFolder(QWidget* parent, const QString& folder) = 0;
    // Modal question whose answer is one of `choices` (the captions of its buttons, in this
    // order), with a キャンセル button after them: the index of the choice, or -1 for キャンセル,
    // which Escape, the close box and Enter answer too.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& choices) = 0;
};

// The real dialogs: QMessageBox and QFileDialog.
class QtDialogs : public Dialogs {
public:
    void message(QWidget* parent, const QString& text,
                 Severity severity = Severity::Information) override;
    bool showOpen(QWidget* parent, OpenFileDialog& dlg) override;
    bool showSave(QWidget* parent, OpenFileDialog& dlg) override;
    Answer ask(QWidget* parent, const QString& text, const std::vector<Answer>& buttons) override;
    void openFolder(QWidget* parent, const QString& folder) override;
    int choose(QWidget* parent, const QString& text, const QStringList& choices) override;
};

// For tests: records every showing and answers the open dialog from a queue, never blocking.
class ScriptedDialogs : public Dialogs {
public:
    QStringList messages;                     // every message text shown, in order
    std::vector<Severity> severities;         // the severity of each of them
    int openCount = 0;                        // how many times the open dialog was shown
    std::vector<OpenFileDialog> openRequests; // the dialog's state at each showing
    std::vector<OpenFileDialog> saveRequests; // the save dialog's state at each showing

    struct Question {
        QString text;
        std::vector<Answer> buttons;
    };
    std::vector<Question> questions; // every question asked, in order
    QStringList openedFolders;       // every folder shown in the file manager, in order
    struct Choice {
        QString text;
        QStringList choices;
    };
    std::vector<Choice> choices; // every choice asked for, in order

    void answerOpen(const QString& path); // the next showOpen accepts with this path
    void cancelOpen();                    // the next showOpen cancels
    void answerSave(const QString& path); // the next showSave accepts with this path
    // With nothing queued, showOpen cancels.
    void answerQuestion(Answer a); // the next ask answers this (it must be one of its buttons)
    // With nothing queued, ask answers its last button, the one that changes nothing.
    void answerChoice(int index); // the next choose answers this; -1 cancels
    // With nothing queued, choose cancels.

    void message(QWidget* parent, const QString& text,
                 Severity severity = Severity::Information) override;
    bool showOpen(QWidget* parent, OpenFileDialog& dlg) override;
    // With nothing queued, showSave cancels.
    bool showSave(QWidget* parent, OpenFileDialog& dlg) override;
    Answer ask(QWidget* parent, const QString& text, const std::vector<Answer>& buttons) override;
    void openFolder(QWidget* parent, const QString& folder) override;
    int choose(QWidget* parent, const QString& text, const QStringList& choices) override;

private:
    std::deque<std::optional<QString>> m_answers; // empty optional: cancel
    std::deque<Answer> m_questionAnswers;
    std::deque<int> m_choiceAnswers;
    std::deque<QString> m_saveAnswers;
};

// "desc|pattern|desc|pattern" in Qt's "desc (pattern);;desc (pattern)" form. Several patterns
// in one pair are separated by ";" on the way in and by blanks on the way out; a description
// that already ends with its pattern in parentheses keeps it once. A trailing description
// without a pattern is dropped.
QString QtFilterFromVb(const QString& filter);

} // namespace vn2::platform
