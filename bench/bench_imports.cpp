// Imports at their bound: `vn2tool apply` of a 15 MiB table of bad rows and of a patch of 80,000
// records, and the editor's CSV読込 read of that table through the same code (the import's read,
// then the table's checks), each as a process of its own, with its time and peak memory.
// Usage: bench_imports (arguments are ignored); bench_imports --read-table SAVE TABLE is the
// editor's read alone, run by the benchmark itself.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "datafile/datafile.h"
#include "datafile/importfile.h"
#include "datafile/sample.h"
#include "datafile/tablecsv.h"
#include "run_quiet.h"

namespace {

using bench::Ran;
using bench::runMeasured;
using bench::writeFile;

// The editor's read of a table to import: its status 5 when refused, as vn2tool's.
int readTable(const QString& save, const QString& table) {
    vn2::EditModel model;
    if (!vn2::ReadDataFile(model, save, vn2::DataFileKind::Save).ok())
        return 3;
    const auto bytes = vn2::ReadImportFile(table);
    if (!bytes.ok())
        return bytes.error().code == vn2::ImportFault::Code::TooLarge ? 5 : 3;
    return vn2::ReadTableCsv(bytes.value(), model).ok() ? 0 : 5;
}

// The figures, goal: none; the status is the refusal every import at its bound must give.
bool report(const char* what, const Ran& r, int status) {
    std::printf("%s: status %d (%s), %.0f ms, peak %.1f MiB, goal: none\n", what, r.status,
                r.status == status ? "refused, as it must be" : "NOT the refusal it must be", r.ms,
                r.peakMiB);
    return r.status >= 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--read-table") == 0)
        return readTable(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString save = dir.filePath(QStringLiteral("Dinar01.vn2"));
    if (!writeFile(save, vn2::MakeSampleFile(vn2::DataFileKind::Save)))
        return 1;
    // 15 MiB of rows that are CSV but no records: a header, then the same bad row over and over.
    QByteArray table = "No,Name,Lv\r\n";
    const QByteArray bad = "x,not a knight,999\r\n";
    while (table.size() + bad.size() <= (qint64(15) << 20))
        table += bad;
    const QString tablePath = dir.filePath(QStringLiteral("bad.csv"));
    // 80,000 records in one patch, all beyond the file's knights.
    QByteArray patch = "{\"knights\":{";
    for (int k = 0; k < 80000; ++k)
        patch += (k ? ",\"" : "\"") + QByteArray::number(k) + "\":{\"Lv\":2}";
    patch += "}}";
    const QString patchPath = dir.filePath(QStringLiteral("many.json"));
    if (!writeFile(tablePath, table) || !writeFile(patchPath, patch))
        return 1;
    const std::string tool = VN2TOOL_BINARY,
                      self = QCoreApplication::applicationFilePath().toStdString();
    const std::string s = save.toStdString();
    std::printf("a table of %lld bytes, a patch of %lld bytes\n",
                static_cast<long long>(table.size()), static_cast<long long>(patch.size()));
    const bool ok = report("vn2tool apply of the 15 MiB table of bad rows",
                           runMeasured(tool, {"apply", s, tablePath.toStdString()}), 5) &&
                    report("the editor's CSV読込 read of that table",
                           runMeasured(self, {"--read-table", s, tablePath.toStdString()}), 5) &&
                    report("vn2tool apply of the patch of 80,000 records",
                           runMeasured(tool, {"apply", s, patchPath.toStdString()}), 5);
    return ok ? 0 : 1;
}
