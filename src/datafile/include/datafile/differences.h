// The one list of what differs between two models of one file kind: names and fields, and the
// records one side lacks. The unwritten changes, a comparison, a restore from a backup and
// vn2tool's diff are each this list, with the rule book's verdict on taking the other side over.
#pragma once

#include <vector>

#include "datafile/fieldrules.h"
#include "datafile/schema.h"

namespace vn2 {

// ref.field of a record that one side lacks (the countries of a save end earlier there).
inline constexpr int WholeRecord = -1;

struct Difference {
    FieldRef ref;    // a field, the name (NameField), or a whole record (WholeRecord)
    FieldValue from; // the first side's value; nothing for a whole record
    FieldValue to;   // the second side's
    // The rule book's verdict on setting `to` over the first side, with the rest of the list
    // as one plan; NoChange until the list is judged.
    Verdict verdict = {};
    // For a whole record: whether it is the second side that lacks it (else the first).
    bool lackedBySecond = false;

    bool wholeRecord() const { return ref.field == WholeRecord; }
    // What taking the other side over sets.
    bool takes() const { return !wholeRecord() && verdict.changes(); }
    // A difference that taking over leaves as it is, without stopping the rest: a record one
    // side lacks, a field no door sets in this kind (read-only, derived, locked), a set
    // facility flag that no write clears, a derived value that follows its source.
    bool stays() const;
    // A value that stops taking over all of the list: outside the limits, a name refused.
    bool blocking() const { return !wholeRecord() && verdict.refused() && !stays(); }
};

// Where `second` differs from `first` (both of first's file kind), in the order vn2tool's dump
// lists them: kind by kind, record by record, the name before the fields in schema order.
std::vector<Difference> Differences(const EditModel& first, const EditModel& second);

// The same list, each difference with the verdict of taking the second side over `now` (the
// first side) whose file holds `file`, all of them as one plan.
std::vector<Difference> JudgedDifferences(const EditModel& now, const EditModel& file,
                                          const EditModel& second);

// The changes that take the list's differences over, the ones it `takes()`.
std::vector<FieldChange> TakingOver(const std::vector<Difference>& differences);

} // namespace vn2
