#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "sections/Tolerance.h"

// Orientation of outline polygons, for any point type with x and y members
// (the section parts' sortPoint forwards here).

// Whether the polygon runs counter-clockwise, judged at its rightmost vertex
// after dropping points that repeat an earlier one within the process-wide
// tolerance in both x and y. Fewer than three distinct points count as not.
template <class P>
bool runsCounterClockwise(const std::vector<P>& points)
{
    struct XY {
        double x, y;
    };
    const double tol = getTolerance();
    std::vector<XY> distinct;
    for (const P& p : points) {
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const XY& q) {
            return tolEqual(p.x, q.x, tol) && tolEqual(p.y, q.y, tol);
        });
        if (!seen)
            distinct.push_back({p.x, p.y});
    }
    const std::size_t count = distinct.size();
    if (count < 3)
        return false;
    std::size_t a = 0;
    for (std::size_t i = 1; i < count; ++i)
        if (distinct[i].x > distinct[a].x)
            a = i;
    const double b = distinct[a].x;
    const std::size_t f = a == 0 ? count - 1 : a - 1;
    std::size_t h = a == count - 1 ? 0 : a + 1;
    // On a vertical rightmost edge, judge by the next point to its left.
    if (distinct[f].x == b && distinct[h].x == b) {
        for (std::size_t k = 0; k < count - 3; ++k) {
            h = (h + 1) % count;
            if (distinct[h].x < b)
                break;
        }
    }
    const XY u{distinct[a].x - distinct[f].x, distinct[a].y - distinct[f].y};
    const XY w{distinct[h].x - distinct[a].x, distinct[h].y - distinct[a].y};
    return u.x * w.y - w.x * u.y > 0;
}

// Reverses the list, repeated points included, unless it already runs
// counter-clockwise; two points or fewer stay as they are.
template <class P>
void orderCounterClockwise(std::vector<P>& points)
{
    if (points.size() <= 2)
        return;
    if (!runsCounterClockwise(points))
        std::reverse(points.begin(), points.end());
}
