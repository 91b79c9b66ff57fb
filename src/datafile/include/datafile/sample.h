// Made-up data files for demos and tests: invented names, plausible values, none from the game.
#pragma once

#include <QByteArray>
#include <QString>

#include "datafile/layout.h"
#include "datafile/result.h"

namespace vn2 {

// The name the game gives a file of the kind: "SceDat1.vn2", "SceDat2.vn2", "Dinar01.vn2".
QString SampleFileName(DataFileKind kind);

// A deterministic file of `kind`. Every value lies inside the editor's limits for its field, each
// city's Kibo is ScaleFromDefence(Bougyodo), Sex is 0 or 1 and KisiNo 1-247. The save file names
// countries 0-7, leaves country 8's name empty and names country 9 (never read). Knights 37 and
// 200 share a name. Every byte that neither a name nor a field covers holds a fixed non-zero
// pattern that never reads as 255, so a write that strays onto one of them shows.
QByteArray MakeSampleFile(DataFileKind kind);

// Writes the three sample files into `dir`, creating it. The error is one line saying why.
Result<Done, QString> WriteSampleFiles(const QString& dir);

} // namespace vn2
