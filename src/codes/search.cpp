// Folding of texts for the search.
#include "codes/search.h"

namespace vn2 {

namespace {

// Hiragana and katakana are 0x60 apart from ぁ/ァ to ゖ/ヶ, and for the iteration marks ゝゞ/ヽヾ.
constexpr char16_t KanaDistance = 0x60;

bool IsHiraganaWithKatakana(char16_t c) {
    return (c >= u'\u3041' && c <= u'\u3096') || c == u'\u309D' || c == u'\u309E';
}

} // namespace

QString SearchKey(const QString& text) {
    // Compatibility composition makes full-width letters and digits ASCII and half-width katakana
    // full-width, joining a half-width voiced mark to its kana.
    QString key = text.normalized(QString::NormalizationForm_KC);
    for (QChar& c : key) {
        const char16_t u = c.unicode();
        if (IsHiraganaWithKatakana(u))
            c = QChar(static_cast<char16_t>(u + KanaDistance));
    }
    return key.toCaseFolded();
}

bool SearchMatches(const QString& text, const QString& query) {
    return SearchKeyMatches(SearchKey(text), SearchKey(query));
}

} // namespace vn2
