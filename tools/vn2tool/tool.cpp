// vn2tool's commands: dump, apply, diff, check, sample, fields and help, each reporting through
// its output streams and returning one of the documented exit statuses.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTranslator>

#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "datafile/datafile.h"
#include "datafile/importfile.h"
#include "datafile/sample.h"
#include "datafile/tablecsv.h"
#include "datafile/writebatch.h"
#include "language/language.h"
#include "tool.h"

namespace vn2::tool {

namespace {

constexpr const char* Usage =
    "usage: vn2tool dump [--output OUT.json] FILE | vn2tool apply [--dry-run] [--no-backup] FILE "
    "PATCH.json\n"
    "       vn2tool dump --output-dir DIR FILE... | vn2tool apply [--dry-run] [--no-backup] "
    "--patch PATCH.json FILE...\n"
    "       vn2tool export --csv [--kind knights|cities|countries] [--names] "
    "[--encoding utf-8|cp932] [--output OUT.csv] FILE\n"
    "       vn2tool export --csv [--kind KIND] --output-dir DIR FILE...\n"
    "       vn2tool diff [--json] FILE1 FILE2 | vn2tool check [--json] FILE...\n"
    "       vn2tool sample [--force] DIR | vn2tool fields\n"
    "       vn2tool --help | vn2tool --version";

// A path as the system writes it: backslashes on Windows, control characters written out.
QString shown(const QString& path) {
    return Escaped(QDir::toNativeSeparators(path));
}

QString latin(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Returns the status so that a caller can report and leave in one statement.
int usageError(QTextStream& err, const QString& why) {
    err << "vn2tool: " << why << '\n' << Usage << '\n';
    return ExitUsage;
}

// A reading or writing error: a file too short for its kind is no valid data file; the rest are
// files that cannot be opened, read or written.
int ioError(QTextStream& err, const IoError& e) {
    err << DescribeWithPath(e) << '\n';
    return e.code == IoError::Code::TooShort || e.code == IoError::Code::ShortFile ? ExitInvalidFile
                                                                                   : ExitFileError;
}

// A data file as the editor reads it, with its validity rule; or the exit status of an error,
// which has been reported.
struct Loaded {
    // Made at once, so the pointer is not null even when status tells of an error; the model's
    // content is then not to be used. Owning it this way makes Loaded movable but not copyable.
    std::unique_ptr<EditModel> model = std::make_unique<EditModel>();
    // Separate from status: a file that was read but fails the rule has status ExitOk and valid
    // false. dump and export still print such a file, while apply turns it away.
    bool valid = false;
    int status = ExitOk;
};

Loaded load(const QString& path, QTextStream& err) {
    Loaded l;
    const QString full = QFileInfo(path).absoluteFilePath();
    // The kind has to be known before the read, because ReadDataFile is told which kind to expect.
    const auto kind = RecogniseKind(full);
    if (!kind) {
        err << shown(path)
            << ": not a data file: its file name contains none of \"SceDat1\", \"SceDat2\", "
               "\"Dinar\"\n";
        l.status = ExitInvalidFile;
        return l;
    }
    // Two answers in one: the Result itself says whether the read worked, and the bool inside it
    // whether the file passes the validity rule. Testing only the first would let an invalid file
    // through as valid.
    const Result<bool> read = ReadDataFile(*l.model, full, *kind);
    if (!read) {
        l.status = ioError(err, read.error());
        return l;
    }
    // SaveDataFile is later given the model and no path, so the model has to carry it.
    l.model->FilePath = full;
    l.valid = read.value();
    return l;
}

// Whether the two paths name one file (hard links too).
bool sameFile(const QString& a, const QString& b) {
#ifdef Q_OS_UNIX
    struct stat x {
    }, y{};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
#else
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca.compare(cb, Qt::CaseInsensitive) == 0;
#endif
}

// An output replaces only a regular file of its own: never the file a symbolic link at its name
// points to (one outside the folder, or one the link would make), never one of the inputs. True,
// once said, when `output` must not be written.
bool outputRefused(const QString& output, const QStringList& inputs, QTextStream& err) {
    const QFileInfo at(output);
    if (at.isSymLink()) {
        err << shown(output)
            << ": is a symbolic link; an output never replaces one; nothing was written\n";
        return true;
    }
    if (!at.exists())
        return false;
    for (const QString& input : inputs) {
        if (sameFile(output, input)) {
            err << shown(output) << ": is the input " << shown(input)
                << "; an output never replaces an input; nothing was written\n";
            return true;
        }
    }
    return false;
}

// Writes bytes to a file all at once; false after an error, which has been reported.
bool writeFile(const QString& path, const QByteArray& bytes, QTextStream& err) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        err << shown(path) << ": cannot write the file (" << f.errorString() << ")\n";
        return false;
    }
    return true;
}

int dump(const QString& path, const QString& output, QTextStream& out, QTextStream& err) {
    const Loaded l = load(path, err);
    if (l.status != ExitOk)
        return l.status;
    if (output.isEmpty()) {
        out << DumpJson(*l.model, l.valid);
        return ExitOk;
    }
    if (outputRefused(output, {path}, err))
        return ExitFileError;
    return writeFile(output, QByteArray::fromStdString(DumpText(*l.model, l.valid)), err)
               ? ExitOk
               : ExitFileError;
}

// The bytes of a patch or a table; none after an error, whose status is set and which has been
// reported.
std::optional<QByteArray> readPatchBytes(const QString& path, int& status, QTextStream& err) {
    const auto fail = [&](const QString& why, int s = ExitFileError) {
        status = s;
        err << shown(path) << ": " << why << "; nothing was written\n";
        return std::nullopt;
    };
    Result<QByteArray, ImportFault> read = ReadImportFile(path);
    if (read.ok())
        return read.value();
    const ImportFault& f = read.error();
    switch (f.code) {
    case ImportFault::Code::NotFound:
        return fail(QStringLiteral("no such file"));
    case ImportFault::Code::NotRegularFile:
        return fail(QStringLiteral("cannot open the patch: not a regular file (%1)").arg(f.detail));
    case ImportFault::Code::OpenFailed:
        return fail(QStringLiteral("cannot open the patch (%1)").arg(f.detail));
    case ImportFault::Code::ReadFailed:
        return fail(QStringLiteral("cannot read the patch (%1)").arg(f.detail));
    case ImportFault::Code::TooLarge:
        break;
    }
    return fail(QStringLiteral("the patch is larger than %1 bytes, far more than a dump of any "
                               "data file")
                    .arg(MaxImportSize),
                ExitRefused);
}

// A table edited in a spreadsheet goes by its file name: PATCH.csv.
bool isTable(const QString& path) {
    // Only the ending decides, in either case: EDIT.CSV is a table, and a file with any other
    // ending is read as JSON whatever it holds.
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

// The patch as JSON; none after an error, whose status is set and which has been reported.
std::optional<Json> readPatch(const QString& path, int& status, QTextStream& err) {
    const auto fail = [&](int s, const QString& why) {
        status = s;
        err << shown(path) << ": " << why << "; nothing was written\n";
        return std::nullopt;
    };
    // readPatchBytes has already set the status and printed the reason, so a failure is passed on
    // without fail(), which would report it twice.
    const std::optional<QByteArray> bytes = readPatchBytes(path, status, err);
    if (!bytes)
        return std::nullopt;
    const QByteArray& text = *bytes;
    QString why;
    const auto patch = ParseJson(text, &why);
    if (!patch)
        return fail(ExitRefused, why);
    // Strict JSON may also be a list or a bare value: [] and 5 both parse and are turned down
    // here, while an empty object goes on to ApplyPatch.
    if (!patch->is_object())
        return fail(ExitRefused, QStringLiteral("the patch must be a JSON object of sections"));
    return patch;
}

struct ApplyOptions {
    bool dryRun = false;
    bool backup = true;
    std::optional<CsvEncoding> encoding; // of a table; none: as its bytes tell
};

// The patch of an apply, read once: a table (PATCH.csv) as its bytes, or JSON parsed.
struct PatchInput {
    QString path;
    bool table = false;
    QByteArray tableBytes;
    Json json;
};

// None after an error, whose status is set and which has been reported.
std::optional<PatchInput> readPatchInput(const QString& patchPath, int& status, QTextStream& err) {
    PatchInput input;
    input.path = patchPath;
    input.table = isTable(patchPath);
    if (input.table) {
        auto bytes = readPatchBytes(patchPath, status, err);
        if (!bytes)
            return std::nullopt;
        input.tableBytes = std::move(*bytes);
    } else {
        auto json = readPatch(patchPath, status, err);
        if (!json)
            return std::nullopt;
        input.json = std::move(*json);
    }
    return input;
}

// A file the editor would not edit is no file to patch; false after the refusal was reported.
bool editable(const Loaded& l, const QString& path, QTextStream& err) {
    if (l.valid)
        return true;
    err << shown(path)
        << ": the file fails the validity rule (city 0's Kibo is 0), so the editor does not "
           "edit it; nothing was written\n";
    return false;
}

// Checks the patch against the loaded file, writes it through the one write path and reports,
// as one apply of one file does.
int applyLoaded(Loaded& l, const QString& path, const PatchInput& patch,
                const ApplyOptions& options, QTextStream& out, QTextStream& err) {
    PatchOutcome outcome;
    try {
        outcome = patch.table ? ApplyTable(*l.model, patch.tableBytes, options.encoding)
                              : ApplyPatch(*l.model, l.valid, patch.json);
    } catch (const Json::exception& e) {
        // Never expected: the checks look at each value's type first. Still a refusal, not a
        // crash, should the library find fault with one.
        err << shown(path) << ": " << e.what() << '\n'
            << shown(path) << ": the patch was refused; nothing was written\n";
        return ExitRefused;
    }
    if (outcome.refused > 0) {
        const QString where = patch.table ? shown(patch.path) + QStringLiteral(": ") : QString();
        // The first ones tell what is wrong; a flood of them would tell no more.
        for (const QString& line : outcome.refusals)
            err << where << line << '\n';
        if (outcome.refused > outcome.refusals.size())
            err << where << "and " << outcome.refused - outcome.refusals.size() << " more\n";
        err << shown(path) << ": the " << (patch.table ? "table" : "patch")
            << " was refused; nothing was written\n";
        return ExitRefused;
    }
    const auto fields = [](int n) {
        return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("field")
                                                         : QStringLiteral("fields"));
    };
    if (options.dryRun) {
        out << ChangeLines(outcome.changes);
        out << shown(path) << ": dry run, " << fields(outcome.fieldsSet)
            << " would change; nothing was written\n";
        return ExitOk;
    }
    if (outcome.changes.empty()) {
        out << shown(path) << ": the patch changes nothing; nothing was written\n";
        return ExitOk;
    }
    WriteOptions write;
    write.backup = options.backup;
    SaveReport report;
    const Status written = SaveDataFile(*l.model, write, &report);
    if (!written)
        return ioError(err, written.error());
    out << shown(path) << ": written, " << fields(outcome.fieldsSet) << " set";
    if (!report.backupPath.isEmpty())
        out << "; backup: " << QDir::toNativeSeparators(report.backupPath);
    if (!report.noLease.isEmpty())
        out << "; no lease kept other programs off the file during the write (" << report.noLease
            << "), so it was read back afterwards";
    out << '\n';
    return ExitOk;
}

int apply(const QString& path, const QString& patchPath, const ApplyOptions& options,
          QTextStream& out, QTextStream& err) {
    Loaded l = load(path, err);
    if (l.status != ExitOk)
        return l.status;
    if (!editable(l, path, err))
        return ExitInvalidFile;
    int status = ExitOk;
    const std::optional<PatchInput> patch = readPatchInput(patchPath, status, err);
    if (!patch)
        return status;
    return applyLoaded(l, path, *patch, options, out, err);
}

// Puts `bytes` out as they are, the byte-order mark included, so that a table on standard output
// is the same as the file export. Windows' standard output is in text mode and would turn each
// line feed into CRLF, one inside a quoted cell too: binary mode for the while.
void writeBytes(QTextStream& out, const QByteArray& bytes) {
    // The bytes below go straight to the device, so text still held in the stream has to leave
    // first or it would come out after the table.
    out.flush();
    // Null for a stream without a device, and also for a device that is not a QFile.
    auto* file = qobject_cast<QFile*>(out.device());
    if (!file) { // a stream into a string; fromUtf8 would drop the byte-order mark
        if (bytes.startsWith("\xEF\xBB\xBF"))
            out << QChar(0xFEFF);
        out << QString::fromUtf8(bytes);
        return;
    }
#ifdef Q_OS_WIN
    // A handle of -1 means there is no descriptor to switch. _setmode returns the earlier mode, or
    // -1 when it fails, and -1 then also tells the code below that there is nothing to restore.
    const int fd = file->handle();
    const int mode = fd >= 0 ? ::_setmode(fd, _O_BINARY) : -1;
#endif
    file->write(bytes);
    // Must come before the mode is restored: bytes still buffered would otherwise leave in text
    // mode and have their line feeds changed.
    file->flush();
#ifdef Q_OS_WIN
    // Later text on the same output gets its usual line endings back.
    if (mode != -1)
        ::_setmode(fd, mode);
#endif
}

// How export --csv writes a table: which records, entry texts or codes, which encoding.
struct TableExport {
    QString kindName; // empty: the knights
    bool names = false;
    CsvEncoding encoding = CsvEncoding::Utf8;
};

int exportTable(const QString& path, const TableExport& how, const QString& output,
                QTextStream& out, QTextStream& err) {
    const QString& kindName = how.kindName;
    const std::optional<RecordKind> kind =
        TableKindNamed(kindName.isEmpty() ? QStringLiteral("knights") : kindName);
    if (!kind)
        return usageError(err, QStringLiteral("--kind is knights, cities or countries, not \"%1\"")
                                   .arg(Clip(kindName)));
    const Loaded l = load(path, err);
    if (l.status != ExitOk)
        return l.status;
    if (!SchemaOf(*kind).presentIn(l.model->DataFileKind)) {
        err << shown(path) << ": a file of kind \"" << latin(KindName(l.model->DataFileKind))
            << "\" holds no " << kindName << '\n';
        return ExitInvalidFile;
    }
    TableOptions options;
    options.names = how.names;
    const auto table = ExportTableCsv(*l.model, *kind, options, how.encoding);
    if (!table) {
        err << shown(path) << ": " << Describe(table.error())
            << "; nothing was written (UTF-8 holds every text)\n";
        return ExitRefused;
    }
    const QByteArray& csv = table.value();
    if (!output.isEmpty())
        return !outputRefused(output, {path}, err) && writeFile(output, csv, err) ? ExitOk
                                                                                  : ExitFileError;
    writeBytes(out, csv);
    return ExitOk;
}

// The batch forms run the one-file command on each FILE in turn, each reporting on its own as
// that command does; the exit status is the highest of theirs.

// Two FILEs whose outputs would get one name, or that would be reported under one name, are
// refused before anything is read or written. Names are compared ignoring case, as the folders
// of Windows and macOS do.
bool distinctNames(const QStringList& files, const std::function<QString(const QString&)>& nameOf,
                   QTextStream& err) {
    std::map<QString, QString> seen; // folded name -> the FILE that has it
    bool distinct = true;
    for (const QString& file : files) {
        const QString name = nameOf(file);
        const auto [at, added] = seen.emplace(name.toCaseFolded(), file);
        if (!added) {
            err << "vn2tool: " << shown(at->second) << " and " << shown(file)
                << " have the same name (" << name << "); nothing was written\n";
            distinct = false;
        }
    }
    return distinct;
}

QString fileNameOf(const QString& file) {
    return QFileInfo(file).fileName();
}

// The folder that --output-dir names, made when missing; false after an error, which has been
// reported.
bool outputFolder(const QString& dir, QTextStream& err) {
    if (QFileInfo(dir).isDir())
        return true;
    if (QFileInfo(dir).exists() || QFileInfo(dir).isSymLink() || !QDir().mkpath(dir)) {
        err << shown(dir) << ": cannot make the folder; nothing was written\n";
        return false;
    }
    return true;
}

// "Dinar01.vn2" gives "Dinar01" + suffix: the file's name without its last extension.
QString outputPath(const QString& dir, const QString& file, const QString& suffix) {
    return QDir(dir).filePath(QFileInfo(file).completeBaseName() + suffix);
}

// Each file into DIR/NAME + suffix through `one`, the highest status of them all; refused before
// anything is written when two files would give one output name or DIR cannot be made.
template <typename One>
int eachIntoFolder(const QStringList& files, const QString& dir, const QString& suffix,
                   QTextStream& err, One one) {
    const auto name = [&](const QString& f) {
        return QFileInfo(outputPath(dir, f, suffix)).fileName();
    };
    if (!distinctNames(files, name, err))
        return ExitUsage;
    // Before any output is written: none may replace a link's target or an input.
    for (const QString& file : files)
        if (outputRefused(outputPath(dir, file, suffix), files, err))
            return ExitFileError;
    if (!outputFolder(dir, err))
        return ExitFileError;
    int status = ExitOk;
    for (const QString& file : files)
        status = std::max(status, one(file, outputPath(dir, file, suffix)));
    return status;
}

int dumpAll(const QStringList& files, const QString& dir, QTextStream& out, QTextStream& err) {
    return eachIntoFolder(
        files, dir, QStringLiteral(".json"), err,
        [&](const QString& file, const QString& output) { return dump(file, output, out, err); });
}

int exportAll(const QStringList& files, const TableExport& how, const QString& dir,
              QTextStream& out, QTextStream& err) {
    const QString& kindName = how.kindName;
    const QString kind = kindName.isEmpty() ? QStringLiteral("knights") : kindName;
    if (!TableKindNamed(kind))
        return usageError(err, QStringLiteral("--kind is knights, cities or countries, not \"%1\"")
                                   .arg(Clip(kindName)));
    return eachIntoFolder(files, dir, u'.' + kind + QStringLiteral(".csv"), err,
                          [&](const QString& file, const QString& output) {
                              return exportTable(file, how, output, out, err);
                          });
}

// One patch to many files: the patch is read once, and a patch that cannot be read or is no JSON
// object refuses the whole batch before any file is touched. Each file is then checked, written,
// backed up and reported on its own.
int applyAll(const QStringList& files, const QString& patchPath, const ApplyOptions& options,
             QTextStream& out, QTextStream& err) {
    if (!distinctNames(files, fileNameOf, err))
        return ExitUsage;
    int status = ExitOk;
    const std::optional<PatchInput> patch = readPatchInput(patchPath, status, err);
    if (!patch)
        return status;
    // The folders the writes look in are listed once for the batch: the names are distinct, so
    // each write asks for its own file's names only.
    const WriteBatch batch;
    for (const QString& file : files) {
        Loaded l = load(file, err);
        int s = l.status;
        if (s == ExitOk)
            s = editable(l, file, err) ? applyLoaded(l, file, *patch, options, out, err)
                                       : ExitInvalidFile;
        status = std::max(status, s);
    }
    return status;
}

int diff(const QString& pathA, const QString& pathB, bool asJson, QTextStream& out,
         QTextStream& err) {
    const Loaded a = load(pathA, err);
    if (a.status != ExitOk)
        return a.status;
    const Loaded b = load(pathB, err);
    if (b.status != ExitOk)
        return b.status;
    if (a.model->DataFileKind != b.model->DataFileKind) {
        err << shown(pathB) << ": of kind \"" << latin(KindName(b.model->DataFileKind)) << "\", "
            << shown(pathA) << " of kind \"" << latin(KindName(a.model->DataFileKind))
            << "\"; only files of one kind are compared\n";
        return ExitInvalidFile;
    }
    const DiffOutcome d = Diff(*a.model, a.valid, *b.model, b.valid);
    if (asJson) {
        out << QString::fromStdString(d.patch.dump(2, ' ', false, Json::error_handler_t::replace))
            << '\n';
        for (const QString& line : d.leftOut)
            err << line << '\n';
    } else {
        for (const QString& line : d.other)
            out << line << '\n';
        out << ChangeLines(d.changes);
    }
    return d.changes.empty() && d.other.isEmpty() ? ExitOk : ExitDiffers;
}

// The hints of each FILE; 1 when any has one, as diff's 1 for files that differ.
int check(const QStringList& files, bool asJson, QTextStream& out, QTextStream& err) {
    int status = ExitOk;
    bool found = false;
    Json all = Json::array();
    for (const QString& path : files) {
        const Loaded l = load(path, err);
        if (l.status != ExitOk) {
            status = std::max(status, l.status);
            continue;
        }
        if (asJson) {
            Json one = HintsJson(shown(path), *l.model, l.valid);
            found = found || !one["hints"].empty();
            all.push_back(std::move(one));
        } else {
            const QString lines = HintLines(shown(path), *l.model);
            found = found || !lines.isEmpty();
            out << lines;
        }
    }
    if (asJson) {
        Json o = Json::object();
        o["format"] = FormatVersion;
        o["files"] = std::move(all);
        out << QString::fromStdString(o.dump(2, ' ', false, Json::error_handler_t::replace))
            << '\n';
    }
    return std::max(status, found ? ExitDiffers : ExitOk);
}

int sample(const QString& dir, bool force, QTextStream& out, QTextStream& err) {
    constexpr DataFileKind kinds[] = {DataFileKind::Scenario1, DataFileKind::Scenario2,
                                      DataFileKind::Save};
    if (!force) {
        // A game folder holds files of these names: none is ever replaced without --force.
        bool taken = false;
        // Goes through the whole list before leaving, so that each name in the way is reported in
        // one run. A single one is enough to write nothing.
        for (DataFileKind kind : kinds) {
            const QString path = QDir(dir).filePath(SampleFileName(kind));
            // exists() follows a link and is false when its target is gone, so isSymLink() is
            // needed to notice a dangling link that occupies the name.
            if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
                err << shown(path) << ": exists; nothing was written (--force replaces it)\n";
                taken = true;
            }
        }
        if (taken)
            return ExitFileError;
    }
    const auto written = WriteSampleFiles(dir);
    if (!written) {
        err << written.error() << '\n';
        return ExitFileError;
    }
    // The paths are printed only after the files have been written, so this list on the output
    // means success.
    for (DataFileKind kind : kinds)
        out << shown(QDir(dir).filePath(SampleFileName(kind))) << '\n';
    return ExitOk;
}

