// Tests of the comma-separated text: what is read from what a spreadsheet writes, what is
// refused and where, and what is written.
#include "datafile/csv.h"
#include "support/english.h"

#include <QTest>

using namespace vn2;
using Rows = QList<QStringList>;

// The data tables hold these enums in typed columns, and the declaration makes them known to the
// meta-type system through which addColumn and QFETCH pass values. It has to stand outside any
// namespace, since it specialises a template of Qt's.
Q_DECLARE_METATYPE(CsvError::Code)
Q_DECLARE_METATYPE(CsvEncoding)

namespace {

// Turns the parser's rows into the type of the table columns, so that QCOMPARE gets the same type
// on both sides. Rows are neither padded nor trimmed: a row with a field too many or too few fails
// the comparison.
Rows toList(const CsvRows& rows) {
    return Rows(rows.begin(), rows.end());
}

} // namespace

// Qt Test runs the slots in the order they are declared and calls a slot once for each row of the
// slot of the same name with _data appended. The class has no members, so no test depends on what
// another one left.
class TestCsv : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void refused_data();
    void refused();
    void undecodable_data();
    void undecodable();
    void encodings_data();
    void encodings();
    void written();
    void writtenAsShiftJis();
    void textShiftJisCannotHold_data();
    void textShiftJisCannotHold();
    void roundTrip_data();
    void roundTrip();
    void limits_data();
    void limits();
    void twoReadings_data();
    void twoReadings();
    void separatorLine_data();
    void separatorLine();
    void codePageBytes_data();
    void codePageBytes();
};

// Number and width of the rows matter as much as the text: Rows{} is a text without rows, while
// {{""}} would be one row holding one empty field.
void TestCsv::parse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("CRLF") << QByteArray("a,b\r\nc,d\r\n") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("LF") << QByteArray("a,b\nc,d\n") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR") << QByteArray("a,b\rc,d\r") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("no line break at the end")
        << QByteArray("a,b\r\nc,d") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "No,Name\r\n")
                                     << Rows{{"No", "Name"}};
    QTest::newRow("Japanese") << QByteArray("\xEF\xBB\xBF\xE5\x90\x8D\xE5\x89\x8D,1\r\n")
                              << Rows{{QStringLiteral("名前"), "1"}};
    QTest::newRow("quoted comma") << QByteArray("\"a,b\",c\r\n") << Rows{{"a,b", "c"}};
    // The CR and LF between the quotes are both kept in the field, while the next CRLF, outside
    // the quotes, ends the row. The result is two rows out of three lines of text.
    QTest::newRow("quoted CRLF stays in its field")
        << QByteArray("\"x\r\ny\",z\r\nw\r\n") << Rows{{"x\r\ny", "z"}, {"w"}};
    QTest::newRow("quoted LF") << QByteArray("\"x\ny\",z") << Rows{{"x\ny", "z"}};
    QTest::newRow("doubled quote")
        << QByteArray("\"say \"\"hi\"\"\",2\r\n") << Rows{{"say \"hi\"", "2"}};
    // Two commas make three fields. The line break ends this row and starts no further one.
    QTest::newRow("empty fields") << QByteArray(",,\r\n") << Rows{{"", "", ""}};
    // The second row is a pair of quotes with no line break after it. It still counts as a row
    // with one empty field, unlike a text that simply ends after a line break.
    QTest::newRow("empty quoted field") << QByteArray("\"\",a\r\n\"\"") << Rows{{"", "a"}, {""}};
    QTest::newRow("comma at the end of the text") << QByteArray("a,") << Rows{{"a", ""}};
    // A blank line is kept as a row with one empty field, so the rows below it keep their numbers.
    QTest::newRow("blank line in the middle")
        << QByteArray("a\r\n\r\nb\r\n") << Rows{{"a"}, {""}, {"b"}};
    QTest::newRow("spaces are kept") << QByteArray(" a , b ") << Rows{{" a ", " b "}};
    QTest::newRow("nothing") << QByteArray() << Rows{};
    // The mark is no content: once it is taken off, nothing is left, and that gives no rows rather
    // than one empty field.
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << Rows{};
}

