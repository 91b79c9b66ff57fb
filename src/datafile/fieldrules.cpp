// The rule book: the verdict on a proposed value, what Max sets, and what a change derives.
#include "datafile/fieldrules.h"

#include <algorithm>

#include <QCoreApplication>

#include "datafile/cp932.h"

namespace vn2 {

namespace {

// A field whose control a file of the kind leaves unusable. The enabling of the window's
// controls after a load decides these; a control whose text stays editable (the scenario's play
// year and month, whose arrows alone are off) locks nothing.
struct KindLock {
    RecordKind kind;
    std::string_view field;
    DataFileKind file;
};
// LockedIn compares the field text here with FieldSchema::name, so a row whose name matches no
// schema field locks nothing and raises no error.
constexpr KindLock Locks[] = {
    // A save file keeps a city's owner: the game moves cities between countries itself.
    {RecordKind::City, "CitySyozoku", DataFileKind::Save},
};

constexpr DerivedRule Rules[] = {
    {RecordKind::City, "Bougyodo", "Kibo", &ScaleFromDefence, "Bougyodo / 100, at least 1"},
};

// Returns null for an index outside the schema, and callers treat that as an unknown field. The
// pointer leads into the schema's own list, so nobody frees it.
const FieldSchema* fieldOf(RecordKind kind, int field) {
    const RecordSchema& s = SchemaOf(kind);
    if (field < 0 || field >= static_cast<int>(s.fields.size()))
        return nullptr;
    return &s.fields[static_cast<std::size_t>(field)];
}

// The verdict carries the value passed as current, so the value of a refusal is normally the one
// the model already holds. Limits stay 0 to 0 where no field or name is known to take them from.
Verdict refused(Refusal why, const FieldValue& current, int min = 0, int max = 0) {
    return {RuleOutcome::Refused, why, min, max, current};
}

// Judge and JudgeMax ask this before they read any value, because the record number comes from the
// caller and may be negative or past the end.
bool recordExists(const EditModel& model, const FieldRef& ref) {
    return ref.record >= 0 && ref.record < SchemaOf(ref.kind).recordCount(model);
}

} // namespace

// Works on bare values without a model, so it can't tell whether a record exists or a name is
// taken; Judge adds those checks. The first test that applies decides the reason reported, so
// moving a test changes what the user is told.
Verdict JudgeValue(RecordKind kind, int field, DataFileKind file, const FieldValue& fileValue,
                   const FieldValue& current, const FieldValue& proposed) {
    if (field == NameField) {
        const NameSchema* name = SchemaOf(kind).name;
        if (!name)
            return refused(Refusal::NoField, current);
        if (!std::holds_alternative<QString>(proposed))
            return refused(Refusal::WrongType, current);
        // The file's own name comes back whatever it holds: its bytes stay as they are.
        if (proposed == fileValue)
            return {proposed == current ? RuleOutcome::NoChange : RuleOutcome::Change,
                    Refusal::None, 0, name->bytes, proposed};
        // What input methods type for a character of the code page is taken as that character.
        const QString text = CodePageForm(std::get<QString>(proposed));
        // The comparison uses the converted text, so typing the held name in another input form
        // counts as no change.
        if (FieldValue(text) == current)
            return {RuleOutcome::NoChange, Refusal::None, 0, name->bytes, current};
        // Only a new empty name gets here: one the file itself holds was accepted above.
        if (text.isEmpty())
            return refused(Refusal::EmptyName, current, 0, name->bytes);
        // Control characters share the reason NotCp932, and the sentence in DescribeNameRefusal
        // names both causes.
        if (std::any_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; }))
            return refused(Refusal::NotCp932, current, 0, name->bytes);
        const std::optional<QByteArray> bytes = NameBytes(text);
        if (!bytes)
            return refused(Refusal::NotCp932, current, 0, name->bytes);
        // The limit counts encoded bytes, not characters. With a limit of 10, five two-byte
        // characters fit and a sixth is refused.
        if (bytes->size() > name->bytes)
            return refused(Refusal::NameTooLong, current, 0, name->bytes);
        // The verdict holds the converted text, which can differ from what was proposed, so
        // callers should store the verdict's value.
        return {RuleOutcome::Change, Refusal::None, 0, name->bytes, text};
    }
    const FieldSchema* f = fieldOf(kind, field);
    if (!f || !f->presentIn(file))
        return refused(Refusal::NoField, current);
    if (!std::holds_alternative<int>(proposed))
        return refused(Refusal::WrongType, current, f->min, f->max);
    const int v = std::get<int>(proposed);
    // Comes before the edit, lock and limit tests, so proposing the value already held is no
    // change even for a read-only, derived or locked field, or for a value outside the limits.
    if (proposed == current)
        return {RuleOutcome::NoChange, Refusal::None, f->min, f->max, current};
    if (f->edit == Edit::ReadOnly)
        return refused(Refusal::ReadOnly, current, f->min, f->max);
    // This refusal isn't final for a whole record: JudgeRecord takes it back when the value agrees
    // with what the source field gives.
    if (f->edit == Edit::Derived)
        return refused(Refusal::Derived, current, f->min, f->max);
    if (LockedIn(kind, field, file))
        return refused(Refusal::Locked, current, f->min, f->max);
    // A write never clears a set facility flag: unticking it leaves it set.
    if (f->width == Width::Flag4 && fileValue == FieldValue(1) && v == 0)
        return {RuleOutcome::NoChange, Refusal::None, f->min, f->max, fileValue};
    // The file's own value is taken back even outside the limits; any other keeps to them.
    if (proposed != fileValue && (v < f->min || v > f->max))
        return refused(Refusal::OutOfLimits, current, f->min, f->max);
    return {RuleOutcome::Change, Refusal::None, f->min, f->max, proposed};
}

