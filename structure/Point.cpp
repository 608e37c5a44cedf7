/*
 * Implements points and direction vectors: setting coordinates, measuring distance and moving both
 * types to and from JSON.
 */
#include "structure/Point.h"

#include <cmath>

#include "core/Fields.h"

namespace Spanwork {

Point::Point() : type("直线") {}

Point::Point(double x, double y) : X(x), Y(y), Z(0.0), type("直线") {}

Point::Point(double x, double y, double z) : X(x), Y(y), Z(z), type("直线") {}

// Resets Z as well: (1, 2, 3) becomes (4, 5, 0) after set(4, 5).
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

// The straight distance in space: from (0, 0, 0) to (3, 4, 12) it is sqrt(9 + 16 + 144) = 13. Type
// is ignored, so an arc's length is not measured.
double Point::getDisTo(Point other) const
{
    const double dx = other.X - X;
    const double dy = other.Y - Y;
    const double dz = other.Z - Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

template <class IO>
void fields(IO& io, FieldRef<IO, Point>& p)
{
    io.usePresence(Presence::Unchecked);
    io.value("X", p.X);
    io.value("Y", p.Y);
    io.value("Z", p.Z);
    io.text("type", p.type);
    io.text("factor", p.factor);
}

void to_json(json& j, const Point& p) { writeFields(j, p); }

void from_json(const json& j, Point& p) { readFields(j, p); }

// The components are passed on as they are, without scaling to unit length.
template <class IO>
void fields(IO& io, FieldRef<IO, Direct>& d)
{
    io.usePresence(Presence::Unchecked);
    io.value("X", d.X);
    io.value("Y", d.Y);
    io.value("Z", d.Z);
}

void to_json(json& j, const Direct& d) { writeFields(j, d); }

void from_json(const json& j, Direct& d) { readFields(j, d); }

} // namespace Spanwork
