// The three pages as views of a document made in memory: what they show, what a change in a
// control does to the document, the "Max" buttons.
#include <algorithm>
#include <array>

#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include "codes/codes.h"
#include "datafile/schema.h"
#include "pages/citypage.h"
#include "pages/countrypage.h"
#include "pages/items.h"
#include "pages/knightpage.h"
#include "platform/metrics.h"
#include <QUndoStack>

#include "support/controls.h"

using namespace vn2;
using namespace vn2::test;
using namespace vn2::pages;

namespace {

// The items the editor keeps fixed, typed here apart from the schema that the page takes them from.
constexpr std::array<int, 8> FixedItems{6, 29, 52, 54, 55, 62, 79, 86};

// A model like one just read: every record named, values inside the limits unless a test says.
EditModel makeModel() {
    // Fields not assigned below keep the defaults of their structs, and some tests count on them:
    // changeFromElsewhereShows expects an Agi of 0 and countryFlagPerCountry a NaiseiF of 0.
    // Filling such a field here would mean changing those tests too.
    EditModel m;
    // Values are computed from the record's index, so a test can tell which record it is looking
    // at and work out the expected number: knight 3 gets Lv 4 and Offence 103, knight 201 gets
    // Offence 301. A change to one of these formulas breaks the literals in the tests.
    for (int i = 0; i < KnightCount; ++i) {
        Knight& k = m.knights[static_cast<std::size_t>(i)];
        k.Name = QStringLiteral("騎士%1").arg(i);
        k.Lv = 1 + i % 30;
        k.Exp = i % 100;
        k.Offence = 100 + i;
        k.Hp = 1000 + i;
        // The remainders keep the codes inside what the page's lists know, for instance 0-17 for
        // Chii, 0-61 for Class and 0-9 for Syozoku. knightUnknownCodesShowNothingAndStay puts
        // codes beyond these into one knight by hand.
        k.Chii = i % 18;
        k.Status = i % 9;
        k.Class = i % 62;
        k.Syozai = i % 23;
        k.Syozoku = i % 10;
        k.Sex = i % 2;
        k.KisiNo = i + 1;
        k.Sennou = i % 16;
    }
    for (int i = 0; i < CityCount; ++i) {
        City& c = m.cities[static_cast<std::size_t>(i)];
        c.CityName = QStringLiteral("都市%1").arg(i);
        c.Bougyodo = 100 + 30 * i;
        // The scale agrees with the defence here, as 100 gives 1 for city 0. Tests that must tell
        // a stored scale from a derived one overwrite Kibo or Bougyodo so that the two disagree.
        c.Kibo = ScaleFromDefence(c.Bougyodo);
        c.Money = 1000 * i;
        c.CitySyozoku = i % 9;
        c.Sensi = 10 * i;
        for (int k = 0; k < KisiSlotCount; ++k)
            c.SyozokuKisiNo[static_cast<std::size_t>(k)] = (i * 7 + k) % 300;
    }
    // The count is five, but the loop fills all CountryCount entries. Those past the count must
    // not show up on the page, which countryIgnoresStaleEntries checks.
    m.countryCount = 5;
    for (int i = 0; i < CountryCount; ++i) {
        Country& c = m.countries[static_cast<std::size_t>(i)];
        c.CountryName = QStringLiteral("国%1").arg(i);
        // Item values stay at 199 or below, so a stored value can't be mistaken for the 255 that
        // the "Max" button writes. Item 86 of country 1, for example, starts as 87.
        for (int j = 0; j < ItemCount; ++j)
            c.Item[static_cast<std::size_t>(j)] = (i + j) % 200;
    }
    return m;
}

// Replaces the text as a user would: the old text is selected first so that the first key
// overwrites it. The keys arrive one at a time, so a field that stores on each change passes
// through the values in between, as 3, 30 and 300 for "300".
void typeInto(uctUDText* field, const QString& text) {
    field->textBox()->selectAll();
    QTest::keyClicks(field->textBox(), text);
}

// The list entries as the load command sets them.
void fillList(RecordPage& page, const EditModel& m) {
    // Count and names come from the schema of the page's kind, so one helper serves the three
    // pages. Entry r stands for record r, and the tests rely on that when they use a record number
    // as a list index.
    const RecordSchema& s = SchemaOf(page.kind());
    QStringList names;
    for (int r = 0; r < s.recordCount(m); ++r)
        names << s.recordName(m, r);
    page.setEntries(names);
}

// A page over a document that holds `m` as if just read.
template <class Page> struct Fixture {
    // The body runs after both members exist, so the page is already attached to an empty document
    // when adopt() brings in the model. The entries must be set before a test can select a record
    // in the list.
    explicit Fixture(const EditModel& m) {
        doc.adopt(m);
        fillList(page, m);
    }
    // Gives a reference into the document, not a snapshot: what a test reads through it follows
    // later edits and undos. A test that needs the earlier state copies the record first, as the
    // "Max" tests do with `before`.
    const EditModel& model() const { return doc.model(); }
    // doc must be declared before page: members are initialised in this order, and page is built
    // from doc. In the reverse order of destruction the page goes first, while its document still
    // exists.
    Document doc;
    Page page{doc};
};

// Compares through the member pointers in KnightFields, so a numeric field added to that table is
// covered without a change here. Name is a string and lies outside the comparison. The first
// difference ends it.
bool sameKnights(const EditModel& a, const EditModel& b) {
    for (std::size_t i = 0; i < a.knights.size(); ++i)
        for (const auto& f : KnightFields)
            if (a.knights[i].*f.member != b.knights[i].*f.member)
                return false;
    return true;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first to fill the rows for its namesake. The class has no data members and each test
// builds its own document, so no test depends on what another left behind.
class TestPages : public QObject {
    Q_OBJECT
private slots:
    void numberFieldsAsDesigned_data();
    void numberFieldsAsDesigned();
    void knightShowingChangesNothing();
    void knightChangesReachTheDocumentAtOnce();
    void knightStoresHalvesToEven_data();
    void knightStoresHalvesToEven();
    void knightShowsStoredOutsideLimits_data();
    void knightShowsStoredOutsideLimits();
    void knightMaxButtonsAreOneStepEach();
    void knightDuplicateNamesEachOwnRecord();
    void knightUnknownCodesShowNothingAndStay();
    void knightSexAndNumber();
    void changeFromElsewhereShows();
    void everySchemaFieldHasAControl();

    void cityScale_data();
    void cityScale();
    void cityShowsTheStoredScale();
    void cityShowsStoredOutsideLimits();
    void cityMaxButtons();
    void cityKnightNumbersSurvive();
    void cityDuplicateNamesEachOwnRecord();
    void cityUnknownCountryStays();

    void countryFixedItems();
    void countryFlagPerCountry();
    void countryDuplicatesEachOwnRecord();
    void countryIgnoresStaleEntries();
    void countryLeavesPlayDateAlone();
};

void TestPages::knightShowingChangesNothing() {
    const EditModel m = makeModel();
    Fixture<KnightPage> f(m);
    uct(f.page, "uctLv")->setValue(25); // leftovers in the controls, with no knight shown
    uct(f.page, "uctOffence")->setValue(777);
    // Going from 3 to 200 and back to 3 covers showing a first knight, leaving it and returning to
    // it. If showing a knight stored what the controls held before, the 25 or 777 set above would
    // end up in a record.
    for (int r : {3, 200, 3})
        lst(f.page, "lstMan")->setListIndex(r);
    // The comparison is with the test's own model, which the page can't reach. The clean flag and
    // the step count are checked as well, because an edit that wrote equal values would escape the
    // comparison.
    QVERIFY(sameKnights(f.model(), m));
    QVERIFY(f.doc.isClean());
    QCOMPARE(f.doc.stepCount(), 0);
    QCOMPARE(f.page.index(), 3);
    // 103 is 100 + 3 and the level below is 1 + 3, so both controls hold the values of knight 3
    // and the leftovers are gone.
    QCOMPARE(uct(f.page, "uctOffence")->value(), 103.0);
    QCOMPARE(uct(f.page, "uctLv")->value(), 4.0);
}

void TestPages::knightChangesReachTheDocumentAtOnce() {
    Fixture<KnightPage> f(makeModel());
    lst(f.page, "lstMan")->setListIndex(3);
    uct(f.page, "uctOffence")->setValue(300);
    QCOMPARE(f.model().knights[3].Offence, 300);
    cmb(f.page, "cmbChii")->setListIndex(17);
    QCOMPARE(f.model().knights[3].Chii, 17);
    cmb(f.page, "cmbSyozai")->setListIndex(22); // "23:不明" carries 22
    QCOMPARE(f.model().knights[3].Syozai, 22);
    // Three controls were changed once each, which makes three undo steps. Selecting the knight
    // added none.
    QCOMPARE(f.doc.stepCount(), 3);
    lst(f.page, "lstMan")->setListIndex(5);
    QCOMPARE(f.page.index(), 5);
    QCOMPARE(uct(f.page, "uctOffence")->value(), 105.0);
    // The expected text comes from the code table, so the test checks that code 5 is shown under
    // its own name without repeating that name here. The next check reads the code carried by the
    // selected entry instead of its position.
    QCOMPARE(cmb(f.page, "cmbChii")->currentText(), GetChiiName(5));
    QCOMPARE(cmb(f.page, "cmbSyozai")->itemDataWord(cmb(f.page, "cmbSyozai")->listIndex()), 5);
    // Selecting the same entry again shows it again, with its change.
    uct(f.page, "uctHp")->setValue(4321);
    // The list is already at 5, so this selects the current entry again. The page has to take Hp
    // from the document, where 4321 was stored at once, and must not bring back the 1005 that
    // makeModel gave.
    lst(f.page, "lstMan")->setListIndex(5);
    QCOMPARE(f.model().knights[5].Hp, 4321);
    QCOMPARE(uct(f.page, "uctHp")->value(), 4321.0);
    QCOMPARE(f.model().knights[3].Offence, 300);
}

// The first two rows are needed together: rounding halves up would give 13 and 14, rounding them
// down 12 and 13, and only rounding to even gives 12 and 14. The third row shows that the rule is
// for exact halves, since 12.51 goes to the nearer 13.
void TestPages::knightStoresHalvesToEven_data() {
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("12.5 is stored as 12") << 12.5 << 12;
    QTest::newRow("13.5 is stored as 14") << 13.5 << 14;
    QTest::newRow("12.51 is stored as 13") << 12.51 << 13;
}

void TestPages::knightStoresHalvesToEven() {
    QFETCH(double, typed);
    QFETCH(int, stored);
    Fixture<KnightPage> f(makeModel());
    lst(f.page, "lstMan")->setListIndex(0);
    uct(f.page, "uctMp")->setValue(typed);
    QCOMPARE(f.model().knights[0].Mp, stored);
}

// An arrow up on a value outside the limits lands on the nearest limit and does not count on from
// the stored value: 150 becomes 99 although the arrow points up, and -12 becomes 0, not -11.
void TestPages::knightShowsStoredOutsideLimits_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("limits"); // as the tooltip names them
    QTest::addColumn<int>("afterArrow"); // an arrow up applies the limits
    QTest::newRow("Exp 150") << "Exp" << 150 << "0-99" << 99;
    QTest::newRow("Lv 0") << "Lv" << 0 << "1-30" << 1;
    QTest::newRow("Sennou 20") << "Sennou" << 20 << "0-15" << 15;
    QTest::newRow("negative Int") << "Int" << -12 << "0-999" << 0;
    QTest::newRow("Hp 20000") << "Hp" << 20000 << "0-9999" << 9999;
}

void TestPages::knightShowsStoredOutsideLimits() {
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(QString, limits);
    QFETCH(int, afterArrow);
    EditModel m = makeModel();
    // Finds the schema entry by the name in the row, so that one test body can write and read
    // whichever member the row is about through it->member. The check after it keeps a misspelt
    // name from dereferencing end().
    const auto it = std::find_if(KnightFields.begin(), KnightFields.end(),
                                 [&](const auto& f) { return f.name == field.toStdString(); });
    QVERIFY(it != KnightFields.end());
    m.knights[2].*it->member = stored;
    Fixture<KnightPage> f(m);
    lst(f.page, "lstMan")->setListIndex(2);
    // The page names its numeric controls "uct" plus the schema's field name, so "Exp" leads to
    // uctExp. Renaming a control or a field breaks this lookup, and the next check reports it.
    auto* control = f.page.findChild<uctUDText*>(QStringLiteral("uct") + field);
    QVERIFY(control);
    // Value and text are both checked: a field that kept the number but displayed the clamped one
    // would mislead the user. For the row with Exp 150 both must say 150, although the limit is
    // 99.
    QCOMPARE(control->value(), double(stored));
    QCOMPARE(control->text(), QString::number(stored));
    QVERIFY(control->toolTip().contains(limits));
    QCOMPARE(control->ForeColor(), QColor(Qt::red));
    // Leaving the knight and coming back would expose a page that writes the control's value back
    // on a change of record, or that stores a clamped value while showing it.
    lst(f.page, "lstMan")->setListIndex(4);
    lst(f.page, "lstMan")->setListIndex(2);
    QCOMPARE(f.model().knights[2].*it->member, stored);
    QVERIFY(f.doc.isClean());
    // A change by the user goes by the limits, and the mark goes.
    control->StepUp();
    QCOMPARE(f.model().knights[2].*it->member, afterArrow);
    QVERIFY(!control->toolTip().contains(limits));
    QVERIFY(control->ForeColor() != QColor(Qt::red));
}

void TestPages::knightMaxButtonsAreOneStepEach() {
    Fixture<KnightPage> f(makeModel());
    lst(f.page, "lstMan")->setListIndex(8);
    // A copy, since model() returns a reference that the clicks below change. Knight 8 starts with
    // Lv 9, Exp 8 and Offence 108, so each value checked afterwards has really moved.
    const Knight before = f.model().knights[8];
    cmd(f.page, "cmdExp")->click();
    QCOMPARE(f.model().knights[8].Lv, 30);
    QCOMPARE(f.model().knights[8].Exp, 99);
    cmd(f.page, "cmdHpMp")->click();
    cmd(f.page, "cmdStatus")->click();
    // The buttons change two, four and eight fields that are checked here, yet count as three
    // steps in all: the page must group the writes of one press.
    QCOMPARE(f.doc.stepCount(), 3);
    const Knight& k = f.model().knights[8];
    for (int v : {k.Hp, k.MaxHp, k.Mp, k.MaxMp})
        QCOMPARE(v, 9999);
    // The button writes 255, the top of the range label, although the fields other than Unn accept
    // up to 999. The rows of numberFieldsAsDesigned hold both numbers.
    for (int v : {k.Unn, k.Int, k.Offence, k.Magic, k.Defence, k.MDefence, k.Agi, k.Move})
        QCOMPARE(v, 255);
    QCOMPARE(k.Sennou, before.Sennou); // not a stat
    QCOMPARE(uct(f.page, "uctMove")->value(), 255.0);
    // Each press is taken back whole, and only it.
    f.doc.undo();
    QCOMPARE(f.model().knights[8].Offence, before.Offence);
    QCOMPARE(uct(f.page, "uctOffence")->value(), double(before.Offence));
    // The undo reached only the last press, cmdStatus. The values written by cmdHpMp before it are
    // still in place.
    QCOMPARE(f.model().knights[8].MaxMp, 9999);
}

void TestPages::knightDuplicateNamesEachOwnRecord() {
    EditModel m = makeModel();
    // Two knights share a name and two have none. A page that found its record by name would land
    // on 7 instead of 9, or on 200 instead of 201; the list position has to decide.
    m.knights[7].Name = QStringLiteral("双子");
    m.knights[9].Name = QStringLiteral("双子");
    m.knights[200].Name.clear();
    m.knights[201].Name.clear();
    Fixture<KnightPage> f(m);
    lst(f.page, "lstMan")->setListIndex(9);
    QCOMPARE(f.page.index(), 9);
    QCOMPARE(uct(f.page, "uctOffence")->value(), 109.0);
    uct(f.page, "uctOffence")->setValue(999);
    lst(f.page, "lstMan")->setListIndex(201);
    QCOMPARE(f.page.index(), 201);
    // 301 is 100 + 201, the value of the second unnamed knight. Record 200 would have shown 300.
    QCOMPARE(uct(f.page, "uctOffence")->value(), 301.0);
    uct(f.page, "uctOffence")->setValue(998);
    lst(f.page, "lstMan")->setListIndex(200);
    QCOMPARE(f.page.index(), 200);
    QCOMPARE(f.model().knights[9].Offence, 999);
    // The twin with the lower number must still have its own 107, which shows that the 999 went to
    // knight 9 and to no namesake.
    QCOMPARE(f.model().knights[7].Offence, 107);
    QCOMPARE(f.model().knights[201].Offence, 998);
    QCOMPARE(f.model().knights[200].Offence, 300);
}

void TestPages::knightUnknownCodesShowNothingAndStay() {
    EditModel m = makeModel();
    // Codes that the lists have no entry for. Class 62 and Syozoku 10 are the first values past
    // those that makeModel uses, so they also catch a list that is one entry too long.
    m.knights[11].Chii = 20;
    m.knights[11].Status = 200;
    m.knights[11].Class = 62;
    m.knights[11].Syozai = 30;
    m.knights[11].Syozoku = 10;
    Fixture<KnightPage> f(m);
    lst(f.page, "lstMan")->setListIndex(10); // a knight with known codes first
    // Makes sure there is a selection to clear. Without it, the -1 expected for knight 11 could be
    // nothing more than the state of an untouched list.
    QVERIFY(cmb(f.page, "cmbChii")->listIndex() >= 0);
    lst(f.page, "lstMan")->setListIndex(11);
    for (auto* list : {cmb(f.page, "cmbChii"), cmb(f.page, "cmbStatus"), cmb(f.page, "cmbClass"),
                       cmb(f.page, "cmbSyozai"), cmb(f.page, "cmbSyozoku")})
        QCOMPARE(list->listIndex(), -1);
    // Leaving the knight is the moment at which a page might write back its empty selections. The
    // codes must come through unchanged, with neither -1 nor a neighbouring knight's code in their
    // place.
    lst(f.page, "lstMan")->setListIndex(12);
    const Knight& k = f.model().knights[11];
    QCOMPARE(k.Chii, 20);
    QCOMPARE(k.Status, 200);
    QCOMPARE(k.Class, 62);
    QCOMPARE(k.Syozai, 30);
    QCOMPARE(k.Syozoku, 10);
    QVERIFY(f.doc.isClean());
    // A pick made by the user is stored.
    lst(f.page, "lstMan")->setListIndex(11);
    cmb(f.page, "cmbClass")->setListIndex(3);
    QCOMPARE(f.model().knights[11].Class, 3);
}

void TestPages::knightSexAndNumber() {
    EditModel m = makeModel();
    m.knights[0].Sex = 0;
    m.knights[1].Sex = 1;
    // 0 is shown as 男 and other values as 女, so 255 reads the same as 1. As the text can't tell
    // them apart, the stored 255 is checked at the end.
    m.knights[2].Sex = 255;
    m.knights[2].KisiNo = -5;
    Fixture<KnightPage> f(m);
    const QStringList expected{QStringLiteral("男"), QStringLiteral("女"), QStringLiteral("女")};
    for (int i = 0; i < 3; ++i) {
        lst(f.page, "lstMan")->setListIndex(i);
        QCOMPARE(txt(f.page, "txtSex")->text(), expected[i]);
    }
    QCOMPARE(txt(f.page, "txtKisiNo")->text(), QStringLiteral("-5"));
    QVERIFY(txt(f.page, "txtSex")->isReadOnly());
    lst(f.page, "lstMan")->setListIndex(0);
    QCOMPARE(f.model().knights[2].Sex, 255);
    QCOMPARE(f.model().knights[2].KisiNo, -5);
}

// A change made elsewhere (another view, undo) shows on the page at once, marked as an edit.
void TestPages::changeFromElsewhereShows() {
    Fixture<KnightPage> f(makeModel());
    lst(f.page, "lstMan")->setListIndex(4);
    const RecordSchema& s = SchemaOf(RecordKind::Knight);
    // The edits go to the document directly and not through a control, so the page can only learn
    // of them from the document. Field numbers are looked up by name, which keeps the test
    // independent of the schema's order.
    QVERIFY(f.doc.setField(RecordKind::Knight, 4, s.fieldIndex("Agi"), 321));
    QVERIFY(f.doc.setField(RecordKind::Knight, 4, s.fieldIndex("Class"), 7));
    QVERIFY(f.doc.setField(RecordKind::Knight, 9, s.fieldIndex("Agi"), 111)); // not shown
    QCOMPARE(uct(f.page, "uctAgi")->value(), 321.0);
    QCOMPARE(cmb(f.page, "cmbClass")->currentText(), GetClassName(7));
    QVERIFY(uct(f.page, "uctAgi")->textBox()->font().bold());
    // The tooltip gives the value the file had, which is 0 because makeModel leaves Agi alone. It
    // is expected only while the field differs from the file, and is empty again after the last
    // undo.
    QCOMPARE(uct(f.page, "uctAgi")->toolTip(), QStringLiteral("ファイルの値: 0"));
    QVERIFY(!uct(f.page, "uctOffence")->textBox()->font().bold());
    // The list marks the knights with unwritten edits.
    platform::ListBox* list = lst(f.page, "lstMan");
    QVERIFY(list->item(4)->font().bold());
    QVERIFY(list->item(9)->font().bold());
    QVERIFY(!list->item(5)->font().bold());
    // Undo runs backwards through the three edits: the first takes back Agi of knight 9, the
    // second Class of knight 4. Agi of knight 4 was the first edit, so it still shows 321 until
    // the third undo.
    f.doc.undo();
    f.doc.undo();
    QCOMPARE(uct(f.page, "uctAgi")->value(), 321.0);
    f.doc.undo();
    QCOMPARE(uct(f.page, "uctAgi")->value(), 0.0);
    QVERIFY(!uct(f.page, "uctAgi")->textBox()->font().bold());
    QCOMPARE(uct(f.page, "uctAgi")->toolTip(), QString());
    // The entry loses its mark only now, when both edits of knight 4 have been taken back.
    QVERIFY(!list->item(4)->font().bold());
}

// Every field of the schema is shown by a control of some page, named by the field's caption:
// a field added to the schema without a place on a page fails here.
void TestPages::everySchemaFieldHasAControl() {
    Document doc;
    doc.adopt(makeModel());
    CityPage city(doc);
    KnightPage knight(doc);
    CountryPage country(doc);
    // Controls are looked for on the three pages whatever the kind of record, because a kind need
    // not have a page of its own: the fields of Global, such as the play year, sit on the country
    // page.
    const std::array<RecordPage*, 3> pages{&city, &knight, &country};
    for (RecordPage* page : pages)
        page->ensureBuilt();
    for (RecordKind kind :
         {RecordKind::Knight, RecordKind::City, RecordKind::Country, RecordKind::Global}) {
        const RecordSchema& s = SchemaOf(kind);
        for (int f = 0; f < static_cast<int>(s.fields.size()); ++f) {
            const FieldSchema& field = s.fields[static_cast<std::size_t>(f)];
            // Text for a failure message, made of the record's caption, the field's name and its
            // slot. The name is passed with its length, so it need not end in a zero byte.
            const QString what =
                QStringLiteral("%1 %2 %3")
                    .arg(s.caption(),
                         QString::fromLatin1(field.name.data(),
                                             static_cast<qsizetype>(field.name.size())))
                    .arg(field.slot);
            QWidget* control = nullptr;
            for (RecordPage* page : pages)
                if (!control)
                    control = page->controlOf(kind, f);
            QVERIFY2(control, qPrintable(QStringLiteral("no control shows ") + what));
            // Where the name is found depends on the control: a number field carries it on its
            // inner text box, a check box in its visible text, and other controls on themselves.
            QString named = control->accessibleName();
            if (auto* number = qobject_cast<uctUDText*>(control))
                named = number->textBox()->accessibleName();
            else if (auto* box = qobject_cast<QCheckBox*>(control))
                named = box->text();
            QVERIFY2(named == field.caption(), qPrintable(what + QStringLiteral(": ") + named));
        }
    }
}

// The rows sit on the edges of the steps: the scale is the number of whole hundreds, but at least
// 1. So 199 gives 1 and 200 gives 2, while 0 and 99 give 1 where the division alone would give 0.
void TestPages::cityScale_data() {
    QTest::addColumn<int>("defence");
    QTest::addColumn<QString>("scale");
    QTest::newRow("0 gives 1") << 0 << "1";
    QTest::newRow("99 gives 1") << 99 << "1";
    QTest::newRow("100 gives 1") << 100 << "1";
    QTest::newRow("199 gives 1") << 199 << "1";
    QTest::newRow("200 gives 2") << 200 << "2";
    QTest::newRow("799 gives 7") << 799 << "7";
    QTest::newRow("800 gives 8") << 800 << "8";
}

void TestPages::cityScale() {
    QFETCH(int, defence);
    QFETCH(QString, scale);
    EditModel m = makeModel();
    m.cities[0].Bougyodo = defence == 450 ? 451 : 450; // so that setting it is a change
    // No row derives 77, so the test can tell a fresh scale from the stored one, both after the
    // change and after the undo. It also shows that undo restores the old value and doesn't
    // compute it from the defence, which would give 4.
    m.cities[0].Kibo = 77;
    Fixture<CityPage> f(m);
    lst(f.page, "lstCity")->setListIndex(0);
    uct(f.page, "uctBougyodo")->setValue(defence);
    QCOMPARE(txt(f.page, "txtKibo")->text(), scale);
    QCOMPARE(f.model().cities[0].Kibo, scale.toInt());
    // The scale follows its defence back with one undo.
    f.doc.undo();
    QCOMPARE(f.model().cities[0].Kibo, 77);
    QCOMPARE(txt(f.page, "txtKibo")->text(), QStringLiteral("77"));
}

// Showing a city never derives its scale: only a change of its defence does.
void TestPages::cityShowsTheStoredScale() {
    EditModel m = makeModel();
    m.cities[0].Bougyodo = 450;
    m.cities[1].Bougyodo = 300;
    m.cities[1].Kibo = 5;
    m.cities[2].Bougyodo = 300;
    m.cities[2].Kibo = 6;
    Fixture<CityPage> f(m);
    // In each of these cities the stored scale differs from the derived one: city 0 has 1 from its
    // earlier defence of 100 where 450 would give 4, and the others have 5 and 6 where 300 would
    // give 3.
    for (int c : {0, 1, 2}) {
        lst(f.page, "lstCity")->setListIndex(c);
        QCOMPARE(txt(f.page, "txtKibo")->text(),
                 QString::number(m.cities[static_cast<std::size_t>(c)].Kibo));
    }
    QCOMPARE(f.model().cities[1].Kibo, 5);
    QCOMPARE(f.model().cities[2].Kibo, 6);
    QVERIFY(f.doc.isClean());
    // The same defence typed again is no change; another one derives the scale.
    typeInto(uct(f.page, "uctBougyodo"), QStringLiteral("300"));
    // The scale ends at 3, not at the stored 6, because the text is typed key by key: 3 and 30 are
    // changes of the defence on the way to 300, and the last of them derives the scale for 300.
    QCOMPARE(f.model().cities[2].Kibo, 3);
    QCOMPARE(f.model().cities[2].Bougyodo, 300);
}

void TestPages::cityShowsStoredOutsideLimits() {
    EditModel m = makeModel();
    m.cities[4].Money = 60000;
    m.cities[4].Sensi = 20000;
    m.cities[4].Waito = -3;
    // A knight number above the 333 that the slots allow. The slots follow the same rule as the
    // named fields: show what is stored, name the limits in the tooltip, write nothing.
    m.cities[4].SyozokuKisiNo[10] = 400;
    Fixture<CityPage> f(m);
    lst(f.page, "lstCity")->setListIndex(4);
    f.page.ensureBuilt();
    QCOMPARE(uct(f.page, "uctMoney")->value(), 60000.0);
    QCOMPARE(uct(f.page, "uctSensi")->value(), 20000.0);
    QCOMPARE(uct(f.page, "uctWaito")->value(), -3.0);
    QCOMPARE(knightSlot(f.page, 10)->value(), 400.0);
    QVERIFY(knightSlot(f.page, 10)->toolTip().contains(QStringLiteral("0-333")));
    lst(f.page, "lstCity")->setListIndex(5);
    QCOMPARE(f.model().cities[4].Money, 60000);
    QCOMPARE(f.model().cities[4].Sensi, 20000);
    QCOMPARE(f.model().cities[4].Waito, -3);
    QCOMPARE(f.model().cities[4].SyozokuKisiNo[10], 400);
    QVERIFY(f.doc.isClean());
}

void TestPages::cityMaxButtons() {
    Fixture<CityPage> f(makeModel());
    lst(f.page, "lstCity")->setListIndex(6);
    // A copy to compare with after the clicks. City 6 starts with a defence of 280, so the scale
    // of 8 checked below can only come from the new defence of 800.
    const City before = f.model().cities[6];
    cmd(f.page, "cmdCity")->click();
    QCOMPARE(txt(f.page, "txtKibo")->text(), QStringLiteral("8"));
    cmd(f.page, "cmdHeika")->click();
    QCOMPARE(uct(f.page, "uctTouzoku")->value(), 15000.0);
    QCOMPARE(f.model().cities[6].Suraimu, before.Suraimu); // monsters wait for the second button
    cmd(f.page, "cmdHeika2")->click();
    QCOMPARE(f.doc.stepCount(), 3);
    const City& c = f.model().cities[6];
    QCOMPARE(c.Bougyodo, 800);
    QCOMPARE(c.Kibo, 8);
    QCOMPARE(c.ChikusekiMP, 50000);
    QCOMPARE(c.Money, 50000);
    QCOMPARE(c.Food, 50000);
    // Member pointers let one loop check the eleven troop fields on the stored record. A new kind
    // of troop has to be added to this list by hand.
    for (int City::*troop : {&City::Sensi, &City::Madousi, &City::Souryo, &City::Touzoku,
                             &City::Suraimu, &City::Goburinn, &City::Hapii, &City::Rizard,
                             &City::Sukeruton, &City::Zonbi, &City::Waito})
        QCOMPARE(c.*troop, 15000);
    QCOMPARE(c.SyozokuKisiNo, before.SyozokuKisiNo); // no "Max" for the knight numbers
    QCOMPARE(c.CitySyozoku, before.CitySyozoku);
}

void TestPages::cityKnightNumbersSurvive() {
    Fixture<CityPage> f(makeModel());
    cityTabs(f.page)->setTabVisible(1, false); // as for a scenario file
    lst(f.page, "lstCity")->setListIndex(3);
    // City 3 starts with (3 * 7 + 79) % 300 = 100 in this slot, so 42 is a real change. It has to
    // be stored and shown again although a tab is hidden.
    knightSlot(f.page, 79)->setValue(42);
    lst(f.page, "lstCity")->setListIndex(4);
    lst(f.page, "lstCity")->setListIndex(3);
    QCOMPARE(knightSlot(f.page, 79)->value(), 42.0);
    QCOMPARE(f.model().cities[3].SyozokuKisiNo[79], 42);
}

void TestPages::cityDuplicateNamesEachOwnRecord() {
    EditModel m = makeModel();
    m.cities[15].CityName = QStringLiteral("同名");
    m.cities[18].CityName = QStringLiteral("同名");
    m.cities[20].CityName.clear();
    m.cities[21].CityName.clear();
    Fixture<CityPage> f(m);
    lst(f.page, "lstCity")->setListIndex(18);
    QCOMPARE(f.page.index(), 18);
    // makeModel gives city i money of 1000 * i, so 18000 proves that the controls show city 18 and
    // not its namesake 15. The same goes for 21000 and the unnamed city 21.
    QCOMPARE(uct(f.page, "uctMoney")->value(), 18000.0);
    lst(f.page, "lstCity")->setListIndex(21);
    QCOMPARE(f.page.index(), 21);
    QCOMPARE(uct(f.page, "uctMoney")->value(), 21000.0);
}

void TestPages::cityUnknownCountryStays() {
    EditModel m = makeModel();
    // makeModel uses the country codes 0-8 for cities, and 9 has no entry in this list. City 1 is
    // shown first so that a selection is there to be cleared.
    m.cities[2].CitySyozoku = 9;
    Fixture<CityPage> f(m);
    lst(f.page, "lstCity")->setListIndex(1);
    lst(f.page, "lstCity")->setListIndex(2);
    QCOMPARE(cmb(f.page, "cmbCitySyozoku")->listIndex(), -1);
    lst(f.page, "lstCity")->setListIndex(3);
    QCOMPARE(f.model().cities[2].CitySyozoku, 9);
}

void TestPages::countryFixedItems() {
    Fixture<CountryPage> f(makeModel());
    const QColor before = itemField(f.page, 0)->BackColor();
    // An ordinary item's field must differ in colour from a fixed one, or the check for ButtonFace
    // in the loop would prove nothing.
    QVERIFY(before != platform::ButtonFace());
    lst(f.page, "lstCountry")->setListIndex(1);
    cmd(f.page, "cmdItemMax")->click();
    QCOMPARE(f.doc.stepCount(), 1);
    int maxed = 0;
    for (int j = 0; j < ItemCount; ++j) {
        const auto* field = itemField(f.page, static_cast<std::size_t>(j));
        // Which items are fixed is decided by the list in this test. Taking it from the schema
        // would compare the page with its own source and miss a wrong entry there.
        const bool fixed = std::find(FixedItems.begin(), FixedItems.end(), j) != FixedItems.end();
        QCOMPARE(itemLabel(f.page, static_cast<std::size_t>(j))->font().bold(), fixed);
        QCOMPARE(field->arrowsEnabled(), !fixed);
        const int stored = f.model().countries[1].Item[static_cast<std::size_t>(j)];
        if (fixed) {
            // A fixed item keeps what makeModel stored, so item 86 of country 1 is still 87 after
            // the button was pressed.
            QCOMPARE(stored, (1 + j) % 200);
            QCOMPARE(field->BackColor(), platform::ButtonFace());
        } else {
            QCOMPARE(stored, 255);
            ++maxed;
        }
        QCOMPARE(field->value(), double(stored));
    }
    // 119 maxed and 8 fixed items make 127. The count fails if items are added or removed, or if a
    // fixed one drops out of the list above.
    QCOMPARE(maxed, 119);
    // A fixed item can still be typed, and is stored like any other.
    itemField(f.page, 86)->textBox()->selectAll();
    QTest::keyClicks(itemField(f.page, 86)->textBox(), "7");
    QCOMPARE(f.model().countries[1].Item[86], 7);
    QCOMPARE(f.model().countries[1].Item[0], 255);
}

void TestPages::countryFlagPerCountry() {
    Fixture<CountryPage> f(makeModel());
    lst(f.page, "lstCountry")->setListIndex(0);
    chk(f.page, "chkNaiseiF")->setChecked(true);
    QCOMPARE(f.model().countries[0].NaiseiF, 1);
    lst(f.page, "lstCountry")->setListIndex(1);
    QVERIFY(!chk(f.page, "chkNaiseiF")->isChecked());
    lst(f.page, "lstCountry")->setListIndex(0);
    QVERIFY(chk(f.page, "chkNaiseiF")->isChecked());
    // Checking the box for country 0 must not leak into country 1, whose flag was shown in the
    // same check box.
    QCOMPARE(f.model().countries[1].NaiseiF, 0);
}

void TestPages::countryDuplicatesEachOwnRecord() {
    EditModel m = makeModel();
    m.countries[1].CountryName = QStringLiteral("同盟国");
    m.countries[3].CountryName = QStringLiteral("同盟国");
    Fixture<CountryPage> f(m);
    lst(f.page, "lstCountry")->setListIndex(1);
    QCOMPARE(f.page.index(), 1);
    itemField(f.page, 0)->setValue(9);
    lst(f.page, "lstCountry")->setListIndex(3);
    QCOMPARE(f.page.index(), 3);
    QCOMPARE(itemField(f.page, 0)->value(), 3.0);
    QCOMPARE(f.model().countries[1].Item[0], 9);
    QCOMPARE(f.model().countries[3].Item[0], 3);
}

void TestPages::countryIgnoresStaleEntries() {
    EditModel m = makeModel(); // five countries; entries 5-9 hold an earlier file's values
    // Entry 7 lies past the count but now has the name of country 2. A search by name over all
    // entries could meet it, and item 0 would then show 7 instead of 2.
    m.countries[7].CountryName = m.countries[2].CountryName;
    Fixture<CountryPage> f(m);
    QCOMPARE(lst(f.page, "lstCountry")->count(), 5);
    lst(f.page, "lstCountry")->setListIndex(2);
    QCOMPARE(f.page.index(), 2);
    QCOMPARE(itemField(f.page, 0)->value(), 2.0);
}

// The play date and country belong to the file, not to a country: choosing countries leaves them.
void TestPages::countryLeavesPlayDateAlone() {
    Fixture<CountryPage> f(makeModel());
    // No country has been chosen yet, and the values must still reach the document: they are
    // stored in its global record, which has no list entry to select.
    uct(f.page, "uctYYYY")->setValue(1205);
    uct(f.page, "uctMM")->setValue(3);
    cmb(f.page, "cmbPlayCountry")->setListIndex(4);
    lst(f.page, "lstCountry")->setListIndex(0);
    lst(f.page, "lstCountry")->setListIndex(3);
    QCOMPARE(uct(f.page, "uctYYYY")->value(), 1205.0);
    QCOMPARE(uct(f.page, "uctMM")->value(), 3.0);
    QCOMPARE(cmb(f.page, "cmbPlayCountry")->listIndex(), 4);
    QCOMPARE(f.model().global.YYYY, 1205);
    QCOMPARE(f.model().global.MM, 3);
    QCOMPARE(f.model().global.PlayCountry, 4);
}

// Supplies main(), which creates the application object that widgets need and then runs the slots.
// It needs only the class declaration, so slot bodies may follow it.
QTEST_MAIN(TestPages)
// Each numeric field with its caption, the range label beside it and the editor's limits, as the
// screen design gives them.
void TestPages::numberFieldsAsDesigned_data() {
    QTest::addColumn<int>("page"); // 0 city, 1 knight, 2 country
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("range"); // the label right of the field
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    // Takes plain literals and converts the Japanese ones from UTF-8. The values must be streamed
    // in the order of the columns above, as Qt Test checks their types but can't notice two
    // swapped numbers.
    const auto row = [](const char* name, int page, const char* object, const char* caption,
                        const char* range, int min, int max) {
        QTest::newRow(name) << page << object << QString::fromUtf8(caption)
                            << QString::fromUtf8(range) << min << max;
    };
    row("defence", 0, "uctBougyodo", "防御度", "(0-800)", 0, 800);
    row("stored magic", 0, "uctChikusekiMP", "蓄積魔法力", "(0-50000)", 0, 50000);
    row("money", 0, "uctMoney", "金銭", "(0-50000)", 0, 50000);
    row("food", 0, "uctFood", "食料", "(0-50000)", 0, 50000);
    row("warriors", 0, "uctSensi", "戦士系", "(0-15000)", 0, 15000);
    row("thieves", 0, "uctTouzoku", "盗賊系", "(0-15000)", 0, 15000);
    row("slimes", 0, "uctSuraimu", "スライム系", "(0-15000)", 0, 15000);
    row("lizardmen", 0, "uctRizard", "リザードマン系", "(0-15000)", 0, 15000);
    row("wights", 0, "uctWaito", "ワイト系", "(0-15000)", 0, 15000);
    row("level", 1, "uctLv", "LV", "(1-30)", 1, 30);
    row("experience", 1, "uctExp", "経験値", "(0-99)", 0, 99);
    // The label and the limit are separate columns because they may differ: the label here names
    // 0-255 while the field accepts up to 999. Luck below is the stat whose limit matches its
    // label.
    row("attack", 1, "uctOffence", "攻撃力", "(0-255)", 0, 999);
    row("defence power", 1, "uctDefence", "防御力", "(0-255)", 0, 999);
    row("magic", 1, "uctMagic", "魔力", "(0-255)", 0, 999);
    row("magic defence", 1, "uctMDefence", "魔法防御", "(0-255)", 0, 999);
    row("intelligence", 1, "uctInt", "知力", "(0-255)", 0, 999);
    row("agility", 1, "uctAgi", "素早さ", "(0-255)", 0, 999);
    row("move", 1, "uctMove", "行動力", "(0-255)", 0, 999);
    row("luck", 1, "uctUnn", "運", "(0-255)", 0, 255);
    row("hp", 1, "uctHp", "現在HP", "(0-9999)", 0, 9999);
    row("max hp", 1, "uctMaxHp", "最大HP", "(0-9999)", 0, 9999);
    row("mp", 1, "uctMp", "現在MP", "(0-9999)", 0, 9999);
    row("max mp", 1, "uctMaxMp", "最大MP", "(0-9999)", 0, 9999);
    row("brainwash", 1, "uctSennou", "洗脳？", "(0-15)", 0, 15);
    row("year", 2, "uctYYYY", "年", "年", 0, 9999);
    row("month", 2, "uctMM", "月", "月", 1, 12);
}

void TestPages::numberFieldsAsDesigned() {
    QFETCH(int, page);
    QFETCH(QString, object);
    QFETCH(QString, caption);
    QFETCH(QString, range);
    QFETCH(int, min);
    QFETCH(int, max);
    Document doc;
    doc.adopt(makeModel());
    CityPage city(doc);
    KnightPage knight(doc);
    CountryPage country(doc);
    // The order must match the page numbers in the rows: 0 city, 1 knight, 2 country.
    const std::array<QWidget*, 3> pages{&city, &knight, &country};
    uctUDText* field = uct(*pages[static_cast<std::size_t>(page)], qPrintable(object));
    QCOMPARE(field->textBox()->accessibleName(), caption);
    QCOMPARE(field->Min(), double(min));
    QCOMPARE(field->Max(), double(max));
    // The range label follows the field: in its grid row, or next in its row of widgets.
    QLayout* layout = field->parentWidget()->layout();
    QVERIFY(layout);
    // indexOf() gives -1 if the field is not directly in this layout, for example when it sits in
    // a nested one. The check below stops the test there, before the position is used.
    const int at = layout->indexOf(field);
    QVERIFY(at >= 0);
    QLabel* label = nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int r = 0, c = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &r, &c, &rows, &columns);
        // The label is expected one column to the right in the same row. An empty cell gives a
        // null item and a cell without a widget a null widget; both leave label null, which fails
        // the check after the branches.
        QLayoutItem* next = grid->itemAtPosition(r, c + 1);
        label = next ? qobject_cast<QLabel*>(next->widget()) : nullptr;
    } else {
        QLayoutItem* next = layout->itemAt(at + 1);
        label = next ? qobject_cast<QLabel*>(next->widget()) : nullptr;
    }
    QVERIFY(label);
    QCOMPARE(label->text(), range);
}

#include "tst_pages.moc"
