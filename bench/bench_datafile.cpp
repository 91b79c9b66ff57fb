// Reading and writing a save file, each beside its floor: the bare file read or write under it.
#include <iomanip>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "datafile/datafile.h"
#include "datafile/sample.h"

namespace {

using vn2::DataFileKind;

// Times reading and writing a save file through the library and compares each with the plain file
// access beneath it. saveFile() builds one sample on first use, and all four benchmarks share it,
// so both write benchmarks rewrite the same file the reads open. RatioReporter collects the times
// as runs are reported, and main prints the two ratios once every run is over.
struct SaveFile {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

// The sample save file, written once into a temporary folder for the whole run.
const SaveFile& saveFile() {
    // The static is built on the first call and destroyed at exit, when QTemporaryDir removes the
    // folder; until then the path stays usable by every benchmark.
    static const std::unique_ptr<SaveFile> file = [] {
        auto f = std::make_unique<SaveFile>();
        f->path = f->dir.filePath(vn2::SampleFileName(DataFileKind::Save));
        f->bytes = vn2::MakeSampleFile(DataFileKind::Save);
        QFile out(f->path);
        // An empty path is the failure signal: main checks for it and stops before any benchmark
        // runs.
        if (!f->dir.isValid() || !out.open(QIODevice::WriteOnly) ||
            out.write(f->bytes) != f->bytes.size())
            f->path.clear();
        return f;
    }();
    return *file;
}

void BM_ReadDataFile(benchmark::State& state) {
    const SaveFile& f = saveFile();
    // One model is reused by all iterations, so its allocation stays out of the measured time.
    auto model = std::make_unique<vn2::EditModel>();
    for (auto _ : state) {
        const vn2::Result<bool> r = vn2::ReadDataFile(*model, f.path, DataFileKind::Save);
        if (!r.ok() || !r.value()) {
            state.SkipWithError("the sample save file did not read");
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        benchmark::DoNotOptimize(model->knights[0].Lv);
    }
}

void BM_ReadFloor(benchmark::State& state) {
    const SaveFile& f = saveFile();
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the sample save file");
            break;
        }
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
}

void BM_WriteDataFile(benchmark::State& state) {
    const SaveFile& f = saveFile();
    auto model = std::make_unique<vn2::EditModel>();
    if (!vn2::ReadDataFile(*model, f.path, DataFileKind::Save).ok()) {
        state.SkipWithError("the sample save file did not read");
        return;
    }
    model->FilePath = f.path;
    // The write as the editor's 書込 makes it, through the one path, without the backup.
    vn2::WriteOptions options;
    options.backup = false;
    for (auto _ : state) {
        if (!vn2::SaveDataFile(*model, options).ok()) {
            state.SkipWithError("writing the sample save file failed");
            break;
        }
    }
}

// Opening the file and writing all of its bytes back in place, without truncating it, then
// flushing it to disk, as every write of a data file does.
void BM_WriteFloor(benchmark::State& state) {
    const SaveFile& f = saveFile();
    for (auto _ : state) {
        QFile file(f.path);
        // Unbuffered matters for the order of steps: write() hands the bytes to the system at
        // once, so the fsync that follows covers them. With Qt's buffer in between, they could
        // still be waiting in the process.
        if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered) ||
            file.write(f.bytes) != f.bytes.size() || ::fsync(file.handle()) != 0) {
            state.SkipWithError("cannot write the sample save file");
            break;
        }
    }
}

BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMicrosecond);

// The console report, keeping each benchmark's time per iteration for the ratios at the end: the
// median when repetitions give one, otherwise the mean of the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are used only on a terminal, so output sent to a file or pipe stays plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // A failed run has no usable time; leaving it out means its ratio is not printed
            // unless another run supplies one.
            if (r.error_occurred)
                continue;
            // The function name alone is the key, without suffixes such as the repetition count,
            // so single runs and their aggregates meet in one entry that ratio() can look up.
            Time& t = times_[r.run_name.function_name];
            if (r.run_type == Run::RT_Iteration) {
                t.sum += r.GetAdjustedRealTime();
                ++t.count;
            } else if (r.aggregate_name == "median") {
                t.median = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        ratio("ReadDataFile / read floor", "BM_ReadDataFile", "BM_ReadFloor");
        ratio("WriteDataFile / write floor", "BM_WriteDataFile", "BM_WriteFloor");
    }

private:
    struct Time {
        double sum = 0;
        int count = 0;
        double median = -1;
        // Runs of 10, 12 and 14 with no median give 36 / 3 = 12; once a median is stored it wins.
        // The result -1 means nothing was measured.
        double value() const { return median >= 0 ? median : count > 0 ? sum / count : -1; }
    };

    void ratio(const char* label, const std::string& timed, const std::string& floor) const {
        const auto t = times_.find(timed);
        const auto f = times_.find(floor);
        if (t == times_.end() || f == times_.end() || t->second.value() < 0 ||
            f->second.value() <= 0)
            return;
        GetOutputStream() << label << ": " << std::fixed << std::setprecision(2)
                          << t->second.value() / f->second.value() << "x, goal: none\n";
    }

    std::map<std::string, Time> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the benchmark flags out of argv, so whatever is left is unknown
    // and ends the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // This call also creates the sample, keeping that work out of the first benchmark's time.
    if (saveFile().path.isEmpty())
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
