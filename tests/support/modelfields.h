// A field of the edit model by its record, name and slot, spelled out by hand so that tests can
// name fields in their data tables without borrowing the editor's field table.
#pragma once

#include <utility>

#include <QString>

#include "datafile/editmodel.h"

namespace vn2::test {

// Resolves a record kind, field name, slot and record index to a pointer at the int inside the
// caller's model, so a test can read and write through the same result. modelValue picks the
// record and passes knights and cities to their lookups; country and global names it matches
// itself. An unknown name gives nullptr, but r and slot index the arrays directly, so callers must
// keep them in range.
enum class Rec { Knight, City, Country, Global };

// The table is filled anew on each call because it holds the addresses of this one knight's
// members. The returned pointer goes into k, so it outlives the table but not the knight.
inline int* knightMember(Knight& k, const QString& name) {
    const std::pair<const char*, int*> members[] = {
        {"Unn", &k.Unn},
        {"Sex", &k.Sex},
        {"Chii", &k.Chii},
        {"Status", &k.Status},
        {"Lv", &k.Lv},
        {"Exp", &k.Exp},
        {"Int", &k.Int},
        {"Offence", &k.Offence},
        {"Magic", &k.Magic},
        {"Defence", &k.Defence},
        {"MDefence", &k.MDefence},
        {"Agi", &k.Agi},
        {"Hp", &k.Hp},
        {"MaxHp", &k.MaxHp},
        {"Mp", &k.Mp},
        {"MaxMp", &k.MaxMp},
        {"KisiNo", &k.KisiNo},
        {"Syozoku", &k.Syozoku},
        {"Syozai", &k.Syozai},
        {"Class", &k.Class},
        {"Move", &k.Move},
        {"Sennou", &k.Sennou},
    };
    for (const auto& [n, p] : members)
        if (name == QLatin1String(n))
            return p;
    return nullptr;
}

inline int* cityMember(City& c, const QString& name, int slot) {
    // Handled ahead of the table, since it is an array and needs the slot; for the other city
    // names the slot is ignored.
    if (name == QLatin1String("SyozokuKisiNo"))
        return &c.SyozokuKisiNo[static_cast<std::size_t>(slot)];
    const std::pair<const char*, int*> members[] = {
        {"CitySyozoku", &c.CitySyozoku},
        {"Kibo", &c.Kibo},
        {"Bougyodo", &c.Bougyodo},
        {"Money", &c.Money},
        {"Food", &c.Food},
        {"ChikusekiMP", &c.ChikusekiMP},
        {"Sensi", &c.Sensi},
        {"Madousi", &c.Madousi},
        {"Souryo", &c.Souryo},
        {"Touzoku", &c.Touzoku},
        {"Suraimu", &c.Suraimu},
        {"Goburinn", &c.Goburinn},
        {"Hapii", &c.Hapii},
        {"Rizard", &c.Rizard},
        {"Sukeruton", &c.Sukeruton},
        {"Zonbi", &c.Zonbi},
        {"Waito", &c.Waito},
    };
    for (const auto& [n, p] : members)
        if (name == QLatin1String(n))
            return p;
    return nullptr;
}

// The model's value of the field in record `r` (globals have one record).
inline int* modelValue(EditModel& m, Rec rec, const QString& name, int slot, int r) {
    const auto at = static_cast<std::size_t>(r);
    switch (rec) {
    case Rec::Knight:
        return knightMember(m.knights[at], name);
    case Rec::City:
        return cityMember(m.cities[at], name, slot);
    case Rec::Country:
        if (name == QLatin1String("Item"))
            return &m.countries[at].Item[static_cast<std::size_t>(slot)];
        return name == QLatin1String("NaiseiF") ? &m.countries[at].NaiseiF : nullptr;
    // Leaves the switch for the global names below, where r plays no part.
    case Rec::Global:
        break;
    }
    if (name == QLatin1String("YYYY"))
        return &m.global.YYYY;
    if (name == QLatin1String("MM"))
        return &m.global.MM;
    return name == QLatin1String("PlayCountry") ? &m.global.PlayCountry : nullptr;
}

} // namespace vn2::test
