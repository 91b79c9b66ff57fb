// A small INI reader and writer that behaves like the Windows profile functions, in code page 932.
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <optional>
#include <utility>
#include <vector>

namespace vn2 {

namespace {

// The file is text in the Japanese ANSI code page, as the profile functions wrote it.
constexpr const char* kCodePage = "windows-31j";

// A value comes back through a 256-byte buffer, one byte of it for the terminating zero.
constexpr qsizetype kMaxValueBytes = 255;

constexpr QByteArrayView kNewLine = "\r\n";

QString Decode(QByteArrayView bytes) {
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QByteArray Encode(QStringView text) {
    QStringEncoder encoder(kCodePage);
    return encoder.encode(text);
}

bool IsLeadByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Blanks are ASCII below 0x40, so they never occur as the second byte of a double-byte character
// and can be trimmed from the raw bytes.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView TrimBlanks(QByteArrayView bytes) {
    while (!bytes.isEmpty() && IsBlank(bytes.front())) {
        bytes = bytes.sliced(1);
    }
    while (!bytes.isEmpty() && IsBlank(bytes.back())) {
        bytes.chop(1);
    }
    return bytes;
}

// Cuts to what fits the buffer; a double-byte character that would be split, by the buffer's end
// or by the end of the text (a lone lead byte), is left out whole.
QByteArrayView CutToBuffer(QByteArrayView bytes) {
    qsizetype end = 0;
    while (end < bytes.size()) {
        const qsizetype width = IsLeadByte(bytes[end]) ? 2 : 1;
        if (end + width > kMaxValueBytes || end + width > bytes.size()) {
            break;
        }
        end += width;
    }
    return bytes.first(end);
}

// The text without a last lead byte that has no second byte.
QByteArrayView WithoutLoneLead(QByteArrayView bytes) {
    qsizetype end = 0;
    while (end < bytes.size()) {
        const qsizetype width = IsLeadByte(bytes[end]) ? 2 : 1;
        if (end + width > bytes.size()) {
            return bytes.first(end);
        }
        end += width;
    }
    return bytes;
}

// The last "]" of a line that is a character of its own: it can also be the second byte of a
// double-byte character.
qsizetype LastCloseBracket(QByteArrayView line) {
    qsizetype found = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (IsLeadByte(line[i])) {
            ++i;
        } else if (line[i] == ']') {
            found = i;
        }
    }
    return found;
}

// One line of the file as it is on disk, kept apart from its terminator so that lines nobody
// touches are written back byte for byte.
struct Line {
    QByteArray text;
    QByteArray eol; // "\r\n", "\n", or empty for a last line without one
};

std::vector<Line> SplitLines(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newLine = bytes.indexOf('\n', start);
        if (newLine < 0) {
            lines.push_back({bytes.mid(start), {}});
            break;
        }
        qsizetype textEnd = newLine;
        if (textEnd > start && bytes[textEnd - 1] == '\r') {
            --textEnd;
        }
        lines.push_back(
            {bytes.mid(start, textEnd - start), bytes.mid(textEnd, newLine + 1 - textEnd)});
        start = newLine + 1;
    }
    return lines;
}

QByteArray JoinLines(const std::vector<Line>& lines) {
    QByteArray bytes;
    for (const Line& line : lines) {
        bytes += line.text;
        bytes += line.eol;
    }
    return bytes;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;         // section or key name, trimmed
    QByteArrayView key;   // the key as written, trimmed (key lines only)
    QByteArrayView value; // the value as written, trimmed and unquoted (key lines only)
};

ParsedLine Parse(const QByteArray& text) {
    ParsedLine parsed;
    const QByteArrayView line = TrimBlanks(text);
    if (line.isEmpty() || line.front() == ';') {
        return parsed;
    }
    if (line.front() == '[') {
        const qsizetype close = LastCloseBracket(line);
        if (close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = Decode(TrimBlanks(line.sliced(1, close - 1)));
            return parsed;
        }
        // Without its "]" the line is no section header; it is read like any other line.
    }
    // "=" is below 0x40 and never part of a double-byte character.
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) {
        return parsed;
    }
    parsed.kind = LineKind::Key;
    parsed.key = TrimBlanks(line.first(equals));
    parsed.name = Decode(WithoutLoneLead(parsed.key));
    QByteArrayView value = TrimBlanks(line.sliced(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.sliced(1, value.size() - 2);
    }
    parsed.value = value;
    return parsed;
}

