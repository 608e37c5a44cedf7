#pragma once

class QWidget;

// Keyboard navigation of the form: Tab visits the fields, choices, buttons
// and tables in the order the form reads, and leaves a table after its last
// cell (Shift+Tab before its first) instead of cycling through its cells.
namespace Girderdesk {

void setFormTabOrder(QWidget* window);

// Enter and the keypad's Enter press the focused push button, as Space does
// (and as users of other desktop programs expect).
void pressButtonsWithEnter(QWidget* window);

} // namespace Girderdesk
