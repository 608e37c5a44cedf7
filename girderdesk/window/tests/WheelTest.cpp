#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWindow>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"
#include "girderdesk/window/tests/SmallWindow.h"
#include "girderdesk/window/tests/XDesktop.h"

using namespace Girderdesk;
using namespace Girderdesk::XDesktop;

namespace {

// One notch of the wheel down over the middle of the widget.
void wheelDown(QWidget* over)
{
    const QPoint at = over->rect().center();
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
    QApplication::processEvents();
}

void click(QWidget* on)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        sendMouse(on, type, on->rect().center());
}

QScrollBar* verticalBar(Tools& window) { return areaOf(window)->verticalScrollBar(); }

// The form's widgets whose wheel would change a choice: every combo box and
// the tab bar.
std::vector<QWidget*> choices(Tools& window)
{
    std::vector<QWidget*> out;
    for (QComboBox* box : window.findChildren<QComboBox*>())
        out.push_back(box);
    out.push_back(window.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->findChild<QTabBar*>());
    return out;
}

// The page a widget stands on shown, and the form scrolled as little as
// brings it into view from the top.
void bringIntoView(Tools& window, QWidget* w)
{
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(0);
    for (QWidget* page = w; page; page = page->parentWidget())
        if (tabs->indexOf(page) >= 0)
            tabs->setCurrentIndex(tabs->indexOf(page));
    verticalBar(window)->setValue(0);
    areaOf(window)->horizontalScrollBar()->setValue(0);
    areaOf(window)->ensureWidgetVisible(w);
    QApplication::processEvents();
}

struct Shown {
    Form form;
    int page;
};

Shown shownBy(Tools& window)
{
    return {window.form(), window.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->currentIndex()};
}

// What the wheel changed of the form and its page, empty where nothing.
std::string changes(const Shown& before, const Shown& after)
{
    std::string out;
    if (before.page != after.page)
        out += "page " + std::to_string(before.page) + " became " + std::to_string(after.page) + "; ";
    for (const auto& [name, choice] : before.form.choices())
        if (!(after.form.choice(name) == choice))
            out += name + " became " + after.form.choice(name).currentText() + "; ";
    if (before.form.fields() != after.form.fields())
        out += "a field changed; ";
    if (before.form.tables() != after.form.tables())
        out += "a table changed; ";
    return out;
}

// Over every choice of the form that has no focus, the focus on the project
// name: one notch of the wheel (wheel, which must hand it to the window)
// changes nothing and gives no focus, and scrolls the form where it can.
void wheelOverEveryChoice(Tools& window, const std::function<void(QWidget*)>& wheel)
{
    QLineEdit* name = window.findChild<QLineEdit*>(QStringLiteral("input_name"));
    for (QWidget* w : choices(window)) {
        SCOPED_TRACE(w->objectName().toStdString());
        bringIntoView(window, w);
        // As a click has put it there: a click does not scroll the form.
        name->setFocus(Qt::MouseFocusReason);
        QScrollBar* bar = verticalBar(window);
        const int scrolled = bar->value();
        const bool canScroll = bar->isVisible() && scrolled < bar->maximum();
        const Shown before = shownBy(window);
        wheel(w);
        if (canScroll) {
            EXPECT_TRUE(eventually([&] { return bar->value() != scrolled || !changes(before, shownBy(window)).empty(); }));
        }
        EXPECT_EQ(changes(before, shownBy(window)), "");
        if (canScroll) {
            EXPECT_GT(bar->value(), scrolled);
        }
        EXPECT_EQ(QApplication::focusWidget(), name);
    }
}

} // namespace

// The wheel over a combo box or the tab bar that the user has not chosen
// scrolls the form, as over the rest of it: nothing changes (a section type
// switched by a pointer passing over it would reset the dimensions), and the
// wheel gives no focus.
TEST(Wheel, AChoiceWithoutTheFocusScrollsTheForm)
{
    FakePrompter prompter;
    Tools window(&prompter);
    showSmall(window);
    ASSERT_TRUE(verticalBar(window)->isVisible());
    wheelOverEveryChoice(window, wheelDown);
}

// A combo box the user has chosen, tabbed or clicked into, takes the wheel:
// the section type switches (and resets the dimensions, as a choice from
// its list does), the design code moves to the next item.
TEST(Wheel, AChosenComboBoxTakesTheWheel)
{
    FakePrompter prompter;
    Tools window(&prompter);
    showSmall(window);
    QLineEdit* name = window.findChild<QLineEdit*>(QStringLiteral("input_name"));
    auto* type = window.findChild<QComboBox*>(QStringLiteral("select_sectiontype"));
    auto* code = window.findChild<QComboBox*>(QStringLiteral("select_guifan"));
    name->setFocus(Qt::MouseFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(name, &tab);
    ASSERT_EQ(QApplication::focusWidget(), type);
    wheelDown(type);
    EXPECT_EQ(type->currentText(), QString::fromUtf8("小箱梁"));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("input_H"))->text(), QStringLiteral("1.8"));

    bringIntoView(window, code);
    click(code);
    code->hidePopup();
    ASSERT_EQ(QApplication::focusWidget(), code);
    wheelDown(code);
    EXPECT_EQ(code->currentText(), QString::fromUtf8("2015公路规范"));
}

// The window as the tool shows it on a real desktop whose form scrolls (the
// README's 1920 x 1080 at 175 %), the wheel turned by the X server's own
// pointer over every choice: nothing changes, the form scrolls.
// GirderdeskDesktop.X11.Wheel175 runs it; elsewhere it skips.
TEST(X11Wheel, TheWheelScrollsTheFormOverEveryChoice)
{
    if (!onOwnXServer() || !installed("xdotool"))
        GTEST_SKIP() << "needs an X server of its own and xdotool (GirderdeskDesktop.X11.Wheel175)";
    FakePrompter prompter;
    Tools window(&prompter);
    ASSERT_TRUE(showOnTheDesktop(window));
    ASSERT_TRUE(scrolls(window)) << stateOf(window);
    wheelOverEveryChoice(window, [](QWidget* over) {
        // The pointer in native pixels, on the one screen at the origin.
        const QPoint at = (QPointF(over->mapToGlobal(over->rect().center())) * over->devicePixelRatioF()).toPoint();
        EXPECT_EQ(run(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(at.x()),
                                                  QString::number(at.y()), "click", "5"}),
                  0);
    });
}
