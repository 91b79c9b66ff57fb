// The settings file: where it is, and reading and writing one value.
#pragma once

#include <QString>

#include <optional>

#include "language/language.h"

namespace vn2 {

// <exe dir>/<exe name without extension>.ini, taken from the running application.
QString GetIniFilePath();

// The same from given parts. A separator (the native one) goes between folder and name only when
// the folder does not already end with "/" or the native separator, so the root "/" gives
// "/<name>.ini".
QString GetIniFilePath(const QString& exeDir, const QString& exeBaseName);

// Where the editor keeps its settings: `besidePath` (the file beside the executable) when that
// file exists or its folder can be written, so a copy on a USB stick keeps its settings with it;
// otherwise a file of the same name in `configDir`, the user's configuration folder.
QString ChooseIniFilePath(const QString& besidePath, const QString& configDir);

// The same, for an executable that is installed: its settings never go beside it, where one
// user's file (root's, after "sudo vn2edit") would be read by every user and outlive the package.
QString ChooseIniFilePath(const QString& besidePath, const QString& configDir, bool installed);

// Whether an executable in `exeDir` is an installed one rather than a portable copy: the folder
// is /usr/bin, /usr/local/bin or the bin folder of the prefix this build installs to, or the
// desktop entry of an installation sits at ../share/applications beside it. Never on Windows,
// where the editor is a folder unpacked anywhere.
bool IsInstalledExecutableDir(const QString& exeDir);

// ChooseIniFilePath for the running application, with QStandardPaths::AppConfigLocation.
QString SettingsFilePath();

// The value under strKey in strSection of the file, or strDefault (without trailing blanks) when
// the file, the section or the key is missing. Sections and keys match without regard to case,
// the first match wins; a key with an empty value gives "". The result is at most 255 bytes in
// code page 932.
QString GetIniData(const QString& strFileName, const QString& strSection, const QString& strKey,
                   const QString& strDefault);

// Stores strValue under strKey in strSection, creating the file, the section and the key as
// needed; every other line stays as it was. False when the file cannot be read or written.
bool SetIniData(const QString& strFileName, const QString& strSection, const QString& strKey,
                const QString& strValue);

// A settings file larger than this is no settings file of ours; it is not read.
inline constexpr qint64 MaxSettingsFileBytes = 256 * 1024;

// The settings file read once into memory, changed there and written back in one go. Only a
// regular file of at most MaxSettingsFileBytes is read; anything else at the path (a folder, a
// FIFO, a device, a file far too large) is ignored with a message and never written over, and so
// is a file that cannot be read.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    const QString& path() const { return m_path; }
    // Why the file at the path was ignored, in Japanese; empty when it was read or is missing.
    const QString& problem() const { return m_problem; }

    // As GetIniData and SetIniData, on the text in memory.
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool contains(const QString& section, const QString& key) const;
    // The whole value, without the 255-byte cut of GetIniData (for keys only this program reads).
    QString wholeValue(const QString& section, const QString& key) const;
    void remove(const QString& section, const QString& key);

    // Whether the text differs from what the file held when read.
    bool isChanged() const;
    // Writes the text when it changed, in one replacement of the whole file (in place where the
    // folder allows no temporary file). True when nothing needed writing or the write succeeded;
    // false when it failed or the file is one that is never written over.
    bool save();

private:
    QString m_path;
    QString m_problem;
    QByteArray m_original;
    QByteArray m_bytes;
    bool m_keepOffDisk = false;
};

// A path kept in the settings. `key` holds what code page 932 and the 255 bytes of GetIniData can
// hold, for other readers of the file; when that loses anything, `key` + "Utf8" holds the whole
// path as percent-encoded UTF-8. The whole path is taken only while `key` still holds its cut
// form, so a value written later by another program wins.
void SetPathValue(SettingsFile& file, const QString& section, const QString& key,
                  const QString& path);
QString PathValue(const SettingsFile& file, const QString& section, const QString& key);

// A value of this program's own keys, lossless and ASCII: percent-encoded UTF-8.
QString EncodeWhole(const QString& text);
QString DecodeWhole(const QString& stored);

// The language chosen under 表示 → 言語: "Language" in "AppSetting", "ja" or "en"; missing (or
// anything else) follows the system. Storing System removes the key, so that a file that never
// had one stays as it was.
LanguageChoice StoredLanguageChoice(const SettingsFile& file);
void StoreLanguageChoice(SettingsFile& file, LanguageChoice choice);
// The language the program starts in with the settings file at `iniPath` on this system.
Language StartupLanguage(const QString& iniPath);

// A stored number: the whole decimal text within [min, max], else nothing.
std::optional<int> StoredInt(const QString& text, int min, int max);

} // namespace vn2
