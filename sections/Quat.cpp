/*
 * Quaternion arithmetic on four doubles with the scalar last. The compound operators assign the
 * result of the matching plain operator, and division by a quaternion goes through inverse, conj
 * and length2, so each formula stands in one place. makeRotate turns an angle and an axis into a
 * unit quaternion.
 */
#include "sections/Quat.h"

#include <cmath>

#include "sections/Vec3d.h"

Quat::Quat(double angle, const Vec3d& axis) { makeRotate(angle, axis); }

void Quat::set(double x, double y, double z, double w)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}

bool Quat::operator==(const Quat& q) const
{
    return v[0] == q.v[0] && v[1] == q.v[1] && v[2] == q.v[2] && v[3] == q.v[3];
}

bool Quat::operator<(const Quat& q) const
{
    // Lexicographic from x to w: the first differing component decides, so (0, 0, 1, 0) sorts
    // before (0, 1, 0, 0).
    for (int i = 0; i < 4; ++i) {
        if (v[i] < q.v[i])
            return true;
        if (q.v[i] < v[i])
            return false;
    }
    return false;
}

Quat Quat::operator*(const Quat& r) const
{
    const double x = v[0], y = v[1], z = v[2], w = v[3];
    const double rx = r.v[0], ry = r.v[1], rz = r.v[2], rw = r.v[3];
    // The Hamilton product with r as the left factor: (1, 0, 0, 0) * (0, 1, 0, 0) gives z = -1,
    // not 1. Swapping the operands changes the result.
    return Quat(rw * x + rx * w + ry * z - rz * y, rw * y - rx * z + ry * w + rz * x,
                rw * z + rx * y - ry * x + rz * w, rw * w - rx * x - ry * y - rz * z);
}

Quat& Quat::operator*=(const Quat& r) { return *this = *this * r; }

Quat Quat::operator*(double s) const { return Quat(v[0] * s, v[1] * s, v[2] * s, v[3] * s); }

Quat& Quat::operator*=(double s) { return *this = *this * s; }

Quat Quat::operator/(double s) const { return *this * (1.0 / s); }

Quat& Quat::operator/=(double s) { return *this = *this / s; }

Quat Quat::operator/(const Quat& r) const { return *this * r.inverse(); }

Quat& Quat::operator/=(const Quat& r) { return *this = *this / r; }

Quat Quat::operator+(const Quat& r) const { return Quat(v[0] + r.v[0], v[1] + r.v[1], v[2] + r.v[2], v[3] + r.v[3]); }

Quat& Quat::operator+=(const Quat& r) { return *this = *this + r; }

Quat Quat::operator-(const Quat& r) const { return Quat(v[0] - r.v[0], v[1] - r.v[1], v[2] - r.v[2], v[3] - r.v[3]); }

Quat& Quat::operator-=(const Quat& r) { return *this = *this - r; }

Quat Quat::operator-() const { return Quat(-v[0], -v[1], -v[2], -v[3]); }

Quat Quat::conj() const { return Quat(-v[0], -v[1], -v[2], v[3]); }

// Dividing by the squared length makes this hold for quaternions that are not of unit length: (0,
// 0, 0, 2) gives w = 2 / 4 = 0.5. The length must not be zero.
Quat Quat::inverse() const { return conj() / length2(); }

double Quat::length2() const { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]; }

double Quat::length() const { return std::sqrt(length2()); }

void Quat::makeRotate(double angle, double ax, double ay, double az)
{
    const double n = std::sqrt(ax * ax + ay * ay + az * az);
    if (n < 1e-7) {
        set(0.0, 0.0, 0.0, 1.0);
        return;
    }
    const double inv = 1.0 / n;
    // Half the angle goes in: a turn of pi about (0, 0, 2) has n = 2 and s = 1 and gives (0, 0, 1,
    // 0) up to rounding.
    const double s = std::sin(angle * 0.5);
    set(ax * s * inv, ay * s * inv, az * s * inv, std::cos(angle * 0.5));
}

void Quat::makeRotate(double angle, const Vec3d& axis) { makeRotate(angle, axis.x, axis.y, axis.z); }

bool Quat::zeroRotation() const { return v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0 && v[3] == 1.0; }
