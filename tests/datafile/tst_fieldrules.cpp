// The rule book on its own: the verdict for each kind of rule, what Max sets, and the values of
// one record judged together. The limits and Max values are typed from the field table's
// description of the game, not read from it.
#include <QTest>

#include "datafile/fieldrules.h"
#include "support/modelfile.h"

using namespace vn2;
// A data column's type has to be known to Qt's meta-type system, because QFETCH reads the cells
// back by type. The macro specialises a Qt template, so it stands at global scope with the enums'
// full names.
Q_DECLARE_METATYPE(vn2::RecordKind)
Q_DECLARE_METATYPE(vn2::DataFileKind)
Q_DECLARE_METATYPE(vn2::RuleOutcome)
Q_DECLARE_METATYPE(vn2::Refusal)

namespace {

// Gives the index into SchemaOf(kind).fields that JudgeValue and FieldRef take. A slot picks one
// element of a repeated field such as Item; -1 is for a field that stands alone. An unknown name
// ends the run through qFatal, so a typing error in a table can't pass index -1 on to the rules
// and look like an ordinary refusal.
int field(RecordKind kind, const char* name, int slot = -1) {
    const int i = SchemaOf(kind).fieldIndex(name, slot);
    if (i < 0)
        qFatal("no field %s", name);
    return i;
}

constexpr auto Sv = DataFileKind::Save;
constexpr auto Sc = DataFileKind::Scenario2;
// Three outcomes, not two: NoChange means the request was acceptable but the field keeps its
// value, while Refused comes with a reason.
constexpr auto Change = RuleOutcome::Change;
constexpr auto Same = RuleOutcome::NoChange;
constexpr auto No = RuleOutcome::Refused;

} // namespace

// QTest runs the private slots, calling a slot's _data function first and then the slot once for
// each row. Four tests work that way; the rest build their cases inside. JudgeValue is handed bare
// numbers, while Judge, JudgeMax and JudgeRecord read them from two models, the current one and
// the file's. None of these calls applies its verdict, so a test that needs another state writes
// it into the model itself.
class TestFieldRules : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void names_data();
    void names();
    void namesOfTheFile();
    void lookAlikes_data();
    void lookAlikes();
    void recordsAndFieldsTheFileHas();
    void maxValues_data();
    void maxValues();
    void maxGroups();
    void recordValuesTogether();
};

