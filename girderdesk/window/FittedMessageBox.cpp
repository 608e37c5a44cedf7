#include "girderdesk/window/FittedMessageBox.h"

#include <memory>

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>
#include <QtMath>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/ScreenKeeper.h"

namespace Girderdesk {

namespace {

// The message's text in a box fitted to the screen: the label's font,
// colours and selection, wrapping inside a word too long for a line, its
// whole height for a width, scrolling in less.
class MessageText : public QTextEdit {
public:
    MessageText(const QLabel& label, QWidget* parent) : QTextEdit(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setReadOnly(true);
        setTextInteractionFlags(label.textInteractionFlags());
        setFocusPolicy(label.focusPolicy());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        QPalette colours = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setBrush(group, QPalette::Text, colours.brush(group, QPalette::WindowText));
            colours.setBrush(group, QPalette::Base, colours.brush(group, QPalette::Window));
        }
        setPalette(colours);
        viewport()->setAutoFillBackground(false);
        setPlainText(label.text());
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const std::unique_ptr<QTextDocument> text(document()->clone());
        text->setTextWidth(width);
        return qCeil(text->size().height());
    }
    // A line of some words at least; the box gives it its size.
    QSize minimumSizeHint() const override
    {
        return QSize(fontMetrics().averageCharWidth() * 10, fontMetrics().lineSpacing());
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
};

} // namespace

void FittedMessageBox::warning(QWidget* parent, const QString& title, const QString& text)
{
    // As QMessageBox::warning builds it.
    FittedMessageBox box(Warning, title, text, parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setDefaultButton(box.addButton(Ok));
    box.exec();
}

void FittedMessageBox::about(QWidget* parent, const QString& title, const QString& text)
{
    // As QMessageBox::about builds it: the window's icon, and the OK button
    // the box adds of itself.
    FittedMessageBox box(Information, title, text, parent,
                         Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QIcon icon = box.windowIcon();
    box.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    box.exec();
}

FittedMessageBox::FittedMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent,
                                   Qt::WindowFlags flags)
    : QMessageBox(icon, title, QString(), NoButton, parent, flags)
{
    // Set before the text: Qt decides rich or plain as the text is set.
    setTextFormat(Qt::PlainText);
    setText(text);
}

bool FittedMessageBox::event(QEvent* event)
{
    // Qt sizes the box as it is shown and again as its style or font
    // changes, and the fit follows; fitted, the box keeps its size through a
    // layout request, for which Qt's sizing would give it another on the way.
    if (scrolling && event->type() == QEvent::LayoutRequest)
        return QDialog::event(event);
    const bool handled = QMessageBox::event(event);
    switch (event->type()) {
    case QEvent::Show:
        fit(ScreenChange());
        if (!kept) {
            kept = true;
            new ScreenKeeper(this, [this](const QScreen&, const ScreenChange& change) {
                fit(change);
                // Its own size is the one it fits itself to.
                return true;
            });
        }
        break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        fit(ScreenChange());
        break;
    default:
        break;
    }
    return handled;
}

int FittedMessageBox::heightFor(int width) const { return layout()->totalHeightForWidth(width); }

void FittedMessageBox::fit(const ScreenChange& change)
{
    if (fitting || !isVisible())
        return;
    const QScopedValueRollback<bool> once(fitting, true);
    const QWindow* handle = windowHandle();
    const QScreen* screen = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QMargins frame = windowFrame(this);
    const QSize room = clientRoom(available, frame, devicePixelRatioF());
    const bool shown = handle && handle->isExposed();
    if (!scrolling) {
        if (width() <= room.width() && height() <= room.height()) {
            if (change.keepInside)
                keepOnScreen(this, available, frame);
            return;
        }
        // In place of Qt's label, in its cell of the box's grid.
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!label || !grid)
            return;
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        scrolling = new MessageText(*label, this);
        scrolling->setObjectName(QStringLiteral("fittedText"));
        label->hide();
        grid->addWidget(scrolling, row, column, rows, columns);
        // Now, for the size the layout gives it: the box is shown.
        scrolling->show();
        qtWidth = width();
    }
    // As wide as Qt would have it, or wider as far as the whole text then
    // fits the room's height; scrolling where even the room's width does
    // not make it fit. A box a native pixel smaller, as a fractional scale
    // may make it, still holds the text.
    const int slack = 2;
    const auto holds = [&](int width) { return heightFor(width - slack) + slack <= room.height(); };
    int width = qMin(qtWidth, room.width());
    if (!holds(width)) {
        if (!holds(room.width())) {
            width = room.width();
        } else {
            int fits = room.width();
            while (fits - width > 1) {
                const int middle = (width + fits) / 2;
                (holds(middle) ? fits : width) = middle;
            }
            width = fits;
        }
    }
    // A scroll bar shown on the way would keep the text narrower, and
    // scrolling, where it is whole.
    const bool whole = holds(width);
    scrolling->setVerticalScrollBarPolicy(whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setFixedSize(width, whole ? heightFor(width - slack) + slack : room.height());
    if (change.keepInside || shown) {
        keepOnScreen(this, available, frame);
        return;
    }
    // Over its parent as Qt places it, its frame inside the free area.
    adjustPosition(parentWidget());
    const QRect outer = insideArea(geometry().marginsAdded(frame), available);
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

} // namespace Girderdesk
