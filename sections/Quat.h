#pragma once

#include "core/Export.h"

class Vec3d;

// A quaternion (x, y, z, w), w the scalar part.
class SPANCORE_API Quat {
public:
    Quat() = default;
    Quat(double x, double y, double z, double w) : v{x, y, z, w} {}
    Quat(double angle, const Vec3d& axis);

    void set(double x, double y, double z, double w);

    double& x() { return v[0]; }
    double& y() { return v[1]; }
    double& z() { return v[2]; }
    double& w() { return v[3]; }
    double x() const { return v[0]; }
    double y() const { return v[1]; }
    double z() const { return v[2]; }
    double w() const { return v[3]; }
    double& operator[](int i) { return v[i]; }
    double operator[](int i) const { return v[i]; }

    bool operator==(const Quat& q) const;
    bool operator!=(const Quat& q) const { return !(*this == q); }
    bool operator<(const Quat& q) const;

    // The product with r on the right, in this library's component order.
    Quat operator*(const Quat& r) const;
    Quat& operator*=(const Quat& r);
    Quat operator*(double s) const;
    Quat& operator*=(double s);
    Quat operator/(double s) const;
    Quat& operator/=(double s);
    Quat operator/(const Quat& r) const;
    Quat& operator/=(const Quat& r);
    Quat operator+(const Quat& r) const;
    Quat& operator+=(const Quat& r);
    Quat operator-(const Quat& r) const;
    Quat& operator-=(const Quat& r);
    Quat operator-() const;

    Quat conj() const;
    Quat inverse() const;
    double length2() const;
    double length() const;

    // Rotation by angle (radians) about the axis; an axis shorter than 1e-7
    // gives the zero rotation.
    void makeRotate(double angle, double ax, double ay, double az);
    void makeRotate(double angle, const Vec3d& axis);
    bool zeroRotation() const;

private:
    double v[4] = {0.0, 0.0, 0.0, 1.0};
};
