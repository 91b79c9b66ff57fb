// vn2tool over many files, as a script runs it, one process per file: `vn2tool dump FILE` beside
// `cat FILE`, and `vn2tool diff A B` beside `cmp A B`, their standard output thrown away. The
// files are 1,000 made-up save files (the largest kind), each with its own money, level and play
// year. Rounds alternate the order of the pair; the median round gives the time per file. The
// time of `vn2tool --version` shows what any run costs before its command. Last, the batch form:
// one `vn2tool dump --output-dir DIR` over every file beside one `cat` per file, its outputs
// checked against single dumps.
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
             Command peerArgs, int rounds, double target) {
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
    std::printf("%s: %.2f ms per file, %s %.2f ms, ratio %.2f (target %.1f or less: %s)\n", what,
                toolPer, against, peerPer, ratio, target, ratio <= target ? "met" : "NOT met");
    return true;
}

// The batch dump over every file, and one cat per file, in alternating order; the medians. Each
// round dumps into a new folder, as a player dumps a save folder, and again over those outputs:
// replacing a file costs the file system more than making one.
bool compareBatch(const std::string& tool, const std::vector<std::string>& files,
                  const QString& outDir, int rounds) {
    const auto batchArgs = [&](const QString& into) {
        std::vector<std::string> args{"dump", "--output-dir", into.toStdString()};
        args.insert(args.end(), files.begin(), files.end());
        return args;
    };
    const auto timeBatch = [&](const QString& into) {
        const auto start = std::chrono::steady_clock::now();
        const int status = runQuiet(tool, batchArgs(into));
        return status == 0 ? std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count()
                           : -1.0;
    };
    std::vector<double> newMs, overMs, catMs;
    for (int r = 0; r < rounds; ++r) {
        const QString into = outDir + QStringLiteral("-%1").arg(r);
        double n = 0, o = 0, c = 0;
        if (r % 2 == 0) {
            n = timeBatch(into);
            c = timeOver("cat", files, oneFile, 0);
            o = timeBatch(into);
        } else {
            c = timeOver("cat", files, oneFile, 0);
            n = timeBatch(into);
            o = timeBatch(into);
        }
        if (n < 0 || o < 0 || c < 0) {
            std::fprintf(stderr, "vn2tool dump --output-dir or cat failed\n");
            return false;
        }
        newMs.push_back(n);
        overMs.push_back(o);
        catMs.push_back(c);
    }
    const double ratio = median(newMs) / median(catMs);
    std::printf("vn2tool dump --output-dir over %zu files, one process: %.1f ms into a new folder, "
                "%.1f ms over its outputs; %zu cat processes %.1f ms; ratio (new folder) %.2f "
                "(target 1.0 or less: %s), over its outputs %.2f\n",
                files.size(), median(newMs), median(overMs), files.size(), median(catMs), ratio,
                ratio <= 1.0 ? "met" : "NOT met", median(overMs) / median(catMs));
    return true;
}

// The batch's output of the first and the last file are what one dump of each writes.
bool sameAsSingleDumps(const std::string& tool, const std::vector<std::string>& files,
                       const QString& outDir, const QString& scratch) {
    for (const std::string& file : {files.front(), files.back()}) {
        const QString single = scratch + QStringLiteral("/single.json");
        if (runQuiet(tool, {"dump", "--output", single.toStdString(), file}) != 0)
            return false;
        const QString name = QFileInfo(QString::fromStdString(file)).completeBaseName();
        QFile a(single), b(outDir + QStringLiteral("-0/") + name + QStringLiteral(".json"));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) ||
            a.readAll() != b.readAll()) {
            std::fprintf(stderr, "the batch dump of %s differs from its single dump\n",
                         file.c_str());
            return false;
        }
    }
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
    const bool ok =
        compare("vn2tool dump", "cat", tool, "cat", files, dumpFile, oneFile, rounds, 3.0) &&
        compare("vn2tool diff", "cmp", tool, "cmp", files, diffFiles, twoFiles, rounds, 3.0);
    const QString outDir = dir.filePath(QStringLiteral("dumps"));
    const bool batchOk = ok && compareBatch(tool, files, outDir, rounds) &&
                         sameAsSingleDumps(tool, files, outDir, dir.path());
    if (batchOk)
        std::printf("the batch's outputs are byte-identical to single dumps\n");
    return batchOk ? 0 : 1;
}
