// Undo and redo through the window, on files made for the test: every kind of change is one step
// that reaches the document at once, undo gives back the file's exact bytes, redo the changed
// ones; undoing shows where the step was made; looking at records never changes a byte.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "mainwindow/frmmain.h"
#include "support/modelfile.h"
#include "support/window.h"

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;
using Action = std::function<void(frmMain&)>;
Q_DECLARE_METATYPE(Action)

namespace {

// Offsets of the save file, typed from the layout so that the test does not borrow the schema.
constexpr qint64 SvKnight = 763, KnightStride = 85;
constexpr qint64 SvCity = 98194, CityStride = 2797;
constexpr qint64 SvCountry = 159728, CountryStride = 467;

constexpr qint64 knightAt(int record, int k) {
    return SvKnight + record * KnightStride + k;
}
constexpr qint64 cityAt(int record, int k) {
    return SvCity + record * CityStride + k;
}
constexpr qint64 countryAt(int record, int k) {
    return SvCountry + record * CountryStride + k;
}

QList<qint64> differences(const QByteArray& a, const QByteArray& b) {
    QList<qint64> out;
    for (qint64 i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << i;
    return out;
}

void typeInto(uctUDText* field, const QString& text) {
    field->textBox()->selectAll();
    QTest::keyClicks(field->textBox(), text);
}

void clickUpperArrow(uctUDText* field) {
    QWidget* arrows = field->arrowButton();
    QTest::mousePress(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 1));
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 1));
}

void knight(frmMain& w, int record) {
    pageTabs(w)->setCurrentWidget(knightPage(w));
    lst(knightPage(w), "lstMan")->setListIndex(record);
}

void city(frmMain& w, int record) {
    pageTabs(w)->setCurrentWidget(cityPage(w));
    lst(cityPage(w), "lstCity")->setListIndex(record);
}

void country(frmMain& w, int record) {
    pageTabs(w)->setCurrentWidget(countryPage(w));
    lst(countryPage(w), "lstCountry")->setListIndex(record);
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyKindOfChange_data();
    void everyKindOfChange();
    void undoShowsWhereTheStepWasMade();
    void undoKeysInATextField();
    void lookingChangesNoByte();
    void failedOpenLeavesNoEditsToWrite();

private:
    QString start(const EditModel& m);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<platform::ScriptedDialogs> dialogs;
    std::unique_ptr<frmMain> w;
};

void TestUndo::init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<platform::ScriptedDialogs>();
}

void TestUndo::cleanup() {
    w.reset();
    dialogs.reset();
    dir.reset();
}

QString TestUndo::start(const EditModel& m) {
    const QString path = dir->filePath(QStringLiteral("Dinar01.vn2"));
    if (!test::WriteBytes(path, test::MakeFileBytes(m)))
        qFatal("cannot write %s", qPrintable(path));
    w = std::make_unique<frmMain>(*dialogs, dir->filePath(QStringLiteral("vn2edit.ini")));
    w->Load(path);
    w->show();
    return path;
}

