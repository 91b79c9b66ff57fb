// The settings file: where it is, and reading and writing one value.
#pragma once

#include <QString>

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

} // namespace vn2