void TestCsv::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    const auto parsed = ParseCsv(bytes);
    // The message can be built even when the check passes, so the condition keeps error() from
    // being called on a result that holds a value.
    QVERIFY2(parsed.ok(), qPrintable(parsed.ok() ? QString() : Describe(parsed.error())));
    QCOMPARE(toList(parsed.value()), rows);
}

// Rows and lines both count from 1. A row is a record of the table and a line is a line of the
// text, so the two part as soon as a quoted field holds a line break.
void TestCsv::refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvError::Code>("code");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("line");

    // The field ab"c does not begin with a quote, so a quote further on is refused instead of
    // being taken as text.
    QTest::newRow("quote inside a field")
        << QByteArray("a,b\r\nc,ab\"c\r\n") << CsvError::Code::QuoteInField << 2 << 2;
    QTest::newRow("text after a closing quote")
        << QByteArray("\"ab\"c,d\r\n") << CsvError::Code::TextAfterQuote << 1 << 1;
    QTest::newRow("quote never closed, named where it opens")
        << QByteArray("a,b\r\n\"c,d\r\ne,f\r\n") << CsvError::Code::UnclosedQuote << 2 << 2;
    QTest::newRow("rows and lines counted apart after a quoted line break")
        << QByteArray("\"a\r\nb\",c\r\nd\"e\r\n") << CsvError::Code::QuoteInField << 2 << 3;
}

// After a UTF-8 mark the bytes must be UTF-8, so valid Shift_JIS gives NotUtf8 there; without a
// mark NotText means that neither encoding reads them. The first literal is split after the mark
// because a hex escape takes in every hex digit that follows, and the letter a is one.
void TestCsv::undecodable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvError::Code>("code");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    // 名前 in Shift_JIS is 96 BC 91 4F.
    QTest::newRow("Shift_JIS after a UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "a\r\nb,c\r\nd,\x96\xBC\x91\x4F\r\n")
        << CsvError::Code::NotUtf8 << 3 << 3 << 2;
    // FF starts no character in UTF-8 and no pair in Shift_JIS. It is the third field of the
    // second row, after d and e.
    QTest::newRow("a byte that no encoding has")
        << QByteArray("a,b,c\r\nd,e,\xFF\r\n") << CsvError::Code::NotText << 2 << 2 << 3;
    // 96 BC is a whole pair, but 91 needs a second byte and a comma cannot be one. The comma must
    // not be swallowed to complete the pair, so the error stays in column 1.
    QTest::newRow("a lead byte whose second byte is a comma")
        << QByteArray("a\r\n\x96\xBC\x91,x\r\n") << CsvError::Code::NotText << 2 << 2 << 1;
    // 96 BC is complete in column 1; the 91 in column 2 has no byte after it. The end of the text
    // has to be checked before a second byte is read.
    QTest::newRow("a lead byte cut by the end of the text")
        << QByteArray("a\r\n\x96\xBC,\x91") << CsvError::Code::NotText << 2 << 2 << 2;
    QTest::newRow("in a quoted field after a line break, named where the field starts")
        << QByteArray("a\r\nb,\"x\ny\x80\"\r\n") << CsvError::Code::NotText << 2 << 2 << 2;
}

void TestCsv::undecodable() {
    QFETCH(QByteArray, bytes);
    QFETCH(CsvError::Code, code);
    QFETCH(int, row);
    QFETCH(int, line);
    QFETCH(int, column);
    const auto parsed = ParseCsv(bytes);
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.error().code, code);
    QCOMPARE(parsed.error().row, row);
    QCOMPARE(parsed.error().line, line);
    QCOMPARE(parsed.error().column, column);
    // English applies during the callback alone: the plain call below expects Japanese again, so
    // the language must be back by then.
    const QString english = test::InEnglish([&] { return Describe(parsed.error()); });
    const QString japanese = Describe(parsed.error());
    QVERIFY2(english.startsWith(QStringLiteral("row %1, column %2: ").arg(row).arg(column)),
             qPrintable(english));
    QVERIFY2(japanese.startsWith(QStringLiteral("%1行目、%2列目: ").arg(row).arg(column)),
             qPrintable(japanese));
}