void TestUndo::everyKindOfChange_data() {
    QTest::addColumn<Action>("change");
    QTest::addColumn<QString>("list"); // the list whose entry is marked; empty for the globals
    QTest::addColumn<int>("record");
    QTest::addColumn<qint64>("from"); // the bytes the change may touch: [from, to)
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("clearable"); // undone after a write, the bytes come back
    const auto row = [](const char* name, Action a, const char* list, int record, qint64 from,
                        qint64 to, bool clearable = true) {
        QTest::newRow(name) << a << QString::fromLatin1(list) << record << from << to << clearable;
    };
    // Knight 3 of the plausible model: Offence 23, Agi 63, Class 3, city 3. City 2's slot 5 names
    // knight 26; country 0's flag is off; the play date is 1203/4, country 2.
    row(
        "typing a number",
        [](frmMain& m) {
            knight(m, 3);
            typeInto(uct(knightPage(m), "uctOffence"), "321");
        },
        "lstMan", 3, knightAt(3, 31), knightAt(3, 33));
    row(
        "an arrow",
        [](frmMain& m) {
            knight(m, 3);
            clickUpperArrow(uct(knightPage(m), "uctAgi"));
        },
        "lstMan", 3, knightAt(3, 39), knightAt(3, 41));
    row(
        "a pick list",
        [](frmMain& m) {
            knight(m, 3);
            cmb(knightPage(m), "cmbClass")->setListIndex(40);
        },
        "lstMan", 3, knightAt(3, 53), knightAt(3, 54));
    row(
        "the city pick list",
        [](frmMain& m) {
            knight(m, 3);
            cmb(knightPage(m), "cmbSyozai")->setListIndex(22);
        },
        "lstMan", 3, knightAt(3, 52), knightAt(3, 53));
    row(
        "a knight slot",
        [](frmMain& m) {
            city(m, 2);
            typeInto(knightSlot(cityPage(m), 5), "42");
        },
        "lstCity", 2, cityAt(2, 67 + 10), cityAt(2, 67 + 12));
    row(
        "an item",
        [](frmMain& m) {
            country(m, 1);
            typeInto(itemField(countryPage(m), 3), "77");
        },
        "lstCountry", 1, countryAt(1, 47 + 3), countryAt(1, 47 + 4));
    row(
        "the facility flag",
        [](frmMain& m) {
            country(m, 0);
            chk(countryPage(m), "chkNaiseiF")->click();
        },
        "lstCountry", 0, countryAt(0, 459), countryAt(0, 463), false);
    row(
        "the play year",
        [](frmMain& m) {
            country(m, 2);
            typeInto(uct(countryPage(m), "uctYYYY"), "1250");
        },
        "", -1, 60, 62);
    row(
        "the play country",
        [](frmMain& m) {
            country(m, 2);
            cmb(countryPage(m), "cmbPlayCountry")->setListIndex(6);
        },
        "", -1, 69, 70);
    row(
        "the stats' Max",
        [](frmMain& m) {
            knight(m, 3);
            cmd(knightPage(m), "cmdStatus")->click();
        },
        "lstMan", 3, knightAt(3, 0), knightAt(4, 0));
    row(
        "the HP and MP Max",
        [](frmMain& m) {
            knight(m, 3);
            cmd(knightPage(m), "cmdHpMp")->click();
        },
        "lstMan", 3, knightAt(3, 41), knightAt(3, 49));
    row(
        "the level's Max",
        [](frmMain& m) {
            knight(m, 3);
            cmd(knightPage(m), "cmdExp")->click();
        },
        "lstMan", 3, knightAt(3, 27), knightAt(3, 29));
    row(
        "the city's Max",
        [](frmMain& m) {
            city(m, 2);
            cmd(cityPage(m), "cmdCity")->click();
        },
        "lstCity", 2, cityAt(2, 16), cityAt(2, 25));
    row(
        "the humans' Max",
        [](frmMain& m) {
            city(m, 2);
            cmd(cityPage(m), "cmdHeika")->click();
        },
        "lstCity", 2, cityAt(2, 25), cityAt(2, 33));
    row(
        "the monsters' Max",
        [](frmMain& m) {
            city(m, 2);
            cmd(cityPage(m), "cmdHeika2")->click();
        },
        "lstCity", 2, cityAt(2, 33), cityAt(2, 47));
    row(
        "the items' Max",
        [](frmMain& m) {
            country(m, 1);
            cmd(countryPage(m), "cmdItemMax")->click();
        },
        "lstCountry", 1, countryAt(1, 47), countryAt(1, 47 + 127));
}

