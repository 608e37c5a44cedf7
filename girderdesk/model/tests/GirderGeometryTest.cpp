#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "girderdesk/model/Section.h"
#include "girderdesk/form/tests/FormFixtures.h"
#include "project/KQ4Model.h"

using namespace Girderdesk;

namespace {

// The form's initial values for a section type, as the model builder takes
// them.
SectionInput formValues(const char* type) { return {exampleForm(type).data.sectionData, {}}; }

using Outline = std::vector<std::pair<double, double>>;

// Each point of the region evaluated at x (mm) with the parameter values there.
void expectOutline(Kq4Section& section, std::size_t index, int x, const Outline& expected)
{
    const auto* region = dynamic_cast<const RegionSection*>(section.regionsTable.at(index).get());
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(region->coordValuetable.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        double px = 1e99, py = 1e99;
        ASSERT_TRUE(section.DoEval3(x, region->coordValuetable[i][3], px)) << region->coordValuetable[i][3];
        ASSERT_TRUE(section.DoEval3(x, region->coordValuetable[i][4], py)) << region->coordValuetable[i][4];
        EXPECT_NEAR(px, expected[i].first, 1e-6) << i;
        EXPECT_NEAR(py, expected[i].second, 1e-6) << i;
    }
}

// The evaluated outline: the points as the section's formulas give them.
void expectShape(const ShapeRegion& region, bool solid, const Outline& expected)
{
    EXPECT_EQ(region.bSolid, solid);
    ASSERT_EQ(region.pointList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(region.pointList[i].x, expected[i].first, 1e-6) << i;
        EXPECT_NEAR(region.pointList[i].y, expected[i].second, 1e-6) << i;
    }
}

} // namespace

// The middle girder of three 30 m spans: support-zone values at the girder
// start, mid-span values in the middle of the first span. The points are the
// region's expressions evaluated with the section's parameters there.
TEST(GirderGeometry, SupportZoneAndMidSpanOutlines)
{
    Spanwork::KQ4Model model;
    createSection(model, u8"T梁", u8"中梁截面1", formValues(u8"T梁"), {30, 30, 30}, u8"中梁");
    createSection(model, u8"小箱梁", u8"中梁截面2", formValues(u8"小箱梁"), {30, 30, 30}, u8"中梁");
    Kq4Section& t = model.sectionList[0];
    Kq4Section& box = model.sectionList[1];

    auto tOutline = [](double Bf, double Dy, double H2) {
        return Outline{{-875, 0},      {-1175, 0},      {-1175, -200},             {-875, -200},
                       {-700, -200},   {-Bf / 2, -250}, {-Bf / 2, -2500 + H2 + Dy}, {-300, -2500 + H2},
                       {-300, -2500},  {300, -2500},    {300, -2500 + H2},         {Bf / 2, -2500 + H2 + Dy},
                       {Bf / 2, -250}, {700, -200},     {875, -200},               {1175, -200},
                       {1175, 0},      {875, 0}};
    };
    struct At {
        int x;
        double Bf, Dy, H2;  // T girder
        double boxBf, boxT2; // small box girder
    };
    for (const At& at : {At{0, 400, 100, 900, 320, 360}, At{15000, 200, 200, 200, 180, 250}}) {
        SCOPED_TRACE(at.x);
        expectOutline(t, 0, at.x, tOutline(at.Bf, at.Dy, at.H2));
        const Kq4SectionShape tShape = t.calcSectionGeomery(at.x);
        ASSERT_EQ(tShape.regionList.size(), 1u);
        expectShape(tShape.regionList[0], true, tOutline(at.Bf, at.Dy, at.H2));
        ASSERT_EQ(tShape.supportPoints.count(u8"支座位"), 1u);
        EXPECT_EQ(tShape.supportPoints.at(u8"支座位").x, 0.0);
        EXPECT_EQ(tShape.supportPoints.at(u8"支座位").y, -2500.0);

        // B2 = 500, T0 = 250, (H - T0) / K = 387.5; the cavity's walls sit Bf
        // inside the webs.
        const Outline outer = {{-1200, 0},     {-1500, 0},   {-1500, -180}, {-1087.5, -180},
                               {-887.5, -250}, {-500, -1800}, {500, -1800}, {887.5, -250},
                               {1087.5, -180}, {1500, -180}, {1500, 0},    {1200, 0}};
        const double T2 = at.boxT2;
        const double top = -887.5 + at.boxBf;
        const double bottom = -500 - (T2 + 50) / 4 + at.boxBf;
        const Outline cavity = {{top + 150, -180},         {top, -250},
                                {bottom, -1800 + T2 + 50}, {bottom + 50, -1800 + T2},
                                {-bottom - 50, -1800 + T2}, {-bottom, -1800 + T2 + 50},
                                {-top, -250},              {-top - 150, -180}};
        expectOutline(box, 0, at.x, outer);
        expectOutline(box, 1, at.x, cavity);
        const Kq4SectionShape boxShape = box.calcSectionGeomery(at.x);
        ASSERT_EQ(boxShape.regionList.size(), 2u);
        expectShape(boxShape.regionList[0], true, outer);
        expectShape(boxShape.regionList[1], false, cavity);
    }
}
