// Reading and writing comma-separated text.
#include "datafile/csv.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

#include "datafile/cp932.h"

namespace vn2 {

namespace {

// Three bytes, the same count that ParseCsv slices off the front; WriteCsv puts them back.
constexpr char Bom[] = "\xEF\xBB\xBF";

QString where(int row, int line, int column) {
    QString at = row == line
                     ? QCoreApplication::translate("vn2::CsvError", "%1行目").arg(row)
                     : QCoreApplication::translate("vn2::CsvError", "%1行目（テキストの%2行目）")
                           .arg(row)
                           .arg(line);
    if (column > 0)
        at += QCoreApplication::translate("vn2::CsvError", "、%1列目").arg(column);
    return at;
}

bool needsQuotes(const QString& field) {
    for (const QChar c : field)
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    // A first field starting with U+FEFF would be read as a second byte-order mark.
    return !field.isEmpty() &&
           (field.front() == u' ' || field.back() == u' ' || field.front() == QChar(0xFEFF));
}

// Decodes one field at a time, strictly: any byte sequence the encoding lacks is an error.
class FieldDecoder {
public:
    explicit FieldDecoder(CsvEncoding encoding)
        : m_encoding(encoding),
          // A field's own U+FEFF is text: only the one at the start of the whole text is a
          // byte-order mark.
          m_utf8(QStringDecoder::Utf8,
                 QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom) {}

