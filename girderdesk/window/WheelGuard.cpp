/*
 * Keeps the wheel from changing combo boxes and tab bars that lack the focus. guardWheel() puts
 * one filter, owned by the window, on those present when it is called, so it has to run after the
 * form is built. The filter lets a focused choice have its events and sends a copy of any other
 * wheel event to the nearest enclosing scroll area.
 */
#include "girderdesk/window/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>
#include <QWheelEvent>
#include <QWidget>

namespace Girderdesk {

namespace {

// Hands the wheel of a choice without the focus to the scroll area it
// stands in.
class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* choice = static_cast<QWidget*>(object);
        if (event->type() != QEvent::Wheel || choice->hasFocus())
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        event->ignore();
        for (QWidget* w = choice->parentWidget(); w; w = w->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area)
                continue;
            QWidget* view = area->viewport();
            // The receiver reads the position in its own coordinates, hence the mapping to the
            // viewport.
            QWheelEvent scroll(view->mapFromGlobal(wheel->globalPosition().toPoint()), wheel->globalPosition(),
                               wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted(), wheel->source());
            QCoreApplication::sendEvent(view, &scroll);
            event->setAccepted(scroll.isAccepted());
            break;
        }
        // True keeps the choice from handling the wheel, even with no scroll area around it.
        return true;
    }
};

} // namespace

void guardWheel(QWidget* window)
{
    auto* guard = new WheelGuard(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QTabBar*>(w))
            continue;
        // StrongFocus still takes the focus by tab and click.
        if (w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(guard);
    }
}

} // namespace Girderdesk
