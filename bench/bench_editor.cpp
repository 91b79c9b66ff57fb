// The write command and switching records in the editor (bench_startup times the start-up).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "datafile/sample.h"
#include "mainwindow/frmmain.h"
#include "platform/listbox.h"
#include "settings/settings.h"

namespace {

// Times the main window's write command and its switching between records, on sample files in a
// temporary folder. main prepares the folder, the samples and the settings file first; each
// benchmark function then builds its own Editor from g_ini. g_dir only points at main's local
// folder, so it must not be used after main returns.
QTemporaryDir* g_dir = nullptr;
QString g_ini;

QString samplePath() {
    return g_dir->filePath(QStringLiteral("Dinar01.vn2"));
}

// Members are built in order of declaration, so dialogs must stay above window, whose initializer
// uses it.
struct Editor {
    vn2::platform::ScriptedDialogs dialogs;
    vn2::frmMain window{dialogs, g_ini};
    Editor() {
        window.Load();
        window.show();
    }
    // The page's list, found by name, with the page on screen so that its controls exist.
    vn2::platform::ListBox* list(int page, const char* name) {
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("stbForm"));
        tabs->setCurrentIndex(page);
        return tabs->widget(page)->findChild<vn2::platform::ListBox*>(QString::fromLatin1(name));
    }
};

void WriteCommand(benchmark::State& state) {
    Editor e;
    for (auto _ : state)
        e.window.Write();
    // One message is expected for each write: 100 iterations must leave exactly 100. Checking
    // after the loop keeps the comparison out of the timing.
    if (e.dialogs.messages.size() != qsizetype(state.iterations()))
        state.SkipWithError("a write failed");
}

void SwitchKnight(benchmark::State& state) {
    Editor e;
    vn2::platform::ListBox* list = e.list(1, "lstMan");
    int i = 0;
    for (auto _ : state)
        list->setListIndex(i++ % vn2::KnightCount);
}

void SwitchCity(benchmark::State& state) {
    Editor e;
    vn2::platform::ListBox* list = e.list(0, "lstCity");
    int i = 0;
    for (auto _ : state)
        list->setListIndex(i++ % vn2::CityCount);
}

void SwitchCountry(benchmark::State& state) {
    Editor e;
    vn2::platform::ListBox* list = e.list(2, "lstCountry");
    int i = 0;
    // Read once, outside the timing. The list must be filled by now, since a count of 0 would
    // divide by zero below; with 3 rows the indexes run 0, 1, 2, 0.
    const int n = list->count();
    for (auto _ : state)
        list->setListIndex(i++ % n);
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which chooses its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    const auto written = vn2::WriteSampleFiles(dir.path());
    if (!written) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error()));
        return 1;
    }
    g_ini = dir.filePath(QStringLiteral("vn2edit.ini"));
    vn2::SetIniData(g_ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"), samplePath());

    benchmark::RegisterBenchmark("Write command", WriteCommand)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Switch knight", SwitchKnight)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Switch city", SwitchCity)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Switch country", SwitchCountry)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
