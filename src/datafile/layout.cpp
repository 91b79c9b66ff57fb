// Recognising the kind of a data file from its path.
#include "datafile/layout.h"

namespace vn2 {

std::optional<DataFileKind> RecogniseKind(const QString& path) {
    // The first marker found in this order decides, wherever it stands in the path.
    if (path.contains(QLatin1String("SceDat1"), Qt::CaseSensitive))
        return DataFileKind::Scenario1;
    if (path.contains(QLatin1String("SceDat2"), Qt::CaseSensitive))
        return DataFileKind::Scenario2;
    if (path.contains(QLatin1String("Dinar"), Qt::CaseSensitive))
        return DataFileKind::Save;
    return std::nullopt;
}

std::string_view KindName(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Scenario1:
        return "Scenario1";
    case DataFileKind::Scenario2:
        return "Scenario2";
    case DataFileKind::Save:
        break;
    }
    return "Save";
}

} // namespace vn2
