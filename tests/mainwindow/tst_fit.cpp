// Every text of every page and window fits its room, in Japanese and in English, at the scale the
// test runs at (CTest runs it at 1 and at 2): a label, button, tab, check box or group title whose
// text is wider than the room its style gives it is cut, and two of them that overlap hide each
// other. With VN2_SCREENSHOTS set to a folder, the English windows are also saved there as PNGs.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include <set>

#include "datafile/datafile.h"
#include "language/language.h"
#include "mainwindow/changes.h"
#include "mainwindow/compare.h"
#include "mainwindow/countries.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/hintsdialog.h"
#include "mainwindow/movedialog.h"
#include "mainwindow/restore.h"
#include "mainwindow/savesdialog.h"
#include "platform/tabrows.h"
#include "support/modelfile.h"
#include "tables/tablewindow.h"

using namespace vn2;

namespace {

QString plain(QString text) {
    // A mnemonic's "&" is not drawn; "&&" is one "&".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString where(const QWidget* w) {
    QStringList path;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            path.prepend(p->objectName());
    return path.join(u'/') +
           QStringLiteral(" (%1)").arg(QString::fromLatin1(w->metaObject()->className()));
}

bool shown(const QWidget* w) {
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

// The texts that do not fit in `root` as it is shown now.
class FitCheck {
public:
    QStringList faults;
    // Also a fault: a text in English that still holds Japanese (game data aside).
    bool englishOnly = false;

    void check(QWidget* root, const QString& state) {
        m_state = state;
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            if (!shown(w))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                label(l);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                button(b);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                group(g);
            if (auto* t = qobject_cast<QTabBar*>(w))
                tabs(t);
            overlaps(w);
            if (englishOnly)
                english(w);
        }
    }

private:
    void fault(const QWidget* w, const QString& text, int need, int room) {
        // Each text once, in the first state that shows it.
        if (!m_seen.insert(where(w) + u'\n' + text).second)
            return;
        faults << QStringLiteral("%1: %2 \"%3\" needs %4 px, has %5")
                      .arg(m_state, where(w), text)
                      .arg(need)
                      .arg(room);
    }
    void fault(const QWidget* w, const QString& what) {
        if (m_seen.insert(where(w) + u'\n' + what).second)
            faults << QStringLiteral("%1: %2 %3").arg(m_state, where(w), what);
    }

    void label(QLabel* l) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
            return;
        const QString text = l->buddy() ? plain(l->text()) : l->text();
        QRect room = l->contentsRect();
        const int m = l->margin();
        room.adjust(m, m, -m, -m);
        if (l->indent() > 0)
            room.adjust(l->indent(), 0, 0, 0);
        if (l->wordWrap()) {
            const int need = l->heightForWidth(l->width());
            if (need > l->height())
                fault(l, text, need, l->height());
            return;
        }
        const int need = widest(l->fontMetrics(), text);
        if (need > room.width())
            fault(l, text, need, room.width());
    }

