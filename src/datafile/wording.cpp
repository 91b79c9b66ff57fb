// The interface's names for records, fields and values, and its words for refusals.
#include "datafile/wording.h"

#include <QCoreApplication>

#include "datafile/differences.h"

namespace vn2 {

// The record index must lie within the kind's table: the knight branch indexes the vector without
// a check. For Global the index is ignored, and the caption alone names the record.
QString RecordCaption(const EditModel& model, RecordKind kind, int record) {
    const RecordSchema& schema = SchemaOf(kind);
    switch (kind) {
    case RecordKind::Global:
        return schema.caption();
    case RecordKind::Knight:
        // The number shown is the record's own KisiNo, not its index, padded to three digits: 7
        // gives "騎士No 007" and then the name. The name is filled in last, so a "%1" inside it is
        // not taken for a place marker.
        return QCoreApplication::translate("vn2::Wording", "騎士No %1 %2")
            .arg(model.knights[static_cast<std::size_t>(record)].KisiNo, 3, 10, QLatin1Char('0'))
            .arg(schema.recordName(model, record));
    case RecordKind::City:
    case RecordKind::Country:
        break;
    }
    // Cities and countries show their index, padded to two digits: 5 gives "05", while 120 stays
    // "120".
    return QStringLiteral("%1 %2:%3")
        .arg(schema.caption())
        .arg(record, 2, 10, QLatin1Char('0'))
        .arg(schema.recordName(model, record));
}

// NameField and WholeRecord are markers, not indices, so both are tested before the field list is
// indexed, which has no range check.
QString FieldCaption(const FieldRef& ref) {
    const RecordSchema& schema = SchemaOf(ref.kind);
    // A kind without a name field gives an empty caption.
    if (ref.field == NameField)
        return schema.name ? schema.name->caption() : QString();
    if (ref.field == WholeRecord)
        return QCoreApplication::translate("vn2::Wording", "（すべての項目）");
    return schema.fields[static_cast<std::size_t>(ref.field)].caption();
}

// A text value comes back unchanged whatever the field; a number becomes its pick list entry where
// there is one, else decimal digits.
QString ValueText(const EditModel& model, const FieldRef& ref, const FieldValue& value) {
    if (const QString* text = std::get_if<QString>(&value))
        return *text;
    const int v = std::get<int>(value);
    // A negative field has no schema entry to look up, so its number is written plainly.
    if (ref.field >= 0) {
        const FieldSchema& f = SchemaOf(ref.kind).fields[static_cast<std::size_t>(ref.field)];
        // The list is built from the model on each call and the first entry with the code wins. A
        // code that no entry has falls through to its digits, so an unlisted value still shows.
        if (f.pick != PickSource::None)
            for (const auto& [code, text] : PickItems(f.pick, model))
                if (code == v)
                    return text;
    }
    return QString::number(v);
}

// Only OutOfLimits uses the verdict's min and max here: 0 and 100 give "範囲（0～100）の外です。".
QString DescribeRefusal(const Verdict& v) {
    switch (v.reason) {
    case Refusal::OutOfLimits:
        return QCoreApplication::translate("vn2::Wording", "範囲（%1～%2）の外です。")
            .arg(v.min)
            .arg(v.max);
    case Refusal::ReadOnly:
        return QCoreApplication::translate("vn2::Wording", "この項目は変更できません。");
    case Refusal::Derived:
        return QCoreApplication::translate("vn2::Wording", "この項目はほかの項目から決まります。");
    case Refusal::Locked:
        return QCoreApplication::translate("vn2::Wording",
                                           "この種類のファイルではこの項目は変更できません。");
    case Refusal::Fixed:
        return QCoreApplication::translate("vn2::Wording", "固定のアイテムはMaxで変わりません。");
    case Refusal::NoMax:
        return QCoreApplication::translate("vn2::Wording", "この項目にはMaxがありません。");
    case Refusal::EmptyName:
    case Refusal::NameTooLong:
    case Refusal::NotCp932:
    case Refusal::NameTaken:
        // The whole verdict is passed on, not just the reason.
        return DescribeNameRefusal(v);
    case Refusal::NoRecord:
        return QCoreApplication::translate("vn2::Wording", "このファイルにない記録です。");
    case Refusal::NoField:
        return QCoreApplication::translate("vn2::Wording", "この種類のファイルにない項目です。");
    case Refusal::WrongType:
        return QCoreApplication::translate("vn2::Wording", "この項目には数を入れます。");
    // With no default label, a compiler can warn when a new reason lacks a case; None leaves the
    // switch for the general sentence below.
    case Refusal::None:
        break;
    }
    return QCoreApplication::translate("vn2::Wording", "この値は設定できません。");
}

// Takes the reason alone, so the phrase carries no limits, and the four name reasons share one
// wording.
QString RefusalBrief(Refusal why) {
    switch (why) {
    case Refusal::ReadOnly:
        return QCoreApplication::translate("vn2::Wording", "変更できない項目");
    case Refusal::Derived:
        return QCoreApplication::translate("vn2::Wording", "ほかの項目から決まる項目");
    case Refusal::Locked:
        return QCoreApplication::translate("vn2::Wording", "このファイルでは変更できない項目");
    case Refusal::OutOfLimits:
        return QCoreApplication::translate("vn2::Wording", "範囲外");
    case Refusal::Fixed:
        return QCoreApplication::translate("vn2::Wording", "固定のアイテム");
    case Refusal::NoMax:
        return QCoreApplication::translate("vn2::Wording", "Maxのない項目");
    case Refusal::EmptyName:
    case Refusal::NameTooLong:
    case Refusal::NotCp932:
    case Refusal::NameTaken:
        return QCoreApplication::translate("vn2::Wording", "使えない名前");
    // The last three have sentences of their own in DescribeRefusal, but share the general phrase
    // here.
    case Refusal::None:
    case Refusal::NoRecord:
    case Refusal::NoField:
    case Refusal::WrongType:
        break;
    }
    return QCoreApplication::translate("vn2::Wording", "設定できない項目");
}

} // namespace vn2