void TestCsv::encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<CsvEncoding>("encoding");
    const QString name = QStringLiteral("名前");
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF\xE5\x90\x8D\xE5\x89\x8D,1\r\n") << Rows{{name, "1"}}
        << CsvEncoding::Utf8;
    // あ is E3 81 82 in UTF-8: its last byte leads a pair of code page 932 that the comma cuts.
    QTest::newRow("UTF-8 without one that is no Shift_JIS")
        << QByteArray("\xE3\x81\x82,1\r\n") << Rows{{QStringLiteral("あ"), "1"}}
        << CsvEncoding::Utf8;
    // Bytes below 80 say nothing about the encoding, and the parser then reports UTF-8.
    QTest::newRow("ASCII alone is read as UTF-8")
        << QByteArray("a,1\r\n") << Rows{{"a", "1"}} << CsvEncoding::Utf8;
    // 96 cannot begin a character in UTF-8, so a single reading is left and no question has to be
    // asked.
    QTest::newRow("Shift_JIS") << QByteArray("\x96\xBC\x91\x4F,1\r\n") << Rows{{name, "1"}}
                               << CsvEncoding::Cp932;
    // ソ is 83 5C: its second byte is a backslash, which ends no field.
    QTest::newRow("Shift_JIS whose second byte is a backslash or a quote's neighbour")
        << QByteArray("\"\x83\x5C,\x83\x5C\"\"\",\x83\x5C\r\n")
        << Rows{{QStringLiteral("ソ,ソ\""), QStringLiteral("ソ")}} << CsvEncoding::Cp932;
    // Each byte is one character here, the voicing mark DE included: five bytes become five
    // characters and are not merged into full-width ones.
    QTest::newRow("half-width katakana in Shift_JIS")
        << QByteArray("\xB1\xD9\xB6\xDE\xBD\r\n") << Rows{{QStringLiteral("ｱﾙｶﾞｽ")}}
        << CsvEncoding::Cp932;
    QTest::newRow("a quoted line break in Shift_JIS")
        << QByteArray("\"\x96\xBC\r\n\x91\x4F\",2\r\n3")
        << Rows{{QStringLiteral("名\r\n前"), "2"}, {"3"}} << CsvEncoding::Cp932;
}

void TestCsv::encodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QFETCH(CsvEncoding, encoding);
    // Starts at the encoding that is not expected, so the last comparison fails if ParseCsv leaves
    // the variable untouched.
    CsvEncoding found = encoding == CsvEncoding::Utf8 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    const auto parsed = ParseCsv(bytes, &found);
    QVERIFY2(parsed.ok(), qPrintable(parsed.ok() ? QString() : Describe(parsed.error())));
    QCOMPARE(toList(parsed.value()), rows);
    QCOMPARE(found, encoding);
}

void TestCsv::writtenAsShiftJis() {
    const CsvRows rows{{"No", QStringLiteral("名前")}, {"1", QStringLiteral("ソ,ｱ")}};
    const auto written = WriteCsv(rows, CsvEncoding::Cp932);
    QVERIFY(written.ok());
    // Shift_JIS text gets no byte-order mark. The second field of row 2 is quoted for its comma,
    // and the 5C inside ソ is written as it is, with no escape.
    QCOMPARE(written.value(), QByteArray("No,\x96\xBC\x91\x4F\r\n1,\"\x83\x5C,\xB1\"\r\n"));
    CsvEncoding found = CsvEncoding::Utf8;
    QCOMPARE(toList(ParseCsv(written.value(), &found).value()), toList(rows));
    QCOMPARE(found, CsvEncoding::Cp932);
}

