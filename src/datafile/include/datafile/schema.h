// The record kinds of a data file and their fields as one description, walked by the reader, the
// writer, the sample maker, vn2tool and the pages: where each record lies, each field's storage,
// limits, caption, pick list, "Max" button and the rules that derive one field from another.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "datafile/editmodel.h"
#include "datafile/layout.h"

namespace vn2 {

// Global: one record (0), save files only; it stays last, so that a new kind goes before it and
// the checks below and in the schema see it.
enum class RecordKind { Knight, City, Country, Global };

// Every record kind, in the order vn2tool's JSON and its field reference list them: the one list
// that every loop over the kinds walks. The schema checks that it names each kind once.
inline constexpr std::array<RecordKind, 4> RecordKinds{RecordKind::Global, RecordKind::City,
                                                       RecordKind::Knight, RecordKind::Country};
inline constexpr std::size_t RecordKindCount = RecordKinds.size();
static_assert(static_cast<std::size_t>(RecordKind::Global) + 1 == RecordKindCount,
              "RecordKinds must list every RecordKind");

struct FieldSchema {
    std::string_view name; // the field's name in vn2tool's JSON ("Offence", "Item")
    int slot = -1;         // -1 for a scalar; the slot of an array field (Item, SyozokuKisiNo)
    Width width = Width::U8;
    Edit edit = Edit::Number;
    int min = 0; // the editor's limits
    int max = 0;
    PickSource pick = PickSource::None; // the pick list that edits it
    int maxGroup = NoMaxGroup;          // index into RecordSchema::maxGroups, -1 when no "Max"
    int maxValue = 0;                   // what that group's "Max" sets
    bool saveOnly = false;              // present only in save files
    bool fixed = false; // an array slot that its group's "Max" leaves alone (a fixed item)

    int k = 0;              // in-record offset (of this slot); globals: from the file's start
    int kSave = SameOffset; // in-record offset in save files, where it differs from k
    int slotCount = 0;      // the array's slots, 0 for a scalar
    std::string_view text;  // the caption (UTF-8), or the array's caption a slot number follows
    bool numbered = false;  // the caption is text + " " + (slot + 1)
    std::u16string_view gameName; // an item slot's: the item's name, the game's own words
    std::string_view arrayText;   // a slot's: the whole array's caption (UTF-8)
    std::string_view what;        // a slot's: the array in vn2tool's English messages
    int& (*at)(EditModel&, int record) = nullptr;

    int valueIn(const EditModel& model, int record) const {
        return at(const_cast<EditModel&>(model), record); // only read
    }
    // The caption as the interface shows it: "攻撃力" (in English "Attack"); an item's name for
    // an Item slot, in every language; "所属騎士No 5".
    QString caption() const;
    // A slot's: the caption of the whole array ("アイテム", "所属騎士No"); a scalar's caption.
    QString arrayCaption() const;
    // The same in Japanese whatever the interface's language: the CSV headers and vn2tool's
    // table of fields keep them.
    QString japaneseCaption() const;
    QString japaneseArrayCaption() const;
    constexpr int offsetFor(bool isSave) const { return isSave && kSave != SameOffset ? kSave : k; }
    constexpr bool presentIn(DataFileKind kind) const {
        return !saveOnly || kind == DataFileKind::Save;
    }
    // Whether a write puts the field into the file (read-only fields are only read).
    constexpr bool written() const { return edit != Edit::ReadOnly; }
    // Whether a patch or an edit may set it: neither read-only nor derived from another field.
    constexpr bool settable() const { return edit != Edit::ReadOnly && edit != Edit::Derived; }
};

// A record's name: text in code page 932 at the start of the record, written only when it changed.
struct NameSchema {
    std::string_view name; // "Name", "CityName", "CountryName"
    int bytes;
    std::string_view text; // UTF-8
    QString& (*at)(EditModel&, int record);
    QString caption() const;         // "名前", "都市", "国名", as the interface shows it
    QString japaneseCaption() const; // the same in Japanese in every language
    const QString& valueIn(const EditModel& model, int record) const {
        return at(const_cast<EditModel&>(model), record); // only read
    }
};

struct MaxGroup {
    std::string_view objectName; // "cmdStatus"
};

struct RecordSchema {
    RecordKind kind;
    std::string_view jsonName;   // "knights", "cities", "countries", "global"
    std::string_view recordWord; // one record in vn2tool's messages: "knight", "city", "country"
    std::string_view text;       // UTF-8
    const NameSchema* name;      // none for the global fields
    std::span<const FieldSchema> fields; // every value field, arrays flattened slot by slot
    std::span<const MaxGroup> maxGroups;
    int capacity;         // the records a file of a kind that has them holds room for
    bool saveOnly;        // only save files hold records of this kind
    bool endsAtEmptyName; // the records end before the first one whose name is empty
    // Reads every field that a file of `file` holds into the record, `p` at the record's first
    // byte (which must have RecordLength bytes): the fields above, unrolled at compile time.
    void (*decode)(EditModel& model, int record, const unsigned char* p, DataFileKind file);
    QString caption() const; // 騎士, 都市, 国, その他 (global), as the interface shows it

    bool presentIn(DataFileKind file) const { return !saveOnly || file == DataFileKind::Save; }
    // Where record 0 lies in a file of the kind and how far apart records are.
    Placement placement(DataFileKind file) const;
    qint64 recordStart(DataFileKind file, int record) const {
        return RecordStart(placement(file), record);
    }
    // 247; 22; model.countryCount for a save; 1 for a save's globals; 0 where the kind has none.
    int recordCount(const EditModel& model) const;
    QString recordName(const EditModel& model, int record) const;       // empty for the globals
    qint64 fieldOffset(DataFileKind file, int record, int field) const; // absolute, in the file
    int value(const EditModel& model, int record, int field) const;
    void setValue(EditModel& model, int record, int field, int v) const; // raw: no limits, no rules
    int fieldIndex(std::string_view fieldName, int slot = -1) const;     // -1 when none
};

const RecordSchema& SchemaOf(RecordKind kind);

// One past the last byte that a read of the kind looks at: the length a file of the kind needs,
// and all that the reader takes of a longer one.
qint64 ReadLength(DataFileKind kind);

// One past the last byte of a record of the kind that a name or a field of a file of `file` holds.
int RecordLength(const RecordSchema& schema, DataFileKind file);

// The record kind whose names a pick list's items carry: the file's cities, its countries.
std::optional<RecordKind> NamedBy(PickSource source);

// Country `code` as every list names it: a save by its own name for the countries it holds, a
// scenario (and a save's codes past its countries) by the code table's name.
QString CountryNameOf(const EditModel& model, int code);

// The items of a pick list, (code, text shown) in list order, for the open model: the file's
// own city and country names where it has them.
std::vector<std::pair<int, QString>> PickItems(PickSource source, const EditModel& model);

} // namespace vn2
