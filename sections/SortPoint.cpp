#include "sections/SortPoint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

double tolerance = 1e-8;

// Counter-clockwise test of the polygon around its first rightmost point.
bool isCounterClockwise(const std::vector<Vec3d>& p)
{
    const std::size_t count = p.size();
    if (count < 3)
        return false;
    std::size_t a = 0;
    for (std::size_t i = 1; i < count; ++i)
        if (p[i].x > p[a].x)
            a = i;
    const double b = p[a].x;
    const std::size_t f = a == 0 ? count - 1 : a - 1;
    std::size_t h = a + 1 == count ? 0 : a + 1;
    if (p[f].x == b && p[h].x == b) {
        // On a vertical rightmost edge: judge by the next point to its left.
        for (std::size_t step = 0; step < count - 3; ++step) {
            h = h + 1 == count ? 0 : h + 1;
            if (p[h].x < b)
                break;
        }
    }
    const double ux = p[a].x - p[f].x, uy = p[a].y - p[f].y;
    const double wx = p[h].x - p[a].x, wy = p[h].y - p[a].y;
    return ux * wy - wx * uy > 0.0;
}

} // namespace

bool tolEqual(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

double getTolerance() { return tolerance; }

void sortPoint(std::vector<Vec3d>& points)
{
    if (points.size() <= 2)
        return;
    const double tol = getTolerance();
    std::vector<Vec3d> distinct;
    for (const Vec3d& p : points) {
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const Vec3d& q) {
            return tolEqual(q.x, p.x, tol) && tolEqual(q.y, p.y, tol);
        });
        if (!seen)
            distinct.emplace_back(p.x, p.y, 0.0);
    }
    if (!isCounterClockwise(distinct))
        std::reverse(points.begin(), points.end());
}
