/*
 * Builds the reinforcement records of a member and converts them to and from JSON. Data is
 * gathered from the inside out: points and placements go into a bar item, finished items are
 * copied into the matching list of a SteelBar, and the SteelBar is then written as a whole. Each
 * type has one fields() template that names its keys for writing and reading; toJson and fromJson
 * run it, and the free functions at the end forward to those members. A new data member therefore
 * needs its line in fields(), while the defaulted copy operations pick it up unaided.
 */
#include "structure/SteelBar.h"

#include "core/Fields.h"

namespace Spanwork {

namespace {

// Assignment replaces the target's points and layouts instead of adding to them, so placements
// added with addLayoutItem before SetBase are lost and those added after it are kept. For example,
// a fresh target given a base with m_nUtilityType 3, two layouts and one sectional placement ends
// with utility type 2, two layouts and no sectional placement. A member added to steelBarItem
// reaches SetBase only if it is listed here.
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

// Defaulted out of line so that the bodies are compiled once, in this library. Declaring the copy
// operations also suppresses the implicit moves, so std::move on an item still copies it.
steelBarLayoutItem::steelBarLayoutItem() = default;
steelBarLayoutItem::steelBarLayoutItem(const steelBarLayoutItem& other) = default;
steelBarLayoutItem& steelBarLayoutItem::operator=(const steelBarLayoutItem& other) = default;
steelBarLayoutItem::~steelBarLayoutItem() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, steelBarLayoutItem>& x)
{
    // The quoted keys are the stored format and are case-sensitive; renaming one cuts off
    // documents written under the old name.
    io.text("m_name", x.m_name);
    io.text("m_refLine", x.m_refLine);
    io.value("m_dOffset", x.m_dOffset);
}

void steelBarLayoutItem::toJson(json& j) const { writeFields(j, *this); }

void steelBarLayoutItem::fromJson(const json& j) { readFields(j, *this); }

steelBarSecLayoutItem::steelBarSecLayoutItem() = default;
steelBarSecLayoutItem::steelBarSecLayoutItem(const steelBarSecLayoutItem& other) = default;
steelBarSecLayoutItem& steelBarSecLayoutItem::operator=(const steelBarSecLayoutItem& other) = default;
steelBarSecLayoutItem::~steelBarSecLayoutItem() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, steelBarSecLayoutItem>& x)
{
    io.text("m_name", x.m_name);
    io.text("m_refLine", x.m_refLine);
    io.value("m_dOffset", x.m_dOffset);
    io.value("m_totalLen", x.m_totalLen);
    io.list("m_offsetStartVec", x.m_offsetStartVec);
}

void steelBarSecLayoutItem::toJson(json& j) const { writeFields(j, *this); }

void steelBarSecLayoutItem::fromJson(const json& j) { readFields(j, *this); }

steelBarItem::steelBarItem() = default;
steelBarItem::steelBarItem(const steelBarItem& other) = default;
steelBarItem& steelBarItem::operator=(const steelBarItem& other) = default;
steelBarItem::~steelBarItem() = default;

// Mode and radius convert to each other implicitly, so exchanged arguments still compile: passing
// 2.5 for mode and 1 for radius gives mode 2 and radius 1.0.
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

// The start offsets are copied as given; neither their number nor their sum is checked against
// totalLen.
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

template <class IO>
void fields(IO& io, FieldRef<IO, steelBarItem>& x)
{
    io.text("m_name", x.m_name);
    io.text("m_steelType", x.m_steelType);
    io.value("m_bFrame", x.m_bFrame);
    io.value("m_nUtilityType", x.m_nUtilityType);
    io.value("m_dDiameter", x.m_dDiameter);
    io.value("m_juxtaposition", x.m_juxtaposition);
    io.list("m_points", x.m_points);
    io.list("m_layouts", x.m_layouts);
    io.list("m_seclayouts", x.m_seclayouts);
}

void steelBarItem::toJson(json& j) const { writeFields(j, *this); }

void steelBarItem::fromJson(const json& j) { readFields(j, *this); }

lengthwaysSteelBarItem::lengthwaysSteelBarItem() = default;
lengthwaysSteelBarItem::lengthwaysSteelBarItem(const lengthwaysSteelBarItem& other) = default;
lengthwaysSteelBarItem& lengthwaysSteelBarItem::operator=(const lengthwaysSteelBarItem& other) = default;
lengthwaysSteelBarItem::~lengthwaysSteelBarItem() = default;

// The base is only read. Any of the bar item types can be passed, since each derives from
// steelBarItem; members of their own are ignored.
void lengthwaysSteelBarItem::SetBase(steelBarItem& base) { assignBarBase(*this, base); }

template <class IO>
void fields(IO& io, FieldRef<IO, lengthwaysSteelBarItem>& x)
{
    // The cast picks the steelBarItem overload, which handles the common keys with the same io as
    // the keys below. Without it the call would match this very function and recurse without end.
    fields(io, static_cast<FieldRef<IO, steelBarItem>&>(x));
    io.value("m_bCircleJM", x.m_bCircleJM);
    io.value("m_fSpace", x.m_fSpace);
    io.value("m_nLayout", x.m_nLayout);
}

void lengthwaysSteelBarItem::toJson(json& j) const { writeFields(j, *this); }

void lengthwaysSteelBarItem::fromJson(const json& j) { readFields(j, *this); }

