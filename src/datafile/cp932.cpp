// Code page 932 through the converter "windows-31j", with what the converter gets wrong put right.
#include "datafile/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace vn2 {

namespace {

constexpr const char* Converter = "windows-31j";

// The converter swaps three control characters (0x1A reads as U+001C, 0x1C as U+007F, 0x7F as
// U+001A); ASCII is ASCII in the code page.
QChar asciiAsIs(QChar c) {
    switch (c.unicode()) {
    case 0x1C:
        return QChar(0x1A);
    case 0x7F:
        return QChar(0x1C);
    case 0x1A:
        return QChar(0x7F);
    default:
        return c;
    }
}

bool writableAscii(QChar c) {
    return c.unicode() >= 0x20 ? c.unicode() != 0x7F : c == u'\t' || c == u'\n' || c == u'\r';
}

// A run of characters above ASCII: its bytes when they read back as the same characters.
std::optional<QByteArray> encodeWide(QStringView run) {
    QStringEncoder encoder(Converter, QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(run);
    if (encoder.hasError())
        return std::nullopt;
    QStringDecoder decoder(Converter, QStringDecoder::Flag::Stateless);
    const QString back = decoder.decode(bytes);
    if (decoder.hasError() || back != run)
        return std::nullopt;
    return bytes;
}

constexpr LookAlike LookAlikes[] = {
    {QChar(0x301C), QChar(0xFF5E)}, // 〜 WAVE DASH: ～
    {QChar(0x2212), QChar(0xFF0D)}, // − MINUS SIGN: －
    {QChar(0x2016), QChar(0x2225)}, // ‖ DOUBLE VERTICAL LINE: ∥
    {QChar(0x00A2), QChar(0xFFE0)}, // ¢: ￠
    {QChar(0x00A3), QChar(0xFFE1)}, // £: ￡
    {QChar(0x00AC), QChar(0xFFE2)}, // ¬: ￢
};

} // namespace

std::optional<QString> DecodeCp932(QByteArrayView bytes) {
    QStringDecoder decoder(Converter, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // Without an error, these code points come from single ASCII bytes only.
    for (QChar& c : text)
        if (c.unicode() < 0x80)
            c = asciiAsIs(c);
    return text;
}

std::optional<QByteArray> EncodeCp932(QStringView text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].unicode() < 0x80) {
            if (!writableAscii(text[i]))
                return std::nullopt;
            out += static_cast<char>(text[i].unicode());
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].unicode() >= 0x80)
            ++end;
        const std::optional<QByteArray> wide = encodeWide(text.sliced(i, end - i));
        if (!wide)
            return std::nullopt;
        out += *wide;
        i = end;
    }
    return out;
}

QString FirstUnwritable(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(i, len);
        if (!EncodeCp932(character))
            return character.toString();
        i += len - 1;
    }
    return {};
}

QString CodePageForm(const QString& text, std::vector<LookAlike>* replaced) {
    QString out = text;
    for (QChar& c : out) {
        const auto* at = std::find_if(std::begin(LookAlikes), std::end(LookAlikes),
                                      [c](const LookAlike& l) { return l.typed == c; });
        if (at == std::end(LookAlikes))
            continue;
        if (replaced && std::none_of(replaced->begin(), replaced->end(),
                                     [at](const LookAlike& l) { return l.typed == at->typed; }))
            replaced->push_back(*at);
        c = at->written;
    }
    return out;
}

} // namespace vn2
