// The game's data files: kinds, record placement and the one table of every field.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <QString>

#include "codes/items.h"

namespace vn2 {

enum class DataFileKind { Scenario1, Scenario2, Save };

inline constexpr int CityCount = 22;
inline constexpr int KnightCount = 247;
inline constexpr int CountryCount = 10;
inline constexpr int KisiSlotCount = 80; // affiliated knight numbers per city
inline constexpr int ItemCount = 127;

inline constexpr int KnightNameBytes = 20;
inline constexpr int CityNameBytes = 15;
inline constexpr int CountryNameBytes = 20;

struct Placement {
    int base;   // 0-based offset of record 0
    int stride; // bytes per record
};

struct KindLayout {
    Placement cities;
    Placement knights;
    Placement countries; // stride 0 where the kind has none
    bool isSave;
};

constexpr KindLayout LayoutOf(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Scenario1:
        return {{2791, 58}, {8787, 80}, {0, 0}, false};
    case DataFileKind::Scenario2:
        return {{2251, 58}, {8247, 80}, {0, 0}, false};
    case DataFileKind::Save:
        break;
    }
    return {{98194, 2797}, {763, 85}, {159728, 467}, true};
}

// The kind from the markers "SceDat1", "SceDat2", "Dinar", searched in this order in the file's
// own name (the part after the last separator), ignoring case; none when the name holds none.
// Folder names never count: a save kept in "SceDat1_bak/" is still a save.
std::optional<DataFileKind> RecogniseKind(const QString& path);
std::string_view KindName(DataFileKind kind);

// Records. Every number is held as an int; the field table gives its width in the file.
struct Knight {
    QString Name;
    int Unn = 0, Sex = 0, Chii = 0, Status = 0, Lv = 0, Exp = 0;
    int Int = 0, Offence = 0, Magic = 0, Defence = 0, MDefence = 0, Agi = 0;
    int Hp = 0, MaxHp = 0, Mp = 0, MaxMp = 0, KisiNo = 0;
    int Syozoku = 0, Syozai = 0, Class = 0, Move = 0, Sennou = 0;
    bool operator==(const Knight&) const = default;
};

struct City {
    QString CityName;
    int CitySyozoku = 0, Kibo = 0, Bougyodo = 0, Money = 0, Food = 0, ChikusekiMP = 0;
    int Sensi = 0, Madousi = 0, Souryo = 0, Touzoku = 0, Suraimu = 0, Goburinn = 0;
    int Hapii = 0, Rizard = 0, Sukeruton = 0, Zonbi = 0, Waito = 0;
    std::array<int, KisiSlotCount> SyozokuKisiNo{}; // save files only
    bool operator==(const City&) const = default;
};

struct Country {
    QString CountryName;
    std::array<int, ItemCount> Item{};
    int NaiseiF = 0; // 1 when the four facility bytes are all 255
    bool operator==(const Country&) const = default;
};

struct Globals { // save files only
    int YYYY = 0, MM = 0, PlayCountry = 0;
    bool operator==(const Globals&) const = default;
};

// How a field is stored in the file.
enum class Width : std::uint8_t {
    U8,
    S16,
    U16,
    Flag4, // four bytes: 1 when all are 255; written only as four 255s, never cleared
};

// The first byte of record i.
constexpr qint64 RecordStart(Placement p, int i) {
    return p.base + static_cast<qint64>(i) * p.stride;
}

// Bytes a field of this width takes in the file.
constexpr int BytesOf(Width w) {
    switch (w) {
    case Width::U8:
        return 1;
    case Width::S16:
    case Width::U16:
        return 2;
    case Width::Flag4:
        break;
    }
    return 4;
}

// A field's value from its bytes in the file, p at its first byte.
template <Width W> constexpr int DecodeField(const unsigned char* p) {
    if constexpr (W == Width::U8)
        return p[0];
    else if constexpr (W == Width::U16)
        return p[0] | p[1] << 8;
    else if constexpr (W == Width::S16)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    else
        return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF && p[3] == 0xFF;
}

