#pragma once

#include "core/Export.h"

namespace Spanwork {

// Puts the library's process-wide counters and name tables back to their
// state at load: IDs from 3000 with counting on, the control-line numbers,
// the section titles and the section part names, the numbers in the titles of
// effective-width lines, tendon reference lines, support positions, stress
// points, section parts, parametric shapes and rigid arms, and the sample
// name table. A program that builds one model after another calls
// it before each build, so that every file depends only on its inputs.
// Objects made before the call keep their IDs; the next ones may repeat them.
// Counting is switched on in the calling thread. Call it only while no other
// thread uses the library: it starts the numbers of every thread again.
SPANCORE_API void resetProcessCounters();

} // namespace Spanwork
