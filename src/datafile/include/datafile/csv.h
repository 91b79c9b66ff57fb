// Comma-separated text as spreadsheets write it: reading and writing rows of fields, in UTF-8 or
// in code page 932 (Shift_JIS), which Japanese spreadsheets write by default.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

#include "datafile/result.h"

namespace vn2 {

using CsvRows = std::vector<QStringList>;

enum class CsvEncoding {
    Utf8,  // with a byte-order mark when written
    Cp932, // code page 932 through the converter of the game's names ("windows-31j")
};

struct CsvError {
    enum class Code {
        NotUtf8,        // a byte sequence that is not UTF-8, after a UTF-8 byte-order mark
        NotCp932,       // a byte sequence that is not code page 932, in text read as such
        NotText,        // a byte sequence that is neither UTF-8 nor code page 932
        QuoteInField,   // a double quote inside a field that does not start with one
        TextAfterQuote, // something other than a comma or a line break after a closing quote
        UnclosedQuote,  // a quoted field still open at the end of the text
        TooManyRows,    // more rows than the reader allows (CsvLimits::rows): `limit`
        TooManyFields,  // a row with more fields than the reader allows: `limit`
        TwoReadings,    // text without a byte-order mark that is valid UTF-8 and valid code
                        // page 932, with another text each way: `utf8` and `cp932` hold the
                        // first cell that differs (at row and column)
    };
    Code code;
    int row;        // 1-based, as a spreadsheet counts rows (a quoted line break stays in its row)
    int line;       // 1-based line of the text, as a text editor counts them
    int column = 0; // NotUtf8, NotText: the 1-based column of the field that holds the bytes
    int limit = 0;  // TooManyRows, TooManyFields: the limit passed
    QString utf8 = {};  // TwoReadings: the cell read as UTF-8
    QString cp932 = {}; // and as code page 932
};

// How much a reader takes: what lies beyond is refused as soon as it is reached, so that no
// text holds more than that in memory. Rows that hold nothing count apart, against the same
// bound.
struct CsvLimits {
    int rows = 1 << 30;
    int fields = 1 << 30; // in one row
};

// Where and what, in the interface's language: "3行目: ..." ("row 3: ..." in English).
QString Describe(const CsvError& e);

// Reads text with a UTF-8 byte-order mark as UTF-8; text that is UTF-8 throughout and not code
// page 932 (or is the same text both ways) as UTF-8; any other text as code page 932, strictly:
// bytes that are neither are refused with the row and column of their field. Text that reads
// validly both ways with another text each way is refused (TwoReadings) unless `assumed` says
// how to read it. Excel's first line "sep=," is no row. Fields are separated by commas and rows
// by CRLF, LF or CR; a field in double quotes may hold commas, line breaks and doubled quotes. A
// line break at the very end ends the last row and starts none. At most `limits` rows and fields
// in a row. `found`, when given, says how the text was read.
Result<CsvRows, CsvError> ParseCsv(const QByteArray& bytes, const CsvLimits& limits = {},
                                   CsvEncoding* found = nullptr,
                                   std::optional<CsvEncoding> assumed = std::nullopt);
Result<CsvRows, CsvError> ParseCsv(const QByteArray& bytes, CsvEncoding* found);

// A field that code page 932 cannot hold.
struct CsvUnencodable {
    int row;    // 1-based
    int column; // 1-based
    QString field;
    QString character; // the first character of it that the code page lacks
};

// Where and what, in the interface's language.
QString Describe(const CsvUnencodable& e);

// UTF-8 with a byte-order mark, so that a spreadsheet reads the Japanese right; CRLF after every
// row; a field is quoted when it holds a comma, a quote or a line break, starts or ends with a
// space, or starts with U+FEFF (which a reader takes for a byte-order mark).
QByteArray WriteCsv(const CsvRows& rows);
// The same in either encoding; code page 932 without a byte-order mark, refused when a field
// holds a character that the code page lacks.
Result<QByteArray, CsvUnencodable> WriteCsv(const CsvRows& rows, CsvEncoding encoding);

} // namespace vn2