void TestFieldRules::verdicts_data() {
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("inFile");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<RuleOutcome>("outcome");
    QTest::addColumn<Refusal>("reason");
    QTest::addColumn<int>("holds"); // what the field holds afterwards
    // The typed parameters turn each cell into exactly its column's type. QTest checks the type of
    // what is streamed in, so a bare string literal for the QString column would not do.
    const auto row = [](const char* what, DataFileKind file, RecordKind kind, const char* name,
                        int slot, int inFile, int current, int proposed, RuleOutcome outcome,
                        Refusal reason, int holds) {
        QTest::newRow(what) << file << kind << QString::fromLatin1(name) << slot << inFile
                            << current << proposed << outcome << reason << holds;
    };
    using R = Refusal;
    constexpr auto K = RecordKind::Knight;
    constexpr auto C = RecordKind::City;
    constexpr auto N = RecordKind::Country;
    constexpr auto G = RecordKind::Global;
    // The limits are inclusive: 999 is accepted and 1000, in the next row, is not.
    row("a value within the limits", Sv, K, "Offence", -1, 10, 10, 999, Change, R::None, 999);
    // A refused value isn't clipped to the limit: the field still holds 10, not 999.
    row("above the limit", Sv, K, "Offence", -1, 10, 10, 1000, No, R::OutOfLimits, 10);
    row("below the limit", Sv, K, "Lv", -1, 5, 5, 0, No, R::OutOfLimits, 5);
    // "No change" is measured against the current value. The file holds 10, but 20 on top of 20
    // changes nothing.
    row("the current value", Sv, K, "Offence", -1, 10, 20, 20, Same, R::None, 20);
    // The reverse case: 10 equals the file's value, yet the field holds 20 now, so going back is a
    // Change.
    row("back to the file's value", Sv, K, "Offence", -1, 10, 20, 10, Change, R::None, 10);
    // The file's own value is exempt from the limits. After an edit to 500 the user can return to
    // 12000, although 12000 typed as a new value would be too high.
    row("the file's own value outside the limits", Sv, K, "Hp", -1, 12000, 500, 12000, Change,
        R::None, 12000);
    // The exemption covers that one value, not the range up to it: 12001 is refused even though
    // the field already holds 12000.
    row("outside the limits, not the file's", Sv, K, "Hp", -1, 12000, 12000, 12001, No,
        R::OutOfLimits, 12000);
    row("from outside the limits into them", Sv, K, "Hp", -1, 12000, 12000, 9999, Change, R::None,
        9999);
    row("read-only, another value", Sv, K, "Sex", -1, 1, 1, 0, No, R::ReadOnly, 1);
    // Repeating the value a field holds is accepted even where it can't be edited, so a set of
    // values that includes unchanged read-only ones isn't refused for them. The derived and locked
    // rows below check the same.
    row("read-only, its own value", Sv, K, "KisiNo", -1, 235, 235, 235, Same, R::None, 235);
    row("derived, another value", Sv, C, "Kibo", -1, 3, 3, 4, No, R::Derived, 3);
    row("derived, its own value", Sv, C, "Kibo", -1, 3, 3, 3, Same, R::None, 3);
    // The lock depends on the kind of file: the same 2 to 5 is Locked in a save and a Change in a
    // scenario, one row down.
    row("a save keeps a city's owner", Sv, C, "CitySyozoku", -1, 2, 2, 5, No, R::Locked, 2);
    row("a scenario's city changes owner", Sc, C, "CitySyozoku", -1, 2, 2, 5, Change, R::None, 5);
    row("a save's locked owner repeated", Sv, C, "CitySyozoku", -1, 2, 2, 2, Same, R::None, 2);
    // A field that the file's kind lacks is refused before its value is looked at. Here and for
    // MM, a text gives NoField too, where other fields answer WrongType; the last check in
    // verdicts() relies on that.
    row("a scenario has no knight slots", Sc, C, "SyozokuKisiNo", 0, 0, 0, 1, No, R::NoField, 0);
    row("a scenario has no play month", Sc, G, "MM", -1, 1, 1, 2, No, R::NoField, 1);
    row("the flag set", Sv, N, "NaiseiF", -1, 0, 0, 1, Change, R::None, 1);
    // A flag that came set from the file can't be cleared. The request for 0 is not refused but
    // answered with NoChange and the value 1, so a caller has to take the verdict's value and not
    // the one it proposed.
    row("the flag set in the file, unticked", Sv, N, "NaiseiF", -1, 1, 1, 0, Same, R::None, 1);
    // With 0 in the file, the 1 was set during editing and can be taken back. These two rows
    // differ only in the file's value and show that it decides.
    row("the flag ticked here, unticked", Sv, N, "NaiseiF", -1, 0, 1, 0, Change, R::None, 0);
    // Item 6 is fixed for Max only, as maxValues_data() shows; a typed 200 is judged by the limits
    // like that of other items.
    row("a fixed item is typed into", Sv, N, "Item", 6, 1, 1, 200, Change, R::None, 200);
    row("an item above 255", Sv, N, "Item", 0, 1, 1, 256, No, R::OutOfLimits, 1);
}

void TestFieldRules::verdicts() {
    QFETCH(DataFileKind, file);
    QFETCH(RecordKind, kind);
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(int, inFile);
    QFETCH(int, current);
    QFETCH(int, proposed);
    QFETCH(RuleOutcome, outcome);
    QFETCH(Refusal, reason);
    QFETCH(int, holds);
    const int f = field(kind, name.toLatin1().constData(), slot);
    // The file's value comes before the current one here, whereas Judge takes the current model
    // first and the file's second. All are plain ints, so the compiler wouldn't notice a swap; the
    // "back to the file's value" row would.
    const Verdict v = JudgeValue(kind, f, file, inFile, current, proposed);
    QCOMPARE(v.outcome, outcome);
    QCOMPARE(v.reason, reason);
    // The verdict's value can be a number or a text, so the expected int is wrapped in a
    // FieldValue to compare like with like.
    QCOMPARE(v.value, FieldValue(holds));
    if (reason == Refusal::OutOfLimits) {
        // The limits come with the refusal, for its wording.
        const FieldSchema& s = SchemaOf(kind).fields[static_cast<std::size_t>(f)];
        QCOMPARE(v.min, s.min);
        QCOMPARE(v.max, s.max);
    }
    // A text is no value for a number field, whatever the number rules say.
    QCOMPARE(JudgeValue(kind, f, file, inFile, current, QStringLiteral("12")).reason,
             SchemaOf(kind).fields[static_cast<std::size_t>(f)].presentIn(file) ? Refusal::WrongType
                                                                                : Refusal::NoField);
}