void TestCsv::textShiftJisCannotHold_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("character");
    QTest::newRow("an accented letter") << QStringLiteral("Caf\u00E9") << QStringLiteral("\u00E9");
    // In UTF-16 this character is a surrogate pair. The error must carry both halves, since one
    // half alone could not be shown; the two kanji before it can be written and are not named.
    QTest::newRow("a character beyond the basic plane, taken whole")
        << QStringLiteral("騎士\U0001F600") << QStringLiteral("\U0001F600");
    QTest::newRow("a hangul syllable") << QStringLiteral("\uD55C") << QStringLiteral("\uD55C");
}

void TestCsv::textShiftJisCannotHold() {
    QFETCH(QString, field);
    QFETCH(QString, character);
    // The header row and the 1 can be written in Shift_JIS, so the refusal has to point at row 2,
    // column 2, counted from 1.
    const CsvRows rows{{"a", "b"}, {"1", field}};
    const auto written = WriteCsv(rows, CsvEncoding::Cp932);
    QVERIFY(!written.ok());
    QCOMPARE(written.error().row, 2);
    QCOMPARE(written.error().column, 2);
    QCOMPARE(written.error().field, field);
    QCOMPARE(written.error().character, character);
    QVERIFY(Describe(written.error()).startsWith(QStringLiteral("2行目、2列目: ")));
    // UTF-8 holds it.
    QVERIFY(WriteCsv(rows, CsvEncoding::Utf8).ok());
}

void TestCsv::refused() {
    QFETCH(QByteArray, bytes);
    QFETCH(CsvError::Code, code);
    QFETCH(int, row);
    QFETCH(int, line);
    const auto parsed = ParseCsv(bytes);
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.error().code, code);
    QCOMPARE(parsed.error().row, row);
    QCOMPARE(parsed.error().line, line);
    QVERIFY(test::InEnglish([&] {
                return Describe(parsed.error());
            }).contains(QStringLiteral("row %1").arg(row)));
    QVERIFY(Describe(parsed.error()).contains(QStringLiteral("%1行目").arg(row)));
}

void TestCsv::written() {
    const CsvRows rows{{"No", QStringLiteral("名前")},
                       {"1", "a,b"},
                       {"2", "say \"hi\""},
                       {"3", "x\ny"},
                       {" pad", ""}};
    // UTF-8 output begins with the mark, and CRLF ends each row, the last one too. A comma, a
    // quote, a line break or a leading space brings quotes around the field; the lone LF inside x
    // and y stays LF, and an empty field is written as nothing.
    const QByteArray expected("\xEF\xBB\xBF"
                              "No,\xE5\x90\x8D\xE5\x89\x8D\r\n"
                              "1,\"a,b\"\r\n"
                              "2,\"say \"\"hi\"\"\"\r\n"
                              "3,\"x\ny\"\r\n"
                              "\" pad\",\r\n");
    // Without an encoding WriteCsv returns the bytes themselves; with one it returns a result that
    // can hold an error.
    QCOMPARE(WriteCsv(rows), expected);
}

