// editrace: the editor as racetest plays it beside the game. Opens SAVE in the real main window
// (its dialogs scripted: every question answered with the button that changes nothing), sets
// every knight's Hp as patch A of racetest does, puts the file as the write would leave it into
// OURS, and presses 書込. Prints one line: "written" or "refused: MESSAGE", then "; edits kept"
// when the edits and their undo steps are still in the document. Exits 0 when it said written.
//
//   editrace SAVE OURS
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "datafile/datafile.h"
#include "datafile/schema.h"
#include "mainwindow/frmmain.h"
#include "platform/dialogs.h"

using namespace vn2;

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString save = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings;
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, settings.filePath(QStringLiteral("vn2edit.ini")));
    w.Load(save);
    Document& doc = w.document();
    std::vector<FieldChange> changes;
    const int hp = SchemaOf(RecordKind::Knight).fieldIndex("Hp");
    for (int k = 0; k < 247; ++k)
        changes.push_back({{RecordKind::Knight, k, hp}, FieldValue(k % 900 + 2)});
    if (doc.setFields(changes, QStringLiteral("race")) == 0)
        return 2;
    // The file as this write leaves it: what it read, with the fields over it.
    QFile in(save);
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    QByteArray ours = in.readAll();
    in.close();
    for (const Patch& p : EncodeDataFile(doc.model()))
        ours.replace(p.offset, p.bytes.size(), p.bytes);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ours) != ours.size())
        return 2;
    out.close();
    const int shown = int(dialogs.messages.size());
    const bool written = w.Write();
    QString said = written ? QStringLiteral("written") : QStringLiteral("refused:");
    for (qsizetype i = shown; i < dialogs.messages.size(); ++i)
        if (!written || dialogs.messages[i] != QStringLiteral("書込完了!!"))
            said += u' ' + QString(dialogs.messages[i]).replace(u'\n', u' ');
    for (const auto& q : dialogs.questions)
        said += QStringLiteral(" [asked: %1]").arg(QString(q.text).replace(u'\n', u' '));
    if (doc.hasUnwrittenEdits() && doc.canUndo())
        said += QStringLiteral("; edits kept");
    std::printf("%s\n", said.toUtf8().constData());
    return written ? 0 : 1;
}
