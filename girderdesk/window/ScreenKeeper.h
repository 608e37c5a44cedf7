#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>

class QWidget;

namespace Girderdesk {

// The widget is maximized or full screen: the desktop sizes it.
bool fillsScreen(const QWidget* window);

// What a fit of a top-level widget to the screen it stands on is to bring
// about.
struct ScreenChange {
    // Whole on the monitors' free area and no larger than its screen's: the
    // screens, or the widget's state or scale, changed since the user last
    // used it.
    bool keepInside = false;
    // It stands on another screen than at the last fit, or on the first.
    bool newScreen = false;
    // Its own size at the screen's scale: the scale changed since it last
    // had that size restored.
    bool rescaled = false;
    // The widest frame the desktop has drawn around it restored (none until
    // it has): a restored window may tell its maximized frame for a while.
    QMargins frame;
};

// Fits a top-level widget to the screen it stands on again after every
// change that may leave it otherwise: a move or resize, whoever made it, a
// change of its state (a restore among them) or scale, its exposure, and a
// change of any screen's size, free area or dpi, a screen added or gone.
// Each fit looks at what the widget and the screens are at the time, and
// changes only what is not as it should be, so that it holds whatever steps
// and order the desktop answers in:
// - from a change of the screens, of its state or of its scale on, until
//   the user presses a key or a button in it (who may then leave it partly
//   off the screen), it is moved where it is not whole on the monitors'
//   free area or is larger than its screen's;
// - after a change of scale it takes its own size again, until the desktop
//   has shown it at that size restored (the desktop is told its size
//   limits again in the new pixels first).
// Nothing is fitted while Qt has yet to tell of a move onto another screen,
// while the widget is not shown or minimized, nor while the desktop has yet
// to give a restored window the geometry it restores. Each fit waits for
// the event loop, and changes that come together are fitted once. The
// native window must exist.
class ScreenKeeper : public QObject {
public:
    // Fits the widget: true where it has its own size already.
    using Fit = std::function<bool(const QScreen& screen, const ScreenChange& change)>;

    ScreenKeeper(QWidget* window, Fit fit);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void watch(QScreen* screen);
    void screensChanged();
    // Fits once the event loop comes back; inside: the widget is to be whole
    // on the free area from now on.
    void queue(bool inside);
    void run();

    QWidget* window;
    Fit fit;
    // The screen of the last fit: null once gone.
    QPointer<QScreen> fittedOn;
    bool queued = false;
    bool keepInside = true;
    // The scale the desktop was last told the size limits at, and whether
    // the widget has yet to have its own size at it.
    qreal toldScale;
    bool resizeDue = false;
    // The desktop has moved or resized it since the limits were told and
    // since a fit asked for another size.
    bool answered = false;
    QMargins frame;
    // Its geometry and frame maximized (or full screen), until it is seen
    // restored at another.
    std::optional<std::pair<QRect, QMargins>> filled;
};

} // namespace Girderdesk
