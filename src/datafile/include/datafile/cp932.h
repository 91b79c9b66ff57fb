// Code page 932 (Shift_JIS as Windows writes it), the game's character set, strict both ways: the
// one place that turns its bytes into text and back, for names and for tables alike.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace vn2 {

// The text of `bytes`; none when a byte sequence is no character of the code page. A byte below
// 0x80 is the ASCII character of that value.
std::optional<QString> DecodeCp932(QByteArrayView bytes);

// The bytes of `text`; none when a character has no bytes that read back as that same character
// (U+F86F would be written as 87 82, which reads as "№"), or is a control character other than
// TAB, LF and CR (the converter writes U+001A as 0x7F).
std::optional<QByteArray> EncodeCp932(QStringView text);

// The first character of `text` (a surrogate pair taken whole) that EncodeCp932 refuses; empty
// when there is none.
QString FirstUnwritable(QStringView text);

// A character that input methods type for one the code page has under another code point
// ("〜" U+301C for "～" U+FF5E), and the code page's own.
struct LookAlike {
    QChar typed;
    QChar written;
};

// `text` with each look-alike in the code page's own form; `replaced`, when given, gets each
// look-alike found, once, in the order met.
QString CodePageForm(const QString& text, std::vector<LookAlike>* replaced = nullptr);

} // namespace vn2
