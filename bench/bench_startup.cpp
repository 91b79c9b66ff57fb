// The editor's start-up beside a minimal Qt window's, as whole processes: the time from starting
// each probe to its first shown frame, and the peak memory of the process, as the kernel counted
// it when the process ended. Pairs run side by side, in alternating order, and the medians are
// compared. Usage: bench_startup [--pairs=N] (other arguments are ignored).
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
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
    double ms;      // from starting the process to its "shown" line
    double peakMiB; // the process's largest resident set
};

// Starts `program`, waits for its "shown" line and for its end; none when it fails.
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
    std::string seen;
    std::optional<double> shownMs;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (!shownMs && seen.find("shown") != std::string::npos)
            shownMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !shownMs)
        return std::nullopt;
    return Run{*shownMs, double(usage.ru_maxrss) / 1024.0}; // ru_maxrss is in KiB on Linux
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void printRatio(const char* what, const char* unit, int pairs, double editor, double minimal,
                double target) {
    const double ratio = editor / minimal;
    std::printf("%s, median of %d pairs: editor %.1f %s, minimal Qt window %.1f %s, ratio %.2f "
                "(target %.1f or less: %s)\n",
                what, pairs, editor, unit, minimal, unit, ratio, target,
                ratio <= target ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    int pairs = 15;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            pairs = std::max(1, std::atoi(argv[i] + 8));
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
    const QString ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    if (!vn2::SetIniData(ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                         dir.filePath(QStringLiteral("Dinar01.vn2")))) {
        std::fprintf(stderr, "cannot write the settings file %s\n", qPrintable(ini));
        return 1;
    }
    const std::string here = QCoreApplication::applicationDirPath().toStdString() + "/";
    const std::string editor = here + "probe_editor", minimal = here + "probe_minimal";
    const std::vector<std::string> editorArgs{QDir::toNativeSeparators(ini).toStdString()};

    // One run of each first, so that both start with the libraries in the page cache.
    if (!runProbe(editor, editorArgs) || !runProbe(minimal, {})) {
        std::fprintf(stderr, "a start-up probe failed to show its window\n");
        return 1;
    }
    std::vector<double> editorMs, minimalMs, editorMiB, minimalMiB;
    for (int p = 0; p < pairs; ++p) {
        std::optional<Run> e, m;
        if (p % 2 == 0) {
            e = runProbe(editor, editorArgs);
            m = runProbe(minimal, {});
        } else {
            m = runProbe(minimal, {});
            e = runProbe(editor, editorArgs);
        }
        if (!e || !m) {
            std::fprintf(stderr, "a start-up probe failed to show its window\n");
            return 1;
        }
        editorMs.push_back(e->ms);
        minimalMs.push_back(m->ms);
        editorMiB.push_back(e->peakMiB);
        minimalMiB.push_back(m->peakMiB);
    }
    printRatio("start-up to the first shown frame", "ms", pairs, median(editorMs),
               median(minimalMs), 1.5);
    printRatio("peak memory", "MiB", pairs, median(editorMiB), median(minimalMiB), 1.3);
    return 0;
}
