// The language the editor starts in, from the environment a user starts it in and the choice
// kept in its settings file: the editor (a stand-in that prints its window's texts) is run as a
// process under each LANG, since the system's languages are read once per process.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestStartLanguage : public QObject {
    Q_OBJECT
private slots:
    void startsInTheRightLanguage_data();
    void startsInTheRightLanguage();
};

namespace {
// The window's texts as the probe prints them: caption, tabs, buttons, menus, Qt's "Cancel".
const QStringList Japanese{"ヴェルノア2エディタ",
                           "都市データ",
                           "騎士データ",
                           "その他",
                           "書込",
                           "再読込",
                           "閉じる",
                           "ファイル",
                           "編集",
                           "表示",
                           "ヘルプ",
                           "キャンセル"};
const QStringList English{"Vernoa 2 Editor", "Cities", "Knights", "Other", "Write", "Reload",
                          "Close",           "File",   "Edit",    "View",  "Help",  "Cancel"};
} // namespace

void TestStartLanguage::startsInTheRightLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language"); // LANGUAGE, the list of languages before LANG
    QTest::addColumn<QString>("stored");   // "Language" in the settings file; empty: none
    QTest::addColumn<bool>("english");
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << ""
                           << "" << true;
    QTest::newRow("en_GB") << "en_GB.UTF-8"
                           << ""
                           << "" << true;
    QTest::newRow("ja_JP, as today") << "ja_JP.UTF-8"
                                     << ""
                                     << "" << false;
    QTest::newRow("C.UTF-8, as today") << "C.UTF-8"
                                       << ""
                                       << "" << false;
    QTest::newRow("POSIX, as today") << "POSIX"
                                     << ""
                                     << "" << false;
    QTest::newRow("German: Japanese") << "de_DE.UTF-8"
                                      << ""
                                      << "" << false;
    QTest::newRow("LANGUAGE English first") << "ja_JP.UTF-8"
                                            << "en:ja"
                                            << "" << true;
    QTest::newRow("LANGUAGE Japanese first") << "en_US.UTF-8"
                                             << "ja:en"
                                             << "" << false;
    QTest::newRow("ja_JP, English chosen") << "ja_JP.UTF-8"
                                           << ""
                                           << "en" << true;
    QTest::newRow("C, English chosen") << "C.UTF-8"
                                       << ""
                                       << "en" << true;
    QTest::newRow("en_US, Japanese chosen") << "en_US.UTF-8"
                                            << ""
                                            << "ja" << false;
    QTest::newRow("en_US, system chosen") << "en_US.UTF-8"
                                          << ""
                                          << "system" << true;
}

void TestStartLanguage::startsInTheRightLanguage() {
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, stored);
    QFETCH(bool, english);
#ifdef Q_OS_WIN
    if (stored.isEmpty() || stored == QLatin1String("system"))
        QSKIP("Windows takes the system's language from the user's settings, not from LANG or "
              "LANGUAGE: only a choice in the settings file can decide it here");
#endif
    // A copy of its own, so that its settings file beside it is this test's.
    QTemporaryDir dir;
    const QString probe = dir.filePath(QStringLiteral("langprobe"));
    QVERIFY(QFile::copy(QStringLiteral(VN2_LANGPROBE), probe));
    if (!stored.isEmpty()) {
        QFile ini(dir.filePath(QStringLiteral("langprobe.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[AppSetting]\r\nLanguage=" + stored.toLatin1() + "\r\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    if (!language.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), language);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    // As text: lines end in "\r\n" on Windows.
    p.start(probe, {}, QIODevice::ReadOnly | QIODevice::Text);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, english ? English : Japanese);
}

QTEST_GUILESS_MAIN(TestStartLanguage)
#include "tst_startlanguage.moc"
