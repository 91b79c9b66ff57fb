// Qt's own Japanese texts, so the standard dialogs match the Japanese interface.
#pragma once

class QCoreApplication;

namespace vn2::platform {

// Loads qtbase_ja from Qt's translations folder into the application, whatever the system
// locale. False when the translation is not installed; the dialogs then stay in English.
bool InstallQtJapanese(QCoreApplication& app);

} // namespace vn2::platform
