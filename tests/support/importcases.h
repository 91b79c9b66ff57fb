// The tables a player brings back from a spreadsheet, as cases that the CSV reader, vn2tool and
// the table window each walk: every case starts from the knights of a file of
// MakePlausibleModel(Save) exported with their codes, and either changes one field or is refused
// at one place.
#pragma once

// The schema before csv.h: Result's Status would be shadowed by the pick source of that name.
#include "datafile/tablecsv.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include "datafile/csv.h"

namespace vn2::test {

struct ImportCase {
    const char* name;
    std::function<void(EditModel&)> prepare;  // the file before the export; may be empty
    std::function<QByteArray(CsvRows&)> edit; // from the exported rows to the bytes read back
    // Accepted: the one field that changes. Refused: field empty, and where it is refused.
    int record = -1;
    QString field;
    int value = 0;
    QString english;  // "row 23, column Class"
    QString japanese; // "23行目、列「Class」"
};

// The file row of a knight in the exported table, two header rows before it; and its index in
// the rows.
constexpr int RowOfKnight(int knight) {
    return knight + 3;
}

inline void SetCell(CsvRows& rows, int knight, const QString& column, const QString& text) {
    const qsizetype c = rows[0].indexOf(column);
    if (c < 0)
        qFatal("no column %s", qPrintable(column));
    rows[static_cast<std::size_t>(RowOfKnight(knight) - 1)][c] = text;
}

inline std::vector<ImportCase> ImportCases() {
    using Rows = CsvRows;
    const auto utf8 = [](Rows& r) { return WriteCsv(r); };
    const auto cp932 = [](Rows& r) { return WriteCsv(r, CsvEncoding::Cp932).value(); };
    const auto withCell = [](int knight, const char* column, QString text, auto write) {
        return [=](Rows& r) {
            SetCell(r, knight, QString::fromLatin1(column), text);
            return write(r);
        };
    };
    std::vector<ImportCase> cases;
    const auto accepted = [&](const char* name, std::function<QByteArray(Rows&)> edit,
                              const char* field, int value,
                              std::function<void(EditModel&)> prepare = {}) {
        cases.push_back({name, prepare, edit, 20, QString::fromLatin1(field), value, {}, {}});
    };
    const auto refused = [&](const char* name, std::function<QByteArray(Rows&)> edit,
                             const QString& english, const QString& japanese,
                             std::function<void(EditModel&)> prepare = {}) {
        cases.push_back({name, prepare, edit, -1, {}, 0, english, japanese});
    };
    // Knight 20 of the plausible model: Offence 40, Class 20, Syozoku 0, Syozai 20.
    accepted("UTF-8 with a byte-order mark", withCell(20, "Offence", "300", utf8), "Offence", 300);
    accepted("UTF-8 without one",
             withCell(20, "Offence", "300", [](Rows& r) { return WriteCsv(r).mid(3); }), "Offence",
             300);
    accepted("Shift_JIS", withCell(20, "Offence", "300", cp932), "Offence", 300);
    refused(
        "bytes neither UTF-8 nor Shift_JIS",
        [](Rows& r) {
            QByteArray bytes = WriteCsv(r, CsvEncoding::Cp932).value();
            // 騎士20 in Shift_JIS, its second character cut after its first byte.
            const QByteArray sjis("\r\n20,\x8B\x52\x8E\x6D"
                                  "20,");
            if (!bytes.contains(sjis))
                qFatal("no knight 20 in the table");
            bytes.replace(sjis, QByteArray("\r\n20,\x8B\x52\x8E"
                                           "20,"));
            return bytes;
        },
        QStringLiteral("row 23, column 2"), QStringLiteral("23行目、2列目"));
    accepted(
        "empty columns a spreadsheet adds at each row's end",
        [](Rows& r) {
            SetCell(r, 20, QStringLiteral("Offence"), QStringLiteral("300"));
            for (QStringList& row : r)
                row << QString() << QString() << QString();
            return WriteCsv(r);
        },
        "Offence", 300);
    accepted(
        "an empty column without a header between others",
        [](Rows& r) {
            SetCell(r, 20, QStringLiteral("Offence"), QStringLiteral("300"));
            for (QStringList& row : r)
                row.insert(5, QString());
            return WriteCsv(r);
        },
        "Offence", 300);
    refused(
        "a value in a column without a header",
        [](Rows& r) {
            for (QStringList& row : r)
                row << QString();
            r[static_cast<std::size_t>(RowOfKnight(20) - 1)].last() = QStringLiteral("x");
            return WriteCsv(r);
        },
        QStringLiteral("row 23, column 25"), QStringLiteral("23行目、25列目"));
    accepted(
        "No last, the name left out, a field first",
        [](Rows& r) {
            SetCell(r, 20, QStringLiteral("Offence"), QStringLiteral("300"));
            for (QStringList& row : r) {
                const QString offence = row.takeAt(9);
                row.move(0, row.size() - 1); // No
                row.removeAt(0);             // Name
                row.prepend(offence);
            }
            return WriteCsv(r, CsvEncoding::Cp932).value();
        },
        "Offence", 300);
    accepted("full-width digits", withCell(20, "Offence", QStringLiteral("３００"), cp932),
             "Offence", 300);
    accepted("a full-width plus sign", withCell(20, "Offence", QStringLiteral("＋３００"), utf8),
             "Offence", 300);
    refused("full-width digits of a fraction",
            withCell(20, "Offence", QStringLiteral("３．５"), utf8),
            QStringLiteral("row 23, column Offence"), QStringLiteral("23行目、列「Offence」"));
    accepted("a pick list's code", withCell(20, "Class", "2", cp932), "Class", 2);
    accepted("a pick list's entry", withCell(20, "Class", QStringLiteral("プリースト"), cp932),
             "Class", 2);
    accepted("an entry with its code",
             withCell(20, "Syozoku", QStringLiteral("04:神聖国家マイザリオン"), utf8), "Syozoku",
             4);
    accepted("an entry without its code",
             withCell(20, "Syozoku", QStringLiteral("神聖国家マイザリオン"), cp932), "Syozoku", 4);
    accepted("a city by its name, as the file names it",
             withCell(20, "Syozai", QStringLiteral("都市5"), utf8), "Syozai", 5);
    refused("a text no entry has", withCell(20, "Class", QStringLiteral("勇者"), utf8),
            QStringLiteral("row 23, column Class"), QStringLiteral("23行目、列「Class」"));
    // Cities 3 and 4 share a name: the name alone could be either.
    const auto twins = [](EditModel& m) { m.cities[4].CityName = m.cities[3].CityName; };
    refused("a city name that two cities have",
            withCell(20, "Syozai", QStringLiteral("都市3"), utf8),
            QStringLiteral("row 23, column Syozai"), QStringLiteral("23行目、列「Syozai」"), twins);
    accepted("one of the two by its whole entry",
             withCell(20, "Syozai", QStringLiteral("04:都市3"), utf8), "Syozai", 4, twins);
    accepted(
        "a name with the mark that keeps a spreadsheet from running it",
        [](Rows& r) {
            SetCell(r, 20, QStringLiteral("Offence"), QStringLiteral("300"));
            SetCell(r, 20, QStringLiteral("Name"), QStringLiteral("'騎士20"));
            return WriteCsv(r);
        },
        "Offence", 300);
    // What spreadsheets leave below a full table, or put above it.
    accepted("a blank row after the whole table",
             withCell(20, "Offence", "300", [](Rows& r) { return WriteCsv(r) + "\r\n"; }),
             "Offence", 300);
    accepted("two rows of commas after the table",
             withCell(20, "Offence", "300",
                      [](Rows& r) {
                          r.push_back(QStringList(5, QString()));
                          r.push_back(QStringList(30, QString()));
                          return WriteCsv(r, CsvEncoding::Cp932).value();
                      }),
             "Offence", 300);
    accepted(
        "Excel's sep= first line",
        withCell(20, "Offence", "300",
                 [](Rows& r) { return "sep=,\r\n" + WriteCsv(r, CsvEncoding::Cp932).value(); }),
        "Offence", 300);
    // A city name ending in a blank, full-width or not: its entry as written.
    const auto harbour = [](EditModel& m) {
        m.cities[5].CityName = QStringLiteral("港町\u3000");
        m.cities[6].CityName = QStringLiteral("港町 ");
    };
    accepted("a city's entry ending in a full-width blank",
             withCell(20, "Syozai", QStringLiteral("05:港町\u3000"), cp932), "Syozai", 5, harbour);
    accepted("a city's name ending in a blank",
             withCell(20, "Syozai", QStringLiteral("港町 "), utf8), "Syozai", 6, harbour);
    refused(
        "a header of no table",
        [](Rows& r) {
            r[0] =
                QStringList{QStringLiteral("No"), QStringLiteral("Nom"), QStringLiteral("Force")};
            r.resize(2);
            return WriteCsv(r);
        },
        QStringLiteral("row 1"), QStringLiteral("1行目"));
    refused(
        "a header of two tables",
        [](Rows& r) {
            r[0][r[0].indexOf(QStringLiteral("Unn"))] = QStringLiteral("CitySyozoku");
            return WriteCsv(r);
        },
        QStringLiteral("row 1"), QStringLiteral("1行目"));
    return cases;
}

} // namespace vn2::test