void TestCsv::roundTrip_data() {
    QTest::addColumn<Rows>("rows");
    QTest::newRow("plain") << Rows{{"a", "b"}, {"1", "2"}};
    // CR alone and CRLF must come back exactly as they were, not turned into one kind of line
    // break, and the outer spaces must not be trimmed.
    QTest::newRow("every character that needs quotes")
        << Rows{{"a,b", "\"", "x\r\ny", "x\ry", " lead", "trail "}};
    // The middle row has a single empty field. It must not vanish between its neighbours, nor be
    // read as the end of the table.
    QTest::newRow("empty fields and rows of one empty field") << Rows{{"", ""}, {""}, {"z"}};
    QTest::newRow("Japanese") << Rows{{QStringLiteral("ｱﾙｶﾞｽ"), QStringLiteral("騎士団長")}};
    // U+FEFF is also what the byte-order mark decodes to. The writer puts its own mark first, so
    // the text starts with two, and the reader may take off just one or the cell would lose its
    // first character.
    QTest::newRow("a first cell starting with U+FEFF")
        << Rows{{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFF")}, {QStringLiteral("\uFEFF")}};
}

void TestCsv::roundTrip() {
    QFETCH(Rows, rows);
    const auto parsed = ParseCsv(WriteCsv(CsvRows(rows.begin(), rows.end())));
    QVERIFY(parsed.ok());
    QCOMPARE(toList(parsed.value()), rows);
}

// Both limits are inclusive: a count equal to the limit is read, the next one is refused. The
// limit not under test is set to 1000, which none of these short texts reaches.
void TestCsv::limits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");        // the limits
    QTest::addColumn<int>("fields");      // in one row
    QTest::addColumn<QString>("refusal"); // empty: read
    const int any = 1000;
    QTest::newRow("no rows, none allowed") << QByteArray("") << 0 << any << "";
    QTest::newRow("one row, none allowed") << QByteArray("a\r\n") << 0 << any
                                           << "row 1: more than 0 rows, the header rows and a row "
                                              "for every record";
    QTest::newRow("one row, one allowed") << QByteArray("a\r\n") << 1 << any << "";
    QTest::newRow("three rows, three allowed") << QByteArray("a\r\nb\r\nc") << 3 << any << "";
    QTest::newRow("four rows, three allowed")
        << QByteArray("a\r\nb\r\nc\r\nd") << 3 << any
        << "row 4: more than 3 rows, the header rows and a row for every record";
    // What spreadsheets leave below a table: a full table may have it.
    QTest::newRow("a blank row and a row of commas count apart")
        << QByteArray("a\r\nb\r\n\r\n,,\r\nc") << 3 << any << "";
    // Blank rows have an allowance of the same size as the others. With a limit of 2, the blank
    // rows 2 and 3 use it up and row 4 is refused, though a is the only row with content.
    QTest::newRow("more blank rows than rows allowed")
        << QByteArray("a\r\n\r\n\r\n\r\n") << 2 << any
        << "row 4: more than 2 rows, the header rows and a row for every record";
    QTest::newRow("one field, one allowed") << QByteArray("a\r\nb") << any << 1 << "";
    QTest::newRow("two fields, one allowed")
        << QByteArray("a\r\nb,c") << any << 1 << "row 2: more than 1 fields in one row";
    // The limit holds for each row by itself: six fields in two rows of three pass.
    QTest::newRow("three fields, three allowed") << QByteArray("a,b,c\r\n,,") << any << 3 << "";
    // Three commas make four fields. That they are all empty does not excuse the row, although a
    // blank row is counted apart for the row limit.
    QTest::newRow("four fields, three allowed, empty ones too")
        << QByteArray("a,b,c\r\n,,,") << any << 3 << "row 2: more than 3 fields in one row";
}

void TestCsv::limits() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(int, fields);
    QFETCH(QString, refusal);
    const auto parsed = ParseCsv(bytes, CsvLimits{rows, fields});
    if (refusal.isEmpty()) {
        QVERIFY(parsed.ok());
        // Counts the rows with text in any field, because the limit applies to these. The full
        // result may be longer: five rows come back under a limit of 3 when two of them are blank.
        QVERIFY(std::count_if(parsed.value().begin(), parsed.value().end(), [](const auto& row) {
                    return row.join(QString()) != QString();
                }) <= rows);
        return;
    }
    QVERIFY(!parsed.ok());
    // The whole sentence is compared, so the row number and the limit in it are checked as well as
    // the kind of refusal.
    QCOMPARE(test::InEnglish([&] { return Describe(parsed.error()); }), refusal);
}