// The same for a width known only at run time.
constexpr int DecodeField(const unsigned char* p, Width w) {
    switch (w) {
    case Width::U8:
        return DecodeField<Width::U8>(p);
    case Width::S16:
        return DecodeField<Width::S16>(p);
    case Width::U16:
        return DecodeField<Width::U16>(p);
    case Width::Flag4:
        break;
    }
    return DecodeField<Width::Flag4>(p);
}

// A field's value into its bytes in the file, p at its first byte. The 16-bit kinds both take the
// low 16 bits, low byte first; the facility flag can be set through writing, never cleared.
constexpr void EncodeField(char* p, Width w, int v) {
    switch (w) {
    case Width::U8:
        p[0] = static_cast<char>(v & 0xFF);
        return;
    case Width::S16:
    case Width::U16:
        p[0] = static_cast<char>(v & 0xFF);
        p[1] = static_cast<char>((v >> 8) & 0xFF);
        return;
    case Width::Flag4:
        if (v == 1)
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<char>(0xFF);
        return;
    }
}

// How the editor lets the user change a field.
enum class Edit : std::uint8_t {
    Number,   // numeric up-down field within [min, max]
    Pick,     // pick list whose codes are [min, max]
    Check,    // check box, 0 or 1
    Derived,  // computed by the editor from another field (the city's scale)
    ReadOnly, // shown, never written
};

// kSave of a field that lies at the same offset in every kind.
inline constexpr int SameOffset = -1;

// The pick list that edits a field: the code tables, or the open file's own city names.
enum class PickSource : std::uint8_t {
    None,
    Chii,        // codes 0-17, the rank name
    Status,      // codes 0-8, the state name
    Class,       // codes 0-61, the class name
    Country,     // codes 0-9, "00:ディナール王国" to "09:不明" (a knight's country)
    City,        // the file's cities "00:name" to "21:name", then "23:不明" carrying 22
    RealCountry, // codes 0-8, "00:ディナール王国" to "08:メトーペ" (a city's owner)
    PlayCountry, // codes 0-8, the country name alone (the player's country)
};

// A field's "Max" button: which one of its record kind fills it, and with what.
inline constexpr int NoMaxGroup = -1;
inline constexpr int MaxIsLimit = -1; // the button sets the field's upper limit

// The "Max" buttons of each record kind, in the order of the schema's maxGroups.
enum KnightMaxGroup : int { KnightExpMax, KnightHpMpMax, KnightStatusMax };
enum CityMaxGroup : int { CityStoresMax, CityHumanMax, CityMonsterMax };
enum CountryMaxGroup : int { CountryItemMax };

template <class Record> struct FieldDef {
    using RecordType = Record;
    std::string_view name;
    int Record::*member;
    int k; // in-record offset (for globals, from the start of the file)
    Width width;
    Edit edit;
    int min; // the editor's limits
    int max;
    std::string_view caption; // the Japanese caption (UTF-8), translated where it is shown
    PickSource pick = PickSource::None;
    int maxGroup = NoMaxGroup;
    int maxValue = MaxIsLimit;
    int kSave = SameOffset; // in-record offset in save files, where it differs from k

    constexpr int offsetFor(bool isSave) const { return isSave && kSave != SameOffset ? kSave : k; }
    constexpr bool written() const { return edit != Edit::ReadOnly; }
    constexpr int maxSets() const { return maxValue == MaxIsLimit ? max : maxValue; }
};

