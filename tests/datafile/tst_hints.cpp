// The hints where a file disagrees with itself, on a small made-up save whose knights each live in
// one city that lists them: each inconsistency made on its own and found once, each sound fix
// leaving no hint, and the move of knights between cities. Field indices come from the schema's
// names; the slots and limits are typed from the game's layout.
#include <functional>

#include <QTest>

#include "datafile/hints.h"
#include "support/english.h"
#include "support/modelfile.h"

using namespace vn2;

namespace {

constexpr auto K = RecordKind::Knight;
constexpr auto C = RecordKind::City;

int field(RecordKind kind, const char* name, int slot = -1) {
    const int i = SchemaOf(kind).fieldIndex(name, slot);
    if (i < 0)
        qFatal("no field %s", name);
    return i;
}
// The slot j counts from 0, while the hint texts count from 1: slot(3, 20) is described as slot
// 21.
FieldRef slot(int city, int j) {
    return {C, city, field(C, "SyozokuKisiNo", j)};
}
// The index n is the record's, one less than the number the cities list: knight 30 has 騎士No 31.
Knight& knight(EditModel& m, int n) {
    return m.knights[static_cast<std::size_t>(n)];
}
City& city(EditModel& m, int n) {
    return m.cities[static_cast<std::size_t>(n)];
}

// In this model knight n lives in city n % CityCount and is listed there in slot n / CityCount.
// With 22 cities, city 3 lists 4, 26, 48 and so on, with its unused slots at the end holding 0.
// The expected slots and numbers below are worked out from that.
EditModel tidy(DataFileKind kind) {
    return test::MakeTidyModel(kind);
}

// What a test compares of a hint.
struct Seen {
    HintKind kind;
    FieldRef at;
    // The knight's record index, not its 騎士No; -1 for a hint that concerns no knight, such as an
    // unknown number in a slot.
    int knight;
    // Whether FixHints has a sound change to offer for this hint.
    bool fixable;
    bool operator==(const Seen&) const = default;
};

// Keeps the order in which the hints were found, so the tables below fix that order as well as the
// content.
std::vector<Seen> seen(const std::vector<Hint>& hints) {
    std::vector<Seen> out;
    for (const Hint& h : hints)
        out.push_back({h.kind, h.at, h.knight, h.fixable});
    return out;
}

using Change = std::function<void(EditModel&)>;

} // namespace

// Needed for the columns of eachHint_data() and move_data(). The macro has to come before the
// first use of a type as a column, and outside any namespace.
Q_DECLARE_METATYPE(vn2::DataFileKind)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(std::vector<Seen>)

namespace QTest {
// QCOMPARE prints its two sides through this when they differ; without it the report couldn't show
// the hints. The specialisation has to be in namespace QTest and seen before the first comparison
// of such a list.
template <> char* toString(const std::vector<Seen>& v) {
    QByteArray s;
    for (const Seen& h : v)
        s += QByteArray::fromStdString(std::string(HintKindName(h.kind))) + " at " +
             QByteArray::number(static_cast<int>(h.at.kind)) + "/" +
             QByteArray::number(h.at.record) + "/" + QByteArray::number(h.at.field) + " knight " +
             QByteArray::number(h.knight) + (h.fixable ? " fixable; " : "; ");
    // QTest releases the text with delete[], which is what qstrdup's copy calls for. An empty list
    // prints as "none", so it can't be taken for a missing value.
    return qstrdup(s.isEmpty() ? "none" : s.constData());
}
} // namespace QTest

// The functions under test only read the model: FindHints returns hints, FixHints and
// PlanKnightMove return lists of new values. The tests write those values with setValue and then
// call FindHints again, so a change that mends one place and upsets another shows up as a new
// hint.
class TestHints : public QObject {
    Q_OBJECT
private slots:
    void eachHint_data();
    void eachHint();
    void wording();
    void fixesTogether();
    void fixMovesTheLaterNumbersUp();
    void move_data();
    void move();
    void fullCityRefusesTheMove();
};

