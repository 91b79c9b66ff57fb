// Choosing an interface font with Japanese glyphs of its own.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QRawFont>

#include <algorithm>

namespace vn2::platform {

namespace {

// A kana and a kanji of the captions.
bool holdsJapanese(const QFont& font) {
    // The font itself, not the one that would stand in for it with Japanese text.
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    return raw.isValid() && raw.supportsCharacter(U'ア') && raw.supportsCharacter(U'都');
}

// Japanese faces first (not another CJK region's forms of the same kanji), interface faces
// next, then the sans-serif (gothic) ones.
int preference(const QString& family) {
    if (family.contains(QLatin1String("JP")) || family.contains(QLatin1String("Japanese")))
        return 0;
    if (family.contains(QLatin1String("UI")))
        return 1;
    if (family.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) ||
        family.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
        return 2;
    return 3;
}

} // namespace

QFont JapaneseCapableFont(const QFont& base) {
#ifndef Q_OS_WIN
    // Elsewhere the system's fallback fonts are measured with the text they draw.
    return base;
#endif
    if (holdsJapanese(base))
        return base;
    QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    std::stable_sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return preference(a) < preference(b);
    });
    for (const QString& family : families) {
        if (family.startsWith(u'@') || !QFontDatabase::isSmoothlyScalable(family))
            continue; // vertical-writing faces and bitmap fonts
        QFont candidate = base;
        candidate.setFamilies({family});
        if (holdsJapanese(candidate))
            return candidate;
    }
    return base;
}

} // namespace vn2::platform
