/*
 * Converts plate sections and their nested points, values and rib groups to and from JSON, and
 * turns plate data into geometry. One field template per type lists the keys for both directions,
 * and the section's template reaches the nested types through element helpers. The builder methods
 * fill coordinate texts and rib groups, while GetRegions reads only the cached polygons, so added
 * points do not show in the regions until m_cacheData is refilled. GetMBPnts works on the points
 * passed to it and takes just layoutType from the section.
 */
#include "sections/SteelPlateSection.h"

#include <cmath>
#include <utility>

#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"
#include "sections/Kq4SectionShape.h"
#include "sections/SortPoint.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, Trans_C2DPoint>& p)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.rawText("strX", p.strX);
    io.rawText("strY", p.strY);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, Trans_CSectionCoorValue_UI>& v)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.rawText("m_strValue", v.m_strValue);
    io.rawText("m_strExp", v.m_strExp);
    io.value("m_dValue", v.m_dValue);
    io.value("m_bFlag", v.m_bFlag);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, Trans_CRibGroupData>& g)
{
    using namespace Spanwork;
    io.usePresence(Presence::Fetch);
    io.text("m_strName", g.m_strName);
    io.rawText("m_strPos", g.m_strPos);
    io.rawText("m_strDirect", g.m_strDirect);
    io.rawText("m_DistArray", g.m_DistArray);
    io.rawText("m_RibLayoutStyle", g.m_RibLayoutStyle);
    io.text("m_strTitle", g.m_strTitle);
    io.rawText("m_RibLayoutDir", g.m_RibLayoutDir);
    // m_StartPos is a single value in memory but goes through a list helper, so its JSON form is
    // not that of a plain nested object.
    firstElementOf(io, "m_StartPos", g.m_StartPos, ListMode::Replace, readElementFields, writeElementFields);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, SteelPlateSection>& s)
{
    using namespace Spanwork;
    // Shared by the lists below: reading replaces the old items, so loading twice into one section
    // does not double its points, ribs or polygons.
    const ListRead refill{Presence::Fetch, NonArray::Empty, ListMode::Replace};
    io.usePresence(Presence::Fetch);
    io.rawText("m_strTemplate", s.m_strTemplate);
    io.value("m_bMirror", s.m_bMirror);
    io.value("m_bRigid", s.m_bRigid);
    io.value("rigidType", s.rigidType);
    io.value("startFixed", s.startFixed);
    io.value("endFixed", s.endFixed);
    io.value("layoutType", s.layoutType);
    io.value("stableReductionFactor", s.stableReductionFactor);
    io.value("numberOfLongRib", s.numberOfLongRib);
    appendedList(io, "m_Points", s.m_Points, refill, readElementFields, writeElementFields);
    firstElementOf(io, "m_strThick", s.m_strThick, ListMode::Replace, readElementFields, writeElementFields);
    appendedList(io, "m_veCRibGroupData", s.m_veCRibGroupData, refill, readElementFields, writeElementFields);
    io.text("plateType", s.plateType);
    io.list("m_cacheData", s.m_cacheData, refill);
}

void Trans_C2DPoint::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void Trans_C2DPoint::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

// Returns this so that calls chain: addValue("12")->addExp("a+b") sets both texts. m_dValue is not
// recomputed and keeps its previous number; the same holds for addExp and addCoorValue.
Trans_CSectionCoorValue_UI* Trans_CSectionCoorValue_UI::addValue(const std::string& value)
{
    m_strValue = value;
    return this;
}

Trans_CSectionCoorValue_UI* Trans_CSectionCoorValue_UI::addExp(const std::string& exp)
{
    m_strExp = exp;
    return this;
}

Trans_CSectionCoorValue_UI* Trans_CSectionCoorValue_UI::addCoorValue(const std::string& value, const std::string& exp)
{
    m_strValue = value;
    m_strExp = exp;
    return this;
}