// A text of the help in the language vn2tool speaks: written in English, translated under
// "vn2tool" (translations/vn2tool_ja.ts) for --language ja.
QString help(const char* text) {
    return QCoreApplication::translate("vn2tool", text);
}

// "Name A-B, Name A-B, ..." for the fields of the record kind that a patch may set, the arrays
// after the scalars, wrapped under an indent.
QString limits(const RecordSchema& s) {
    QStringList parts;
    for (const FieldSchema& f : s.fields)
        if (f.slot < 0 && f.settable())
            parts << QStringLiteral("%1 %2-%3").arg(latin(f.name)).arg(f.min).arg(f.max);
    for (const FieldSchema& f : s.fields)
        if (f.slot == 0)
            parts << help(QT_TRANSLATE_NOOP("vn2tool", "%1.SLOT %2-%3 (slots 0-%4)%5"))
                         .arg(latin(f.name))
                         .arg(f.min)
                         .arg(f.max)
                         .arg(f.slotCount - 1)
                         .arg(f.saveOnly && !s.saveOnly
                                  ? help(QT_TRANSLATE_NOOP("vn2tool", " in save files only"))
                                  : QString());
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

// "  knights (0-246):", "  countries (those before the first empty name; save files only):"
QString sectionHeading(const RecordSchema& s) {
    QStringList notes;
    if (s.endsAtEmptyName)
        notes << help(QT_TRANSLATE_NOOP("vn2tool", "those before the first empty name"));
    else if (s.capacity > 1)
        notes << QStringLiteral("0-%1").arg(s.capacity - 1);
    if (s.saveOnly)
        notes << help(QT_TRANSLATE_NOOP("vn2tool", "save files only"));
    return QStringLiteral("  %1 (%2):\n").arg(latin(s.jsonName), notes.join(QStringLiteral("; ")));
}

} // namespace

