// Reading and writing comma-separated text.
#include "datafile/csv.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace vn2 {

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr const char* CodePage932 = "windows-31j";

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
        : m_decoder(encoding == CsvEncoding::Utf8
                        // A field's own U+FEFF is text: only the one at the start of the
                        // whole text is a byte-order mark.
                        ? QStringDecoder(QStringDecoder::Utf8,
                                         QStringDecoder::Flag::Stateless |
                                             QStringDecoder::Flag::ConvertInitialBom)
                        : QStringDecoder(CodePage932, QStringDecoder::Flag::Stateless)) {}

    // The converter keeps its error once it had one: the first field it fails on is the one.
    std::optional<QString> decode(const QByteArray& bytes) {
        if (bytes.isEmpty())
            return QString();
        QString text = m_decoder.decode(bytes);
        if (m_decoder.hasError())
            return std::nullopt;
        return text;
    }

private:
    QStringDecoder m_decoder;
};

} // namespace

QString Describe(const CsvError& e) {
    QString what;
    switch (e.code) {
    case CsvError::Code::NotUtf8:
        what = QCoreApplication::translate("vn2::CsvError", "UTF-8のテキストではありません。");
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

Result<CsvRows, CsvError> ParseCsv(const QByteArray& bytes, const CsvLimits& limits,
                                   CsvEncoding* found) {
    QByteArrayView body(bytes);
    const bool marked = body.startsWith(Bom);
    if (marked)
        body = body.sliced(3);
    const CsvEncoding encoding =
        marked || body.isValidUtf8() ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
    if (found)
        *found = encoding;
    FieldDecoder decoder(encoding);
    const CsvError::Code undecodable = marked ? CsvError::Code::NotUtf8 : CsvError::Code::NotText;

    CsvRows rows;
    QStringList row;
    QByteArray field;
    int line = 1;
    int fieldLine = 1;               // where the field being read started
    int quoteRow = 0, quoteLine = 0; // where the open quoted field started
    std::optional<CsvError> failure; // undecodable bytes, or a limit reached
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
        if (static_cast<int>(rows.size()) >= limits.rows && !failure)
            failure = CsvError{CsvError::Code::TooManyRows, rowNumber(), line, 0, limits.rows};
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

QByteArray WriteCsv(const CsvRows& rows) {
    return WriteCsv(rows, CsvEncoding::Utf8).value();
}

Result<QByteArray, CsvUnencodable> WriteCsv(const CsvRows& rows, CsvEncoding encoding) {
    // The converter keeps its error once it had one: the first field it fails on is the one.
    QStringEncoder cp932(CodePage932, QStringEncoder::Flag::Stateless);
    const auto encode = [&](const QString& text) -> std::optional<QByteArray> {
        if (encoding == CsvEncoding::Utf8)
            return text.toUtf8();
        QByteArray out = cp932.encode(text);
        if (cp932.hasError())
            return std::nullopt;
        return out;
    };
    const auto holds = [](const QString& text) {
        QStringEncoder alone(CodePage932, QStringEncoder::Flag::Stateless);
        const QByteArray bytes = alone.encode(text);
        return !alone.hasError();
    };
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
            const std::optional<QByteArray> bytes = encode(written);
            if (!bytes) {
                // The first character the code page lacks, a surrogate pair taken whole.
                QString character;
                for (qsizetype i = 0; i < text.size() && character.isEmpty(); ++i) {
                    const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                    if (!holds(text.mid(i, len)))
                        character = text.mid(i, len);
                    i += len - 1;
                }
                return CsvUnencodable{static_cast<int>(r) + 1, static_cast<int>(f) + 1, text,
                                      character};
            }
            out += *bytes;
        }
        out += "\r\n";
    }
    return out;
}

} // namespace vn2
