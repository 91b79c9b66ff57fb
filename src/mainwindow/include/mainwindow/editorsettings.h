// The settings file as the editor keeps it: read once at the start, written once at the close.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "language/language.h"

namespace vn2 {

class SettingsFile;

// What the settings file keeps between runs besides the window's place.
struct KeptSettings {
    QString file;                       // the file open at the close
    QString mode = QStringLiteral("0"); // the value named "mode", kept as it was read
    QStringList recent;                 // the files opened last, newest first
    QString lastFolder;                 // the folder of the file opened last
    // 表示 → 言語, for the next start; none leaves the key as it is.
    std::optional<LanguageChoice> language;
    // The table window's column arrangements, by table ("knights", ...); none leaves the keys.
    QMap<QString, QByteArray> tableColumns;
    // The table window's place and whether it was maximised (QWidget::saveGeometry); none leaves
    // the key.
    QByteArray tableWindow;
};

class EditorSettings {
public:
    explicit EditorSettings(QString iniPath);
    ~EditorSettings();

    const QString& path() const { return m_path; }

    // Reads the file; what was wrong with it (nothing usable at the path), or empty.
    QString read();
    KeptSettings kept() const;

    // The file as read, for the keys that others keep (the window's place); read on first use.
    SettingsFile& file();

    // Sets the values and writes the file, in one replacement and only when something changed.
    void write(const KeptSettings& kept);

private:
    QString m_path;
    std::unique_ptr<SettingsFile> m_file;
};

// How many files the recent-files list keeps.
constexpr int RecentFilesKept = 5;

} // namespace vn2
