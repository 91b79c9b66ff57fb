// The main window's size and place: designed, fitted to a small screen, kept between runs.
#include "mainwindow/windowgeometry.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/metrics.h"
#include "settings/settings.h"

namespace vn2 {

namespace {

// Room for the title bar and borders, which the window system adds only once the window shows.
constexpr int FrameAllowanceX = 8, FrameAllowanceY = 32; // pixels

const QString PositionSection = QStringLiteral("WindowPosition");
// The size has a section of its own, after the others: a file written by a window of the designed
// size holds just the keys it always held, in their order.
const QString SizeSection = QStringLiteral("WindowSize");

} // namespace

WindowGeometry::WindowGeometry(QMainWindow& window, QTabWidget& pages,
                               std::vector<QPushButton*> commands)
    : m_window(window), m_pages(pages), m_commands(std::move(commands)) {}

void WindowGeometry::settle() {
    m_client = m_window.centralWidget();
    // The designed size, or larger where the fonts need more: the pages grow to the room their
    // layouts ask for (the first page's, made by now), and the commands move with their corner.
    const QSize need = m_pages.minimumSizeHint();
    const QSize grow(std::max(0, need.width() - m_pages.width()),
                     std::max(0, need.height() - m_pages.height()));
    if (!grow.isNull()) {
        m_client->resize(m_client->size() + grow);
        m_pages.resize(m_pages.size() + grow);
        for (QPushButton* b : m_commands)
            b->move(b->pos() + QPoint(grow.width(), grow.height()));
    }
    m_designedClient = m_client->size();
    m_client->setMinimumSize(m_designedClient);
    m_pagesRect = m_pages.geometry();
    for (const QPushButton* b : m_commands)
        m_commandRects.push_back(b->geometry());
    m_client->installEventFilter(this);
    m_designedSize = m_window.sizeHint();
    m_window.setMinimumSize(m_designedSize);
    m_window.resize(m_designedSize);
    // The client area has that size now, not only once the window is first shown.
    m_client->resize(m_designedClient);
    fitToScreen();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = m_window.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        m_designedPosition = keptOnScreen(r.topLeft());
        m_window.move(m_designedPosition);
    }
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize && !m_fitted)
        follow(static_cast<QResizeEvent*>(event)->size());
    return QObject::eventFilter(watched, event);
}

void WindowGeometry::follow(QSize clientSize) {
    const int dx = std::max(0, clientSize.width() - m_designedClient.width());
    const int dy = std::max(0, clientSize.height() - m_designedClient.height());
    m_pages.setGeometry(m_pagesRect.adjusted(0, 0, dx, dy));
    for (std::size_t i = 0; i < m_commands.size(); ++i)
        m_commands[i]->move(m_commandRects[i].topLeft() + QPoint(dx, dy));
    if (m_centred)
        m_centred->move(m_pages.geometry().center() -
                        QPoint(m_centred->width() / 2, m_centred->height() / 2));
}

void WindowGeometry::centreOverPages(QWidget* panel) {
    m_centred = panel;
    follow(m_client ? m_client->size() : QSize());
}

// A screen smaller than the fixed layout at the current scale: the pages go into a scroll area
// and the buttons into a row below it, so the title bar and the commands stay in reach.
void WindowGeometry::fitToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room(available.width() - FrameAllowanceX, available.height() - FrameAllowanceY);
    if (m_window.width() <= room.width() && m_window.height() <= room.height())
        return;
    m_fitted = true;
    const int chrome = m_window.height() - m_window.centralWidget()->height(); // the menu bar

    QWidget* client = m_window.takeCentralWidget();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("commandBar"));
    auto* row = new QHBoxLayout(bar);
    row->addStretch(1);
    for (QPushButton* b : m_commands) {
        const QSize size = b->size();
        b->setParent(bar);
        b->setFixedSize(size);
        row->addWidget(b);
    }
    // What is left of the client area is the tab control with its margin.
    client->setFixedSize(client->width(),
                         m_pages.geometry().bottom() + 1 + platform::TwipsToPixelsY(60, &m_window));

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pagesScroll"));
    scroll->setWidget(client);
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("fittedClient"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    column->addWidget(bar);
    m_window.setCentralWidget(frame);
    for (std::size_t i = 1; i < m_commands.size(); ++i)
        QWidget::setTabOrder(m_commands[i - 1], m_commands[i]);

    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The whole client area plus the scroll area's frame, and room for a scroll bar in the
    // direction that keeps its full length, so that only the short direction scrolls.
    const int edge = 2 * scroll->frameWidth();
    const int scrollBar =
        m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const int fullWidth = client->width() + edge;
    const int fullHeight = chrome + client->height() + edge + bar->sizeHint().height();
    const bool narrow = fullWidth > room.width();
    const bool low = fullHeight > room.height();
    m_window.setFixedSize(std::min(fullWidth + (low ? scrollBar : 0), room.width()),
                          std::min(fullHeight + (narrow ? scrollBar : 0), room.height()));
}

