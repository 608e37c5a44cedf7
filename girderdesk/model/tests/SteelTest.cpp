/*
 * Feeds rows of cell text to steel_rosswise and steel_HL and compares the reinforcement they put
 * into a Spanwork::KQ4Model. A row holds a diameter, a count and a distance; the distance is typed
 * in metres and the model holds millimetres, so 0.05 becomes 50. Good tables are checked through
 * model.steelbars, which gets one SteelBar per girder in the order of the span lists. Bad tables
 * are checked through the text of the BuildError, from the builder or from checkSteelTables, which
 * is given no model. The tests share constant tables and fill models of their own, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/model/Steel.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "project/KQ4Model.h"

using namespace Girderdesk;
using Spanwork::SteelBar;

namespace {

// The first row is the top layer and the second the bottom layer. The two differ in diameter,
// grade, bar count and distance, so swapped rows would show.
const Rows bars = {{"16", "3", "0.05"}, {"10", "2", "0.045"}};
// The standard row's diameter and legs must not reach the stirrups.
const Rows stirrups = {{"8", "6", "0.15"}, {"12", "2", "0.1"}};

// Lengths in metres from which the stirrup zones are worked out. L1 + L2 = 10.22 covers an end of
// the girder and L3 + L4 = 10.3 one side of a pier; changing one of them shifts the literal starts
// and counts in StirrupZonesPerSpanCount.
SectionInput zones()
{
    SectionInput in;
    in.values.L1 = 1.56;
    in.values.L2 = 8.66;
    in.values.L3 = 8.6;
    in.values.L4 = 1.7;
    return in;
}

struct Zone {
    std::string name;
    double start;
    double spacing;
    double count;
};

// Compares the zones in list order, so the builder's order is fixed too. The last seven checks are
// the same for each zone: 12 mm and 2 legs come from the dense row even where the spacing is the
// standard row's 150.
void expectZones(const SteelBar& bar, const std::vector<Zone>& expected)
{
    // A failed ASSERT leaves just this helper, which is enough to keep the loop from indexing past
    // the shorter list; the calling test goes on to its next girder.
    ASSERT_EQ(bar.m_stirrupSteelList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Spanwork::stirrupSteelItem& s = bar.m_stirrupSteelList[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(s.m_Name, expected[i].name);
        // Doubles are compared exactly, hence literals such as 40400.00000000001: reordering the
        // arithmetic in the builder can fail here with no visible change in length.
        EXPECT_EQ(s.m_dStart, expected[i].start);
        EXPECT_EQ(s.m_dDistance, expected[i].spacing);
        EXPECT_EQ(s.m_nLengthwaysCount, expected[i].count);
        EXPECT_EQ(s.m_SteelType, "HRB400");
        EXPECT_EQ(s.m_StirrupType, u8"普通箍筋");
        EXPECT_EQ(s.m_subSec, "");
        EXPECT_EQ(s.m_HorizontalCount, 2);
        EXPECT_EQ(s.m_dDiameter, 12.0);
        EXPECT_EQ(s.m_HorizontalCountH, 0);
        EXPECT_EQ(s.m_dDiameterH, 0.0);
    }
}

// Returns the text of the BuildError, or an empty string when the build succeeds. Other exceptions
// pass through and fail the test. The default is one girder with a single 40 m span. Calls that
// pass a lambda pick another overload of this name.
std::string failureOf(const Rows& zj, const Rows& gj, const std::vector<std::vector<double>>& spans = {{40}})
{
    Spanwork::KQ4Model model;
    try {
        steel_rosswise(model, zj, gj, spans, zones());
    } catch (const BuildError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(GirderRebar, LongitudinalLayersRunTheWholeGirder)
{
    Spanwork::KQ4Model model;
    // Three girders give a left edge girder, one numbered middle girder and a right edge girder;
    // the detailed checks below use the middle one.
    steel_rosswise(model, bars, stirrups, {{40}, {40}, {40}}, zones());
    ASSERT_EQ(model.steelbars.size(), 3u);
    EXPECT_EQ(model.steelbars[0].m_name, u8"左边梁");
    EXPECT_EQ(model.steelbars[1].m_name, u8"中梁1");
    EXPECT_EQ(model.steelbars[2].m_name, u8"右边梁");
    const SteelBar& bar = model.steelbars[1];
    ASSERT_EQ(bar.m_lengthwaysSteelBarList.size(), 2u);
    struct Layer {
        const char* name;
        const char* grade;
        double diameter;
        const char* edge;
        double y;
        const char* layout;
        std::size_t count;
    };
    // Offsets are signed from the edge the layer belongs to: 0.05 m below the top edge is -50,
    // 0.045 m above the bottom edge is 45. The last number is the row's bar count, which becomes
    // the number of layout items.
    const Layer layers[] = {{u8"顶板顶层", "HRB400", 16, u8"顶缘线", -50, "ZJ1", 3},
                            {u8"底板底层", "HPB300", 10, u8"底缘线", 45, "ZJ2", 2}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Spanwork::lengthwaysSteelBarItem& item = bar.m_lengthwaysSteelBarList[i];
        const Layer& e = layers[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(item.m_name, e.name);
        EXPECT_EQ(item.m_steelType, e.grade);
        EXPECT_EQ(item.m_dDiameter, e.diameter);
        EXPECT_FALSE(item.m_bFrame);
        EXPECT_EQ(item.m_juxtaposition, 1);
        ASSERT_EQ(item.m_points.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            const Spanwork::refPoint& p = item.m_points[k];
            // Point 0 sits on the left end line and point 1 on the right one, both with zero x
            // offset, which makes the layer run the full length whatever the spans are.
            EXPECT_EQ(p.m_xRefLine, k == 0 ? u8"左端线" : u8"右端线");
            EXPECT_EQ(p.m_yRefLine, e.edge);
            EXPECT_EQ(p.m_xOffset, 0.0);
            EXPECT_EQ(p.m_yOffset, e.y);
            EXPECT_EQ(p.m_bRMode, 0);
            EXPECT_EQ(p.m_dRadius, 0.0);
        }
        ASSERT_EQ(item.m_layouts.size(), e.count);
        // std::to_string writes six decimals, so a zero offset reads 0.000000.
        for (const Spanwork::steelBarLayoutItem& l : item.m_layouts)
            EXPECT_EQ(l.m_name + "|" + l.m_refLine + "|" + std::to_string(l.m_dOffset),
                      std::string(e.layout) + u8"|梁体中心|0.000000");
    }

    // No bars, no layout items; the grade follows each layer's own diameter.
    Spanwork::KQ4Model none;
    // 11 and 10 lie on either side of the change of grade. A count of -2 behaves like 0: the layer
    // stays in the list without layout items.
    steel_rosswise(none, {{"11", "0", "0.05"}, {"10", "-2", "0.05"}}, stirrups, {{40}}, zones());
    EXPECT_TRUE(none.steelbars[0].m_lengthwaysSteelBarList[0].m_layouts.empty());
    EXPECT_TRUE(none.steelbars[0].m_lengthwaysSteelBarList[1].m_layouts.empty());
    EXPECT_EQ(none.steelbars[0].m_lengthwaysSteelBarList[0].m_steelType, "HRB400");
    EXPECT_EQ(none.steelbars[0].m_lengthwaysSteelBarList[1].m_steelType, "HPB300");
}

TEST(GirderRebar, StirrupZonesPerSpanCount)
{
    Spanwork::KQ4Model model;
    // Each girder gets zones from its own span count. In the 40 m girder the standard zone starts
    // at 10220 + 100 = 10320 and holds (40000 - 2 * 10220) / 150 = 130.4, cut to 130; with 15 m
    // the same sum is -5440 / 150 = -36.3, cut to -36. For 30 m spans beside a pier, (30000 - 2 *
    // 10300) / 150 = 62.7 gives 62.
    steel_rosswise(model, bars, stirrups, {{40}, {30, 30, 30}, {30, 30}, {15}}, zones());
    ASSERT_EQ(model.steelbars.size(), 4u);
    // End zones L1 + L2 = 10.22 m; the right end's start is truncated after
    // the subtraction.
    expectZones(model.steelbars[0], {{"GJ", 100, 100, 102}, {"GJ01", 29779, 100, 102}, {"GJ02", 10320, 150, 130}});
    // Pier zones 2 * (L3 + L4): 205 stirrups, the quotient falls just below 206.
    expectZones(model.steelbars[1], {{"GJ", 100, 100, 102},
                           {"GJ161", 19800, 100, 205},
                           {"GJ151", 40400.00000000001, 150, 62},
                           {"GJ1411", 10399.999999999998, 150, 62},
                           {"GJ1311", 70400, 150, 62},
                           {"GJ121", 79780, 100, 102},
                           {"GJ221", 49799.99999999999, 100, 205}});
    // Two spans: each span's standard zone under the name it has with three.
    expectZones(model.steelbars[2], {{"GJ", 100, 100, 102},
                           {"GJ2411", 10399.999999999998, 150, 62},
                           {"GJ111", 49780, 100, 102},
                           {"GJ211", 19800, 100, 205},
                           {"GJ2311", 40400.00000000001, 150, 62}});
    // A short span keeps its negative count, truncated toward zero.
    expectZones(model.steelbars[3], {{"GJ", 100, 100, 102}, {"GJ01", 4779, 100, 102}, {"GJ02", 10320, 150, -36}});
}

TEST(GirderRebar, BadTablesStopTheBuild)
{
    struct Case {
        Rows zj, gj;
        const char* message;
    };
    // Each entry spoils or drops a single cell or row, so the message has one thing to name. Rows
    // and values are counted from 1 in the messages. 0.0009 m is 0.9 mm, just under the limit, and
    // 16.0 is refused because a diameter must be typed as an integer.
    const Case cases[] = {
        {{{"16", "3"}, bars[1]}, stirrups, u8"纵梁纵筋表 steel_zj 第1行（顶板顶层）缺少数值"},
        {{bars[0]}, stirrups, u8"纵梁纵筋表 steel_zj 第2行（底板底层）不存在"},
        {{{"16.0", "3", "0.05"}, bars[1]}, stirrups, u8"第1个值（直径）的内容“16.0”不是整数"},
        {bars, {stirrups[0], {"12", "2.5", "0.1"}}, u8"第2个值（肢数）的内容“2.5”不是整数"},
        {bars, {stirrups[0], {"12", "2", "0.0009"}}, u8"纵梁箍筋表 steel_gj 第2行（加密段）第3个值（纵向间距(m)）“0.0009”不足1毫米"},
        {bars, {{"8", "6", "0"}, stirrups[1]}, u8"第1行（标准段）第3个值（纵向间距(m)）“0”不足1毫米"},
        {bars, {stirrups[0], {"12", "2", "abc"}}, u8"第3个值（纵向间距(m)）的内容“abc”不是数字"},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf(c.zj, c.gj);
        // The expected texts are fragments, so they are searched for; an accepted table gives an
        // empty message and fails here too.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // The standard row's diameter is not read.
    EXPECT_EQ(failureOf(bars, {{"x", "6", "0.15"}, stirrups[1]}), "");
}

// The form check reads every cell of the four tables before the drawing is
// asked for, also those the builders leave unread (the standard row's
// diameter and legs), and refuses what no bar can have: a diameter of 0 mm or
// less, a spacing below 1 mm (negative ones included).
TEST(GirderRebar, TheFormCheckReadsEveryCell)
{
    const DiaphragmSteel diaphragm = {{{"25", "4", "0.065"}, {"28", "2", "0.08"}}, {{"12", "2", "0.1"}}};
    struct Case {
        const char* what;
        Rows zj, gj;
        DiaphragmSteel hl;
        const char* message; // empty: accepted
    };
    // Entries after the first change one cell of its tables. Zero is refused as a diameter but
    // accepted as a bar count, as the last entry shows.
    const Case cases[] = {
        {"the form's tables", bars, stirrups, diaphragm, ""},
        {"letters as a standard diameter", bars, {{"abc", "6", "0.15"}, stirrups[1]}, diaphragm,
         u8"纵梁箍筋表 steel_gj 第1行（标准段）第1个值（直径）的内容“abc”不是整数"},
        {"two numbers as a standard diameter", bars, {{"1 2", "6", "0.15"}, stirrups[1]}, diaphragm,
         u8"纵梁箍筋表 steel_gj 第1行（标准段）第1个值（直径）的内容“1 2”不是整数"},
        {"negative standard diameter", bars, {{"-5", "6", "0.15"}, stirrups[1]}, diaphragm,
         u8"纵梁箍筋表 steel_gj 第1行（标准段）第1个值（直径）的数值“-5”应大于0"},
        {"letters as standard legs", bars, {{"8", "x", "0.15"}, stirrups[1]}, diaphragm,
         u8"纵梁箍筋表 steel_gj 第1行（标准段）第2个值（肢数）的内容“x”不是整数"},
        {"negative dense diameter", bars, {stirrups[0], {"-5", "2", "0.1"}}, diaphragm,
         u8"纵梁箍筋表 steel_gj 第2行（加密段）第1个值（直径）的数值“-5”应大于0"},
        {"zero bar diameter", {bars[0], {"0", "2", "0.045"}}, stirrups, diaphragm,
         u8"纵梁纵筋表 steel_zj 第2行（底板底层）第1个值（直径）的数值“0”应大于0"},
        {"negative diaphragm bar diameter", bars, stirrups, {{diaphragm.HLzj[0], {"-28", "2", "0.08"}}, diaphragm.HLgj},
         u8"横梁纵筋表 steel_hlzj 第2行（底板底层）第1个值（直径）的数值“-28”应大于0"},
        {"negative diaphragm stirrup diameter", bars, stirrups, {diaphragm.HLzj, {{"-12", "2", "0.1"}}},
         u8"横梁箍筋表 steel_hlgj 第1行（标准段）第1个值（直径）的数值“-12”应大于0"},
        {"negative spacing", bars, {{"8", "6", "-0.15"}, stirrups[1]}, diaphragm,
         u8"纵梁箍筋表 steel_gj 第1行（标准段）第3个值（纵向间距(m)）“-0.15”不足1毫米"},
        {"no bars in a layer", {{"16", "0", "0.05"}, bars[1]}, stirrups, diaphragm, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = failureOf([&] { checkSteelTables(c.zj, c.gj, c.hl); });
        EXPECT_EQ(failureStart(message, c.message), c.message) << message;
    }
}

TEST(DiaphragmRebar, LayersAndOneEvenStirrupZone)
{
    Spanwork::KQ4Model model;
    // 12.345 m is no multiple of the 0.1 m spacing, so a truncated count would show below.
    steel_HL(model, u8"端横梁1", {{{"10", "2", "0.05"}, {"11", "1", "0.04"}}, {{"12", "4", "0.1"}}}, 12.345);
    ASSERT_EQ(model.steelbars.size(), 1u);
    const SteelBar& bar = model.steelbars[0];
    EXPECT_EQ(bar.m_name, u8"端横梁1");
    ASSERT_EQ(bar.m_lengthwaysSteelBarList.size(), 2u);
    const auto& top = bar.m_lengthwaysSteelBarList[0];
    const auto& bottom = bar.m_lengthwaysSteelBarList[1];
    // Diaphragm layers carry shorter names than girder layers, and their layouts refer to 中线
    // instead of 梁体中心.
    EXPECT_EQ(top.m_name + top.m_steelType + top.m_points[1].m_yRefLine, u8"顶层HPB300顶缘线");
    EXPECT_EQ(top.m_points[0].m_yOffset, -50.0);
    EXPECT_EQ(bottom.m_name + bottom.m_steelType + bottom.m_points[0].m_yRefLine, u8"底层HRB400底缘线");
    EXPECT_EQ(bottom.m_points[1].m_yOffset, 40.0);
    ASSERT_EQ(top.m_layouts.size(), 2u);
    EXPECT_EQ(top.m_layouts[1].m_name + top.m_layouts[1].m_refLine, u8"ZJ1中线");
    ASSERT_EQ(bottom.m_layouts.size(), 1u);
    EXPECT_EQ(bottom.m_layouts[0].m_name + bottom.m_layouts[0].m_refLine, u8"ZJ2中线");
    ASSERT_EQ(bar.m_stirrupSteelList.size(), 1u);
    const auto& s = bar.m_stirrupSteelList[0];
    EXPECT_EQ(s.m_Name + s.m_SteelType + s.m_StirrupType + s.m_subSec, u8"GJHRB400普通箍筋");
    EXPECT_EQ(s.m_HorizontalCount, 4);
    EXPECT_EQ(s.m_dDiameter, 12.0);
    EXPECT_EQ(s.m_dStart, 100.0);
    EXPECT_EQ(s.m_dDistance, 100.0);
    EXPECT_EQ(s.m_nLengthwaysCount, 123.45); // not truncated

    // One model takes both failing builds, the first without a stirrup row and the second with
    // zero spacing. It must end up empty: a failed build may not leave a half-filled SteelBar
    // behind.
    Spanwork::KQ4Model failed;
    EXPECT_THROW(steel_HL(failed, "x", {{{"10", "2", "0.05"}, {"11", "1", "0.04"}}, {}}, 10), BuildError);
    EXPECT_THROW(steel_HL(failed, "x", {{{"10", "2", "0.05"}, {"11", "1", "0.04"}}, {{"12", "4", "0"}}}, 10),
                 BuildError);
    EXPECT_TRUE(failed.steelbars.empty());
}
