// Locale-independent reading, writing and narrowing of number texts: the number fields and the
// CSV import read a number alike.
#pragma once

#include <QString>
#include <optional>

namespace vn2 {

// The number of a text that is, apart from leading and trailing blanks, an optionally signed
// decimal with an optional fraction and exponent ("12", "-5", "1.", ".5", "1e3"); nothing for
// anything else, including numbers too large for a double.
std::optional<double> ParseNumber(const QString& text);

// The shortest decimal form with at most 15 significant digits, "." as the point, no separators,
// no point for whole numbers; very large or very small magnitudes use an exponent ("1e+20").
QString FormatNumber(double v);

// Full-width characters replaced by their half-width forms (ASCII, blanks, katakana).
QString NarrowForm(const QString& text);

// The full-width digits U+FF10 to U+FF19 replaced by ASCII digits; everything else unchanged.
QString AsciiDigits(const QString& text);

} // namespace vn2