template <class Record, std::size_t N> struct ArrayFieldDef {
    using RecordType = Record;
    static constexpr std::size_t size = N;
    std::string_view name;
    std::array<int, N> Record::*member;
    int k;    // in-record offset of slot 0
    int step; // bytes per slot
    Width width;
    int min;
    int max;
    std::string_view caption; // of the whole array (UTF-8); a slot adds its number (from 1)
    std::string_view what;    // the slots in vn2tool's English: "affiliated knight numbers"
    std::span<const std::u16string_view> slotCaptions{}; // N captions of their own, or none
    int maxGroup = NoMaxGroup;
    std::span<const int> withoutMax{}; // slots that the group's "Max" leaves alone
    bool saveOnly = false;

    constexpr bool filledByMax(std::size_t slot) const {
        if (maxGroup == NoMaxGroup)
            return false;
        for (int s : withoutMax)
            if (s == static_cast<int>(slot))
                return false;
        return true;
    }
};

template <class Record> struct NameDef {
    using RecordType = Record;
    std::string_view name;
    QString Record::*member;
    int bytes;
    std::string_view caption; // UTF-8, translated where it is shown
};

// Knight record, 80 bytes in scenario files and 85 in save files.
inline constexpr NameDef<Knight> KnightName{"Name", &Knight::Name, KnightNameBytes,
                                            QT_TRANSLATE_NOOP("vn2::Field", "名前")};
inline constexpr std::array<FieldDef<Knight>, 22> KnightFields{{
    // clang-format off
    {"Unn", &Knight::Unn, 22, Width::U8, Edit::Number, 0, 255, QT_TRANSLATE_NOOP("vn2::Field", "運"), PickSource::None, KnightStatusMax, 255},
    {"Sex", &Knight::Sex, 23, Width::U8, Edit::ReadOnly, 0, 255, QT_TRANSLATE_NOOP("vn2::Field", "性別")},
    {"Chii", &Knight::Chii, 24, Width::U8, Edit::Pick, 0, 17, QT_TRANSLATE_NOOP("vn2::Field", "地位"), PickSource::Chii},
    {"Status", &Knight::Status, 26, Width::U8, Edit::Pick, 0, 8, QT_TRANSLATE_NOOP("vn2::Field", "状態"), PickSource::Status},
    {"Lv", &Knight::Lv, 27, Width::U8, Edit::Number, 1, 30, QT_TRANSLATE_NOOP("vn2::Field", "LV"), PickSource::None, KnightExpMax},
    {"Exp", &Knight::Exp, 28, Width::U8, Edit::Number, 0, 99, QT_TRANSLATE_NOOP("vn2::Field", "経験値"), PickSource::None, KnightExpMax},
    // The stats go to 255 by "Max", although they may be set up to 999.
    {"Int", &Knight::Int, 29, Width::S16, Edit::Number, 0, 999, QT_TRANSLATE_NOOP("vn2::Field", "知力"), PickSource::None, KnightStatusMax, 255},
    {"Offence", &Knight::Offence, 31, Width::S16, Edit::Number, 0, 999, QT_TRANSLATE_NOOP("vn2::Field", "攻撃力"), PickSource::None, KnightStatusMax, 255},
    {"Magic", &Knight::Magic, 33, Width::S16, Edit::Number, 0, 999, QT_TRANSLATE_NOOP("vn2::Field", "魔力"), PickSource::None, KnightStatusMax, 255},
    {"Defence", &Knight::Defence, 35, Width::S16, Edit::Number, 0, 999, QT_TRANSLATE_NOOP("vn2::Field", "防御力"), PickSource::None, KnightStatusMax, 255},
    {"MDefence", &Knight::MDefence, 37, Width::S16, Edit::Number, 0, 999, QT_TRANSLATE_NOOP("vn2::Field", "魔法防御"), PickSource::None, KnightStatusMax, 255},
    {"Agi", &Knight::Agi, 39, Width::S16, Edit::Number, 0, 999, QT_TRANSLATE_NOOP("vn2::Field", "素早さ"), PickSource::None, KnightStatusMax, 255},
    {"Hp", &Knight::Hp, 41, Width::S16, Edit::Number, 0, 9999, QT_TRANSLATE_NOOP("vn2::Field", "現在HP"), PickSource::None, KnightHpMpMax},
    {"MaxHp", &Knight::MaxHp, 43, Width::S16, Edit::Number, 0, 9999, QT_TRANSLATE_NOOP("vn2::Field", "最大HP"), PickSource::None, KnightHpMpMax},
    {"Mp", &Knight::Mp, 45, Width::S16, Edit::Number, 0, 9999, QT_TRANSLATE_NOOP("vn2::Field", "現在MP"), PickSource::None, KnightHpMpMax},
    {"MaxMp", &Knight::MaxMp, 47, Width::S16, Edit::Number, 0, 9999, QT_TRANSLATE_NOOP("vn2::Field", "最大MP"), PickSource::None, KnightHpMpMax},
    {"KisiNo", &Knight::KisiNo, 49, Width::S16, Edit::ReadOnly, -32768, 32767, QT_TRANSLATE_NOOP("vn2::Field", "騎士No")},
    {"Syozoku", &Knight::Syozoku, 51, Width::U8, Edit::Pick, 0, 9, QT_TRANSLATE_NOOP("vn2::Field", "所属国"), PickSource::Country},
    {"Syozai", &Knight::Syozai, 52, Width::U8, Edit::Pick, 0, 22, QT_TRANSLATE_NOOP("vn2::Field", "所属都市"), PickSource::City},
    {"Class", &Knight::Class, 53, Width::U8, Edit::Pick, 0, 61, QT_TRANSLATE_NOOP("vn2::Field", "職業"), PickSource::Class},
    {"Move", &Knight::Move, 70, Width::S16, Edit::Number, 0, 999, QT_TRANSLATE_NOOP("vn2::Field", "行動力"), PickSource::None, KnightStatusMax, 255, 76},
    {"Sennou", &Knight::Sennou, 73, Width::U8, Edit::Number, 0, 15, QT_TRANSLATE_NOOP("vn2::Field", "洗脳？"), PickSource::None, NoMaxGroup, MaxIsLimit, 79},
    // clang-format on
}};