void TestHints::eachHint_data() {
    QTest::addColumn<DataFileKind>("kind");
    // Each row's change is a function applied to a fresh tidy model. The lambdas are wrapped in
    // Change because a lambda has a type of its own, which wouldn't match the column's.
    QTest::addColumn<Change>("change");
    QTest::addColumn<std::vector<Seen>>("expected");
    constexpr auto Sv = DataFileKind::Save;
    constexpr auto Sc = DataFileKind::Scenario1;
    const int syozai = field(K, "Syozai"), syozoku = field(K, "Syozoku");
    const int hp = field(K, "Hp"), mp = field(K, "Mp"), offence = field(K, "Offence");
    const int money = field(C, "Money");

    // The baseline for the other rows: with no hints in the untouched model, what a row finds must
    // come from its own change.
    QTest::newRow("a tidy save") << Sv << Change([](EditModel&) {}) << std::vector<Seen>{};
    QTest::newRow("a tidy scenario") << Sc << Change([](EditModel&) {}) << std::vector<Seen>{};
    // Knight 30 is 騎士No 31, listed in city 8's slot 1.
    QTest::newRow("a knight its city does not list")
        << Sv << Change([](EditModel& m) { city(m, 8).SyozokuKisiNo[1] = 0; })
        << std::vector<Seen>{{HintKind::NotListed, {K, 30, syozai}, 30, true}};
    QTest::newRow("a number no knight has")
        << Sv << Change([](EditModel& m) { city(m, 3).SyozokuKisiNo[20] = 300; })
        << std::vector<Seen>{{HintKind::UnknownNumber, slot(3, 20), -1, true}};
    QTest::newRow("a number in two slots of one city")
        << Sv << Change([](EditModel& m) { city(m, 5).SyozokuKisiNo[20] = 6; })
        << std::vector<Seen>{{HintKind::ListedTwice, slot(5, 0), 5, false}};
    QTest::newRow("a number in two cities")
        << Sv << Change([](EditModel& m) { city(m, 6).SyozokuKisiNo[20] = 6; })
        << std::vector<Seen>{{HintKind::ListedTwice, slot(5, 0), 5, false},
                             {HintKind::ListedElsewhere, slot(6, 20), 5, false}};
    // Knight 7 set to live in city 9 on its page alone: city 7 still lists it, city 9 does not.
    QTest::newRow("a knight moved on its page alone")
        << Sv << Change([](EditModel& m) {
               knight(m, 7).Syozai = 9;
               // The country changes along with the city, so that CountryDiffers doesn't join the
               // two hints expected here.
               knight(m, 7).Syozoku = city(m, 9).CitySyozoku;
           })
        << std::vector<Seen>{{HintKind::NotListed, {K, 7, syozai}, 7, true},
                             {HintKind::ListedElsewhere, slot(7, 0), 7, false}};
    QTest::newRow("a scenario's knight moved: no slots to disagree")
        << Sc << Change([](EditModel& m) {
               knight(m, 7).Syozai = 9;
               knight(m, 7).Syozoku = city(m, 9).CitySyozoku;
           })
        << std::vector<Seen>{};
    const Change otherCountry = [](EditModel& m) {
        // Adding 1 modulo 9 gives a country from 0 to 8 that differs from the owner's; an owner of
        // 8 wraps round to 0. Knight 40 lives in city 40 % 22 = 18.
        knight(m, 40).Syozoku = (city(m, 40 % CityCount).CitySyozoku + 1) % 9;
    };
    QTest::newRow("a knight of another country than its city's")
        << Sv << otherCountry
        << std::vector<Seen>{{HintKind::CountryDiffers, {K, 40, syozoku}, 40, false}};
    QTest::newRow("a scenario's knight of another country")
        << Sc << otherCountry
        << std::vector<Seen>{{HintKind::CountryDiffers, {K, 40, syozoku}, 40, false}};
    QTest::newRow("a knight of no city has no country to differ from")
        << Sc << Change([](EditModel& m) {
               // City indices end at 21, so 22 stands for no city. A scenario is used because in a
               // save the old city's slot would still list the knight and bring a hint of its own,
               // as wording() shows.
               knight(m, 40).Syozai = 22;
               knight(m, 40).Syozoku = 9;
           })
        << std::vector<Seen>{};
    QTest::newRow("HP above its maximum")
        << Sv << Change([](EditModel& m) { knight(m, 50).Hp = knight(m, 50).MaxHp + 1; })
        << std::vector<Seen>{{HintKind::HpAboveMax, {K, 50, hp}, 50, true}};
    QTest::newRow("MP above its maximum")
        << Sv << Change([](EditModel& m) { knight(m, 51).Mp = knight(m, 51).MaxMp + 1; })
        << std::vector<Seen>{{HintKind::MpAboveMax, {K, 51, mp}, 51, true}};
    // The edge of the rule: only HP strictly above the maximum counts.
    QTest::newRow("HP equal to its maximum")
        << Sv << Change([](EditModel& m) { knight(m, 50).Hp = knight(m, 50).MaxHp; })
        << std::vector<Seen>{};
    // The limits: 攻撃力 0-999, 金銭 0-50000, 現在HP and 最大HP 0-9999.
    QTest::newRow("a value above the editor's limit")
        << Sv << Change([](EditModel& m) { knight(m, 60).Offence = 1000; })
        << std::vector<Seen>{{HintKind::OutsideLimits, {K, 60, offence}, 60, false}};
    // A city's value concerns no knight, hence the -1.
    QTest::newRow("a city's value above the limit")
        << Sc << Change([](EditModel& m) { city(m, 2).Money = 50001; })
        << std::vector<Seen>{{HintKind::OutsideLimits, {C, 2, money}, -1, false}};
    QTest::newRow("HP above its maximum and the limit, MaxHp at 9999")
        << Sv << Change([](EditModel& m) {
               knight(m, 50).MaxHp = 9999;
               // One value, two hints. The fix sets HP to MaxHp, 9999, which is just inside the
               // limit and so settles both, although only the first is marked fixable.
               knight(m, 50).Hp = 10000;
           })
        << std::vector<Seen>{{HintKind::HpAboveMax, {K, 50, hp}, 50, true},
                             {HintKind::OutsideLimits, {K, 50, hp}, 50, false}};
    QTest::newRow("HP above a maximum itself outside the limit: no sound fix")
        << Sv << Change([](EditModel& m) {
               knight(m, 50).MaxHp = 10000;
               // Bringing 10001 down to MaxHp would give 10000, still above the limit of 9999.
               // That is why HpAboveMax is not fixable here, unlike in the row before.
               knight(m, 50).Hp = 10001;
           })
        << std::vector<Seen>{{HintKind::HpAboveMax, {K, 50, hp}, 50, false},
                             {HintKind::OutsideLimits, {K, 50, hp}, 50, false},
                             {HintKind::OutsideLimits, {K, 50, field(K, "MaxHp")}, 50, false}};
    // A slot holds 0-333: a number above it is outside the limits and no knight's.
    QTest::newRow("a slot above its limit")
        << Sv << Change([](EditModel& m) { city(m, 3).SyozokuKisiNo[20] = 334; })
        << std::vector<Seen>{{HintKind::UnknownNumber, slot(3, 20), -1, true},
                             {HintKind::OutsideLimits, slot(3, 20), -1, false}};
}

