// Patches: every entry is checked against the file's kind and the editor's limits before any is
// applied, so a refused patch changes nothing.
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include <QRegularExpression>

#include "tool.h"

namespace vn2::tool {

namespace {

bool named(std::string_view name, const QString& key) {
    return key == QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

template <class Record, std::size_t N>
const FieldDef<Record>* find(const std::array<FieldDef<Record>, N>& table, const QString& key) {
    for (const auto& f : table)
        if (named(f.name, key))
            return &f;
    return nullptr;
}

QString range(int min, int max) {
    return QStringLiteral("%1-%2").arg(min).arg(max);
}

// A JSON value as a refusal shows it.
QString shown(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::String:
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

// The number a record or slot key names: plain decimal digits without a leading zero. A number
// too large for an int comes back as INT_MAX, which no table reaches.
std::optional<int> keyNumber(const QString& key) {
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]*)$"));
    if (!digits.match(key).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int n = key.toInt(&ok);
    return ok ? n : INT_MAX;
}

struct Change {
    int* target;
    int value;
};

class Checker {
public:
    explicit Checker(EditModel& model) : m_(model), isSave_(LayoutOf(model.DataFileKind).isSave) {}

    void check(const QJsonObject& patch) {
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            const QString& section = it.key();
            if (section == QLatin1String("global"))
                global(it.value());
            else if (section == QLatin1String("cities"))
                forRecords(section, it.value(), QStringLiteral("city"), QStringLiteral("cities"),
                           CityCount,
                           [this](int n, const QString& entry, const QJsonObject& fields) {
                               city(m_.cities[static_cast<std::size_t>(n)], entry, fields);
                           });
            else if (section == QLatin1String("knights"))
                forRecords(section, it.value(), QStringLiteral("knight"), QStringLiteral("knights"),
                           KnightCount,
                           [this](int n, const QString& entry, const QJsonObject& fields) {
                               knight(m_.knights[static_cast<std::size_t>(n)], entry, fields);
                           });
            else if (section == QLatin1String("countries"))
                countries(section, it.value());
            else
                refuse(section,
                       QStringLiteral(
                           "unknown section (a patch has global, cities, knights, countries)"));
        }
    }

    PatchOutcome apply() {
        PatchOutcome o;
        o.refusals = refusals_;
        if (!refusals_.isEmpty())
            return o;
        for (const Change& c : changes_)
            *c.target = c.value;
        o.fieldsSet = fieldsSet_;
        return o;
    }

private:
    void refuse(const QString& entry, const QString& why) {
        refusals_ << entry + QLatin1String(": ") + why;
    }

    std::optional<int> integer(const QString& entry, const QJsonValue& v, int min, int max) {
        const double d = v.toDouble();
        if (!v.isDouble() || !std::isfinite(d) || std::trunc(d) != d) {
            refuse(
                entry,
                QStringLiteral("%1 is not an integer (allowed %2)").arg(shown(v), range(min, max)));
            return std::nullopt;
        }
        if (d < min || d > max) {
            refuse(entry, QStringLiteral("%1 is outside %2").arg(shown(v), range(min, max)));
            return std::nullopt;
        }
        return static_cast<int>(d);
    }

    // A scalar field; returns the value when it passed.
    std::optional<int> scalar(const QString& entry, const QJsonValue& v, int min, int max,
                              int* target) {
        const auto value = integer(entry, v, min, max);
        if (value) {
            changes_.push_back({target, *value});
            ++fieldsSet_;
        }
        return value;
    }

    template <class Record, std::size_t N>
    void slotValues(const QString& entry, const QJsonValue& v, const ArrayFieldDef<Record, N>& a,
                    Record& r) {
        const QString slotRange = range(0, int(N) - 1);
        if (!v.isObject()) {
            refuse(entry, QStringLiteral("expected an object keyed by slot (%1)").arg(slotRange));
            return;
        }
        const QJsonObject values = v.toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QString slotEntry = entry + u'.' + it.key();
            const auto j = keyNumber(it.key());
            if (!j || *j >= int(N)) {
                refuse(slotEntry, QStringLiteral("no such slot (slots %1)").arg(slotRange));
                continue;
            }
            scalar(slotEntry, it.value(), a.min, a.max,
                   &(r.*a.member)[static_cast<std::size_t>(*j)]);
        }
    }

    void readOnly(const QString& entry) {
        refuse(entry, QStringLiteral("read-only field; the editor never writes it"));
    }
    void unknown(const QString& entry) { refuse(entry, QStringLiteral("unknown field")); }