void TestUndo::everyKindOfChange() {
    QFETCH(Action, change);
    QFETCH(QString, list);
    QFETCH(int, record);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(bool, clearable);
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    const auto entryMarked = [&] {
        const pages::RecordPage* page = countryPage(w);
        if (list == QLatin1String("lstMan"))
            page = knightPage(w);
        else if (list == QLatin1String("lstCity"))
            page = cityPage(w);
        return lst(page, qPrintable(list))->entryOf(record)->font().bold();
    };

    change(*w);
    // One step, in the document at once: marked in the title and the list.
    QCOMPARE(w->document().stepCount(), 1);
    QVERIFY(w->HasUnwrittenEdits());
    QVERIFY(ShownTitle(*w).endsWith(QStringLiteral("]*")));
    if (!list.isEmpty())
        QVERIFY(entryMarked());
    QVERIFY(action(w, "undo")->isEnabled());
    QVERIFY(action(w, "undo")->text().startsWith(QStringLiteral("元に戻す: ")));

    // Undone, nothing is left to write: the file's bytes stay as they were.
    action(w, "undo")->trigger();
    QVERIFY(!w->HasUnwrittenEdits());
    QCOMPARE(ShownTitle(*w), QStringLiteral("ヴェルノア2エディタ [Dinar01.vn2]"));
    if (!list.isEmpty())
        QVERIFY(!entryMarked());
    QVERIFY(action(w, "redo")->isEnabled());
    QVERIFY(action(w, "redo")->text().startsWith(QStringLiteral("やり直し: ")));
    QVERIFY(w->Write());
    QCOMPARE(test::ReadBytes(path), before);

    // Redone and written, the change is in the file, at its own bytes only.
    action(w, "redo")->trigger();
    QVERIFY(w->HasUnwrittenEdits());
    QVERIFY(w->Write());
    QVERIFY(!w->HasUnwrittenEdits());
    const QList<qint64> changed = differences(before, test::ReadBytes(path));
    QVERIFY(!changed.isEmpty());
    for (qint64 at : changed)
        QVERIFY2(at >= from && at < to, qPrintable(QString::number(at)));

    // Undone after the write, the next write gives the old bytes back.
    if (clearable) {
        action(w, "undo")->trigger();
        QVERIFY(w->HasUnwrittenEdits());
        QVERIFY(w->Write());
        QCOMPARE(test::ReadBytes(path), before);
    }
}

// Undo shows the page, the record and the field of the step it takes back.
void TestUndo::undoShowsWhereTheStepWasMade() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    knight(*w, 3);
    typeInto(uct(knightPage(w), "uctOffence"), QStringLiteral("300"));
    city(*w, 5);
    typeInto(uct(cityPage(w), "uctMoney"), QStringLiteral("4000"));
    country(*w, 2);
    itemTabs(countryPage(w))->setCurrentIndex(12); // 楯: items 96 to 103
    typeInto(itemField(countryPage(w), 100), QStringLiteral("9"));
    itemTabs(countryPage(w))->setCurrentIndex(0);
    knight(*w, 7);
    city(*w, 0);
    QCOMPARE(w->document().stepCount(), 3);

    action(w, "undo")->trigger();
    QCOMPARE(pageTabs(w)->currentWidget(), countryPage(w));
    QCOMPARE(lst(countryPage(w), "lstCountry")->record(), 2);
    QCOMPARE(itemTabs(countryPage(w))->currentIndex(), 12);
    QCOMPARE(QApplication::focusWidget(), itemField(countryPage(w), 100)->textBox());

    action(w, "undo")->trigger();
    QCOMPARE(pageTabs(w)->currentWidget(), cityPage(w));
    QCOMPARE(lst(cityPage(w), "lstCity")->record(), 5);
    QCOMPARE(uct(cityPage(w), "uctMoney")->value(), 11000.0);
    QCOMPARE(QApplication::focusWidget(), uct(cityPage(w), "uctMoney")->textBox());

    action(w, "undo")->trigger();
    QCOMPARE(pageTabs(w)->currentWidget(), knightPage(w));
    QCOMPARE(lst(knightPage(w), "lstMan")->record(), 3);
    QCOMPARE(uct(knightPage(w), "uctOffence")->value(), 23.0);
    QCOMPARE(QApplication::focusWidget(), uct(knightPage(w), "uctOffence")->textBox());
    QVERIFY(!w->HasUnwrittenEdits());

    action(w, "redo")->trigger(); // redo shows the same
    QCOMPARE(lst(knightPage(w), "lstMan")->record(), 3);
    QCOMPARE(uct(knightPage(w), "uctOffence")->value(), 300.0);
}

