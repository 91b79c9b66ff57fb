// vn2tool: dumping, patching, comparing and making data files from the command line, without a
// window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include "datafile/editmodel.h"
#include "datafile/fieldrules.h"
#include "datafile/hints.h"
#include "datafile/schema.h"

// After the schema, whose pick source Status Result's Status would shadow.
#include "datafile/csv.h"

namespace vn2::tool {

// Objects keep their members in the order they were written, so a dump follows the field tables.
using Json = nlohmann::ordered_json;

// The exit statuses, as documented in --help and docs/vn2tool.md.
inline constexpr int ExitOk = 0;
inline constexpr int ExitDiffers = 1;     // diff found differences
inline constexpr int ExitUsage = 2;       // unknown command or option, missing or extra argument
inline constexpr int ExitFileError = 3;   // a file cannot be opened, read or written
inline constexpr int ExitInvalidFile = 4; // not a valid data file (marker, length, validity rule)
inline constexpr int ExitRefused = 5;     // the patch was refused

// The version of the JSON that dump writes and apply reads.
inline constexpr int FormatVersion = 1;

// Runs one command line (the arguments after the program name), printing to `out` and `err`;
// returns the exit status.
int Run(const QStringList& args, QTextStream& out, QTextStream& err);

QString HelpText();

// The model as the editor would show it, as UTF-8 JSON text: format, kind, validity, then the
// records with the keys in the order of the field tables, one top-level member and one record a
// line. The save-only parts appear for save files only.
std::string DumpText(const EditModel& model, bool valid);
// The same as a QString.
QString DumpJson(const EditModel& model, bool valid);

// At most `max` characters of text taken from the user's input, for messages.
QString Clip(const QString& text, qsizetype max = 80);

// A patch or table is read up to MaxImportSize (datafile/importfile.h), the editor's bound too; a
// dump of a save file is about 80 KB.

// A refused patch or table lists this many refusals, then how many more there are.
inline constexpr qsizetype ListedRefusals = 100;

// Objects and arrays nest at most this deep in a patch; a dump nests four deep.
inline constexpr int MaxJsonDepth = 64;

// Parses patch text as strict JSON (RFC 8259, no duplicate member names, the whole text one value
// and nothing after it, nesting at most MaxJsonDepth deep). On failure returns none and sets `why`
// to one line, with the line and column where the parser stopped.
std::optional<Json> ParseJson(const QByteArray& text, QString* why);

// One field whose value a patch changes, or that differs between two files.
struct FieldChange {
    QString record;     // "global", "knights[17]", "countries[2]"
    QString recordName; // the record's name, empty for global
    QString field;      // "Offence", "Item[5]"
    QString before;     // the values as JSON text
    QString after;
    QString number = {}; // the number the editor names the record by, "KisiNo 18"; or empty
};

// "knights[17] KisiNo 18 "name"" once for each record, then "knights[17].Offence: 120 -> 300" per
// field. The record's index keys patches; a knight is named by its 騎士No beside it, as the
// editor names it.
QString ChangeLines(const std::vector<FieldChange>& changes);

// "KisiNo 18" for a knight, whose 騎士No the editor names it by; empty for other records.
QString RecordNumber(const RecordSchema& s, const EditModel& model, int record);

struct PatchOutcome {
    // The first ListedRefusals refusals, one line each naming the entry, and how many there were
    // in all: the rest are counted, not kept, so that a patch of a million bad entries takes no
    // memory for their lines. None when the patch was applied.
    QStringList refusals;
    qsizetype refused = 0;
    std::vector<FieldChange> changes; // what changes, a Kibo derived from Bougyodo included
    int fieldsSet = 0; // fields whose value changes (a Kibo derived from Bougyodo is not counted)
};

// Checks every entry of `patch` (a sparse patch or a whole or partial dump) against the model's
// kind, its validity and the editor's limits and applies the patch only when every entry passes;
// with a refusal the model is left as it was.
PatchOutcome ApplyPatch(EditModel& model, bool valid, const Json& patch);

// Why the rule book did not take a value, in vn2tool's words: "read-only field; the editor
// never writes it". A set flag that stays set (no change) is worded too.
QString ReasonText(const Verdict& v, RecordKind kind, int field);

// The record kind a table of `vn2tool export --csv --kind NAME` holds: knights, cities,
// countries.
std::optional<RecordKind> TableKindNamed(const QString& name);

// Checks an edited table (CSV, as export --csv writes it) against the model as ReadTableCsv does
// and applies it only when every cell passes, with the rules that derive one field from another.
// Refusals name the row and column.
PatchOutcome ApplyTable(EditModel& model, const QByteArray& csv,
                        std::optional<CsvEncoding> encoding = std::nullopt);

struct DiffOutcome {
    std::vector<FieldChange> changes;
    QStringList other; // differences that are no field: validity, country count
    Json patch;        // what apply takes of the differences: turns the first file into the second
    QStringList leftOut; // the differences the patch leaves out, one line each with the reason
};

// The differences between two files of the same kind, the editor's list of them.
DiffOutcome Diff(const EditModel& a, bool aValid, const EditModel& b, bool bValid);

// The hints where the model disagrees with itself (datafile/hints.h), as `check` prints them:
// one line each, "FILE: text", in the language vn2tool speaks.
QString HintLines(const QString& file, const EditModel& model);
// The same as a JSON object: the file, its kind and validity, and each hint with its kind's
// name, the record and field it is shown at, the knight and whether one fix is sound.
Json HintsJson(const QString& file, const EditModel& model, bool valid);

// The Markdown table of every field of the JSON, from the field tables.
QString FieldReference();

} // namespace vn2::tool