// Yields text for the name and a number for other fields, the same alternatives JudgeValue
// expects. It does no range check, so the record must exist.
FieldValue ValueOf(const EditModel& model, const FieldRef& ref) {
    const RecordSchema& s = SchemaOf(ref.kind);
    if (ref.field == NameField)
        return s.recordName(model, ref.record);
    return s.value(model, ref.record, ref.field);
}

Verdict Judge(const EditModel& now, const EditModel& file, const FieldRef& ref,
              const FieldValue& proposed) {
    // These two early refusals carry the proposed value, since there is no record or field to read
    // a current one from.
    if (!recordExists(now, ref))
        return refused(Refusal::NoRecord, proposed);
    if (ref.field != NameField && !fieldOf(ref.kind, ref.field))
        return refused(Refusal::NoField, proposed);
    const FieldValue fileValue = ValueOf(file, ref);
    Verdict v =
        JudgeValue(ref.kind, ref.field, now.DataFileKind, fileValue, ValueOf(now, ref), proposed);
    // Names find records in the lists and on reload: no two of a kind alike, unless the file
    // has them so.
    if (ref.field == NameField && v.changes() && proposed != fileValue) {
        const RecordSchema& s = SchemaOf(ref.kind);
        // The scan reads the model as it stands now, not the file, so a name given up by an
        // earlier edit is free again. The record itself is skipped.
        for (int r = 0; r < s.recordCount(now); ++r)
            if (r != ref.record && FieldValue(s.recordName(now, r)) == v.value)
                return refused(Refusal::NameTaken, ValueOf(now, ref), 0, s.name->bytes);
    }
    return v;
}

// Has wording for name refusals alone; other reasons end in the general sentence. The byte limit
// shown is the verdict's max, so a NameTooLong verdict must carry it.
QString DescribeNameRefusal(const Verdict& v) {
    switch (v.reason) {
    case Refusal::EmptyName:
        return QCoreApplication::translate("vn2::Verdict", "名前が空です。");
    case Refusal::NameTooLong:
        return QCoreApplication::translate("vn2::Verdict", "名前はShift_JISで%1バイトまでです。")
            .arg(v.max);
    case Refusal::NotCp932:
        return QCoreApplication::translate("vn2::Verdict",
                                           "名前にShift_JISで書けない文字か制御文字があります。");
    case Refusal::NameTaken:
        return QCoreApplication::translate(
            "vn2::Verdict", "同じ名前がほかにあります。名前は1つずつ違う必要があります。");
    default:
        break;
    }
    return QCoreApplication::translate("vn2::Verdict", "この名前は使えません。");
}

// Like the name test in Judge, but with renames still to be applied counted in. If record 1 gives
// up "A" for "B" in the list, record 2 may take "A" but not "B".
bool NameFree(const EditModel& now, RecordKind kind, int record, const QString& name,
              std::span<const std::pair<int, QString>> renames) {
    const RecordSchema& s = SchemaOf(kind);
    for (int r = 0; r < s.recordCount(now); ++r) {
        if (r == record)
            continue;
        QString held = s.recordName(now, r);
        // The loop runs on after a match, so the last of several renames of one record counts.
        for (const auto& [renamed, to] : renames)
            if (renamed == r)
                held = CodePageForm(to);
        if (held == CodePageForm(name))
            return false;
    }
    return true;
}

std::optional<QByteArray> NameBytes(const QString& name) {
    return EncodeCp932(name);
}

// A field that can't be set is never reported, whatever it holds.
bool ShownOutsideLimits(const FieldSchema& field, int value) {
    return field.settable() && (value < field.min || value > field.max);
}

bool LockedIn(RecordKind kind, int field, DataFileKind file) {
    const FieldSchema* f = fieldOf(kind, field);
    if (!f)
        return false;
    return std::any_of(std::begin(Locks), std::end(Locks), [&](const KindLock& l) {
        return l.kind == kind && l.file == file && l.field == f->name;
    });
}

bool IsFixed(RecordKind kind, int field) {
    const FieldSchema* f = fieldOf(kind, field);
    return f && f->fixed;
}

