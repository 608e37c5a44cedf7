#pragma once

class QWidget;

namespace Girderdesk {

// The wheel changes a choice of the form (a combo box's item, the tab bar's
// page) only once the user has chosen it, clicked or tabbed into it: over
// one without the focus it scrolls the form, as it does over the rest of
// the form, and it gives no focus of itself. Views that scroll their own
// text (the tables, the help page) keep the wheel until they reach their
// end, as Qt has them.
void guardWheel(QWidget* window);

} // namespace Girderdesk