void Trans_CSectionCoorValue_UI::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void Trans_CSectionCoorValue_UI::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

void Trans_CRibGroupData::setData(std::string pos, const std::string& direct, const std::string& distArray,
                                  const std::string& layoutStyle, const std::string& title,
                                  const std::string& layoutDir, Trans_CSectionCoorValue_UI* start)
{
    m_strPos = std::move(pos);
    m_strDirect = direct;
    m_DistArray = distArray;
    m_RibLayoutStyle = layoutStyle;
    m_strTitle = title;
    m_RibLayoutDir = layoutDir;
    // The record is copied and the pointer is not kept, which lets addRib pass the address of a
    // local. With a null start the group's earlier m_StartPos remains.
    if (start)
        m_StartPos = *start;
}

void Trans_CRibGroupData::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void Trans_CRibGroupData::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

SteelPlateSection::SteelPlateSection() : m_strTemplate("Top")
{
    // These members belong to the base class, so they cannot go in the initialiser list and are
    // assigned in the body, over whatever the base constructor set.
    id = Spanwork::drawID();
    className = "SteelPlateSection";
    regionType = "多折板截面";
}

// Unlike the default constructor, this one leaves m_strTemplate empty. The thickness arrives as an
// expression only; its value text stays empty and its number 0.
SteelPlateSection::SteelPlateSection(const std::string& title, const std::string& flag, int layout,
                                     const std::string& strExp)
    : layoutType(layout)
{
    id = Spanwork::drawID();
    className = "SteelPlateSection";
    regionType = "多折板截面";
    strTitle = title;
    sectionFlag = flag;
    m_strThick.m_strExp = strExp;
}

// Delegates with an empty flag, so the IDs are drawn once, by the other constructor, and the fixed
// texts are set in one place.
SteelPlateSection::SteelPlateSection(const std::string& title, int layout, const std::string& strExp)
    : SteelPlateSection(title, std::string(), layout, strExp)
{
}

SteelPlateSection::~SteelPlateSection() = default;

void SteelPlateSection::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void SteelPlateSection::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

// Neither x nor the section is used: the outline is the same at every position. Regions are
// appended to shape.regionList without clearing it, so a second call with the same shape adds them
// again.
bool SteelPlateSection::GetRegions(double, Kq4Section*, Kq4SectionShape& shape)
{
    for (const std::vector<double>& polygon : m_cacheData) {
        ShapeRegion region;
        region.bSolid = true;
        region.regionTitle = strTitle;
        // Testing j + 1 keeps both reads in range and avoids the unsigned wrap that size() - 1
        // would give for an empty polygon. A trailing lone number is ignored: 7 numbers give 3
        // points, from j = 0, 2 and 4.
        for (std::size_t j = 0; j + 1 < polygon.size(); j += 2)
            region.pointList.emplace_back(polygon[j], polygon[j + 1], 0.0);
        // Must run before the move below, which hands the region and its points over to the list.
        sortPoint(region.pointList);
        shape.regionList.push_back(std::move(region));
    }
    return true;
}

// Gives the object a new identity but does not empty it: points, ribs, cached polygons and
// m_strTemplate from before remain. Of the thickness only the expression is replaced, so an older
// value text stays beside it.
void SteelPlateSection::addData(const std::string& title, const std::string& flag, int layout,
                                const std::string& strExp, int start, int end, int longRibs, int reduction)
{
    id = Spanwork::drawID();
    strTitle = title;
    regionType = "多折板截面";
    sectionFlag = flag;
    layoutType = layout;
    m_strThick.m_strExp = strExp;
    startFixed = start;
    endFixed = end;
    numberOfLongRib = longRibs;
    stableReductionFactor = reduction;
}

void SteelPlateSection::addPoint(double x, double y)
{
    Trans_C2DPoint point;
    // Six decimals are kept, so 1.5 becomes "1.500000" and differences well below 1e-6 are lost.
    point.strX = Spanwork::formatFixed(x, 6);
    point.strY = Spanwork::formatFixed(y, 6);
    m_Points.push_back(std::move(point));
}

