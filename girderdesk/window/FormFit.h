#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class QApplication;
class QComboBox;
class QMainWindow;
class QMargins;
class QRect;
class QSize;
class QFont;
class QTableWidget;
class QWidget;

// The form was drawn for one font at fixed sizes; these keep it whole with the
// fonts that stand in for it here.
namespace Girderdesk {

// The families that stand in for the form's font, best fit first.
QStringList formFontSubstitutes();

// Before the application object exists: Qt's high-DPI scaling, so that the
// fixed form grows as a whole with the screen's text size.
void prepareHighDpi();

// The application object, after prepareHighDpi: where a screen draws the
// fonts at a higher dpi than the form was drawn for while Qt does not scale
// (a desktop that forces a font dpi runs Qt's scaling off), Qt is started
// again scaling each screen by that dpi, so that the form grows with its
// texts as it does where Qt scales. argc and argv must outlive it.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

// The style, the font substitutes and Qt's own Chinese texts (the file
// dialogs' buttons). A non-empty family replaces the list (tests try each
// family on its own).
void prepareApplication(const QString& onlyFamily = QString());

// Installs Qt's Chinese translations from Qt's translation folder; false when
// they are not installed.
bool installQtTranslations();

// Fits the built form to the font in use without moving or resizing a widget:
// the column headers of a fixed table take the height its rows leave (their
// font shrinks where needed) and lose their scroll bars when everything fits;
// a fixed text, a choice's widest item or a field's initial text that is too
// wide is set condensed.
void fitForm(QWidget* window);

// After the tool has written a table's cells: where a text does not fit its
// column, the columns share the table's width by need, and where even that
// is too narrow the cells' font is condensed, then made smaller (not below 7
// points); texts too long for that leave the table scrolling. Texts that fit
// the form's columns keep them.
void fitColumnsToTexts(QTableWidget* table);

// Puts the window's form, its central widget, into a scroll area that takes
// its place: the form keeps its size (the window's minimum size) and its
// places, and the area scrolls to the widget, or table cell, that takes the
// focus. Maximized, the window has no maximum size and the form stands in
// the middle of the area; restored, it has its own maximum size again and
// the form grows with it.
void scrollForm(QMainWindow* window);

// Scrolls the form's scroll area so that the widget (a table: its current
// cell) is in view, as when it takes the focus.
void scrollIntoView(QWidget* widget);

// Sizes the window for a screen's free area (available) and the window frame
// the desktop draws around it: false where the form fits, and the window's
// minimum size is the form's again (maximized, it only shrinks where the
// room is smaller, and no size is asked of the desktop); else its minimum
// size shrinks to the room and true. A window that is not maximized
// shrinks to the room too, its client area placed so that the frame lies
// in the area (the geometry the desktop restores from maximized), where it
// stands if it does.
bool fitToScreen(QMainWindow* window, const QRect& available, const QMargins& frame);

// A frame moved only as far as it must to lie in a free area (available),
// its left and top edges in it where it is larger.
QRect insideArea(QRect outer, const QRect& available);

// Places a top-level widget that is not whole on the monitors' free area
// with its frame, or is larger than the room its screen's free area
// (available) leaves, whole on that area: no larger than the room, its
// client area moved only as far as it must.
void keepOnScreen(QWidget* window, const QRect& available, const QMargins& frame);

// The most a client area may take of a screen's free area with its frame
// around it, in whole native pixels at scale.
QSize clientRoom(const QRect& available, const QMargins& frame, qreal scale);

// The logical pixels at the right and bottom of a window of that logical
// size that may lie past its native pixels at that scale: Qt rounds a native
// size to the nearest logical size, which at a fractional scale can reach
// half a native pixel and more past it.
QMargins pixelOverhang(const QSize& logical, qreal scale);

// The frame the desktop draws around a top-level window: as the desktop
// tells it, else a title bar of the style's height and a border as wide as
// the common desktops draw.
QMargins windowFrame(QWidget* window);

// Sizes a dialog about to be shown to the free area of its parent's screen
// with its frame (its own size where that fits) and places it over the
// parent, inside that area. While it is open it is kept on the screen it
// stands on as the window is (showOnScreen), taking the size it wanted at a
// screen's new scale.
void fitDialog(QWidget* dialog, QWidget* parent);

// Shows the window: as it is where its screen holds the form, else fitted
// and maximized, its contents kept off the pixels past its native size. From
// then on it is fitted again to the screen it stands on whenever that may
// have changed (ScreenKeeper), so that the form stays in reach, scrolling
// where it must: after a change of the screens (a size, a free area, a dpi,
// a monitor switched off) and of its state (restored among them) it lies
// whole on the monitors' free area, whatever geometry the desktop gives it,
// and at another scale it takes the form's size in the new screen's pixels.
void showOnScreen(QMainWindow* window);

// The help page's text is black and dark red, written for a light page:
// under a dark palette the page takes the style's own light palette, and it
// follows the application's palette as that changes.
void keepPageLight(QWidget* page);

// The width a label, push button, combo box or line edit has for its text.
int textRoom(const QWidget* widget);

// The width text takes in font, rounded up, as a table cell lays it out: a
// cell shortens a text that is a fraction of a pixel too wide.
int textWidth(const QFont& font, const QString& text);

// The width a cell of a table's column has for its text: the column less
// its grid line and the margins the style keeps at both sides of the text.
int cellTextRoom(const QTableWidget* table, int column);

// The item of a combo box that needs the most room.
QString widestItem(const QComboBox* box);

} // namespace Girderdesk
