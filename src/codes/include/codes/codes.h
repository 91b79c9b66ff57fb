// The fixed name tables of ranks, states, classes and countries, and their lookups.
#pragma once

#include <QString>

#include <array>
#include <string_view>

namespace vn2 {

// A code is the entry's position in its table.
inline constexpr std::array<std::u16string_view, 18> ChiiNames{
    u"国王", u"摂政",   u"騎士団長", u"大神官", u"騎士",   u"神官", u"巫女", u"評議長", u"傭兵隊長",
    u"傭兵", u"評議員", u"大神官2",  u"長老",   u"四賢者", u"賢者", u"族長", u"兵続長", u"なし",
};

inline constexpr std::array<std::u16string_view, 9> StatusNames{
    u"未登場", u"仮死", u"通常", u"未成年", u"放浪", u"捕虜", u"ケガ", u"待機", u"不明",
};

inline constexpr std::array<std::u16string_view, 62> ClassNames{
    u"戦士",
    u"メイジ",
    u"プリースト",
    u"ダークプリースト",
    u"シーフ",
    u"光系巫女",
    u"闇系巫女",
    u"マスターナイト",
    u"ゴールドナイト",
    u"シルバーナイト",
    u"シルバーナイト2",
    u"ルージュナイト",
    u"ブルーナイト",
    u"ホワイトナイト",
    u"グリーンナイト",
    u"ダークナイト",
    u"ウィザード",
    u"ファイアメイジ",
    u"ウォーターメイジ",
    u"ウインドメイジ",
    u"アースメイジ",
    u"ソーサラー",
    u"アークビショップ",
    u"フレイムビショップ",
    u"ミストビショップ",
    u"ブリーズビショップ",
    u"ランドビショップ",
    // The "2" variants do not follow the order of their base names.
    u"ランドビショップ2",
    u"ミストビショップ2",
    u"ブリーズビショップ2",
    u"フレイムビショップ2",
    u"ダークビショップ",
    u"セージ",
    u"ダークセージ",
    u"マスターシーフ",
    u"ニンジャ",
    u"アサシン",
    u"光の巫女",
    u"火の巫女",
    u"水の巫女",
    u"風の巫女",
    u"地の巫女",
    u"地の巫女2",
    u"火の巫女2",
    u"水の巫女2",
    u"風の巫女2",
    u"闇の巫女",
    u"吟遊詩人",
    u"スライム",
    u"ゴブリン",
    u"ハーピー",
    u"リザードマン",
    u"スケルトン",
    u"ゾンビ",
    u"ワイト",
    u"グリフォン",
    u"サイクロプス",
    u"レッドドラゴン",
    u"グリーンドラゴン",
    u"ブルードラゴン",
    u"ホワイトドラゴン",
    u"邪神",
};

// The parentheses of code 5 are ASCII; code 8 is spelt with ペ (U+30DA).
inline constexpr std::array<std::u16string_view, 10> CountryNames{
    u"ディナール王国",
    u"シルティアン王国",
    u"イルギ王国",
    u"ディルガド王国",
    u"神聖国家マイザリオン",
    u"グリムザク帝国(王国)",
    u"アルヴァザール",
    u"ノーラ",
    u"メトーペ",
    u"不明",
};

// Each lookup yields "" for a code outside its table: a byte of the data file can hold any value.
QString GetChiiName(int code);
QString GetStatusName(int code);
QString GetClassName(int code);
QString GetCountryName(int code);

} // namespace vn2
