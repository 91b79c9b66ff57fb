// vn2tool: dumping, patching and making data files from the command line, without a window.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "datafile/editmodel.h"

namespace vn2::tool {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 2; // errors, refusals and usage mistakes alike

// Runs one command line (the arguments after the program name), printing to `out` and `err`;
// returns the exit status.
int Run(const QStringList& args, QTextStream& out, QTextStream& err);

QString HelpText();

// The model as the editor would show it, as JSON text with one record per line and the keys in
// the order of the field tables. The save-only parts appear for save files only.
QString DumpJson(const EditModel& model, bool valid);

struct PatchOutcome {
    QStringList refusals; // one line each, naming the entry; empty when the patch was applied
    int fieldsSet = 0;    // entries of the patch (a Kibo derived from Bougyodo is not counted)
};

// Checks every entry of `patch` against the model's kind and the editor's limits and applies the
// patch only when every entry passes; with a refusal the model is left as it was.
PatchOutcome ApplyPatch(EditModel& model, const QJsonObject& patch);

} // namespace vn2::tool