// Tests what has no maximum before it picks one, then passes the choice through Judge, so locks
// still apply and a field already at its maximum comes back as no change.
Verdict JudgeMax(const EditModel& now, const EditModel& file, const FieldRef& ref) {
    if (!recordExists(now, ref))
        return refused(Refusal::NoRecord, 0);
    const FieldSchema* f = fieldOf(ref.kind, ref.field);
    // The name has no entry among the fields, so it lands here too and is told apart as having no
    // maximum.
    if (!f || !f->presentIn(now.DataFileKind))
        return refused(ref.field == NameField ? Refusal::NoMax : Refusal::NoField,
                       ref.field == NameField ? ValueOf(now, ref) : FieldValue(0));
    const FieldValue current = ValueOf(now, ref);
    if (f->fixed)
        return refused(Refusal::Fixed, current, f->min, f->max);
    if (f->edit == Edit::ReadOnly || f->edit == Edit::Derived)
        return refused(f->edit == Edit::ReadOnly ? Refusal::ReadOnly : Refusal::Derived, current,
                       f->min, f->max);
    if (f->edit != Edit::Number)
        return refused(Refusal::NoMax, current, f->min, f->max);
    // A field in a max group uses its own maxValue, which may differ from the upper limit used for
    // the others.
    return Judge(now, file, ref, f->maxGroup != NoMaxGroup ? f->maxValue : f->max);
}

// Gives indices in schema order, leaving out fixed, absent and locked fields. Asking for
// NoMaxGroup gives an empty list, not the ungrouped fields.
std::vector<int> MaxGroupFields(RecordKind kind, int group, DataFileKind file) {
    std::vector<int> out;
    const RecordSchema& s = SchemaOf(kind);
    for (int i = 0; i < static_cast<int>(s.fields.size()); ++i) {
        const FieldSchema& f = s.fields[static_cast<std::size_t>(i)];
        if (f.maxGroup == group && group != NoMaxGroup && !f.fixed && f.presentIn(file) &&
            !LockedIn(kind, i, file))
            out.push_back(i);
    }
    return out;
}

std::span<const DerivedRule> DerivedRules() {
    return Rules;
}

// Pairs each target field's index with the value that v gives it. Rules aren't followed further: a
// target that is itself a source derives nothing here.
std::vector<std::pair<int, int>> DerivedChanges(RecordKind kind, int field, int v) {
    std::vector<std::pair<int, int>> out;
    const RecordSchema& s = SchemaOf(kind);
    for (const DerivedRule& r : Rules)
        if (r.kind == kind && s.fieldIndex(r.from) == field)
            out.emplace_back(s.fieldIndex(r.to), r.rule(v));
    return out;
}

bool RecordVerdict::refused() const {
    return std::any_of(verdicts.begin(), verdicts.end(),
                       [](const Verdict& v) { return v.refused(); });
}

// verdicts[i] answers values[i], so the order must be kept. Each value is judged against the model
// as it stands, not against the others in the list; the later passes add what they derive.
RecordVerdict JudgeRecord(const EditModel& now, const EditModel& file, RecordKind kind, int record,
                          std::span<const ProposedValue> values) {
    RecordVerdict out;
    out.verdicts.reserve(values.size());
    for (const ProposedValue& p : values)
        out.verdicts.push_back(Judge(now, file, {kind, record, p.field}, p.value));
    // What the changes among them derive; a field given explicitly keeps its own verdict unless
    // it is one of those.
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A refused or unchanged source derives nothing, and a name is passed over because the
        // rules take numbers.
        const Verdict& v = out.verdicts[i];
        if (!v.changes() || !std::holds_alternative<int>(v.value))
            continue;
        for (const auto& [to, derived] :
             DerivedChanges(kind, values[i].field, std::get<int>(v.value))) {
            // One entry is kept per target. If a source is given twice, the later value replaces
            // what the earlier one derived.
            const auto same = std::find_if(out.derived.begin(), out.derived.end(),
                                           [to = to](const auto& d) { return d.first == to; });
            if (same != out.derived.end())
                same->second = derived;
            else
                out.derived.emplace_back(to, derived);
        }
    }
    // A derived field given with its source may hold what the source gives: no change of its own.
    for (std::size_t i = 0; i < values.size(); ++i) {
        Verdict& v = out.verdicts[i];
        if (v.reason != Refusal::Derived)
            continue;
        const auto d = std::find_if(out.derived.begin(), out.derived.end(),
                                    [&](const auto& x) { return x.first == values[i].field; });
        // If the source gives 3, a target proposed as 3 turns from refused into no change, while a
        // proposed 5 stays refused. This has to wait until the pass above has collected all
        // derived values.
        if (d != out.derived.end() && values[i].value == FieldValue(d->second))
            v = {RuleOutcome::NoChange, Refusal::None, v.min, v.max, FieldValue(d->second)};
    }
    return out;
}

} // namespace vn2
