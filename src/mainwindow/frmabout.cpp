// The version dialog.
#include "mainwindow/frmabout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "mainwindow/commandline.h"
#include "platform/metrics.h"

namespace vn2 {

using platform::TwipsRect;

frmAbout::frmAbout(QWidget* owner) : QWidget(nullptr, Qt::Dialog), m_owner(owner) {
    // No parent: a disabled main window would otherwise disable this window too.
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Version情報"));
    const QRect client = TwipsRect(0, 0, 5004, 2088, this);
    setFixedSize(client.size());

    auto* label = new QLabel(QStringLiteral("ヴェルノア2エディタ Version") + EditorVersion(), this);
    label->setObjectName(QStringLiteral("lblVersion"));
    QRect lr = TwipsRect(120, 360, 3372, 252, this);
    lr.setWidth(std::max(lr.width(), label->sizeHint().width()));
    lr.setHeight(std::max(lr.height(), label->sizeHint().height()));
    label->setGeometry(lr);

    auto* back = new QPushButton(QStringLiteral("戻る"), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    back->setGeometry(TwipsRect(2760, 1560, 972, 372, this));
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void frmAbout::closeEvent(QCloseEvent* event) {
    if (m_owner)
        m_owner->setEnabled(true);
    event->accept();
}

} // namespace vn2
