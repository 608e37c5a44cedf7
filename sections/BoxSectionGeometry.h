#pragma once

#include "sections/Vec3d.h"

// Plane helpers of the box-girder generator; angles in radians.

double arcTan(double t);
// atan(a / b); a right angle when b is exactly 0.
double arcTanOfRatio(double a, double b);
// (P.x + r * tan(t / 2), P.y + r).
Vec2d pointByHalfAngle(const Vec2d& p, double r, double t);
// (P.x + r * sin t, P.y + r * cos t).
Vec2d pointPlusPolar(const Vec2d& p, double r, double t);
// (P.x - r * sin t, P.y - r * cos t).
Vec2d pointMinusPolar(const Vec2d& p, double r, double t);
// The centre of the fillet of radius r between a line at angle a and one at
// angle b meeting at p. Where the formula would divide by zero or lose its
// digits (a level or vertical first line, parallel lines) the same centre is
// computed another way, and parallel lines give the limit, whose rounding is
// the corner p itself.
Vec2d chamferPoint(const Vec2d& p, double r, double a, double b);
double degToRad(double d);

// y = slope * x + intercept; a vertical line has slope 0 and its x in xPos.
struct BoxLine {
    double slope = 0.0;
    double intercept = 0.0;
    double xPos = 0.0;
};

// The point of the line at height h.
Vec2d lineXAtHeight(const BoxLine& line, double h);
// The line of slope -k through p, its intercept moved by k * dist / sin(atan k);
// a0 stands for atan k when k is 0, and with both 0 the result is the zero line.
BoxLine offsetLineThroughPoint(const Vec2d& p, double k, double dist, double a0);
