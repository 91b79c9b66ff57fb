// Strict JSON in: the parser refuses anything outside RFC 8259, and duplicate member names, which
// would let one entry of a patch silently hide another.
#include <set>
#include <string>
#include <vector>

#include "tool.h"

namespace vn2::tool {

namespace {

struct DuplicateName {
    std::string name;
};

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

QString Clip(const QString& text, qsizetype max) {
    if (text.size() <= max)
        return text;
    return text.left(max - 3) + QStringLiteral("...");
}

std::optional<Json> ParseJson(const QByteArray& text, QString* why) {
    // One set of member names for each object being read.
    std::vector<std::set<std::string>> names;
    const Json::parser_callback_t unique = [&names](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
            names.emplace_back();
            break;
        case Json::parse_event_t::object_end:
            names.pop_back();
            break;
        case Json::parse_event_t::key:
            if (!names.back().insert(parsed.get<std::string>()).second)
                throw DuplicateName{parsed.get<std::string>()};
            break;
        default:
            break;
        }
        return true;
    };
    try {
        return Json::parse(text.cbegin(), text.cend(), unique);
    } catch (const Json::parse_error& e) {
        // The position of the last byte read, as line and column, counted from 1.
        const qsizetype at = qBound<qsizetype>(0, static_cast<qsizetype>(e.byte) - 1, text.size());
        const QByteArrayView before(text.constData(), at);
        const qsizetype lastBreak = before.lastIndexOf('\n');
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = at - lastBreak;
        if (why)
            *why = QStringLiteral("malformed JSON at line %1, column %2: %3")
                       .arg(line)
                       .arg(column)
                       .arg(reason(e.what()));
    } catch (const DuplicateName& d) {
        if (why)
            *why = QStringLiteral("malformed JSON: the member name \"%1\" appears twice in one "
                                  "object")
                       .arg(Clip(QString::fromStdString(d.name)));
    }
    return std::nullopt;
}

} // namespace vn2::tool
