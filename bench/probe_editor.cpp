// probe_editor: the editor exactly as a player starts it (the same start, load, show and close,
// with its settings file beside the program), watched from before it shows (probe_watch.h).
#include "mainwindow/frmmain.h"
#include "mainwindow/run.h"
#include "probe_watch.h"

int main(int argc, char* argv[]) {
    return vn2::RunEditor(argc, argv, [](vn2::frmMain& window) { new ProbeWatch(window); });
}
