#pragma once

#include "core/Export.h"

// The point and vector type of section outlines.
class SPANCORE_API Vec3d {
public:
    Vec3d() = default;
    Vec3d(double x, double y, double z) : x(x), y(y), z(z) {}

    Vec3d operator*(double s) const { return Vec3d(x * s, y * s, z * s); }
    Vec3d operator-(const Vec3d& v) const { return Vec3d(x - v.x, y - v.y, z - v.z); }
    Vec3d operator+(const Vec3d& v) const { return Vec3d(x + v.x, y + v.y, z + v.z); }
    // Cross product.
    Vec3d operator^(const Vec3d& v) const { return Vec3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x); }
    Vec3d& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    double length2() const { return x * x + y * y + z * z; }
    double length() const;
    // Scales to unit length with one reciprocal; returns the former length.
    // A zero vector stays as it is and gives 0.
    double normalize();

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A plain pair of doubles.
class SPANCORE_API Vec2d {
public:
    Vec2d(double x, double y) : x(x), y(y) {}

    double x;
    double y;
};