bool SameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Where a key sits in the lines: its section header, its own line and the section's last key line.
struct KeyPlace {
    std::optional<std::size_t> section;
    std::optional<std::size_t> key;
    std::optional<std::size_t> lastKey;
};

KeyPlace FindKey(const std::vector<Line>& lines, const QString& section, const QString& key) {
    KeyPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = Parse(lines[i].text);
        if (parsed.kind == LineKind::Section) {
            if (place.section) {
                break; // only the first matching section counts
            }
            if (SameName(parsed.name, section)) {
                place.section = i;
            }
        } else if (parsed.kind == LineKind::Key && place.section) {
            place.lastKey = i;
            if (!place.key && SameName(parsed.name, key)) {
                place.key = i;
            }
        }
    }
    return place;
}

// What reading the settings file found.
struct FileRead {
    enum class Outcome { Read, Missing, Ignored, Unreadable } outcome = Outcome::Missing;
    QByteArray bytes;
    QString problem; // why an existing file was ignored
};

QString IgnoredMessage(const QString& path, const QString& why) {
    return QCoreApplication::translate(
               "vn2::SettingsFile",
               "設定ファイル %1 は%2ため、読み込みませんでした。既定の設定で起動します。")
        .arg(QDir::toNativeSeparators(path), why);
}

// Reads the file only when it is a regular file of a sane size: a FIFO would block the start and
// a device such as /dev/zero would never end.
FileRead ReadSettingsBytes(const QString& fileName) {
    FileRead read;
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return read;
    if (!info.isFile()) {
        read.outcome = FileRead::Outcome::Ignored;
        read.problem = IgnoredMessage(
            fileName, QCoreApplication::translate("vn2::SettingsFile", "通常のファイルではない"));
        return read;
    }
    QFile file(fileName);
#ifdef Q_OS_UNIX
    // Opened without blocking and checked again on the open file, in case the path was swapped
    // for something else after the check above.
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        read.outcome = FileRead::Outcome::Unreadable;
        return read;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        read.outcome = FileRead::Outcome::Ignored;
        read.problem = IgnoredMessage(
            fileName, QCoreApplication::translate("vn2::SettingsFile", "通常のファイルではない"));
        return read;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        read.outcome = FileRead::Outcome::Unreadable;
        return read;
    }
#else
    if (!file.open(QIODevice::ReadOnly)) {
        read.outcome = FileRead::Outcome::Unreadable;
        return read;
    }
#endif
    // One byte past the limit tells a file that is too large from one that just fits.
    QByteArray bytes = file.read(MaxSettingsFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        read.outcome = FileRead::Outcome::Unreadable;
        return read;
    }
    if (bytes.size() > MaxSettingsFileBytes) {
        read.outcome = FileRead::Outcome::Ignored;
        read.problem =
            IgnoredMessage(fileName, QCoreApplication::translate("vn2::SettingsFile",
                                                                 "大きすぎる（%1 KiB を超える）")
                                         .arg(MaxSettingsFileBytes / 1024));
        return read;
    }
    read.outcome = FileRead::Outcome::Read;
    read.bytes = std::move(bytes);
    return read;
}