    template <class Record, std::size_t N>
    bool tableField(const std::array<FieldDef<Record>, N>& table, Record& r, const QString& entry,
                    const QString& key, const QJsonValue& v) {
        const FieldDef<Record>* f = find(table, key);
        if (!f)
            return false;
        if (f->edit == Edit::ReadOnly)
            readOnly(entry);
        else if (f->edit == Edit::Derived)
            refuse(entry, QStringLiteral("not set directly; a patch that sets Bougyodo sets it "
                                         "to Bougyodo / 100, at least 1"));
        else
            scalar(entry, v, f->min, f->max, &(r.*f->member));
        return true;
    }

    template <class Each>
    void forRecords(const QString& section, const QJsonValue& v, const QString& what,
                    const QString& whats, int count, Each each) {
        const QString have = QStringLiteral("the file has %1 %2").arg(whats, range(0, count - 1));
        if (!v.isObject()) {
            refuse(section,
                   QStringLiteral("expected an object keyed by %1 number (%2)").arg(what, have));
            return;
        }
        const QJsonObject records = v.toObject();
        for (auto it = records.begin(); it != records.end(); ++it) {
            const QString entry = section + u'.' + it.key();
            const auto n = keyNumber(it.key());
            if (!n) {
                refuse(entry, QStringLiteral("not a %1 number (%2)").arg(what, have));
                continue;
            }
            if (*n >= count) {
                refuse(entry, count == 0
                                  ? QStringLiteral("no such %1 (the file has none)").arg(what)
                                  : QStringLiteral("no such %1 (%2)").arg(what, have));
                continue;
            }
            if (!it.value().isObject()) {
                refuse(entry, QStringLiteral("expected an object of fields"));
                continue;
            }
            each(*n, entry, it.value().toObject());
        }
    }

    void global(const QJsonValue& v) {
        const QString section = QStringLiteral("global");
        if (!isSave_) {
            refuse(section, QStringLiteral("scenario files have no global fields"));
            return;
        }
        if (!v.isObject()) {
            refuse(section, QStringLiteral("expected an object of fields"));
            return;
        }
        const QJsonObject fields = v.toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const QString entry = section + u'.' + it.key();
            if (!tableField(GlobalFields, m_.global, entry, it.key(), it.value()))
                unknown(entry);
        }
    }

    void knight(Knight& k, const QString& entry, const QJsonObject& fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const QString e = entry + u'.' + it.key();
            if (named(KnightName.name, it.key()))
                readOnly(e);
            else if (!tableField(KnightFields, k, e, it.key(), it.value()))
                unknown(e);
        }
    }

    void city(City& c, const QString& entry, const QJsonObject& fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const QString e = entry + u'.' + it.key();
            if (named(CityName.name, it.key())) {
                readOnly(e);
            } else if (named(CityKisiNo.name, it.key())) {
                if (isSave_)
                    slotValues(e, it.value(), CityKisiNo, c);
                else
                    refuse(e, QStringLiteral("scenario files have no affiliated knight numbers"));
            } else if (named(FieldOf(CityFields, &City::Bougyodo).name, it.key())) {
                const FieldDef<City>& f = FieldOf(CityFields, &City::Bougyodo);
                // The city page shows the scale derived from the defence, and stores what it shows.
                if (const auto v = scalar(e, it.value(), f.min, f.max, &c.Bougyodo))
                    changes_.push_back({&c.Kibo, ScaleFromDefence(*v)});
            } else if (!tableField(CityFields, c, e, it.key(), it.value())) {
                unknown(e);
            }
        }
    }

    void countries(const QString& section, const QJsonValue& v) {
        if (!isSave_) {
            refuse(section, QStringLiteral("scenario files have no countries"));
            return;
        }
        // Only the countries before the first empty name exist for the editor.
        forRecords(section, v, QStringLiteral("country"), QStringLiteral("countries"),
                   m_.countryCount, [this](int n, const QString& entry, const QJsonObject& fields) {
                       country(m_.countries[static_cast<std::size_t>(n)], entry, fields);
                   });
    }

    void country(Country& c, const QString& entry, const QJsonObject& fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const QString e = entry + u'.' + it.key();
            if (named(CountryName.name, it.key()))
                readOnly(e);
            else if (named(CountryItems.name, it.key()))
                slotValues(e, it.value(), CountryItems, c);
            else if (named(CountryNaiseiF.name, it.key()))
                scalar(e, it.value(), CountryNaiseiF.min, CountryNaiseiF.max, &c.NaiseiF);
            else
                unknown(e);
        }
    }

    EditModel& m_;
    bool isSave_;
    QStringList refusals_;
    std::vector<Change> changes_;
    int fieldsSet_ = 0;
};

} // namespace

PatchOutcome ApplyPatch(EditModel& model, const QJsonObject& patch) {
    Checker checker(model);
    checker.check(patch);
    return checker.apply();
}

} // namespace vn2::tool
