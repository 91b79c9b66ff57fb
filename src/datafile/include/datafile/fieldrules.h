// The one rule book of what may change in a data file: every door into the data (the pages, the
// table, CSV, JSON patches, restore) asks it and only words its answer.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>

#include "datafile/schema.h"

namespace vn2 {

// One field of one record: `field` indexes SchemaOf(kind).fields, or is NameField.
struct FieldRef {
    RecordKind kind;
    int record;
    int field;
    bool operator==(const FieldRef&) const = default;
};

// The field index that stands for a record's name: text, written only when it changed.
inline constexpr int NameField = -2;

// A field's value: a number, or a text (a name).
using FieldValue = std::variant<int, QString>;

enum class RuleOutcome { Change, NoChange, Refused };

enum class Refusal {
    None,
    NoRecord,    // the file holds no such record
    NoField,     // no such field, or none in a file of this kind
    WrongType,   // a text for a number field, or a number for a text
    ReadOnly,    // shown, never written (性別, 騎士No)
    Derived,     // follows another field (規模 from 防御度) and is not set directly
    Locked,      // the kind leaves its control unusable (a save's city 所属国)
    OutOfLimits, // outside the editor's limits and not the file's own value
    Fixed,       // Max only: an item the editor keeps as it is
    NoMax,       // Max only: a pick list, a check box or a text has no maximum
    EmptyName,   // a name must have a character
    NameTooLong, // more bytes in code page 932 than the name's field holds (`max`)
    NotCp932,    // a character that code page 932 lacks, or a control character
    NameTaken,   // another record of the kind has that name (names find records)
};

struct Verdict {
    RuleOutcome outcome = RuleOutcome::NoChange;
    Refusal reason = Refusal::None;
    int min = 0; // the field's limits, for the wording of OutOfLimits
    int max = 0;
    // What the field holds once the door has done as told: the proposed value for a change, the
    // current one otherwise (a set facility flag stays set when unticked).
    FieldValue value;

    bool changes() const { return outcome == RuleOutcome::Change; }
    bool refused() const { return outcome == RuleOutcome::Refused; }
    bool operator==(const Verdict&) const = default;
};

// The verdict on setting a field of a record that the file has, from its values alone: the
// file's value, the current one and the proposed one. The proposed value equal to the current
// one is no change; one equal to the file's value is taken even outside the limits.
Verdict JudgeValue(RecordKind kind, int field, DataFileKind file, const FieldValue& fileValue,
                   const FieldValue& current, const FieldValue& proposed);

// A name: the file's own is taken back; any other must be 1 to the field's bytes of code page
// 932 (20 for a knight or a country, 15 for a city), without control characters. Judge adds that
// no other record of the kind has it.
//
// The same for a field of `now`, whose file holds `file` (the model as last read or written).
// A record or field the file does not have is refused.
Verdict Judge(const EditModel& now, const EditModel& file, const FieldRef& ref,
              const FieldValue& proposed);

// Whether no other record of the kind than `record` holds `name` once the records in `renames`
// (record, new name) take their new names: renames made together (a table, a paste, a patch)
// may pass names between records, and may not give two records one name.
bool NameFree(const EditModel& now, RecordKind kind, int record, const QString& name,
              std::span<const std::pair<int, QString>> renames);

// A name's bytes in code page 932, as a write puts them into the file; none when the code page
// lacks one of its characters.
std::optional<QByteArray> NameBytes(const QString& name);

// Why a name was refused, as the doors word it: "名前が空です。", in the interface's language.
QString DescribeNameRefusal(const Verdict& v);

// A field's value in a model, a name as text.
FieldValue ValueOf(const EditModel& model, const FieldRef& ref);

// A value that views mark as outside the editor's limits (only ever the file's own): fields that
// are set, never read-only or derived ones.
bool ShownOutsideLimits(const FieldSchema& field, int value);

// Whether a file of the kind leaves the field's control unusable, so that no door sets it.
bool LockedIn(RecordKind kind, int field, DataFileKind file);
// An item the editor keeps as it is: Max leaves it alone and its arrows do nothing.
bool IsFixed(RecordKind kind, int field);

// What Max sets the field to: the value its page's "Max" button sets. The verdict of setting it
// so; refused (Fixed, NoMax, Locked, ...) where Max leaves the field alone, as for every field no
// page's Max button fills.
Verdict JudgeMax(const EditModel& now, const EditModel& file, const FieldRef& ref);
// The fields that the "Max" button `group` of the kind fills in a file of the kind.
std::vector<int> MaxGroupFields(RecordKind kind, int group, DataFileKind file);

// A field whose value the editor derives from another field of the same record.
struct DerivedRule {
    RecordKind kind;
    std::string_view from; // "Bougyodo"
    std::string_view to;   // "Kibo"
    int (*rule)(int fromValue);
    std::string_view description; // for vn2tool's field reference: "Bougyodo / 100, at least 1"
};
std::span<const DerivedRule> DerivedRules();

// What else changing `field` of a record to `v` sets in that record: pairs of (field index, value);
// the city's Bougyodo sets Kibo to ScaleFromDefence(v).
std::vector<std::pair<int, int>> DerivedChanges(RecordKind kind, int field, int v);

// Values for several fields of one record, judged together (a CSV row, a patch's record, a
// restore): each as Judge gives it, except that a derived field may also hold what its source's
// new value among them gives, as a table or a dump carries both.
struct ProposedValue {
    int field;
    FieldValue value;
};
struct RecordVerdict {
    std::vector<Verdict> verdicts; // one per proposed value, in their order
    // The derived fields the changes set with them: (field index, value).
    std::vector<std::pair<int, int>> derived;
    bool refused() const;
};
RecordVerdict JudgeRecord(const EditModel& now, const EditModel& file, RecordKind kind, int record,
                          std::span<const ProposedValue> values);

// One proposed change: a number, or a name's text (ref.field NameField).
struct FieldChange {
    FieldRef ref;
    FieldValue value;
};

// A change plan: changes of any records judged together, as one step makes them. The values of
// one record are judged as JudgeRecord does; names are judged against what the plan's other
// renames of the kind make of theirs, so that names may pass between records and never end on
// two records at once.
struct PlanVerdict {
    std::vector<Verdict> verdicts; // one per proposed change, in their order
    // What else the plan sets, the derived fields of the changes: (field, value).
    std::vector<std::pair<FieldRef, int>> derived;
    bool refused() const;
};
PlanVerdict JudgePlan(const EditModel& now, const EditModel& file,
                      std::span<const FieldChange> changes);

} // namespace vn2
