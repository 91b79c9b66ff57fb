// Which language the interface speaks: the system's first interface language, the user's choice
// kept in the settings file, and the English texts built into the program.
#include "language/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "settings/settings.h"

namespace vn2 {

// Each slot ending in _data fills a table of rows, and the slot of the same name runs once per row
// and takes its values with QFETCH. The language lists are passed in, so the machine's own locale
// has no part in those results. StartupLanguage is asked only while an explicit choice is stored,
// for the same reason.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void systemLanguage_data();
    void systemLanguage();
    void choiceOverridesSystem_data();
    void choiceOverridesSystem();
    void choiceText_data();
    void choiceText();
    void storedChoice();
    void englishTexts();
};

void TestLanguage::systemLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("english");
    // As QLocale::uiLanguages() gives them under each LANG (and LANGUAGE, which comes first).
    QTest::newRow("en_US") << QStringList{"en-US", "en-Latn-US", "en"} << true;
    QTest::newRow("en_GB") << QStringList{"en-GB", "en-Latn-GB"} << true;
    QTest::newRow("en alone") << QStringList{"en"} << true;
    QTest::newRow("underscore form") << QStringList{"en_AU"} << true;
    QTest::newRow("ja_JP") << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << false;
    QTest::newRow("C and POSIX") << QStringList{"C"} << false;
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("German") << QStringList{"de-DE", "de-Latn-DE"} << false;
    // Only the first entry decides: Japanese before English is not English, and the next row turns
    // the order round.
    QTest::newRow("English second") << QStringList{"ja-JP", "en-US"} << false;
    QTest::newRow("English first of several") << QStringList{"en", "ja"} << true;
    // The code eno begins with the letters en but names another language, so a plain prefix test
    // would fail here.
    QTest::newRow("a language starting with en") << QStringList{"eno"} << false;
}

void TestLanguage::systemLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, english);
    QCOMPARE(SystemLanguage(uiLanguages) == Language::English, english);
    // The choice System must add nothing of its own: it gives the same answer as SystemLanguage
    // for every row.
    QCOMPARE(ChooseLanguage(LanguageChoice::System, uiLanguages) == Language::English, english);
}

void TestLanguage::choiceOverridesSystem_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    for (const QStringList& l : {QStringList{"en-US"}, QStringList{"ja-JP"}, QStringList{"C"}})
        QTest::newRow(qPrintable(l.first())) << l;
}

// Both explicit choices are tried against each list, so at least one of them differs from what the
// system asks for.
void TestLanguage::choiceOverridesSystem() {
    QFETCH(QStringList, uiLanguages);
    QCOMPARE(ChooseLanguage(LanguageChoice::Japanese, uiLanguages), Language::Japanese);
    QCOMPARE(ChooseLanguage(LanguageChoice::English, uiLanguages), Language::English);
}

void TestLanguage::choiceText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("choice");
    QTest::newRow("ja") << "ja" << int(LanguageChoice::Japanese);
    QTest::newRow("en") << "en" << int(LanguageChoice::English);
    QTest::newRow("system") << "system" << int(LanguageChoice::System);
    // Case and surrounding blanks do not count: " EN " is read as English.
    QTest::newRow("upper case, blanks") << " EN " << int(LanguageChoice::English);
    QTest::newRow("empty") << "" << int(LanguageChoice::System);
    // A text that is no known choice falls back to System, as the empty one does.
    QTest::newRow("unknown") << "fr" << int(LanguageChoice::System);
}

void TestLanguage::choiceText() {
    QFETCH(QString, text);
    QFETCH(int, choice);
    QCOMPARE(int(ParseLanguageChoice(text)), choice);
    // The way back is tested from the expected choice, not from the row's text: for "fr" it is
    // System that is turned into text and read again.
    QCOMPARE(ParseLanguageChoice(LanguageChoiceText(LanguageChoice(choice))),
             LanguageChoice(choice));
}

// The key goes beside the existing ones and leaves their form alone; System takes it away again.
void TestLanguage::storedChoice() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vn2edit.ini"));
    // AppSetting is the last section, so a key added to it lands at the very end of the file. The
    // empty SaveFile and the CRLF line ends must come through byte for byte.
    const QByteArray before = "[WindowPosition]\r\nLeft=1200\r\nTop=900\r\n"
                              "[AppSetting]\r\nmode=7\r\nSaveFile=\r\n";
    {
        // The block closes the file, so its bytes are on disk before SettingsFile reads them.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    SettingsFile ini(path);
    QCOMPARE(StoredLanguageChoice(ini), LanguageChoice::System);
    StoreLanguageChoice(ini, LanguageChoice::English);
    QVERIFY(ini.save());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before + "Language=en\r\n");
    // The same QFile is opened again at the end, which fails on one still open.
    f.close();
    QCOMPARE(StartupLanguage(path), Language::English);

    // A fresh SettingsFile has to get the choice from the disk, not from what ini still holds in
    // memory.
    SettingsFile again(path);
    QCOMPARE(StoredLanguageChoice(again), LanguageChoice::English);
    StoreLanguageChoice(again, LanguageChoice::Japanese);
    QVERIFY(again.save());
    QCOMPARE(StartupLanguage(path), Language::Japanese);
    SettingsFile third(path);
    StoreLanguageChoice(third, LanguageChoice::System);
    QVERIFY(third.save());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // System is stored as no key at all, so the file is again exactly what it was at first.
    QCOMPARE(f.readAll(), before);
}

// The English texts are in the program: a text of the window in English, Japanese without them.
void TestLanguage::englishTexts() {
    const char* context = "vn2::frmMain";
    // With no translator installed, translate returns the source text, which is the Japanese one.
    QCOMPARE(QCoreApplication::translate(context, "言語"), QStringLiteral("言語"));
    QTranslator english;
    QVERIFY(LoadEnglishTexts(english));
    QVERIFY(QCoreApplication::installTranslator(&english));
    QCOMPARE(QCoreApplication::translate(context, "言語"), QStringLiteral("Language"));
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(QCoreApplication::translate(context, "言語"), QStringLiteral("言語"));
}

} // namespace vn2

// Translators need an application object but no window, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(vn2::TestLanguage)
#include "tst_language.moc"