    std::optional<QString> decode(const QByteArray& bytes) {
        if (bytes.isEmpty())
            return QString();
        if (m_encoding == CsvEncoding::Cp932)
            return DecodeCp932(bytes);
        // The converter keeps its error once it had one: the first field it fails on is the one.
        QString text = m_utf8.decode(bytes);
        if (m_utf8.hasError())
            return std::nullopt;
        return text;
    }

private:
    CsvEncoding m_encoding;
    QStringDecoder m_utf8;
};

// Excel's first line naming the separator, "sep=,": no row of the table.
qsizetype separatorLine(QByteArrayView body) {
    if (!body.startsWith("sep=,"))
        return 0;
    qsizetype end = 5;
    if (end < body.size() && body[end] == '\r')
        ++end;
    if (end < body.size() && body[end] == '\n')
        ++end;
    return end > 5 || end == body.size() ? end : 0;
}

bool emptyRow(const QStringList& row) {
    return std::all_of(row.begin(), row.end(), [](const QString& f) { return f.isEmpty(); });
}

// The first cell that two readings of the same structure give differently: (row, column).
std::pair<int, int> firstDifference(const CsvRows& a, const CsvRows& b) {
    for (std::size_t r = 0; r < a.size() && r < b.size(); ++r)
        for (qsizetype c = 0; c < a[r].size() && c < b[r].size(); ++c)
            if (a[r][c] != b[r][c])
                return {static_cast<int>(r) + 1, static_cast<int>(c) + 1};
    return {1, 1};
}

} // namespace

QString Describe(const CsvError& e) {
    QString what;
    switch (e.code) {
    case CsvError::Code::NotUtf8:
        what = QCoreApplication::translate("vn2::CsvError", "UTF-8のテキストではありません。");
        break;
    case CsvError::Code::NotCp932:
        what = QCoreApplication::translate("vn2::CsvError", "Shift_JISのテキストではありません。");
        break;
    case CsvError::Code::NotText:
        what = QCoreApplication::translate("vn2::CsvError",
                                           "UTF-8でもShift_JISでもない文字があります。");
        break;
    case CsvError::Code::QuoteInField:
        what = QCoreApplication::translate("vn2::CsvError",
                                           "「\"」で始まらない項目の中に「\"」があります。");
        break;
    case CsvError::Code::TextAfterQuote:
        what = QCoreApplication::translate("vn2::CsvError",
                                           "項目を閉じる「\"」の後に文字があります。");
        break;
    case CsvError::Code::UnclosedQuote:
        what = QCoreApplication::translate("vn2::CsvError",
                                           "「\"」で始まる項目が閉じられていません。");
        break;
    case CsvError::Code::TooManyRows:
        what = QCoreApplication::translate(
                   "vn2::CsvError", "行が%1行（見出しの行と、記録ごとに1行）を超えています。")
                   .arg(e.limit);
        break;
    case CsvError::Code::TooManyFields:
        what = QCoreApplication::translate("vn2::CsvError", "1行の項目が%1個を超えています。")
                   .arg(e.limit);
        break;
    case CsvError::Code::TwoReadings:
        what = QCoreApplication::translate("vn2::CsvError",
                                           "UTF-8としてもShift_JISとしても読めます。"
                                           "UTF-8では「%1」、Shift_JISでは「%2」です。")
                   .arg(e.utf8, e.cp932);
        break;
    }
    return QStringLiteral("%1: %2").arg(where(e.row, e.line, e.column), what);
}

QString Describe(const CsvUnencodable& e) {
    return QCoreApplication::translate("vn2::CsvError",
                                       "%1: 「%2」の「%3」はShift_JISで書けません。")
        .arg(where(e.row, e.row, e.column), e.field, e.character);
}

// The structure is read from the bytes: a comma, a quote, CR and LF are single bytes in UTF-8 and
// in code page 932 alike, and never part of a longer character (the second byte of a two-byte
// character in code page 932 is 0x40 or above). Each field is then decoded on its own, so that
// bytes that are no text are named by their row and column.
Result<CsvRows, CsvError> ParseCsv(const QByteArray& bytes, CsvEncoding* found) {
    return ParseCsv(bytes, CsvLimits{}, found);
}

namespace {

Result<CsvRows, CsvError> parseAs(QByteArrayView body, CsvEncoding encoding,
                                  CsvError::Code undecodable, int firstLine,
                                  const CsvLimits& limits);

} // namespace

Result<CsvRows, CsvError> ParseCsv(const QByteArray& bytes, const CsvLimits& limits,
                                   CsvEncoding* found, std::optional<CsvEncoding> assumed) {
    QByteArrayView body(bytes);
    const bool marked = body.startsWith(Bom);
    if (marked)
        body = body.sliced(3);
    const qsizetype sep = separatorLine(body);
    const int firstLine = sep > 0 ? 2 : 1;
    body = body.sliced(sep);
    const bool utf8 = marked || body.isValidUtf8();
    const CsvEncoding encoding = assumed ? *assumed : utf8 ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
    if (found)
        *found = encoding;
    using Code = CsvError::Code;
    const Code undecodable = assumed
                                 ? (*assumed == CsvEncoding::Utf8 ? Code::NotUtf8 : Code::NotCp932)
                             : marked ? Code::NotUtf8
                                      : Code::NotText;
    auto rows = parseAs(body, encoding, undecodable, firstLine, limits);
    // Text without a byte-order mark that reads validly both ways, with another text each way,
    // is never read by a guess: the caller says which.
    if (assumed || marked || !utf8 || !rows || !DecodeCp932(body))
        return rows;
    auto other = parseAs(body, CsvEncoding::Cp932, Code::NotText, firstLine, limits);
    if (!other || other.value() == rows.value())
        return rows;
    const auto [row, column] = firstDifference(rows.value(), other.value());
    CsvError e{CsvError::Code::TwoReadings, row, row, column};
    // Cut short: a message shows them.
    const auto cut = [](const QString& t) { return t.size() <= 40 ? t : t.left(40) + u'…'; };
    e.utf8 = cut(rows.value()[static_cast<std::size_t>(row - 1)][column - 1]);
    e.cp932 = cut(other.value()[static_cast<std::size_t>(row - 1)][column - 1]);
    return e;
}

namespace {

Result<CsvRows, CsvError> parseAs(QByteArrayView body, CsvEncoding encoding,
                                  CsvError::Code undecodable, int firstLine,
                                  const CsvLimits& limits) {
    FieldDecoder decoder(encoding);

    CsvRows rows;
    QStringList row;
    QByteArray field;
    int line = firstLine;
    int fieldLine = firstLine;       // where the field being read started
    int quoteRow = 0, quoteLine = 0; // where the open quoted field started
    std::optional<CsvError> failure; // undecodable bytes, or a limit reached
    int filledRows = 0, emptyRows = 0;
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote } state = State::FieldStart;
    const auto rowNumber = [&] { return static_cast<int>(rows.size()) + 1; };
    const auto endField = [&] {
        if (row.size() >= limits.fields && !failure)
            failure = CsvError{CsvError::Code::TooManyFields, rowNumber(), line, 0, limits.fields};
        std::optional<QString> text = decoder.decode(field);
        if (!text && !failure)
            failure =
                CsvError{undecodable, rowNumber(), fieldLine, static_cast<int>(row.size()) + 1};
        row.append(text.value_or(QString()));
        field.clear();
        state = State::FieldStart;
        fieldLine = line;
    };
    const auto endRow = [&] {
        endField();
        // Rows that hold nothing (a blank line, commas alone) are what spreadsheets leave
        // below a table: they count apart, so that a full table may have some.
        int& counted = emptyRow(row) ? emptyRows : filledRows;
        if (counted >= limits.rows && !failure)
            failure = CsvError{CsvError::Code::TooManyRows, rowNumber(), line, 0, limits.rows};
        ++counted;
        rows.push_back(row);
        row.clear();
        fieldLine = line + 1; // the line break that ends the row follows
    };

