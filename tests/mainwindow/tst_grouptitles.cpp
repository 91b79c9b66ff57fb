// The titles of the pages' frames (都市情報, 騎士情報, 兵科 and the others) have the room their
// font needs, inside the frame and inside the page, whatever style draws them.
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <set>

#include "mainwindow/frmmain.h"
#include "support/modelfile.h"
#include "support/window.h"

using namespace vn2;
using namespace vn2::test;

class TestGroupTitles : public QObject {
    Q_OBJECT
private slots:
    void titlesWhole_data();
    void titlesWhole();
};

void TestGroupTitles::titlesWhole_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("frames"); // at least this many frames with a title
    QTest::newRow("city page") << 0 << 3;
    QTest::newRow("knight page") << 1 << 1;
    QTest::newRow("country page") << 2 << 2;
}

void TestGroupTitles::titlesWhole() {
    QFETCH(int, page);
    QFETCH(int, frames);
    QTemporaryDir dir;
    WriteFileAndSettings(dir.path(), MakePlausibleModel(DataFileKind::Save),
                         QStringLiteral("Dinar01.vn2"));
    platform::ScriptedDialogs dialogs;
    frmMain w(dialogs, dir.filePath(QStringLiteral("vn2edit.ini")));
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    pageTabs(&w)->setCurrentIndex(page);
    QWidget* shown = pageTabs(&w)->currentWidget();
    std::set<QGroupBox*> titled;
    const auto check = [&] {
        QCoreApplication::processEvents();
        for (QGroupBox* box : shown->findChildren<QGroupBox*>()) {
            if (box->title().isEmpty() || !box->isVisible())
                continue;
            titled.insert(box);
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.midLineWidth = 0;
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, box);
            const QString what = box->objectName() + QStringLiteral(" ") + box->title();
            // As tall as a line of the frame's font, and drawn inside the frame.
            const QFontMetrics metrics = box->fontMetrics();
            QVERIFY2(label.height() >= metrics.height(), qPrintable(what));
            QVERIFY2(box->rect().contains(label), qPrintable(what));
            // The glyphs themselves, whichever font draws them (a fallback font's kanji reach
            // higher than the font measures its lines): on the line of the label, inside it.
            const QRect glyphs = metrics.tightBoundingRect(box->title());
            const int baseline =
                label.top() + (label.height() - metrics.height()) / 2 + metrics.ascent();
            QVERIFY2(
                baseline + glyphs.top() >= 0,
                qPrintable(what + QStringLiteral(": glyphs from %1").arg(baseline + glyphs.top())));
            QVERIFY2(glyphs.height() <= label.height() + 1, qPrintable(what));
            // Nothing of the frame's own covers its title.
            for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    QVERIFY2(!child->geometry().intersects(label),
                             qPrintable(what + QStringLiteral(": ") + child->objectName()));
            // The frame's parent shows the whole title.
            QWidget* parent = box->parentWidget();
            const QRect inParent(box->mapTo(parent, label.topLeft()), label.size());
            QVERIFY2(parent->rect().contains(inParent), qPrintable(what));
        }
    };
    check();
    // The city page's tabs in turn: the knight slots' frame is on the second.
    if (auto* tabs = shown->findChild<QTabWidget*>(QStringLiteral("SSTab2")))
        for (int t = 1; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            check();
        }
    QVERIFY(int(titled.size()) >= frames);
}

QTEST_MAIN(TestGroupTitles)
#include "tst_grouptitles.moc"
