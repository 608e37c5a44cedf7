#pragma once

#include <memory>

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"

// The window on a small offscreen screen, and the mouse as the window
// system sends it, for the tests of what the form does where it scrolls.

// Qt's entry for a mouse event from the window system (what Qt's own test
// library calls).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace Girderdesk {

// The window shown and active, fitted to a screen of 700 x 450 with a frame
// with a title bar, where the form scrolls both ways.
inline void showSmall(Tools& window)
{
    fitToScreen(&window, QRect(0, 0, 700, 450), QMargins(1, 30, 1, 1));
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

inline std::unique_ptr<Tools> smallWindow(FakePrompter& prompter)
{
    auto window = std::make_unique<Tools>(&prompter);
    showSmall(*window);
    return window;
}

// A press or release of the left button at a point of a widget, through the
// window system, as a mouse does: Qt gives the focus on the press and makes
// a double click of a second press.
inline void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at)
{
    static int timestamp = 0;
    QWidget* window = target->window();
    const bool press = type == QEvent::MouseButtonPress;
    const QPointF local = target->mapTo(window, at);
    qt_handleMouseEvent(window->windowHandle(), local, window->mapToGlobal(local.toPoint()),
                        press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type, Qt::NoModifier, ++timestamp);
    QApplication::processEvents();
}

} // namespace Girderdesk
