// probe_stock: the editor's first screen built from stock Qt widgets of the
// same classes and counts, the floor that the editor's own widgets are measured
// against: a main window with a menu bar of three menus and a status bar; a tab
// control of three pages whose first holds a list of the 22 cities with a
// search box above it, a pick list, two group boxes with 15 spin boxes and 33
// labels, and an inner tab control of two pages; six buttons. Before it shows,
// it reads the save file and decodes the 247 knight names and the 22 city names
// from code page 932, as probe_floor does. It reports as every probe does
// (probe_watch.h). Usage: probe_stock SAVEFILE WIDTHxHEIGHT
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "probe_save.h"
#include "probe_watch.h"

namespace {

// A caption, a spin box and its range, one row of a grid.
void numberRow(QGridLayout* grid, QWidget* parent, const QString& caption, int max, int row,
               int column) {
    grid->addWidget(new QLabel(caption, parent), row, column);
    auto* box = new QSpinBox(parent);
    box->setRange(0, max);
    grid->addWidget(box, row, column + 1);
    grid->addWidget(new QLabel(QStringLiteral("(0-%1)").arg(max), parent), row, column + 2);
}

// Handles the polish and layout requests that the widgets post when shown before the window is
// exposed, as the editor's window does, so that its first frame is its settled one and both are
// measured for the same painting.
class Window : public QMainWindow {
protected:
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        if (event->spontaneous())
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        for (int pass = 0; pass < 64; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::optional<probe::Start> start = probe::readStart(argc, argv);
    if (!start)
        return 2;
    const QStringList& knights = start->knights;
    const QStringList& cities = start->cities;

    Window window;
    window.setWindowTitle(QStringLiteral("ヴェルノア2エディタ [Dinar01.vn2]"));
    window.setFixedSize(start->width, start->height);
    for (const char* menu : {"ファイル", "編集", "ヘルプ"})
        window.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("開く"));
    window.statusBar()->setSizeGripEnabled(false);

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(4, 4, 4, 4);
    auto* pages = new QTabWidget(client);
    column->addWidget(pages, 1);
    auto* page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("都市データ"));
    pages->addTab(new QWidget(pages), QStringLiteral("騎士データ"));
    pages->addTab(new QWidget(pages), QStringLiteral("その他"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);

    // The first group box: the list with its search box, the pick list, four
    // stores.
    auto* frame1 = new QGroupBox(QStringLiteral("都市情報"), page);
    outer->addWidget(frame1);
    auto* g1 = new QGridLayout(frame1);
    g1->setHorizontalSpacing(6);
    g1->setVerticalSpacing(3);
    g1->addWidget(new QLabel(QStringLiteral("都市"), frame1), 0, 0);
    auto* search = new QLineEdit(frame1);
    search->setPlaceholderText(QStringLiteral("検索"));
    g1->addWidget(search, 1, 0);
    auto* list = new QListWidget(frame1);
    list->addItems(cities);
    list->setCurrentRow(0);
    g1->addWidget(list, 2, 0, 4, 1);
    g1->addWidget(new QLabel(QStringLiteral("所属国"), frame1), 1, 1);
    auto* country = new QComboBox(frame1);
    for (int c = 0; c < 9; ++c)
        country->addItem(QStringLiteral("国%1").arg(c), c);
    g1->addWidget(country, 1, 2, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("規模"), frame1), 2, 1);
    const char* stores[] = {"防御度", "金銭", "食料", "蓄積魔法力"};
    for (int n = 0; n < 4; ++n)
        numberRow(g1, frame1, QString::fromUtf8(stores[n]), n == 0 ? 800 : 50000, 3 + n / 2,
                  1 + n % 2 * 3);
    g1->addWidget(new QPushButton(QStringLiteral("Max"), frame1), 5, 2);

    // The inner tab control; its first page holds the troops.
    auto* inner = new QTabWidget(page);
    outer->addWidget(inner, 1);
    auto* troopTab = new QWidget(inner);
    auto* troopLayout = new QVBoxLayout(troopTab);
    auto* frame2 = new QGroupBox(QStringLiteral("兵科"), troopTab);
    troopLayout->addWidget(frame2);
    auto* g2 = new QGridLayout(frame2);
    g2->setVerticalSpacing(3);
    const char* troops[] = {"戦士系",       "魔導士系",   "僧侶系",     "盗賊系",
                            "スライム系",   "ゴブリン系", "ハーピー系", "リザードマン系",
                            "スケルトン系", "ゾンビ系",   "ワイト系"};
    for (int n = 0; n < 11; ++n)
        numberRow(g2, frame2, QString::fromUtf8(troops[n]), 15000, n % 6, n / 6 * 3);
    g2->addWidget(new QPushButton(QStringLiteral("Max"), frame2), 5, 4);
    g2->addWidget(new QPushButton(QStringLiteral("Max"), frame2), 6, 4);
    inner->addTab(troopTab, QStringLiteral("兵科"));
    inner->addTab(new QWidget(inner), QStringLiteral("所属騎士"));

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addStretch(1);
    for (const char* caption : {"書込", "再読込", "閉じる"})
        buttons->addWidget(new QPushButton(QString::fromUtf8(caption), client));

    // The knight names are read, as the editor reads them, but its first page
    // shows none.
    window.setProperty("knights", knights);
    new ProbeWatch(window);
    window.show();
    return app.exec();
}