    void button(QAbstractButton* b) {
        if (b->text().isEmpty())
            return;
        const QString text = plain(b->text());
        const int need =
            widest(b->fontMetrics(), text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        int room = 0;
        if (auto* p = qobject_cast<QPushButton*>(b)) {
            QStyleOptionButton o;
            o.initFrom(p);
            o.features = p->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
            room = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p).width();
        } else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton o;
            o.initFrom(b);
            const auto e = qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                       : QStyle::SE_RadioButtonContents;
            room = b->style()->subElementRect(e, &o, b).width();
        } else {
            // A tool button (the item tabs): its own size hint holds text and margins.
            const int hint = b->sizeHint().width();
            if (hint > b->width())
                fault(b, text, hint, b->width());
            return;
        }
        if (need > room)
            fault(b, text, need, room);
    }

    void group(QGroupBox* g) {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const int need = label.right() + 1;
        if (need > g->width())
            fault(g, plain(g->title()), need, g->width());
    }

    void tabs(QTabBar* t) {
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i))
                continue;
            const QString text = plain(t->tabText(i));
            const QRect r = t->tabRect(i);
            const int hspace = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
            const int need = t->fontMetrics().horizontalAdvance(text) + hspace;
            // A tab beyond the bar is hidden behind its scroll buttons.
            const int room = std::min(r.right(), t->rect().right()) - r.left() + 1;
            if (need > room)
                fault(t, text, need, room);
        }
    }

    // The texts a user reads on the widget; the item names beside the country page's fields, the
    // knights named in the move dialog and the names in lists and pick lists are the game's own.
    void english(QWidget* w) {
        static const QRegularExpression japanese(
            QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff66}-\\x{ff9f}]"));
        QStringList texts;
        if (w->isWindow())
            texts << w->windowTitle();
        if (auto* l = qobject_cast<QLabel*>(w);
            l && !l->objectName().startsWith(u"lblItem_") && l->objectName() != u"lblMoveKnights")
            texts << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << b->text() << b->toolTip();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            texts << g->title();
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                texts << t->tabText(i);
        for (const QString& text : texts)
            if (text.contains(japanese))
                fault(w, QStringLiteral("\"%1\" is not English").arg(text));
    }

    // Texts and fields that share a parent must not cover each other.
    void overlaps(QWidget* w) {
        if (!isText(w))
            return;
        const QWidget* parent = w->parentWidget();
        if (!parent)
            return;
        for (QObject* o : parent->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == w || !shown(other) || other->isWindow())
                continue;
            if (!isText(other) && !isField(other))
                continue;
            if (isText(other) && other < w)
                continue; // each pair of texts once
            if (w->geometry().intersects(other->geometry()))
                fault(w, QStringLiteral("overlaps %1").arg(where(other)));
        }
    }
    static bool isText(const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
    }
    static bool isField(const QWidget* w) {
        return w->inherits("QLineEdit") || w->inherits("QComboBox") ||
               w->inherits("QAbstractSpinBox") || w->inherits("vn2::uctUDText") ||
               w->inherits("QAbstractItemView");
    }

    QString m_state;
    std::set<QString> m_seen;
};

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void everyTextFits_data();
    void everyTextFits();

private:
    void walk(QWidget* window, const QString& name, FitCheck& fit);
    void shoot(QWidget* window, const QString& name);
    bool m_english = false;
};

void TestFit::shoot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("VN2_SCREENSHOTS");
    if (folder.isEmpty() || !m_english)
        return;
    QDir().mkpath(folder);
    QString file = name;
    file.replace(u'/', u'-').replace(u' ', u'_');
    window->grab().save(QDir(folder).filePath(file + QStringLiteral(".png")));
}

// Checks the window as it is, then with each tab of each tab bar and tab row in it shown.
void TestFit::walk(QWidget* window, const QString& name, FitCheck& fit) {
    settle();
    fit.check(window, name);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!shown(tabs))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            const QString state =
                name + u'/' +
                (tabs->objectName().isEmpty() ? QStringLiteral("tabs") : tabs->objectName()) +
                u'/' + plain(tabs->tabText(i));
            fit.check(window, state);
            // The tab rows of this tab (the items), each row's page in turn.
            for (auto* rows : tabs->widget(i)->findChildren<platform::TabRows*>()) {
                if (!shown(rows))
                    continue;
                for (int j = 0; j < rows->count(); ++j) {
                    rows->setCurrentIndex(j);
                    settle();
                    fit.check(window, state + u'/' + plain(rows->tabText(j)));
                }
                rows->setCurrentIndex(0);
            }
            if (tabs->parentWidget() && tabs->window() == window &&
                !tabs->parentWidget()->inherits("vn2::pages::RecordPage"))
                shoot(window, state);
        }
        tabs->setCurrentIndex(was);
    }
    shoot(window, name);
}

void TestFit::everyTextFits_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Japanese") << false;
    QTest::newRow("English") << true;
}

