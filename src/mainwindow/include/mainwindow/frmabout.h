// The version dialog; while it is open the main window takes no input.
#pragma once

#include <QDialog>

namespace vn2 {

// A dialog of the main window: it stays above it, Escape and Enter close it, and it deletes itself
// once closed.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);
};

} // namespace vn2
