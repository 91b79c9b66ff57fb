// vn2tool's commands: dump, apply, sample and help, each reporting through its output streams.
#include <memory>
#include <optional>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include "datafile/datafile.h"
#include "datafile/sample.h"
#include "tool.h"

namespace vn2::tool {

namespace {

constexpr const char* Usage =
    "usage: vn2tool dump FILE | vn2tool apply FILE PATCH.json | vn2tool sample DIR | "
    "vn2tool --help";

QString latin(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

int usageError(QTextStream& err, const QString& why) {
    err << "vn2tool: " << why << '\n' << Usage << '\n';
    return ExitFailure;
}

// Reads the file as the editor does: the kind from the markers of its full path. The value is
// the validity rule; none after an error, which has been reported.
std::optional<bool> load(EditModel& model, const QString& path, QTextStream& err) {
    const QString full = QFileInfo(path).absoluteFilePath();
    const auto kind = RecogniseKind(full);
    if (!kind) {
        err << path
            << ": not a data file: its path contains none of \"SceDat1\", \"SceDat2\", \"Dinar\"\n";
        return std::nullopt;
    }
    const Result<bool> read = ReadDataFile(model, full, *kind);
    if (!read) {
        err << DescribeEnglish(read.error()) << '\n';
        return std::nullopt;
    }
    model.FilePath = full;
    return read.value();
}

int dump(const QString& path, QTextStream& out, QTextStream& err) {
    auto model = std::make_unique<EditModel>();
    const auto valid = load(*model, path, err);
    if (!valid)
        return ExitFailure;
    out << DumpJson(*model, *valid);
    return ExitOk;
}

// The patch as a JSON object; none after an error, which has been reported on one line.
std::optional<QJsonObject> readPatch(const QString& path, QTextStream& err) {
    const auto fail = [&](const QString& why) {
        err << path << ": " << why << "; nothing was written\n";
        return std::nullopt;
    };
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("no such file"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open the patch (%1)").arg(f.errorString()));
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(QStringLiteral("malformed JSON at byte %1: %2")
                        .arg(parse.offset)
                        .arg(parse.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("the patch must be a JSON object of sections"));
    return doc.object();
}

int apply(const QString& path, const QString& patchPath, QTextStream& out, QTextStream& err) {
    auto model = std::make_unique<EditModel>();
    const auto valid = load(*model, path, err);
    if (!valid)
        return ExitFailure;
    if (!*valid) {
        err << path
            << ": the file fails the validity rule (city 0's Kibo is 0), so the editor does not "
               "edit it; nothing was written\n";
        return ExitFailure;
    }
    const auto patch = readPatch(patchPath, err);
    if (!patch)
        return ExitFailure;
    const PatchOutcome outcome = ApplyPatch(*model, *patch);
    if (!outcome.refusals.isEmpty()) {
        for (const QString& line : outcome.refusals)
            err << line << '\n';
        err << path << ": the patch was refused; nothing was written\n";
        return ExitFailure;
    }
    const Status written = SaveDataFile(*model);
    if (!written) {
        err << DescribeEnglish(written.error()) << '\n';
        return ExitFailure;
    }
    out << path << ": written, " << outcome.fieldsSet
        << (outcome.fieldsSet == 1 ? " field set\n" : " fields set\n");
    return ExitOk;
}

int sample(const QString& dir, QTextStream& out, QTextStream& err) {
    const auto written = WriteSampleFiles(dir);
    if (!written) {
        err << written.error() << '\n';
        return ExitFailure;
    }
    for (DataFileKind kind : {DataFileKind::Scenario1, DataFileKind::Scenario2, DataFileKind::Save})
        out << QDir(dir).filePath(SampleFileName(kind)) << '\n';
    return ExitOk;
}

// "Name A-B, Name A-B, ..." for the fields a patch may set, wrapped under an indent.
template <class Record, std::size_t N>
QString limits(const std::array<FieldDef<Record>, N>& table, QStringList extra = {}) {
    QStringList parts;
    for (const auto& f : table)
        if (f.edit != Edit::ReadOnly && f.edit != Edit::Derived)
            parts << QStringLiteral("%1 %2-%3").arg(latin(f.name)).arg(f.min).arg(f.max);
    parts += extra;
    QString text;
    QString line = QStringLiteral("     ");
    for (const QString& p : parts) {
        if (line.size() + p.size() + 2 > 96) {
            text += line + u'\n';
            line = QStringLiteral("     ");
        }
        line += u' ' + p + u',';
    }
    line.chop(1);
    return text + line + u'\n';
}

template <class Record, std::size_t N> QString slotLimits(const ArrayFieldDef<Record, N>& a) {
    return QStringLiteral("%1.SLOT %2-%3 (slots 0-%4)")
        .arg(latin(a.name))
        .arg(a.min)
        .arg(a.max)
        .arg(N - 1);
}

} // namespace

QString HelpText() {
    QString t = QStringLiteral(
        "vn2tool: the data files of the game, as the editor vn2edit reads and writes them.\n"
        "\n"
        "  vn2tool dump FILE              print FILE as the editor reads it, as UTF-8 JSON\n"
        "  vn2tool apply FILE PATCH.json  change fields of FILE in place, as PATCH.json says\n"
        "  vn2tool sample DIR             write made-up SceDat1.vn2, SceDat2.vn2 and Dinar01.vn2\n"
        "                                 into DIR (created if needed)\n"
        "  vn2tool --help, vn2tool help   show this text\n"
        "\n"
        "The kind of FILE comes from its full path, folders included: the first of \"SceDat1\"\n"
        "(first scenario), \"SceDat2\" (second scenario) and \"Dinar\" (save file) found in it,\n"
        "case-sensitively. Nothing else is read to tell the kind.\n"
        "\n"
        "dump prints {\"kind\", \"valid\", \"global\", \"cities\", \"knights\", \"countries\"}: "
        "22\n"
        "cities and 247 knights, each record an object keyed by the editor's field names.\n"
        "\"global\", \"countries\" and each city's \"SyozokuKisiNo\" appear for save files only;\n"
        "\"countries\" holds the countries before the first empty country name. A file whose\n"
        "city 0 has Kibo 0 fails the editor's validity rule; it is printed with \"valid\": false.\n"
        "\n"
        "apply takes a patch of the dump's shape, partial, with records keyed by their number\n"
        "as text and Item and SyozokuKisiNo keyed by slot:\n"
        "  {\"global\": {\"MM\": 5}, \"knights\": {\"17\": {\"Offence\": 300}},\n"
        "   \"cities\": {\"0\": {\"Money\": 50000}},\n"
        "   \"countries\": {\"2\": {\"Item\": {\"5\": 3}, \"NaiseiF\": 1}}}\n"
        "Every value must be a JSON integer inside the limits of the editor's own field for it:\n");
    t += QStringLiteral("  global (save files only):\n") + limits(GlobalFields);
    t += QStringLiteral("  knights (0-%1):\n").arg(KnightCount - 1) + limits(KnightFields);
    t += QStringLiteral("  cities (0-%1):\n").arg(CityCount - 1) +
         limits(CityFields, {slotLimits(CityKisiNo) + QStringLiteral(" in save files only")});
    t += QStringLiteral("  countries (those before the first empty name; save files only):\n") +
         limits(std::array<FieldDef<Country>, 1>{CountryNaiseiF}, {slotLimits(CountryItems)});
    t += QStringLiteral(
        "Pick-list fields take the codes of their list. Names, Sex and KisiNo are read only.\n"
        "Kibo is never set directly: setting Bougyodo also sets Kibo to Bougyodo / 100 (at\n"
        "least 1), as the editor's city page does. NaiseiF 1 writes 255 into the country's\n"
        "four facility bytes; NaiseiF 0 leaves those bytes as they are, as the editor does, so a\n"
        "flag that is set stays set. A file failing the validity rule is not patched.\n"
        "The whole patch is checked before anything is written; a refused patch writes nothing.\n"
        "Every editable field of the file is written back in place, as the editor's \"書込\"\n"
        "does; the file is never truncated or extended.\n"
        "\n"
        "Exit status: 0 on success; 2 on any error, refused patch or usage mistake, with the\n"
        "reason on standard error.\n");
    return t;
}

int Run(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty())
        return usageError(err, QStringLiteral("no command given"));
    const QString& verb = args.first();
    const auto expect = [&](qsizetype operands) { return args.size() == operands + 1; };
    if (verb == QLatin1String("--help") || verb == QLatin1String("-h") ||
        verb == QLatin1String("help")) {
        out << HelpText();
        return ExitOk;
    }
    if (verb == QLatin1String("dump"))
        return expect(1) ? dump(args[1], out, err)
                         : usageError(err, QStringLiteral("dump takes one FILE"));
    if (verb == QLatin1String("apply"))
        return expect(2) ? apply(args[1], args[2], out, err)
                         : usageError(err, QStringLiteral("apply takes FILE and PATCH.json"));
    if (verb == QLatin1String("sample"))
        return expect(1) ? sample(args[1], out, err)
                         : usageError(err, QStringLiteral("sample takes one DIR"));
    return usageError(err, QStringLiteral("unknown command \"%1\"").arg(verb));
}

} // namespace vn2::tool
