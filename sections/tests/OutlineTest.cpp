/*
 * Tests how section parts turn into outline regions: named shapes from dimension rows, polygons
 * from coordinate rows, and regions set by a script. OutlineSection supplies the values B, H and
 * D, regionsOf asks one part for its regions at a position, and points reduces a region to x/y
 * pairs for comparison. Positions are passed in mm while the control points of B are in metres, so
 * x = 5000 means B = 400. The last tests cover a whole section, where regions follow the order of
 * the parts, and the parts that add no region.
 */
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Format.h"
#include "sections/CircleTable.h"
#include "sections/Kq4Section.h"
#include "sections/SteelPipe.h"

namespace {

using Row = std::array<std::string, 4>;
using XY = std::vector<std::pair<double, double>>;

// A section with B = 300 at 0 m rising to 500 at 10 m, a constant H = 1.5
// and a fixed dimension D = 40.
struct OutlineSection : Kq4Section {
    OutlineSection()
    {
        ParamData* b = createAndAddParam("B", 300.0, "");
        // B is linear between the two control points, 20 per metre: 350 at 2.5 m, 400 at 5 m and
        // 500 at 10 m. The expected numbers below are worked out from this.
        b->addControlPoint(0.0, 300.0);
        b->addControlPoint(10.0, 500.0);
        createAndAddParam("H", 1.5, "");
        addFixDimInfo("D", "", 40.0, "", 0.0, 0.0, 0.0, 0.0);
    }
};

// Drops z after checking that it is 0, so comparisons of the returned pairs lose nothing.
XY points(const ShapeRegion& region)
{
    XY out;
    for (const Vec3d& p : region.pointList) {
        EXPECT_EQ(p.z, 0.0);
        out.emplace_back(p.x, p.y);
    }
    return out;
}

// A row holds the dimension's name, its number, an expression and the name of a driving parameter,
// all as text. The base point starts at (0, 0).
std::shared_ptr<ShapeSection> shapePart(const std::string& type, std::vector<Row> rows, bool empty = false)
{
    auto part = std::make_shared<ShapeSection>(type, 0.0, 0.0);
    part->strTitle = "S";
    part->bEmpty = empty;
    part->paramValuetable = std::move(rows);
    return part;
}

// The return value of GetRegions is checked here, and the shape is handed back even when that
// check fails. Tests of parts that report no outline pass false for expected.
Kq4SectionShape regionsOf(BaseSectionData& part, Kq4Section* section, double x, bool expected = true)
{
    Kq4SectionShape shape;
    EXPECT_EQ(part.GetRegions(x, section, shape), expected);
    return shape;
}

// Of the six text columns, the first two hold the x and y numbers, and the fourth and fifth the x
// and y expressions.
std::shared_ptr<RegionSection> polygon(const std::vector<std::array<std::string, 6>>& rows, bool empty = false)
{
    auto part = std::make_shared<RegionSection>();
    part->strTitle = "P";
    part->bEmpty = empty;
    part->coordValuetable = rows;
    return part;
}

std::shared_ptr<RegionSection> numbers(const XY& xy)
{
    std::vector<std::array<std::string, 6>> rows;
    // 17 significant digits bring a double back unchanged. With fewer, 1 + 1e-9 could collapse to
    // 1 and the near-duplicate case would test an exact repeat instead.
    for (const auto& p : xy)
        rows.push_back({Spanwork::formatGeneral(p.first, 17), Spanwork::formatGeneral(p.second, 17), "", "", "", ""});
    return polygon(rows);
}

// The 24 points are 15 degrees apart, start on the positive x side and run counter-clockwise.
// Exact equality is possible because the expected values come from the same circleCos and
// circleSin. a is the half-axis along x and b the one along y.
void expectCircle(const ShapeRegion& region, double cx, double cy, double a, double b)
{
    // A failed ASSERT leaves this helper, so the loop does not index a short list; the calling
    // test carries on.
    ASSERT_EQ(region.pointList.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(region.pointList[i].x, cx + a * circleCos(i, 24)) << i;
        EXPECT_EQ(region.pointList[i].y, cy + b * circleSin(i, 24)) << i;
    }
}

std::shared_ptr<ScriptSection> scriptPart(const std::string& script)
{
    auto part = std::make_shared<ScriptSection>();
    part->strScript = script;
    return part;
}

} // namespace

