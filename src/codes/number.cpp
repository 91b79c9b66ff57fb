// Number text helpers of the up-down field: parser, formatter and full-width folding.
#include "codes/number.h"

#include <algorithm>

#include <cmath>
#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace vn2 {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The whole text is [+-]? (digits [. [digits]] | . digits) ([eE] [+-]? digits)?, in ASCII digits
// only: the locale's own digits, separators and signs are not numbers here.
bool isNumberText(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto sign = [&] {
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
    };
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && isAsciiDigit(t[i]))
            ++i;
        return i - from;
    };
    sign();
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < n && t[i] == u'.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        sign();
        if (digits() == 0)
            return false;
    }
    return i == n;
}

} // namespace

std::optional<double> ParseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (!isNumberText(t))
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // toDouble also reports underflow as failure; a tiny decimal is still a number (about 0),
    // while one beyond the double range has no value to give.
    if (!std::isfinite(v))
        return std::nullopt;
    if (!ok && v != 0.0)
        return std::nullopt;
    return v;
}

QString FormatNumber(double v) {
    if (v == 0.0)
        v = 0.0; // no "-0"
    return QString::number(v, 'g', 15);
}

namespace {

const icu::Transliterator* narrower() {
    static const std::unique_ptr<icu::Transliterator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString(u"Fullwidth-Halfwidth"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            t.reset();
        return t;
    }();
    return instance.get();
}

} // namespace

QString NarrowForm(const QString& text) {
    // Every character with a half-width form lies at U+2190 or above; below that the text is
    // its own narrow form, and the transliterator, slow to create, is not needed.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x2000; }))
        return text;
    const icu::Transliterator* t = narrower();
    if (t == nullptr)
        return text;
    icu::UnicodeString u(reinterpret_cast<const char16_t*>(text.utf16()),
                         static_cast<int32_t>(text.size()));
    t->transliterate(u);
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

QString AsciiDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(static_cast<char16_t>(u'0' + (c.unicode() - 0xFF10)));
    }
    return out;
}

} // namespace vn2