void TestHints::eachHint() {
    QFETCH(DataFileKind, kind);
    QFETCH(Change, change);
    QFETCH(std::vector<Seen>, expected);
    EditModel m = tidy(kind);
    change(m);
    const std::vector<Hint> hints = FindHints(m);
    // Compares whole lists, so a surplus hint fails the row just as a missing one does.
    QCOMPARE(seen(hints), expected);
    for (const Hint& h : hints)
        if (h.knight >= 0)
            QVERIFY2(DescribeHint(m, h).contains(QStringLiteral("騎士No %1「%2」")
                                                     .arg(knight(m, h.knight).KisiNo)
                                                     .arg(knight(m, h.knight).Name)),
                     qPrintable(DescribeHint(m, h)));
    // Each sound fix leaves no hint of its kind at its place.
    const std::vector<NewValue> fix = FixHints(m, hints);
    for (const NewValue& v : fix)
        SchemaOf(v.ref.kind).setValue(m, v.ref.record, v.ref.field, v.value);
    // Hints that can't be fixed may still be there. What must be gone is a fixable kind at the
    // same field; comparing the kind alone would also catch other places.
    for (const Seen& s : seen(FindHints(m)))
        for (const Seen& before : expected)
            QVERIFY(!(before.fixable && s.kind == before.kind && s.at == before.at));
}

void TestHints::wording() {
    EditModel m = tidy(DataFileKind::Save);
    city(m, 8).SyozokuKisiNo[1] = 0;
    city(m, 3).SyozokuKisiNo[20] = 300;
    const std::vector<Hint> hints = FindHints(m);
    // The knight's hint comes before the city's, although city 3 has a lower index than city 8.
    // The checks below depend on that order.
    QCOMPARE(hints.size(), std::size_t(2));
    QCOMPARE(DescribeHint(m, hints[0]),
             QStringLiteral("騎士No 31「騎士30」: 所属都市「都市8」の所属騎士にこの騎士Noが"
                            "ありません。"));
    QCOMPARE(DescribeHint(m, hints[1]),
             QStringLiteral("都市「都市3」の所属騎士No 21: 騎士No 300 の騎士はいません。"));
    // A knight of no city (所属都市 23:不明) that a city lists.
    knight(m, 9).Syozai = 22;
    // Knight 9 is still in slot 0 of city 9, so exactly one hint is added, ListedElsewhere in its
    // wording for a knight without a city. Having no city, it gets no hint about its country
    // either.
    const std::vector<Hint> noCity = FindHints(m);
    QCOMPARE(noCity.size(), std::size_t(3));
    QCOMPARE(
        DescribeHint(m, noCity[2]),
        QStringLiteral("騎士No 10「騎士9」: 所属都市はありませんが、都市「都市9」の所属騎士No 1に"
                       "載っています。"));
    // The text is produced inside the callback, since the wording is chosen when DescribeHint
    // runs. City names are data from the model and stay Japanese in the English sentence.
    const QString english = test::InEnglish([&] { return DescribeHint(m, hints[1]); });
    QCOMPARE(english, QStringLiteral("City \"都市3\", knight slot 21: no knight has No 300."));
}