// City record, 58 bytes in scenario files and 2797 in save files; bytes 0-46 alike in all kinds.
inline constexpr NameDef<City> CityName{"CityName", &City::CityName, CityNameBytes,
                                        QT_TRANSLATE_NOOP("vn2::Field", "都市")};
inline constexpr std::array<FieldDef<City>, 17> CityFields{{
    // clang-format off
    {"CitySyozoku", &City::CitySyozoku, 15, Width::U8, Edit::Pick, 0, 8, QT_TRANSLATE_NOOP("vn2::Field", "所属国"), PickSource::RealCountry},
    {"Kibo", &City::Kibo, 16, Width::U8, Edit::Derived, 0, 255, QT_TRANSLATE_NOOP("vn2::Field", "規模")},
    {"Bougyodo", &City::Bougyodo, 17, Width::S16, Edit::Number, 0, 800, QT_TRANSLATE_NOOP("vn2::Field", "防御度"), PickSource::None, CityStoresMax},
    {"Money", &City::Money, 19, Width::U16, Edit::Number, 0, 50000, QT_TRANSLATE_NOOP("vn2::Field", "金銭"), PickSource::None, CityStoresMax},
    {"Food", &City::Food, 21, Width::U16, Edit::Number, 0, 50000, QT_TRANSLATE_NOOP("vn2::Field", "食料"), PickSource::None, CityStoresMax},
    {"ChikusekiMP", &City::ChikusekiMP, 23, Width::U16, Edit::Number, 0, 50000, QT_TRANSLATE_NOOP("vn2::Field", "蓄積魔法力"), PickSource::None, CityStoresMax},
    {"Sensi", &City::Sensi, 25, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "戦士系"), PickSource::None, CityHumanMax},
    {"Madousi", &City::Madousi, 27, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "魔導士系"), PickSource::None, CityHumanMax},
    {"Souryo", &City::Souryo, 29, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "僧侶系"), PickSource::None, CityHumanMax},
    {"Touzoku", &City::Touzoku, 31, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "盗賊系"), PickSource::None, CityHumanMax},
    {"Suraimu", &City::Suraimu, 33, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "スライム系"), PickSource::None, CityMonsterMax},
    {"Goburinn", &City::Goburinn, 35, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "ゴブリン系"), PickSource::None, CityMonsterMax},
    {"Hapii", &City::Hapii, 37, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "ハーピー系"), PickSource::None, CityMonsterMax},
    {"Rizard", &City::Rizard, 39, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "リザードマン系"), PickSource::None, CityMonsterMax},
    {"Sukeruton", &City::Sukeruton, 41, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "スケルトン系"), PickSource::None, CityMonsterMax},
    {"Zonbi", &City::Zonbi, 43, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "ゾンビ系"), PickSource::None, CityMonsterMax},
    {"Waito", &City::Waito, 45, Width::S16, Edit::Number, 0, 15000, QT_TRANSLATE_NOOP("vn2::Field", "ワイト系"), PickSource::None, CityMonsterMax},
    // clang-format on
}};
// clang-format off
inline constexpr ArrayFieldDef<City, KisiSlotCount> CityKisiNo{
    "SyozokuKisiNo", &City::SyozokuKisiNo, 67, 2, Width::S16, 0, 333, QT_TRANSLATE_NOOP("vn2::Field", "所属騎士No"), "affiliated knight numbers",
    {}, NoMaxGroup, {}, /*saveOnly*/ true};