// Keeps the text of a settings file: atomically replaced where a temporary file can be made
// beside it, otherwise (a writable file in a read-only folder) written in place.
bool WriteSettingsBytes(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString ValueOf(const std::vector<Line>& lines, const QString& section, const QString& key,
                const QString& fallbackValue) {
    const KeyPlace place = FindKey(lines, section, key);
    if (place.key)
        return Decode(CutToBuffer(Parse(lines[*place.key].text).value));
    // The profile functions drop trailing blanks of the default before copying it.
    QByteArray fallback = Encode(fallbackValue);
    while (!fallback.isEmpty() && (fallback.back() == ' ' || fallback.back() == '\t'))
        fallback.chop(1);
    return Decode(CutToBuffer(fallback));
}

void StoreValue(std::vector<Line>& lines, const QString& section, const QString& key,
                const QString& value) {
    const KeyPlace place = FindKey(lines, section, key);
    QByteArray encodedValue = Encode(value);
    // A reader takes one pair of quotes around a value away, as the system's own does: a value
    // in quotes gets a second pair, so that it comes back with its own.
    if (encodedValue.size() >= 2 && encodedValue.front() == '"' && encodedValue.back() == '"')
        encodedValue = '"' + encodedValue + '"';

    if (place.key) {
        // The key keeps the spelling it has in the file; only its value changes.
        Line& line = lines[*place.key];
        line.text = Parse(line.text).key.toByteArray() + '=' + encodedValue;
        line.eol = kNewLine.toByteArray();
        return;
    }
    const Line keyLine{Encode(key) + '=' + encodedValue, kNewLine.toByteArray()};
    const std::size_t after =
        place.section ? place.lastKey.value_or(*place.section) : lines.size() - 1;
    if (!lines.empty() && after + 1 == lines.size() && lines.back().eol.isEmpty()) {
        lines.back().eol = kNewLine.toByteArray(); // what is added goes on a line of its own
    }
    if (place.section) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), keyLine);
    } else {
        lines.push_back({'[' + Encode(section) + ']', kNewLine.toByteArray()});
        lines.push_back(keyLine);
    }
}

} // namespace

QString GetIniFilePath() {
    const QString exeDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return GetIniFilePath(exeDir, exeName);
}

QString GetIniFilePath(const QString& exeDir, const QString& exeBaseName) {
    QString path = exeDir;
    if (!path.endsWith(u'/') && !path.endsWith(QDir::separator())) {
        path += QDir::separator();
    }
    return path + exeBaseName + QStringLiteral(".ini");
}

QString ChooseIniFilePath(const QString& besidePath, const QString& configDir) {
    return ChooseIniFilePath(besidePath, configDir, false);
}

QString ChooseIniFilePath(const QString& besidePath, const QString& configDir, bool installed) {
    const QFileInfo beside(besidePath);
    if (!installed && (beside.exists() || QFileInfo(beside.absolutePath()).isWritable()))
        return besidePath;
    return QDir::toNativeSeparators(QDir(configDir).filePath(beside.fileName()));
}

