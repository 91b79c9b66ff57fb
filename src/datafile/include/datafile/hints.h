// Where a data file disagrees with itself: a save holds each knight's place twice (the knight's
// 所属都市 and the 所属騎士 slots of the cities), and values may stand where the editor would not
// put them. The hints never block a write; the window and vn2tool check read the same list.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include <QString>

#include "datafile/fieldrules.h"

namespace vn2 {

enum class HintKind {
    NotListed,       // a knight's 所属都市 does not list its 騎士No (save files)
    UnknownNumber,   // a slot holds a 騎士No that no knight has (save files)
    ListedTwice,     // a 騎士No stands in two slots or more, of one city or of several
    ListedElsewhere, // a city other than the knight's 所属都市 lists it
    CountryDiffers,  // a knight's 所属国 is not its city's (the game may allow it)
    HpAboveMax,      // 現在HP above 最大HP
    MpAboveMax,      // 現在MP above 最大MP
    OutsideLimits,   // a value outside the editor's limits (only ever the file's own)
};

struct Hint {
    HintKind kind;
    FieldRef at;                // the record and field it is shown at
    std::vector<FieldRef> also; // the other fields it concerns: the other slots of a number
    int knight = -1;            // the knight it concerns, or -1
    int number = 0;             // the 騎士No it concerns (slot hints)
    bool fixable = false;       // one fix is sound (FixHints makes it)
    bool operator==(const Hint&) const = default;
};

// Every hint of the model, in a fixed order: the slot hints, then the countries, the HP and MP,
// the values outside the limits; each concerns the records it names once.
std::vector<Hint> FindHints(const EditModel& model);

// The hint as one sentence, naming a knight by its 騎士No and name, in the interface's language.
QString DescribeHint(const EditModel& model, const Hint& hint);
// The kind in a few words, as the window's list shows it: "所属騎士にない".
QString HintKindCaption(HintKind kind);
// A short stable name of the kind, for vn2tool's JSON: "not-listed".
std::string_view HintKindName(HintKind kind);

// One value a plan sets: a fix, or a move.
struct NewValue {
    FieldRef ref;
    int value;
    bool operator==(const NewValue&) const = default;
};

// The values that fix the given hints together: a knight's number into its city's first free
// slot, a number no knight has out of its slot (the later ones move up), 現在HP or 現在MP down to
// its maximum. Hints without a sound fix are left alone; each fix sees the ones before it, so
// that two knights missing from one city take two slots. Only the values that change.
std::vector<NewValue> FixHints(const EditModel& model, std::span<const Hint> hints);

// A city's slots: the first free one (holding 0), or -1 when all 80 are taken.
int FirstFreeSlot(const std::array<int, KisiSlotCount>& listed);
// The slots once slot `slot` is emptied: the later numbers move up one, a free slot comes last,
// so that the listed knights stay together as the files hold them.
std::array<int, KisiSlotCount> WithoutSlot(const std::array<int, KisiSlotCount>& listed, int slot);

// Moving knights to a city: their 所属都市 (and, asked, 所属国) become the city's; in a save
// each number leaves its old city's slots and takes the new city's first free one. Refused, with
// `fullCity` set, when the new city has no free slot left for one of them.
struct KnightMove {
    std::vector<NewValue> values; // only the values that change
    int fullCity = -1;            // the city without a free slot, or -1
    bool refused() const { return fullCity >= 0; }
};
KnightMove PlanKnightMove(const EditModel& model, std::span<const int> knights, int city,
                          bool takeCountry);

} // namespace vn2
