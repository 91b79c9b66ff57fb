// Steps of many values in the table window, with the main window's pages listening as they do for
// a player: fill down over every knight and 20 columns, a paste of 247 rows by 22 columns, CSV読込
// of every knight, and the undo of each. Each is timed from the command to the table drawn again
// (the events it posted handled), on the knights' table shown on screen. Goal: each within one
// frame, 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

#include "datafile/sample.h"
#include "datafile/tablecsv.h"
#include "mainwindow/frmmain.h"
#include "settings/settings.h"
#include "tables/tablewindow.h"

namespace {

constexpr const char* FrameGoal = "goal: within 16.7 ms (one frame)";
constexpr int FilledColumns = 20;
constexpr int PastedColumns = 22;

QTemporaryDir* g_dir = nullptr;
QString g_ini;

// The editor with its table window open on the knights, as "一覧" opens it.
struct Editor {
    vn2::platform::ScriptedDialogs dialogs;
    vn2::frmMain window{dialogs, g_ini};
    vn2::tables::TableWindow* table = nullptr;
    vn2::tables::TablePage* page = nullptr;

    Editor() {
        window.Load();
        window.show();
        window.ShowTable();
        table = window.findChild<vn2::tables::TableWindow*>();
        table->showKind(vn2::RecordKind::Knight);
        page = &table->page(vn2::RecordKind::Knight);
        QApplication::processEvents();
    }
    vn2::Document& document() { return window.document(); }
    QTableView& view() { return page->view(); }
    // Whether what is timed is what a player sees: the knights' table on screen, rows and columns
    // drawn in a view of a real size.
    bool shown() {
        QTableView& v = view();
        return table->isVisible() && v.isVisible() && !v.visibleRegion().isEmpty() &&
               v.viewport()->width() > 400 && v.viewport()->height() > 200;
    }
    // Selects `columns` field columns of every row, from the first field column on.
    void selectBlock(int columns) {
        QAbstractItemModel* m = view().model();
        const int first = vn2::tables::RecordTableModel::FirstFieldColumn;
        view().setCurrentIndex(m->index(0, first));
        view().selectionModel()->select(
            QItemSelection(m->index(0, first), m->index(m->rowCount() - 1, first + columns - 1)),
            QItemSelectionModel::ClearAndSelect);
    }
};

// Runs `step`, then the events it left (the redraw among them); the seconds it all took. Never
// inlined, so that a count of instructions (callgrind) finds each step's cost under its name.
template <typename Step> [[gnu::noinline]] double timed(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// How many knight fields differ from the file.
int editedKnightValues(const vn2::Document& doc) {
    const vn2::RecordSchema& s = vn2::SchemaOf(vn2::RecordKind::Knight);
    int n = 0;
    for (int r = 0; r < s.recordCount(doc.model()); ++r)
        for (int f = 0; f < static_cast<int>(s.fields.size()); ++f)
            n += doc.isFieldEdited(vn2::RecordKind::Knight, r, f) ? 1 : 0;
    return n;
}

enum class Part { Step, Undo };

// Each iteration makes the step and undoes it; `part` says which of the two is timed.
template <typename Prepare, typename Step>
void bulk(benchmark::State& state, Part part, Prepare prepare, Step step) {
    Editor e;
    if (!e.shown()) {
        state.SkipWithError("the knights' table is not on screen");
        return;
    }
    prepare(e);
    int changed = 0;
    for (auto _ : state) {
        const double stepSeconds = timed([&] { step(e); });
        if (!e.document().canUndo() || !e.document().hasUnwrittenEdits()) {
            state.SkipWithError("the step changed nothing");
            return;
        }
        changed = editedKnightValues(e.document());
        const double undoSeconds = timed([&] { e.document().undo(); });
        if (e.document().hasUnwrittenEdits()) {
            state.SkipWithError("the undo left edits");
            return;
        }
        state.SetIterationTime(part == Part::Step ? stepSeconds : undoSeconds);
    }
    state.counters["values"] = changed;
    state.SetLabel(FrameGoal);
}

void fillDown(Editor& e) {
    e.table->findChild<QAction*>(QStringLiteral("actFillDown"))->trigger();
}

void FillDown(benchmark::State& state) {
    bulk(
        state, static_cast<Part>(state.range(0)), [](Editor& e) { e.selectBlock(FilledColumns); },
        fillDown);
}

// The text pasted: the table as fill down leaves it, so that every value passes the rules.
void Paste(benchmark::State& state) {
    auto text = std::make_shared<QString>();
    bulk(
        state, static_cast<Part>(state.range(0)),
        [text](Editor& e) {
            e.selectBlock(PastedColumns);
            fillDown(e);
            *text = e.page->selectionText();
            e.document().undo();
            e.view().setCurrentIndex(
                e.view().model()->index(0, vn2::tables::RecordTableModel::FirstFieldColumn));
        },
        [text](Editor& e) { e.page->paste(*text); });
}

// The file read: every knight, as an export of the table after fill down writes it.
void CsvImport(benchmark::State& state) {
    auto path = std::make_shared<QString>(g_dir->filePath(QStringLiteral("knights.csv")));
    bulk(
        state, static_cast<Part>(state.range(0)),
        [path](Editor& e) {
            e.selectBlock(FilledColumns);
            fillDown(e);
            QFile f(*path);
            if (f.open(QIODevice::WriteOnly))
                f.write(vn2::ExportTableCsv(e.document().model(), vn2::RecordKind::Knight));
            e.document().undo();
        },
        [path](Editor& e) {
            e.dialogs.answerOpen(*path);
            e.page->importCsv();
        });
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform says at every show that it cannot pass on size hints nor raise a
    // window; only that.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.contains(QLatin1String("propagateSizeHints")) &&
            !text.contains(QLatin1String("does not support raise")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    vn2::SetIniData(g_ini, QStringLiteral("AppSetting"), QStringLiteral("SaveFile"),
                    dir.filePath(QStringLiteral("Dinar01.vn2")));

    // VN2_BENCH_ITERATIONS=N runs each N times, for a count of instructions.
    const int iterations = qEnvironmentVariableIntValue("VN2_BENCH_ITERATIONS");
    const auto both = [iterations](benchmark::internal::Benchmark* b) {
        b->ArgName("undo")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        if (iterations > 0)
            b->Iterations(iterations);
    };
    both(benchmark::RegisterBenchmark("Fill down 247x20", FillDown));
    both(benchmark::RegisterBenchmark("Paste 247x22", Paste));
    both(benchmark::RegisterBenchmark("CSV read 247 knights", CsvImport));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