// Names are text: a new one keeps to its field's bytes of code page 932 and to no other
// record's name of the kind; the file's own comes back whatever it is.
void TestFieldRules::names_data() {
    // The kind travels as an int here and is cast back in names(), where the record and the kind
    // together make up the FieldRef.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<Refusal>("reason"); // None: a change
    const int knight = static_cast<int>(RecordKind::Knight);
    const int city = static_cast<int>(RecordKind::City);
    const int country = static_cast<int>(RecordKind::Country);
    QTest::newRow("a new name") << knight << 4 << "別の名前" << Refusal::None;
    // Ten characters of two bytes each fill a knight's 20 bytes exactly; the one-byte "a" in the
    // next row makes 21.
    QTest::newRow("20 bytes for a knight")
        << knight << 4 << "あいうえおかきくけこ" << Refusal::None;
    QTest::newRow("21 bytes for a knight")
        << knight << 4 << "あいうえおかきくけこa" << Refusal::NameTooLong;
    // Seven two-byte characters and one letter make 7 * 2 + 1 = 15. The city's limit is odd, so
    // two-byte characters alone can't reach it: eight of them are already 16.
    QTest::newRow("15 bytes for a city") << city << 2 << "あいうえおかきa" << Refusal::None;
    QTest::newRow("16 bytes for a city") << city << 2 << "あいうえおかきく" << Refusal::NameTooLong;
    // Half-width katakana take one byte each, so twenty fit where only ten full-width characters
    // do. The limit counts bytes, not characters.
    QTest::newRow("20 half-width katakana for a country")
        << country << 1 << "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ" << Refusal::None;
    QTest::newRow("empty") << knight << 4 << "" << Refusal::EmptyName;
    QTest::newRow("a letter code page 932 lacks") << knight << 4 << "Zoë" << Refusal::NotCp932;
    // A tab does have a code in the code page, but control characters are refused all the same and
    // share the NotCp932 reason.
    QTest::newRow("a control character") << knight << 4 << "a\tb" << Refusal::NotCp932;
    // Built from a QChar, because a zero inside a plain string literal would end the text there
    // and leave an empty name, which is another refusal.
    QTest::newRow("a zero character")
        << knight << 4 << QString(QChar(0)) + "x" << Refusal::NotCp932;
    // 87 82, the bytes the converter gives U+F86F, read back as "№": judged by its bytes.
    QTest::newRow("a character whose bytes read as another")
        << knight << 4 << "騎\uF86F" << Refusal::NotCp932;
    // The made-up model names knight 5 "騎士5", so knight 4 can't take it. Two rows down a city may,
    // since names are compared within one kind only.
    QTest::newRow("another knight's") << knight << 4 << "騎士5" << Refusal::NameTaken;
    QTest::newRow("another city's") << city << 4 << "都市5" << Refusal::NameTaken;
    QTest::newRow("a knight's, for a city") << city << 4 << "騎士5" << Refusal::None;
    // Country 7 is beyond the six the file lists: its name is no other country's.
    QTest::newRow("an unlisted country's") << country << 1 << "国7" << Refusal::None;
}

