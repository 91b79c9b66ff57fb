// What the benchmarks that start programs share: a run of a program with its output thrown away
// (or into a file),
// timed and with its peak memory, the median of timings, and a file written whole.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

struct Ran {
    int status = -1; // the exit status; -1 when the program could not run or did not exit
    double ms = 0;
    double peakMiB = 0;
};

// Runs the program, its standard output into `outPath` (made anew) or thrown away when that is
// empty, its errors thrown away.
inline Ran runMeasured(const std::string& program, const std::vector<std::string>& args,
                       const std::string& outPath = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Ran r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return r;
    r.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.status = WEXITSTATUS(status);
    r.peakMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return r;
}

// Runs the program with its output thrown away; its exit status, or -1 when it could not run.
inline int runQuiet(const std::string& program, const std::vector<std::string>& args) {
    return runMeasured(program, args).status;
}

// Runs the program as a script's `PROGRAM ARGS > OUT` does; its exit status, or -1.
inline int runInto(const std::string& program, const std::vector<std::string>& args,
                   const std::string& outPath) {
    return runMeasured(program, args, outPath).status;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace bench