// Text without a byte-order mark that both encodings read, differently, is never read by a
// guess; told how, or with one valid reading only, it is read.
void TestCsv::twoReadings_data() {
    // An empty rows column means a refusal, so a text that is read but gives no rows cannot be a
    // case of this table. For texts that are read, the last four columns go unused.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("assumed"); // -1: none, else a CsvEncoding
    QTest::addColumn<Rows>("rows");   // empty: refused as TwoReadings
    QTest::addColumn<int>("row");     // where the first difference is
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("utf8");
    QTest::addColumn<QString>("cp932");
    // ﾐｱ is D0 B1 in code page 932, which is "б" in UTF-8.
    const QByteArray mia("No,Name\r\n3,\xD0\xB1\r\n");
    // The header row and the 3 read the same in both encodings, so the first difference is in row
    // 2, column 2. The error carries that field in both readings for the user to choose from.
    QTest::newRow("half-width katakana, asked")
        << mia << -1 << Rows{} << 2 << 2 << QStringLiteral("б") << QStringLiteral("ﾐｱ");
    QTest::newRow("half-width katakana, as Shift_JIS")
        << mia << int(CsvEncoding::Cp932) << Rows{{"No", "Name"}, {"3", QStringLiteral("ﾐｱ")}} << 0
        << 0 << ""
        << "";
    QTest::newRow("half-width katakana, as UTF-8")
        << mia << int(CsvEncoding::Utf8) << Rows{{"No", "Name"}, {"3", QStringLiteral("б")}} << 0
        << 0 << ""
        << "";
    // 名前 in UTF-8, E5 90 8D E5 89 8D, is three kanji pairs of code page 932.
    QTest::newRow("kanji in UTF-8 that are kanji in Shift_JIS too")
        << QByteArray("a,\xE5\x90\x8D\xE5\x89\x8D\r\n") << -1 << Rows{} << 1 << 2
        << QStringLiteral("名前") << QStringLiteral("蜷榊燕");
    // The same two bytes D0 B1 are refused above without a mark. With one, UTF-8 is settled and
    // Shift_JIS is not tried as a rival.
    QTest::newRow("a byte-order mark decides")
        << QByteArray("\xEF\xBB\xBFNo\r\n\xD0\xB1") << -1 << Rows{{"No"}, {QStringLiteral("б")}}
        << 0 << 0 << ""
        << "";
    // 7E and 5C must be a tilde and a backslash in both readings. Were either read as an overline
    // or a yen sign in Shift_JIS, plain ASCII files would be refused as ambiguous.
    QTest::newRow("ASCII reads the same both ways")
        << QByteArray("No,Name\r\n3,ab~\\\r\n") << -1 << Rows{{"No", "Name"}, {"3", "ab~\\"}} << 0
        << 0 << ""
        << "";
}

void TestCsv::twoReadings() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, assumed);
    QFETCH(Rows, rows);
    // A negative number becomes no assumption at all, which leaves the parser to decide by itself;
    // 0 or above is cast to the encoding it stands for.
    const std::optional<CsvEncoding> as =
        assumed < 0 ? std::nullopt : std::optional(static_cast<CsvEncoding>(assumed));
    const auto parsed = ParseCsv(bytes, CsvLimits{}, nullptr, as);
    if (!rows.isEmpty()) {
        QVERIFY2(parsed.ok(), qPrintable(parsed.ok() ? QString() : Describe(parsed.error())));
        QCOMPARE(toList(parsed.value()), rows);
        return;
    }
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, utf8);
    QFETCH(QString, cp932);
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.error().code, CsvError::Code::TwoReadings);
    QCOMPARE(parsed.error().row, row);
    QCOMPARE(parsed.error().column, column);
    QCOMPARE(parsed.error().utf8, utf8);
    QCOMPARE(parsed.error().cp932, cp932);
    const QString english = test::InEnglish([&] { return Describe(parsed.error()); });
    QVERIFY2(english.contains(utf8) && english.contains(cp932), qPrintable(english));
}