void TestHints::fixesTogether() {
    // Knights 8 and 30 (騎士No 9 and 31) both left out of city 8: fixed together they take two
    // free slots, the first ones, and a wounded knight's HP comes down to its maximum.
    EditModel m = tidy(DataFileKind::Save);
    auto& numbers = city(m, 8).SyozokuKisiNo;
    // Slot 1 is taken out before slot 0. In the other order 31 would move down into slot 0, and
    // the second removal would hit 53, the number of knight 52.
    numbers = WithoutSlot(WithoutSlot(numbers, 1), 0);
    // The remaining numbers stand without gaps from slot 0, so their count is also the index of
    // the first free slot. City 8 starts with eleven; two fewer leave nine, and the fixes go to
    // slots 9 and 10.
    const int listed = static_cast<int>(
        std::count_if(numbers.begin(), numbers.end(), [](int v) { return v != 0; }));
    knight(m, 50).Hp = knight(m, 50).MaxHp + 7;
    const std::vector<Hint> hints = FindHints(m);
    QCOMPARE(hints.size(), std::size_t(3));
    const std::vector<NewValue> fix = FixHints(m, hints);
    // Both knights need a free slot in the same city, so the second fix has to allow for the
    // first; taken separately, both would choose slot 9 and 31 would overwrite 9. The HP falls
    // from 257 to the maximum of 250.
    const std::vector<NewValue> expected{
        {slot(8, listed), 9}, {slot(8, listed + 1), 31}, {{K, 50, field(K, "Hp")}, 250}};
    QCOMPARE(fix, expected);
    QCOMPARE(knight(m, 50).MaxHp, 250);
}

void TestHints::fixMovesTheLaterNumbersUp() {
    EditModel m = tidy(DataFileKind::Save);
    // A copy, unlike the reference below it: it has to keep the old numbers both as the source of
    // the shift and for the final comparison.
    const auto before = city(m, 3).SyozokuKisiNo;
    auto& listed = city(m, 3).SyozokuKisiNo;
    // Moves the numbers from slot 1 on up by one. The last slot drops out, which loses nothing
    // because it is empty in a tidy city. Slot 1 is then free for the unknown number.
    std::copy_backward(before.begin() + 1, before.end() - 1, listed.end());
    listed[1] = 300; // 4, 300, 26, 48, ...
    const std::vector<Hint> hints = FindHints(m);
    QCOMPARE(hints.size(), std::size_t(1));
    for (const NewValue& v : FixHints(m, hints))
        SchemaOf(v.ref.kind).setValue(m, v.ref.record, v.ref.field, v.value);
    // Setting slot 1 to 0 would also remove the unknown number but leave a gap. Equality with the
    // old list shows that 26, 48 and the rest moved back down.
    QCOMPARE(city(m, 3).SyozokuKisiNo, before);
    QVERIFY(FindHints(m).empty());
}

void TestHints::move_data() {
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QList<int>>("knights");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("takeCountry");
    QTest::newRow("a save's knight, with its country")
        << DataFileKind::Save << QList<int>{30} << 4 << true;
    QTest::newRow("a save's knight, keeping its country")
        << DataFileKind::Save << QList<int>{30} << 4 << false;
    // Knights 30 and 52 live in city 8, knight 9 in city 9. They are deliberately out of ascending
    // order, so that a plan which sorted them would put the wrong numbers in the new slots.
    QTest::newRow("three knights of two cities into one")
        << DataFileKind::Save << QList<int>{30, 52, 9} << 4 << true;
    QTest::newRow("a scenario's knight") << DataFileKind::Scenario2 << QList<int>{30} << 4 << true;
}

