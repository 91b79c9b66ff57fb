// The field reference of docs/vn2tool.md, made from the schema; the captions are the editor's own
// for each field.
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

// Each byte becomes one character, which is right for ASCII schema names; a multi-byte UTF-8 text
// would come out garbled, so the Japanese captions arrive as QString and bypass this.
QString latin(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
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
    // Flag4 leaves the switch to land here, and so would a new Width that is given no case above.
    return QStringLiteral("4 bytes, 1 when all are 255");
}

// The first rule whose target is this field supplies the text; a derived field without a rule gets
// the plain wording.
QString derivedText(RecordKind kind, std::string_view field) {
    for (const DerivedRule& r : DerivedRules())
        if (r.kind == kind && r.to == field)
            return QStringLiteral("read only; ") + latin(r.description);
    return QStringLiteral("read only");
}

QString editText(RecordKind kind, const FieldSchema& f) {
    // A field that a save locks: set in scenario files only.
    const int index = SchemaOf(kind).fieldIndex(f.name, f.slot);
    // Only the Number and Pick texts append this; the other cases return without it.
    const QString locked =
        LockedIn(kind, index, DataFileKind::Save) ? QStringLiteral("; a save keeps it") : QString();
    switch (f.edit) {
    case Edit::Number:
        return QStringLiteral("set") + locked;
    case Edit::Pick:
        return QStringLiteral("set (a code of its pick list)") + locked;
    case Edit::Check:
        return QStringLiteral("1 sets it; 0 leaves it as it is");
    case Edit::Derived:
        return derivedText(kind, f.name);
    case Edit::ReadOnly:
        break;
    }
    return QStringLiteral("read only");
}

// All six texts go into one arg call, so a percent sign inside a caption is not taken for a
// placeholder. Their order must match the header in FieldReference.
QString row(std::string_view section, std::string_view field, const QString& caption,
            const QString& type, const QString& limits, const QString& patch) {
    return QStringLiteral("| %1 | `%2` | %3 | %4 | %5 | %6 |\n")
        .arg(latin(section), latin(field), caption, type, limits, patch);
}

QString limits(int min, int max) {
    return QStringLiteral("%1-%2").arg(min).arg(max);
}

// One row per field, an array's slots in one row.
QString rows(const RecordSchema& s) {
    QString t;
    // The name is held beside s.fields, so the loop below does not reach it. Its limit counts
    // bytes: 20 bytes hold ten kanji at two bytes each.
    if (s.name)
        t += row(s.jsonName, s.name->name, s.name->japaneseCaption(),
                 QStringLiteral("text, %1 bytes of code page 932").arg(s.name->bytes),
                 QStringLiteral("1-%1 bytes").arg(s.name->bytes),
                 QStringLiteral("set (renames; no other record's name)"));
    for (const FieldSchema& f : s.fields) {
        // Slot 0 speaks for its whole array, lending its width and limits to the row; scalars have
        // a negative slot and pass. With a slotCount of 8, slots 1 to 7 are skipped.
        if (f.slot > 0)
            continue;
        if (f.slot == 0)
            t +=
                row(s.jsonName, f.name, f.japaneseArrayCaption(),
                    QStringLiteral("%1 integers, %2 each").arg(f.slotCount).arg(widthText(f.width)),
                    limits(f.min, f.max), QStringLiteral("set"));
        else
            t += row(s.jsonName, f.name, f.japaneseCaption(),
                     QStringLiteral("integer, ") + widthText(f.width), limits(f.min, f.max),
                     editText(s.kind, f));
    }
    return t;
}

} // namespace

QString FieldReference() {
    QString t = QStringLiteral("| Section | JSON name | 意味 | Type | Limits | In a patch |\n"
                               "|---|---|---|---|---|---|\n");
    for (RecordKind kind : RecordKinds)
        t += rows(SchemaOf(kind));
    return t;
}

} // namespace vn2::tool
