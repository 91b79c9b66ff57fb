// `vn2tool apply` of a save in an empty folder beside the same in a crowded one: 1,000 other
// saves beside it and 6,000 backups of those saves in vn2edit-backup, as a player's folder gets
// over the years. Each apply sets another value, so each makes a backup (and prunes the oldest
// beyond the 20 kept); the rounds alternate the two folders and the median apply of each is
// compared. The write looks at its own file's names only, so the crowd should cost little.
// Usage: bench_crowded [--applies=N] [--rounds=N] (other arguments are ignored).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
using bench::writeFile;

// Milliseconds per apply over `applies` applies of the save in `folder`; negative on failure.
double applies(const std::string& tool, const QString& folder, const QString& patchFolder,
               int count, int& next) {
    const std::string save = QDir(folder).filePath(QStringLiteral("Dinar01.vn2")).toStdString();
    std::vector<std::string> patches;
    for (int i = 0; i < count; ++i) {
        const QString patch = QDir(patchFolder).filePath(QStringLiteral("p%1.json").arg(i));
        // City 0's money: another value each time, so that every apply writes and backs up.
        if (!writeFile(patch, QStringLiteral("{\"cities\":{\"0\":{\"Money\":%1}}}")
                                  .arg(1000 + (next++ % 50000))
                                  .toUtf8()))
            return -1;
        patches.push_back(patch.toStdString());
    }
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& p : patches)
        if (runQuiet(tool, {"apply", save, p}) != 0)
            return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           count;
}

} // namespace

int main(int argc, char** argv) {
    int count = 20, rounds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--applies=", 10) == 0)
            count = std::max(1, std::atoi(argv[i] + 10));
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString empty = dir.filePath(QStringLiteral("empty")),
                  crowded = dir.filePath(QStringLiteral("crowded")),
                  patches = dir.filePath(QStringLiteral("patches"));
    const QByteArray sample = vn2::MakeSampleFile(vn2::DataFileKind::Save);
    if (!QDir().mkpath(empty) || !QDir().mkpath(crowded + QStringLiteral("/vn2edit-backup")) ||
        !QDir().mkpath(patches) ||
        !writeFile(QDir(empty).filePath(QStringLiteral("Dinar01.vn2")), sample) ||
        !writeFile(QDir(crowded).filePath(QStringLiteral("Dinar01.vn2")), sample)) {
        std::fprintf(stderr, "cannot make the folders\n");
        return 1;
    }
    // Other saves, Dinar1000.vn2 on, and six backups of each: names that share "Dinar" but
    // belong to other files.
    const QByteArray backupBytes = sample.left(4096);
    for (int i = 0; i < 1000; ++i) {
        const QString base = QStringLiteral("Dinar%1").arg(1000 + i);
        if (!writeFile(QDir(crowded).filePath(base + QStringLiteral(".vn2")), backupBytes))
            return 1;
        for (int b = 0; b < 6; ++b)
            if (!writeFile(
                    QDir(crowded).filePath(QStringLiteral("vn2edit-backup/%1-2026010%2-12000%3.vn2")
                                               .arg(base)
                                               .arg(b + 1)
                                               .arg(b)),
                    backupBytes))
                return 1;
    }
    const std::string tool = VN2TOOL_BINARY;
    int next = 0;
    // One round of each first, so that both start with the folders in the cache and 20 backups.
    if (applies(tool, empty, patches, 21, next) < 0 ||
        applies(tool, crowded, patches, 21, next) < 0) {
        std::fprintf(stderr, "vn2tool apply failed\n");
        return 1;
    }
    std::vector<double> emptyMs, crowdedMs;
    for (int r = 0; r < rounds; ++r) {
        const bool emptyFirst = r % 2 == 0;
        const double a = applies(tool, emptyFirst ? empty : crowded, patches, count, next);
        const double b = applies(tool, emptyFirst ? crowded : empty, patches, count, next);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "vn2tool apply failed\n");
            return 1;
        }
        emptyMs.push_back(emptyFirst ? a : b);
        crowdedMs.push_back(emptyFirst ? b : a);
    }
    const double e = median(emptyMs), c = median(crowdedMs), ratio = c / e;
    std::printf(
        "vn2tool apply, median of %d rounds of %d: empty folder %.2f ms, beside 1,000 saves "
        "and 6,000 backups %.2f ms, ratio %.2f, goal: none\n",
        rounds, count, e, c, ratio);
    return 0;
}
