#include "girderdesk/window/ScreenKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Girderdesk {

namespace {

// The desktop takes a window's smallest and largest size in native pixels,
// which Qt tells it only when they change: at another scale it is told them
// again. Maximized, no larger than it is (as fitToScreen keeps it).
void retellSizeLimits(QWidget* window)
{
    const bool fills = fillsScreen(window);
    const QSize least = fills ? window->minimumSize().boundedTo(window->size()) : window->minimumSize();
    const QSize most = window->maximumSize();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->setMinimumSize(least);
    window->setMaximumSize(most);
}

QMargins widest(const QMargins& a, const QMargins& b)
{
    return QMargins(qMax(a.left(), b.left()), qMax(a.top(), b.top()), qMax(a.right(), b.right()),
                    qMax(a.bottom(), b.bottom()));
}

} // namespace

bool fillsScreen(const QWidget* window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

ScreenKeeper::ScreenKeeper(QWidget* window, Fit fit) : QObject(window), window(window), fit(std::move(fit))
{
    QWindow* handle = window->windowHandle();
    toldScale = handle->devicePixelRatio();
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        screensChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenKeeper::screensChanged);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenKeeper::screensChanged);
    connect(handle, &QWindow::screenChanged, this, [this] { queue(false); });
    // The widget's moves and state, its native window's exposure and the
    // user's keys and buttons.
    qApp->installEventFilter(this);
}

bool ScreenKeeper::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (auto* widget = qobject_cast<QWidget*>(object);
            event->spontaneous() && widget && (widget == window || window->isAncestorOf(widget)))
            keepInside = false;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The native window's too: the desktop's answer to a request the
        // widget has already taken.
        if (object == window->windowHandle() && event->spontaneous())
            answered = true;
        if (object == window || object == window->windowHandle())
            queue(false);
        break;
    case QEvent::Show:
    case QEvent::WindowStateChange:
        if (object == window)
            queue(true);
        break;
    case QEvent::Expose:
        if (object == window->windowHandle())
            queue(false);
        break;
    default:
        break;
    }
    return false;
}

void ScreenKeeper::watch(QScreen* screen)
{
    // Gone with the screen.
    connect(screen, &QScreen::geometryChanged, this, &ScreenKeeper::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenKeeper::screensChanged);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenKeeper::screensChanged);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &ScreenKeeper::screensChanged);
}

void ScreenKeeper::screensChanged()
{
    // The desktop may now give the window another geometry filling the
    // screen, or restore it to the one it had filled.
    filled.reset();
    queue(true);
}

void ScreenKeeper::queue(bool inside)
{
    keepInside = keepInside || inside;
    if (queued)
        return;
    queued = true;
    QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
}

void ScreenKeeper::run()
{
    queued = false;
    const QWindow* handle = window->windowHandle();
    QScreen* screen = handle ? handle->screen() : nullptr;
    // Placed by the desktop once it shows it; fitted again when it comes
    // back.
    if (!screen || !handle->isExposed() || (window->windowState() & Qt::WindowMinimized))
        return;
    // Qt tells of a move onto another screen after the move: until it has,
    // the geometry is in neither screen's pixels.
    if (const QScreen* at = QGuiApplication::screenAt(handle->geometry().center()); at && at != screen)
        return;
    const qreal scale = handle->devicePixelRatio();
    if (!qFuzzyCompare(scale, toldScale)) {
        toldScale = scale;
        keepInside = true;
        resizeDue = true;
        retellSizeLimits(window);
        // A size asked for before may yet be refused by the old limits.
        answered = false;
    }
    const bool restored = !fillsScreen(window);
    const QRect geometry = handle->geometry();
    const QMargins margins = handle->frameMargins();
    if (!restored) {
        filled = {geometry, margins};
    } else if (filled && filled->first == geometry && filled->second == margins) {
        // Restored, the desktop has yet to give it the geometry it
        // restores.
        return;
    } else {
        filled.reset();
        frame = widest(frame, margins);
    }
    ScreenChange change;
    change.keepInside = keepInside;
    change.newScreen = screen != fittedOn;
    fittedOn = screen;
    change.rescaled = restored && resizeDue;
    change.frame = frame;
    // Settled once the desktop has shown its own size at this scale.
    if (!fit(*screen, change))
        answered = false;
    else if (restored && answered)
        resizeDue = false;
}

} // namespace Girderdesk
