// The sixteen tabs of the country page that hold its 127 items; the names, and which items the
// editor keeps fixed, are the schema's.
#pragma once

#include <array>
#include <string_view>

namespace vn2::pages {

struct ItemTab {
    std::u16string_view caption;
    int first; // index of the tab's first item; the tab holds up to eight
    int count;
};

inline constexpr std::array<ItemTab, 16> ItemTabs{{
    {u"剣", 0, 8},
    {u"短剣", 8, 8},
    {u"刀", 16, 8},
    {u"槍", 24, 8},
    {u"斧", 32, 8},
    {u"弓", 40, 8},
    {u"鎚矛", 48, 8},
    {u"杖", 56, 8},
    {u"兜", 64, 8},
    {u"ｻｰｸﾚｯﾄ", 72, 8},
    {u"鎧", 80, 8},
    {u"胸当", 88, 8},
    {u"楯", 96, 8},
    {u"腕輪", 104, 8},
    {u"回復", 112, 7},
    {u"攻撃", 119, 8},
}};

} // namespace vn2::pages
