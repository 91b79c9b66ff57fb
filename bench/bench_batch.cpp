// vn2tool's batch commands over a folder of saves, one process for the whole batch, beside the
// least a script does for each file: `cat FILE > OUT` for `dump --output-dir` and `export
// --output-dir` (goal: within 1.0x), one `cp FILE OUT` for `apply --patch` with its backups
// (goal: within 2.0x, its time per file as flat at 1,000 saves as at 10). Every apply sets other
// values than the one before, so that each file is written and backed up; the backups gather in
// the folder as a player's do. Rounds alternate the order of the pair; each figure is the median
// round, with the spread of the ratios (lowest-highest) after it. The batch dump's outputs are
// checked against single dumps.
// Usage: bench_batch [--files=N,N,...] [--rounds=N] (other arguments are ignored).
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
#include <functional>
#include <string>
#include <vector>

#include "datafile/sample.h"
#include "run_quiet.h"

namespace {

using bench::median;
using bench::runInto;
using bench::runQuiet;
using bench::writeFile;

using Files = std::vector<std::string>;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// One process over every file: its milliseconds, negative when it failed.
double batch(const std::string& tool, std::vector<std::string> args, const Files& files) {
    args.insert(args.end(), files.begin(), files.end());
    const auto start = std::chrono::steady_clock::now();
    return runQuiet(tool, args) == 0 ? msSince(start) : -1;
}

std::string nameOf(const std::string& file) {
    return QFileInfo(QString::fromStdString(file)).fileName().toStdString();
}

// `cat FILE > DIR/NAME` for each file.
double catEach(const Files& files, const QString& dir) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& f : files)
        if (runInto("cat", {f},
                    QDir(dir).filePath(QString::fromStdString(nameOf(f))).toStdString()) != 0)
            return -1;
    return msSince(start);
}

// `cp FILE DIR/` for each file.
double cpEach(const Files& files, const QString& dir) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& f : files)
        if (runQuiet("cp", {f, dir.toStdString() + "/"}) != 0)
            return -1;
    return msSince(start);
}

struct Pair {
    double tool = 0; // median milliseconds per file
    double peer = 0;
    double ratio = 0;               // of the medians
    double lowest = 0, highest = 0; // the round's ratios
};

// Rounds of the tool and its yardstick, in alternating order; each gets the round's number, so
// that it writes into a new folder or sets a new value.
bool pair(int rounds, const std::function<double(int)>& tool,
          const std::function<double(int)>& peer, std::size_t files, Pair& out) {
    std::vector<double> t, p, ratios;
    for (int r = 0; r < rounds; ++r) {
        double a = 0, b = 0;
        if (r % 2 == 0) {
            a = tool(r);
            b = peer(r);
        } else {
            b = peer(r);
            a = tool(r);
        }
        if (a < 0 || b < 0)
            return false;
        t.push_back(a);
        p.push_back(b);
        ratios.push_back(a / b);
    }
    out.tool = median(t) / double(files);
    out.peer = median(p) / double(files);
    out.ratio = median(t) / median(p);
    out.lowest = *std::min_element(ratios.begin(), ratios.end());
    out.highest = *std::max_element(ratios.begin(), ratios.end());
    return true;
}

void print(const char* what, const char* peer, std::size_t files, const Pair& p, double goal) {
    std::printf("%s over %zu saves: %.3f ms a file, %s %.3f ms; %.2fx (%.2f-%.2f), goal "
                "within %.1fx: %s\n",
                what, files, p.tool, peer, p.peer, p.ratio, p.lowest, p.highest, goal,
                p.ratio <= goal ? "met" : "not met");
}

// The batch's outputs of the first and the last file are what one dump of each writes.
bool sameAsSingleDumps(const std::string& tool, const Files& files, const QString& batchDir,
                       const QString& scratch) {
    for (const std::string& file : {files.front(), files.back()}) {
        const QString single = QDir(scratch).filePath(QStringLiteral("single.json"));
        if (runQuiet(tool, {"dump", "--output", single.toStdString(), file}) != 0)
            return false;
        const QString name = QFileInfo(QString::fromStdString(file)).completeBaseName();
        QFile a(single), b(QDir(batchDir).filePath(name + QStringLiteral(".json")));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) ||
            a.readAll() != b.readAll()) {
            std::fprintf(stderr, "the batch dump of %s differs from its single dump\n",
                         file.c_str());
            return false;
        }
    }
    return true;
}

