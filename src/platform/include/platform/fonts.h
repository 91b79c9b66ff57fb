// The interface font: one that holds the Japanese glyphs itself.
#pragma once

#include <QFont>

namespace vn2::platform {

// `base` when its own glyphs cover Japanese; otherwise the same font of an installed family that
// does, on Windows. A font without them draws kana and kanji from a fallback font whose glyphs
// reach above the lines the base font measures, so that a frame's title loses its top.
QFont JapaneseCapableFont(const QFont& base);

} // namespace vn2::platform
