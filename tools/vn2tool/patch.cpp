// Patches and edited dumps: every entry is checked against the file's kind and the editor's limits
// before any is applied, so a refused patch changes nothing. An entry equal to the file's value is
// no change.
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QRegularExpression>
#include <QScopeGuard>

#include "datafile/fieldrules.h"
#include "tool.h"

namespace vn2::tool {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const RecordSchema* sectionOf(const std::string& key) {
    for (RecordKind kind : RecordKinds)
        if (SchemaOf(kind).jsonName == key)
            return &SchemaOf(kind);
    return nullptr;
}

// "global, cities, knights, countries"
QString sectionNames() {
    QStringList names;
    for (RecordKind kind : RecordKinds)
        names << qs(SchemaOf(kind).jsonName);
    return names.join(QStringLiteral(", "));
}

// The first field of the record kind with the name: the field, or slot 0 of an array.
int firstField(const RecordSchema& s, const std::string& key) {
    for (std::size_t i = 0; i < s.fields.size(); ++i)
        if (s.fields[i].name == key)
            return static_cast<int>(i);
    return -1;
}

QString range(int min, int max) {
    return QStringLiteral("%1-%2").arg(min).arg(max);
}

// A JSON value as a refusal shows it, cut short when long.
QString shown(const Json& v) {
    switch (v.type()) {
    case Json::value_t::number_integer:
        return QString::number(v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return QString::number(v.get<std::uint64_t>());
    case Json::value_t::number_float: {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    case Json::value_t::string:
        return Clip(qs(v.dump(-1, ' ', false, Json::error_handler_t::replace)));
    case Json::value_t::boolean:
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::array:
        return QStringLiteral("an array");
    case Json::value_t::object:
        return QStringLiteral("an object");
    default:
        break;
    }
    return QStringLiteral("null");
}

// The number a record or slot key names: plain decimal digits without a leading zero. A number
// too large for an int comes back as INT_MAX, which no table reaches.
std::optional<int> keyNumber(const std::string& key) {
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]*)$"));
    const QString k = qs(key);
    if (!digits.match(k).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int n = k.toInt(&ok);
    return ok ? n : INT_MAX;
}

// Where an entry stands: `entry` names it in refusals ("knights.17"), `record` in change lines
// ("knights[17]"). A record given in a dump's array may repeat its read-only fields.
struct Where {
    QString entry;
    QString record;
    QString name;
    bool inDump = false;
    QString number = {}; // "KisiNo 18" for a knight

    Where member(const std::string& key) const {
        Where w = *this;
        w.entry = entry + u'.' + Clip(qs(key));
        return w;
    }
};

struct Change {
    int* target;
    int value;
};

class Checker {
    // A value of the record in hand, read and waiting for the rule book.
    struct Pending {
        Where where;
        QString label; // "Offence", "Item[5]"
        int field;
        int value;
        const Json* given;
    };

public:
    Checker(EditModel& model, bool valid) : m_(model), valid_(valid) {}

    void check(const Json& patch) {
        for (const auto& [key, v] : patch.items()) {
            if (key == "format")
                format(v);
            else if (key == "kind")
                kind(v);
            else if (key == "valid")
                validity(v);
            else if (const RecordSchema* s = sectionOf(key))
                section(*s, v);
            else
                refuse(Clip(qs(key)), QStringLiteral("unknown section (a patch has format, kind, "
                                                     "valid, %1)")
                                          .arg(sectionNames()));
        }
    }

    PatchOutcome apply() {
        namesAlike();
        PatchOutcome o;
        o.refusals = refusals_;
        if (!refusals_.isEmpty())
            return o;
        for (const Change& c : changes_)
            *c.target = c.value;
        for (const Rename& r : renames_)
            r.schema->name->at(m_, r.record) = r.name;
        o.changes = std::move(fieldChanges_);
        o.fieldsSet = fieldsSet_;
        return o;
    }

private:
    void refuse(const QString& entry, const QString& why) {
        // Within a knight's record the refusal names its 騎士No beside the patch's index.
        const QString about = about_.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(about_);
        refusals_ << entry + QLatin1String(": ") + why + about;
    }

    // The top-level members a dump carries: accepted when they say what the file is.
    void format(const Json& v) {
        if (!(v.is_number_integer() && v.get<std::int64_t>() == FormatVersion))
            refuse(QStringLiteral("format"),
                   QStringLiteral("%1 is not a format this vn2tool reads (it reads format %2)")
                       .arg(shown(v))
                       .arg(FormatVersion));
    }
    void kind(const Json& v) {
        const std::string_view k = KindName(m_.DataFileKind);
        if (!(v.is_string() && v.get<std::string>() == k))
            refuse(QStringLiteral("kind"),
                   QStringLiteral("the file is of kind \"%1\", the patch says %2")
                       .arg(qs(k), shown(v)));
    }
    void validity(const Json& v) {
        if (!(v.is_boolean() && v.get<bool>() == valid_))
            refuse(QStringLiteral("valid"),
                   QStringLiteral("read-only; the file's validity is %1, the patch says %2")
                       .arg(valid_ ? QStringLiteral("true") : QStringLiteral("false"), shown(v)));
    }

    // The whole number an entry gives, or a refusal: the rule book judges it once read.
    std::optional<int> integer(const QString& entry, const Json& v, int min, int max) {
        // Only a JSON integer, as documented: 300.0, 1e2 and 299.99999999999999999 are numbers
        // with a fraction or an exponent, which a double may have rounded.
        std::optional<double> d;
        if (v.is_number_unsigned())
            d = static_cast<double>(v.get<std::uint64_t>());
        else if (v.is_number_integer())
            d = static_cast<double>(v.get<std::int64_t>());
        if (!d) {
            refuse(entry, QStringLiteral("%1 is not an integer (allowed %2)")
                              .arg(v.is_number_float() ? qs(v.dump()) : shown(v), range(min, max)));
            return std::nullopt;
        }
        // Beyond an int no field reaches: outside every field's limits.
        if (*d < INT_MIN || *d > INT_MAX) {
            refuse(entry, QStringLiteral("%1 is outside %2").arg(shown(v), range(min, max)));
            return std::nullopt;
        }
        return static_cast<int>(*d);
    }

    void change(const Where& w, const QString& field, int* target, int value, bool counted) {
        if (*target == value)
            return;
        changes_.push_back({target, value});
        fieldChanges_.push_back(
            {w.record, w.name, field, QString::number(*target), QString::number(value), w.number});
        if (counted)
            ++fieldsSet_;
    }

    // A value for the rule book to judge with the rest of its record.
    void propose(const Where& w, const QString& field, int index, const Json& v) {
        const FieldSchema& f = m_schema->fields[static_cast<std::size_t>(index)];
        if (const auto value = integer(w.entry, v, f.min, f.max))
            pending_.push_back({w, field, index, *value, &v});
    }

    // The slots of an array field, `first` being the index of its slot 0.
    void slotValues(const Where& w, const Json& v, const RecordSchema& s, int first) {
        const FieldSchema& f0 = s.fields[static_cast<std::size_t>(first)];
        const auto N = static_cast<std::size_t>(f0.slotCount);
        const QString slotRange = range(0, f0.slotCount - 1);
        const QString field = qs(f0.name);
        auto slot = [&](const Where& sw, std::size_t j, const Json& value) {
            propose(sw, QStringLiteral("%1[%2]").arg(field).arg(j), first + static_cast<int>(j),
                    value);
        };
        if (v.is_array() && w.inDump) {
            if (v.size() > N) {
                refuse(w.entry,
                       QStringLiteral("%1 values for the slots %2").arg(v.size()).arg(slotRange));
                return;
            }
            for (std::size_t j = 0; j < v.size(); ++j)
                slot(w.member(std::to_string(j)), j, v[j]);
            return;
        }
        if (!v.is_object()) {
            refuse(w.entry,
                   QStringLiteral("expected an object keyed by slot (%1)%2")
                       .arg(slotRange, w.inDump ? QStringLiteral(", or an array") : QString()));
            return;
        }
        for (const auto& [key, value] : v.items()) {
            const Where sw = w.member(key);
            const auto j = keyNumber(key);
            if (!j || *j >= int(N)) {
                refuse(sw.entry, QStringLiteral("no such slot (slots %1)").arg(slotRange));
                continue;
            }
            slot(sw, static_cast<std::size_t>(*j), value);
        }
    }

    void readOnly(const QString& entry) {
        refuse(entry, QStringLiteral("read-only field; the editor never writes it"));
    }
    void unknown(const QString& entry) { refuse(entry, QStringLiteral("unknown field")); }

    // A read-only field: a dump may repeat the file's value, nothing may change it.
    // A name: the file's is no change; another renames the record, as the rule book allows.
    void rename(const RecordSchema& s, int n, const Where& w, const Json& v) {
        const QString current = s.recordName(m_, n);
        if (!v.is_string()) {
            refuse(w.entry, QStringLiteral("%1 is no name (a name is a text)").arg(shown(v)));
            return;
        }
        const QString proposed = QString::fromStdString(v.get<std::string>());
        if (proposed == current)
            return;
        const Verdict verdict =
            JudgeValue(s.kind, NameField, m_.DataFileKind, current, current, proposed);
        if (verdict.refused()) {
            refuse(w.entry, DescribeNameRefusal(verdict));
            return;
        }
        // A look-alike ("〜") is taken as the code page's own character ("～").
        const QString taken = std::get<QString>(verdict.value);
        if (taken == current)
            return;
        renames_.push_back({&s, n, taken, w.entry});
        fieldChanges_.push_back({w.record, w.name, qs(s.name->name),
                                 qs(Json(current.toStdString()).dump()),
                                 qs(Json(taken.toStdString()).dump())});
        ++fieldsSet_;
    }

    // Names find records: no two records of a kind alike once the patch's names are taken.
    void namesAlike() {
        for (const Rename& r : renames_) {
            int holders = 0;
            for (int k = 0; k < r.schema->recordCount(m_); ++k) {
                QString name = r.schema->recordName(m_, k);
                for (const Rename& other : renames_)
                    if (other.schema == r.schema && other.record == k)
                        name = other.name;
                holders += name == r.name ? 1 : 0;
            }
            if (holders > 1)
                refuse(r.entry, DescribeNameRefusal({RuleOutcome::Refused, Refusal::NameTaken, 0,
                                                     r.schema->name->bytes, r.name}));
        }
    }

    void unchanged(const Where& w, const Json& v, const Json& current) {
        if (!w.inDump)
            readOnly(w.entry);
        else if (v != current)
            refuse(w.entry, QStringLiteral("read-only field; the editor never writes it (the file "
                                           "has %1, the dump %2)")
                                .arg(shown(current), shown(v)));
    }

    template <class Each>
    void forRecords(const std::string& key, const Json& v, const QString& what,
                    const QString& whats, int count, Each each) {
        const QString section = qs(key);
        const QString have =
            count == 0 ? QStringLiteral("the file has none")
                       : QStringLiteral("the file has %1 %2").arg(whats, range(0, count - 1));
        const auto record = [&](int n, bool inDump) {
            return Where{QStringLiteral("%1.%2").arg(section).arg(n),
                         QStringLiteral("%1[%2]").arg(section).arg(n), QString(), inDump};
        };
        bool records = v.is_array();
        for (const Json& r : v.is_array() ? v : Json::array())
            records = records && r.is_object();
        if (records) {
            if (v.size() > std::size_t(count)) {
                refuse(section,
                       QStringLiteral("%1 records in the dump (%2)").arg(v.size()).arg(have));
                return;
            }
            for (std::size_t n = 0; n < v.size(); ++n)
                each(int(n), record(int(n), true), v[n]);
            return;
        }
        if (!v.is_object()) {
            refuse(section, QStringLiteral("expected an object keyed by %1 number (%2), or a "
                                           "dump's array of %1 objects")
                                .arg(what, have));
            return;
        }
        for (const auto& [number, fields] : v.items()) {
            const QString entry = section + u'.' + Clip(qs(number));
            const auto n = keyNumber(number);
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
            if (!fields.is_object()) {
                refuse(entry, QStringLiteral("expected an object of fields"));
                continue;
            }
            each(*n, record(*n, false), fields);
        }
    }

    void section(const RecordSchema& s, const Json& v) {
        const QString section = qs(s.jsonName);
        if (!s.presentIn(m_.DataFileKind)) {
            refuse(section,
                   QStringLiteral("scenario files have no %1")
                       .arg(s.capacity == 1 ? section + QStringLiteral(" fields") : section));
            return;
        }
        // A kind of one record is an object of fields, not a list of records.
        if (s.capacity == 1) {
            if (!v.is_object()) {
                refuse(section, QStringLiteral("expected an object of fields"));
                return;
            }
            record(s, 0, Where{section, section, QString(), true}, v);
            return;
        }
        // Of records that end at the first empty name only those before it exist for the editor.
        forRecords(
            std::string(s.jsonName), v, qs(s.recordWord), section, s.recordCount(m_),
            [this, &s](int n, const Where& w, const Json& fields) { record(s, n, w, fields); });
    }

    void record(const RecordSchema& s, int n, Where w, const Json& fields) {
        w.name = s.recordName(m_, n);
        w.number = RecordNumber(s, m_, n);
        about_ = w.number;
        const auto outside = qScopeGuard([this] { about_.clear(); });
        m_schema = &s;
        pending_.clear();
        for (const auto& [key, v] : fields.items()) {
            const Where fw = w.member(key);
            if (s.name && key == s.name->name) {
                rename(s, n, fw, v);
                continue;
            }
            const int i = firstField(s, key);
            if (i < 0) {
                unknown(fw.entry);
                continue;
            }
            const FieldSchema& f = s.fields[static_cast<std::size_t>(i)];
            if (!f.presentIn(m_.DataFileKind)) {
                refuse(fw.entry, QStringLiteral("scenario files have no %1")
                                     .arg(qs(f.what.empty() ? f.name : f.what)));
            } else if (f.slot >= 0) {
                slotValues(fw, v, s, i);
            } else if (!w.inDump && f.edit == Edit::ReadOnly) {
                // A patch names the fields it changes; only a dump repeats the others.
                readOnly(fw.entry);
            } else if (!w.inDump && f.edit == Edit::Derived) {
                refuse(fw.entry,
                       QStringLiteral("not set directly; %1").arg(derivedText(s.kind, f.name)));
            } else {
                propose(fw, qs(f.name), i, v);
            }
        }
        // The rule book judges the record's values together: a derived field in a dump may hold
        // what its source's new value gives.
        std::vector<ProposedValue> values;
        for (const Pending& p : pending_)
            values.push_back({p.field, p.value});
        const RecordVerdict judged = JudgeRecord(m_, m_, s.kind, n, values);
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            const Pending& p = pending_[k];
            const Verdict& verdict = judged.verdicts[k];
            const FieldSchema& f = s.fields[static_cast<std::size_t>(p.field)];
            if (verdict.changes())
                change(p.where, p.label, &f.at(m_, n), std::get<int>(verdict.value), true);
            else if (verdict.refused())
                refused(p, verdict, f, s.kind);
        }
        for (const auto& [to, value] : judged.derived) {
            const FieldSchema& f = s.fields[static_cast<std::size_t>(to)];
            change(w, qs(f.name), &f.at(m_, n), value, false);
        }
    }

    // The rule book's refusal in vn2tool's words.
    void refused(const Pending& p, const Verdict& v, const FieldSchema& f, RecordKind kind) {
        const Json current(std::get<int>(v.value));
        switch (v.reason) {
        case Refusal::OutOfLimits:
            refuse(p.where.entry,
                   QStringLiteral("%1 is outside %2").arg(shown(*p.given), range(v.min, v.max)));
            return;
        case Refusal::Derived:
            refuse(p.where.entry,
                   QStringLiteral("not set directly; %1").arg(derivedText(kind, f.name)));
            return;
        case Refusal::Locked:
            refuse(p.where.entry,
                   QStringLiteral("a file of this kind keeps this field; the editor never "
                                  "changes it there (the file has %1)")
                       .arg(shown(current)));
            return;
        default:
            unchanged(p.where, *p.given, current);
            return;
        }
    }

    // "a patch that sets Bougyodo sets it to Bougyodo / 100, at least 1"
    static QString derivedText(RecordKind kind, std::string_view field) {
        for (const DerivedRule& r : DerivedRules())
            if (r.kind == kind && r.to == field)
                return QStringLiteral("a patch that sets %1 sets it to %2")
                    .arg(qs(r.from), qs(r.description));
        return QStringLiteral("the editor derives it");
    }

    EditModel& m_;
    const RecordSchema* m_schema = nullptr;
    std::vector<Pending> pending_;
    QString about_; // the record in hand's number, for its refusals
    bool valid_;
    QStringList refusals_;
    std::vector<Change> changes_;
    struct Rename {
        const RecordSchema* schema;
        int record;
        QString name;
        QString entry;
    };
    std::vector<Rename> renames_;
    std::vector<FieldChange> fieldChanges_;
    int fieldsSet_ = 0;
};

} // namespace

QString RecordNumber(const RecordSchema& s, const EditModel& model, int record) {
    const int kisiNo = s.fieldIndex("KisiNo");
    if (kisiNo < 0)
        return QString();
    return QStringLiteral("KisiNo %1").arg(s.value(model, record, kisiNo));
}

PatchOutcome ApplyPatch(EditModel& model, bool valid, const Json& patch) {
    Checker checker(model, valid);
    checker.check(patch);
    return checker.apply();
}

QString ChangeLines(const std::vector<FieldChange>& changes) {
    QString text;
    QString shownRecord;
    for (const FieldChange& c : changes) {
        if (c.record != shownRecord && !c.recordName.isEmpty())
            text += QStringLiteral("%1 %2\n").arg(
                c.number.isEmpty() ? c.record : c.record + u' ' + c.number,
                qs(Json(c.recordName.toStdString())
                       .dump(-1, ' ', false, Json::error_handler_t::replace)));
        shownRecord = c.record;
        text += QStringLiteral("%1.%2: %3 -> %4\n").arg(c.record, c.field, c.before, c.after);
    }
    return text;
}

} // namespace vn2::tool
