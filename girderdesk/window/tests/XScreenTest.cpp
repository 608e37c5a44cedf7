#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"
#include "girderdesk/window/tests/XDesktop.h"

using namespace Girderdesk;

// The window on X servers of its own, with a desktop (openbox) that frames,
// places and maximizes it: a screen that xrandr makes smaller and larger
// under the running window (X11Screen.*), two screens side by side
// (X11Screens.*). girderdesk/window/tests/OnXServers.sh starts them for the
// GirderdeskDesktop.X11* runs; elsewhere these skip.

using namespace Girderdesk::XDesktop;

// The screen made smaller under the running window (2560 x 1440 at 125 % to
// 1366 x 768, as xrandr does it), restored and maximized: the window fits the
// smaller screen and its form scrolls; made larger again, the form has its
// own size and nothing scrolls, and restored the window has the form's size
// at least.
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
    ASSERT_TRUE(settlesInReach(window, [&] { return screen->geometry().size() != large && fitted(window) && scrolls(window); }));
    EXPECT_FALSE(formFits(window, screen));

    window.showMaximized();
    ASSERT_TRUE(settlesInReach(window, [&] { return window.isMaximized() && fills(window, screen) && scrolls(window); }));

    // Larger again, maximized: the form at its size in the middle.
    ASSERT_EQ(xrandr({"--output", output, "--mode", QStringLiteral("%1x%2").arg(mode.width()).arg(mode.height())}), 0);
    ASSERT_TRUE(eventually([&] { return fills(window, screen) && !scrolls(window); })) << stateOf(window);
    window.showNormal();
    ASSERT_TRUE(settlesInReach(window, [&] {
        return !window.isMaximized() && window.width() < screen->geometry().width() && window.width() >= 1280
               && window.height() >= 720;
    }));
    EXPECT_EQ(window.minimumSize(), QSize(1280, 720));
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
        return settlesInReach(window, [&] { return window.screen() == second && fitted(window) && scrolls(window); });
    };
    ASSERT_TRUE(toSecond());

    window.move(first->availableGeometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(settlesInReach(window, [&] {
        return window.screen() == first && window.minimumSize() == QSize(1280, 720) && window.width() >= 1280
               && window.height() >= 720 && !scrolls(window);
    }));

    ASSERT_TRUE(toSecond());
    window.showMaximized();
    ASSERT_TRUE(settlesInReach(window, [&] { return window.isMaximized() && fills(window, second) && scrolls(window); }));
    // Restored once the desktop has drawn its frame again.
    const QMargins maximized = window.windowHandle()->frameMargins();
    window.showNormal();
    ASSERT_TRUE(settlesInReach(window, [&] {
        return !window.isMaximized() && window.windowHandle()->frameMargins() != maximized && fitted(window)
               && scrolls(window);
    }));

    // The desktop may open it on the first screen all the same: it fits the
    // screen it opens on.
    Tools other(&prompter);
    other.move(second->availableGeometry().topLeft() + QPoint(10, 10));
    ASSERT_TRUE(showOnTheDesktop(other));
    ASSERT_TRUE(settlesInReach(other, [&] {
        return other.isMaximized() && fills(other, other.screen()) && scrolls(other) != formFits(other, other.screen());
    }));
}