void TestFit::everyTextFits() {
    QFETCH(bool, english);
    m_english = english;
    QTranslator translator;
    if (english) {
        QVERIFY(LoadEnglishTexts(translator));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    const auto removeTranslator =
        qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    const QString language = english ? QStringLiteral("en") : QStringLiteral("ja");
    FitCheck fit;
    // A step of scripts/translations rather than a test: a text added later, before its English,
    // would fail every branch's tests.
    fit.englishOnly = english && qEnvironmentVariableIsSet("VN2_CHECK_ENGLISH");
    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;

    {
        // No file: the start hint.
        frmMain w(dialogs, dir.filePath(QStringLiteral("empty.ini")));
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        walk(&w, language + QStringLiteral(" start"), fit);
        w.close();
    }
    for (const DataFileKind kind : {DataFileKind::Scenario1, DataFileKind::Save}) {
        const bool save = kind == DataFileKind::Save;
        const QString name = save ? QStringLiteral("Dinar01.vn2") : QStringLiteral("SceDat1.vn2");
        const QString sub =
            dir.filePath(save ? QStringLiteral("save") : QStringLiteral("scenario"));
        QDir().mkpath(sub);
        test::WriteFileAndSettings(sub, test::MakePlausibleModel(kind), name);
        frmMain w(dialogs, QDir(sub).filePath(QStringLiteral("vn2edit.ini")));
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isFileUsable());
        const QString label =
            language + (save ? QStringLiteral(" save") : QStringLiteral(" scenario"));
        walk(&w, label, fit);
        if (!save) {
            w.close();
            continue;
        }

        w.ShowVersion();
        auto* about = w.findChild<frmAbout*>();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        walk(about, language + QStringLiteral(" version"), fit);
        about->close();
        settle();

        w.ShowTable();
        auto* table = w.findChild<tables::TableWindow*>();
        QVERIFY(table);
        QVERIFY(QTest::qWaitForWindowExposed(table));
        walk(table, language + QStringLiteral(" table"), fit);
        table->close();

        // A backup to restore from: the first write makes one.
        QVERIFY(w.Write());
        w.RestoreFromBackup();
        auto* restore = w.findChild<RestoreDialog*>();
        QVERIFY(restore);
        QVERIFY(QTest::qWaitForWindowExposed(restore));
        if (restore->backupList()->topLevelItemCount() > 0)
            restore->backupList()->setCurrentItem(restore->backupList()->topLevelItem(0));
        walk(restore, language + QStringLiteral(" restore"), fit);
        restore->close();

        // The saves of the folder, the comparison with another save, the unwritten changes.
        const QString other = QDir(sub).filePath(QStringLiteral("Dinar02.vn2"));
        EditModel changed = test::MakePlausibleModel(kind);
        changed.knights[3].Offence += 1;
        QVERIFY(test::WriteBytes(other, test::MakeFileBytes(changed)));
        w.findChild<QAction*>(QStringLiteral("saves"))->trigger();
        auto* saves = w.findChild<SavesDialog*>();
        QVERIFY(saves);
        QVERIFY(QTest::qWaitForWindowExposed(saves));
        walk(saves, language + QStringLiteral(" saves"), fit);
        saves->close();
        dialogs.answerOpen(other);
        w.findChild<QAction*>(QStringLiteral("compare"))->trigger();
        auto* compare = w.findChild<CompareDialog*>();
        QVERIFY(compare);
        QVERIFY(QTest::qWaitForWindowExposed(compare));
        walk(compare, language + QStringLiteral(" compare"), fit);
        compare->close();
        w.ShowChanges();
        auto* changes = w.findChild<ChangesDialog*>();
        QVERIFY(changes);
        QVERIFY(QTest::qWaitForWindowExposed(changes));
        walk(changes, language + QStringLiteral(" changes"), fit);
        changes->close();
        // Where the file disagrees with itself, the countries side by side, a move of knights.
        w.ShowHints();
        auto* hints = w.findChild<HintsDialog*>();
        QVERIFY(hints);
        QVERIFY(QTest::qWaitForWindowExposed(hints));
        walk(hints, language + QStringLiteral(" hints"), fit);
        hints->close();
        w.ShowCountries();
        auto* countries = w.findChild<CountriesWindow*>();
        QVERIFY(countries);
        QVERIFY(QTest::qWaitForWindowExposed(countries));
        walk(countries, language + QStringLiteral(" countries"), fit);
        countries->close();
        w.MoveKnights({0, 1});
        auto* move = w.findChild<MoveKnightsDialog*>();
        QVERIFY(move);
        QVERIFY(QTest::qWaitForWindowExposed(move));
        walk(move, language + QStringLiteral(" move"), fit);
        move->close();
        w.close();
    }
    // One line each: QtTest cuts a long message short.
    for (const QString& f : fit.faults)
        qWarning("%s", qPrintable(f));
    QVERIFY2(fit.faults.isEmpty(),
             qPrintable(QStringLiteral("%1 texts do not fit").arg(fit.faults.size())));
}

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
