#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The form was drawn for one font at fixed sizes; these keep it whole with the
// fonts that stand in for it here.
namespace Girderdesk {

// The families that stand in for the form's font, best fit first.
QStringList formFontSubstitutes();

// Before the application object exists: Qt's high-DPI scaling, so that the
// fixed form grows as a whole with the screen's text size.
void prepareHighDpi();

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

// The width a label, push button, combo box or line edit has for its text.
int textRoom(const QWidget* widget);

// The item of a combo box that needs the most room.
QString widestItem(const QComboBox* box);

} // namespace Girderdesk