TEST(ShapeOutline, RectangleAndRing)
{
    OutlineSection section;
    // The rows are found by name, not position: height comes first here, yet the outline is 200
    // wide and 400 high, centred on the origin.
    auto rect = shapePart("矩形", {{"height", "400", "", ""}, {"width", "200", "", ""}});
    const Kq4SectionShape r = regionsOf(*rect, &section, 0.0);
    ASSERT_EQ(r.regionList.size(), 1u);
    EXPECT_TRUE(r.regionList[0].bSolid);
    EXPECT_EQ(r.regionList[0].regionTitle, "S");
    EXPECT_EQ(points(r.regionList[0]), (XY{{-100, -200}, {100, -200}, {100, 200}, {-100, 200}}));
    rect->bEmpty = true;
    EXPECT_FALSE(regionsOf(*rect, &section, 0.0).regionList[0].bSolid);

    // The opening first, whatever bEmpty says.
    for (bool empty : {false, true}) {
        auto ring = shapePart("圆环", {{"thickness", "20", "", ""}, {"radius", "500", "", ""}}, empty);
        const Kq4SectionShape s = regionsOf(*ring, &section, 0.0);
        ASSERT_EQ(s.regionList.size(), 2u);
        EXPECT_FALSE(s.regionList[0].bSolid);
        EXPECT_EQ(s.regionList[0].regionTitle, "S.内圈");
        // The radius row is the outer radius, so the opening has 500 - 20 = 480.
        expectCircle(s.regionList[0], 0, 0, 480, 480);
        EXPECT_TRUE(s.regionList[1].bSolid);
        EXPECT_EQ(s.regionList[1].regionTitle, "S.外圈");
        expectCircle(s.regionList[1], 0, 0, 500, 500);
    }
}

TEST(ShapeOutline, CirclesEllipsesAndShapeNames)
{
    OutlineSection section;
    auto circle = shapePart("圆", {{"radius", "100", "", ""}});
    circle->basePtX = 10;
    circle->basePtY = 20;
    // A centre text that evaluates wins over the base point, so both texts are emptied to let 10
    // and 20 count.
    circle->strCX.clear();
    circle->strCY.clear();
    const Kq4SectionShape c = regionsOf(*circle, &section, 0.0);
    ASSERT_EQ(c.regionList.size(), 1u);
    expectCircle(c.regionList[0], 10, 20, 100, 100);
    EXPECT_EQ(c.regionList[0].pointList[0].x, 110.0);
    EXPECT_EQ(c.regionList[0].pointList[0].y, 20.0);
    // Point 6 lies at 6 * 15 = 90 degrees, where the computed cosine need not be exactly 0, hence
    // the tolerance.
    EXPECT_NEAR(c.regionList[0].pointList[6].x, 10.0, 1e-12);
    EXPECT_NEAR(c.regionList[0].pointList[6].y, 120.0, 1e-12);

    const Kq4SectionShape e = regionsOf(*shapePart("椭圆", {{"b", "30", "", ""}, {"a", "60", "", ""}}), &section, 0);
    ASSERT_EQ(e.regionList.size(), 1u);
    expectCircle(e.regionList[0], 0, 0, 60, 30);

    // The UTF-8 names count too ("圆" in code page 936 is valid UTF-8 as well).
    const struct {
        const char* type;
        std::size_t regions;
    } names[] = {{u8"矩形", 1}, {u8"圆", 1}, {u8"椭圆", 1}, {u8"圆环", 2}, {"方形", 0}, {"", 0}, {"circle", 0}};
    // Only a radius is given, yet the rectangle and the ellipse still yield a region, because a
    // missing dimension reads as 0. An unknown name adds nothing, but GetRegions still returns
    // true.
    for (const auto& n : names)
        EXPECT_EQ(regionsOf(*shapePart(n.type, {{"radius", "5", "", ""}}), &section, 0.0).regionList.size(),
                  n.regions)
            << n.type;
}

