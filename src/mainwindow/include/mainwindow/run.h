// The editor as a process: the command line, the application, the main window and its loop.
#pragma once

#include <functional>

namespace vn2 {

class frmMain;

// What main does. `beforeShow`, when given, sees the window once its start-up load is done and
// before it is shown; the start-up benchmark watches the window from there.
int RunEditor(int argc, char* argv[], const std::function<void(frmMain&)>& beforeShow = {});

} // namespace vn2
