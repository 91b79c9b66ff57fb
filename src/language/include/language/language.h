// The language of the interface: Japanese, the designed one, or English, chosen from the system's
// first interface language or by the user, and the translators that speak it.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace vn2 {

enum class Language { Japanese, English };

// What the user chose under 表示 → 言語; System follows the system's first interface language.
enum class LanguageChoice { System, Japanese, English };

// The choice as the settings file keeps it: "system", "ja", "en". Anything else reads as System.
QString LanguageChoiceText(LanguageChoice choice);
LanguageChoice ParseLanguageChoice(const QString& text);

// English when the first of `uiLanguages` (QLocale::uiLanguages(), best first) is English;
// Japanese for every other language and for none (the C and POSIX locales).
Language SystemLanguage(const QStringList& uiLanguages);
// The language a choice gives on a system with these interface languages.
Language ChooseLanguage(LanguageChoice choice, const QStringList& uiLanguages);
// The same on this system.
Language ChooseLanguage(LanguageChoice choice);

// Installs the translators for `language`: for English our own English texts (built into the
// program) and Qt's English; for Japanese Qt's Japanese, so the standard dialogs match. Returns
// false when our translation could not be loaded (Qt's own may be missing without harm: its
// dialogs then stay in Qt's English). Called once, before any interface text is made.
bool InstallTranslations(QCoreApplication& app, Language language);

// Loads our English texts into `translator`; false when they cannot be loaded.
bool LoadEnglishTexts(QTranslator& translator);

// The language installed last by InstallTranslations; Japanese before any.
Language InstalledLanguage();

} // namespace vn2
