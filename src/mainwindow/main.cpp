// vn2edit.
#include "mainwindow/run.h"

// Exits with whatever code RunEditor returns for the unchanged arguments.
int main(int argc, char* argv[]) {
    return vn2::RunEditor(argc, argv);
}