void TestFieldRules::names() {
    QFETCH(int, kind);
    QFETCH(int, record);
    QFETCH(QString, proposed);
    QFETCH(Refusal, reason);
    const EditModel m = test::MakePlausibleModel(Sv);
    const FieldRef ref{static_cast<RecordKind>(kind), record, NameField};
    // The same model serves as the current state and as the file, so nothing counts as edited and
    // the proposed name is judged as a new one.
    const Verdict v = Judge(m, m, ref, proposed);
    QCOMPARE(v.reason, reason);
    // No row proposes the name the record already has, so a verdict without a reason must be a
    // Change here and can't be NoChange.
    QCOMPARE(v.outcome, reason == Refusal::None ? Change : RuleOutcome::Refused);
    // The byte limit comes with accepted names as well as refused ones, unlike a number's limits,
    // which are checked only with OutOfLimits.
    QCOMPARE(v.max, SchemaOf(ref.kind).name->bytes);
}

void TestFieldRules::namesOfTheFile() {
    const EditModel m = test::MakePlausibleModel(Sv);
    const FieldRef name{RecordKind::Knight, 4, NameField};
    QCOMPARE(ValueOf(m, name), FieldValue(m.knights[4].Name));
    QCOMPARE(Judge(m, m, name, m.knights[4].Name).outcome, Same);
    // The file's own name comes back even where no new name could be: too long, or taken.
    EditModel file = m;
    // Only the file's model gets the name. In the current one knight 5 still holds "騎士5", so this
    // would be NameTaken if the file's own name weren't let through first.
    file.knights[4].Name = QStringLiteral("騎士5");
    QCOMPARE(Judge(m, file, name, QStringLiteral("騎士5")).outcome, Change);
    // Eleven two-byte characters are 22 bytes, two above a knight's limit.
    file.knights[4].Name = QStringLiteral("あいうえおかきくけこさ");
    QCOMPARE(Judge(m, file, name, file.knights[4].Name).outcome, Change);
    QCOMPARE(Judge(m, m, name, 5).reason, Refusal::WrongType);
    // The global record has no name, so asking for NameField there is a missing field and not a
    // wrong type.
    QCOMPARE(Judge(m, m, {RecordKind::Global, 0, NameField}, QStringLiteral("x")).reason,
             Refusal::NoField);
}

// What input methods type for a character of the code page is taken as that character, and
// its bytes are the code page's (typed from the code page's table).
void TestFieldRules::lookAlikes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QByteArray>("bytes");
    // The expected bytes are written as two literals because a hex escape takes in as many hex
    // digits as follow: \x60 directly before "b" would be read as \x60b.
    QTest::newRow("wave dash") << "a\u301Cb"
                               << "a\uFF5Eb"
                               << QByteArray("a\x81\x60"
                                             "b");
    QTest::newRow("minus sign") << "\u2212"
                                << "\uFF0D" << QByteArray("\x81\x7C");
    QTest::newRow("double vertical line") << "\u2016"
                                          << "\u2225" << QByteArray("\x81\x61");
    QTest::newRow("cent") << "\u00A2"
                          << "\uFFE0" << QByteArray("\x81\x91");
    QTest::newRow("pound") << "\u00A3"
                           << "\uFFE1" << QByteArray("\x81\x92");
    QTest::newRow("not") << "\u00AC"
                         << "\uFFE2" << QByteArray("\x81\xCA");
}

void TestFieldRules::lookAlikes() {
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QByteArray, bytes);
    EditModel m = test::MakePlausibleModel(Sv);
    const FieldRef ref{RecordKind::Knight, 4, NameField};
    const Verdict v = Judge(m, m, ref, typed);
    QCOMPARE(v.outcome, Change);
    // The verdict carries the converted text, not the typed one. Storing the typed form instead
    // would put a character into the model that the code page can't write.
    QCOMPARE(v.value, FieldValue(taken));
    QCOMPARE(NameBytes(std::get<QString>(v.value)), std::optional(bytes));
    // Another record holding the code page's form has the name already.
    m.knights[5].Name = taken;
    // The comparison with other names comes after the conversion; otherwise two records could end
    // up with the same bytes under names that looked different when typed.
    QCOMPARE(Judge(m, m, ref, typed).reason, Refusal::NameTaken);
    // The name it holds typed again is no change.
    m.knights[5].Name = QStringLiteral("x");
    // Knight 5 has just been renamed, because it held the same text. Now the typed form differs
    // from knight 4's name as a string but converts to it, which counts as no change.
    m.knights[4].Name = taken;
    QCOMPARE(Judge(m, m, ref, typed).outcome, Same);
}

