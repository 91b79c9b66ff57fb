// libFuzzer over the main window's kept place and size: the input is four lines, the texts of
// Left, Top, Width and Height as the settings file holds them. Whatever they say, the window
// ends with its top-left corner on the screen and no larger than the screen allows.
//
//   QT_QPA_PLATFORM=offscreen build-fuzz/tests/fuzz/fuzz_window_place -runs=1000000 CORPUS
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "mainwindow/windowgeometry.h"
#include "settings/settings.h"

using namespace vn2;

namespace {

struct Window {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<WindowGeometry> geometry;
};
Window* w = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_window_place: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    w = new Window;
    w->app = std::make_unique<QApplication>(*argc, *argv);
    w->window = std::make_unique<QMainWindow>();
    auto* client = new QWidget;
    auto* pages = new QTabWidget(client);
    pages->setGeometry(8, 8, 600, 400);
    auto* write = new QPushButton(QStringLiteral("書込"), client);
    write->setGeometry(520, 420, 80, 24);
    client->resize(616, 452);
    w->window->setCentralWidget(client);
    w->geometry =
        std::make_unique<WindowGeometry>(*w->window, *pages, std::vector<QPushButton*>{write});
    w->geometry->settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> lines =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    SettingsFile ini{QString()};
    const char* keys[] = {"Left", "Top", "Width", "Height"};
    for (qsizetype i = 0; i < lines.size() && i < 4; ++i)
        ini.setValue(i < 2 ? QStringLiteral("WindowPosition") : QStringLiteral("WindowSize"),
                     QString::fromLatin1(keys[i]), QString::fromLatin1(lines[i]));
    w->window->resize(w->geometry->designedSize());
    w->window->move(w->geometry->designedPosition());
    w->geometry->restore(ini);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (!available.contains(w->window->pos()))
        fail("the window's corner is off the screen");
    const QSize most = w->geometry->designedSize().expandedTo(available.size());
    if (w->window->width() > most.width() || w->window->height() > most.height())
        fail("the window is larger than the screen");
    return 0;
}
