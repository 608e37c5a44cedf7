/*
 * Tests the classes for stiffening ribs and shear connections: default JSON text, virtual
 * destructors, and a filled object carried through text and back. The main test builds a run with
 * three ribs, adds it and two equal connectors to a StiffeningRib and compares members after
 * parsing, so order and number format are both checked.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "structure/StiffeningRib.h"
#include "structure/tests/refPointTestSupport.h"

using namespace Spanwork;
using namespace reinforcement_test;

// Default texts with the keys in sorted order. m_nHorizontalCount starts at 1, the other numbers
// at zero. A 0.0 marks a double, so m_nLengthwaysCount is one in spite of its prefix.
INSTANTIATE_TEST_SUITE_P(
    StiffeningRib, ReinforcementJson,
    testing::Values(
        classCase<StiffeningRib>("StiffeningRib",
                                 R"({"m_name":"","m_shearConnectionList":[],"m_stiffeningRibList":[]})"),
        classCase<stiffeningRibItem>(
            "stiffeningRibItem", R"({"m_dDistance":0.0,"m_dStart":0.0,"m_nLengthwaysCount":0.0,"m_ribItem":[]})"),
        classCase<ribItem>("ribItem", R"({"m_layoutSide":"","m_masterName":"","m_typeName":""})"),
        classCase<shearConnectionItem>(
            "shearConnectionItem",
            R"({"m_dCircularHoleDiameter":0.0,"m_dDiameter":0.0,"m_dDistance":0.0,"m_dStart":0.0,)"
            R"("m_dStudEs":0.0,"m_dTensileStrength":0.0,"m_gccj_cl_name":"","m_kkb_cl_name":"",)"
            R"("m_kkb_thickness":0.0,"m_nHorizontalCount":1,"m_nLengthwaysCount":0.0,"m_subSec":"","m_type":""})")),
    nameOf);

TEST(StiffeningRib, ClassesHaveVirtualDestructors)
{
    // Evaluated at compile time: losing a virtual destructor stops the build instead of failing a
    // test.
    static_assert(std::has_virtual_destructor_v<StiffeningRib>);
    static_assert(std::has_virtual_destructor_v<stiffeningRibItem>);
    static_assert(std::has_virtual_destructor_v<ribItem>);
    static_assert(std::has_virtual_destructor_v<shearConnectionItem>);
}

TEST(StiffeningRib, RunsAndConnectorsRoundTripInOrder)
{
    stiffeningRibItem run;
    run.m_dStart = 500;
    run.m_dDistance = 1250.5;
    run.m_nLengthwaysCount = 12;
    run.addRibItem("主梁1", "T形肋", "左侧");
    run.addRibItem("主梁1", "板肋", "右侧");
    run.addRibItem("主梁2", "U肋", "底面");

    shearConnectionItem studs;
    studs.m_type = "栓钉";
    studs.m_subSec = "钢梁";
    studs.m_nHorizontalCount = 3;
    studs.m_dDiameter = 22;
    studs.m_dTensileStrength = 400;
    studs.m_dStudEs = 206000;
    studs.m_dCircularHoleDiameter = 60;
    studs.m_kkb_thickness = 16;
    studs.m_kkb_cl_name = "Q345";
    studs.m_gccj_cl_name = "HRB400";
    studs.m_dStart = 100;
    studs.m_dDistance = 150;
    // A fractional count is allowed, as the member is a double.
    studs.m_nLengthwaysCount = 40.5;

    StiffeningRib rib;
    rib.m_name = "钢梁1";
    rib.addStiffeningRibList(run);
    rib.addShearConnectionItem(studs);
    // The same connector added twice gives two entries; equal items are not merged.
    rib.addShearConnectionItem(studs);
    // The stored run is a copy.
    run.addRibItem("主梁3", "板肋", "左侧");
    ASSERT_EQ(rib.m_stiffeningRibList.size(), 1u);
    EXPECT_EQ(rib.m_stiffeningRibList[0].m_ribItem.size(), 3u);
    EXPECT_EQ(rib.m_shearConnectionList.size(), 2u);

    const std::string text = expectStableRoundTrip(rib);
    // Parsed from the text and not taken from rib, so the checks below see just what the text
    // carried.
    const StiffeningRib back = json::parse(text).get<StiffeningRib>();
    ASSERT_EQ(back.m_stiffeningRibList.size(), 1u);
    const auto& ribs = back.m_stiffeningRibList[0].m_ribItem;
    ASSERT_EQ(ribs.size(), 3u);
    EXPECT_EQ(ribs[0].m_typeName, "T形肋");
    EXPECT_EQ(ribs[1].m_layoutSide, "右侧");
    EXPECT_EQ(ribs[2].m_masterName, "主梁2");
    const json j = rib;
    // The integer 12 was assigned to a double, so the text says 12.0.
    EXPECT_EQ(j.at("m_stiffeningRibList").at(0).at("m_nLengthwaysCount").dump(), "12.0");
    EXPECT_EQ(j.at("m_shearConnectionList").at(1).at("m_type"), u8"栓钉");
}

TEST(StiffeningRib, CountReadAsIntegerIsHeldAsDouble)
{
    json j = written(stiffeningRibItem());
    // The reader accepts an integer for a double member, and writing turns it into 7.0.
    j["m_nLengthwaysCount"] = 7;
    const stiffeningRibItem run = j.get<stiffeningRibItem>();
    EXPECT_EQ(run.m_nLengthwaysCount, 7.0);
    EXPECT_EQ(written(run).at("m_nLengthwaysCount").dump(), "7.0");
}
