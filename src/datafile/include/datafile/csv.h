// Comma-separated text as spreadsheets write it: reading and writing rows of fields.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

#include "datafile/result.h"

namespace vn2 {

using CsvRows = std::vector<QStringList>;

struct CsvError {
    enum class Code {
        NotUtf8,        // a byte sequence that is not UTF-8
        QuoteInField,   // a double quote inside a field that does not start with one
        TextAfterQuote, // something other than a comma or a line break after a closing quote
        UnclosedQuote,  // a quoted field still open at the end of the text
        TooManyRows,    // more rows than the reader allows (CsvLimits::rows): `limit`
        TooManyFields,  // a row with more fields than the reader allows: `limit`
    };
    Code code;
    int row;       // 1-based, as a spreadsheet counts rows (a quoted line break stays in its row);
                   // for text that is not UTF-8, the line
    int line;      // 1-based line of the text, as a text editor counts them
    int limit = 0; // TooManyRows, TooManyFields: the limit passed
};

// How much a reader takes: what lies beyond is refused as soon as it is reached, so that no
// text holds more than that in memory.
struct CsvLimits {
    int rows = 1 << 30;
    int fields = 1 << 30; // in one row
};

QString DescribeEnglish(const CsvError& e);
QString DescribeJapanese(const CsvError& e);

// Reads UTF-8 text, with or without a byte-order mark. Fields are separated by commas and rows by
// CRLF, LF or CR; a field in double quotes may hold commas, line breaks and doubled quotes. A line
// break at the very end ends the last row and starts none.
// At most `limits` rows and fields in a row.
Result<CsvRows, CsvError> ParseCsv(const QByteArray& bytes, const CsvLimits& limits = {});

// UTF-8 with a byte-order mark, so that a spreadsheet reads the Japanese right; CRLF after every
// row; a field is quoted when it holds a comma, a quote or a line break, starts or ends with a
// space, or starts with U+FEFF (which a reader takes for a byte-order mark).
QByteArray WriteCsv(const CsvRows& rows);

} // namespace vn2
