#pragma once

#include <functional>
#include <vector>

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QPointer>

class QScreen;
class QWidget;

namespace Girderdesk {

// Why a window is fitted to its screen again.
struct ScreenChange {
    // It is to lie whole on its screen's free area: that screen changed
    // under it (its size, free area or dpi, or it went away and the window
    // came onto another), or the window was restored.
    bool keepInside = false;
    // Its screen draws at another scale than at the last fit.
    bool rescaled = false;
};

// Calls fit for the screen a top-level widget stands on whenever that
// changes: the widget moved onto another screen, the screen's size, free
// area or dpi changed, the screen went away, or the widget was restored
// (from maximized, full screen or minimized), also once the desktop has
// given it the geometry it restores. The native window must exist. Each fit
// waits for the event loop, and changes that come together are fitted once:
// a move by the program tells of the new screen before it asks for its own
// geometry, which would undo the fit.
class ScreenKeeper : public QObject {
public:
    using Fit = std::function<void(const QScreen& screen, const ScreenChange& change)>;

    ScreenKeeper(QWidget* window, Fit fit);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void watch(QScreen* screen);
    void queue(bool keepInside);
    void run();

    QWidget* window;
    Fit fit;
    QPointer<QScreen> watched;
    // The screen watched went away.
    bool lost = false;
    std::vector<QMetaObject::Connection> watching;
    qreal scale;
    // Restored, until the desktop has shown the geometry it restores: each
    // move or resize of the desktop's fits the window again.
    bool restoring = false;
    QMargins restoredFrom;
    int fits = 0;
    // The geometry the last fit left.
    QRect asked;
    bool queued = false;
    bool queuedInside = false;
};

} // namespace Girderdesk
