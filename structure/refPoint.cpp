#include "structure/refPoint.h"

#include "core/Json.h"

namespace Spanwork {

refPoint::refPoint() = default;
refPoint::refPoint(const refPoint& other) = default;
refPoint& refPoint::operator=(const refPoint& other) = default;
refPoint::~refPoint() = default;

void refPoint::toJson(json& j) const
{
    writeText(j, "m_xRefLine", m_xRefLine);
    writeText(j, "m_yRefLine", m_yRefLine);
    writeValue(j, "m_xOffset", m_xOffset);
    writeValue(j, "m_yOffset", m_yOffset);
    writeValue(j, "m_bRMode", m_bRMode);
    writeValue(j, "m_dRadius", m_dRadius);
}

void refPoint::fromJson(const json& j)
{
    readText(j, "m_xRefLine", m_xRefLine);
    readText(j, "m_yRefLine", m_yRefLine);
    readValue(j, "m_xOffset", m_xOffset);
    readValue(j, "m_yOffset", m_yOffset);
    readValue(j, "m_bRMode", m_bRMode);
    readValue(j, "m_dRadius", m_dRadius);
}

void to_json(json& j, const refPoint& p) { p.toJson(j); }

void from_json(const json& j, refPoint& p) { p.fromJson(j); }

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
