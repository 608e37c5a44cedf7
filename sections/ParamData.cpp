/*
 * Moves ParamPoint and ParamData to and from JSON and fills them from plain arguments. Each type
 * has one field list, a template on the IO type, so writing and reading share the same keys in the
 * same order, and a key added there serves both directions. The setters store what they are given,
 * in call order and without checks.
 */
#include "sections/ParamData.h"

#include <utility>

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, ParamPoint>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("x", p.x);
    io.value("y", p.y);
    io.rawText("strX", p.strX);
    io.text("strType", p.strType);
    io.rawText("strFunction", p.strFunction);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, ParamData>& d)
{
    using namespace Spanwork;
    // One setting for all three lists, so that a read replaces their old content instead of adding
    // to it.
    const ListRead refill{Presence::Fetch, NonArray::Empty, ListMode::Replace};
    io.usePresence(Presence::Fetch);
    io.rawText("strTitle", d.strTitle);
    io.text("strRemark", d.strRemark);
    io.value("defaultValue", d.defaultValue);
    io.value("dScale", d.dScale);
    io.rawText("strDimType", d.strDimType);
    io.value("leftLinkage", d.leftLinkage);
    io.text("strLeftSection", d.strLeftSection);
    io.text("strLeftRegion", d.strLeftRegion);
    io.value("leftPtIndex", d.leftPtIndex);
    io.value("leftLinkageR", d.leftLinkageR);
    io.text("strLeftSectionR", d.strLeftSectionR);
    io.text("strLeftRegionR", d.strLeftRegionR);
    io.value("leftPtIndexR", d.leftPtIndexR);
    io.value("rightLinkage", d.rightLinkage);
    io.text("strRightSection", d.strRightSection);
    io.text("strRightRegion", d.strRightRegion);
    io.value("rightPtIndex", d.rightPtIndex);
    io.value("dOffset", d.dOffset);
    io.list("startPt", d.startPt, refill);
    io.list("endPt", d.endPt, refill);
    appendedList(io, "controlPointTable", d.controlPointTable, refill, readElementFields, writeElementFields);
}

// The same text that the short addControlPoint passes, so both ways of making a plain point agree.
ParamPoint::ParamPoint() : strType("直线") {}

void ParamPoint::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void ParamPoint::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

ParamData::ParamData(const std::string& name, double value, const std::string& remark)
    : strTitle(name), strRemark(remark), defaultValue(value)
{
}

void ParamData::ParamInit(const std::string& title, const std::string& remark, double value,
                          const std::string& dimType, bool left, const std::string& leftRegion, int leftIndex,
                          bool right, const std::string& rightRegion, int rightIndex, double offset)
{
    // dScale is not assigned either, so a reused record keeps its earlier scale.
    strTitle = title;
    strRemark = remark;
    defaultValue = value;
    strDimType = dimType;
    leftLinkage = left;
    strLeftRegion = leftRegion;
    leftPtIndex = leftIndex;
    rightLinkage = right;
    strRightRegion = rightRegion;
    rightPtIndex = rightIndex;
    dOffset = offset;
}

void ParamData::addControlPoint(double x, double y) { addControlPoint(x, y, "", "直线", ""); }

void ParamData::addControlPoint(double x, double y, const std::string& strX, const std::string& strType,
                                const std::string& strFunction)
{
    ParamPoint point;
    point.x = x;
    point.y = y;
    point.strX = strX;
    // Overwrites the constructor's 直线, so an empty strType argument leaves the point with an empty
    // type.
    point.strType = strType;
    point.strFunction = strFunction;
    controlPointTable.push_back(std::move(point));
}

void ParamData::addPoint(double x, double y, std::vector<double>& list)
{
    // Three numbers per point: x = 5 and y = 2 append 5, 2, 0. In a list filled only this way,
    // point i starts at index 3 * i.
    list.push_back(x);
    list.push_back(y);
    list.push_back(0.0);
}

void ParamData::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void ParamData::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
