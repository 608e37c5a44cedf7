/*
 * Tests the reinforcement classes: their JSON text, copying when items are added, SetBase, and
 * reading over existing contents. Helper functions build a girder bar, a diaphragm bar and a bar
 * with its four lists filled, which the round-trip, replacement, missing-key and golden tests draw
 * on. Several expectations go through written(), the JSON form of an object, so a changed key or
 * number format shows up there as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "structure/SteelBar.h"
#include "structure/tests/refPointTestSupport.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace reinforcement_test;

namespace {

// The nine base keys in the JSON library's sorted order, without braces. m_SpaceVec sorts before
// them because capitals precede small letters, so two derived classes can put it in front. The own
// keys of lengthwaysSteelBarItem fall between the base keys (m_bCircleJM before m_bFrame), which
// is why its text is spelled out below.
const char* const kBarBase = R"("m_bFrame":false,"m_dDiameter":0.0,"m_juxtaposition":1,"m_layouts":[],)"
                             R"("m_nUtilityType":2,"m_name":"","m_points":[],"m_seclayouts":[],"m_steelType":"")";

// Builds a row of bars from two reference points at the same height, left end and right end, and
// one layout entry per bar. The diameter picks the steel grade with a strict comparison: 12 gives
// HRB400, 10 gives HPB300.
lengthwaysSteelBarItem longitudinal(const char* name, const char* yRefLine, double yOffset, int diameter, int bars,
                                    const char* layoutName, const char* refLine)
{
    lengthwaysSteelBarItem item;
    item.m_name = name;
    item.m_steelType = diameter > 10 ? "HRB400" : "HPB300";
    item.m_bFrame = false;
    item.m_dDiameter = diameter;
    item.m_juxtaposition = 1;
    item.addRefPoint("左端线", yRefLine, 0, yOffset, 0, 0);
    item.addRefPoint("右端线", yRefLine, 0, yOffset, 0, 0);
    for (int i = 0; i < bars; ++i)
        item.addLayoutItem(layoutName, refLine, 0);
    return item;
}

// count is a double and is stored without rounding. A caller that wants a whole number cuts it
// first, as girderBar does and diaphragmBar does not.
stirrupSteelItem stirrup(const std::string& name, int diameter, int legs, double start, double spacing,
                         double count)
{
    stirrupSteelItem item;
    item.m_Name = name;
    item.m_SteelType = diameter > 10 ? "HRB400" : "HPB300";
    item.m_StirrupType = "普通箍筋";
    item.m_subSec = "";
    item.m_HorizontalCount = legs;
    item.m_dDiameter = diameter;
    item.m_HorizontalCountH = 0;
    item.m_dDiameterH = 0;
    item.m_dStart = start;
    item.m_dDistance = spacing;
    item.m_nLengthwaysCount = count;
    return item;
}

// The rebar of a one-span girder as the girder tool lays it: span 29.94 m,
// end zones L1 + L2 = 5 m, dense spacing 100 mm, standard spacing 150 mm.
SteelBar girderBar()
{
    SteelBar bar;
    bar.m_name = "左边梁";
    lengthwaysSteelBarItem top = longitudinal("顶板顶层", "顶缘线", -1000 * 0.035, 12, 3, "ZJ1", "梁体中心");
    lengthwaysSteelBarItem bottom = longitudinal("底板底层", "底缘线", 1000 * 0.045, 10, 2, "ZJ2", "梁体中心");
    bar.addLengthwaysSteelBarItem(top);
    bar.addLengthwaysSteelBarItem(bottom);
    const double span = 29.94, ends = 2.0 + 3.0;
    // 5 m of end zone at 100 mm gives 50 stirrups.
    stirrupSteelItem gj = stirrup("GJ", 12, 4, 100, 100, static_cast<int>(ends * 1000 / 100));
    bar.addStirrupSteelItem(gj);
    // One prepared item changed and handed over again.
    gj.m_Name = "GJ01";
    // 1000 * (29.94 - 5) is 24940, where the far end zone begins.
    gj.m_dStart = static_cast<int>(1000 * (span - ends));
    bar.addStirrupSteelItem(gj);
    gj.m_Name = "GJ02";
    // The middle stretch starts one dense spacing after the first end zone, at 5000 + 100 = 5100.
    gj.m_dStart = static_cast<int>(1000 * ends) + 100;
    gj.m_dDistance = 150;
    // (29.94 - 10) * 1000 / 150 is 132.93, and the cast cuts it to 132.
    gj.m_nLengthwaysCount = static_cast<int>((span - 2 * ends) * 1000 / 150);
    bar.addStirrupSteelItem(gj);
    return bar;
}

// An end diaphragm of 12.345 m: its stirrup count keeps the fraction.
SteelBar diaphragmBar()
{
    SteelBar bar;
    bar.m_name = "端横梁1";
    lengthwaysSteelBarItem top = longitudinal("顶层", "顶缘线", -1000 * 0.04, 16, 4, "ZJ1", "中线");
    lengthwaysSteelBarItem bottom = longitudinal("底层", "底缘线", 1000 * 0.04, 16, 4, "ZJ2", "中线");
    bar.addLengthwaysSteelBarItem(top);
    bar.addLengthwaysSteelBarItem(bottom);
    // 1000 * 12.345 / 100 is 123.45, passed on without a cast.
    stirrupSteelItem gj = stirrup("GJ", 10, 2, 100, 100, 1000 * 12.345 / 100);
    bar.addStirrupSteelItem(gj);
    return bar;
}

// Has m_nUtilityType 5 instead of the default 2, and a section layout, so the SetBase test can
// tell members that are copied from those that are not.
steelBarItem filledBase()
{
    steelBarItem base;
    base.m_name = "顶层";
    base.m_steelType = "HRB400";
    base.m_bFrame = true;
    base.m_nUtilityType = 5;
    base.m_dDiameter = 25;
    base.m_juxtaposition = 2;
    base.addRefPoint("左端线", "顶缘线", 0, -35, 0, 0);
    base.addRefPoint("右端线", "顶缘线", 0, -35, 1, 6.5);
    base.addLayoutItem("ZJ1", "梁体中心", -100);
    base.addLayoutItem("ZJ1", "梁体中心", 0);
    base.addLayoutItem("ZJ1", "梁体中心", 100);
    base.addSecLayoutItem("S1", "梁体中心", 10, 2000, {0, 150.5});
    return base;
}

// Every list of a SteelBar holds something.
SteelBar fullBar()
{
    SteelBar bar = girderBar();
    steelBarItem base = filledBase();
    lengthwaysSteelSideWayBarItem side;
    side.SetBase(base);
    // SetBase does not take m_seclayouts, so the list is assigned by hand.
    side.m_seclayouts = base.m_seclayouts;
    side.addSpace(100);
    side.addSpace(120.5);
    bar.addLengthwaysSteelSideWayBarItem(side);
    slopeSteelBarItem slope;
    slope.SetBase(base);
    slope.addSpace(75);
    bar.addSlopeSteelBarItem(slope);
    // The three own members get non-default values, so losing one in JSON is visible. The
    // missing-key test relies on m_bCircleJM being 1 here.
    bar.m_lengthwaysSteelBarList[0].m_bCircleJM = 1;
    bar.m_lengthwaysSteelBarList[0].m_fSpace = 100;
    bar.m_lengthwaysSteelBarList[0].m_nLayout = 3;
    return bar;
}

} // namespace

// Each case pairs a class with the compact text of an empty object. Numbers are zero there except
// m_nUtilityType 2 and m_juxtaposition 1. Doubles are written with .0 and ints without, so the
// text also pins down the number kinds of the members.
INSTANTIATE_TEST_SUITE_P(
    SteelBar, ReinforcementJson,
    testing::Values(
        classCase<SteelBar>("SteelBar", R"({"m_lengthwaysSteelBarList":[],"m_lengthwaysSteelSideWayBarList":[],)"
                                        R"("m_name":"","m_slopeSteelBarList":[],"m_stirrupSteelList":[]})"),
        classCase<steelBarItem>("steelBarItem", std::string("{") + kBarBase + "}"),
        classCase<lengthwaysSteelBarItem>(
            "lengthwaysSteelBarItem",
            R"({"m_bCircleJM":0,"m_bFrame":false,"m_dDiameter":0.0,"m_fSpace":0.0,"m_juxtaposition":1,)"
            R"("m_layouts":[],"m_nLayout":0,"m_nUtilityType":2,"m_name":"","m_points":[],"m_seclayouts":[],)"
            R"("m_steelType":""})"),
        classCase<lengthwaysSteelSideWayBarItem>("lengthwaysSteelSideWayBarItem",
                                                 std::string(R"({"m_SpaceVec":[],)") + kBarBase + "}"),
        classCase<slopeSteelBarItem>("slopeSteelBarItem", std::string(R"({"m_SpaceVec":[],)") + kBarBase + "}"),
        classCase<steelBarLayoutItem>("steelBarLayoutItem", R"({"m_dOffset":0.0,"m_name":"","m_refLine":""})"),
        classCase<steelBarSecLayoutItem>(
            "steelBarSecLayoutItem",
            R"({"m_dOffset":0.0,"m_name":"","m_offsetStartVec":[],"m_refLine":"","m_totalLen":0.0})"),
        classCase<stirrupSteelItem>(
            "stirrupSteelItem",
            R"({"m_HorizontalCount":0,"m_HorizontalCountH":0,"m_Name":"","m_SteelType":"","m_StirrupType":"",)"
            R"("m_dDiameter":0.0,"m_dDiameterH":0.0,"m_dDistance":0.0,"m_dStart":0.0,"m_nLengthwaysCount":0.0,)"
            R"("m_subSec":""})")),
    nameOf);

TEST(SteelBar, ClassesHaveTheirDocumentedVirtualDestructors)
{
    // Checked by the compiler; the body does nothing at run time. SteelBar and stirrupSteelItem
    // must stay without virtual functions, so adding one breaks the build.
    static_assert(std::has_virtual_destructor_v<steelBarItem>);
    static_assert(std::has_virtual_destructor_v<steelBarLayoutItem>);
    static_assert(std::has_virtual_destructor_v<steelBarSecLayoutItem>);
    static_assert(std::is_base_of_v<steelBarItem, lengthwaysSteelBarItem>);
    static_assert(std::is_base_of_v<steelBarItem, lengthwaysSteelSideWayBarItem>);
    static_assert(std::is_base_of_v<steelBarItem, slopeSteelBarItem>);
    static_assert(!std::is_polymorphic_v<SteelBar>);
    static_assert(!std::is_polymorphic_v<stirrupSteelItem>);
}

TEST(SteelBar, DerivedItemsHoldTheBaseKeysInOneObject)
{
    const json base = written(filledBase());
    ASSERT_EQ(base.size(), 9u);
    // own is the number of keys the derived class adds. The base keys have to sit at the top level
    // with unchanged values, not in a nested object.
    auto check = [&base](const json& derived, std::size_t own) {
        EXPECT_EQ(derived.size(), 9u + own);
        for (const auto& entry : base.items())
            EXPECT_EQ(derived.at(entry.key()), entry.value()) << entry.key();
    };
    lengthwaysSteelBarItem a;
    lengthwaysSteelSideWayBarItem b;
    slopeSteelBarItem c;
    const steelBarItem source = filledBase();
    // The own members are not touched by this and keep their defaults, yet they still have to be
    // written: 12, 10 and 10 keys.
    for (steelBarItem* target : std::vector<steelBarItem*>{&a, &b, &c})
        *target = source; // assigns the base part only
    check(written(a), 3);
    check(written(b), 1);
    check(written(c), 1);
}

TEST(SteelBar, GirderAndDiaphragmRebarsWriteReadAndWriteTheSameText)
{
    for (const SteelBar& bar : {girderBar(), diaphragmBar(), fullBar()})
        expectStableRoundTrip(bar);

    const json girder = girderBar();
    const json& top = girder.at("m_lengthwaysSteelBarList").at(0);
    EXPECT_EQ(top.at("m_name"), u8"顶板顶层");
    EXPECT_EQ(top.at("m_points").size(), 2u);
    EXPECT_EQ(top.at("m_points").at(1).at("m_xRefLine"), u8"右端线");
    EXPECT_EQ(top.at("m_layouts").size(), 3u);
    EXPECT_EQ(top.at("m_layouts").at(2).dump(), u8R"({"m_dOffset":0.0,"m_name":"ZJ1","m_refLine":"梁体中心"})");
    EXPECT_EQ(girder.at("m_lengthwaysSteelBarList").at(1).at("m_steelType"), "HPB300");
    const json& stirrups = girder.at("m_stirrupSteelList");
    ASSERT_EQ(stirrups.size(), 3u);
    EXPECT_EQ(stirrups.at(0).at("m_Name"), "GJ");
    EXPECT_EQ(stirrups.at(1).at("m_Name"), "GJ01");
    // The int result was stored in a double, hence the .0 in the text.
    EXPECT_EQ(stirrups.at(1).at("m_dStart").dump(), "24940.0");
    EXPECT_EQ(stirrups.at(2).at("m_nLengthwaysCount").dump(), "132.0");
    EXPECT_EQ(stirrups.at(2).at("m_StirrupType"), u8"普通箍筋");

    const SteelBar diaphragm = json(diaphragmBar()).get<SteelBar>();
    EXPECT_EQ(diaphragm.m_name, "端横梁1");
    // The fraction has to survive: 123.45 and not 123.
    EXPECT_DOUBLE_EQ(diaphragm.m_stirrupSteelList.at(0).m_nLengthwaysCount, 123.45);
}

TEST(SteelBar, AddersAppendCopies)
{
    SteelBar bar;
    lengthwaysSteelBarItem item;
    item.m_name = "顶层";
    bar.addLengthwaysSteelBarItem(item);
    bar.addLengthwaysSteelBarItem(item);
    // Changes made after adding must not reach the two stored items.
    item.m_name = "changed";
    item.addLayoutItem("ZJ1", "中线", 0);
    ASSERT_EQ(bar.m_lengthwaysSteelBarList.size(), 2u);
    EXPECT_EQ(bar.m_lengthwaysSteelBarList[1].m_name, "顶层");
    EXPECT_TRUE(bar.m_lengthwaysSteelBarList[1].m_layouts.empty());

    std::vector<double> starts = {0, 150};
    steelBarItem base;
    base.addSecLayoutItem("S1", "中线", 5, 3000, starts);
    // The stored offsets are a copy, so neither the growth of starts nor its new first value may
    // show in them.
    starts.push_back(300);
    starts[0] = 99;
    ASSERT_EQ(base.m_seclayouts.size(), 1u);
    EXPECT_EQ(base.m_seclayouts[0].m_offsetStartVec, (std::vector<double>{0, 150}));
    EXPECT_EQ(base.m_seclayouts[0].m_totalLen, 3000.0);
}

// The seven are m_name, m_steelType, m_bFrame, m_dDiameter, m_juxtaposition, m_points and
// m_layouts. m_nUtilityType stays at 2 though the source holds 5, and m_seclayouts stays empty
// though the source has an entry.
TEST(SteelBar, SetBaseTakesSevenMembersAndLeavesTheRest)
{
    const steelBarItem base = filledBase();
    auto check = [&base](steelBarItem& target) {
        EXPECT_EQ(target.m_name, "顶层");
        EXPECT_EQ(target.m_steelType, "HRB400");
        EXPECT_TRUE(target.m_bFrame);
        EXPECT_EQ(target.m_dDiameter, 25.0);
        EXPECT_EQ(target.m_juxtaposition, 2);
        EXPECT_EQ(written(target).at("m_points"), written(base).at("m_points"));
        EXPECT_EQ(target.m_layouts.size(), 3u);
        EXPECT_EQ(target.m_nUtilityType, 2);
        EXPECT_TRUE(target.m_seclayouts.empty());
    };
    // A non-const copy to pass in; base itself is kept as the reference for the last check.
    steelBarItem source = base;

    lengthwaysSteelBarItem a;
    a.m_fSpace = 100;
    a.m_layouts.resize(5); // replaced, not extended
    a.SetBase(source);
    check(a);
    EXPECT_EQ(a.m_fSpace, 100.0);

    lengthwaysSteelSideWayBarItem b;
    b.addSpace(80);
    b.SetBase(source);
    check(b);
    EXPECT_EQ(b.m_SpaceVec, std::vector<double>{80});

    slopeSteelBarItem c;
    c.addSpace(60);
    c.SetBase(source);
    check(c);
    EXPECT_EQ(c.m_SpaceVec, std::vector<double>{60});

    EXPECT_EQ(written(source), written(base)) << "the argument is not changed";
}

TEST(SteelBar, ReadingReplacesEveryList)
{
    SteelBar bar = fullBar();
    // Reading a default document has to empty the lists that fullBar filled, not append to them.
    bar.fromJson(written(SteelBar()));
    EXPECT_EQ(written(bar), written(SteelBar()));

    lengthwaysSteelSideWayBarItem side = fullBar().m_lengthwaysSteelSideWayBarList.at(0);
    json j = written(lengthwaysSteelSideWayBarItem());
    j["m_SpaceVec"] = {1.5, 2};
    // A string in place of this list reads as an empty list without an exception, whereas the
    // missing m_nLayout in the next test throws.
    j["m_points"] = "not a list";
    side.fromJson(j);
    EXPECT_EQ(side.m_SpaceVec, (std::vector<double>{1.5, 2.0}));
    EXPECT_TRUE(side.m_points.empty());
    EXPECT_TRUE(side.m_layouts.empty());
}

TEST(SteelBar, DerivedItemMissingItsOwnKeyFailsAfterTheBasePart)
{
    json j = written(fullBar().m_lengthwaysSteelBarList.at(0));
    j.erase("m_nLayout");
    lengthwaysSteelBarItem item;
    // Reading is not undone on failure: the base part and m_bCircleJM, which is read before
    // m_nLayout, already hold the new values. The object is then partly read.
    EXPECT_THROW(item.fromJson(j), json::out_of_range);
    EXPECT_EQ(item.m_name, "顶板顶层");
    EXPECT_EQ(item.m_points.size(), 2u);
    EXPECT_EQ(item.m_bCircleJM, 1);
}

TEST(SteelBar, CountsHeldAsDoublesAndFlagsHeldAsInts)
{
    json j = written(stirrupSteelItem());
    // An integer in the document becomes a double and is written back as 25.0. The reverse case
    // below reads 1.0 into an int and writes 1, so the first write can change the number format of
    // a document.
    j["m_nLengthwaysCount"] = 25;
    const stirrupSteelItem s = j.get<stirrupSteelItem>();
    EXPECT_EQ(s.m_nLengthwaysCount, 25.0);
    EXPECT_EQ(json(s).at("m_nLengthwaysCount").dump(), "25.0");

    json k = written(lengthwaysSteelBarItem());
    k["m_bCircleJM"] = 1.0;
    const lengthwaysSteelBarItem item = k.get<lengthwaysSteelBarItem>();
    EXPECT_EQ(item.m_bCircleJM, 1);
    EXPECT_EQ(json(item).at("m_bCircleJM").dump(), "1");
}

TEST(SteelBar, FullBarKeepsItsText)
{
    // A change to fullBar or to the helpers it uses changes this text, and the stored file has to
    // follow.
    jsontest::expectGoldenText("structure/tests/golden/fixtures/SteelBar.json", written(fullBar()));
}
