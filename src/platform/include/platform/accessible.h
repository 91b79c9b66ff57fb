// How the platform's own controls present themselves to a screen reader.
#pragma once

namespace vn2::platform {

// Installs, once, the accessible interface of the tab buttons of TabRows (page tabs). Safe to call
// more than once.
void InstallAccessibility();

} // namespace vn2::platform
