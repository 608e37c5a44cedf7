#include "sections/BoxSectionGeometry.h"

#include <cmath>

namespace {
constexpr double halfPi = 1.5707963267948966;
constexpr double pi = 3.141592653589793;
} // namespace

double arcTan(double t) { return std::atan(t); }

double arcTanOfRatio(double a, double b) { return b == 0.0 ? halfPi : std::atan(a / b); }

Vec2d pointByHalfAngle(const Vec2d& p, double r, double t) { return Vec2d(p.x + r * std::tan(t / 2), p.y + r); }

Vec2d pointPlusPolar(const Vec2d& p, double r, double t)
{
    return Vec2d(p.x + r * std::sin(t), p.y + r * std::cos(t));
}

Vec2d pointMinusPolar(const Vec2d& p, double r, double t)
{
    return Vec2d(p.x - r * std::sin(t), p.y - r * std::cos(t));
}

Vec2d chamferPoint(const Vec2d& p, double r, double a, double b)
{
    const double sinA = std::sin(a);
    if (sinA == 0.0)
        return Vec2d(p.x - r * std::tan(b / 2), p.y - r);
    const double cosA = std::cos(a);
    const double m =
        ((sinA - std::sin(b)) * r) / ((-std::sin(b)) * cosA * cosA + 0.5 * std::sin(2 * a) * std::cos(b));
    return Vec2d(p.x - m * sinA - (r - m) / sinA, p.y - m * cosA);
}

double degToRad(double d) { return d / 180 * pi; }

Vec2d lineXAtHeight(const BoxLine& line, double h)
{
    if (line.slope != 0.0)
        return Vec2d((h - line.intercept) / line.slope, h);
    return Vec2d(line.xPos, h);
}

BoxLine offsetLineThroughPoint(const Vec2d& p, double k, double dist, double a0)
{
    const double angle = k != 0.0 ? std::atan(k) : a0;
    BoxLine line;
    if (k == 0.0 && a0 == 0.0)
        return line;
    line.slope = -k;
    line.intercept = p.y + k * p.x + k * dist / std::sin(angle);
    return line;
}
