// The in-memory copy of the open data file that the window edits.
#pragma once

#include <QByteArray>

#include "datafile/layout.h"

namespace vn2 {

// What the last read found on disk, so that a write can tell whether the file changed since.
struct LoadedFile {
    qint64 size = -1; // the file's length; -1 when the model was never read from a file
    QByteArray head;  // the bytes the reader took (at most ReadLength of the kind)
};

struct EditModel {
    std::array<Knight, KnightCount> knights{};
    std::array<City, CityCount> cities{};
    std::array<Country, CountryCount> countries{};
    // Countries the last read found before the first empty name. Entries from there on may hold
    // an earlier file's values; they are never listed, shown or written.
    int countryCount = 0;
    Globals global{};

    QString FilePath;
    vn2::DataFileKind DataFileKind = vn2::DataFileKind::Save;
    bool StartupDone = false;
    LoadedFile Loaded;
};

// A field's value as the model stores it: rounded to the nearest integer, halves to the even one.
int StoreNumber(double value);

} // namespace vn2
