#include "structure/SteelBar.h"

#include "core/Json.h"

namespace Spanwork {

namespace {

void assignBarBase(steelBarItem& target, const steelBarItem& base)
{
    target.m_name = base.m_name;
    target.m_steelType = base.m_steelType;
    target.m_bFrame = base.m_bFrame;
    target.m_dDiameter = base.m_dDiameter;
    target.m_juxtaposition = base.m_juxtaposition;
    target.m_points = base.m_points;
    target.m_layouts = base.m_layouts;
}

} // namespace

steelBarLayoutItem::steelBarLayoutItem() = default;
steelBarLayoutItem::steelBarLayoutItem(const steelBarLayoutItem& other) = default;
steelBarLayoutItem& steelBarLayoutItem::operator=(const steelBarLayoutItem& other) = default;
steelBarLayoutItem::~steelBarLayoutItem() = default;

void steelBarLayoutItem::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeText(j, "m_refLine", m_refLine);
    writeValue(j, "m_dOffset", m_dOffset);
}

void steelBarLayoutItem::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readText(j, "m_refLine", m_refLine);
    readValue(j, "m_dOffset", m_dOffset);
}

steelBarSecLayoutItem::steelBarSecLayoutItem() = default;
steelBarSecLayoutItem::steelBarSecLayoutItem(const steelBarSecLayoutItem& other) = default;
steelBarSecLayoutItem& steelBarSecLayoutItem::operator=(const steelBarSecLayoutItem& other) = default;
steelBarSecLayoutItem::~steelBarSecLayoutItem() = default;

void steelBarSecLayoutItem::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeText(j, "m_refLine", m_refLine);
    writeValue(j, "m_dOffset", m_dOffset);
    writeValue(j, "m_totalLen", m_totalLen);
    writeList(j, "m_offsetStartVec", m_offsetStartVec);
}

void steelBarSecLayoutItem::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readText(j, "m_refLine", m_refLine);
    readValue(j, "m_dOffset", m_dOffset);
    readValue(j, "m_totalLen", m_totalLen);
    readList(j, "m_offsetStartVec", m_offsetStartVec);
}

steelBarItem::steelBarItem() = default;
steelBarItem::steelBarItem(const steelBarItem& other) = default;
steelBarItem& steelBarItem::operator=(const steelBarItem& other) = default;
steelBarItem::~steelBarItem() = default;

void steelBarItem::addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset,
                               double yOffset, int mode, double radius)
{
    appendRefPoint(m_points, xRefLine, yRefLine, xOffset, yOffset, mode, radius);
}

void steelBarItem::addLayoutItem(const std::string& name, const std::string& refLine, double offset)
{
    steelBarLayoutItem item;
    item.m_name = name;
    item.m_refLine = refLine;
    item.m_dOffset = offset;
    m_layouts.push_back(item);
}

void steelBarItem::addSecLayoutItem(const std::string& name, const std::string& refLine, double offset,
                                    double totalLen, const std::vector<double>& offsetStarts)
{
    steelBarSecLayoutItem item;
    item.m_name = name;
    item.m_refLine = refLine;
    item.m_dOffset = offset;
    item.m_totalLen = totalLen;
    item.m_offsetStartVec = offsetStarts;
    m_seclayouts.push_back(item);
}

void steelBarItem::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeText(j, "m_steelType", m_steelType);
    writeValue(j, "m_bFrame", m_bFrame);
    writeValue(j, "m_nUtilityType", m_nUtilityType);
    writeValue(j, "m_dDiameter", m_dDiameter);
    writeValue(j, "m_juxtaposition", m_juxtaposition);
    writeList(j, "m_points", m_points);
    writeList(j, "m_layouts", m_layouts);
    writeList(j, "m_seclayouts", m_seclayouts);
}

void steelBarItem::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readText(j, "m_steelType", m_steelType);
    readValue(j, "m_bFrame", m_bFrame);
    readValue(j, "m_nUtilityType", m_nUtilityType);
    readValue(j, "m_dDiameter", m_dDiameter);
    readValue(j, "m_juxtaposition", m_juxtaposition);
    readList(j, "m_points", m_points);
    readList(j, "m_layouts", m_layouts);
    readList(j, "m_seclayouts", m_seclayouts);
}

