// Data files for tests, made from a model: the writer's bytes, the names, and a filler elsewhere.
#pragma once

#include <QByteArray>
#include <QString>

#include "datafile/editmodel.h"

namespace vn2::test {

// The length of a file of the kind that holds every record (save files: all ten countries).
qint64 FullLength(DataFileKind kind);

// The bytes of a file of `model.DataFileKind` holding the model's values and names; every byte
// the editor does not touch holds `filler`. Countries from model.countryCount on get an empty
// name (only the first such one matters to a reader).
QByteArray MakeFileBytes(const EditModel& model, char filler = '\x5A');

// A model whose every record has a distinct name and values inside the editor's limits.
EditModel MakePlausibleModel(DataFileKind kind, int countries = 6);

// The same, with each knight n living in city n % 22, of that city's country, and (save files)
// listed there in the order of the knights: city c's slot j holds 騎士No c + 22 j + 1. A file
// that agrees with itself, so that a hint comes only from what a test changes.
EditModel MakeTidyModel(DataFileKind kind);

bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

// Writes the model as the file `name` in `folder` and, beside it, a settings file "vn2edit.ini"
// whose SaveFile names it, as the editor finds them when that file was open last. Returns the
// data file's path; stops the test program when either cannot be written.
QString WriteFileAndSettings(const QString& folder, const EditModel& model, const QString& name);

} // namespace vn2::test
