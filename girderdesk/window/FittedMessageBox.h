#pragma once

#include <QMessageBox>

class QTextEdit;

namespace Girderdesk {

struct ScreenChange;

// A message box as Qt's own about and warning boxes draw it, its text shown
// as plain text (a path with a tag in it as it stands, never as markup). On
// a screen that does not hold the box Qt sizes (its text wraps only at the
// box's width, however tall that makes it), it is fitted to the free area of
// the screen it stands on, with its frame: only as wide as the room needs
// for the text to wrap (also inside a long name), scrolling the text where
// even the whole room is too small, so that the end of the text, with its
// fix, and the button stay on the screen. It is fitted again whenever that
// screen changes while it is open (ScreenKeeper).
class FittedMessageBox : public QMessageBox {
public:
    // An error or a warning: the warning icon and 确定 (OK), as
    // QMessageBox::warning shows it.
    static void warning(QWidget* parent, const QString& title, const QString& text);
    // A message of success, with the window's icon, as QMessageBox::about
    // shows it.
    static void about(QWidget* parent, const QString& title, const QString& text);

    FittedMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent, Qt::WindowFlags flags);

    // Whether the text scrolls in a box fitted to the screen, where Qt's
    // box would not fit; null where Qt's box is shown as it is.
    QTextEdit* fittedText() const { return scrolling; }

protected:
    bool event(QEvent* event) override;

private:
    void fit(const ScreenChange& change);
    // The height the box needs at a width for its whole text.
    int heightFor(int width) const;

    QTextEdit* scrolling = nullptr;
    // The width Qt gave the box.
    int qtWidth = 0;
    bool fitting = false;
    bool kept = false;
};

} // namespace Girderdesk
