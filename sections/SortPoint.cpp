/*
 * Hands the caller's vector to orderCounterClockwise, which reorders it in place.
 */
#include "sections/SortPoint.h"

#include "sections/PointOrder.h"

void sortPoint(std::vector<Vec3d>& points) { orderCounterClockwise(points); }
