#include <gtest/gtest.h>

#include <memory>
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
#include <QWindow>
#include <QtMath>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"

using namespace Girderdesk;

// The window on X servers of its own, with a desktop (openbox) that frames,
// places and maximizes it: a screen that xrandr makes smaller and larger
// under the running window (X11Screen.*), two screens side by side
// (X11Screens.*). girderdesk/window/tests/OnXServers.sh starts them for the
// GirderdeskDesktop.X11* runs; elsewhere these skip.

namespace {

// Whether the test runs on a server of its own, which it may resize.
bool onOwnXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("GIRDERDESK_OWN_X_SERVER");
}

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

QScrollArea* areaOf(Tools& window) { return qobject_cast<QScrollArea*>(window.centralWidget()); }

// The window with the frame the desktop draws now (the widget's own figure
// may lag behind when the desktop changes the frame, as when it maximizes).
QRect frameOf(const Tools& window) { return window.windowHandle()->frameGeometry(); }

// Shown as the tool shows it, and placed and framed by the desktop, which
// would otherwise place it after a test has moved it.
bool showOnTheDesktop(Tools& window)
{
    showOnScreen(&window);
    return eventually([&] {
        const QWindow* handle = window.windowHandle();
        return handle->isExposed() && !handle->frameMargins().isNull();
    });
}

// The screen's free area, as far as a window may reach into it: at a
// fractional scale Qt rounds a window's native size up to a logical pixel
// more than the screen's logical size holds.
QRect reach(const Tools& window, const QScreen* screen)
{
    const QRect available = screen->availableGeometry();
    const qreal scale = window.devicePixelRatioF();
    return scale == qFloor(scale) ? available : available.adjusted(0, 0, 1, 1);
}

// The frame fills the screen's free area, as a maximized window does.
bool fills(const Tools& window, const QScreen* screen)
{
    const QRect frame = frameOf(window);
    return frame.topLeft() == screen->availableGeometry().topLeft() && reach(window, screen).contains(frame)
           && frame.width() >= screen->availableGeometry().width()
           && frame.height() >= screen->availableGeometry().height();
}

// The room the screen's free area leaves the client area, with the frame the
// desktop draws.
QSize roomOn(Tools& window, const QScreen* screen)
{
    return screen->availableGeometry().size().shrunkBy(windowFrame(&window)
                                                       + pixelOverhang(screen->availableGeometry().size(),
                                                                       window.devicePixelRatioF()));
}

bool formFits(Tools& window, const QScreen* screen)
{
    const QSize room = roomOn(window, screen);
    return room.width() >= 1280 && room.height() >= 720;
}

// The window stands in the free area of its screen with its frame, and
// scrolling brings the form's bottom right corner into view: nothing of the
// form is out of reach.
::testing::AssertionResult inReach(Tools& window)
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
bool fitted(Tools& window)
{
    const QSize room = roomOn(window, window.screen());
    return window.minimumWidth() <= room.width() && window.minimumHeight() <= room.height()
           && reach(window, window.screen()).contains(frameOf(window));
}

bool scrolls(Tools& window)
{
    QScrollArea* area = areaOf(window);
    return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
}

int xrandr(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xrandr"), arguments); }

// The window as a failure tells it.
std::string stateOf(Tools& window)
{
    const QRect frame = frameOf(window);
    const QRect available = window.screen()->availableGeometry();
    return QStringLiteral("frame %1,%2 %3x%4, at least %5x%6, %7 on %8,%9 %10x%11")
        .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
        .arg(window.minimumWidth()).arg(window.minimumHeight())
        .arg(scrolls(window) ? "scrolling" : "not scrolling")
        .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height())
        .toStdString();
}

} // namespace

