// Reading and writing comma-separated text.
#include "datafile/csv.h"

#include <optional>

#include <QStringDecoder>

namespace vn2 {

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";

QString whereEnglish(const CsvError& e) {
    return e.row == e.line ? QStringLiteral("row %1").arg(e.row)
                           : QStringLiteral("row %1 (line %2)").arg(e.row).arg(e.line);
}

QString whereJapanese(const CsvError& e) {
    return e.row == e.line ? QStringLiteral("%1行目").arg(e.row)
                           : QStringLiteral("%1行目（テキストの%2行目）").arg(e.row).arg(e.line);
}

// The line of the first byte that is not UTF-8: no byte of a multi-byte sequence is a line feed,
// so each line decodes on its own.
int firstBadLine(const QByteArray& bytes) {
    int line = 1;
    for (const QByteArray& part : bytes.split('\n')) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(part);
        if (decoder.hasError())
            return line;
        ++line;
    }
    return line;
}

bool needsQuotes(const QString& field) {
    for (const QChar c : field)
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    // A first field starting with U+FEFF would be read as a second byte-order mark.
    return !field.isEmpty() &&
           (field.front() == u' ' || field.back() == u' ' || field.front() == QChar(0xFEFF));
}

} // namespace

QString DescribeEnglish(const CsvError& e) {
    QString what;
    switch (e.code) {
    case CsvError::Code::NotUtf8:
        what = QStringLiteral("the text is not UTF-8");
        break;
    case CsvError::Code::QuoteInField:
        what = QStringLiteral("a double quote inside a field that does not start with one");
        break;
    case CsvError::Code::TextAfterQuote:
        what = QStringLiteral("text after the closing quote of a field");
        break;
    case CsvError::Code::UnclosedQuote:
        what = QStringLiteral("a quoted field that is never closed");
        break;
    case CsvError::Code::TooManyRows:
        what = QStringLiteral("more than %1 rows, the header rows and a row for every record")
                   .arg(e.limit);
        break;
    case CsvError::Code::TooManyFields:
        what = QStringLiteral("more than %1 fields in one row").arg(e.limit);
        break;
    }
    return QStringLiteral("%1: %2").arg(whereEnglish(e), what);
}

QString DescribeJapanese(const CsvError& e) {
    QString what;
    switch (e.code) {
    case CsvError::Code::NotUtf8:
        what = QStringLiteral("UTF-8のテキストではありません。");
        break;
    case CsvError::Code::QuoteInField:
        what = QStringLiteral("「\"」で始まらない項目の中に「\"」があります。");
        break;
    case CsvError::Code::TextAfterQuote:
        what = QStringLiteral("項目を閉じる「\"」の後に文字があります。");
        break;
    case CsvError::Code::UnclosedQuote:
        what = QStringLiteral("「\"」で始まる項目が閉じられていません。");
        break;
    case CsvError::Code::TooManyRows:
        what =
            QStringLiteral("行が%1行（見出しの行と、記録ごとに1行）を超えています。").arg(e.limit);
        break;
    case CsvError::Code::TooManyFields:
        what = QStringLiteral("1行の項目が%1個を超えています。").arg(e.limit);
        break;
    }
    return QStringLiteral("%1: %2").arg(whereJapanese(e), what);
}

Result<CsvRows, CsvError> ParseCsv(const QByteArray& bytes, const CsvLimits& limits) {
    QByteArrayView body(bytes);
    if (body.startsWith(Bom))
        body = body.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        const int line = firstBadLine(body.toByteArray());
        return CsvError{CsvError::Code::NotUtf8, line, line};
    }

    CsvRows rows;
    QStringList row;
    QString field;
    int line = 1;
    int quoteRow = 0, quoteLine = 0; // where the open quoted field started
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote } state = State::FieldStart;
    const auto rowNumber = [&] { return static_cast<int>(rows.size()) + 1; };
    std::optional<CsvError> over; // a limit reached
    const auto endField = [&] {
        if (row.size() >= limits.fields && !over)
            over = CsvError{CsvError::Code::TooManyFields, rowNumber(), line, limits.fields};
        row.append(field);
        field.clear();
        state = State::FieldStart;
    };
    const auto endRow = [&] {
        endField();
        if (static_cast<int>(rows.size()) >= limits.rows && !over)
            over = CsvError{CsvError::Code::TooManyRows, rowNumber(), line, limits.rows};
        rows.push_back(row);
        row.clear();
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (over)
            return *over;
        const QChar c = text[i];
        const bool lineBreak = c == u'\n' || c == u'\r';
        // CRLF is one line break.
        const auto skipLf = [&] {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
        };
        switch (state) {
        case State::FieldStart:
        case State::Unquoted:
            if (c == u',') {
                endField();
            } else if (lineBreak) {
                skipLf();
                endRow();
                ++line;
            } else if (c == u'"') {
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
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field.append(c);
                    ++i;
                } else {
                    state = State::AfterQuote;
                }
            } else {
                if (c == u'\n' || (c == u'\r' && !(i + 1 < n && text[i + 1] == u'\n')))
                    ++line;
                field.append(c);
            }
            break;
        case State::AfterQuote:
            if (c == u',') {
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
    if (state == State::Quoted)
        return CsvError{CsvError::Code::UnclosedQuote, quoteRow, quoteLine};
    // Text after the last line break is a last row; a line break at the end starts none.
    if (state != State::FieldStart || !row.isEmpty())
        endRow();
    if (over)
        return *over;
    return rows;
}

QByteArray WriteCsv(const CsvRows& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype f = 0; f < row.size(); ++f) {
            if (f > 0)
                text += u',';
            const QString& field = row[f];
            if (needsQuotes(field)) {
                QString quoted = field;
                quoted.replace(u'"', QStringLiteral("\"\""));
                text += u'"' + quoted + u'"';
            } else {
                text += field;
            }
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray(Bom) + text.toUtf8();
}

} // namespace vn2
