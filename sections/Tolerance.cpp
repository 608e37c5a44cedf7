/*
 * Compares doubles within a tolerance, with the other tests built on tolEqual and tolLess so that
 * they agree at the boundary. The comparisons use the tol they are given, not the stored value.
 */
#include "sections/Tolerance.h"

#include <cmath>

namespace {

constexpr double defaultTolerance = 1e-8;
double tolerance = defaultTolerance;

} // namespace

bool tolEqual(double a, double b, double tol)
{
    // The boundary counts as equal: 1.0 and 1.5 match with tol 0.5.
    return std::fabs(a - b) <= tol;
}

// Not a valid ordering for std::sort, since equality within a tolerance does not carry over: with
// tol 0.5, 0 equals 0.5 and 0.5 equals 1, yet 0 is less than 1.
bool tolLess(double a, double b, double tol)
{
    return !tolEqual(a, b, tol) && a < b;
}

bool tolGreater(double a, double b, double tol)
{
    return !tolEqual(a, b, tol) && !tolLess(a, b, tol);
}

bool tolGreaterEqual(double a, double b, double tol)
{
    return !tolLess(a, b, tol);
}

bool tolLessEqual(double a, double b, double tol)
{
    return tolEqual(a, b, tol) || tolLess(a, b, tol);
}

bool tolNotEqual(double a, double b, double tol)
{
    return !tolEqual(a, b, tol);
}

double getTolerance()
{
    return tolerance;
}

// The old value is not returned; a caller that wants to restore it must read getTolerance() first.
double setTolerance(double tol)
{
    tolerance = tol;
    return tolerance;
}

double resetTolerance()
{
    return setTolerance(defaultTolerance);
}
