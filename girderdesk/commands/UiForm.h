#pragma once

#include "girderdesk/form/Form.h"

namespace Girderdesk {

// The form as UI.ui draws it, the window's widgets before anything changed
// them: every field, label, choice and table with its initial texts, read
// from the UI.ui compiled into the program, the one the window is built from.
Form uiForm();

} // namespace Girderdesk