QString HelpText() {
    QString t;
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "vn2tool: the data files of the game, as the editor vn2edit reads and writes them.\n"
        "\n"
        "  vn2tool dump FILE              print FILE as the editor reads it, as UTF-8 JSON\n"
        "      --output OUT.json          write it to OUT.json instead\n"
        "  vn2tool apply FILE PATCH.json  change fields of FILE as PATCH.json (a patch or an\n"
        "                                 edited dump) says, after a backup of FILE\n"
        "      --dry-run                  print the changes and write nothing\n"
        "      --no-backup                make no backup first\n"
        "      --encoding utf-8|cp932     how TABLE.csv was saved, for one that reads as both\n"
        "  vn2tool export --csv FILE      print the knights of FILE as a table, UTF-8 CSV\n"
        "      --kind KIND                the table of knights, cities or countries instead\n"
        "      --names                    pick-list fields as the texts of their lists\n"
        "      --encoding cp932           Shift_JIS (code page 932) instead of UTF-8\n"
        "      --output OUT.csv           write it to OUT.csv instead\n"
        "  vn2tool dump --output-dir DIR FILE...\n"
        "                                 dump each FILE into DIR/NAME.json, NAME being the\n"
        "                                 FILE's name without its extension\n"
        "  vn2tool export --csv [--kind KIND] --output-dir DIR FILE...\n"
        "                                 export each FILE into DIR/NAME.KIND.csv\n"
        "  vn2tool apply [--dry-run] [--no-backup] --patch PATCH.json FILE...\n"
        "                                 apply one patch (or table) to each FILE\n"
        "  vn2tool diff FILE1 FILE2       print the names and fields two files differ in\n"
        "      --json                     print a patch that turns FILE1 into FILE2 instead\n"
        "  vn2tool sample DIR             write made-up SceDat1.vn2, SceDat2.vn2 and Dinar01.vn2\n"
        "                                 into DIR (created if needed); never replaces a file\n"
        "      --force                    replace existing files of those names\n"
        "  vn2tool fields                 print the table of every field (Markdown)\n"
        "  vn2tool --help, vn2tool help   show this text\n"
        "  vn2tool --version              show the version\n"
        "  --language en|ja               the language of this text (English unless told)\n"
        "\n"));
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "The kind of FILE is recognised as the editor recognises it, from the markers\n"
        "\"SceDat1\" (first scenario), \"SceDat2\" (second scenario) and \"Dinar\" (save file),\n"
        "searched in that order in the file's own name (not its folders), ignoring case.\n"
        "\n"));
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "dump prints {\"format\": 1, \"kind\", \"valid\", \"global\", \"cities\", \"knights\",\n"
        "\"countries\"}: 22 cities and 247 knights, each record an object keyed by the editor's\n"
        "field names. \"global\", \"countries\" and each city's \"SyozokuKisiNo\" appear for save\n"
        "files only; \"countries\" holds the countries before the first empty country name. A\n"
        "file whose city 0 has Kibo 0 fails the editor's validity rule; it is printed with\n"
        "\"valid\": false.\n"
        "\n"));
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "apply takes a whole or partial dump (records in arrays, matched by position) or a\n"
        "sparse patch, with records keyed by their number as text and Item and SyozokuKisiNo\n"
        "keyed by slot:\n"
        "  {\"global\": {\"MM\": 5}, \"knights\": {\"17\": {\"Offence\": 300}},\n"
        "   \"cities\": {\"0\": {\"Money\": 50000}},\n"
        "   \"countries\": {\"2\": {\"Item\": {\"5\": 3}, \"NaiseiF\": 1}}}\n"
        "A PATCH.csv is a table as export --csv writes it, edited, in UTF-8 or Shift_JIS:\n"
        "rows keyed by No, the other columns found by their names (which tell the table), the\n"
        "name and every read-only column as the file holds them; rows and columns may be left\n"
        "out or reordered, empty columns without a header are ignored. Numbers may be written\n"
        "in full-width digits, a pick-list cell may hold a code or an entry's text. Each\n"
        "refused cell is named by its row and column.\n"
        "The patch must be strict JSON. A value equal to the file's is no change. Every value\n"
        "must be a JSON integer inside the limits of the editor's own field for it:\n"));
    for (RecordKind kind : RecordKinds)
        t += sectionHeading(SchemaOf(kind)) + limits(SchemaOf(kind));
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "Pick-list fields take the codes of their list. A name (Name, CityName, CountryName)\n"
        "renames the record: 1 to 20 bytes of Shift_JIS (15 for a city), no control character,\n"
        "no other record's of the kind; the write puts its bytes and one zero byte into the file.\n"
        "Sex, KisiNo, format, kind and valid are read only: a dump may repeat the file's values,\n"
        "a sparse patch names none of the fields. Kibo is never set directly: setting Bougyodo "
        "also sets Kibo to Bougyodo /\n"
        "100 (at least 1), as the editor's city page does. NaiseiF 1 writes 255 into the\n"
        "country's four facility bytes; NaiseiF 0 leaves those bytes as they are, as the editor\n"
        "does, so a flag that is set stays set. A file failing the validity rule is not patched.\n"
        "The whole patch is checked before anything is written; a refused patch, or one that\n"
        "changes nothing, writes nothing. Every editable field of the file is written back, as\n"
        "the editor's \"書込\" does; the file keeps its length.\n"
        "\n"));
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "vn2tool check [--json] FILE... prints where each FILE disagrees with itself, as the\n"
        "editor's window 整合性の確認 shows it, one line each: a knight its city does not list,\n"
        "a number in a city's SyozokuKisiNo that no knight has or that stands twice, a knight\n"
        "listed by another city than its own, a knight of another country than its city's, HP\n"
        "or MP above its maximum, a value outside the editor's limits. --json prints them as\n"
        "{\"format\": 1, \"files\": [{\"file\", \"kind\", \"valid\", \"hints\": [...]}]}. It "
        "writes\n"
        "nothing, and exits as diff does: 0 when no FILE has a hint, 1 when one has.\n"
        "\n"));
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "Exit status:\n"
        "  0  success (diff: the files are equal)\n"
        "  1  diff: the files differ\n"
        "  2  usage error: unknown command or option, missing or extra argument, two FILEs\n"
        "     of one name\n"
        "  3  a file cannot be opened, read or written\n"
        "  4  not a valid data file: no marker, too short, failing the validity rule, or (diff)\n"
        "     not of the first file's kind\n"
        "  5  the patch was refused: not strict JSON, or an entry outside what the editor allows;\n"
        "     export --encoding cp932: a name that Shift_JIS cannot hold\n"
        "\n"));
    t += help(QT_TRANSLATE_NOOP(
        "vn2tool",
        "The forms with several FILEs work in one process, on each FILE in turn, each checked,\n"
        "written (with its own backup) and reported as the command with that FILE alone does;\n"
        "the exit status is the highest of the FILEs'. Two FILEs of the same name (ignoring\n"
        "case), or whose outputs would have the same name, are refused before anything is\n"
        "written (status 2). A patch that cannot be read or is no JSON object stops the batch\n"
        "before any FILE is read, with the status of one apply. DIR is made when missing.\n"
        "For example, over a game's save folder:\n"
        "  vn2tool dump --output-dir dumps ~/game/Dinar*.vn2\n"
        "  vn2tool apply --dry-run --patch money.json ~/game/Dinar*.vn2\n"
        "  vn2tool apply --patch money.json ~/game/Dinar*.vn2\n"
        "The reason of every error goes to standard error. docs/vn2tool.md describes the JSON.\n"));
    return t;
}

