// libFuzzer over a table's kept column arrangement: the first byte picks the table, the rest is
// the state as the settings file would give it. The table either takes it or keeps its
// defaults, and every section the header has can be read afterwards.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVN2_FUZZ=ON -DVN2_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_header_state
//   QT_QPA_PLATFORM=offscreen build-fuzz/tests/fuzz/fuzz_header_state -runs=1000000 CORPUS
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/dialogs.h"
#include "support/modelfile.h"
#include "tables/headerstate.h"
#include "tables/tablewindow.h"

using namespace vn2;
using namespace vn2::tables;

namespace {

struct Tables {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Document> document;
    platform::ScriptedDialogs dialogs;
    std::array<std::unique_ptr<TablePage>, 3> pages;
    std::array<QByteArray, 3> defaults;
};
Tables* shared = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_header_state: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    shared = new Tables;
    shared->app = std::make_unique<QApplication>(*argc, *argv);
    shared->document = std::make_unique<Document>();
    shared->document->adopt(test::MakePlausibleModel(DataFileKind::Save));
    constexpr std::array<RecordKind, 3> kinds{RecordKind::Knight, RecordKind::City,
                                              RecordKind::Country};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        auto page = std::make_unique<TablePage>(*shared->document, shared->dialogs, kinds[k]);
        page->reset();
        shared->defaults[k] = page->columnState();
        shared->pages[k] = std::move(page);
    }
    // VN2_FUZZ_SEEDS=DIR: writes each table's arrangement, as made and with a column moved and
    // one hidden, as the first inputs, and ends.
    if (const QByteArray seeds = qgetenv("VN2_FUZZ_SEEDS"); !seeds.isEmpty()) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            QHeaderView& header = *shared->pages[k]->view().horizontalHeader();
            for (int variant = 0; variant < 2; ++variant) {
                if (variant == 1) {
                    header.moveSection(3, 1);
                    header.hideSection(2);
                }
                QFile seed(QStringLiteral("%1/table%2-%3")
                               .arg(QFile::decodeName(seeds))
                               .arg(k)
                               .arg(variant));
                if (!seed.open(QIODevice::WriteOnly))
                    fail("cannot write a seed");
                seed.write(QByteArray(1, char(k)) + header.saveState());
            }
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::size_t k = data[0] % 3;
    TablePage& page = *shared->pages[k];
    const QByteArray state(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    page.setColumnState(state);
    QHeaderView& header = *page.view().horizontalHeader();
    const int columns = page.model().columnCount();
    if (!HeaderConsistent(header, columns))
        fail("the header's order does not fit the table");
    // What the window reads of every section, the reads that once went outside the header.
    for (int c = 0; c < columns; ++c) {
        if (header.isSectionHidden(c) != page.view().isColumnHidden(c) ||
            header.sectionSize(c) < 0 || header.sectionPosition(c) < 0)
            fail("a section outside its header");
    }
    if (page.columnsMenu().actions().size() != columns - RecordTableModel::FirstFieldColumn)
        fail("the columns menu does not list the columns");
    if (!HeaderStateFits(state, columns)) {
        if (page.columnState() != shared->defaults[k])
            fail("a refused state changed the header");
        return 0;
    }
    page.setColumnState(shared->defaults[k]);
    return 0;
}