lengthwaysSteelBarItem::lengthwaysSteelBarItem() = default;
lengthwaysSteelBarItem::lengthwaysSteelBarItem(const lengthwaysSteelBarItem& other) = default;
lengthwaysSteelBarItem& lengthwaysSteelBarItem::operator=(const lengthwaysSteelBarItem& other) = default;
lengthwaysSteelBarItem::~lengthwaysSteelBarItem() = default;

void lengthwaysSteelBarItem::SetBase(steelBarItem& base) { assignBarBase(*this, base); }

void lengthwaysSteelBarItem::toJson(json& j) const
{
    steelBarItem::toJson(j);
    writeValue(j, "m_bCircleJM", m_bCircleJM);
    writeValue(j, "m_fSpace", m_fSpace);
    writeValue(j, "m_nLayout", m_nLayout);
}

void lengthwaysSteelBarItem::fromJson(const json& j)
{
    steelBarItem::fromJson(j);
    readValue(j, "m_bCircleJM", m_bCircleJM);
    readValue(j, "m_fSpace", m_fSpace);
    readValue(j, "m_nLayout", m_nLayout);
}

lengthwaysSteelSideWayBarItem::lengthwaysSteelSideWayBarItem() = default;
lengthwaysSteelSideWayBarItem::lengthwaysSteelSideWayBarItem(const lengthwaysSteelSideWayBarItem& other) = default;
lengthwaysSteelSideWayBarItem&
lengthwaysSteelSideWayBarItem::operator=(const lengthwaysSteelSideWayBarItem& other) = default;
lengthwaysSteelSideWayBarItem::~lengthwaysSteelSideWayBarItem() = default;

void lengthwaysSteelSideWayBarItem::SetBase(steelBarItem& base) { assignBarBase(*this, base); }

void lengthwaysSteelSideWayBarItem::addSpace(double space) { m_SpaceVec.push_back(space); }

void lengthwaysSteelSideWayBarItem::toJson(json& j) const
{
    steelBarItem::toJson(j);
    writeList(j, "m_SpaceVec", m_SpaceVec);
}

void lengthwaysSteelSideWayBarItem::fromJson(const json& j)
{
    steelBarItem::fromJson(j);
    readList(j, "m_SpaceVec", m_SpaceVec);
}

slopeSteelBarItem::slopeSteelBarItem() = default;
slopeSteelBarItem::slopeSteelBarItem(const slopeSteelBarItem& other) = default;
slopeSteelBarItem& slopeSteelBarItem::operator=(const slopeSteelBarItem& other) = default;
slopeSteelBarItem::~slopeSteelBarItem() = default;

void slopeSteelBarItem::SetBase(steelBarItem& base) { assignBarBase(*this, base); }

void slopeSteelBarItem::addSpace(double space) { m_SpaceVec.push_back(space); }

void slopeSteelBarItem::toJson(json& j) const
{
    steelBarItem::toJson(j);
    writeList(j, "m_SpaceVec", m_SpaceVec);
}

void slopeSteelBarItem::fromJson(const json& j)
{
    steelBarItem::fromJson(j);
    readList(j, "m_SpaceVec", m_SpaceVec);
}

stirrupSteelItem::stirrupSteelItem() = default;
stirrupSteelItem::stirrupSteelItem(const stirrupSteelItem& other) = default;
stirrupSteelItem& stirrupSteelItem::operator=(const stirrupSteelItem& other) = default;
stirrupSteelItem::~stirrupSteelItem() = default;

