// Helpers of the vn2tool tests: running commands in-process, and putting values into file bytes
// at the places the layout tables give.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTextStream>

#include "datafile/layout.h"
#include "datafile/sample.h"
#include "tool.h"

namespace vn2test {

using namespace vn2;

// Runs the tool inside the test process and gives the tests one way of naming a field, such as
// "knights.17.Offence", for both file bytes and JSON output. spotOf turns such an entry into an
// offset and a width through the layout tables, and poke uses it to write values into a file
// image. at follows the same entry through a JSON dump, so a test can put a value in under one
// name and look it up again under the same name.
struct Ran {
    int status = -1;
    QString out;
    QString err;
};

inline Ran run(const QStringList& args) {
    Ran r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = tool::Run(args, out, err);
    // The streams buffer their text, so without the flush the returned strings could lack the end
    // of the output.
    out.flush();
    err.flush();
    return r;
}

// Gives an empty array both for an empty file and for one that cannot be opened.
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QString text(std::string_view s) {
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

template <class Record, std::size_t N>
QStringList fieldNames(const std::array<FieldDef<Record>, N>& table) {
    QStringList names;
    for (const auto& f : table)
        names << text(f.name);
    return names;
}

// Returns a pointer into the table itself, or null when no name matches exactly.
template <class Record, std::size_t N>
const FieldDef<Record>* findField(const std::array<FieldDef<Record>, N>& table,
                                  const QString& name) {
    for (const auto& f : table)
        if (text(f.name) == name)
            return &f;
    return nullptr;
}

// Where an entry ("knights.17.Offence", "countries.2.Item.5", "global.0.MM") lies in a file of
// the kind, found through the layout tables.
struct Spot {
    qint64 offset = -1;
    Width width = Width::U8;
};

// A missing number counts as 0, because value() gives an empty string beyond the end of the list:
// "countries.2.Item" means slot 0. A group or field that does not exist ends the program, so a
// typing error in a test cannot pass as offset -1.
inline Spot spotOf(DataFileKind kind, const QString& entry) {
    const QStringList p = entry.split(u'.');
    const KindLayout layout = LayoutOf(kind);
    const int n = p.value(1).toInt();
    const QString& field = p.value(2);
    const int slot = p.value(3).toInt();
    auto at = [](Placement pl, int i) { return pl.base + qint64(i) * pl.stride; };
    if (p[0] == u"global") {
        if (const auto* f = findField(GlobalFields, field))
            return {f->k, f->width};
    } else if (p[0] == u"knights") {
        // A knight's field may lie at different places in a save and in a scenario, so its offset
        // is asked for by file kind.
        if (const auto* f = findField(KnightFields, field))
            return {at(layout.knights, n) + f->offsetFor(layout.isSave), f->width};
    } else if (p[0] == u"cities") {
        // The array of knight numbers is described apart from the single fields, so it is tried
        // first and its slot added in steps.
        if (field == text(CityKisiNo.name))
            return {at(layout.cities, n) + CityKisiNo.k + slot * CityKisiNo.step, CityKisiNo.width};
        if (const auto* f = findField(CityFields, field))
            return {at(layout.cities, n) + f->k, f->width};
    } else if (p[0] == u"countries") {
        if (field == text(CountryItems.name))
            return {at(layout.countries, n) + CountryItems.k + slot * CountryItems.step,
                    CountryItems.width};
        if (field == text(CountryNaiseiF.name))
            return {at(layout.countries, n) + CountryNaiseiF.k, CountryNaiseiF.width};
    }
    qFatal("test entry %s names no field", qPrintable(entry));
    return {};
}

// Puts "entry=value; entry=value" into file bytes the way the file stores each field.
inline void poke(QByteArray& bytes, DataFileKind kind, const QString& list) {
    // Empty parts are skipped, so a semicolon at the end does no harm. Spaces are trimmed around
    // an entry but not before its equals sign, where they would become part of the field name.
    for (const QString& item : list.split(u';', Qt::SkipEmptyParts)) {
        const QStringList kv = item.trimmed().split(u'=');
        const Spot s = spotOf(kind, kv[0]);
        const int v = kv[1].toInt();
        switch (s.width) {
        case Width::U8:
            bytes[s.offset] = char(v);
            break;
        case Width::S16:
        case Width::U16:
            // Signed and unsigned values share this branch, as their low 16 bits are the same: -1
            // and 65535 both give FF FF.
            bytes[s.offset] = char(v & 0xFF);
            bytes[s.offset + 1] = char((v >> 8) & 0xFF);
            break;
        case Width::Flag4:
            // A set flag is four bytes of FF. Any other value leaves the bytes as they are.
            if (v == 1)
                bytes.replace(s.offset, 4, QByteArray(4, '\xFF'));
            break;
        }
    }
}

inline QString fileName(DataFileKind kind) {
    return SampleFileName(kind);
}

inline QJsonValue at(const QJsonObject& dump, const QString& entry) {
    const QStringList p = entry.split(u'.');
    // The global values form a single object and not a list, so the number in the entry is passed
    // over.
    if (p[0] == u"global")
        return dump[QStringLiteral("global")][p[2]];
    // A record or key that is absent gives an undefined value rather than a failure, which a test
    // can compare against.
    QJsonValue v = dump[p[0]].toArray().at(p[1].toInt())[p[2]];
    if (p.size() > 3)
        v = v.toArray().at(p[3].toInt());
    return v;
}

} // namespace vn2test