// clang-format on

// Country record, 467 bytes, save files only.
inline constexpr NameDef<Country> CountryName{"CountryName", &Country::CountryName,
                                              CountryNameBytes,
                                              QT_TRANSLATE_NOOP("vn2::Field", "国名")};
// Items the editor keeps as they are: "Max" leaves them alone and their arrows do nothing.
inline constexpr std::array<int, 8> FixedItemSlots{6, 29, 52, 54, 55, 62, 79, 86};
// clang-format off
inline constexpr ArrayFieldDef<Country, ItemCount> CountryItems{
    "Item", &Country::Item, 47, 1, Width::U8, 0, 255, QT_TRANSLATE_NOOP("vn2::Field", "アイテム"), "item counts",
    ItemNames, CountryItemMax, FixedItemSlots, /*saveOnly*/ true};
inline constexpr FieldDef<Country> CountryNaiseiF{
    "NaiseiF", &Country::NaiseiF, 459, Width::Flag4, Edit::Check, 0, 1, QT_TRANSLATE_NOOP("vn2::Field", "すべての施設変換を可能にする")};
// clang-format on

// Global fields of save files; k is the offset from the start of the file.
inline constexpr std::array<FieldDef<Globals>, 3> GlobalFields{{
    {"YYYY", &Globals::YYYY, 60, Width::S16, Edit::Number, 0, 9999,
     QT_TRANSLATE_NOOP("vn2::Field", "年")},
    {"MM", &Globals::MM, 62, Width::U8, Edit::Number, 1, 12, QT_TRANSLATE_NOOP("vn2::Field", "月")},
    {"PlayCountry", &Globals::PlayCountry, 69, Width::U8, Edit::Pick, 0, 8,
     QT_TRANSLATE_NOOP("vn2::Field", "プレイ国"), PickSource::PlayCountry},
}};

// The table entry of a member, for callers that know the field by its member.
template <class Record, std::size_t N>
constexpr const FieldDef<Record>& FieldOf(const std::array<FieldDef<Record>, N>& table,
                                          int Record::*member) {
    for (const auto& f : table)
        if (f.member == member)
            return f;
    // A member of another table: a constant evaluation fails here, a run-time call stops.
    qFatal("FieldOf: the member is not in the table");
}

// The city's scale as the editor derives it from the defence level.
constexpr int ScaleFromDefence(int bougyodo) {
    const int s = bougyodo / 100;
    return s == 0 ? 1 : s;
}

} // namespace vn2