    const qsizetype n = body.size();
    for (qsizetype i = 0; i < n && !failure; ++i) {
        const char c = body[i];
        const bool lineBreak = c == '\n' || c == '\r';
        // CRLF is one line break.
        const auto skipLf = [&] {
            if (c == '\r' && i + 1 < n && body[i + 1] == '\n')
                ++i;
        };
        switch (state) {
        case State::FieldStart:
        case State::Unquoted:
            if (c == ',') {
                endField();
            } else if (lineBreak) {
                skipLf();
                endRow();
                ++line;
            } else if (c == '"') {
                if (state == State::Unquoted)
                    return CsvError{CsvError::Code::QuoteInField, rowNumber(), line};
                state = State::Quoted;
                quoteRow = rowNumber();
                quoteLine = line;
            } else {
                field.append(c);
                state = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                if (i + 1 < n && body[i + 1] == '"') {
                    field.append(c);
                    ++i;
                } else {
                    state = State::AfterQuote;
                }
            } else {
                if (c == '\n' || (c == '\r' && !(i + 1 < n && body[i + 1] == '\n')))
                    ++line;
                field.append(c);
            }
            break;
        case State::AfterQuote:
            if (c == ',') {
                endField();
            } else if (lineBreak) {
                skipLf();
                endRow();
                ++line;
            } else {
                return CsvError{CsvError::Code::TextAfterQuote, rowNumber(), line};
            }
            break;
        }
    }
    if (failure)
        return *failure;
    if (state == State::Quoted)
        return CsvError{CsvError::Code::UnclosedQuote, quoteRow, quoteLine};
    // Text after the last line break is a last row; a line break at the end starts none.
    if (state != State::FieldStart || !row.isEmpty())
        endRow();
    if (failure)
        return *failure;
    return rows;
}

} // namespace

QByteArray WriteCsv(const CsvRows& rows) {
    return WriteCsv(rows, CsvEncoding::Utf8).value();
}

Result<QByteArray, CsvUnencodable> WriteCsv(const CsvRows& rows, CsvEncoding encoding) {
    QByteArray out = encoding == CsvEncoding::Utf8 ? QByteArray(Bom) : QByteArray();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        for (qsizetype f = 0; f < row.size(); ++f) {
            if (f > 0)
                out += ',';
            const QString& text = row[f];
            QString written = text;
            if (needsQuotes(text))
                written = u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
            if (encoding == CsvEncoding::Utf8) {
                out += written.toUtf8();
                continue;
            }
            // Only bytes that read back as the cell: never a character that the code page
            // writes as another one.
            const std::optional<QByteArray> bytes = EncodeCp932(written);
            if (!bytes)
                return CsvUnencodable{static_cast<int>(r) + 1, static_cast<int>(f) + 1, text,
                                      FirstUnwritable(text)};
            out += *bytes;
        }
        out += "\r\n";
    }
    return out;
}

} // namespace vn2