TEST(ShapeOutline, CentreFromExpressions)
{
    OutlineSection section;
    const struct {
        const char* cx;
        const char* cy;
        double x, y;
    } cases[] = {
        {"B/2", "-H", 200.0, -1.5}, // at 5 m, B = 400
        {"", "", 7.0, 8.0},         // empty texts keep the base point
        {"nosuch", "B+", 7.0, 8.0}, // so do failures
        {"12.5", "1e1", 12.5, 10.0},
    };
    for (const auto& c : cases) {
        auto rect = shapePart("矩形", {{"height", "2", "", ""}, {"width", "2", "", ""}});
        rect->basePtX = 7;
        rect->basePtY = 8;
        rect->strCX = c.cx;
        rect->strCY = c.cy;
        const XY p = points(regionsOf(*rect, &section, 5000.0).regionList.at(0));
        // The first corner is the lower left one. With sides of 2 it lies 1 to the left of and 1
        // below the centre, so B/2 and -H at 5 m give (199, -2.5).
        EXPECT_EQ(p[0], std::make_pair(c.x - 1, c.y - 1)) << c.cx << " " << c.cy;
    }
}

TEST(ShapeOutline, DimensionLookup)
{
    OutlineSection section;
    // The driving parameter goes before the expression, and the expression before the number: with
    // "B*2" and driver B at 5 m the width is 400, not 800. The number text is read as far as it
    // parses, so "12.5mm" gives 12.5 and "mm" gives 0.
    const struct {
        Row width;
        double x; // mm
        double expected;
    } cases[] = {
        {{"width", "250", "", ""}, 0, 250},
        {{"width", "12.5mm", "", ""}, 0, 12.5},
        {{"width", "mm", "", ""}, 0, 0},
        {{"width", "0x10", "", ""}, 0, 0}, // decimal only: its leading 0
        {{"width", "250", "B*2", ""}, 0, 600},
        // A driving parameter follows the component: B at 5 m is 400.
        {{"width", "250", "B*2", "B"}, 5000, 400},
        {{"width", "250", "", "D"}, 0, 40},
        // A driver that names no section value gives way to the expression.
        {{"width", "250", "H*2", "nosuch"}, 0, 3},
        {{"width", "250", "", "nosuch"}, 0, 250},
        {{"width", "250", "nosuch+1", ""}, 0, 250},
        {{"width", "250", "B+", ""}, 0, 250},
    };
    // The first row of the name counts.
    for (const auto& c : cases) {
        // The 999 row would show up in the measured width if a later row of the same name won.
        auto rect = shapePart("矩形", {{"height", "2", "", ""}, c.width, {"width", "999", "", ""}});
        const XY p = points(regionsOf(*rect, &section, c.x).regionList.at(0));
        // The first two corners form the bottom edge, so their distance in x is the width that was
        // used.
        EXPECT_DOUBLE_EQ(p[1].first - p[0].first, c.expected) << c.width[1] << " " << c.width[2] << " " << c.width[3];
    }
    // No row of that name: 0.
    const XY missing = points(regionsOf(*shapePart("矩形", {{"Width", "250", "", ""}}), &section, 0).regionList.at(0));
    // Names are case-sensitive, so "Width" is not found, and height is missing as well. The region
    // is still appended, with its four corners all on the centre.
    EXPECT_EQ(missing, (XY{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    // Without a section nothing is evaluated: the numbers and the base point stay.
    auto rect = shapePart("矩形", {{"height", "2", "H*4", ""}, {"width", "6", "", "B"}});
    rect->basePtX = 1;
    rect->strCX = "B";
    // The plain numbers count: half of 6 and half of 2 around the base point (1, 0) give 1 - 3 =
    // -2 and 0 - 1 = -1. The driver B, the expression H*4 and the centre text B are left aside.
    EXPECT_EQ(points(regionsOf(*rect, nullptr, 0.0).regionList.at(0))[0], std::make_pair(-2.0, -1.0));
}

TEST(PolygonOutline, OrientationAndCoordinates)
{
    OutlineSection section;
    const XY ccw{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const XY cw{{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    // A list not found to run counter-clockwise is reversed as a whole, so its starting point
    // changes too: the clockwise rectangle goes in from (0, 0) and comes out from (100, 0). Fewer
    // than three distinct points also count as not counter-clockwise, so such a list of three
    // entries is reversed.
    const struct {
        const char* name;
        XY given;
        XY expected;
    } cases[] = {
        {"counter-clockwise", ccw, ccw},
        {"clockwise", cw, {{100, 0}, {100, 50}, {0, 50}, {0, 0}}},
        {"two distinct points", {{0, 0}, {1, 1}, {1, 1 + 1e-9}}, {{1, 1 + 1e-9}, {1, 1}, {0, 0}}},
        // Starts in the middle of the rightmost edge: judged by the next point left of it.
        {"rightmost edge", {{100, 25}, {100, 50}, {0, 50}, {0, 0}, {100, 0}},
         {{100, 25}, {100, 50}, {0, 50}, {0, 0}, {100, 0}}},
        {"clockwise with a repeat", {{0, 0}, {0, 50}, {0, 50}, {100, 0}}, {{100, 0}, {0, 50}, {0, 50}, {0, 0}}},
    };
    for (const auto& c : cases) {
        // A fresh part is built from each list; the coordinates travel through its number columns
        // as text.
        const Kq4SectionShape s = regionsOf(*numbers(c.given), &section, 0.0);
        ASSERT_EQ(s.regionList.size(), 1u) << c.name;
        EXPECT_TRUE(s.regionList[0].bSolid);
        EXPECT_EQ(s.regionList[0].regionTitle, "P");
        EXPECT_EQ(points(s.regionList[0]), c.expected) << c.name;
    }

    // Columns 3 and 4 are evaluated (mm), each falling back to its number column alone.
    auto part = polygon({{"1", "2", "", "B/2", "nosuch", ""},
                         {"3", "4", "", "", "H*2", ""},
                         {"5x", "0x1p4", "", "B+", "", ""},
                         {"0", "0", "", "0", "-D", ""}},
                        true);
    // B is 400 here, so the first row takes 200 from B/2 and keeps its 2 because nosuch fails. In
    // the third row "5x" reads as 5, and the last row takes -40 from -D. The points already run
    // counter-clockwise, so their order stays.
    const Kq4SectionShape s = regionsOf(*part, &section, 5000.0);
    ASSERT_EQ(s.regionList.size(), 1u);
    EXPECT_FALSE(s.regionList[0].bSolid);
    // The number columns are decimal: "0x1p4" reads as 0.
    EXPECT_EQ(points(s.regionList[0]), (XY{{200, 2}, {3, 3}, {5, 0}, {0, -40}}));

    // Two points or fewer: false, nothing appended.
    for (const XY& few : {XY{}, XY{{0, 0}}, XY{{0, 0}, {1, 0}}})
        EXPECT_TRUE(regionsOf(*numbers(few), &section, 0.0, false).regionList.empty()) << few.size();
}

TEST(ScriptOutline, RegionsFromTheScript)
{
    OutlineSection section;
    // The example of a script: a rectangle of the parameters with an opening.
    auto part = scriptPart("---Box with an opening\n"
                           "Section0.Region[1].Point[1].x = -B / 2；Section0.Region[1].Point[1].y = 0\n"
                           "Section0.Region[1].Point[2].x = B / 2 // half width\n"
                           "Section0.Region[1].Point[2].y = 0\n"
                           "Section0.Region[1].Point[3].x = B / 2\n"
                           "Section0.Region[1].Point[3].y = H * 1000\n"
                           "Section0.Region[1].Point[4].x = -B / 2\n"
                           "Section0.Region[1].Point[4].y = H * 1000\n"
                           "for i, p in ipairs({{-50, 500}, {50, 500}, {0, 1000 - D}}) do\n"
                           "  Section0.Region[2].Point[i + 1].x = p[1]\n"
                           "  Section0.Region[2].Point[i + 1].y = floor(p[2])\n"
                           "end\n"
                           "Section0.Region[2].bSolid = false\n"
                           "Section2.Region[3].Point[1].x = tonumber(string.format('%.1f', cos(0)))\n");
    // With B = 400 and H = 1.5 the box runs from -200 to 200 and up to 1500, and D = 40 puts the
    // opening's third point at 1000 - 40 = 960. The script mixes Lua with a full-width semicolon
    // and a // comment, and both must be accepted for these points to come out.
    const Kq4SectionShape s = regionsOf(*part, &section, 5000.0); // B = 400
    ASSERT_EQ(s.regionList.size(), 3u);
    EXPECT_EQ(s.regionList[0].regionTitle, "region1");
    EXPECT_TRUE(s.regionList[0].bSolid);
    EXPECT_EQ(points(s.regionList[0]), (XY{{-200, 0}, {200, 0}, {200, 1500}, {-200, 1500}}));
    // Points set from index 2 on: the set points, in order.
    EXPECT_EQ(s.regionList[1].regionTitle, "region2");
    EXPECT_FALSE(s.regionList[1].bSolid);
    EXPECT_EQ(points(s.regionList[1]), (XY{{-50, 500}, {50, 500}, {0, 960}}));
    // S2's third region is the 23rd of the sequence; y unset alone still counts.
    EXPECT_EQ(s.regionList[2].regionTitle, "region23");
    // A coordinate the script leaves unset comes out as -999, while x is cos(0) = 1.
    EXPECT_EQ(points(s.regionList[2]), (XY{{1, -999}}));

    // Parameters are taken at x / 1000 m.
    auto width = scriptPart("Section0.Region[1].Point[1].x = B\n");
    // 300 + 20 * 2.5 = 350. One point is enough for a script region, whereas a polygon needs more
    // than two.
    EXPECT_EQ(points(regionsOf(*width, &section, 2500.0).regionList.at(0)), (XY{{350, -999}}));

    // Failures and empty outlines still return true, with nothing appended.
    for (const char* script : {"", "Section0.Region[1].Point[1].x = nosuch.x\n", "x = = 1\n",
                               "Section0.Region[1].Point[1].x = 1\nos.execute('true')\n"}) {
        Kq4SectionShape shape;
        // One region is put in beforehand, so a size of 1 afterwards shows both that nothing was
        // added and that the caller's list was not cleared. The last script sets a point before
        // its failing line, and that point must not appear either.
        shape.regionList.resize(1);
        EXPECT_TRUE(scriptPart(script)->GetRegions(0.0, &section, shape)) << script;
        EXPECT_EQ(shape.regionList.size(), 1u) << script;
    }
    // Without a section the script does not run.
    EXPECT_TRUE(regionsOf(*width, nullptr, 0.0).regionList.empty());
}

TEST(SectionOutline, PartsInListOrderThroughTheSection)
{
    OutlineSection section;
    // At 10 m the height is 1.5 * 1000 = 1500 from the expression and the width 500 from the
    // driver B. The number texts play no part in the result.
    section.regionsTable.push_back(shapePart("矩形", {{"height", "H*1000", "H*1000", ""}, {"width", "0", "", "B"}}));
    section.regionsTable.push_back(std::make_shared<StandardSection>());
    section.regionsTable.push_back(numbers({{0, 0}, {0, 10}, {10, 0}}));
    section.regionsTable.push_back(std::make_shared<SteelBarSection>());
    section.regionsTable.push_back(scriptPart("Section3.Region[10].Point[1].x = B\n"
                                              "Section3.Region[10].Point[1].y = H\n"));
    section.regionsTable.push_back(std::make_shared<SteelPipe>());
    section.regionsTable.push_back(shapePart("圆环", {{"radius", "B / 4", "B / 4", ""}, {"thickness", "D", "D", ""}}));
    const Kq4SectionShape s = section.calcSectionGeomery(10000); // B = 500
    // Seven parts give five regions: one each from the rectangle, the polygon and the script, two
    // from the ring. The steel bar part, whose GetRegions returns false, does not keep the later
    // parts from being added.
    ASSERT_EQ(s.regionList.size(), 5u);
    EXPECT_EQ(points(s.regionList[0]), (XY{{-250, -750}, {250, -750}, {250, 750}, {-250, 750}}));
    // The triangle was given clockwise and comes out reversed.
    EXPECT_EQ(points(s.regionList[1]), (XY{{10, 0}, {0, 10}, {0, 0}}));
    // 3 * 10 + 10 = 40.
    EXPECT_EQ(s.regionList[2].regionTitle, "region40");
    EXPECT_EQ(points(s.regionList[2]), (XY{{500, 1.5}}));
    // The outer radius is 500 / 4 = 125 and the opening 125 - 40 = 85, again with the opening
    // first.
    expectCircle(s.regionList[3], 0, 0, 85, 85);
    expectCircle(s.regionList[4], 0, 0, 125, 125);
}

TEST(SectionOutline, PartsWithoutAnOutline)
{
    OutlineSection section;
    // The result does not tell whether a region was added: the last two kinds return true and
    // still leave the list empty.
    const struct {
        std::shared_ptr<BaseSectionData> part;
        bool result;
    } cases[] = {
        {std::make_shared<BaseSectionData>(), false},
        {std::make_shared<SteelBarSection>(), false},
        {std::make_shared<StandardSection>(), true},
        {std::make_shared<SteelPipe>(), true},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(regionsOf(*c.part, &section, 0.0, c.result).regionList.empty()) << c.part->className;
}
