// How every window and message names a record, a field and a value, and words the rule book's
// refusals, in the interface's language: one wording for all doors.
#pragma once

#include <QString>

#include "datafile/fieldrules.h"
#include "datafile/schema.h"

namespace vn2 {

// A knight by its 騎士No and name ("騎士No 018 name"), a city or country by its number and name
// ("都市 02:name"), the save's own values by their caption ("その他").
QString RecordCaption(const EditModel& model, RecordKind kind, int record);

// A field's caption ("攻撃力", "所属騎士No 5"); a name's ("名前"); a whole record's.
QString FieldCaption(const FieldRef& ref);

// A value as the pages show it: a pick list's by its text ("03:name"), a name as its text, a
// number as its digits. A code no item carries is its digits.
QString ValueText(const EditModel& model, const FieldRef& ref, const FieldValue& value);

// Why the rule book refused a value, as one sentence: "範囲（0～999）の外です。".
QString DescribeRefusal(const Verdict& v);

// The same in a few words, for counting the cells each reason left alone: "範囲外".
QString RefusalBrief(Refusal why);

} // namespace vn2
