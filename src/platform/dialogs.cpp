// Message boxes and the open-file dialog behind one interface, so that tests can script them.
#include "platform/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace vn2::platform {

namespace {
const QString AppTitle = QStringLiteral("ヴェルノア2エディタ");
}

QString QtFilterFromVb(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList choices;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString& pattern = parts[i + 1];
        const QString qtPattern = pattern.split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString shown = u'(' + pattern + u')';
        if (description.endsWith(shown))
            description = description.chopped(shown.size()).trimmed();
        if (description.isEmpty())
            choices.append(u'(' + qtPattern + u')');
        else
            choices.append(description + QStringLiteral(" (") + qtPattern + u')');
    }
    return choices.join(QStringLiteral(";;"));
}

void QtDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, AppTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogs::showOpen(QWidget* parent, OpenFileDialog& dlg) {
    QFileDialog dialog(parent, dlg.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFilterFromVb(dlg.filter));
    dialog.setDefaultSuffix(dlg.defaultExt);
    // A file name with a folder opens in that folder; a bare name opens in initDir.
    if (!dlg.fileName.isEmpty()) {
        const QFileInfo file(dlg.fileName);
        if (dlg.fileName.contains(u'/') || dlg.fileName.contains(QDir::separator()))
            dialog.setDirectory(file.absolutePath());
        else if (!dlg.initDir.isEmpty())
            dialog.setDirectory(dlg.initDir);
        dialog.selectFile(file.fileName());
    } else if (!dlg.initDir.isEmpty()) {
        dialog.setDirectory(dlg.initDir);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    dlg.fileName = QDir::toNativeSeparators(chosen.first());
    return true;
}

void ScriptedDialogs::answerOpen(const QString& path) {
    answers_.emplace_back(path);
}

void ScriptedDialogs::cancelOpen() {
    answers_.emplace_back(std::nullopt);
}

void ScriptedDialogs::message(QWidget*, const QString& text) {
    messages.append(text);
}

bool ScriptedDialogs::showOpen(QWidget*, OpenFileDialog& dlg) {
    ++openCount;
    openRequests.push_back(dlg);
    if (answers_.empty())
        return false;
    const std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    if (!answer)
        return false;
    dlg.fileName = *answer;
    return true;
}

} // namespace vn2::platform