lengthwaysSteelSideWayBarItem::lengthwaysSteelSideWayBarItem() = default;
lengthwaysSteelSideWayBarItem::lengthwaysSteelSideWayBarItem(const lengthwaysSteelSideWayBarItem& other) = default;
lengthwaysSteelSideWayBarItem&
lengthwaysSteelSideWayBarItem::operator=(const lengthwaysSteelSideWayBarItem& other) = default;
lengthwaysSteelSideWayBarItem::~lengthwaysSteelSideWayBarItem() = default;

void lengthwaysSteelSideWayBarItem::SetBase(steelBarItem& base) { assignBarBase(*this, base); }

// Appends in call order; values are neither sorted nor checked, so repeated and zero ones are
// kept.
void lengthwaysSteelSideWayBarItem::addSpace(double space) { m_SpaceVec.push_back(space); }

template <class IO>
void fields(IO& io, FieldRef<IO, lengthwaysSteelSideWayBarItem>& x)
{
    fields(io, static_cast<FieldRef<IO, steelBarItem>&>(x));
    io.list("m_SpaceVec", x.m_SpaceVec);
}

void lengthwaysSteelSideWayBarItem::toJson(json& j) const { writeFields(j, *this); }

void lengthwaysSteelSideWayBarItem::fromJson(const json& j) { readFields(j, *this); }

slopeSteelBarItem::slopeSteelBarItem() = default;
slopeSteelBarItem::slopeSteelBarItem(const slopeSteelBarItem& other) = default;
slopeSteelBarItem& slopeSteelBarItem::operator=(const slopeSteelBarItem& other) = default;
slopeSteelBarItem::~slopeSteelBarItem() = default;

void slopeSteelBarItem::SetBase(steelBarItem& base) { assignBarBase(*this, base); }

// Follows the same rule as the side item's addSpace; the two classes share no base for it, so a
// change has to be made twice.
void slopeSteelBarItem::addSpace(double space) { m_SpaceVec.push_back(space); }

template <class IO>
void fields(IO& io, FieldRef<IO, slopeSteelBarItem>& x)
{
    fields(io, static_cast<FieldRef<IO, steelBarItem>&>(x));
    io.list("m_SpaceVec", x.m_SpaceVec);
}

void slopeSteelBarItem::toJson(json& j) const { writeFields(j, *this); }

void slopeSteelBarItem::fromJson(const json& j) { readFields(j, *this); }

stirrupSteelItem::stirrupSteelItem() = default;
stirrupSteelItem::stirrupSteelItem(const stirrupSteelItem& other) = default;
stirrupSteelItem& stirrupSteelItem::operator=(const stirrupSteelItem& other) = default;
stirrupSteelItem::~stirrupSteelItem() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, stirrupSteelItem>& x)
{
    io.text("m_Name", x.m_Name);
    io.text("m_SteelType", x.m_SteelType);
    io.text("m_StirrupType", x.m_StirrupType);
    io.text("m_subSec", x.m_subSec);
    io.value("m_HorizontalCount", x.m_HorizontalCount);
    io.value("m_dDiameter", x.m_dDiameter);
    io.value("m_HorizontalCountH", x.m_HorizontalCountH);
    io.value("m_dDiameterH", x.m_dDiameterH);
    io.value("m_dStart", x.m_dStart);
    io.value("m_dDistance", x.m_dDistance);
    io.value("m_nLengthwaysCount", x.m_nLengthwaysCount);
}

void stirrupSteelItem::toJson(json& j) const { writeFields(j, *this); }

void stirrupSteelItem::fromJson(const json& j) { readFields(j, *this); }

SteelBar::SteelBar() = default;
SteelBar::SteelBar(const SteelBar& other) = default;
SteelBar& SteelBar::operator=(const SteelBar& other) = default;
SteelBar::~SteelBar() = default;

// Stores a copy, so finish the item first; later changes to the caller's object do not reach the
// list.
void SteelBar::addLengthwaysSteelBarItem(lengthwaysSteelBarItem& item) { m_lengthwaysSteelBarList.push_back(item); }

void SteelBar::addLengthwaysSteelSideWayBarItem(lengthwaysSteelSideWayBarItem& item)
{
    m_lengthwaysSteelSideWayBarList.push_back(item);
}

void SteelBar::addSlopeSteelBarItem(slopeSteelBarItem& item) { m_slopeSteelBarList.push_back(item); }

void SteelBar::addStirrupSteelItem(stirrupSteelItem& item) { m_stirrupSteelList.push_back(item); }

template <class IO>
void fields(IO& io, FieldRef<IO, SteelBar>& x)
{
    io.text("m_name", x.m_name);
    // One list for each concrete type keeps the items whole; a shared vector of steelBarItem would
    // slice off the derived members.
    io.list("m_lengthwaysSteelBarList", x.m_lengthwaysSteelBarList);
    io.list("m_lengthwaysSteelSideWayBarList", x.m_lengthwaysSteelSideWayBarList);
    io.list("m_slopeSteelBarList", x.m_slopeSteelBarList);
    io.list("m_stirrupSteelList", x.m_stirrupSteelList);
}

void SteelBar::toJson(json& j) const { writeFields(j, *this); }

void SteelBar::fromJson(const json& j) { readFields(j, *this); }

// nlohmann finds these by argument-dependent lookup, so they must stay in the namespace of the
// types. The overload follows the static type, which is why each derived item needs its own pair:
// without one, a lengthways item would bind to the steelBarItem pair and lose its own keys.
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