void SteelPlateSection::addRib(Trans_CRibGroupData* group)
{
    // Stores a copy; the caller still owns the group, and later changes to it do not reach the
    // section.
    if (group)
        m_veCRibGroupData.push_back(*group);
}

// Builds the group from texts. The start position gets only a value text, with an empty expression
// and the number 0, and the group's m_strName stays empty.
void SteelPlateSection::addRib(std::string pos, const std::string& direct, const std::string& distArray,
                               const std::string& layoutStyle, const std::string& title,
                               const std::string& layoutDir, const std::string& startValue)
{
    Trans_CSectionCoorValue_UI start;
    start.m_strValue = startValue;
    Trans_CRibGroupData group;
    group.setData(std::move(pos), direct, distArray, layoutStyle, title, layoutDir, &start);
    m_veCRibGroupData.push_back(std::move(group));
}

namespace {

// The signed area of the triangle a, b, c.
double signedArea(const Vec3d& a, const Vec3d& b, const Vec3d& c)
{
    // Only x and y count; the result is positive when a, b, c turn counter-clockwise. For a fixed
    // a and b it is proportional to the distance of c from line ab, which GetMBPnts relies on.
    // Example: (0,0), (4,0), (0,3) gives 0.5 * 4 * 3 = 6.
    return 0.5 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
}

} // namespace

// Moves each segment sideways on its own, then joins neighbours where their offset lines meet.
// Example with d = 1: (0,0), (10,0), (10,10) gives the segments (0,1)-(10,1) and (9,0)-(9,10),
// which meet at (9,1), so the result is (0,1), (9,1), (9,10).
std::vector<Vec3d> SteelPlateSection::GetMBPnts(const std::vector<Vec3d>& points, double t) const
{
    std::vector<Vec3d> result;
    const std::size_t n = points.size();
    if (n < 2)
        return result;
    // The sign of layoutType picks the side: t = 12 with the default -1 gives d = -12, a move to
    // the right, and 0 leaves the line in place.
    const double d = t * static_cast<double>(layoutType);
    std::vector<Vec3d> starts, ends;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // Crossing the z axis with the direction turns it 90 degrees to the left; for travel along
        // +x the normal is +y.
        Vec3d normal = Vec3d(0.0, 0.0, 1.0) ^ (points[k + 1] - points[k]);
        normal.normalize();
        starts.push_back(points[k] + normal * d);
        ends.push_back(points[k + 1] + normal * d);
    }
    // The two end points have no neighbour to meet, so they are taken straight from the first and
    // last offset segments.
    result.push_back(starts[0]);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const Vec3d& a = starts[k - 1];
        const Vec3d& b = ends[k - 1];
        const Vec3d& c = starts[k];
        const Vec3d& e = ends[k];
        // a1 and a2 measure how far C and E lie from line AB, with sign. The wanted point is where
        // that distance, linear along CE, becomes zero.
        const double a1 = signedArea(a, b, c);
        const double a2 = signedArea(a, b, e);
        // The 0.0 only avoids a division by almost zero; the test below then takes C and never
        // uses r. In the example above a1 = -5 and a2 = 45, so r = -1/9 and the weights are 0.9
        // for C and 0.1 for E, giving (9,1).
        const double r = std::fabs(a2) < 1e-6 ? 0.0 : a1 / a2;
        // Collinear or degenerate, and parallel offset lines (r = 1), keep C.
        if (std::fabs(a1) < 1e-6 || std::fabs(a2) < 1e-6 || r == 1.0)
            result.push_back(c);
        else
            result.push_back(c * (1.0 / (1.0 - r)) + e * (-r / (1.0 - r)));
    }
    result.push_back(ends[n - 2]);
    return result;
}
