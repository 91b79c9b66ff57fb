// Tests of the code lookups: the names shown for codes at and beyond the ends of each table.
#include "codes/codes.h"

#include <QSet>
#include <QTest>

using namespace vn2;
using namespace Qt::StringLiterals;

namespace {

// Checks the four code-to-name lookups at both ends of their tables and at codes outside them,
// where the expected name is empty. The rows of lookup_data pick a table through this enum, and
// Lookup turns it into the matching call, so one test body serves all four. textsDistinct reads
// the tables themselves instead of calling the functions, and pins their sizes and the
// distinctness of their names. No state is shared between rows.
enum class Table { Chii, Status, Class, Country };

QString Lookup(Table table, int code) {
    switch (table) {
    case Table::Chii:
        return GetChiiName(code);
    case Table::Status:
        return GetStatusName(code);
    case Table::Class:
        return GetClassName(code);
    case Table::Country:
        return GetCountryName(code);
    }
    return QString();
}

// N is deduced, so tables of different lengths share this function. Order and duplicates are kept,
// which textsDistinct needs in order to notice a repeated name.
template <std::size_t N> QStringList Texts(const std::array<std::u16string_view, N>& table) {
    QStringList texts;
    for (const std::u16string_view name : table)
        texts.append(QStringView(name).toString());
    return texts;
}

} // namespace

// addColumn and QFETCH carry values through Qt's metatype system, so Table must be declared before
// its first use there. The macro specialises a template and has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Table)

class TestCodes : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void textsDistinct_data();
    void textsDistinct();
};

void TestCodes::lookup_data() {
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("rank 0 is 国王") << Table::Chii << 0 << u"国王"_s;
    QTest::newRow("rank 11 has an ASCII 2") << Table::Chii << 11 << u"大神官2"_s;
    QTest::newRow("rank 16 is 兵続長") << Table::Chii << 16 << u"兵続長"_s;
    QTest::newRow("rank 17 is なし") << Table::Chii << 17 << u"なし"_s;
    // The rank table has 18 entries, so 17 is the last valid code and 18 the first one beyond it.
    QTest::newRow("rank 18 is beyond the table") << Table::Chii << 18 << QString();
    QTest::newRow("rank -1 is beyond the table") << Table::Chii << -1 << QString();
    QTest::newRow("rank 255 is beyond the table") << Table::Chii << 255 << QString();

    QTest::newRow("state 0 is 未登場") << Table::Status << 0 << u"未登場"_s;
    QTest::newRow("state 6 is ケガ") << Table::Status << 6 << u"ケガ"_s;
    QTest::newRow("state 8 is 不明") << Table::Status << 8 << u"不明"_s;
    QTest::newRow("state 9 is beyond the table") << Table::Status << 9 << QString();
    QTest::newRow("state -1 is beyond the table") << Table::Status << -1 << QString();
    QTest::newRow("state 255 is beyond the table") << Table::Status << 255 << QString();

    QTest::newRow("class 0 is 戦士") << Table::Class << 0 << u"戦士"_s;
    QTest::newRow("class 10 is シルバーナイト2") << Table::Class << 10 << u"シルバーナイト2"_s;
    QTest::newRow("class 26 is the base Land bishop")
        << Table::Class << 26 << u"ランドビショップ"_s;
    QTest::newRow("class 27 is Land bishop 2") << Table::Class << 27 << u"ランドビショップ2"_s;
    QTest::newRow("class 30 is Flame bishop 2") << Table::Class << 30 << u"フレイムビショップ2"_s;
    QTest::newRow("class 42 is Earth maiden 2") << Table::Class << 42 << u"地の巫女2"_s;
    QTest::newRow("class 45 is Wind maiden 2") << Table::Class << 45 << u"風の巫女2"_s;
    QTest::newRow("class 61 is 邪神") << Table::Class << 61 << u"邪神"_s;
    QTest::newRow("class 62 is beyond the table") << Table::Class << 62 << QString();
    QTest::newRow("class -1 is beyond the table") << Table::Class << -1 << QString();
    QTest::newRow("class 255 is beyond the table") << Table::Class << 255 << QString();

    QTest::newRow("country 0 is ディナール王国") << Table::Country << 0 << u"ディナール王国"_s;
    QTest::newRow("country 5 has ASCII parentheses")
        << Table::Country << 5 << u"グリムザク帝国(王国)"_s;
    // The escapes make the code points visible: katakana pe (U+30DA) and hiragana pe (U+307A) look
    // nearly the same but compare as different.
    QTest::newRow("country 8 is spelt with pe U+30DA")
        << Table::Country << 8 << u"メト\u30FC\u30DA"_s;
    QTest::newRow("country 9 is 不明") << Table::Country << 9 << u"不明"_s;
    QTest::newRow("country 10 is empty") << Table::Country << 10 << QString();
    QTest::newRow("country 18 is empty") << Table::Country << 18 << QString();
    QTest::newRow("country 62 is empty") << Table::Country << 62 << QString();
    QTest::newRow("country 255 is empty") << Table::Country << 255 << QString();
    QTest::newRow("country -1 is empty") << Table::Country << -1 << QString();
}

void TestCodes::lookup() {
    QFETCH(Table, table);
    QFETCH(int, code);
    QFETCH(QString, name);
    // QString compares null and empty texts as equal, so either passes where a row expects
    // QString().
    QCOMPARE(Lookup(table, code), name);
}

void TestCodes::textsDistinct_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("size");
    QTest::newRow("ranks") << Texts(ChiiNames) << 18;
    QTest::newRow("states") << Texts(StatusNames) << 9;
    QTest::newRow("classes") << Texts(ClassNames) << 62;
    QTest::newRow("countries") << Texts(CountryNames) << 10;
}

// Codes are shown by matching names, so a repeated name would show the wrong code.
void TestCodes::textsDistinct() {
    QFETCH(QStringList, texts);
    QFETCH(int, size);
    // The written size catches a lost or added entry even when the remaining names are still
    // distinct.
    QCOMPARE(texts.size(), size);
    // A set drops repeats: 18 ranks with one name used twice would leave 17 here.
    const QSet<QString> distinct(texts.cbegin(), texts.cend());
    QCOMPARE(distinct.size(), texts.size());
    // An empty entry could not be told apart from the empty name given for a code beyond the
    // table.
    QVERIFY(!distinct.contains(QString()));
}

QTEST_APPLESS_MAIN(TestCodes)
#include "tst_codes.moc"