// In a number field Ctrl+Z and Ctrl+Y take the document's steps, not the text box's own.
void TestUndo::undoKeysInATextField() {
    start(test::MakePlausibleModel(DataFileKind::Save));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    knight(*w, 3);
    cmd(knightPage(w), "cmdHpMp")->click();
    QLineEdit* box = uct(knightPage(w), "uctOffence")->textBox();
    box->setFocus();
    typeInto(uct(knightPage(w), "uctOffence"), QStringLiteral("321"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->model().knights[3].Offence, 23);
    QCOMPARE(w->model().knights[3].Hp, 9999); // the step before stays
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->model().knights[3].Offence, 321);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->model().knights[3].Hp, 103);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->model().knights[3].Hp, 9999);
}

// Every record of a save holding values outside the editor's limits looked at, every tab made:
// the write changes no byte. Editing one such field writes that field alone, within its limits.
void TestUndo::lookingChangesNoByte() {
    EditModel m = test::MakePlausibleModel(DataFileKind::Save);
    m.knights[0].Hp = 12000;
    m.knights[1].Lv = 0;
    m.knights[2].Exp = 150;
    m.knights[3].Sennou = 20;
    m.knights[4].Offence = -7;
    m.knights[5].Chii = 40;
    m.knights[6].Syozai = 99;
    m.cities[0].Money = 60000;
    m.cities[1].Bougyodo = 900;
    m.cities[1].Kibo = 2;
    m.cities[2].Sensi = 20000;
    m.cities[3].SyozokuKisiNo[7] = 400;
    m.cities[4].CitySyozoku = 12;
    m.global.MM = 13;
    m.global.PlayCountry = 9;
    const QString path = start(m);
    const QByteArray before = test::ReadBytes(path);
    for (pages::RecordPage* page : {static_cast<pages::RecordPage*>(cityPage(w)),
                                    static_cast<pages::RecordPage*>(knightPage(w)),
                                    static_cast<pages::RecordPage*>(countryPage(w))}) {
        pageTabs(w)->setCurrentWidget(page);
        page->ensureBuilt();
        platform::ListBox* list = page->findChild<platform::ListBox*>();
        for (int row = 0; row < list->count(); ++row)
            list->setListIndex(row);
    }
    for (int t = 0; t < cityTabs(cityPage(w))->count(); ++t)
        cityTabs(cityPage(w))->setCurrentIndex(t);
    for (int t = 0; t < itemTabs(countryPage(w))->count(); ++t)
        itemTabs(countryPage(w))->setCurrentIndex(t);
    QVERIFY(!w->HasUnwrittenEdits());
    QVERIFY(w->Write());
    QCOMPARE(differences(before, test::ReadBytes(path)), QList<qint64>{});

    knight(*w, 0);
    QCOMPARE(uct(knightPage(w), "uctHp")->value(), 12000.0);
    clickUpperArrow(uct(knightPage(w), "uctHp"));
    QVERIFY(w->Write());
    const QByteArray after = test::ReadBytes(path);
    QCOMPARE(differences(before, after), (QList<qint64>{knightAt(0, 41), knightAt(0, 42)}));
    QCOMPARE(after.mid(knightAt(0, 41), 2), QByteArray("\x0F\x27", 2)); // 9999
}

// Edits given up for a file that then fails to load are gone: closing offers nothing to write,
// and neither file changes.
void TestUndo::failedOpenLeavesNoEditsToWrite() {
    const QString path = start(test::MakePlausibleModel(DataFileKind::Save));
    const QByteArray before = test::ReadBytes(path);
    const QString other = dir->filePath(QStringLiteral("Dinar02.vn2"));
    const QByteArray shortFile(1000, '\x01');
    QVERIFY(test::WriteBytes(other, shortFile));
    knight(*w, 3);
    typeInto(uct(knightPage(w), "uctOffence"), QStringLiteral("321"));
    dialogs->answerQuestion(platform::Answer::Yes); // drop the edits
    dialogs->answerOpen(other);
    action(w, "open")->trigger();
    QCOMPARE(dialogs->messages.size(), 1); // why the file cannot be read
    QVERIFY(!w->HasUnwrittenEdits());
    QVERIFY(!action(w, "undo")->isEnabled());
    w->close();
    QCOMPARE(dialogs->questions.size(), 1u); // only the one before opening
    QVERIFY(!w->isVisible());
    QCOMPARE(test::ReadBytes(other), shortFile);
    QCOMPARE(test::ReadBytes(path), before);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
