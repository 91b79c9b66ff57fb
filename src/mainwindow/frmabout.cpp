// The version dialog.
#include "mainwindow/frmabout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "mainwindow/commandline.h"
#include "platform/metrics.h"

namespace vn2 {

using platform::TwipsRect;

// Builds the dialog without showing it: frmMain::ShowVersion connects its own handler to finished
// and only then calls open().
frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowModality(Qt::WindowModal);
    // However it closes (戻る, Escape, Enter, the close box) it ends in finished.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    setWindowTitle(tr("Version情報"));
    // A twip is 1/1440 inch, so 5004 by 2088 comes to about 3.48 by 1.45 inches.
    const QRect client = TwipsRect(0, 0, 5004, 2088, this);
    setFixedSize(client.size());

    auto* label = new QLabel(tr("ヴェルノア2エディタ Version%1").arg(EditorVersion()), this);
    label->setObjectName(QStringLiteral("lblVersion"));
    QRect lr = TwipsRect(120, 360, 3372, 252, this);
    // The designed size is a minimum: a longer translation or a larger font grows the label to the
    // right and down instead of being cut off.
    lr.setWidth(std::max(lr.width(), label->sizeHint().width()));
    lr.setHeight(std::max(lr.height(), label->sizeHint().height()));
    label->setGeometry(lr);

    auto* back = new QPushButton(tr("戻る"), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    back->setGeometry(TwipsRect(2760, 1560, 972, 372, this));
    back->setDefault(true); // Enter
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    // Needs the size fixed above to find the centre. Without a screen the dialog keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

} // namespace vn2
