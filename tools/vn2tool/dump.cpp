// The dump: the model as JSON, keys in the order of the field tables, one record per line.
#include <string_view>

#include "tool.h"

namespace vn2::tool {

namespace {

QString quoted(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString key(std::string_view name) {
    return quoted(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

template <std::size_t N> QString list(const std::array<int, N>& values) {
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(N));
    for (int v : values)
        parts << QString::number(v);
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

class Object {
public:
    void add(std::string_view name, const QString& jsonValue) {
        parts_ << key(name) + QLatin1String(": ") + jsonValue;
    }
    void add(std::string_view name, int v) { add(name, QString::number(v)); }
    template <class Record> void add(const NameDef<Record>& n, const Record& r) {
        add(n.name, quoted(r.*n.member));
    }
    template <class Record, std::size_t N>
    void add(const std::array<FieldDef<Record>, N>& table, const Record& r) {
        for (const auto& f : table)
            add(f.name, r.*f.member);
    }
    template <class Record, std::size_t N>
    void add(const ArrayFieldDef<Record, N>& a, const Record& r) {
        add(a.name, list(r.*a.member));
    }
    QString text() const {
        return QLatin1Char('{') + parts_.join(QLatin1String(", ")) + QLatin1Char('}');
    }
    // One member a line, for the top level.
    QString block() const {
        return QLatin1String("{\n  ") + parts_.join(QLatin1String(",\n  ")) +
               QLatin1String("\n}\n");
    }

private:
    QStringList parts_;
};

QString records(const QStringList& lines) {
    if (lines.isEmpty())
        return QStringLiteral("[]");
    return QLatin1String("[\n    ") + lines.join(QLatin1String(",\n    ")) + QLatin1String("\n  ]");
}

} // namespace

QString DumpJson(const EditModel& model, bool valid) {
    const bool isSave = LayoutOf(model.DataFileKind).isSave;
    const std::string_view kind = KindName(model.DataFileKind);
    Object top;
    top.add("kind", quoted(QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size()))));
    top.add("valid", valid ? QStringLiteral("true") : QStringLiteral("false"));
    if (isSave) {
        Object g;
        g.add(GlobalFields, model.global);
        top.add("global", g.text());
    }

    QStringList lines;
    for (const City& c : model.cities) {
        Object o;
        o.add(CityName, c);
        o.add(CityFields, c);
        if (isSave)
            o.add(CityKisiNo, c);
        lines << o.text();
    }
    top.add("cities", records(lines));

    lines.clear();
    for (const Knight& k : model.knights) {
        Object o;
        o.add(KnightName, k);
        o.add(KnightFields, k);
        lines << o.text();
    }
    top.add("knights", records(lines));

    if (isSave) {
        lines.clear();
        for (int n = 0; n < model.countryCount; ++n) {
            const Country& c = model.countries[static_cast<std::size_t>(n)];
            Object o;
            o.add(CountryName, c);
            o.add(CountryItems, c);
            o.add(CountryNaiseiF.name, c.NaiseiF);
            lines << o.text();
        }
        top.add("countries", records(lines));
    }

    return top.block();
}

} // namespace vn2::tool
