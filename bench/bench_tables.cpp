// The table window with every knight of a save: opening it on the knights until its first paint
// (again and again in one process, so not the first opening of a run, which has no goal here), and
// sorting by each column of the knights' table on screen, each sort within a frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>

#include <cstdio>

#include "datafile/sample.h"
#include "document/document.h"
#include "platform/dialogs.h"
#include "tables/tablewindow.h"

namespace {

vn2::Document* g_document = nullptr;

// Whether the view is the one a player sees: shown, not covered, at a real size.
bool onScreen(const QTableView& view) {
    return view.isVisible() && !view.visibleRegion().isEmpty() && view.viewport()->width() > 400 &&
           view.viewport()->height() > 200;
}

void OpenTable(benchmark::State& state) {
    vn2::platform::ScriptedDialogs dialogs;
    for (auto _ : state) {
        vn2::tables::TableWindow window(*g_document, dialogs);
        window.showKind(vn2::RecordKind::Knight);
        // Laid out and drawn as the user first sees it.
        const QPixmap shown = window.grab();
        benchmark::DoNotOptimize(shown.width());
        if (!onScreen(window.page(vn2::RecordKind::Knight).view())) {
            state.SkipWithError("the knights' table is not on screen");
            return;
        }
    }
    state.SetLabel("goal: none (opened again in a warm process)");
}
BENCHMARK(OpenTable)->Unit(benchmark::kMillisecond);

void SortKnights(benchmark::State& state) {
    vn2::platform::ScriptedDialogs dialogs;
    vn2::tables::TableWindow window(*g_document, dialogs);
    window.showKind(vn2::RecordKind::Knight);
    QTableView& view = window.page(vn2::RecordKind::Knight).view();
    // Laid out and drawn once, as the user first sees it.
    benchmark::DoNotOptimize(window.grab().width());
    if (!onScreen(view)) {
        state.SkipWithError("the knights' table is not on screen");
        return;
    }
    const int column = static_cast<int>(state.range(0));
    if (column >= view.model()->columnCount()) {
        state.SkipWithError("no such column");
        return;
    }
    state.SetLabel(view.model()->headerData(column, Qt::Horizontal).toString().toStdString() +
                   " (goal: within 16.7 ms)");
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        view.sortByColumn(column, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        // The sorted rows drawn.
        const QPixmap shown = view.viewport()->grab();
        benchmark::DoNotOptimize(shown.width());
    }
}
BENCHMARK(SortKnights)->DenseRange(0, 23)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform says at every show that it cannot pass on size hints nor raise a
    // window; only that.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.contains(QLatin1String("propagateSizeHints")) &&
            !text.contains(QLatin1String("does not support raise")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dinar01.vn2"));
    {
        QFile f(path);
        const QByteArray bytes = vn2::MakeSampleFile(vn2::DataFileKind::Save);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    vn2::Document document;
    document.setFilePath(path);
    if (!document.load(vn2::DataFileKind::Save).ok())
        return 1;
    g_document = &document;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
