#pragma once

#include "core/Export.h"

class Quat;
class Vec3d;

// A 4 by 4 matrix stored row by row; points are row vectors multiplied from
// the left, so a translation sits in row 3.
class SPANCORE_API Matrixd {
public:
    Matrixd();
    Matrixd(const Matrixd& m);
    explicit Matrixd(const Quat& q);
    Matrixd& operator=(const Matrixd& m);

    void set(const Matrixd& m);
    void set(const double* values);
    void set(const float* values);
    void set(double a00, double a01, double a02, double a03, double a10, double a11, double a12, double a13,
             double a20, double a21, double a22, double a23, double a30, double a31, double a32, double a33);

    double& operator()(int row, int col) { return m_[row * 4 + col]; }
    double operator()(int row, int col) const { return m_[row * 4 + col]; }

    // -1 at the first value where m is greater, 1 where it is smaller, else 0
    // (NaN compares as equal).
    int compare(const Matrixd& m) const;
    bool operator==(const Matrixd& m) const { return compare(m) == 0; }
    bool operator!=(const Matrixd& m) const { return compare(m) != 0; }
    bool operator<(const Matrixd& m) const { return compare(m) < 0; }

    bool isIdentity() const;
    void makeIdentity();
    void makeRotate(const Quat& q);
    // Sets the upper-left 3 by 3 block only.
    void setRotate(const Quat& q);
    Vec3d preMult(const Vec3d& v) const;

private:
    double m_[16];
};
