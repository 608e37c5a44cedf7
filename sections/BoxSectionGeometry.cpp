#include "sections/BoxSectionGeometry.h"

#include <cmath>

namespace {
constexpr double halfPi = 1.5707963267948966;
constexpr double pi = 3.141592653589793;
// Below these the fillet formula loses its digits: the corner is degenerate.
constexpr double illConditioned = 1e-6;
constexpr double parallel = 1e-9;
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
    // The denominator is cos a * sin(a - b): it vanishes for a vertical
    // first line (no cantilever) and for parallel lines.
    const double denominator = (-std::sin(b)) * cosA * cosA + 0.5 * std::sin(2 * a) * std::cos(b);
    if (std::fabs(denominator) >= illConditioned) {
        const double m = ((sinA - std::sin(b)) * r) / denominator;
        return Vec2d(p.x - m * sinA - (r - m) / sinA, p.y - m * cosA);
    }
    // The same centre with cos a cancelled: r away from both lines.
    const double sinAB = std::sin(a - b);
    if (std::fabs(sinAB) >= parallel)
        return Vec2d(p.x + r * (cosA - std::cos(b)) / sinAB, p.y + r * (std::sin(b) - sinA) / sinAB);
    // Parallel lines: the limit, r square to the line from p, so that the
    // rounding shrinks to the corner itself.
    return Vec2d(p.x - r * sinA, p.y - r * cosA);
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