void TestFieldRules::recordsAndFieldsTheFileHas() {
    // The save is made with six countries listed, so country 5 is the last that can be edited and
    // 6 the first that can't.
    const EditModel m = test::MakePlausibleModel(Sv, 6);
    const int item = field(RecordKind::Country, "Item", 0);
    QCOMPARE(Judge(m, m, {RecordKind::Country, 5, item}, 3).outcome, Change);
    QCOMPARE(Judge(m, m, {RecordKind::Country, 6, item}, 3).reason, Refusal::NoRecord);
    // There are 247 knights, indexed 0 to 246, so 247 is the first index past the end.
    QCOMPARE(Judge(m, m, {RecordKind::Knight, 247, 0}, 3).reason, Refusal::NoRecord);
    QCOMPARE(Judge(m, m, {RecordKind::Knight, -1, 0}, 3).reason, Refusal::NoRecord);
    QCOMPARE(Judge(m, m, {RecordKind::Knight, 0, 999}, 3).reason, Refusal::NoField);
    const EditModel sc = test::MakePlausibleModel(Sc);
    // A scenario has no country records, so the record is what's missing, although the schema
    // knows the item field.
    QCOMPARE(Judge(sc, sc, {RecordKind::Country, 0, item}, 3).reason, Refusal::NoRecord);
}

void TestFieldRules::maxValues_data() {
    QTest::addColumn<DataFileKind>("file");
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<Refusal>("reason");
    // Read only when the reason is None; the 0 in the refused rows is a filler.
    QTest::addColumn<int>("sets");
    const auto row = [](const char* what, DataFileKind file, RecordKind kind, const char* name,
                        int slot, Refusal reason, int sets) {
        QTest::newRow(what) << file << kind << QString::fromLatin1(name) << slot << reason << sets;
    };
    using R = Refusal;
    // Max has a value of its own for some fields, and it can lie below the limit: 999 may be typed
    // into Offence, but Max gives 255.
    row("a stat goes to 255, not its limit 999", Sv, RecordKind::Knight, "Offence", -1, R::None,
        255);
    row("luck to 255", Sv, RecordKind::Knight, "Unn", -1, R::None, 255);
    row("experience to its limit", Sv, RecordKind::Knight, "Exp", -1, R::None, 99);
    row("brainwashing has no Max button: its limit", Sv, RecordKind::Knight, "Sennou", -1, R::None,
        15);
    row("a troop to 15000", Sv, RecordKind::City, "Sensi", -1, R::None, 15000);
    row("a knight slot: its limit", Sv, RecordKind::City, "SyozokuKisiNo", 3, R::None, 333);
    row("an item to 255", Sv, RecordKind::Country, "Item", 0, R::None, 255);
    // The same slot that takes a typed 200 in verdicts_data() refuses Max, with a reason of its
    // own.
    row("バルトの剣 is fixed", Sv, RecordKind::Country, "Item", 6, R::Fixed, 0);
    row("the last fixed item", Sv, RecordKind::Country, "Item", 86, R::Fixed, 0);
    row("a pick list has none", Sv, RecordKind::Knight, "Chii", -1, R::NoMax, 0);
    row("a check box has none", Sv, RecordKind::Country, "NaiseiF", -1, R::NoMax, 0);
    row("read-only", Sv, RecordKind::Knight, "KisiNo", -1, R::ReadOnly, 0);
    row("derived", Sv, RecordKind::City, "Kibo", -1, R::Derived, 0);
    row("the play year to its limit", Sv, RecordKind::Global, "YYYY", -1, R::None, 9999);
}

void TestFieldRules::maxValues() {
    QFETCH(DataFileKind, file);
    QFETCH(RecordKind, kind);
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(Refusal, reason);
    QFETCH(int, sets);
    EditModel m = test::MakePlausibleModel(file);
    const int f = field(kind, name.toLatin1().constData(), slot);
    // Record 0 is set to 1 first, so that Max has something to change and a refusal has a known
    // value to leave alone. setValue writes without asking the rules, which is why KisiNo and Kibo
    // can be prepared this way too.
    SchemaOf(kind).setValue(m, 0, f, 1);
    const Verdict v = JudgeMax(m, m, {kind, 0, f});
    QCOMPARE(v.reason, reason);
    if (reason == Refusal::None) {
        QCOMPARE(v.outcome, Change);
        QCOMPARE(v.value, FieldValue(sets));
    } else {
        QCOMPARE(v.outcome, No);
        QCOMPARE(v.value, FieldValue(1)); // left as it is
    }
}

