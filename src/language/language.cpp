// The language rule and the translators; the English texts come from translations/vn2edit_en.ts.
#include "language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vn2 {

namespace {
// Resolves which of the two interface languages applies and attaches the matching translators to
// the application. A choice parsed from text is settled by ChooseLanguage, which asks the system's
// language list only when the choice is System. InstallTranslations then acts on the result and
// records it in g_installed, the one piece of shared state, which InstalledLanguage reads back.
Language g_installed = Language::Japanese;

// Qt's own texts (the standard dialogs' buttons) in the language, from Qt's translations folder
// (beside the program on Windows, by its qt.conf).
bool installQt(QCoreApplication& app, const QLocale& locale) {
    // Installing a translator does not hand over its ownership; the application as parent keeps it
    // alive as long as texts are looked up.
    auto* qt = new QTranslator(&app);
    if (!qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}
} // namespace

QString LanguageChoiceText(LanguageChoice choice) {
    switch (choice) {
    case LanguageChoice::Japanese:
        return QStringLiteral("ja");
    case LanguageChoice::English:
        return QStringLiteral("en");
    case LanguageChoice::System:
        break;
    }
    return QStringLiteral("system");
}

LanguageChoice ParseLanguageChoice(const QString& text) {
    // " JA " reads as Japanese, while "ja-JP" matches neither code and falls through to System.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0)
        return LanguageChoice::Japanese;
    if (t.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return LanguageChoice::English;
    return LanguageChoice::System;
}

Language SystemLanguage(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return Language::Japanese;
    // "en", "en-US", "en_GB"; the C locale's "C" is no English.
    const QString first = uiLanguages.first();
    // The separator is part of each prefix, so a longer code that merely begins with the same
    // letters, such as "enm", does not count as English.
    const bool english = first.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
                         first.startsWith(QLatin1String("en-"), Qt::CaseInsensitive) ||
                         first.startsWith(QLatin1String("en_"), Qt::CaseInsensitive);
    return english ? Language::English : Language::Japanese;
}

Language ChooseLanguage(LanguageChoice choice, const QStringList& uiLanguages) {
    switch (choice) {
    case LanguageChoice::Japanese:
        return Language::Japanese;
    case LanguageChoice::English:
        return Language::English;
    case LanguageChoice::System:
        break;
    }
    return SystemLanguage(uiLanguages);
}

Language ChooseLanguage(LanguageChoice choice) {
    return ChooseLanguage(choice, QLocale::system().uiLanguages());
}

bool InstallTranslations(QCoreApplication& app, Language language) {
    // Recorded before any loading, so InstalledLanguage answers English even when the English
    // texts fail to load and false is returned.
    g_installed = language;
    if (language == Language::Japanese) {
        installQt(app, QLocale(QLocale::Japanese, QLocale::Japan));
        return true;
    }
    installQt(app, QLocale(QLocale::English, QLocale::UnitedStates));
    // Qt asks the translator installed last first, so ours, coming after Qt's, wins where both
    // know a text.
    auto* ours = new QTranslator(&app);
    if (!LoadEnglishTexts(*ours)) {
        delete ours;
        return false;
    }
    return QCoreApplication::installTranslator(ours);
}

bool LoadEnglishTexts(QTranslator& translator) {
    return translator.load(QStringLiteral(":/i18n/vn2edit_en.qm"));
}

Language InstalledLanguage() {
    return g_installed;
}

} // namespace vn2