namespace {

// The editor's English texts, read the first time a text is asked for: a command that prints none
// of the editor's messages (a dump, an export, a diff that succeeds) never reads them.
class EnglishTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        std::call_once(m_read, [this] {
            // Built into the program; should it fail to load, it translates nothing.
            if (!LoadEnglishTexts(m_texts))
                qWarning("vn2tool: the English texts cannot be loaded");
        });
        return m_texts.translate(context, source, disambiguation, n);
    }

private:
    mutable std::once_flag m_read;
    mutable QTranslator m_texts;
};

// vn2tool speaks English, as it always has, or Japanese under --language ja. The messages it
// shares with the editor are written in Japanese and come out through their English translation;
// its help is written in English and comes out through its Japanese translation, read only when
// asked for.
void speak(bool japanese) {
    static QTranslator* english = nullptr;
    static QTranslator* ja = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (!english)
        english = new EnglishTexts(app);
    if (japanese && !ja) {
        ja = new QTranslator(app);
        if (!ja->load(QStringLiteral(":/i18n/vn2tool_ja.qm")))
            qWarning("vn2tool: the Japanese help cannot be loaded");
    }
    QCoreApplication::removeTranslator(english);
    if (ja)
        QCoreApplication::removeTranslator(ja);
    QCoreApplication::installTranslator(japanese ? ja : english);
}

