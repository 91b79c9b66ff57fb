// The write command and switching records in the editor (bench_startup times the start-up).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "datafile/sample.h"
#include "mainwindow/frmmain.h"
#include "settings/settings.h"

namespace {

QTemporaryDir* g_dir = nullptr;
QString g_ini;

QString samplePath() {
    return g_dir->filePath(QStringLiteral("Dinar01.vn2"));
}

struct Editor {
    vn2::platform::ScriptedDialogs dialogs;
    vn2::frmMain window{dialogs, g_ini};
    Editor() {
        window.Load();
        window.show();
    }
};

void WriteCommand(benchmark::State& state) {
    Editor e;
    for (auto _ : state)
        e.window.Write();
    if (e.dialogs.messages.size() != qsizetype(state.iterations()))
        state.SkipWithError("a write failed");
}

void SwitchKnight(benchmark::State& state) {
    Editor e;
    int i = 0;
    for (auto _ : state)
        e.window.knightPage->lstMan->setListIndex(i++ % vn2::KnightCount);
}

void SwitchCity(benchmark::State& state) {
    Editor e;
    int i = 0;
    for (auto _ : state)
        e.window.cityPage->lstCity->setListIndex(i++ % vn2::CityCount);
}

void SwitchCountry(benchmark::State& state) {
    Editor e;
    int i = 0;
    const int n = e.window.countryPage->lstCountry->count();
    for (auto _ : state)
        e.window.countryPage->lstCountry->setListIndex(i++ % n);
}

} // namespace

int main(int argc, char** argv) {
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