void TestFieldRules::maxGroups() {
    // The items' Max: the 127 items but the eight fixed ones.
    const std::vector<int> items = MaxGroupFields(RecordKind::Country, CountryItemMax, Sv);
    // 127 - 8 = 119. The count alone wouldn't show which items were left out, so the loop looks
    // for each of the eight slots by its index.
    QCOMPARE(items.size(), std::size_t(127 - 8));
    for (int fixed : {6, 29, 52, 54, 55, 62, 79, 86})
        QVERIFY(std::find(items.begin(), items.end(), field(RecordKind::Country, "Item", fixed)) ==
                items.end());
    // The knight's stats: 運, the six stats and 行動力.
    QCOMPARE(MaxGroupFields(RecordKind::Knight, KnightStatusMax, Sv).size(), std::size_t(8));
    // Asked for a scenario, to show that both experience fields exist there as well as in a save.
    QCOMPARE(MaxGroupFields(RecordKind::Knight, KnightExpMax, Sc).size(), std::size_t(2));
    // A city's stores: 防御度, 金銭, 食料, 蓄積魔法力.
    QCOMPARE(MaxGroupFields(RecordKind::City, CityStoresMax, Sv).size(), std::size_t(4));
}

void TestFieldRules::recordValuesTogether() {
    EditModel m = test::MakePlausibleModel(Sv);
    // The scale 6 doesn't belong to defence 300. That keeps "what it holds" apart from "what the
    // defence gives" in the cases below.
    m.cities[2].Bougyodo = 300;
    m.cities[2].Kibo = 6; // not what the defence gives: the file's own
    const int defence = field(RecordKind::City, "Bougyodo");
    const int scale = field(RecordKind::City, "Kibo");
    const int money = field(RecordKind::City, "Money");
    // The scale with the defence: what the new defence gives, or what it holds, or refused.
    for (const auto& [given, outcome] :
         {std::pair(7, Same), std::pair(6, Same), std::pair(3, No), std::pair(9, No)}) {
        // The scale is listed before the defence it follows from, so JudgeRecord can't judge the
        // values one by one from the front: the verdict on the scale needs the defence that comes
        // after it.
        const std::vector<ProposedValue> row{{scale, given}, {defence, 750}, {money, 100}};
        const RecordVerdict v = JudgeRecord(m, m, RecordKind::City, 2, row);
        QCOMPARE(v.verdicts.size(), std::size_t(3));
        // Defence 750 gives scale 7. Proposing 7 counts as no change although the city holds 6,
        // because the new scale is reported in v.derived and not as a change of its own. Repeating
        // the old 6 is accepted as well; 3 and 9 match neither.
        QCOMPARE(v.verdicts[0].outcome, outcome);
        QCOMPARE(v.verdicts[1].outcome, Change);
        QCOMPARE(v.verdicts[2].outcome, Change);
        // One refusal marks the whole record as refused, while the verdicts on the defence and the
        // money stay Change. A caller has to ask refused() before it applies a part of them.
        QCOMPARE(v.refused(), outcome == No);
        // The derived list has pairs of field and value and is the same for all four proposals: it
        // follows from the accepted defence, not from the scale that was given.
        QCOMPARE(v.derived, (std::vector<std::pair<int, int>>{{scale, 7}}));
    }
    // Without its source the scale is refused, and a refused source derives nothing.
    const std::vector<ProposedValue> alone{{scale, 7}, {defence, 801}};
    const RecordVerdict v = JudgeRecord(m, m, RecordKind::City, 2, alone);
    QCOMPARE(v.verdicts[0].reason, Refusal::Derived);
    QCOMPARE(v.verdicts[1].reason, Refusal::OutOfLimits);
    QVERIFY(v.derived.empty());
}

// The class is declared in a source file, so the moc output has to be included below it; without
// that, the meta-object that Q_OBJECT declares would have no definition.
QTEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
