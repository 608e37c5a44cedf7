#pragma once

#include <vector>

#include "core/Export.h"
#include "sections/Vec3d.h"

// True when |a - b| <= tol.
SPANCORE_API bool tolEqual(double a, double b, double tol);
// The process-wide comparison tolerance (1e-8 unless changed).
SPANCORE_API double getTolerance();

// Reverses the list unless its polygon already runs counter-clockwise; lists
// of two points or fewer stay as they are.
SPANCORE_API void sortPoint(std::vector<Vec3d>& points);
