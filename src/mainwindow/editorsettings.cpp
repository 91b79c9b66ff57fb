// The editor's own keys of the settings file: the last file, the mode, the recent files.
#include "mainwindow/editorsettings.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <optional>

#include "settings/settings.h"

namespace vn2 {

namespace {

// Carries a KeptSettings value between the program and the settings file, whose path is fixed at
// construction. The SettingsFile is made by read(), or on first need by file(); kept() only looks
// at one already made, and write() changes it in memory and saves it once at the end. Column and
// window states are bytes, so they are stored as Base64 text.
const QString AppSection = QStringLiteral("AppSetting");
const QString RecentSection = QStringLiteral("RecentFiles");
const QString TableSection = QStringLiteral("TableColumns");
// kept() looks up only these keys, while write() stores whatever keys the map holds; a state under
// another key would be written but not read back.
const std::array<QString, 3> TableKeys{QStringLiteral("knights"), QStringLiteral("cities"),
                                       QStringLiteral("countries")};
// Lives in the same section as TableKeys, so it must differ from each of them.
const QString TableWindowKey = QStringLiteral("window");

} // namespace

EditorSettings::EditorSettings(QString iniPath) : m_path(std::move(iniPath)) {}

EditorSettings::~EditorSettings() = default;

// A second call replaces the SettingsFile, so values set but not saved are lost and references
// from file() no longer hold.
QString EditorSettings::read() {
    m_file = std::make_unique<SettingsFile>(m_path);
    return m_file->problem();
}

SettingsFile& EditorSettings::file() {
    if (!m_file)
        m_file = std::make_unique<SettingsFile>(m_path);
    return *m_file;
}

// Being const, it does not open the file: before read() or file() has run, the result is a default
// KeptSettings.
KeptSettings EditorSettings::kept() const {
    KeptSettings kept;
    if (!m_file)
        return kept;
    const SettingsFile& ini = *m_file;
    kept.file = PathValue(ini, AppSection, QStringLiteral("SaveFile"));
    const QString mode = ini.value(AppSection, QStringLiteral("mode"), kept.mode);
    // When StoredInt yields no number the default mode stays; otherwise the mode becomes that
    // number's plain decimal text.
    if (const auto m = StoredInt(mode, -32768, 32767))
        kept.mode = QString::number(*m);
    for (int n = 1; n <= RecentFilesKept; ++n) {
        const QString path =
            DecodeWhole(ini.wholeValue(RecentSection, QStringLiteral("File%1").arg(n)));
        // Gaps and repeats are dropped without disturbing the order: entries a, empty, a, b are
        // read as a, b.
        if (!path.isEmpty() && !kept.recent.contains(path))
            kept.recent << path;
    }
    kept.lastFolder = DecodeWhole(ini.wholeValue(RecentSection, QStringLiteral("Folder")));
    kept.language = StoredLanguageChoice(ini);
    for (const QString& key : TableKeys)
        if (const QString stored = ini.wholeValue(TableSection, key); !stored.isEmpty())
            kept.tableColumns.insert(key, QByteArray::fromBase64(stored.toLatin1()));
    kept.tableWindow =
        QByteArray::fromBase64(ini.wholeValue(TableSection, TableWindowKey).toLatin1());
    return kept;
}

void EditorSettings::write(const KeptSettings& kept) {
    SettingsFile& ini = file();
    ini.setValue(AppSection, QStringLiteral("mode"), kept.mode);
    SetPathValue(ini, AppSection, QStringLiteral("SaveFile"), kept.file);
    // An empty list clears the stored entries if File1 exists; without File1 the section gains
    // nothing and loses nothing here.
    if (!kept.recent.isEmpty() || ini.contains(RecentSection, QStringLiteral("File1"))) {
        // Runs over every slot, so a shorter list leaves no old tail: with two paths, File3 and
        // later are removed.
        for (int n = 1; n <= RecentFilesKept; ++n) {
            const QString key = QStringLiteral("File%1").arg(n);
            if (n <= kept.recent.size())
                ini.setValue(RecentSection, key, EncodeWhole(kept.recent[n - 1]));
            else
                ini.remove(RecentSection, key);
        }
    }
    if (!kept.lastFolder.isEmpty())
        ini.setValue(RecentSection, QStringLiteral("Folder"), EncodeWhole(kept.lastFolder));
    // An empty state leaves the stored one in place, as do an empty folder above and an empty
    // window state below.
    for (const auto& [key, state] : kept.tableColumns.asKeyValueRange())
        if (!state.isEmpty())
            ini.setValue(TableSection, key, QString::fromLatin1(state.toBase64()));
    if (!kept.tableWindow.isEmpty())
        ini.setValue(TableSection, TableWindowKey,
                     QString::fromLatin1(kept.tableWindow.toBase64()));
    // Only a new choice touches the key, so that a value another program wrote stays as it is.
    if (kept.language && StoredLanguageChoice(ini) != *kept.language)
        StoreLanguageChoice(ini, *kept.language);
    // Returning here leaves both the folder and the file untouched when no value changed.
    if (!ini.isChanged())
        return;
    // The user's configuration folder may not exist before the first shutdown.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    ini.save();
}

} // namespace vn2
