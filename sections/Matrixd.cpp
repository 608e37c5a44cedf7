/*
 * Stores, compares and builds 4 by 4 matrices and transforms points by them. Each constructor ends
 * in a function that writes all sixteen values, so no matrix starts out with undefined ones.
 * setRotate writes just the rotation block, which is why makeRotate lays down the identity first.
 */
#include "sections/Matrixd.h"

#include <cmath>

#include "sections/Quat.h"
#include "sections/Vec3d.h"

Matrixd::Matrixd() { makeIdentity(); }

Matrixd::Matrixd(const Matrixd& m) { set(m); }

Matrixd::Matrixd(const Quat& q) { makeRotate(q); }

Matrixd& Matrixd::operator=(const Matrixd& m)
{
    if (this != &m)
        set(m);
    return *this;
}

void Matrixd::set(const Matrixd& m) { set(m.m_); }

void Matrixd::set(const double* values)
{
    for (int i = 0; i < 16; ++i)
        m_[i] = values[i];
}

void Matrixd::set(const float* values)
{
    for (int i = 0; i < 16; ++i)
        m_[i] = values[i];
}

void Matrixd::set(double a00, double a01, double a02, double a03, double a10, double a11, double a12, double a13,
                  double a20, double a21, double a22, double a23, double a30, double a31, double a32, double a33)
{
    const double values[16] = {a00, a01, a02, a03, a10, a11, a12, a13, a20, a21, a22, a23, a30, a31, a32, a33};
    set(values);
}

int Matrixd::compare(const Matrixd& m) const
{
    // The first differing value in storage order decides: 1 against 3 at index 2 gives -1,
    // whatever follows.
    for (int i = 0; i < 16; ++i) {
        if (m_[i] < m.m_[i])
            return -1;
        if (m.m_[i] < m_[i])
            return 1;
    }
    return 0;
}

bool Matrixd::isIdentity() const
{
    // Indexes 0, 5, 10 and 15 are the diagonal. The test is exact, without tolerance, and a NaN
    // makes it false, although compare treats NaN as equal.
    for (int i = 0; i < 16; ++i)
        if (m_[i] != (i % 5 == 0 ? 1.0 : 0.0))
            return false;
    return true;
}

void Matrixd::makeIdentity()
{
    for (int i = 0; i < 16; ++i)
        m_[i] = i % 5 == 0 ? 1.0 : 0.0;
}

void Matrixd::makeRotate(const Quat& q)
{
    makeIdentity();
    setRotate(q);
}

void Matrixd::setRotate(const Quat& q)
{
    const double l = q.length2();
    // A quaternion of almost no length gives no direction, and 2 / l would overflow or lose
    // meaning; the block becomes zero instead.
    if (std::fabs(l) <= 1e-20) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                (*this)(r, c) = 0.0;
        return;
    }
    // Dividing by the squared length lets a quaternion of any other length give a pure rotation.
    // For x, y, z, w = 0, 0, 2, 2, l is 8 and f is 0.25, so zz and wz are 1 and row 0 becomes 0,
    // 1, 0: a quarter turn from x to y.
    const double f = l == 1.0 ? 2.0 : 2.0 / l;
    const double x = q.x(), y = q.y(), z = q.z(), w = q.w();
    const double x2 = f * x, y2 = f * y, z2 = f * z;
    const double xx = x * x2, xy = x * y2, xz = x * z2;
    const double yy = y * y2, yz = y * z2, zz = z * z2;
    const double wx = w * x2, wy = w * y2, wz = w * z2;
    (*this)(0, 0) = 1.0 - (yy + zz);
    (*this)(0, 1) = xy + wz;
    (*this)(0, 2) = xz - wy;
    (*this)(1, 0) = xy - wz;
    (*this)(1, 1) = 1.0 - (xx + zz);
    (*this)(1, 2) = yz + wx;
    (*this)(2, 0) = xz + wy;
    (*this)(2, 1) = yz - wx;
    (*this)(2, 2) = 1.0 - (xx + yy);
}

Vec3d Matrixd::preMult(const Vec3d& v) const
{
    const Matrixd& m = *this;
    // The fourth component of the product scales the result back to a point. With 0, 0, 0, 1 in
    // the last column d is 1, and a row 3 of 5, 0, 0, 1 under an identity block moves 1, 2, 3 to
    // 6, 2, 3.
    const double d = 1.0 / (m(0, 3) * v.x + m(1, 3) * v.y + m(2, 3) * v.z + m(3, 3));
    return Vec3d((m(0, 0) * v.x + m(1, 0) * v.y + m(2, 0) * v.z + m(3, 0)) * d,
                 (m(0, 1) * v.x + m(1, 1) * v.y + m(2, 1) * v.z + m(3, 1)) * d,
                 (m(0, 2) * v.x + m(1, 2) * v.y + m(2, 2) * v.z + m(3, 2)) * d);
}