void TestHints::move() {
    QFETCH(DataFileKind, kind);
    QFETCH(QList<int>, knights);
    QFETCH(int, to);
    QFETCH(bool, takeCountry);
    // Kept unchanged, because a knight that doesn't take the new city's country must still have
    // its old one after the move.
    const EditModel before = tidy(kind);
    EditModel m = before;
    const std::vector<int> list(knights.begin(), knights.end());
    const KnightMove plan = PlanKnightMove(m, list, to, takeCountry);
    QVERIFY(!plan.refused());
    for (const NewValue& v : plan.values) {
        // Only the knights' own place and country, and the slots of the cities they leave and
        // the one they join.
        if (v.ref.kind == K) {
            QVERIFY(knights.contains(v.ref.record));
            QVERIFY(v.ref.field == field(K, "Syozai") || v.ref.field == field(K, "Syozoku"));
        } else {
            QCOMPARE(v.ref.kind, C);
            // In the tidy model n % CityCount is the city a knight leaves, so a plan that touched
            // a city with no part in the move fails here.
            QVERIFY(v.ref.record == to || std::any_of(list.begin(), list.end(), [&](int n) {
                        return n % CityCount == v.ref.record;
                    }));
            QVERIFY(kind == DataFileKind::Save);
        }
        SchemaOf(v.ref.kind).setValue(m, v.ref.record, v.ref.field, v.value);
    }
    for (int n : list) {
        QCOMPARE(knight(m, n).Syozai, to);
        QCOMPARE(knight(m, n).Syozoku,
                 takeCountry ? city(m, to).CitySyozoku : before.knights[std::size_t(n)].Syozoku);
    }
    if (kind != DataFileKind::Save) {
        // With no slots in a scenario, the one knight moved needs its new place and, if it takes
        // the country, that as well: two values or one.
        QCOMPARE(plan.values.size(), std::size_t(takeCountry ? 2 : 1));
        return;
    }
    // The new city lists them after its own knights, in the order moved; the old ones close up.
    const int own = (KnightCount - 1 - to) / CityCount + 1; // knights 4, 26, ..., 246: 12
    // For the three knights this expects 31, 53 and 10 in slots 12, 13 and 14; the slots hold
    // numbers, hence the + 1.
    for (std::size_t i = 0; i < list.size(); ++i)
        QCOMPARE(city(m, to).SyozokuKisiNo[static_cast<std::size_t>(own) + i], list[i] + 1);
    // After the first 0 there may be nothing but 0, so a knight taken from the middle must not
    // leave a hole. City 9 loses a knight only in the row with three; in the others it passes as
    // it was.
    for (int c : {8, 9}) {
        const auto& listed = city(m, c).SyozokuKisiNo;
        const auto end = std::find(listed.begin(), listed.end(), 0);
        QVERIFY(std::all_of(end, listed.end(), [](int v) { return v == 0; }));
    }
    // A knight that keeps its old country may rightly bring up CountryDiffers, so an empty list is
    // demanded only when the country goes along.
    if (takeCountry) {
        const std::vector<Hint> left = FindHints(m);
        QVERIFY2(left.empty(), left.empty() ? "" : qPrintable(DescribeHint(m, left.front())));
    }
}

void TestHints::fullCityRefusesTheMove() {
    EditModel m = tidy(DataFileKind::Save);
    auto& listed = city(m, 4).SyozokuKisiNo;
    // Fills just the free slots, leaving city 4's own knights listed, which the second half of the
    // test needs. Numbers from 248 up belong to no knight, so no one else becomes listed twice.
    for (int j = 0; j < KisiSlotCount; ++j)
        if (listed[static_cast<std::size_t>(j)] == 0)
            listed[static_cast<std::size_t>(j)] = 248 + j; // numbers no knight has
    const std::vector<int> one{30};
    const KnightMove plan = PlanKnightMove(m, one, 4, true);
    QVERIFY(plan.refused());
    // The refusal names the full city by its index, and the plan is empty: no part of the move,
    // such as the knight's new place, is offered without the slot.
    QCOMPARE(plan.fullCity, 4);
    QVERIFY(plan.values.empty());
    // A knight the full city already lists may still be moved there (its place is put right).
    knight(m, 4).Syozai = 5;
    // Knight 4 is already in slot 0 of city 4, so it needs no free slot and the full city doesn't
    // stand in the way. The plan comes down to one value, its place; the slots stay as they are
    // and the country isn't asked for.
    const std::vector<int> four{4};
    const KnightMove back = PlanKnightMove(m, four, 4, false);
    QVERIFY(!back.refused());
    QCOMPARE(back.values, (std::vector<NewValue>{{{K, 4, field(K, "Syozai")}, 4}}));
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
