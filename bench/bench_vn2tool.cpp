// vn2tool over many files, as a script runs it, one process per file: `vn2tool dump FILE` beside
// `cat FILE`, and `vn2tool diff A B` beside `cmp A B`, their standard output thrown away. The
// files are 1,000 made-up save files (the largest kind), each with its own money, level and play
// year. Rounds alternate the order of the pair; the median round gives the time per file. The
// time of `vn2tool --version` shows what any run costs before its command. bench_batch times the
// batch forms.
// Usage: bench_vn2tool [--files=N] [--rounds=N] (other arguments are ignored).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "datafile/sample.h"
#include "run_quiet.h"

namespace {

using bench::median;
using bench::runQuiet;

using Command = std::vector<std::string> (*)(const std::vector<std::string>& files, std::size_t i);

// Milliseconds for the program over every file; negative when a run failed (status above
// `worstStatus`).
double timeOver(const std::string& program, const std::vector<std::string>& files, Command args,
                int worstStatus) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int status = runQuiet(program, args(files, i));
        if (status < 0 || status > worstStatus)
            return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::vector<std::string> oneFile(const std::vector<std::string>& files, std::size_t i) {
    return {files[i]};
}
std::vector<std::string> version(const std::vector<std::string>&, std::size_t) {
    return {"--version"};
}
std::vector<std::string> dumpFile(const std::vector<std::string>& files, std::size_t i) {
    return {"dump", files[i]};
}
// Each file against the next: they differ in a few fields.
std::vector<std::string> twoFiles(const std::vector<std::string>& files, std::size_t i) {
    return {files[i], files[(i + 1) % files.size()]};
}
std::vector<std::string> diffFiles(const std::vector<std::string>& files, std::size_t i) {
    return {"diff", files[i], files[(i + 1) % files.size()]};
}

void le16(QByteArray& b, qsizetype at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

bool compare(const char* what, const char* against, const std::string& tool,
             const std::string& peer, const std::vector<std::string>& files, Command toolArgs,
             Command peerArgs, int rounds) {
    std::vector<double> toolMs, peerMs;
    for (int r = 0; r < rounds; ++r) {
        // cmp and diff say "different" with status 1.
        double t = 0, p = 0;
        if (r % 2 == 0) {
            t = timeOver(tool, files, toolArgs, 1);
            p = timeOver(peer, files, peerArgs, 1);
        } else {
            p = timeOver(peer, files, peerArgs, 1);
            t = timeOver(tool, files, toolArgs, 1);
        }
        if (t < 0 || p < 0) {
            std::fprintf(stderr, "%s or %s failed on a file\n", what, against);
            return false;
        }
        toolMs.push_back(t);
        peerMs.push_back(p);
    }
    const double n = double(files.size());
    const double toolPer = median(toolMs) / n, peerPer = median(peerMs) / n;
    const double ratio = toolPer / peerPer;
    std::printf("%s: %.2f ms per file, %s %.2f ms, ratio %.2f, goal: none\n", what, toolPer,
                against, peerPer, ratio);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int count = 1000, rounds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--files=", 8) == 0)
            count = std::max(2, std::atoi(argv[i] + 8));
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    // Offsets typed from the save file's layout: city c's money, knight k's level, the year.
    const QByteArray sample = vn2::MakeSampleFile(vn2::DataFileKind::Save);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = sample;
        le16(bytes, 98194 + (i % 22) * 2797 + 19, i % 50000);
        bytes[763 + (i % 247) * 85 + 27] = static_cast<char>(1 + i % 99);
        le16(bytes, 60, 1000 + i);
        const QString path =
            dir.filePath(QStringLiteral("Dinar%1.vn2").arg(i, 4, 10, QLatin1Char('0')));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        files.push_back(QDir::toNativeSeparators(path).toStdString());
    }
    const std::string tool = VN2TOOL_BINARY;
    // One pass of each first, so that all start with the files and programs in the page cache.
    if (timeOver(tool, files, dumpFile, 0) < 0 || timeOver("cat", files, oneFile, 0) < 0) {
        std::fprintf(stderr, "vn2tool dump or cat failed on a file\n");
        return 1;
    }
    std::printf("%d save files, median of %d rounds\n", count, rounds);
    // What any run of vn2tool costs before its command: loading its libraries, starting Qt.
    std::vector<double> startMs;
    for (int r = 0; r < rounds; ++r)
        startMs.push_back(timeOver(tool, files, version, 0));
    std::printf("vn2tool --version (its start and end alone): %.2f ms per run\n",
                median(startMs) / double(files.size()));
    const bool ok = compare("vn2tool dump", "cat", tool, "cat", files, dumpFile, oneFile, rounds) &&
                    compare("vn2tool diff", "cmp", tool, "cmp", files, diffFiles, twoFiles, rounds);
    return ok ? 0 : 1;
}
