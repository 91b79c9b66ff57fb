// The hints where a data file disagrees with itself, their wording, their fixes and the move of
// knights between cities, which keeps the two records of a knight's place together.
#include "datafile/hints.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QCoreApplication>

#include "codes/codes.h"
#include "datafile/schema.h"

namespace vn2 {

namespace {

// The fields the hints read, found once by name.
struct Fields {
    // The order matters: fields() fills these by position, so a member moved or inserted here must
    // move there as well.
    int syozai, syozoku, hp, maxHp, mp, maxMp, kisiNo;
    int citySyozoku;
    std::array<int, KisiSlotCount> slot;
};

// The lookup by name runs on the first call and the result is kept for the life of the program.
const Fields& fields() {
    static const Fields f = [] {
        const RecordSchema& k = SchemaOf(RecordKind::Knight);
        const RecordSchema& c = SchemaOf(RecordKind::City);
        Fields out{k.fieldIndex("Syozai"), k.fieldIndex("Syozoku"),     k.fieldIndex("Hp"),
                   k.fieldIndex("MaxHp"),  k.fieldIndex("Mp"),          k.fieldIndex("MaxMp"),
                   k.fieldIndex("KisiNo"), c.fieldIndex("CitySyozoku"), {}};
        // Each slot's field index is looked up by itself, so the slots needn't be neighbours in
        // the schema.
        for (int j = 0; j < KisiSlotCount; ++j)
            out.slot[static_cast<std::size_t>(j)] = c.fieldIndex("SyozokuKisiNo", j);
        return out;
    }();
    return f;
}

// Neither this nor cityOf checks the range, so the index must be valid. A hint's knight can be -1
// and has to be tested first.
const Knight& knightOf(const EditModel& m, int n) {
    return m.knights[static_cast<std::size_t>(n)];
}
const City& cityOf(const EditModel& m, int n) {
    return m.cities[static_cast<std::size_t>(n)];
}

// Any Syozai outside the city numbers means no city. Code that uses Syozai as an index into the
// cities must ask this first.
bool livesInCity(const Knight& k) {
    return k.Syozai >= 0 && k.Syozai < CityCount;
}

FieldRef slotRef(int city, int slot) {
    return {RecordKind::City, city, fields().slot[static_cast<std::size_t>(slot)]};
}

// Whether the rule book lets a door set the field to `v` (from the value it holds now, with no
// exception for the file's own).
bool allowed(const EditModel& m, const FieldRef& ref, int v) {
    // The value held now is passed as both the file's and the current one, so a value outside the
    // limits passes only if it is already there.
    const int now = SchemaOf(ref.kind).value(m, ref.record, ref.field);
    return !JudgeValue(ref.kind, ref.field, m.DataFileKind, now, now, v).refused();
}

// One place where a knight's number stands; both members count from 0.
struct Listing {
    int city;
    int slot;
};

// Collects who has each number and where each number is listed, then compares the two in four
// passes. Hints come out pass by pass, and FixHints works through them in the order it is given.
void slotHints(const EditModel& m, std::vector<Hint>& out) {
    std::map<int, std::vector<int>> knightsOf; // 騎士No -> knights
    // Knights without a positive number are left out, since 0 marks an empty slot and could never
    // be found in a city's list.
    for (int n = 0; n < KnightCount; ++n)
        if (knightOf(m, n).KisiNo > 0)
            knightsOf[knightOf(m, n).KisiNo].push_back(n);
    std::map<int, std::vector<Listing>> listings; // 騎士No -> slots, in file order
    // Only 0 counts as empty. A negative number is kept, and as no knight is entered under one, it
    // is reported as unknown.
    for (int c = 0; c < CityCount; ++c)
        for (int j = 0; j < KisiSlotCount; ++j)
            if (const int v = cityOf(m, c).SyozokuKisiNo[static_cast<std::size_t>(j)]; v != 0)
                listings[v].push_back({c, j});
    // Several knights may share a number; the one with the lowest index speaks for it, and -1
    // means nobody has it.
    const auto firstKnight = [&](int number) {
        const auto it = knightsOf.find(number);
        return it == knightsOf.end() ? -1 : it->second.front();
    };

    for (int n = 0; n < KnightCount; ++n) {
        const Knight& k = knightOf(m, n);
        if (k.KisiNo <= 0 || !livesInCity(k))
            continue;
        const auto it = listings.find(k.KisiNo);
        // One listing in the knight's own city is enough here. Further listings are left to the
        // later passes.
        const bool listed = it != listings.end() &&
                            std::any_of(it->second.begin(), it->second.end(),
                                        [&](const Listing& l) { return l.city == k.Syozai; });
        if (listed)
            continue;
        // In a full city there is no slot to offer, so the hint is shown but can't be fixed. The
        // slot found here isn't stored; FixHints looks again.
        const int free = FirstFreeSlot(cityOf(m, k.Syozai).SyozokuKisiNo);
        const bool fixable = free >= 0 && allowed(m, slotRef(k.Syozai, free), k.KisiNo);
        out.push_back({HintKind::NotListed,
                       {RecordKind::Knight, n, fields().syozai},
                       {},
                       n,
                       k.KisiNo,
                       fixable});
    }
    // Gives one hint per slot, so an unknown number standing in two slots gets two of these as
    // well as one ListedTwice.
    for (const auto& [number, where] : listings) {
        const int knight = firstKnight(number);
        if (knight < 0)
            for (const Listing& l : where)
                out.push_back(
                    {HintKind::UnknownNumber, slotRef(l.city, l.slot), {}, -1, number, true});
    }
    for (const auto& [number, where] : listings) {
        if (where.size() < 2)
            continue;
        // The first place in file order becomes the hint's own position and the rest go into also.
        // The knight is -1 when the number belongs to nobody.
        Hint h{HintKind::ListedTwice,
               slotRef(where[0].city, where[0].slot),
               {},
               firstKnight(number),
               number,
               false};
        for (std::size_t i = 1; i < where.size(); ++i)
            h.also.push_back(slotRef(where[i].city, where[i].slot));
        out.push_back(std::move(h));
    }
    for (const auto& [number, where] : listings) {
        const auto known = knightsOf.find(number);
        if (known == knightsOf.end())
            continue;
        // Checks each slot against each knight with the number. If knights in cities 1 and 2 share
        // number 7 and city 1 lists it, only the second knight gets a hint. A knight with no city
        // differs from every slot's city.
        for (const Listing& l : where)
            for (int n : known->second)
                if (knightOf(m, n).Syozai != l.city)
                    out.push_back({HintKind::ListedElsewhere,
                                   slotRef(l.city, l.slot),
                                   {{RecordKind::Knight, n, fields().syozai}},
                                   n,
                                   number,
                                   false});
    }
}

// Needs no slots, so it runs for every kind of data file, unlike slotHints.
void knightHints(const EditModel& m, std::vector<Hint>& out) {
    const Fields& f = fields();
    for (int n = 0; n < KnightCount; ++n) {
        const Knight& k = knightOf(m, n);
        // The test for a city must come first, because Syozai is used as an index right after it.
        if (livesInCity(k) && k.Syozoku != cityOf(m, k.Syozai).CitySyozoku)
            out.push_back({HintKind::CountryDiffers,
                           {RecordKind::Knight, n, f.syozoku},
                           {{RecordKind::City, k.Syozai, f.citySyozoku}},
                           n,
                           k.KisiNo,
                           false});
    }
    // Takes field indices, so HP and MP share it. The fix would lower the current value to the
    // maximum: 120 of 100 becomes 100. It is offered only if the rule book takes that maximum as a
    // current value.
    const auto above = [&](HintKind kind, int current, int max, int n) {
        const FieldRef ref{RecordKind::Knight, n, current};
        const RecordSchema& s = SchemaOf(RecordKind::Knight);
        const int v = s.value(m, n, current);
        const int ceiling = s.value(m, n, max);
        if (v > ceiling)
            out.push_back({kind,
                           ref,
                           {{RecordKind::Knight, n, max}},
                           n,
                           knightOf(m, n).KisiNo,
                           allowed(m, ref, ceiling)});
    };
    // Two loops instead of one keep all HP hints ahead of all MP hints.
    for (int n = 0; n < KnightCount; ++n)
        above(HintKind::HpAboveMax, f.hp, f.maxHp, n);
    for (int n = 0; n < KnightCount; ++n)
        above(HintKind::MpAboveMax, f.mp, f.maxMp, n);
}

// Walks the whole schema, so a new field with limits is covered without a change here. Kinds and
// fields the data file doesn't have are skipped.
void limitHints(const EditModel& m, std::vector<Hint>& out) {
    for (RecordKind kind : RecordKinds) {
        const RecordSchema& s = SchemaOf(kind);
        if (!s.presentIn(m.DataFileKind))
            continue;
        for (int r = 0; r < s.recordCount(m); ++r)
            for (std::size_t i = 0; i < s.fields.size(); ++i) {
                const FieldSchema& f = s.fields[i];
                // The hint names a knight only for knight records; other kinds get -1. None of
                // these is fixable, so the value stays until the user changes it.
                if (f.presentIn(m.DataFileKind) && ShownOutsideLimits(f, f.valueIn(m, r)))
                    out.push_back({HintKind::OutsideLimits,
                                   {kind, r, static_cast<int>(i)},
                                   {},
                                   kind == RecordKind::Knight ? r : -1,
                                   0,
                                   false});
            }
    }
}

// "騎士No 18「アレス」"
QString knightLabel(const EditModel& m, int n) {
    // DescribeHint asks for this label before it knows the kind of hint, so -1 must give an empty
    // text and not reach the array.
    if (n < 0)
        return QString();
    return QCoreApplication::translate("vn2::Hint", "騎士No %1「%2」")
        .arg(knightOf(m, n).KisiNo)
        .arg(knightOf(m, n).Name);
}

// "「ラグナ」": the sentences say 都市 themselves.
QString cityLabel(const EditModel& m, int c) {
    return QCoreApplication::translate("vn2::Hint", "「%1」").arg(cityOf(m, c).CityName);
}

// "都市「ラグナ」の所属騎士No 5", the slot counted from 1 as the city page shows it.
QString slotLabel(const EditModel& m, const FieldRef& ref) {
    // The reference must point to one of the slot fields, since the slot number is taken from that
    // field's schema entry.
    const int slot = SchemaOf(RecordKind::City).fields[static_cast<std::size_t>(ref.field)].slot;
    return QCoreApplication::translate("vn2::Hint", "都市「%1」の所属騎士No %2")
        .arg(cityOf(m, ref.record).CityName)
        .arg(slot + 1);
}

QString recordLabel(const EditModel& m, RecordKind kind, int r) {
    switch (kind) {
    case RecordKind::Knight:
        return knightLabel(m, r);
    case RecordKind::City:
        return QCoreApplication::translate("vn2::Hint", "都市「%1」").arg(cityOf(m, r).CityName);
    case RecordKind::Country:
        return QCoreApplication::translate("vn2::Hint", "国「%1」")
            .arg(m.countries[static_cast<std::size_t>(r)].CountryName);
    case RecordKind::Global:
        break;
    }
    return SchemaOf(kind).caption();
}

// Pads the code to two digits, so 5 starts with "05:".
QString countryName(int code) {
    return QStringLiteral("%1:").arg(code, 2, 10, QLatin1Char('0')) + GetCountryName(code);
}

// A copy of a model that plans change, and what they changed of it.
class Plan {
public:
    // Keeps a reference to the model it was given, which must outlive the plan and stay unchanged
    // for values() to compare with. Changes go to the copy.
    explicit Plan(const EditModel& m) : before_(m), now_(m) {}
    const EditModel& now() const { return now_; }
    // Writes without asking the rule book, so a caller that needs a verdict must get it first. A
    // field set repeatedly is noted once, at the place of its first change.
    void set(const FieldRef& ref, int v) {
        SchemaOf(ref.kind).setValue(now_, ref.record, ref.field, v);
        if (std::find(touched_.begin(), touched_.end(), ref) == touched_.end())
            touched_.push_back(ref);
    }
    // Sets only the slots that differ, so moving numbers up in a list doesn't mark the slots
    // before the gap as touched.
    void setSlots(int city, const std::array<int, KisiSlotCount>& listed) {
        for (int j = 0; j < KisiSlotCount; ++j)
            if (listed[static_cast<std::size_t>(j)] !=
                cityOf(now_, city).SyozokuKisiNo[static_cast<std::size_t>(j)])
                set(slotRef(city, j), listed[static_cast<std::size_t>(j)]);
    }
    std::vector<NewValue> values() const {
        std::vector<NewValue> out;
        for (const FieldRef& ref : touched_) {
            const RecordSchema& s = SchemaOf(ref.kind);
            const int v = s.value(now_, ref.record, ref.field);
            // Compares the end result with the starting value, so a field that was changed and
            // then set back is not returned.
            if (v != s.value(before_, ref.record, ref.field))
                out.push_back({ref, v});
        }
        return out;
    }

private:
    const EditModel& before_;
    EditModel now_;
    std::vector<FieldRef> touched_;
};

// Where a city's slots hold `number`: the first such slot, or -1.
int slotOf(const std::array<int, KisiSlotCount>& listed, int number) {
    // Searching for 0 finds the first empty slot, which is how FirstFreeSlot uses it.
    const auto it = std::find(listed.begin(), listed.end(), number);
    return it == listed.end() ? -1 : static_cast<int>(it - listed.begin());
}

} // namespace

// Slots are compared only for a save file. The order of the calls is the order of the hints:
// slots, then knights, then limits.
std::vector<Hint> FindHints(const EditModel& model) {
    std::vector<Hint> out;
    if (model.DataFileKind == DataFileKind::Save)
        slotHints(model, out);
    knightHints(model, out);
    limitHints(model, out);
    return out;
}

// Reads most values from the model again, so it needs the model the hints were found in; after an
// edit the sentence may no longer fit the hint.
QString DescribeHint(const EditModel& m, const Hint& h) {
    const QString knight = knightLabel(m, h.knight);
    switch (h.kind) {
    case HintKind::NotListed:
        return QCoreApplication::translate("vn2::Hint",
                                           "%1: 所属都市%2の所属騎士にこの騎士Noがありません。")
            .arg(knight, cityLabel(m, knightOf(m, h.knight).Syozai));
    case HintKind::UnknownNumber:
        return QCoreApplication::translate("vn2::Hint", "%1: 騎士No %2 の騎士はいません。")
            .arg(slotLabel(m, h.at))
            .arg(h.number);
    case HintKind::ListedTwice: {
        // The hint's own position comes first and also follows, so the count in the sentence is
        // the size of also plus one.
        QStringList places{slotLabel(m, h.at)};
        for (const FieldRef& ref : h.also)
            places << slotLabel(m, ref);
        const QString who =
            h.knight >= 0 ? knight
                          : QCoreApplication::translate("vn2::Hint", "騎士No %1").arg(h.number);
        return QCoreApplication::translate("vn2::Hint", "%1が%2か所に載っています: %3。")
            .arg(who)
            .arg(places.size())
            .arg(places.join(QCoreApplication::translate("vn2::Hint", "、")));
    }
    case HintKind::ListedElsewhere:
        // A knight without a city needs its own sentence, because looking up the city's name would
        // index outside the cities.
        if (!livesInCity(knightOf(m, h.knight)))
            return QCoreApplication::translate("vn2::Hint",
                                               "%1: 所属都市はありませんが、%2に載っています。")
                .arg(knight, slotLabel(m, h.at));
        return QCoreApplication::translate("vn2::Hint",
                                           "%1: 所属都市は%2ですが、%3に載っています。")
            .arg(knight, cityLabel(m, knightOf(m, h.knight).Syozai), slotLabel(m, h.at));
    case HintKind::CountryDiffers: {
        const Knight& k = knightOf(m, h.knight);
        return QCoreApplication::translate(
                   "vn2::Hint",
                   "%1: "
                   "所属国%2は所属都市%3の所属国%4と違います(ゲームでは許されることもあります)。")
            .arg(knight, countryName(k.Syozoku), cityLabel(m, k.Syozai),
                 countryName(cityOf(m, k.Syozai).CitySyozoku));
    }
    case HintKind::HpAboveMax:
        return QCoreApplication::translate("vn2::Hint",
                                           "%1: 現在HP %2 が最大HP %3 を超えています。")
            .arg(knight)
            .arg(knightOf(m, h.knight).Hp)
            .arg(knightOf(m, h.knight).MaxHp);
    case HintKind::MpAboveMax:
        return QCoreApplication::translate("vn2::Hint",
                                           "%1: 現在MP %2 が最大MP %3 を超えています。")
            .arg(knight)
            .arg(knightOf(m, h.knight).Mp)
            .arg(knightOf(m, h.knight).MaxMp);
    case HintKind::OutsideLimits:
        // Leaves the switch for the sentence below, which is built from the field's schema entry
        // and its limits.
        break;
    }
    const RecordSchema& s = SchemaOf(h.at.kind);
    const FieldSchema& f = s.fields[static_cast<std::size_t>(h.at.field)];
    return QCoreApplication::translate("vn2::Hint", "%1の%2: %3 は編集できる範囲 %4〜%5 の外です。")
        .arg(recordLabel(m, h.at.kind, h.at.record), f.caption())
        .arg(f.valueIn(m, h.at.record))
        .arg(f.min)
        .arg(f.max);
}

QString HintKindCaption(HintKind kind) {
    switch (kind) {
    case HintKind::NotListed:
        return QCoreApplication::translate("vn2::Hint", "所属騎士にない");
    case HintKind::UnknownNumber:
        return QCoreApplication::translate("vn2::Hint", "いない騎士No");
    case HintKind::ListedTwice:
        return QCoreApplication::translate("vn2::Hint", "二重の騎士No");
    case HintKind::ListedElsewhere:
        return QCoreApplication::translate("vn2::Hint", "他の都市に載る");
    case HintKind::CountryDiffers:
        return QCoreApplication::translate("vn2::Hint", "所属国の違い");
    case HintKind::HpAboveMax:
        return QCoreApplication::translate("vn2::Hint", "HPが最大より上");
    case HintKind::MpAboveMax:
        return QCoreApplication::translate("vn2::Hint", "MPが最大より上");
    case HintKind::OutsideLimits:
        break;
    }
    return QCoreApplication::translate("vn2::Hint", "範囲の外");
}

// Gives a fixed, untranslated name, unlike HintKindCaption. The view points to a string literal
// and stays valid.
std::string_view HintKindName(HintKind kind) {
    switch (kind) {
    case HintKind::NotListed:
        return "not-listed";
    case HintKind::UnknownNumber:
        return "unknown-number";
    case HintKind::ListedTwice:
        return "listed-twice";
    case HintKind::ListedElsewhere:
        return "listed-elsewhere";
    case HintKind::CountryDiffers:
        return "country-differs";
    case HintKind::HpAboveMax:
        return "hp-above-max";
    case HintKind::MpAboveMax:
        return "mp-above-max";
    case HintKind::OutsideLimits:
        break;
    }
    return "outside-limits";
}

int FirstFreeSlot(const std::array<int, KisiSlotCount>& listed) {
    return slotOf(listed, 0);
}

// Closes the gap so that no empty slot is left between numbers: removing slot 1 from 5, 7, 9, 0
// gives 5, 9, 0, 0. A slot out of range returns the list as it was.
std::array<int, KisiSlotCount> WithoutSlot(const std::array<int, KisiSlotCount>& listed, int slot) {
    std::array<int, KisiSlotCount> out = listed;
    if (slot < 0 || slot >= KisiSlotCount)
        return out;
    // For the last slot the range is empty and only the zero below takes effect.
    std::copy(listed.begin() + slot + 1, listed.end(), out.begin() + slot);
    out.back() = 0;
    return out;
}

// Applies the fixes one after another to a plan and returns the changed values; the model itself
// isn't touched. Each case tests its condition again, because an earlier fix may have settled it
// or used up its slot.
std::vector<NewValue> FixHints(const EditModel& model, std::span<const Hint> hints) {
    Plan plan(model);
    const Fields& f = fields();
    for (const Hint& h : hints) {
        if (!h.fixable)
            continue;
        const EditModel& now = plan.now();
        switch (h.kind) {
        case HintKind::NotListed: {
            const Knight& k = knightOf(now, h.knight);
            // Two knights of one city may share a number. The fix for the first lists it, and the
            // second then needs nothing.
            if (!livesInCity(k) || slotOf(cityOf(now, k.Syozai).SyozokuKisiNo, k.KisiNo) >= 0)
                break;
            // Hints found together may have counted on the same free slot. Looking again gives the
            // second knight the next one, or skips it if the city is now full.
            const int free = FirstFreeSlot(cityOf(now, k.Syozai).SyozokuKisiNo);
            if (free >= 0 && allowed(now, slotRef(k.Syozai, free), k.KisiNo))
                plan.set(slotRef(k.Syozai, free), k.KisiNo);
            break;
        }
        case HintKind::UnknownNumber: {
            // Earlier fixes may have moved the number up within its city.
            const auto& listed = cityOf(now, h.at.record).SyozokuKisiNo;
            // Searches by number, since the slot in the hint may be out of date. If 88 and 99
            // stand in slots 0 and 1 and 88 goes, 99 is then in slot 0. A number listed twice
            // loses one slot per hint.
            const int j = slotOf(listed, h.number);
            if (j >= 0)
                plan.setSlots(h.at.record, WithoutSlot(listed, j));
            break;
        }
        case HintKind::HpAboveMax:
        case HintKind::MpAboveMax: {
            const int max = h.kind == HintKind::HpAboveMax ? f.maxHp : f.maxMp;
            const int ceiling = SchemaOf(RecordKind::Knight).value(now, h.knight, max);
            // Both values are read from the plan, and the field is lowered only if it is still
            // above its maximum.
            if (SchemaOf(RecordKind::Knight).value(now, h.knight, h.at.field) > ceiling &&
                allowed(now, h.at, ceiling))
                plan.set(h.at, ceiling);
            break;
        }
        // These kinds are created with fixable false and normally stop at the test above; naming
        // them keeps the switch complete.
        case HintKind::ListedTwice:
        case HintKind::ListedElsewhere:
        case HintKind::CountryDiffers:
        case HintKind::OutsideLimits:
            break;
        }
    }
    return plan.values();
}

// Plans the move of all the knights or of none, and leaves it to the caller to store the values.
// The knight indices aren't checked here and must be valid.
KnightMove PlanKnightMove(const EditModel& model, std::span<const int> knights, int city,
                          bool takeCountry) {
    KnightMove move;
    if (city < 0 || city >= CityCount)
        return move;
    Plan plan(model);
    const Fields& f = fields();
    const bool save = model.DataFileKind == DataFileKind::Save;
    for (int n : knights) {
        // Takes a copy, so k keeps the old city and number while the plan changes underneath.
        const Knight k = knightOf(plan.now(), n);
        // Other data files, and knights without a positive number, have no slots to keep in step;
        // only the knight's own fields change.
        if (save && k.KisiNo > 0) {
            // A knight already in the target city keeps its slot. For the others the old city's
            // list closes up behind them.
            if (livesInCity(k) && k.Syozai != city) {
                const auto& old = cityOf(plan.now(), k.Syozai).SyozokuKisiNo;
                if (const int j = slotOf(old, k.KisiNo); j >= 0)
                    plan.setSlots(k.Syozai, WithoutSlot(old, j));
            }
            const auto& listed = cityOf(plan.now(), city).SyozokuKisiNo;
            // If the target city already lists the number, no second slot is used, so the move
            // doesn't add a double listing.
            if (slotOf(listed, k.KisiNo) < 0) {
                const int free = FirstFreeSlot(listed);
                // Returns before any values are filled in, so the knights already planned aren't
                // moved either. With two free slots and three knights who each need one, the third
                // ends the whole move.
                if (free < 0) {
                    move.fullCity = city;
                    return move;
                }
                plan.set(slotRef(city, free), k.KisiNo);
            }
        }
        plan.set({RecordKind::Knight, n, f.syozai}, city);
        // The country is the one the target city has now; without this the knight keeps its old
        // country, and FindHints reports it if the two differ.
        if (takeCountry)
            plan.set({RecordKind::Knight, n, f.syozoku}, cityOf(plan.now(), city).CitySyozoku);
    }
    // Knights who were already in place add nothing, because values() returns only what differs
    // from the model.
    move.values = plan.values();
    return move;
}

} // namespace vn2