void le16(QByteArray& b, qsizetype at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{10, 100, 1000};
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--files=", 8) == 0) {
            sizes.clear();
            for (const QString& n : QString::fromLatin1(argv[i] + 8).split(u','))
                if (n.toInt() > 0)
                    sizes.push_back(n.toInt());
        }
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || sizes.empty())
        return 1;
    const std::string tool = VN2TOOL_BINARY;
    const QByteArray sample = vn2::MakeSampleFile(vn2::DataFileKind::Save);
    std::printf("median of %d rounds; the ratio's spread over the rounds in brackets\n", rounds);
    double firstApply = 0;
    for (const int count : sizes) {
        const QString saves = dir.filePath(QStringLiteral("saves%1").arg(count));
        QDir().mkpath(saves);
        Files files;
        for (int i = 0; i < count; ++i) {
            // Offsets typed from the save's layout: city c's money, knight k's level, the year.
            QByteArray bytes = sample;
            le16(bytes, 98194 + (i % 22) * 2797 + 19, i % 50000);
            bytes[763 + (i % 247) * 85 + 27] = static_cast<char>(1 + i % 99);
            le16(bytes, 60, 1000 + i);
            const QString path =
                QDir(saves).filePath(QStringLiteral("Dinar%1.vn2").arg(i, 5, 10, QLatin1Char('0')));
            if (!writeFile(path, bytes))
                return 1;
            files.push_back(QDir::toNativeSeparators(path).toStdString());
        }
        const auto into = [&](const char* what, int round) {
            const QString d =
                dir.filePath(QStringLiteral("%1-%2-%3").arg(what).arg(count).arg(round));
            QDir().mkpath(d);
            return d;
        };
        // A patch for each round: city 0's money, another value each time.
        const auto patch = [&](int round) {
            const QString p = dir.filePath(QStringLiteral("patch%1.json").arg(round));
            writeFile(
                p,
                QStringLiteral("{\"cities\":{\"0\":{\"Money\":%1}}}").arg(1000 + round).toUtf8());
            return p.toStdString();
        };
        // One of each first, so that the files and the programs are in the page cache.
        if (batch(tool, {"dump", "--output-dir", into("warm", 0).toStdString()}, files) < 0 ||
            catEach(files, into("warmcat", 0)) < 0 ||
            batch(tool, {"apply", "--patch", patch(99)}, files) < 0) {
            std::fprintf(stderr, "vn2tool or cat failed\n");
            return 1;
        }
        Pair dump, exportCsv, apply, noBackup;
        const auto cat = [&](int r) { return catEach(files, into("cat", r)); };
        const auto cp = [&](int r) { return cpEach(files, into("cp", r)); };
        const bool ok =
            pair(
                rounds,
                [&](int r) {
                    return batch(tool, {"dump", "--output-dir", into("dump", r).toStdString()},
                                 files);
                },
                cat, files.size(), dump) &&
            sameAsSingleDumps(tool, files, into("dump", 0), dir.path()) &&
            pair(
                rounds,
                [&](int r) {
                    return batch(tool,
                                 {"export", "--csv", "--output-dir", into("csv", r).toStdString()},
                                 files);
                },
                cat, files.size(), exportCsv) &&
            pair(
                rounds,
                [&](int r) {
                    return batch(tool, {"apply", "--patch", patch(r)}, files);
                },
                cp, files.size(), apply) &&
            pair(
                rounds,
                [&](int r) {
                    return batch(tool, {"apply", "--no-backup", "--patch", patch(rounds + r)},
                                 files);
                },
                cp, files.size(), noBackup);
        if (!ok) {
            std::fprintf(stderr,
                         "vn2tool, cat or cp failed over %d saves, or the batch dump "
                         "differs from single dumps\n",
                         count);
            return 1;
        }
        print("vn2tool dump --output-dir", "cat > OUT", files.size(), dump, 1.0);
        print("vn2tool export --csv --output-dir", "cat > OUT", files.size(), exportCsv, 1.0);
        print("vn2tool apply --patch (backups)", "cp", files.size(), apply, 2.0);
        std::printf("vn2tool apply --patch --no-backup over %zu saves: %.3f ms a file, cp %.3f "
                    "ms; %.2fx (%.2f-%.2f), goal: none\n",
                    files.size(), noBackup.tool, noBackup.peer, noBackup.ratio, noBackup.lowest,
                    noBackup.highest);
        if (firstApply == 0) {
            firstApply = apply.tool;
        } else {
            const double growth = apply.tool / firstApply;
            std::printf("apply's time a file over %zu saves / over %d: %.2f, goal: flat (within "
                        "1.25): %s\n",
                        files.size(), sizes.front(), growth, growth <= 1.25 ? "met" : "not met");
        }
    }
    return 0;
}
