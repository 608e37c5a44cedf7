#pragma once

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include "girderdesk/window/FormFit.h"

// What the tests of the window on an X server of its own share
// (girderdesk/window/tests/OnXServers.sh starts the servers and openbox).
namespace Girderdesk::XDesktop {

// Whether the test runs on a server of its own, which it may change.
inline bool onOwnXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("GIRDERDESK_OWN_X_SERVER");
}

inline bool installed(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

// Waits, handling events, for what the server and the desktop bring about;
// false only where it never comes.
template <class Done>
bool eventually(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.hasExpired(30000))
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // What the last change set off.
    QApplication::processEvents();
    return true;
}

inline int run(const QString& program, const QStringList& arguments) { return QProcess::execute(program, arguments); }
inline int xrandr(const QStringList& arguments) { return run(QStringLiteral("xrandr"), arguments); }

// The name of the mode xrandr reports in use (marked "*"), empty where it
// reports none.
inline QString xrandrMode()
{
    QProcess query;
    query.start(QStringLiteral("xrandr"), {QStringLiteral("--query")});
    if (!query.waitForFinished(30000))
        return QString();
    for (const QString& line : QString::fromLocal8Bit(query.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char(' ')) && line.contains(QLatin1Char('*')))
            return line.simplified().section(QLatin1Char(' '), 0, 0);
    return QString();
}

inline QScrollArea* areaOf(QWidget& window) { return window.findChild<QScrollArea*>(QStringLiteral("formScrollArea")); }

// A top-level widget with the frame the desktop draws now (the widget's own
// figure may lag behind when the desktop changes the frame, as when it
// maximizes).
inline QRect frameOf(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

// Shown as the tool shows it, and placed and framed by the desktop, which
// would otherwise place it after a test has moved it.
template <class Window>
bool showOnTheDesktop(Window& window)
{
    showOnScreen(&window);
    return eventually([&] {
        const QWindow* handle = window.windowHandle();
        return handle->isExposed() && !handle->frameMargins().isNull();
    });
}

// The screen's free area, as far as a window may reach into it: at a
// fractional scale Qt rounds a window's native size up to a logical pixel
// more than the screen's logical size holds, and a frame a native pixel wide
// to a logical pixel past the client.
inline QRect reach(const QWidget& window, const QScreen* screen)
{
    const QRect available = screen->availableGeometry();
    const qreal scale = window.devicePixelRatioF();
    return scale == qFloor(scale) ? available : available.adjusted(-1, -1, 1, 1);
}

// The frame fills the screen's free area, as a maximized window does.
inline bool fills(const QWidget& window, const QScreen* screen)
{
    const QRect frame = frameOf(window);
    return frame.topLeft() == screen->availableGeometry().topLeft() && reach(window, screen).contains(frame)
           && frame.width() >= screen->availableGeometry().width()
           && frame.height() >= screen->availableGeometry().height();
}

// The room the screen's free area leaves the client area, with the frame the
// desktop draws.
inline QSize roomOn(QWidget& window, const QScreen* screen)
{
    return screen->availableGeometry().size().shrunkBy(windowFrame(&window)
                                                       + pixelOverhang(screen->availableGeometry().size(),
                                                                       window.devicePixelRatioF()));
}

inline bool formFits(QWidget& window, const QScreen* screen)
{
    const QSize room = roomOn(window, screen);
    return room.width() >= 1280 && room.height() >= 720;
}

inline bool scrolls(QWidget& window)
{
    QScrollArea* area = areaOf(window);
    return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
}

// The window stands in the free area of its screen with its frame, and
// scrolling brings the form's bottom right corner into view: nothing of the
// form is out of reach.
inline ::testing::AssertionResult inReach(QWidget& window)
{
    const QRect available = reach(window, window.screen());
    if (!available.contains(frameOf(window)))
        return ::testing::AssertionFailure()
               << "frame " << frameOf(window).x() << "," << frameOf(window).y() << " "
               << frameOf(window).width() << "x" << frameOf(window).height() << " outside "
               << available.x() << "," << available.y() << " " << available.width() << "x" << available.height();
    QScrollArea* area = areaOf(window);
    QWidget* form = area->widget();
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QPoint corner = form->mapTo(area->viewport(), QPoint(form->width() - 1, form->height() - 1));
    const QRect view = area->viewport()->rect();
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(0);
    if (!view.contains(corner))
        return ::testing::AssertionFailure() << "the form's corner at " << corner.x() << "," << corner.y()
                                             << " out of a view of " << view.width() << "x" << view.height();
    if (form->size().width() < 1280 || form->size().height() < 720)
        return ::testing::AssertionFailure() << "the form shrank to " << form->width() << "x" << form->height();
    return ::testing::AssertionSuccess();
}

// Fitted to its screen: nothing keeps it larger than the room.
inline bool fitted(QWidget& window)
{
    const QSize room = roomOn(window, window.screen());
    return window.minimumWidth() <= room.width() && window.minimumHeight() <= room.height()
           && reach(window, window.screen()).contains(frameOf(window));
}

// The window as a failure tells it.
inline std::string stateOf(QWidget& window)
{
    const QRect frame = frameOf(window);
    const QRect available = window.screen()->availableGeometry();
    return QStringLiteral("frame %1,%2 %3x%4, at least %5x%6, %7%8 on %9 %10,%11 %12x%13")
        .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
        .arg(window.minimumWidth()).arg(window.minimumHeight())
        .arg(window.isMaximized() ? "maximized, " : "")
        .arg(scrolls(window) ? "scrolling" : "not scrolling")
        .arg(window.screen()->name())
        .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height())
        .toStdString();
}

// Waits until done holds with the window in reach (inReach): the desktop may
// still be answering a fit when the rest already holds.
template <class Done>
::testing::AssertionResult settlesInReach(QWidget& window, Done done)
{
    if (eventually([&] { return done() && inReach(window); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << stateOf(window) << (done() ? "; " : ", not as waited for; ")
                                         << inReach(window).message();
}

} // namespace Girderdesk::XDesktop
