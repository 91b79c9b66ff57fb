// The field reference of docs/vn2tool.md, made from the field tables; the captions are the
// editor's own for each field.
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

struct Caption {
    std::string_view section;
    std::string_view field;
    const char* caption;
};

// The field tables hold no captions: these are the labels the editor's pages show.
constexpr Caption Captions[] = {
    {"global", "YYYY", "プレイ年月: 年"},
    {"global", "MM", "プレイ年月: 月"},
    {"global", "PlayCountry", "プレイ国"},
    {"cities", "CityName", "都市"},
    {"cities", "CitySyozoku", "所属国"},
    {"cities", "Kibo", "規模"},
    {"cities", "Bougyodo", "防御度"},
    {"cities", "Money", "金銭"},
    {"cities", "Food", "食料"},
    {"cities", "ChikusekiMP", "蓄積魔法力"},
    {"cities", "Sensi", "戦士系"},
    {"cities", "Madousi", "魔導士系"},
    {"cities", "Souryo", "僧侶系"},
    {"cities", "Touzoku", "盗賊系"},
    {"cities", "Suraimu", "スライム系"},
    {"cities", "Goburinn", "ゴブリン系"},
    {"cities", "Hapii", "ハーピー系"},
    {"cities", "Rizard", "リザードマン系"},
    {"cities", "Sukeruton", "スケルトン系"},
    {"cities", "Zonbi", "ゾンビ系"},
    {"cities", "Waito", "ワイト系"},
    {"cities", "SyozokuKisiNo", "所属騎士No"},
    {"knights", "Name", "名前"},
    {"knights", "Unn", "運"},
    {"knights", "Sex", "性別"},
    {"knights", "Chii", "地位"},
    {"knights", "Status", "状態"},
    {"knights", "Lv", "LV"},
    {"knights", "Exp", "経験値"},
    {"knights", "Int", "知力"},
    {"knights", "Offence", "攻撃力"},
    {"knights", "Magic", "魔力"},
    {"knights", "Defence", "防御力"},
    {"knights", "MDefence", "魔法防御"},
    {"knights", "Agi", "素早さ"},
    {"knights", "Hp", "現在HP"},
    {"knights", "MaxHp", "最大HP"},
    {"knights", "Mp", "現在MP"},
    {"knights", "MaxMp", "最大MP"},
    {"knights", "KisiNo", "騎士No"},
    {"knights", "Syozoku", "所属国"},
    {"knights", "Syozai", "所属都市"},
    {"knights", "Class", "職業"},
    {"knights", "Move", "行動力"},
    {"knights", "Sennou", "洗脳？"},
    {"countries", "CountryName", "国名"},
    {"countries", "Item", "アイテム"},
    {"countries", "NaiseiF", "すべての施設変換を可能にする"},
};

QString latin(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString captionOf(std::string_view section, std::string_view field) {
    for (const Caption& c : Captions)
        if (c.section == section && c.field == field)
            return QString::fromUtf8(c.caption);
    return QStringLiteral("(no caption)");
}

QString widthText(Width w) {
    switch (w) {
    case Width::U8:
        return QStringLiteral("unsigned 8-bit");
    case Width::S16:
        return QStringLiteral("signed 16-bit");
    case Width::U16:
        return QStringLiteral("unsigned 16-bit");
    case Width::Flag4:
        break;
    }
    return QStringLiteral("4 bytes, 1 when all are 255");
}

QString editText(Edit e) {
    switch (e) {
    case Edit::Number:
        return QStringLiteral("set");
    case Edit::Pick:
        return QStringLiteral("set (a code of its pick list)");
    case Edit::Check:
        return QStringLiteral("1 sets it; 0 leaves it as it is");
    case Edit::Derived:
        return QStringLiteral("read only; Bougyodo / 100, at least 1");
    case Edit::ReadOnly:
        break;
    }
    return QStringLiteral("read only");
}

QString row(std::string_view section, std::string_view field, const QString& type,
            const QString& limits, const QString& patch) {
    return QStringLiteral("| %1 | `%2` | %3 | %4 | %5 | %6 |\n")
        .arg(latin(section), latin(field), captionOf(section, field), type, limits, patch);
}

QString limits(int min, int max) {
    return QStringLiteral("%1-%2").arg(min).arg(max);
}

template <class Record, std::size_t N>
QString rows(std::string_view section, const std::array<FieldDef<Record>, N>& table) {
    QString t;
    for (const auto& f : table)
        t += row(section, f.name, QStringLiteral("integer, ") + widthText(f.width),
                 limits(f.min, f.max), editText(f.edit));
    return t;
}

template <class Record> QString nameRow(std::string_view section, const NameDef<Record>& n) {
    return row(section, n.name, QStringLiteral("text, %1 bytes of code page 932").arg(n.bytes),
               QStringLiteral("-"), editText(Edit::ReadOnly));
}

template <class Record, std::size_t N>
QString slotRow(std::string_view section, const ArrayFieldDef<Record, N>& a) {
    return row(section, a.name,
               QStringLiteral("%1 integers, %2 each").arg(N).arg(widthText(a.width)),
               limits(a.min, a.max), editText(Edit::Number));
}

} // namespace

QString FieldReference() {
    QString t = QStringLiteral("| Section | JSON name | 意味 | Type | Limits | In a patch |\n"
                               "|---|---|---|---|---|---|\n");
    t += rows("global", GlobalFields);
    t += nameRow("cities", CityName);
    t += rows("cities", CityFields);
    t += slotRow("cities", CityKisiNo);
    t += nameRow("knights", KnightName);
    t += rows("knights", KnightFields);
    t += nameRow("countries", CountryName);
    t += slotRow("countries", CountryItems);
    t += rows("countries", std::array<FieldDef<Country>, 1>{CountryNaiseiF});
    return t;
}

} // namespace vn2::tool