// The screen made smaller under the running window (2560 x 1440 at 125 % to
// 1366 x 768, as xrandr does it), restored and maximized: the window fits the
// smaller screen and its form scrolls; made larger again, the form has its
// own size and nothing scrolls.
TEST(X11Screen, TheWindowFollowsItsScreensSize)
{
    if (!onOwnXServer() || QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "needs an X server of its own with xrandr (GirderdeskDesktop.X11*)";
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString output = screen->name();
    const QSize large = screen->geometry().size();
    // The server's mode: its native pixels.
    const QSize mode = (QSizeF(large) * screen->devicePixelRatio()).toSize();
    FakePrompter prompter;
    Tools window(&prompter);
    ASSERT_TRUE(showOnTheDesktop(window));
    ASSERT_TRUE(formFits(window, screen)) << "the test starts on a screen that holds the form";
    EXPECT_EQ(window.size(), QSize(1280, 720));

    // The server's own mode and a smaller one.
    xrandr({"--newmode", "1366x768", "85.25", "1366", "1440", "1576", "1784", "768", "771", "781", "798"});
    xrandr({"--addmode", output, "1366x768"});
    ASSERT_EQ(xrandr({"--output", output, "--mode", "1366x768"}), 0);
    ASSERT_TRUE(eventually([&] { return screen->geometry().size() != large && fitted(window) && scrolls(window); }))
        << stateOf(window);
    EXPECT_FALSE(formFits(window, screen));
    EXPECT_TRUE(inReach(window));

    window.showMaximized();
    ASSERT_TRUE(eventually([&] { return window.isMaximized() && fills(window, screen) && scrolls(window); }))
        << stateOf(window);
    EXPECT_TRUE(inReach(window));

    // Larger again, maximized: the form at its size in the middle.
    ASSERT_EQ(xrandr({"--output", output, "--mode", QStringLiteral("%1x%2").arg(mode.width()).arg(mode.height())}), 0);
    ASSERT_TRUE(eventually([&] { return fills(window, screen) && !scrolls(window); })) << stateOf(window);
    EXPECT_EQ(window.minimumSize(), QSize(1280, 720));
    window.showNormal();
    ASSERT_TRUE(eventually([&] { return !window.isMaximized() && window.width() < screen->geometry().width(); }))
        << stateOf(window);
    EXPECT_GE(window.width(), 1280);
    EXPECT_GE(window.height(), 720);
    EXPECT_TRUE(inReach(window));
}

// Two screens, the second too small for the form (1920 x 1080 and 1024 x 768
// side by side, or 1366 x 768 at 125 %): the window moved to the second fits
// it and scrolls, maximized and restored; back on the first it has the
// form's size at least and nothing scrolls; a window opened for the second
// opens fitted and maximized on the screen the desktop gives it.
TEST(X11Screens, TheWindowFitsTheScreenItIsMovedTo)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!onOwnXServer() || screens.size() < 2)
        GTEST_SKIP() << "needs an X server of its own with two screens (GirderdeskDesktop.X11*)";
    QScreen* first = screens[0];
    QScreen* second = screens[1];
    FakePrompter prompter;
    Tools window(&prompter);
    ASSERT_TRUE(showOnTheDesktop(window));
    ASSERT_EQ(window.screen(), first);
    ASSERT_TRUE(formFits(window, first)) << "the test starts on a screen that holds the form";
    ASSERT_FALSE(formFits(window, second)) << "the second screen is to be too small for the form";

    const auto toSecond = [&] {
        window.move(second->availableGeometry().topLeft() + QPoint(40, 40));
        return eventually([&] { return window.screen() == second && fitted(window) && scrolls(window); });
    };
    ASSERT_TRUE(toSecond()) << stateOf(window);
    EXPECT_TRUE(inReach(window));

    window.move(first->availableGeometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(eventually([&] {
        return window.screen() == first && window.minimumSize() == QSize(1280, 720) && window.width() >= 1280
               && window.height() >= 720 && !scrolls(window);
    })) << stateOf(window);
    EXPECT_TRUE(inReach(window));

    ASSERT_TRUE(toSecond()) << stateOf(window);
    window.showMaximized();
    ASSERT_TRUE(eventually([&] { return window.isMaximized() && fills(window, second) && scrolls(window); }))
        << stateOf(window);
    EXPECT_TRUE(inReach(window));
    // Restored once the desktop has drawn its frame again.
    const QMargins maximized = window.windowHandle()->frameMargins();
    window.showNormal();
    ASSERT_TRUE(eventually([&] {
        return !window.isMaximized() && window.windowHandle()->frameMargins() != maximized && fitted(window)
               && scrolls(window);
    })) << stateOf(window);
    EXPECT_TRUE(inReach(window));

    // The desktop may open it on the first screen all the same: it fits the
    // screen it opens on.
    Tools other(&prompter);
    other.move(second->availableGeometry().topLeft() + QPoint(10, 10));
    ASSERT_TRUE(showOnTheDesktop(other));
    ASSERT_TRUE(eventually([&] {
        return other.isMaximized() && fills(other, other.screen()) && scrolls(other) != formFits(other, other.screen());
    })) << stateOf(other);
    EXPECT_TRUE(inReach(other));
}
