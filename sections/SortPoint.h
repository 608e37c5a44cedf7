#pragma once

#include <vector>

#include "core/Export.h"
#include "sections/Vec3d.h"

// Reverses the list unless its polygon already runs counter-clockwise; lists
// of two points or fewer stay as they are.
SPANCORE_API void sortPoint(std::vector<Vec3d>& points);
