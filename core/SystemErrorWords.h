#pragma once

#include "core/Export.h"

namespace Spanwork {

// Internal: the cause an errno value names, in Chinese (code page 936), for
// every cause the C library names; nullptr for a number it does not. The
// system's own texts are English whatever the locale, so the library's
// messages and the desktop tool's say a cause in these words, the same in
// both.
SPANCORE_API const char* systemErrorWords(int error);

} // namespace Spanwork
