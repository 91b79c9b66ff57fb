// The version dialog; while it is open the main window takes no input.
#pragma once

#include <QWidget>

namespace vn2 {

class frmAbout : public QWidget {
    Q_OBJECT
public:
    // `owner` is disabled while the dialog is open and enabled again however it closes.
    explicit frmAbout(QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_owner;
};

} // namespace vn2
