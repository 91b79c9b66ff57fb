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

#include <optional>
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

std::optional<QByteArray> ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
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
    const QFileInfo beside(besidePath);
    if (beside.exists() || QFileInfo(beside.absolutePath()).isWritable())
        return besidePath;
    return QDir::toNativeSeparators(QDir(configDir).filePath(beside.fileName()));
}

QString SettingsFilePath() {
    return ChooseIniFilePath(GetIniFilePath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString GetIniData(const QString& strFileName, const QString& strSection, const QString& strKey,
                   const QString& strDefault) {
    if (const std::optional<QByteArray> bytes = ReadWholeFile(strFileName)) {
        const std::vector<Line> lines = SplitLines(*bytes);
        const KeyPlace place = FindKey(lines, strSection, strKey);
        if (place.key) {
            return Decode(CutToBuffer(Parse(lines[*place.key].text).value));
        }
    }
    // The profile functions drop trailing blanks of the default before copying it.
    QByteArray fallback = Encode(strDefault);
    while (!fallback.isEmpty() && (fallback.back() == ' ' || fallback.back() == '\t')) {
        fallback.chop(1);
    }
    return Decode(CutToBuffer(fallback));
}

bool SetIniData(const QString& strFileName, const QString& strSection, const QString& strKey,
                const QString& strValue) {
    QByteArray original;
    if (QFileInfo::exists(strFileName)) {
        std::optional<QByteArray> bytes = ReadWholeFile(strFileName);
        if (!bytes) {
            return false; // never overwrite a file whose contents could not be kept
        }
        original = std::move(*bytes);
    }

    std::vector<Line> lines = SplitLines(original);
    const KeyPlace place = FindKey(lines, strSection, strKey);
    const QByteArray encodedValue = Encode(strValue);

    if (place.key) {
        // The key keeps the spelling it has in the file; only its value changes.
        Line& line = lines[*place.key];
        line.text = Parse(line.text).key.toByteArray() + '=' + encodedValue;
        line.eol = kNewLine.toByteArray();
    } else {
        const Line keyLine{Encode(strKey) + '=' + encodedValue, kNewLine.toByteArray()};
        const std::size_t after =
            place.section ? place.lastKey.value_or(*place.section) : lines.size() - 1;
        if (!lines.empty() && after + 1 == lines.size() && lines.back().eol.isEmpty()) {
            lines.back().eol = kNewLine.toByteArray(); // what is added goes on a line of its own
        }
        if (place.section) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), keyLine);
        } else {
            lines.push_back({'[' + Encode(strSection) + ']', kNewLine.toByteArray()});
            lines.push_back(keyLine);
        }
    }

    QSaveFile file(strFileName);
    // A writable settings file in a folder that allows no temporary file is written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = JoinLines(lines);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vn2
