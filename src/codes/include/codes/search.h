// The search of the record lists and the table: a name matches a part typed anywhere in it.
#pragma once

#include <QString>

namespace vn2 {

// The form in which the search compares texts: full-width and half-width forms alike (ＡＢＣ and
// ABC, ｶﾞ and ガ), hiragana as katakana, letter case folded.
QString SearchKey(const QString& text);

// Whether `text` holds `query` anywhere, both compared by SearchKey. An empty query matches
// every text.
bool SearchMatches(const QString& text, const QString& query);

// Whether a text already in SearchKey form holds the query, also in that form: for lists that
// fold their entries once.
inline bool SearchKeyMatches(const QString& textKey, const QString& queryKey) {
    return queryKey.isEmpty() || textKey.contains(queryKey);
}

} // namespace vn2
