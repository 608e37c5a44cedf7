/*
 * Keeps a polygon as rows of text cells and turns them into a shape region for a given x. The add
 * methods fill either the number cells or the expression cells of a row; GetRegions reads each
 * coordinate from its expression first and from its number cell otherwise, orients the points and
 * appends the region to the shape. The same rows are what the JSON methods store.
 */
#include "sections/RegionSection.h"

#include <utility>

#include "core/Fields.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "sections/Kq4Section.h"
#include "sections/SortPoint.h"

namespace {

std::string roundedText(double v) { return Spanwork::trimDecimalText(Spanwork::stodC(Spanwork::formatFixed(v, 2))); }

// A coordinate: the expression when it evaluates, else the number of its
// number column.
double coordinate(Kq4Section* section, double x, const std::string& expression, const std::string& number)
{
    // Without a section there is nothing to evaluate with, so even a filled expression falls
    // through to the number cell.
    double v = 0.0;
    if (!expression.empty() && section && section->DoEval3(x, expression, v))
        return v;
    return Spanwork::leadingDecimal(number);
}

} // namespace

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, RegionSection>& p)
{
    using namespace Spanwork;
    io.usePresence(Presence::Fetch);
    io.value("bClose", p.bClose);
    io.value("isIsotherm", p.isIsotherm);
    io.text("addTMode", p.addTMode);
    io.rawText("m_addT", p.m_addT);
    io.text("m_downTMode", p.m_downTMode);
    io.rawText("m_downT", p.m_downT);
    textRows(io, "coordValuetable", p.coordValuetable, ListRead{Presence::Fetch, NonArray::Empty, ListMode::Replace},
             false);
}

RegionSection::RegionSection()
{
    className = "RegionSection";
    regionType = "坐标截面";
}

RegionSection::~RegionSection() = default;

void RegionSection::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void RegionSection::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

bool RegionSection::GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape)
{
    ShapeRegion region;
    for (const auto& row : coordValuetable)
        region.pointList.emplace_back(coordinate(section, x, row[3], row[0]), coordinate(section, x, row[4], row[1]),
                                      0.0);
    // Each row gives one point, so this rejects fewer than three rows. The shape has not been
    // touched yet.
    if (region.pointList.size() <= 2)
        return false;
    // May reverse the points, so from here on a point's index need not be its row's index.
    sortPoint(region.pointList);
    region.bSolid = !bEmpty;
    region.regionTitle = strTitle;
    shape.regionList.push_back(std::move(region));
    return true;
}

void RegionSection::addCoord(double x, double y) { coordList.emplace_back(x, y); }

void RegionSection::addLinePoint(double x, double y)
{
    coordValuetable.push_back({Spanwork::trimDecimalText(x), Spanwork::trimDecimalText(y), "", "", "", ""});
}

void RegionSection::addPoint(const std::string& xExpr, const std::string& yExpr)
{
    // Fills only cells 3 and 4; the number cells that coordinate falls back to stay empty.
    coordValuetable.push_back({"", "", "", xExpr, yExpr, ""});
}

// The numbers go into the expression cells as text, unlike in addLinePoint: -742.756 is kept as
// "-742.76".
void RegionSection::addPoint(double x, double y) { addPoint(roundedText(x), roundedText(y)); }

void RegionSection::addPoint(std::vector<std::string> row)
{
    // Must come before the cells are read by index. A row of two texts, x and y, fills the number
    // cells 0 and 1 and leaves the expressions empty.
    row.resize(6);
    coordValuetable.push_back({std::move(row[0]), std::move(row[1]), std::move(row[2]), std::move(row[3]),
                               std::move(row[4]), std::move(row[5])});
}

void RegionSection::setData(const std::string& flag, bool empty)
{
    sectionFlag = flag;
    bClose = true;
    bEmpty = empty;
}

void RegionSection::setIsothermData(const std::string& addTMode_, const std::string& addT,
                                    const std::string& downTMode, const std::string& downT)
{
    isIsotherm = 1;
    addTMode = addTMode_;
    m_addT = addT;
    m_downTMode = downTMode;
    m_downT = downT;
}
