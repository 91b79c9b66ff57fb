// The sixteen tabs of the country page that hold its 127 items; the names, and which items the
// editor keeps fixed, are the schema's.
#pragma once

#include <array>
#include <string_view>

#include <QtGlobal>

namespace vn2::pages {

struct ItemTab {
    const char* caption; // UTF-8, translated where it is shown
    int first;           // index of the tab's first item; the tab holds up to eight
    int count;
};

inline constexpr std::array<ItemTab, 16> ItemTabs{{
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "剣"), 0, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "短剣"), 8, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "刀"), 16, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "槍"), 24, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "斧"), 32, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "弓"), 40, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "鎚矛"), 48, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "杖"), 56, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "兜"), 64, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "ｻｰｸﾚｯﾄ"), 72, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "鎧"), 80, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "胸当"), 88, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "楯"), 96, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "腕輪"), 104, 8},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "回復"), 112, 7},
    {QT_TRANSLATE_NOOP("vn2::pages::CountryPage", "攻撃"), 119, 8},
}};

} // namespace vn2::pages
