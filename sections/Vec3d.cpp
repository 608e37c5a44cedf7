/*
 * Measures vectors and scales them in place: (3, 4, 0) becomes (0.6, 0.8, 0) and normalize returns
 * 5.
 */
#include "sections/Vec3d.h"

#include <cmath>

double Vec3d::length() const { return std::sqrt(length2()); }

double Vec3d::normalize()
{
    const double l = length();
    if (l > 0.0) {
        const double inv = 1.0 / l;
        x *= inv;
        y *= inv;
        z *= inv;
    }
    return l;
}
