// probe_floor: the least a program can do to show the editor's first screen, the floor the editor
// is measured against. It reads the save file, decodes the 247 knight names and the 22 city names
// from code page 932 through ICU, and shows a window of the editor's size holding the first page's
// Japanese text as plain labels. It reports as every probe does (probe_watch.h).
// Usage: probe_floor SAVEFILE WIDTHxHEIGHT
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "probe_save.h"
#include "probe_watch.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::optional<probe::Start> start = probe::readStart(argc, argv);
    if (!start)
        return 2;
    const QStringList& knights = start->knights;
    const QStringList& cities = start->cities;

    QWidget window;
    window.setWindowTitle(QStringLiteral("ヴェルノア2エディタ [Dinar01.vn2]"));
    window.setFixedSize(start->width, start->height);
    const QStringList texts{QStringLiteral("ファイル"),     QStringLiteral("編集"),
                            QStringLiteral("ヘルプ"),       QStringLiteral("都市データ"),
                            QStringLiteral("騎士データ"),   QStringLiteral("その他"),
                            QStringLiteral("都市情報"),     QStringLiteral("都市"),
                            QStringLiteral("所属国"),       QStringLiteral("規模"),
                            QStringLiteral("防御度"),       QStringLiteral("蓄積魔法力"),
                            QStringLiteral("金銭"),         QStringLiteral("食料"),
                            QStringLiteral("兵科"),         QStringLiteral("所属騎士"),
                            QStringLiteral("戦士系"),       QStringLiteral("魔導士系"),
                            QStringLiteral("僧侶系"),       QStringLiteral("盗賊系"),
                            QStringLiteral("スライム系"),   QStringLiteral("ゴブリン系"),
                            QStringLiteral("ハーピー系"),   QStringLiteral("リザードマン系"),
                            QStringLiteral("スケルトン系"), QStringLiteral("ゾンビ系"),
                            QStringLiteral("ワイト系"),     QStringLiteral("書込"),
                            QStringLiteral("再読込"),       QStringLiteral("閉じる")};
    auto* grid = new QGridLayout(&window);
    int n = 0;
    for (const QString& text : texts + cities) {
        grid->addWidget(new QLabel(text, &window), n % 20, n / 20);
        ++n;
    }
    // The knight names are read, as the editor reads them, but its first page shows none.
    window.setProperty("knights", knights);
    new ProbeWatch(window);
    window.show();
    return app.exec();
}
