/*
 * Builds box girder sections from a parameter structure or from named values and compares the
 * coordinate text of the stored regions with worked figures. The girder helper supplies one base
 * shape that tests vary by a few members, and expectRegions reads the regions back through
 * regionAt and expressionColumns. Region 0 is the outline and later regions are the cells cut out
 * of it, so their order matters. The last tests call the geometry functions directly, including
 * vertical and level lines where a general formula would divide by zero.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sections/BoxSectionGeometry.h"
#include "sections/Kq4Section.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// A bad index throws from at() and a region of another type throws std::bad_cast, so either
// mistake fails the test instead of reading the wrong object.
const RegionSection& regionAt(const Kq4Section& section, std::size_t i)
{
    return dynamic_cast<const RegionSection&>(*section.regionsTable.at(i));
}

// Columns 3 and 4 of every row; the other columns must be empty.
Rows expressionColumns(const RegionSection& region)
{
    Rows rows;
    for (const auto& row : region.coordValuetable) {
        EXPECT_TRUE(row[0].empty() && row[1].empty() && row[2].empty() && row[5].empty());
        rows.emplace_back(row[3], row[4]);
    }
    return rows;
}

void expectRegions(const Kq4Section& section, const std::vector<Rows>& regions)
{
    // ASSERT leaves only this helper, so the size is settled before any region is indexed, but the
    // calling test carries on afterwards.
    ASSERT_EQ(section.regionsTable.size(), regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const RegionSection& region = regionAt(section, i);
        EXPECT_EQ(expressionColumns(region), regions[i]) << "region " << i;
        EXPECT_EQ(region.bEmpty, i > 0) << "region " << i;
        EXPECT_TRUE(region.bClose);
        EXPECT_EQ(region.sectionFlag, "");
        EXPECT_EQ(region.strTitle, "");
        EXPECT_EQ(region.regionType, "坐标截面");
    }
}

// Base girder for the worked figures, with no corner radii set. The underside falls from 2000 -
// 200 = 1800 at the tip to 2000 - 500 = 1500 at the web, which starts 6000 - 2500 = 3500 from the
// axis. At slope 4 the web moves in by 1500 / 4 = 375 and reaches 3125 at the bottom.
Spanwork::BoxSectionParm girder()
{
    Spanwork::BoxSectionParm p;
    p.H = 2000;
    p.B = 6000;
    p.L = 2500;
    p.tt = 250;
    p.bt = 220;
    p.zf = 400;
    p.kf = 4;
    p.dD = 200;
    p.dG = 500;
    p.n = 1;
    p.x = 600;
    p.y = 200;
    p.u = 300;
    p.v = 100;
    return p;
}

// Without radii each corner still takes four rows, here four equal ones, so the outline has 20
// rows whether it is rounded or not: two edge points and two corners of four on either side.
const Rows sharpOuter = {{"-6000", "2000"}, {"-6000", "1800"}, {"-3500", "1500"}, {"-3500", "1500"},
                         {"-3500", "1500"}, {"-3500", "1500"}, {"-3125", "0"},     {"-3125", "0"},
                         {"-3125", "0"},     {"-3125", "0"},     {"3125", "0"},      {"3125", "0"},
                         {"3125", "0"},      {"3125", "0"},      {"3500", "1500"},   {"3500", "1500"},
                         {"3500", "1500"},   {"3500", "1500"},   {"6000", "1800"},   {"6000", "2000"}};

} // namespace

// Arc ends follow from the tangent length r * tan(turn / 2). At the bottom corner the outline
// turns by atan(4), about 75.96 degrees, so radius 400 gives 312.31 and the arc ends at -3125 +
// 312.31 = -2812.69. The radii leave the cell alone: its left points equal those of the unrounded
// two-cell test.
TEST(BoxSectionGenerator, RoundedCornersAndOneCell)
{
    Spanwork::BoxSectionParm p = girder();
    p.dR = 400;
    p.yR = 300;
    Kq4Section section("S");
    section.creatBoxSection(p);
    expectRegions(section,
                  {{{"-6000", "2000"},     {"-6000", "1800"},    {"-3705.18", "1524.62"}, {"-3591.45", "1486.87"},
                    {"-3501.57", "1407.62"}, {"-3449.88", "1299.52"}, {"-3200.75", "302.99"}, {"-3121.97", "146.34"},
                    {"-2983.77", "38.43"}, {"-2812.69", "0"},     {"2812.69", "0"},        {"2983.77", "38.43"},
                    {"3121.97", "146.34"}, {"3200.75", "302.99"}, {"3449.88", "1299.52"},  {"3501.57", "1407.62"},
                    {"3591.45", "1486.87"}, {"3705.18", "1524.62"}, {"6000", "1800"},      {"6000", "2000"}},
                   {{"-2500.19", "1750"}, {"-3100.19", "1550"}, {"-2792.69", "320"}, {"-2492.69", "220"},
                    {"2492.69", "220"}, {"2792.69", "320"}, {"3100.19", "1550"}, {"2500.19", "1750"}}});

    // The ten left points, unrounded, in the unwritten point list.
    const RegionSection& outer = regionAt(section, 0);
    ASSERT_EQ(outer.coordList.size(), 10u);
    EXPECT_EQ(outer.coordList[0].x, -6000.0);
    EXPECT_EQ(outer.coordList[1].y, 1800.0);
    EXPECT_NEAR(outer.coordList[2].x, -3705.18, 0.005);
    EXPECT_NEAR(outer.coordList[9].y, 0.0, 1e-9);
    EXPECT_TRUE(regionAt(section, 1).coordList.empty());
}

TEST(BoxSectionGenerator, TwoCellsShareACentredMiddleWeb)
{
    Spanwork::BoxSectionParm p = girder();
    p.n = 2;
    Kq4Section section("S");
    section.creatBoxSection(p);
    expectRegions(section,
                  {sharpOuter,
                   {{"-2500.19", "1750"}, {"-3100.19", "1550"}, {"-2792.69", "320"}, {"-2492.69", "220"},
                    {"-500", "220"}, {"-200", "320"}, {"-200", "1550"}, {"-800", "1750"}},
                   {{"800", "1750"}, {"200", "1550"}, {"200", "320"}, {"500", "220"}, {"2492.69", "220"},
                    {"2792.69", "320"}, {"3100.19", "1550"}, {"2500.19", "1750"}}});
}

// With kf 0 the web runs xf over its height; the cells follow the same slope
// (xf 375 over 1500 is the slope of kf 4).
TEST(BoxSectionGenerator, WebSlopeFromHorizontalRun)
{
    Spanwork::BoxSectionParm p = girder();
    p.kf = 0;
    p.xf = 375;
    p.x = p.y = p.u = p.v = 10;
    Kq4Section section("S");
    section.creatBoxSection(p);
    expectRegions(section, {sharpOuter,
                            {{"-3137.69", "1750"}, {"-3147.69", "1740"}, {"-2770.19", "230"}, {"-2760.19", "220"},
                             {"2760.19", "220"}, {"2770.19", "230"}, {"3147.69", "1740"}, {"3137.69", "1750"}}});

    // No run at all: vertical webs and vertical inner faces.
    p.xf = 0;
    // With no run to slope by, the web stays at 3500 over its full height and the inner face is
    // exactly 400 further in, so both points on it are at -3100.
    Kq4Section vertical("V");
    vertical.creatBoxSection(p);
    const Rows cell = expressionColumns(regionAt(vertical, 1));
    EXPECT_EQ(cell.at(1), Rows::value_type("-3100", "1740"));
    EXPECT_EQ(cell.at(2), Rows::value_type("-3100", "230"));
}

// A level cantilever underside rounds into the web instead of writing nan.
TEST(BoxSectionGenerator, LevelCantileverUnderside)
{
    Spanwork::BoxSectionParm p = girder();
    p.dD = p.dG = 500;
    p.yR = 300;
    p.pl = 1;
    Kq4Section section("S");
    section.creatBoxSection(p);
    ASSERT_EQ(section.regionsTable.size(), 1u);
    const Rows outer = expressionColumns(regionAt(section, 0));
    ASSERT_EQ(outer.size(), 20u);
    // Row 0 is the top edge; the five rows after it are the underside tip and the four arc points.
    // The arc starts 300 * tan(75.96 / 2) = 234.23 before the corner at -3500, giving -3734.23,
    // and ends the same distance down the web.
    const Rows rounding(outer.begin() + 1, outer.begin() + 6);
    EXPECT_EQ(rounding, (Rows{{"-6000", "1500"},
                              {"-3734.23", "1500"},
                              {"-3605.92", "1471.18"},
                              {"-3502.27", "1390.25"},
                              {"-3443.19", "1272.76"}}));
}

TEST(BoxSectionGenerator, InputsThatAddNothingOrOnlyTheOutline)
{
    const struct {
        const char* name;
        double Spanwork::BoxSectionParm::*member;
        double value;
        std::size_t regions;
    } cases[] = {
        {"H 0", &Spanwork::BoxSectionParm::H, 0, 0},     {"B 0", &Spanwork::BoxSectionParm::B, 0, 0},
        {"n -1", &Spanwork::BoxSectionParm::n, -1, 0},   {"pl 1", &Spanwork::BoxSectionParm::pl, 1, 1},
        {"pl -0.5", &Spanwork::BoxSectionParm::pl, -0.5, 1}, {"n 2.7", &Spanwork::BoxSectionParm::n, 2.7, 3},
        {"n 0", &Spanwork::BoxSectionParm::n, 0, 2},     {"n 3", &Spanwork::BoxSectionParm::n, 3, 4},
    };
    // The count is the outline plus the cells: 2.7 is cut to 2 cells and gives 3, while 0 still
    // gives one cell and so 2. Either nonzero pl value leaves the outline alone.
    for (const auto& c : cases) {
        Spanwork::BoxSectionParm p = girder();
        p.*c.member = c.value;
        Kq4Section section("S");
        section.creatBoxSection(p);
        EXPECT_EQ(section.regionsTable.size(), c.regions) << c.name;
    }

    // Appends to what the section holds.
    Kq4Section section("S");
    section.creatBoxSection(girder());
    section.creatBoxSection(girder());
    EXPECT_EQ(section.regionsTable.size(), 4u);
}

// A count no deck holds, or no count at all, is refused before anything
// is added; a negative count still adds nothing, quietly.
TEST(BoxSectionGenerator, AbsurdCellCountsAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double n;
        const char* named;
    } cases[] = {{inf, "inf"}, {-inf, "-inf"}, {std::nan(""), "nan"}, {1e7, "10000000"}, {1001, "1001"}};
    // Minus infinity is refused although it is negative, unlike -1. NaN compares false with any
    // limit, so a plain n > limit test would let it through.
    for (const auto& c : cases) {
        for (const double pl : {0.0, 1.0}) {
            Spanwork::BoxSectionParm p = girder();
            p.n = c.n;
            p.pl = pl;
            Kq4Section section("S");
            // These two regions must survive the refusal, which shows that the count is checked
            // before the section is changed.
            section.creatBoxSection(girder());
            try {
                section.creatBoxSection(p);
                ADD_FAILURE() << c.named << " accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("n = ") + c.named), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("1000"), std::string::npos) << e.what();
            }
            EXPECT_EQ(section.regionsTable.size(), 2u) << c.named;

            // The named-value form refuses the same count.
            Kq4Section named("N");
            named.set("H", p.H);
            named.set("B", p.B);
            named.set("n", c.n);
            EXPECT_THROW(named.creatBoxSection(), std::invalid_argument) << c.named;
            EXPECT_TRUE(named.regionsTable.empty());
        }
    }

    // The largest count allowed still builds every cell.
    Spanwork::BoxSectionParm p = girder();
    // The fraction is dropped before the limit is applied, so the limit plus 0.9 still counts as
    // the limit, and the outline adds one region.
    p.n = Kq4Section::maxBoxCells + 0.9;
    Kq4Section section("S");
    section.creatBoxSection(p);
    EXPECT_EQ(section.regionsTable.size(), Kq4Section::maxBoxCells + 1u);
}

TEST(BoxSectionGenerator, FromNamedValues)
{
    const Spanwork::BoxSectionParm p = girder();
    const std::pair<const char*, double> names[] = {
        {"H", p.H},   {"B", p.B},  {"n", p.n},   {"dD", p.dD}, {"dG", p.dG}, {"L", p.L},   {"kf", p.kf},
        {"xf", p.xf}, {"pl", p.pl}, {"y", p.y},  {"x", p.x},   {"v", p.v},   {"u", p.u},   {"zf", p.zf},
        {"bt", p.bt}, {"tt", p.tt}, {"c", p.c},  {"bf", 999},  {"d", 999}};
    Kq4Section named("N");
    for (const auto& entry : names)
        named.set(entry.first, entry.second);
    named.creatBoxSection();
    Kq4Section direct("D");
    direct.creatBoxSection(p);
    ASSERT_EQ(named.regionsTable.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(regionAt(named, i).coordValuetable, regionAt(direct, i).coordValuetable) << i;

    // Missing chamfer names read 0, not the structure's 10.
    Kq4Section plain("P");
    for (const auto& entry : names)
        if (std::string(entry.first) != "x" && std::string(entry.first) != "y" && std::string(entry.first) != "u" &&
            std::string(entry.first) != "v")
            plain.set(entry.first, entry.second);
    // With zero chamfers the paired corner points fall together on the bare inner face: at height
    // 1750 it lies at 3125 + 1750 / 4 - 412.31 = 3150.19, and at 220 it lies at 2767.69. A default
    // of 10 would separate them.
    plain.creatBoxSection();
    const Rows cell = expressionColumns(regionAt(plain, 1));
    EXPECT_EQ(cell.at(0), cell.at(1));
    EXPECT_EQ(cell.at(0), Rows::value_type("-3150.19", "1750"));
    EXPECT_EQ(cell.at(2), Rows::value_type("-2767.69", "220"));
    EXPECT_EQ(cell.at(7), Rows::value_type("3150.19", "1750"));
}

// Missing names are not stored, so a set() after a fruitless call still counts.
TEST(BoxSectionGenerator, NamedValuesLeftAsTheyWere)
{
    Kq4Section section("S");
    section.creatBoxSection();
    EXPECT_TRUE(section.regionsTable.empty());
    // set() keeps the first value given for a name, so a 0 stored here for H would block the 2000
    // set below.
    EXPECT_TRUE(section.namedValues.empty());
    section.set("H", 2000);
    section.set("B", 6000);
    section.set("L", 2500);
    section.creatBoxSection();
    EXPECT_EQ(section.namedValues.size(), 3u);
    EXPECT_EQ(section.regionsTable.size(), 2u);
}

TEST(BoxSectionGeometry, PointFunctions)
{
    const double halfPi = 1.5707963267948966;
    EXPECT_EQ(arcTan(1.0), std::atan(1.0));
    // A zero divisor gives plus half pi whatever the sign of the numerator. Otherwise the ratio
    // goes through atan, not atan2, so 1 / -1 gives -45 degrees and the quadrant is lost.
    EXPECT_EQ(arcTanOfRatio(3.0, 0.0), halfPi);
    EXPECT_EQ(arcTanOfRatio(-3.0, 0.0), halfPi);
    EXPECT_EQ(arcTanOfRatio(0.0, 0.0), halfPi);
    EXPECT_EQ(arcTanOfRatio(1.0, -1.0), std::atan(-1.0));
    EXPECT_EQ(arcTanOfRatio(1.0, 1e-300), std::atan(1e300));

    const Vec2d p(10.0, 20.0);
    const Vec2d half = pointByHalfAngle(p, 2.0, halfPi);
    EXPECT_DOUBLE_EQ(half.x, 12.0);
    EXPECT_EQ(half.y, 22.0);
    // The angle is measured from the y axis: at 30 degrees the x step is 2 * sin = 1 and the y
    // step is 2 * cos = 1.73.
    const Vec2d plus = pointPlusPolar(p, 2.0, halfPi / 3);
    EXPECT_DOUBLE_EQ(plus.x, 11.0);
    EXPECT_DOUBLE_EQ(plus.y, 20.0 + std::sqrt(3.0));
    const Vec2d minus = pointMinusPolar(p, 2.0, halfPi / 3);
    EXPECT_DOUBLE_EQ(minus.x, 9.0);
    EXPECT_DOUBLE_EQ(minus.y, 20.0 - std::sqrt(3.0));
    EXPECT_EQ(degToRad(180.0), 3.141592653589793);
    EXPECT_EQ(degToRad(90.0), 90.0 / 180 * 3.141592653589793);
}

// The fillet centre lies r away from both lines through p: the line at angle
// a through p seen from the left, and the web at angle b below p.
TEST(BoxSectionGeometry, ChamferPointIsTheFilletCentre)
{
    const Vec2d p(0.0, 0.0);
    const double r = 2.0;
    for (const double a : {0.0, 0.1, 0.3}) {
        const double b = std::atan(4.0);
        const Vec2d c = chamferPoint(p, r, a, b);
        // Distance to the underside y = -tan(a) x and to the web x = -(y / tan b).
        const double toUnderside = std::fabs(c.y + std::tan(a) * c.x) / std::sqrt(1 + std::tan(a) * std::tan(a));
        const double toWeb = std::fabs(std::sin(b) * c.x + std::cos(b) * c.y);
        EXPECT_NEAR(toUnderside, r, 1e-9) << a;
        EXPECT_NEAR(toWeb, r, 1e-9) << a;
    }
    // The formula itself, term by term, away from the level case.
    const double a = 0.2, b = 1.1;
    // At a = 0 this m equals r, so (r - m) / sin(a) below would become 0 / 0; hence the nonzero
    // angle here and the distance check for the level case above. The comparison is exact, so
    // regrouping the terms here or in chamferPoint can fail the test through rounding alone.
    const double m = ((std::sin(a) - std::sin(b)) * r) /
                     ((-std::sin(b)) * std::cos(a) * std::cos(a) + 0.5 * std::sin(2 * a) * std::cos(b));
    const Vec2d c = chamferPoint(Vec2d(5.0, 7.0), r, a, b);
    EXPECT_EQ(c.x, 5.0 - m * std::sin(a) - (r - m) / std::sin(a));
    EXPECT_EQ(c.y, 7.0 - m * std::cos(a));
}

TEST(BoxSectionGeometry, Lines)
{
    // A slope of 0 marks a vertical line and makes xPos the answer. Otherwise x is solved from the
    // line, (10 - 4) / 2 = 3, and xPos is ignored.
    EXPECT_EQ(lineXAtHeight(BoxLine{2.0, 4.0, 9.0}, 10.0).x, 3.0);
    EXPECT_EQ(lineXAtHeight(BoxLine{0.0, 4.0, 9.0}, 10.0).x, 9.0);
    EXPECT_EQ(lineXAtHeight(BoxLine{0.0, 4.0, 0.0}, 10.0).x, 0.0);
    EXPECT_EQ(lineXAtHeight(BoxLine{2.0, 4.0, 9.0}, 10.0).y, 10.0);

    // Slope 1 comes back negated: the line with slope -1 through (1, 2) has intercept 3, and
    // moving it 3 at right angles adds 3 / sin(45 degrees) = 4.24.
    const BoxLine sloped = offsetLineThroughPoint(Vec2d(1.0, 2.0), 1.0, 3.0, 0.0);
    EXPECT_EQ(sloped.slope, -1.0);
    EXPECT_DOUBLE_EQ(sloped.intercept, 3.0 + 3.0 / std::sin(std::atan(1.0)));
    const BoxLine level = offsetLineThroughPoint(Vec2d(1.0, 2.0), 0.0, 3.0, 0.5);
    EXPECT_EQ(level.slope, 0.0);
    EXPECT_EQ(level.intercept, 2.0);
    const BoxLine zero = offsetLineThroughPoint(Vec2d(1.0, 2.0), 0.0, 3.0, 0.0);
    EXPECT_EQ(zero.slope, 0.0);
    EXPECT_EQ(zero.intercept, 0.0);
    EXPECT_EQ(zero.xPos, 0.0);
}