// Excel's first line "sep=," names the separator and is no row; the rows count from the next.
void TestCsv::separatorLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("CRLF") << QByteArray("sep=,\r\nNo,a\r\n1,2\r\n")
                          << Rows{{"No", "a"}, {"1", "2"}};
    QTest::newRow("LF") << QByteArray("sep=,\nNo\n") << Rows{{"No"}};
    // The line needs no line break to count as the separator line, and a text holding nothing else
    // has no rows.
    QTest::newRow("alone") << QByteArray("sep=,") << Rows{};
    // The line has to be exactly sep=, to be left out. With an x after the comma it is an ordinary
    // row of two fields.
    QTest::newRow("a field that starts so is a field")
        << QByteArray("sep=,x\r\n") << Rows{{"sep=", "x"}};
}

void TestCsv::separatorLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    const auto parsed = ParseCsv(bytes);
    QVERIFY(parsed.ok());
    QCOMPARE(toList(parsed.value()), rows);
    // A refusal names the row as the spreadsheet shows it and the line of the text.
    const auto bad = ParseCsv(QByteArray("sep=,\r\nNo\r\n\"x\"y\r\n"));
    QVERIFY(!bad.ok());
    QCOMPARE(bad.error().row, 2);
    QCOMPARE(bad.error().line, 3);
}

// Code page 932 in both directions: ASCII bytes are ASCII (the converter swaps 0x1A, 0x1C and
// 0x7F), and a character is written only as bytes that read back as it.
void TestCsv::codePageBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // empty: not written
    for (const int c : {0x09, 0x0A, 0x0D, 0x20, 0x5C, 0x7E})
        QTest::addRow("ASCII %02X", c) << QString(QChar(c)) << QByteArray(1, char(c));
    // These are refused on writing although the reader takes the same bytes, as codePageBytes
    // checks for each of them.
    for (const int c : {0x00, 0x1A, 0x1C, 0x1B, 0x7F})
        QTest::addRow("control character %02X", c) << QString(QChar(c)) << QByteArray();
    // 87 82 reads back as №, so writing U+F86F that way would silently change the text. It is
    // refused instead, and the next case shows that № itself is written.
    QTest::newRow("U+F86F, which the converter writes as the bytes of №")
        << QStringLiteral("\uF86F") << QByteArray();
    QTest::newRow("№") << QStringLiteral("№") << QByteArray("\x87\x82");
    QTest::newRow("～") << QStringLiteral("～") << QByteArray("\x81\x60");
    QTest::newRow("a kanji and katakana") << QStringLiteral("騎ｱ") << QByteArray("\x8B\x52\xB1");
}

void TestCsv::codePageBytes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // The text under test goes in the second field, behind a plain x, so it is never the first
    // thing in the file.
    const auto written = WriteCsv(CsvRows{{QStringLiteral("x"), text}}, CsvEncoding::Cp932);
    if (bytes.isEmpty()) {
        QVERIFY(!written.ok());
        QCOMPARE(written.error().character, text);
        // An ASCII byte reads as that character.
        if (text.size() == 1 && text[0].unicode() < 0x80) {
            // The single byte is the whole text, and the encoding is given so that none has to be
            // found. None of the refused characters is a line break, so there is a first row to
            // look at.
            const auto read = ParseCsv(QByteArray(1, char(text[0].unicode())), CsvLimits{}, nullptr,
                                       CsvEncoding::Cp932);
            QVERIFY(read.ok());
            QCOMPARE(read.value().front().value(0), text);
        }
        return;
    }
    QVERIFY(written.ok());
    // Looks for the bytes anywhere in the output, since the x, the comma, the line end and
    // possibly quotes stand around them.
    QVERIFY2(written.value().contains(bytes), written.value().toHex(' ').constData());
    // And read back as the same text.
    const auto read = ParseCsv(written.value(), CsvLimits{}, nullptr, CsvEncoding::Cp932);
    QVERIFY(read.ok());
    // For LF and CR this also proves the quoting: unquoted they would end the row, and the second
    // field would come back empty.
    QCOMPARE(read.value().front().value(1), text);
}

// Runs the tests with a core application and no GUI, so no display is needed. The include below
// brings in the meta-object code for the class, which is needed here because a class with Q_OBJECT
// is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
