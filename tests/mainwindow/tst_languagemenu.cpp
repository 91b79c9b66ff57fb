// 表示 → 言語: the choice is checked in the menu, kept in the settings file at the close and taken
// by the next start; a change of language is said, since it shows only at the next start.
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "language/language.h"
#include "mainwindow/frmmain.h"
#include "settings/settings.h"

using namespace vn2;

// Each test plays several program starts by making, loading, closing and destroying windows one
// after another on the same settings file. The inner blocks end a window's life before the file is
// read or the next start begins.
class TestLanguageMenu : public QObject {
    Q_OBJECT
private slots:
    void choiceIsRememberedAndTakenAtTheNextStart();
    void choosingNothingNewWritesNothing();
};

namespace {
// A file that cannot be opened reads as empty. The bytes are taken unconverted so that the CRLF
// line ends can be checked too.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Ends the test program when the action does not exist, so the result is never null and callers
// use it without a check.
QAction* action(QWidget& w, const char* name) {
    auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}
} // namespace

void TestLanguageMenu::choiceIsRememberedAndTakenAtTheNextStart() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    // An unrelated key is written first, to show further down that saving the language leaves the
    // other settings as they were.
    QVERIFY(
        SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("mode"), QStringLiteral("7")));
    // This test runs in Japanese (no translator installed).
    QCOMPARE(InstalledLanguage(), Language::Japanese);
    // Shared by the three starts below, so its message count runs on from one window to the next.
    platform::ScriptedDialogs dialogs;
    {
        frmMain w(dialogs, ini);
        w.Load();
        auto* menu = w.findChild<QMenu*>(QStringLiteral("language"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("言語"));
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{"日本語", "English", "システムに従う"}));
        // With no language in the settings file, following the system is the choice shown.
        QVERIFY(action(w, "languageSystem")->isChecked());
        action(w, "languageEnglish")->trigger();
        QVERIFY(action(w, "languageEnglish")->isChecked());
        QVERIFY(!action(w, "languageSystem")->isChecked());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().contains(QStringLiteral("次回の起動から英語")),
                 qPrintable(dialogs.messages.first()));
        // The choice reaches the file at the close, so the bytes are checked only after this
        // block.
        w.close();
    }
    QVERIFY2(fileBytes(ini).contains("Language=en\r\n"), fileBytes(ini).constData());
    QVERIFY2(fileBytes(ini).contains("mode=7\r\n"), fileBytes(ini).constData());
    QCOMPARE(StartupLanguage(ini), Language::English);
    {
        frmMain w(dialogs, ini);
        w.Load();
        QVERIFY(action(w, "languageEnglish")->isChecked());
        // Back to Japanese, the language shown now: nothing to say.
        action(w, "languageJapanese")->trigger();
        // Still the one message from the first start: English was chosen then but never shown, so
        // going back to Japanese changes nothing the user sees.
        QCOMPARE(dialogs.messages.size(), 1);
        w.close();
    }
    QVERIFY2(fileBytes(ini).contains("Language=ja\r\n"), fileBytes(ini).constData());
    QCOMPARE(StartupLanguage(ini), Language::Japanese);
    {
        frmMain w(dialogs, ini);
        w.Load();
        QVERIFY(action(w, "languageJapanese")->isChecked());
        action(w, "languageSystem")->trigger();
        w.close();
    }
    // Following the system is stored as no Language key at all, not as a value of its own.
    QVERIFY2(!fileBytes(ini).contains("Language"), fileBytes(ini).constData());
}

void TestLanguageMenu::choosingNothingNewWritesNothing() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, ini);
    w.Load();
    // A first run and close lets the program write whatever it writes in any case. Those bytes are
    // the baseline, so a difference later can come only from the menu choice.
    w.close();
    const QByteArray before = fileBytes(ini);
    {
        frmMain again(dialogs, ini);
        again.Load();
        // This choice is already the checked one. Triggering it must neither add a key nor give a
        // message.
        action(again, "languageSystem")->trigger();
        again.close();
    }
    QCOMPARE(fileBytes(ini), before);
    QVERIFY(dialogs.messages.isEmpty());
}

QTEST_MAIN(TestLanguageMenu)
#include "tst_languagemenu.moc"
