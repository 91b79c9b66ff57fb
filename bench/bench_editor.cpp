// The editor's start-up beside a minimal Qt window's, the write command, and switching records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "datafile/sample.h"
#include "mainwindow/frmmain.h"
#include "settings/settings.h"

namespace {

QTemporaryDir* g_dir = nullptr;
QString g_ini;
double g_startupEditor = 0, g_startupMinimal = 0;

QString samplePath() {
    return g_dir->filePath(QStringLiteral("Dinar01.vn2"));
}

// Wall time from starting the process to its "shown" line.
double startupMs(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        p.waitForReadyRead(10000);
        if (p.readAll().contains("shown"))
            break;
        if (t.elapsed() > 20000)
            break;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished();
    return ms;
}

void Startup(benchmark::State& state, const char* probe) {
    const QString program =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(probe);
    const QStringList args = QString::fromLatin1(probe) == QLatin1String("probe_editor")
                                 ? QStringList{g_ini}
                                 : QStringList{};
    double total = 0;
    for (auto _ : state) {
        const double ms = startupMs(program, args);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    const double mean = total / double(state.iterations());
    (QString::fromLatin1(probe) == QLatin1String("probe_editor") ? g_startupEditor
                                                                 : g_startupMinimal) = mean;
    state.counters["ms"] = mean;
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

    benchmark::RegisterBenchmark("Startup/minimal Qt window", Startup, "probe_minimal")
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/editor with the sample save", Startup, "probe_editor")
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Write command", WriteCommand)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Switch knight", SwitchKnight)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Switch city", SwitchCity)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Switch country", SwitchCountry)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_startupMinimal > 0)
        std::printf("start-up ratio editor/minimal: %.2f (target 1.5 or less)\n",
                    g_startupEditor / g_startupMinimal);
    return 0;
}