bool IsInstalledExecutableDir(const QString& exeDir) {
#ifdef Q_OS_WIN
    Q_UNUSED(exeDir);
    return false;
#else
    const QString dir = QDir::cleanPath(QDir::fromNativeSeparators(exeDir));
    QStringList systemDirs{QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")};
#ifdef VN2_INSTALL_BINDIR
    systemDirs << QDir::cleanPath(QStringLiteral(VN2_INSTALL_BINDIR));
#endif
    if (systemDirs.contains(dir))
        return true;
    // Any other prefix: `cmake --install --prefix ~/.local` or a package's own.
    return QFileInfo(dir + QStringLiteral("/../share/applications/io.github.vn2edit.desktop"))
        .isFile();
#endif
}

QString SettingsFilePath() {
    return ChooseIniFilePath(GetIniFilePath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                             IsInstalledExecutableDir(QCoreApplication::applicationDirPath()));
}

QString GetIniData(const QString& strFileName, const QString& strSection, const QString& strKey,
                   const QString& strDefault) {
    const FileRead read = ReadSettingsBytes(strFileName);
    return ValueOf(SplitLines(read.bytes), strSection, strKey, strDefault);
}

bool SetIniData(const QString& strFileName, const QString& strSection, const QString& strKey,
                const QString& strValue) {
    SettingsFile file(strFileName);
    file.setValue(strSection, strKey, strValue);
    return file.save();
}

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {
    FileRead read = ReadSettingsBytes(m_path);
    switch (read.outcome) {
    case FileRead::Outcome::Read:
        m_original = std::move(read.bytes);
        break;
    case FileRead::Outcome::Missing:
        break;
    case FileRead::Outcome::Ignored:
        m_problem = std::move(read.problem);
        m_keepOffDisk = true;
        break;
    case FileRead::Outcome::Unreadable:
        // Its contents could not be kept, so it is never overwritten.
        m_keepOffDisk = true;
        break;
    }
    m_bytes = m_original;
}

QString SettingsFile::value(const QString& section, const QString& key,
                            const QString& fallback) const {
    return ValueOf(SplitLines(m_bytes), section, key, fallback);
}

bool SettingsFile::contains(const QString& section, const QString& key) const {
    return FindKey(SplitLines(m_bytes), section, key).key.has_value();
}

QString SettingsFile::wholeValue(const QString& section, const QString& key) const {
    const std::vector<Line> lines = SplitLines(m_bytes);
    const KeyPlace place = FindKey(lines, section, key);
    return place.key ? Decode(Parse(lines[*place.key].text).value) : QString();
}

void SettingsFile::setValue(const QString& section, const QString& key, const QString& value) {
    std::vector<Line> lines = SplitLines(m_bytes);
    StoreValue(lines, section, key, value);
    m_bytes = JoinLines(lines);
}

void SettingsFile::remove(const QString& section, const QString& key) {
    std::vector<Line> lines = SplitLines(m_bytes);
    const KeyPlace place = FindKey(lines, section, key);
    if (!place.key)
        return;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*place.key));
    m_bytes = JoinLines(lines);
}

bool SettingsFile::isChanged() const {
    return m_bytes != m_original;
}

bool SettingsFile::save() {
    if (m_keepOffDisk)
        return false;
    if (!isChanged() && QFileInfo::exists(m_path))
        return true;
    if (!WriteSettingsBytes(m_path, m_bytes))
        return false;
    m_original = m_bytes;
    return true;
}

QString EncodeWhole(const QString& text) {
    // Separators stay readable; everything else outside the unreserved set is encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "/\\:"));
}

QString DecodeWhole(const QString& stored) {
    return QUrl::fromPercentEncoding(stored.toLatin1());
}

namespace {

QString WholeKey(const QString& key) {
    return key + QStringLiteral("Utf8");
}

// What a reader of `key` gets back for `path`.
QString CutForm(const QString& path) {
    const QByteArray encoded = Encode(path);
    return Decode(CutToBuffer(encoded));
}

} // namespace

void SetPathValue(SettingsFile& file, const QString& section, const QString& key,
                  const QString& path) {
    const QString cut = CutForm(path);
    file.setValue(section, key, cut);
    if (cut == path)
        file.remove(section, WholeKey(key));
    else
        file.setValue(section, WholeKey(key), EncodeWhole(path));
}

QString PathValue(const SettingsFile& file, const QString& section, const QString& key) {
    const QString stored = file.value(section, key, QString());
    if (file.contains(section, WholeKey(key))) {
        const QString whole = DecodeWhole(file.wholeValue(section, WholeKey(key)));
        if (!whole.isEmpty() && CutForm(whole) == stored)
            return whole;
    }
    return stored;
}

namespace {
const QString AppSection = QStringLiteral("AppSetting");
const QString LanguageKey = QStringLiteral("Language");
} // namespace

LanguageChoice StoredLanguageChoice(const SettingsFile& file) {
    return ParseLanguageChoice(file.value(AppSection, LanguageKey, QString()));
}

void StoreLanguageChoice(SettingsFile& file, LanguageChoice choice) {
    if (choice == LanguageChoice::System)
        file.remove(AppSection, LanguageKey);
    else
        file.setValue(AppSection, LanguageKey, LanguageChoiceText(choice));
}

Language StartupLanguage(const QString& iniPath) {
    return ChooseLanguage(StoredLanguageChoice(SettingsFile(iniPath)));
}

std::optional<int> StoredInt(const QString& text, int min, int max) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace vn2
