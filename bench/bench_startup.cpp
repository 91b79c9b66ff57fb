// The editor's start-up and close beside three other programs, as whole
// processes: the floor (the least program that shows the editor's first screen,
// probe_floor), the same first screen built from stock Qt widgets of the same
// classes and counts (probe_stock) and a minimal Qt window. For each: the time
// from starting the process to its first frame, to the moment its event loop
// first runs out of work after that (settled), and to its end after its window
// is closed; and its peak memory, as the kernel counted it when the process
// ended; and the threads of Qt's pools started by the first frame. The four run
// one after another in a rotating order, and the medians are compared, the
// editor against the stock widgets last. The settings file the editor's probe
// reads is put back as it was at the end. Usage: bench_startup [--runs=N]
// (other arguments are ignored).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "datafile/sample.h"
#include "settings/settings.h"

extern char** environ;

namespace {

struct Run {
    double shownMs = 0;          // from starting the process to its "shown" line
    double settledMs = 0;        // to its "settled" line
    double endMs = 0;            // to its end
    double closeMs = 0;          // from settled to its end: the close, asked for at once
    double peakMiB = 0;          // the process's largest resident set
    std::string size;            // the window's, "WxH"
    int paints = 0, layouts = 0; // after the first frame, until settled
    int pooled = 0;              // pooled threads started by the first frame
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Starts `program`, notes the times of its lines and of its end; none when it
// fails.
std::optional<Run> runProbe(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Qt's start-up chatter would drown the figures; VN2_BENCH_VERBOSE keeps it.
    if (!std::getenv("VN2_BENCH_VERBOSE"))
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    Run run;
    std::string seen;
    bool shown = false, settled = false;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (const std::size_t at = seen.find("shown ");
            !shown && at != std::string::npos && seen.find('\n', at) != std::string::npos) {
            run.shownMs = msSince(start);
            shown = true;
            const std::string line = seen.substr(at + 6, seen.find('\n', at) - at - 6);
            run.size = line.substr(0, line.find(' '));
            std::sscanf(line.c_str(), "%*s pooled=%d", &run.pooled);
        }
        if (const std::size_t at = seen.find("settled ");
            !settled && at != std::string::npos && seen.find('\n', at) != std::string::npos) {
            run.settledMs = msSince(start);
            settled = true;
            std::sscanf(seen.c_str() + at, "settled paints=%d layouts=%d", &run.paints,
                        &run.layouts);
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !shown || !settled)
        return std::nullopt;
    run.endMs = msSince(start);
    run.closeMs = run.endMs - run.settledMs;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

enum Probe { Editor, Floor, Stock, Minimal };
constexpr std::size_t ProbeCount = 4;
constexpr std::array<const char*, ProbeCount> ProbeNames{"editor", "floor", "stock widgets",
                                                         "minimal Qt window"};
using Results = std::array<std::vector<Run>, ProbeCount>;

// The settings file beside the editor's probe as it was, put back when the
// benchmark ends: a later run of probe_editor must not find one naming the
// benchmark's deleted folder.
class KeptFile {
public:
    explicit KeptFile(QString path) : m_path(std::move(path)) {
        QFile f(m_path);
        m_existed = f.open(QIODevice::ReadOnly);
        if (m_existed)
            m_bytes = f.readAll();
    }
    ~KeptFile() {
        QFile::remove(m_path);
        if (!m_existed)
            return;
        QFile f(m_path);
        if (!f.open(QIODevice::WriteOnly) || f.write(m_bytes) != m_bytes.size())
            std::fprintf(stderr, "cannot put back %s\n", qPrintable(m_path));
    }
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

private:
    QString m_path;
    bool m_existed = false;
    QByteArray m_bytes;
};

using Figure = double Run::*;

double medianOf(const std::vector<Run>& runs, Figure f) {
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(r.*f);
    return median(v);
}

void printFigures(const char* what, const char* unit, const Results& runs, Figure f) {
    std::printf("%s, medians: editor %.1f %s, floor %.1f %s, stock widgets %.1f "
                "%s, minimal Qt "
                "window %.1f %s\n",
                what, medianOf(runs[Editor], f), unit, medianOf(runs[Floor], f), unit,
                medianOf(runs[Stock], f), unit, medianOf(runs[Minimal], f), unit);
}

// The editor's figure over the probe's, beside its goal; a goal of 0 is none.
void printRatio(const char* what, const Results& runs, Figure f, Probe against, double goal) {
    const double ratio = medianOf(runs[Editor], f) / medianOf(runs[against], f);
    if (goal <= 0) {
        std::printf("%s: editor / %s %.2f, goal: none\n", what, ProbeNames[against], ratio);
        return;
    }
    std::printf("%s: editor / %s %.2f, goal: within %.2f on a quiet machine: %s\n", what,
                ProbeNames[against], ratio, goal, ratio <= goal ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
    // The probes draw without a display unless the caller chose one.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    if (const auto made = vn2::WriteSampleFiles(dir.path()); !made) {
        std::fprintf(stderr, "cannot make the sample files: %s\n", qPrintable(made.error()));
        return 1;
    }
    const QString sample = dir.filePath(QStringLiteral("Dinar01.vn2"));
    const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The editor keeps its settings beside itself, so a player's start is the
    // editor alone: it opens the file its settings name.
    const QString ini = here + QStringLiteral("probe_editor.ini");
    const KeptFile kept(ini);
    QFile::remove(ini);
    if (!vn2::SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                         QDir::toNativeSeparators(sample))) {
        std::fprintf(stderr, "cannot write the settings file %s\n", qPrintable(ini));
        return 1;
    }
    const std::array<std::string, ProbeCount> programs{
        (here + QStringLiteral("probe_editor")).toStdString(),
        (here + QStringLiteral("probe_floor")).toStdString(),
        (here + QStringLiteral("probe_stock")).toStdString(),
        (here + QStringLiteral("probe_minimal")).toStdString()};

    // One run of each first, so that all start with the libraries in the page
    // cache; the editor's tells the floor its window's size.
    const std::optional<Run> first = runProbe(programs[Editor], {});
    if (!first) {
        std::fprintf(stderr, "the editor's probe failed to show its window\n");
        return 1;
    }
    const std::vector<std::string> fileAndSize{QDir::toNativeSeparators(sample).toStdString(),
                                               first->size};
    std::array<std::vector<std::string>, ProbeCount> args{std::vector<std::string>{}, fileAndSize,
                                                          fileAndSize, std::vector<std::string>{}};
    if (!runProbe(programs[Floor], args[Floor]) || !runProbe(programs[Stock], args[Stock]) ||
        !runProbe(programs[Minimal], {})) {
        std::fprintf(stderr, "a start-up probe failed to show its window\n");
        return 1;
    }
    Results results;
    for (int r = 0; r < runs; ++r) {
        for (std::size_t k = 0; k < ProbeCount; ++k) {
            const auto p = (static_cast<std::size_t>(r) + k) % ProbeCount;
            const std::optional<Run> run = runProbe(programs[p], args[p]);
            if (!run) {
                std::fprintf(stderr, "the %s's probe failed to show its window\n", ProbeNames[p]);
                return 1;
            }
            results[p].push_back(*run);
        }
    }
    std::printf("window %s; each median of %d runs\n", first->size.c_str(), runs);
    for (std::size_t p = 0; p < ProbeCount; ++p) {
        std::vector<double> paints, layouts;
        int pooled = 0;
        for (const Run& r : results[p]) {
            paints.push_back(r.paints);
            layouts.push_back(r.layouts);
            pooled = std::max(pooled, r.pooled);
        }
        std::printf("%s after its first frame: %.0f paint events, %.0f layout "
                    "requests; pooled "
                    "threads started by the first frame: %d at most\n",
                    ProbeNames[p], median(paints), median(layouts), pooled);
    }
    printFigures("first frame", "ms", results, &Run::shownMs);
    printFigures("settled", "ms", results, &Run::settledMs);
    printFigures("whole process", "ms", results, &Run::endMs);
    printFigures("peak memory", "MiB", results, &Run::peakMiB);
    printFigures("close (end after settled)", "ms", results, &Run::closeMs);
    // The goals: the start, the close and the whole process no dearer than the same screen of
    // stock widgets, the peak memory within 3 % of it; beside the floor and a minimal window
    // there are none.
    printRatio("first frame", results, &Run::shownMs, Stock, 1.0);
    printRatio("settled", results, &Run::settledMs, Stock, 1.0);
    printRatio("close", results, &Run::closeMs, Stock, 1.0);
    printRatio("whole process", results, &Run::endMs, Stock, 1.0);
    printRatio("peak memory", results, &Run::peakMiB, Stock, 1.03);
    printRatio("first frame", results, &Run::shownMs, Floor, 0);
    printRatio("whole process", results, &Run::endMs, Floor, 0);
    printRatio("peak memory", results, &Run::peakMiB, Floor, 0);
    printRatio("first frame", results, &Run::shownMs, Minimal, 0);
    printRatio("peak memory", results, &Run::peakMiB, Minimal, 0);
    return 0;
}
