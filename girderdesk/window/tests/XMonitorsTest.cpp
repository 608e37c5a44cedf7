#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Prompter.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"
#include "girderdesk/window/tests/XDesktop.h"

using namespace Girderdesk;
using namespace Girderdesk::XDesktop;

// The window on two monitors, the RandR outputs of an Xorg with the dummy
// driver (DUMMY0 left, primary, and DUMMY1), under openbox, whose margins
// stand in for a panel: whatever the desktop restores after a monitor is
// switched off or given another mode, or a panel takes part of the screen,
// the window and an open dialog lie on a monitor's free area.
// GirderdeskDesktop.X11.Monitors* run these through OnXServers.sh;
// elsewhere they skip.

namespace {

bool onTwoMonitors()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return onOwnXServer() && installed("xrandr") && qEnvironmentVariableIsSet("GIRDERDESK_OPENBOX_RC")
           && screens.size() == 2 && screens[0]->name() == QLatin1String("DUMMY0")
           && screens[1]->name() == QLatin1String("DUMMY1");
}

QScreen* screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

// The desktop's margins, as a panel at the top takes them.
bool setTopMargin(int pixels)
{
    QFile rc(qEnvironmentVariable("GIRDERDESK_OPENBOX_RC"));
    if (!rc.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(rc.readAll());
    rc.close();
    text.replace(QRegularExpression(QStringLiteral("<margins>.*</margins>"),
                                    QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("<margins><top>%1</top><bottom>0</bottom><left>0</left><right>0</right></margins>")
                     .arg(pixels));
    if (!rc.open(QIODevice::WriteOnly | QIODevice::Truncate) || rc.write(text.toUtf8()) < 0)
        return false;
    rc.close();
    return run(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")}) == 0;
}

// The monitors as the run started them, in native pixels.
struct Layout {
    QSize left;
    QSize right;
};

QSize nativeSize(const QScreen* screen) { return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize(); }

// A mode in native pixels that a fractional scale rounds to a logical size.
bool hasMode(const QScreen* screen, const QSize& mode)
{
    const QSize native = nativeSize(screen);
    return qAbs(native.width() - mode.width()) <= 1 && qAbs(native.height() - mode.height()) <= 1;
}

QString mode(const QSize& size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

bool restore(const Layout& layout)
{
    xrandr({"--output", "DUMMY0", "--mode", mode(layout.left), "--pos", "0x0", "--primary", "--output", "DUMMY1",
            "--mode", mode(layout.right), "--pos", QStringLiteral("%1x0").arg(layout.left.width())});
    return setTopMargin(0) && eventually([&] {
        const QScreen* left = screenNamed("DUMMY0");
        const QScreen* right = screenNamed("DUMMY1");
        return left && right && QGuiApplication::primaryScreen() == left && hasMode(left, layout.left)
               && hasMode(right, layout.right) && left->availableGeometry() == left->geometry();
    });
}

// The window lies on its monitor's free area, no larger than the room (or
// fills it maximized, as the desktop may maximize a window as large as the
// area), and scrolls where the form does not fit (a check without side
// effects, to wait for).
bool onItsMonitor(Tools& window)
{
    const QScreen* screen = window.screen();
    return (window.isMaximized() ? fills(window, screen) : fitted(window)) && scrolls(window) == !formFits(window, screen);
}

} // namespace

// A window restored after its monitor changed under it, maximized or not:
// the monitor given a smaller mode, switched off with the window on it (the
// second one, or the primary one as when a laptop is undocked), or a panel
// taking the top of the screen. The desktop restores the geometry it had
// kept; the window comes back on the free area of a monitor that is left,
// fitted and scrolling where the form does not fit.
TEST(X11Monitors, TheRestoredWindowLiesOnAMonitor)
{
    if (!onTwoMonitors())
        GTEST_SKIP() << "needs two RandR monitors of an X server of its own (GirderdeskDesktop.X11.Monitors*)";
    const Layout layout{nativeSize(screenNamed("DUMMY0")), nativeSize(screenNamed("DUMMY1"))};
    const struct {
        const char* what;
        const char* on; // the monitor the window stands on first
        bool maximized;
        std::function<void()> change;
        // What the window's screen and Qt show once the change has come.
        std::function<bool()> changed;
    } cases[] = {
        {"maximized, its monitor made 1024 x 768", "DUMMY0", true,
         [] { xrandr({"--output", "DUMMY0", "--mode", "1024x768"}); },
         [] { return hasMode(screenNamed("DUMMY0"), QSize(1024, 768)); }},
        {"restored, its monitor made 1024 x 768", "DUMMY0", false,
         [] { xrandr({"--output", "DUMMY0", "--mode", "1024x768"}); },
         [] { return hasMode(screenNamed("DUMMY0"), QSize(1024, 768)); }},
        {"maximized on the second monitor, switched off", "DUMMY1", true,
         [] { xrandr({"--output", "DUMMY1", "--off"}); }, [] { return QGuiApplication::screens().size() == 1; }},
        {"restored on the second monitor, switched off", "DUMMY1", false,
         [] { xrandr({"--output", "DUMMY1", "--off"}); }, [] { return QGuiApplication::screens().size() == 1; }},
        {"maximized on the primary monitor, switched off", "DUMMY0", true,
         [] { xrandr({"--output", "DUMMY0", "--off"}); }, [] { return QGuiApplication::screens().size() == 1; }},
        {"maximized under a new panel", "DUMMY0", true, [] { setTopMargin(38); },
         [] { return screenNamed("DUMMY0")->availableGeometry().top() > 0; }},
        {"restored under a new panel", "DUMMY0", false, [] { setTopMargin(38); },
         [] { return screenNamed("DUMMY0")->availableGeometry().top() > 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrompter prompter;
        Tools window(&prompter);
        ASSERT_TRUE(showOnTheDesktop(window));
        // At the top left of the monitor's free area, where a panel comes.
        QScreen* on = screenNamed(c.on);
        window.move(on->availableGeometry().topLeft());
        ASSERT_TRUE(eventually([&] { return window.screen() == on && frameOf(window).topLeft() == on->availableGeometry().topLeft(); }))
            << stateOf(window);
        if (c.maximized) {
            window.showMaximized();
            ASSERT_TRUE(eventually([&] { return window.isMaximized() && fills(window, window.screen()); }))
                << stateOf(window);
        }
        c.change();
        ASSERT_TRUE(eventually(c.changed));
        if (c.maximized) {
            ASSERT_TRUE(eventually([&] { return fills(window, window.screen()); })) << stateOf(window);
            // Restored once the desktop has drawn its frame again.
            const QMargins maximized = window.windowHandle()->frameMargins();
            window.showNormal();
            ASSERT_TRUE(eventually([&] { return window.windowHandle()->frameMargins() != maximized; }));
        }
        EXPECT_TRUE(eventually([&] { return onItsMonitor(window); })) << stateOf(window);
        EXPECT_TRUE(inReach(window));
        window.close();
        ASSERT_TRUE(restore(layout));
    }
}

// A file dialog open on a monitor that is switched off comes onto the free
// area of the one left, whole, with the window it blocks.
TEST(X11Monitors, AnOpenDialogFollowsItsMonitor)
{
    if (!onTwoMonitors())
        GTEST_SKIP() << "needs two RandR monitors of an X server of its own (GirderdeskDesktop.X11.Monitors*)";
    const Layout layout{nativeSize(screenNamed("DUMMY0")), nativeSize(screenNamed("DUMMY1"))};
    FakePrompter fake;
    Tools window(&fake);
    ASSERT_TRUE(showOnTheDesktop(window));
    QScreen* second = screenNamed("DUMMY1");
    window.move(second->availableGeometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(eventually([&] { return window.screen() == second; })) << stateOf(window);

    std::string seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
            return;
        timer.stop();
        const auto whole = [&] {
            const QScreen* screen = dialog->screen();
            const auto* buttons = dialog->findChild<QDialogButtonBox*>();
            const QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
            return screen->name() == QLatin1String("DUMMY0") && reach(*dialog, screen).contains(frameOf(*dialog))
                   && cancel && screen->availableGeometry().contains(QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size()));
        };
        if (!whole() && dialog->screen()->name() != QLatin1String("DUMMY1"))
            seen = "the dialog did not open on the second monitor";
        xrandr({"--output", "DUMMY1", "--off"});
        if (!eventually([&] { return QGuiApplication::screens().size() == 1 && whole() && onItsMonitor(window); })) {
            const QRect f = frameOf(*dialog);
            seen = QStringLiteral("the dialog at %1,%2 %3x%4 on %5, the window %6")
                       .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()).arg(dialog->screen()->name())
                       .arg(QString::fromStdString(stateOf(window)))
                       .toStdString();
        } else {
            seen = "whole";
        }
        dialog->reject();
    });
    timer.start(10);
    DialogPrompter prompter;
    prompter.openFile(&window, QStringLiteral("选择txt文件"), QDir::currentPath() + "/", QStringLiteral("文本文档(*.txt)"));
    timer.stop();
    EXPECT_EQ(seen, "whole");
    window.close();
    ASSERT_TRUE(restore(layout));
}

// Monitors at other scales (QT_SCREEN_SCALE_FACTORS "1;2" beside a
// 2560 x 1440 monitor, or "1;1.25"): moved onto the other monitor, maximized
// and restored there, and back, the window has the form's size in the
// pixels of the monitor it stands on where that holds the form, else it fits
// the monitor and scrolls; it lies on the monitor's free area either way.
// GirderdeskDesktop.X11.Scales* run these.
TEST(X11Scales, TheWindowTakesTheFormsSizeAtEachScale)
{
    if (!onTwoMonitors() || !qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        GTEST_SKIP() << "needs two RandR monitors at other scales (GirderdeskDesktop.X11.Scales*)";
    ASSERT_NE(screenNamed("DUMMY0")->devicePixelRatio(), screenNamed("DUMMY1")->devicePixelRatio());
    FakePrompter prompter;
    Tools window(&prompter);
    ASSERT_TRUE(showOnTheDesktop(window));
    // By the client area: Qt tells the frame of a window moved onto another
    // scale in the pixels of the first.
    const auto asTheFormOrFitted = [&] {
        const QScreen* screen = window.screen();
        if (window.isMaximized() || window.devicePixelRatioF() != screen->devicePixelRatio()
            || !reach(window, screen).contains(window.geometry()))
            return false;
        const QSize room = roomOn(window, screen);
        return formFits(window, screen) ? window.size() == QSize(1280, 720) && !scrolls(window)
                                        : window.width() <= room.width() && window.height() <= room.height()
                                              && scrolls(window);
    };
    const struct {
        const char* onto;
        bool maximize; // and restore there
    } moves[] = {{"DUMMY1", false}, {"DUMMY0", false}, {"DUMMY1", true}, {"DUMMY0", false}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.onto);
        QScreen* onto = screenNamed(m.onto);
        window.move(onto->availableGeometry().topLeft() + QPoint(40, 40));
        ASSERT_TRUE(eventually([&] { return window.screen() == onto && asTheFormOrFitted(); })) << stateOf(window);
        if (m.maximize) {
            window.showMaximized();
            ASSERT_TRUE(eventually([&] {
                const QRect client = window.geometry();
                return window.isMaximized() && onto->availableGeometry().adjusted(0, 0, 1, 1).contains(client)
                       && client.width() >= onto->availableGeometry().width();
            })) << stateOf(window);
            const QMargins maximized = window.windowHandle()->frameMargins();
            window.showNormal();
            ASSERT_TRUE(eventually([&] {
                return window.windowHandle()->frameMargins() != maximized && asTheFormOrFitted();
            })) << stateOf(window);
        }
    }
}
