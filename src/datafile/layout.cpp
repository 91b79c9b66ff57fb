// Recognising the kind of a data file from its path.
#include "datafile/layout.h"

#include <algorithm>

#include <QDir>

namespace vn2 {

std::optional<DataFileKind> RecogniseKind(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    const QStringView name = QStringView(path).sliced(cut + 1);
    // The first marker found in this order decides; the open dialog offers "DINAR01.VN2" too.
    if (name.contains(QLatin1String("SceDat1"), Qt::CaseInsensitive))
        return DataFileKind::Scenario1;
    if (name.contains(QLatin1String("SceDat2"), Qt::CaseInsensitive))
        return DataFileKind::Scenario2;
    if (name.contains(QLatin1String("Dinar"), Qt::CaseInsensitive))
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