void stirrupSteelItem::toJson(json& j) const
{
    writeText(j, "m_Name", m_Name);
    writeText(j, "m_SteelType", m_SteelType);
    writeText(j, "m_StirrupType", m_StirrupType);
    writeText(j, "m_subSec", m_subSec);
    writeValue(j, "m_HorizontalCount", m_HorizontalCount);
    writeValue(j, "m_dDiameter", m_dDiameter);
    writeValue(j, "m_HorizontalCountH", m_HorizontalCountH);
    writeValue(j, "m_dDiameterH", m_dDiameterH);
    writeValue(j, "m_dStart", m_dStart);
    writeValue(j, "m_dDistance", m_dDistance);
    writeValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

void stirrupSteelItem::fromJson(const json& j)
{
    readText(j, "m_Name", m_Name);
    readText(j, "m_SteelType", m_SteelType);
    readText(j, "m_StirrupType", m_StirrupType);
    readText(j, "m_subSec", m_subSec);
    readValue(j, "m_HorizontalCount", m_HorizontalCount);
    readValue(j, "m_dDiameter", m_dDiameter);
    readValue(j, "m_HorizontalCountH", m_HorizontalCountH);
    readValue(j, "m_dDiameterH", m_dDiameterH);
    readValue(j, "m_dStart", m_dStart);
    readValue(j, "m_dDistance", m_dDistance);
    readValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

SteelBar::SteelBar() = default;
SteelBar::SteelBar(const SteelBar& other) = default;
SteelBar& SteelBar::operator=(const SteelBar& other) = default;
SteelBar::~SteelBar() = default;

void SteelBar::addLengthwaysSteelBarItem(lengthwaysSteelBarItem& item) { m_lengthwaysSteelBarList.push_back(item); }

void SteelBar::addLengthwaysSteelSideWayBarItem(lengthwaysSteelSideWayBarItem& item)
{
    m_lengthwaysSteelSideWayBarList.push_back(item);
}

void SteelBar::addSlopeSteelBarItem(slopeSteelBarItem& item) { m_slopeSteelBarList.push_back(item); }

void SteelBar::addStirrupSteelItem(stirrupSteelItem& item) { m_stirrupSteelList.push_back(item); }

void SteelBar::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeList(j, "m_lengthwaysSteelBarList", m_lengthwaysSteelBarList);
    writeList(j, "m_lengthwaysSteelSideWayBarList", m_lengthwaysSteelSideWayBarList);
    writeList(j, "m_slopeSteelBarList", m_slopeSteelBarList);
    writeList(j, "m_stirrupSteelList", m_stirrupSteelList);
}

void SteelBar::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readList(j, "m_lengthwaysSteelBarList", m_lengthwaysSteelBarList);
    readList(j, "m_lengthwaysSteelSideWayBarList", m_lengthwaysSteelSideWayBarList);
    readList(j, "m_slopeSteelBarList", m_slopeSteelBarList);
    readList(j, "m_stirrupSteelList", m_stirrupSteelList);
}

void to_json(json& j, const steelBarLayoutItem& item) { item.toJson(j); }
void from_json(const json& j, steelBarLayoutItem& item) { item.fromJson(j); }
void to_json(json& j, const steelBarSecLayoutItem& item) { item.toJson(j); }
void from_json(const json& j, steelBarSecLayoutItem& item) { item.fromJson(j); }
void to_json(json& j, const steelBarItem& item) { item.toJson(j); }
void from_json(const json& j, steelBarItem& item) { item.fromJson(j); }
void to_json(json& j, const lengthwaysSteelBarItem& item) { item.toJson(j); }
void from_json(const json& j, lengthwaysSteelBarItem& item) { item.fromJson(j); }
void to_json(json& j, const lengthwaysSteelSideWayBarItem& item) { item.toJson(j); }
void from_json(const json& j, lengthwaysSteelSideWayBarItem& item) { item.fromJson(j); }
void to_json(json& j, const slopeSteelBarItem& item) { item.toJson(j); }
void from_json(const json& j, slopeSteelBarItem& item) { item.fromJson(j); }
void to_json(json& j, const stirrupSteelItem& item) { item.toJson(j); }
void from_json(const json& j, stirrupSteelItem& item) { item.fromJson(j); }
void to_json(json& j, const SteelBar& bar) { bar.toJson(j); }
void from_json(const json& j, SteelBar& bar) { bar.fromJson(j); }

} // namespace Spanwork
