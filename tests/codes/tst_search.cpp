// Tests of the search's matching: which names a typed text finds.
#include "codes/search.h"

#include <QTest>

using namespace vn2;

// Checks which names a typed text finds. Each row of matches_data gives a name, a query and the
// expected answer, and matches asks for it twice: directly, and through keys made beforehand. The
// rows treat character width, kana kind and letter case as equal, but keep voiced marks and
// different kanji apart. A query may match anywhere inside the name.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
};

void TestSearch::matches_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");

    QTest::newRow("full-width letters find half-width ones")
        << QStringLiteral("Knight7") << QStringLiteral("Ｋｎｉｇｈｔ") << true;
    QTest::newRow("half-width digits find full-width ones")
        << QStringLiteral("騎士１２") << QStringLiteral("12") << true;
    // Half-width ｶﾞ is two characters and full-width ガ is one, so replacing characters one for one
    // would not make them equal.
    QTest::newRow("full-width katakana finds half-width with a voiced mark")
        << QStringLiteral("ｱﾙｶﾞｽ") << QStringLiteral("ガス") << true;
    QTest::newRow("half-width katakana finds full-width")
        << QStringLiteral("アルガス") << QStringLiteral("ｶﾞｽ") << true;
    QTest::newRow("half-width long vowel mark")
        << QStringLiteral("ルーク") << QStringLiteral("ﾙｰｸ") << true;
    QTest::newRow("hiragana finds katakana")
        << QStringLiteral("アルガス") << QStringLiteral("あるがす") << true;
    QTest::newRow("katakana finds hiragana")
        << QStringLiteral("さくら姫") << QStringLiteral("サク") << true;
    // The iteration marks ゞ and ヾ differ between hiragana and katakana just as the letters do, so
    // they need folding too.
    QTest::newRow("iteration marks") << QStringLiteral("いすゞ") << QStringLiteral("スヾ") << true;
    QTest::newRow("letter case") << QStringLiteral("Red Dragon") << QStringLiteral("dRAG") << true;
    QTest::newRow("full-width capitals find small letters")
        << QStringLiteral("wight") << QStringLiteral("ＷＩＧＨＴ") << true;
    QTest::newRow("a part in the middle")
        << QStringLiteral("シルティアン王国") << QStringLiteral("ティアン") << true;
    QTest::newRow("the whole name") << QStringLiteral("ノーラ") << QStringLiteral("ノーラ") << true;
    QTest::newRow("no match") << QStringLiteral("シルティアン王国") << QStringLiteral("ディナール")
                              << false;
    QTest::newRow("a voiced mark is not dropped")
        << QStringLiteral("カス") << QStringLiteral("ガス") << false;
    // Here the mark is a character of its own between ｶ and ｽ; ignoring it would wrongly turn the
    // query into the name.
    QTest::newRow("a voiced mark is not dropped, half-width")
        << QStringLiteral("ｶｽ") << QStringLiteral("ｶﾞｽ") << false;
    QTest::newRow("kanji differ") << QStringLiteral("王国") << QStringLiteral("帝国") << false;
    QTest::newRow("longer than the name")
        << QStringLiteral("ノーラ") << QStringLiteral("ノーラ国") << false;
    QTest::newRow("empty query finds every name")
        << QStringLiteral("アルガス") << QString() << true;
    // The empty query matches even where there is no text at all, while the next row shows that a
    // non-empty query does not.
    QTest::newRow("empty query finds an empty name") << QString() << QString() << true;
    QTest::newRow("an empty name holds no text") << QString() << QStringLiteral("ア") << false;
}

void TestSearch::matches() {
    QFETCH(QString, name);
    QFETCH(QString, query);
    QFETCH(bool, found);
    // The arguments are not interchangeable: the name comes first and the query second, as the row
    // with the longer query shows.
    QCOMPARE(SearchMatches(name, query), found);
    // Folded once and compared many times, as the lists do, the answer is the same.
    QCOMPARE(SearchKeyMatches(SearchKey(name), SearchKey(query)), found);
}

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