// In the fitted layout the whole window must stay inside the available area; otherwise only the
// designed centre position is moved so that its top-left corner is on the screen.
QPoint WindowGeometry::keptOnScreen(QPoint topLeft) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    return keptOn(screen->availableGeometry(), topLeft);
}

QPoint WindowGeometry::keptOn(const QRect& available, QPoint topLeft) const {
    const QSize outer(m_window.width() + FrameAllowanceX, m_window.height() + FrameAllowanceY);
    const int maxX = std::max(available.left(), available.right() + 1 - outer.width());
    const int maxY = std::max(available.top(), available.bottom() + 1 - outer.height());
    return {std::clamp(topLeft.x(), available.left(), maxX),
            std::clamp(topLeft.y(), available.top(), maxY)};
}

void WindowGeometry::restore(const SettingsFile& ini) {
    if (!m_fitted) {
        // A size that no longer fits the screen (another screen, another scale) is made smaller;
        // one below the designed size is the designed size.
        const auto twips = [&](const char* key) {
            return StoredInt(ini.value(SizeSection, QString::fromLatin1(key), QString()), 0,
                             std::numeric_limits<int>::max());
        };
        const auto width = twips("Width");
        const auto height = twips("Height");
        if (width && height) {
            QSize size(platform::TwipsToPixelsX(*width, &m_window),
                       platform::TwipsToPixelsY(*height, &m_window));
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect available = screen->availableGeometry();
                size = size.boundedTo(QSize(available.width() - FrameAllowanceX,
                                            available.height() - FrameAllowanceY));
            }
            m_window.resize(size.expandedTo(m_designedSize));
        }
    }
    const QPoint current = m_window.pos();
    const auto stored = [&](const char* key, int currentPx, bool horizontal) {
        const double twips = horizontal ? platform::PixelsToTwipsX(currentPx, &m_window)
                                        : platform::PixelsToTwipsY(currentPx, &m_window);
        const QString text =
            ini.value(PositionSection, QString::fromLatin1(key), QString::number(qRound(twips)));
        return StoredInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    };
    const auto left = stored("Left", current.x(), true);
    const auto top = stored("Top", current.y(), false);
    if (!left || !top)
        return; // a value that is no whole number keeps the designed position
    const QPoint target(platform::TwipsToPixelsX(*left, &m_window),
                        platform::TwipsToPixelsY(*top, &m_window));
    // The title bar must land on a screen, or the user could not reach the window; the whole
    // window is then kept on that screen, since a position stored at another scale factor can
    // leave the rest of it hanging off.
    const QRect titleBar(target, QSize(m_window.frameGeometry().width(), 24));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry().intersected(titleBar);
        if (seen.width() >= std::min(100, titleBar.width()) && seen.height() >= 8) {
            m_window.move(keptOn(screen->availableGeometry(), target));
            return;
        }
    }
    m_window.move(m_designedPosition);
}

void WindowGeometry::store(SettingsFile& ini) const {
    const QPoint p = m_window.pos();
    ini.setValue(PositionSection, QStringLiteral("Left"),
                 QString::number(qRound(platform::PixelsToTwipsX(p.x(), &m_window))));
    ini.setValue(PositionSection, QStringLiteral("Top"),
                 QString::number(qRound(platform::PixelsToTwipsY(p.y(), &m_window))));
    // The normal size, also of a maximised window, which comes back at that size.
    const QSize size = m_window.isMaximized() || m_window.isFullScreen()
                           ? m_window.normalGeometry().size()
                           : m_window.size();
    if (m_fitted || (size == m_designedSize && !ini.contains(SizeSection, QStringLiteral("Width"))))
        return;
    ini.setValue(SizeSection, QStringLiteral("Width"),
                 QString::number(qRound(platform::PixelsToTwipsX(size.width(), &m_window))));
    ini.setValue(SizeSection, QStringLiteral("Height"),
                 QString::number(qRound(platform::PixelsToTwipsY(size.height(), &m_window))));
}

} // namespace vn2
