/*
 * Stores profile points, maps them to and from JSON and appends them for the builders of their
 * owners. The free JSON functions go through the virtual members, so an override in a derived
 * class is honoured.
 */
#include "structure/refPoint.h"

#include "core/Fields.h"

namespace Spanwork {

refPoint::refPoint() = default;
refPoint::refPoint(const refPoint& other) = default;
refPoint& refPoint::operator=(const refPoint& other) = default;
refPoint::~refPoint() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, refPoint>& x)
{
    io.text("m_xRefLine", x.m_xRefLine);
    io.text("m_yRefLine", x.m_yRefLine);
    io.value("m_xOffset", x.m_xOffset);
    io.value("m_yOffset", x.m_yOffset);
    io.value("m_bRMode", x.m_bRMode);
    io.value("m_dRadius", x.m_dRadius);
}

void refPoint::toJson(json& j) const { writeFields(j, *this); }

void refPoint::fromJson(const json& j) { readFields(j, *this); }

void to_json(json& j, const refPoint& p) { p.toJson(j); }

void from_json(const json& j, refPoint& p) { p.fromJson(j); }

// Mode comes before radius here. An int and a double convert silently, so swapped arguments
// compile: a radius of 2.5 passed as mode would arrive as 2.
void appendRefPoint(std::vector<refPoint>& points, const std::string& xRefLine, const std::string& yRefLine,
                    double xOffset, double yOffset, int mode, double radius)
{
    refPoint point;
    point.m_xRefLine = xRefLine;
    point.m_yRefLine = yRefLine;
    point.m_xOffset = xOffset;
    point.m_yOffset = yOffset;
    point.m_bRMode = mode;
    point.m_dRadius = radius;
    points.push_back(point);
}

} // namespace Spanwork
