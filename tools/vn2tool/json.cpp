// Strict JSON in: the parser refuses anything outside RFC 8259, and duplicate member names, which
// would let one entry of a patch silently hide another.
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "tool.h"

namespace vn2::tool {

namespace {

// The end of an offending text is where the parser stopped, so a long one keeps its end.
QString clipFront(const QString& text, qsizetype max) {
    if (text.size() <= max)
        return text;
    return QStringLiteral("...") + text.right(max - 3);
}

// The parser's reason without its prefix and position, the text it last read cut short.
QString reason(const std::string& what) {
    QString why = QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()));
    const qsizetype column = why.indexOf(QLatin1String(", column "));
    if (column >= 0) {
        const qsizetype colon = why.indexOf(QLatin1String(": "), column);
        if (colon >= 0)
            why = why.mid(colon + 2);
    }
    const QString lastRead = QStringLiteral("last read: '");
    const qsizetype start = why.indexOf(lastRead);
    if (start >= 0) {
        const qsizetype from = start + lastRead.size();
        qsizetype end = why.indexOf(QLatin1String("'; expected"), from);
        if (end < 0)
            end = why.lastIndexOf(u'\'');
        if (end >= from)
            why = why.left(from) + clipFront(why.mid(from, end - from), 80) + why.mid(end);
    }
    return why;
}

} // namespace

QString Clip(const QString& raw, qsizetype max) {
    const QString text = Escaped(raw);
    if (text.size() <= max)
        return text;
    return text.left(max - 3) + QStringLiteral("...");
}

namespace {

// Builds the parsed value without recursion, one container at a time, and stops at the first
// fault: a duplicate member name, nesting deeper than MaxJsonDepth, or what the parser refuses.
class Builder : public nlohmann::json_sax<Json> {
public:
    Json root;
    QString fault;            // empty while all is well
    std::size_t position = 0; // bytes read when the parser found the fault
    bool positioned = false;  // the parser found it, not the builder

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        if (!names_.back().insert(k).second) {
            fault = QStringLiteral("the member name \"%1\" appears twice in one object")
                        .arg(Clip(QString::fromStdString(k)));
            return false;
        }
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        names_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return end_object(); }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        position = at;
        positioned = true;
        // A number too large for a double (1e400) is refused as the parser reads it.
        if (e.id == 406)
            fault = QStringLiteral("number out of range: %1")
                        .arg(Clip(QString::fromUtf8(token.data(), qsizetype(token.size()))));
        else
            fault = reason(e.what());
        return false;
    }

private:
    template <class V> bool put(V&& v) {
        if (open_.empty()) {
            root = Json(std::forward<V>(v));
            last_ = &root;
        } else if (open_.back()->is_array()) {
            open_.back()->emplace_back(std::forward<V>(v));
            last_ = &open_.back()->back();
        } else {
            // Appended, not looked up: the object's own lookup walks every member, which made
            // an object of many members quadratic. The key check above already refused repeats.
            auto& members = open_.back()->get_ref<Json::object_t&>();
            static_cast<Json::object_t::Container&>(members).emplace_back(std::move(key_),
                                                                          Json(std::forward<V>(v)));
            last_ = &members.back().second;
        }
        return true;
    }
    bool open(Json container) {
        if (open_.size() >= std::size_t(MaxJsonDepth)) {
            fault = QStringLiteral("nested deeper than %1 levels").arg(MaxJsonDepth);
            return false;
        }
        put(std::move(container));
        open_.push_back(last_);
        names_.emplace_back();
        return true;
    }

    std::vector<Json*> open_; // the containers being read, outermost first
    // The member names of each (none for arrays), hashed: looked up once per member.
    std::vector<std::unordered_set<std::string>> names_;
    std::string key_;
    Json* last_ = nullptr;
};

} // namespace

std::optional<Json> ParseJson(const QByteArray& text, QString* why) {
    const auto refuse = [&](qsizetype at, const QString& fault) {
        // The position of the last byte read, as line and column, counted from 1.
        at = qBound<qsizetype>(0, at, text.size());
        const QByteArrayView before(text.constData(), at);
        const qsizetype lastBreak = before.lastIndexOf('\n');
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = at - lastBreak;
        if (why)
            *why = QStringLiteral("malformed JSON at line %1, column %2: %3")
                       .arg(line)
                       .arg(column)
                       .arg(fault);
        return std::nullopt;
    };
    // The parser takes a NUL byte for the end of the input; JSON has no place for one.
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        return refuse(nul, QStringLiteral("a NUL byte"));
    Builder built;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.cbegin(), text.cend(), &built);
    } catch (const Json::exception& e) {
        built.fault = reason(e.what());
    } catch (const std::bad_alloc&) {
        built.fault = QStringLiteral("too large to hold in memory");
    }
    if (parsed && built.fault.isEmpty())
        return std::move(built.root);
    if (built.positioned)
        return refuse(qsizetype(built.position) - 1, built.fault);
    if (why)
        *why = QStringLiteral("malformed JSON: %1")
                   .arg(built.fault.isEmpty() ? QStringLiteral("not JSON") : built.fault);
    return std::nullopt;
}

} // namespace vn2::tool
