// Imports at their bound: `vn2tool apply` of a 15 MiB table of bad rows, of a patch of 80,000
// records and of the worst 16 MiB patches for refusals (1.9 million unknown members, 1.4 million
// empty records), the editor's CSV読込 read of that table through the same code (the import's
// read, then the table's checks) and the editor's paste of a 50 MB clipboard into the knights'
// table, each as a process of its own, with its time and peak memory.
// Usage: bench_imports (arguments are ignored); bench_imports --read-table SAVE TABLE and
// bench_imports --paste SAVE MB are the editor's parts alone, run by the benchmark itself.
#include <QApplication>
#include <QClipboard>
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
#include "document/document.h"
#include "platform/dialogs.h"
#include "run_quiet.h"
#include "tables/tablewindow.h"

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

// The editor's Ctrl+V in the knights' table of a clipboard of `megabytes` MB of "1\n" lines,
// from the first field cell: its status 5 when refused, as vn2tool's.
int pasteLarge(const QString& save, int megabytes) {
    vn2::Document doc;
    doc.setFilePath(save);
    if (!doc.load(vn2::DataFileKind::Save).ok())
        return 3;
    vn2::platform::ScriptedDialogs dialogs;
    vn2::tables::TablePage page(doc, dialogs, vn2::RecordKind::Knight);
    page.reset();
    page.view().setCurrentIndex(
        page.filter().index(0, vn2::tables::RecordTableModel::FirstFieldColumn));
    {
        QString text;
        text.reserve(qsizetype(megabytes) * 1000 * 1000);
        for (qsizetype i = 0; i < qsizetype(megabytes) * 1000 * 1000 / 2; ++i)
            text += QStringLiteral("1\n");
        QGuiApplication::clipboard()->setText(text);
    }
    page.pasteClipboard();
    return dialogs.messages.size() == 1 ? 5 : 0;
}

bool report(const char* what, const Ran& r, int status, double maxMs, double maxMiB) {
    const bool met = r.status == status && r.ms <= maxMs && r.peakMiB <= maxMiB;
    std::printf("%s: status %d, %.0f ms, peak %.1f MiB (targets: status %d, %.0f ms, %.0f MiB: "
                "%s)\n",
                what, r.status, r.ms, r.peakMiB, status, maxMs, maxMiB, met ? "met" : "NOT met");
    return r.status >= 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--read-table") == 0)
        return readTable(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--paste") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication gui(argc, argv);
        return pasteLarge(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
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
    // The most refusals 16 MiB can hold: members that are no section, and records beyond the
    // file's knights that set nothing.
    const qint64 bound = qint64(16) << 20;
    QByteArray unknown = "{";
    for (int n = 0; unknown.size() + 16 < bound; ++n)
        unknown += (n ? ",\"" : "\"") + QByteArray::number(n, 36) + "\":0";
    unknown += "}";
    QByteArray empty = "{\"knights\":{";
    for (int n = 0; empty.size() + 16 < bound; ++n)
        empty += (n ? ",\"" : "\"") + QByteArray::number(n) + "\":{}";
    empty += "}}";
    const QString unknownPath = dir.filePath(QStringLiteral("unknown.json"));
    const QString emptyPath = dir.filePath(QStringLiteral("empty.json"));
    if (!writeFile(tablePath, table) || !writeFile(patchPath, patch) ||
        !writeFile(unknownPath, unknown) || !writeFile(emptyPath, empty))
        return 1;
    const std::string tool = VN2TOOL_BINARY,
                      self = QCoreApplication::applicationFilePath().toStdString();
    const std::string s = save.toStdString();
    std::printf("a table of %lld bytes, a patch of %lld bytes\n",
                static_cast<long long>(table.size()), static_cast<long long>(patch.size()));
    const bool ok =
        report("vn2tool apply of the 15 MiB table of bad rows",
               runMeasured(tool, {"apply", s, tablePath.toStdString()}), 5, 10000, 256) &&
        report("the editor's CSV読込 read of that table",
               runMeasured(self, {"--read-table", s, tablePath.toStdString()}), 5, 10000, 256) &&
        report("vn2tool apply of the patch of 80,000 records",
               runMeasured(tool, {"apply", s, patchPath.toStdString()}), 5, 2000, 256) &&
        report("vn2tool apply of 16 MiB of unknown members",
               runMeasured(tool, {"apply", s, unknownPath.toStdString()}), 5, 20000, 256) &&
        report("vn2tool apply of 16 MiB of empty records",
               runMeasured(tool, {"apply", s, emptyPath.toStdString()}), 5, 20000, 256) &&
        report("the editor's paste of a 50 MB clipboard", runMeasured(self, {"--paste", s, "50"}),
               5, 20000, 256);
    return ok ? 0 : 1;
}
