#include "structure/Point.h"

#include <cmath>

#include "core/Json.h"

namespace Spanwork {

Point::Point() : type("直线") {}

Point::Point(double x, double y) : X(x), Y(y), Z(0.0), type("直线") {}

Point::Point(double x, double y, double z) : X(x), Y(y), Z(z), type("直线") {}

void Point::set(double x, double y)
{
    X = x;
    Y = y;
    Z = 0.0;
}

void Point::set(double x, double y, double z)
{
    X = x;
    Y = y;
    Z = z;
}

double Point::getDisTo(Point other) const
{
    const double dx = other.X - X;
    const double dy = other.Y - Y;
    const double dz = other.Z - Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void to_json(json& j, const Point& p)
{
    writeValue(j, "X", p.X);
    writeValue(j, "Y", p.Y);
    writeValue(j, "Z", p.Z);
    writeText(j, "type", p.type);
    writeText(j, "factor", p.factor);
}

void from_json(const json& j, Point& p)
{
    readValue(j, "X", p.X, Presence::Unchecked);
    readValue(j, "Y", p.Y, Presence::Unchecked);
    readValue(j, "Z", p.Z, Presence::Unchecked);
    readText(j, "type", p.type, Presence::Unchecked);
    readText(j, "factor", p.factor, Presence::Unchecked);
}

void to_json(json& j, const Direct& d)
{
    writeValue(j, "X", d.X);
    writeValue(j, "Y", d.Y);
    writeValue(j, "Z", d.Z);
}

void from_json(const json& j, Direct& d)
{
    readValue(j, "X", d.X, Presence::Unchecked);
    readValue(j, "Y", d.Y, Presence::Unchecked);
    readValue(j, "Z", d.Z, Presence::Unchecked);
}

} // namespace Spanwork