// The value of --language, read before the parser so that its own messages speak it too.
QString languageAsked(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--language") && i + 1 < args.size())
            return args[i + 1];
        if (args[i].startsWith(QLatin1String("--language=")))
            return args[i].mid(11);
    }
    return QStringLiteral("en");
}

} // namespace

int Run(const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString language = languageAsked(args);
    speak(language == QLatin1String("ja"));
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show the help."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("dump: write to FILE."), QStringLiteral("FILE"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"), QStringLiteral("apply: no write."));
    const QCommandLineOption noBackup(QStringLiteral("no-backup"),
                                      QStringLiteral("apply: no backup."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("diff: as a patch."));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("sample: replace."));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("export: as CSV."));
    const QCommandLineOption kindOption(
        QStringLiteral("kind"), QStringLiteral("export: the records."), QStringLiteral("KIND"));
    const QCommandLineOption outputDir(QStringLiteral("output-dir"),
                                       QStringLiteral("dump, export: one output per FILE in DIR."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption patchOption(QStringLiteral("patch"),
                                         QStringLiteral("apply: one patch to every FILE."),
                                         QStringLiteral("PATCH"));
    const QCommandLineOption names(QStringLiteral("names"),
                                   QStringLiteral("export: pick lists as their texts."));
    const QCommandLineOption encoding(QStringLiteral("encoding"),
                                      QStringLiteral("export: utf-8 or cp932."),
                                      QStringLiteral("ENCODING"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("en or ja: the language of the help."),
                                            QStringLiteral("LANGUAGE"));
    p.addOptions({help, version, output, dryRun, noBackup, json, force, csv, kindOption, outputDir,
                  patchOption, names, encoding, languageOption});
    if (!p.parse(QStringList{QStringLiteral("vn2tool")} + args))
        return usageError(err, Clip(p.errorText(), 90));
    if (language != QLatin1String("en") && language != QLatin1String("ja"))
        return usageError(err, QStringLiteral("--language is en or ja, not \"%1\"").arg(language));

    const QStringList operands = p.positionalArguments();
    const QString verb = operands.value(0);
    if (p.isSet(help) || verb == QLatin1String("help")) {
        out << HelpText();
        return ExitOk;
    }
    if (p.isSet(version)) {
        out << "vn2tool " << VN2_VERSION << '\n';
        return ExitOk;
    }
    if (operands.isEmpty())
        return usageError(err, QStringLiteral("no command given"));

    // Each option belongs to one command; --output to two.
    const std::pair<const QCommandLineOption*, const char*> owners[] = {
        {&dryRun, "apply"}, {&noBackup, "apply"},    {&force, "sample"},
        {&csv, "export"},   {&kindOption, "export"}, {&patchOption, "apply"},
        {&names, "export"}};
    for (const auto& [option, command] : owners)
        if (p.isSet(*option) && verb != QLatin1String(command))
            return usageError(err, QStringLiteral("--%1 is an option of %2 only")
                                       .arg(option->names().constLast(), QLatin1String(command)));
    if (p.isSet(json) && verb != QLatin1String("diff") && verb != QLatin1String("check"))
        return usageError(err, QStringLiteral("--json is an option of diff and check only"));
    if (p.isSet(encoding) && verb != QLatin1String("export") && verb != QLatin1String("apply"))
        return usageError(err, QStringLiteral("--encoding is an option of export and apply only"));
    // How a table is read or written: utf-8 or cp932.
    std::optional<CsvEncoding> encodingSet;
    if (p.isSet(encoding)) {
        const QString e = p.value(encoding).toLower();
        if (e == u"cp932" || e == u"shift_jis" || e == u"shift-jis")
            encodingSet = CsvEncoding::Cp932;
        else if (e == u"utf-8" || e == u"utf8")
            encodingSet = CsvEncoding::Utf8;
        else
            return usageError(err, QStringLiteral("--encoding is utf-8 or cp932, not \"%1\"")
                                       .arg(Clip(p.value(encoding))));
    }
    for (const QCommandLineOption* option : {&output, &outputDir})
        if (p.isSet(*option) && verb != QLatin1String("dump") && verb != QLatin1String("export"))
            return usageError(err, QStringLiteral("--%1 is an option of dump and export only")
                                       .arg(option->names().constLast()));
    if (p.isSet(output) && p.isSet(outputDir))
        return usageError(err, QStringLiteral("--output and --output-dir exclude each other"));
    const QStringList files = operands.mid(1);

    const auto expect = [&](qsizetype n) { return operands.size() == n + 1; };
    if (verb == QLatin1String("dump") && p.isSet(outputDir))
        return files.isEmpty() ? usageError(err, QStringLiteral("dump --output-dir takes one FILE "
                                                                "or more"))
                               : dumpAll(files, p.value(outputDir), out, err);
    if (verb == QLatin1String("dump"))
        return expect(1) ? dump(operands[1], p.value(output), out, err)
                         : usageError(err, QStringLiteral("dump takes one FILE"));
    const ApplyOptions applying{p.isSet(dryRun), !p.isSet(noBackup), encodingSet};
    if (verb == QLatin1String("apply") && encodingSet &&
        !isTable(p.isSet(patchOption) ? p.value(patchOption) : operands.value(2)))
        return usageError(err, QStringLiteral("--encoding is for a TABLE.csv only"));
    if (verb == QLatin1String("apply") && p.isSet(patchOption))
        return files.isEmpty() ? usageError(err, QStringLiteral("apply --patch takes one FILE or "
                                                                "more"))
                               : applyAll(files, p.value(patchOption), applying, out, err);
    if (verb == QLatin1String("apply"))
        return expect(2) ? apply(operands[1], operands[2], applying, out, err)
                         : usageError(err, QStringLiteral("apply takes FILE and PATCH.json or "
                                                          "TABLE.csv"));
    if (verb == QLatin1String("export")) {
        if (!p.isSet(csv))
            return usageError(err, QStringLiteral("export writes CSV only: give --csv"));
        TableExport how{p.value(kindOption), p.isSet(names),
                        encodingSet.value_or(CsvEncoding::Utf8)};
        if (p.isSet(outputDir))
            return files.isEmpty() ? usageError(err, QStringLiteral("export --output-dir takes "
                                                                    "one FILE or more"))
                                   : exportAll(files, how, p.value(outputDir), out, err);
        return expect(1) ? exportTable(operands[1], how, p.value(output), out, err)
                         : usageError(err, QStringLiteral("export takes one FILE"));
    }
    if (verb == QLatin1String("diff"))
        return expect(2) ? diff(operands[1], operands[2], p.isSet(json), out, err)
                         : usageError(err, QStringLiteral("diff takes two FILEs"));
    if (verb == QLatin1String("check"))
        return files.isEmpty() ? usageError(err, QStringLiteral("check takes one FILE or more"))
                               : check(files, p.isSet(json), out, err);
    if (verb == QLatin1String("sample"))
        return expect(1) ? sample(operands[1], p.isSet(force), out, err)
                         : usageError(err, QStringLiteral("sample takes one DIR"));
    if (verb == QLatin1String("fields")) {
        if (!expect(0))
            return usageError(err, QStringLiteral("fields takes no argument"));
        out << FieldReference();
        return ExitOk;
    }
    return usageError(err, QStringLiteral("unknown command \"%1\"").arg(Clip(verb)));
}

} // namespace vn2::tool
