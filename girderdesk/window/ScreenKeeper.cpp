#include "girderdesk/window/ScreenKeeper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Girderdesk {

namespace {

// Fits while a restore lasts.
const int mostFits = 4;

} // namespace

ScreenKeeper::ScreenKeeper(QWidget* window, Fit fit)
    : QObject(window), window(window), fit(std::move(fit)), scale(window->devicePixelRatioF())
{
    QWindow* handle = window->windowHandle();
    // A window whose screen went away (Qt tells before it moves the window
    // onto another) is to come whole onto the one it is on now; one moved
    // onto another only fits its size.
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) { lost = lost || screen == watched; });
    connect(handle, &QWindow::screenChanged, this, [this] { queue(lost); });
    watch(handle->screen());
    window->installEventFilter(this);
}

bool ScreenKeeper::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Maximized windows have a frame of their own: the desktop has
        // restored the window once it draws another.
        restoring = !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
        restoredFrom = window->windowHandle()->frameMargins();
        fits = 0;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The desktop's geometry, not the one a fit asked for.
        if (restoring && window->geometry() != asked)
            queue(true);
        break;
    default:
        break;
    }
    return false;
}

void ScreenKeeper::watch(QScreen* screen)
{
    if (screen == watched && screen)
        return;
    for (const QMetaObject::Connection& c : watching)
        disconnect(c);
    watching.clear();
    watched = screen;
    if (!screen)
        return;
    const auto changed = [this] { queue(true); };
    watching = {connect(screen, &QScreen::geometryChanged, this, changed),
                connect(screen, &QScreen::availableGeometryChanged, this, changed),
                connect(screen, &QScreen::logicalDotsPerInchChanged, this, changed)};
}

void ScreenKeeper::queue(bool keepInside)
{
    queuedInside = queuedInside || keepInside;
    if (queued)
        return;
    queued = true;
    QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
}

void ScreenKeeper::run()
{
    ScreenChange change;
    change.keepInside = queuedInside;
    queued = queuedInside = false;
    lost = false;
    const QWindow* handle = window->windowHandle();
    QScreen* screen = handle ? handle->screen() : nullptr;
    if (!screen)
        return;
    watch(screen);
    const qreal now = window->devicePixelRatioF();
    change.rescaled = !qFuzzyCompare(now, scale);
    scale = now;
    const QRect before = window->geometry();
    fit(*screen, change);
    asked = window->geometry();
    // The first fit that finds the window whole in its restored frame ends
    // the restore; a desktop that will not have it where it is asked to
    // decides after a few tries.
    if (restoring && ((asked == before && window->windowHandle()->frameMargins() != restoredFrom) || ++fits > mostFits))
        restoring = false;
}

} // namespace Girderdesk
