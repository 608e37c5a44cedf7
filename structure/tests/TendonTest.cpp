/*
 * Checks how tendon records are turned into JSON and read back. The builders at the top make a
 * girder with three tendons, and a fuller version that also has entries in the remaining lists.
 * The tests build fresh objects from them and look at round trips, single values, the add methods,
 * reading over existing data and the complete golden text. Several expectations depend on the
 * order and exact numbers in the builders, so the two have to be changed together.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "structure/Tendon.h"
#include "structure/tests/refPointTestSupport.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace reinforcement_test;

namespace {

// A span tendon of a two-span edge girder as the girder tool builds it
// (lengths of the form in m, times 1000).
tendonItem spanTendon(int span, bool firstSpan)
{
    tendonItem item;
    // The name follows span while the geometry follows firstSpan, so callers must keep them in
    // step, as (1, true) and (2, false) do.
    item.m_name = std::string(span == 1 ? "第1跨" : "第2跨") + "N1";
    // The std::string comes first because two literals cannot be joined with +. The result is
    // "15-8(1860)", which a test below compares.
    item.m_steelType = std::string("15-") + "8" + "(1860)";
    item.m_tensileType = "两端张拉";
    if (firstSpan) {
        // Arguments are the x line, the y line, the two offsets, the radius and the radius mode.
        // This point lies 200 from the left end line and -300 from the top edge line.
        item.addRefPoint("左端线", "顶缘线", 0.2 * 1000, -(0.3 * 1000), 0, 0);
        item.addRefPoint("左端线", "底缘线", 3.1 * 1000, 0.15 * 1000, 30 * 1000, 0);
        item.addRefPoint("D1", "底缘线", -(4.2 * 1000), 0.2 * 1000, 20 * 1000, 0);
        item.addRefPoint("D1", "顶缘线", -(0.5 * 1000), -(0.25 * 1000), 0, 0);
    } else {
        // Mirrors the first span: the points run in reverse order and the x offsets change sign,
        // so -4200 from D1 becomes 4200 with the same height and radius.
        item.addRefPoint("D1", "顶缘线", 0.5 * 1000, -(0.25 * 1000), 0, 0);
        item.addRefPoint("D1", "底缘线", 4.2 * 1000, 0.2 * 1000, 20 * 1000, 0);
        item.addRefPoint("右端线", "底缘线", -(3.1 * 1000), 0.15 * 1000, 30 * 1000, 0);
        item.addRefPoint("右端线", "顶缘线", -(0.2 * 1000), -(0.3 * 1000), 0, 0);
    }
    // Gives two layouts, at about -117 and 117 from the girder centre, which is why the tests
    // expect two layouts for a span tendon.
    for (double lateral : {-0.117, 0.117})
        item.addTendonLayoutItem(item.m_name, "梁体中心", lateral * 1000, "", "N", 1);
    return item;
}

// All four points refer to D1, at -3000, -1000, 1000 and 3000, so the shape is symmetric about
// that line. The single layout differs from those of the spans in its batch "T" and its
// juxtaposition of 2.
tendonItem pierTendon()
{
    tendonItem item;
    item.m_name = "中墩1T1";
    item.m_steelType = "15-5(1860)";
    item.m_tensileType = "两端张拉";
    item.addRefPoint("D1", "顶缘线", -(3.0 * 1000), -(0.1 * 1000), 0, 0);
    item.addRefPoint("D1", "顶缘线", -(1.0 * 1000), -(0.12 * 1000), 10 * 1000, 0);
    item.addRefPoint("D1", "顶缘线", 1.0 * 1000, -(0.12 * 1000), 10 * 1000, 0);
    item.addRefPoint("D1", "顶缘线", 3.0 * 1000, -(0.1 * 1000), 0, 0);
    item.addTendonLayoutItem(item.m_name, "梁体中心", 0, "", "T", 2);
    return item;
}

// The order of adding fixes the indices used by the tests: 0 and 1 are the spans, 2 is the pier
// tendon. The curve, vertical and material lists are left unfilled.
Tendon girderTendon()
{
    Tendon tendon;
    tendon.m_name = "左边梁";
    // Each item is handed over and the next one starts afresh.
    tendonItem first = spanTendon(1, true);
    tendon.addtendon(first);
    tendonItem second = spanTendon(2, false);
    tendon.addtendon(second);
    tendonItem pier = pierTendon();
    tendon.addtendon(pier);
    return tendon;
}

// Builds on girderTendon and changes its first item in place, so that list must not be empty. It
// then adds one curve, one vertical item and one material.
Tendon fullTendon()
{
    Tendon tendon = girderTendon();
    tendon.m_tendonList[0].m_symmetryAxis = "跨中";
    // No item from girderTendon has a connector, so this one also serves the reading test as a
    // mark of which data a tendon holds.
    tendon.m_tendonList[0].addTendonConnector("D1", -350.5, "从左到右");
    tendonPW curve;
    curve.m_pwName = "平弯1";
    curve.m_symmetryAxis = "跨中";
    curve.addRefPoint("左端线", "梁体中心", 0, 0, 0, 0);
    curve.addRefPoint("左端线", "梁体中心", 5000, 120, 8000, 1);
    tendon.addTendonPW(curve);
    verticalTendonItem vertical;
    vertical.m_name = "竖向1";
    vertical.m_steelType = "精轧螺纹钢";
    vertical.m_tensileType = "一端张拉";
    vertical.m_nStretchBatch = 2;
    vertical.m_nHorizontalCount = 4;
    vertical.m_dOffsetTop = 80;
    vertical.m_dOffsetBot = 90.5;
    vertical.m_dStart = 500;
    vertical.m_dDistance = 600;
    // The integer 12 is stored in a double member and therefore written as 12.0.
    vertical.m_nLengthwaysCount = 12;
    tendon.addVerticalTendonItem(vertical);
    // Every field gets a value other than its default, m_nNum included, which starts at 1. A field
    // dropped in writing would therefore change the text.
    tendonMaterial material;
    material.m_dHoleArea = 5026.5;
    material.m_nNum = 3;
    material.m_dFrictionCoff = 0.25;
    material.m_dLocalCoff = 0.0015;
    material.m_dTemperature = 20;
    material.m_dS = 6;
    material.m_dHuisuo = 6;
    material.m_bPreTensile = 1;
    material.m_bExternal = 1;
    material.m_dZhangla = 1395;
    material.m_dExternalMax = 0.6;
    material.m_dPreTensileLen = 1e-3;
    material.m_dChaozhanglaFactor = 1.03;
    material.m_ID = "T1";
    material.m_MatID = "钢绞线1860";
    material.m_strUserNote = "备注";
    tendon.addTendonMaterial(material);
    return tendon;
}

} // namespace

// Pairs each class with a JSON text of empty strings, empty lists and zeros, except that
// m_juxtaposition and m_nNum are 1. Keys stand in byte order, with capitals before small letters,
// so m_MatID precedes m_bExternal. The number form matters too: 0.0 marks a double and 0 an
// integer.
INSTANTIATE_TEST_SUITE_P(
    Tendon, ReinforcementJson,
    testing::Values(
        classCase<Tendon>("Tendon", R"({"m_name":"","m_pwList":[],"m_tendonList":[],"m_tendonMaterialList":[],)"
                                    R"("m_verticalTendonList":[]})"),
        classCase<tendonItem>("tendonItem",
                              R"({"m_layouts":[],"m_name":"","m_points":[],"m_steelType":"","m_symmetryAxis":"",)"
                              R"("m_tendonConnectors":[],"m_tensileType":""})"),
        classCase<tendonPW>("tendonPW", R"({"m_points":[],"m_pwName":"","m_symmetryAxis":""})"),
        classCase<tendonLayoutItem>("tendonLayoutItem", R"({"m_dOffset":0.0,"m_juxtaposition":1,)"
                                                        R"("m_nStretchBatch":"","m_name":"","m_pwName":"",)"
                                                        R"("m_refLine":""})"),
        classCase<tendonConnector>("tendonConnector",
                                   R"({"m_constructionDirection":"","m_dOffset":0.0,"m_xRefLine":""})"),
        classCase<verticalTendonItem>(
            "verticalTendonItem",
            R"({"m_dDistance":0.0,"m_dOffsetBot":0.0,"m_dOffsetTop":0.0,"m_dStart":0.0,"m_nHorizontalCount":0,)"
            R"("m_nLengthwaysCount":0.0,"m_nStretchBatch":0,"m_name":"","m_steelType":"","m_tensileType":""})"),
        classCase<tendonMaterial>(
            "tendonMaterial",
            R"({"m_ID":"","m_MatID":"","m_bExternal":0,"m_bPreTensile":0,"m_dChaozhanglaFactor":0.0,)"
            R"("m_dExternalMax":0.0,"m_dFrictionCoff":0.0,"m_dHoleArea":0.0,"m_dHuisuo":0.0,"m_dLocalCoff":0.0,)"
            R"("m_dPreTensileLen":0.0,"m_dS":0.0,"m_dTemperature":0.0,"m_dZhangla":0.0,"m_nNum":1,)"
            R"("m_strUserNote":""})")),
    nameOf);

// These are compile-time checks, so a broken one stops the build instead of failing a test. The
// last one also forbids giving tendonMaterial any virtual function.
TEST(Tendon, ClassesHaveTheirDocumentedVirtualDestructors)
{
    static_assert(std::has_virtual_destructor_v<Tendon>);
    static_assert(std::has_virtual_destructor_v<tendonItem>);
    static_assert(std::has_virtual_destructor_v<tendonPW>);
    static_assert(std::has_virtual_destructor_v<tendonLayoutItem>);
    static_assert(std::has_virtual_destructor_v<tendonConnector>);
    static_assert(std::has_virtual_destructor_v<verticalTendonItem>);
    static_assert(!std::is_polymorphic_v<tendonMaterial>);
}

TEST(Tendon, GirderTendonWritesReadsAndWritesTheSameText)
{
    for (const Tendon& tendon : {girderTendon(), fullTendon()})
        expectStableRoundTrip(tendon);

    // Uses the plain girder, because fullTendon sets a symmetry axis on the first item and the
    // loop below expects it to be empty throughout.
    const json j = girderTendon();
    const json& items = j.at("m_tendonList");
    // Asserted rather than expected, so that the test ends here if the items looked up by index
    // below do not exist.
    ASSERT_EQ(items.size(), 3u);
    for (const json& item : items) {
        EXPECT_EQ(item.at("m_points").size(), 4u);
        EXPECT_EQ(item.at("m_tensileType"), u8"两端张拉");
        EXPECT_EQ(item.at("m_symmetryAxis"), "");
    }
    EXPECT_EQ(items.at(0).at("m_steelType"), "15-8(1860)");
    EXPECT_EQ(items.at(1).at("m_name"), u8"第2跨N1");
    EXPECT_EQ(items.at(0).at("m_layouts").size(), 2u);
    EXPECT_EQ(items.at(1).at("m_layouts").at(1).at("m_nStretchBatch"), "N");
    EXPECT_EQ(items.at(2).at("m_layouts").at(0).at("m_nStretchBatch"), "T");
    EXPECT_EQ(items.at(2).at("m_layouts").at(0).at("m_juxtaposition"), 2);
    // The radius is passed as the integer 30 * 1000; comparing the dumped text shows that it is
    // held as a double.
    EXPECT_EQ(items.at(0).at("m_points").at(1).at("m_dRadius").dump(), "30000.0");

    const Tendon back = j.get<Tendon>();
    EXPECT_EQ(back.m_name, "左边梁");
    EXPECT_EQ(back.m_tendonList.at(0).m_points.at(2).m_xRefLine, "D1");
    EXPECT_EQ(back.m_tendonList.at(0).m_points.at(2).m_yRefLine, "底缘线");
}

TEST(Tendon, LayoutBuilderWritesItsSixValues)
{
    tendonItem item;
    item.addTendonLayoutItem("左边梁", "梁体中心", -250, "", "N", 1);
    ASSERT_EQ(item.m_layouts.size(), 1u);
    // The six arguments reappear under their keys in sorted order, not in call order, and the
    // integer offset -250 is written as -250.0.
    EXPECT_EQ(written(item.m_layouts[0]).dump(), u8R"({"m_dOffset":-250.0,"m_juxtaposition":1,"m_nStretchBatch":"N",)"
                                                  u8R"("m_name":"左边梁","m_pwName":"","m_refLine":"梁体中心"})");

    item.addTendonConnector("D1", 300, "从左到右");
    ASSERT_EQ(item.m_tendonConnectors.size(), 1u);
    EXPECT_EQ(written(item.m_tendonConnectors[0]).dump(),
              u8R"({"m_constructionDirection":"从左到右","m_dOffset":300.0,"m_xRefLine":"D1"})");

    item.addRefPoint("左端线", "底缘线", 120, 150, 800, 0);
    EXPECT_EQ(item.m_points.at(0).m_dRadius, 800.0);
    EXPECT_EQ(item.m_points.at(0).m_bRMode, 0);

    // SetTendon replaces the four texts and leaves the lists alone, so the layout, connector and
    // point added above must still be there.
    item.SetTendon("N1", "跨中", "高强钢绞线", "两端张拉");
    EXPECT_EQ(item.m_name, "N1");
    EXPECT_EQ(item.m_symmetryAxis, "跨中");
    EXPECT_EQ(item.m_steelType, "高强钢绞线");
    EXPECT_EQ(item.m_tensileType, "两端张拉");
    EXPECT_EQ(item.m_layouts.size(), 1u);
    EXPECT_EQ(item.m_points.size(), 1u);
    EXPECT_EQ(item.m_tendonConnectors.size(), 1u);
}

// Adding the same object twice gives two entries, as duplicates are not merged. Changing the
// source afterwards must leave both untouched, which shows that the list holds copies.
TEST(Tendon, AddersAppendCopies)
{
    Tendon tendon;
    tendonItem item = spanTendon(1, true);
    tendon.addtendon(item);
    tendon.addtendon(item);
    item.m_name = "changed";
    item.m_points.clear();
    ASSERT_EQ(tendon.m_tendonList.size(), 2u);
    EXPECT_EQ(written(tendon.m_tendonList[0]), written(tendon.m_tendonList[1]));
    EXPECT_EQ(tendon.m_tendonList[1].m_name, "第1跨N1");
    EXPECT_EQ(tendon.m_tendonList[1].m_points.size(), 4u);
}

TEST(Tendon, ReadingReplacesEveryListAndRequiresEachKey)
{
    const json full = fullTendon();
    json j = full;
    j["m_tendonList"] = json::array();
    // A string in place of a list is accepted by the reader: the result is an empty list and no
    // exception.
    j["m_verticalTendonList"] = "none";
    Tendon tendon = girderTendon();
    tendon.fromJson(j);
    EXPECT_TRUE(tendon.m_tendonList.empty());
    EXPECT_TRUE(tendon.m_verticalTendonList.empty());
    // The girder started without curves, so this one entry can come only from the text that was
    // read.
    EXPECT_EQ(tendon.m_pwList.size(), 1u);

    json missing = full;
    missing.erase("m_pwList");
    Tendon partly = girderTendon();
    try {
        partly.fromJson(missing);
        // FAIL records the failure and returns from the test, so the handler below is reached only
        // through a real exception.
        FAIL() << "reading without m_pwList passed";
    } catch (const json::out_of_range& e) {
        // Compares the whole message, including the key name appended at its end, so a change in
        // wording breaks this test even if the exception type stays the same.
        EXPECT_STREQ(e.what(), "[json.exception.out_of_range.403] key 'm_pwList' not found at m_pwList");
    }
    // Members read before the missing key hold their new values.
    EXPECT_EQ(partly.m_tendonList.size(), 3u);
    // Both tendons have three items, so the connector is what proves the list was replaced. This
    // relies on m_tendonList being read before m_pwList, and shows that a failed read is not
    // rolled back.
    EXPECT_TRUE(partly.m_tendonList[0].m_tendonConnectors.size() == 1u);
}

TEST(Tendon, VerticalItemHoldsIntegerBatchAndDoubleCount)
{
    const json j = fullTendon().m_verticalTendonList.at(0);
    // The checks compare dumped text because JSON equality treats 12 and 12.0 as the same number.
    EXPECT_EQ(j.at("m_nLengthwaysCount").dump(), "12.0");
    EXPECT_EQ(j.at("m_nStretchBatch").dump(), "2");
    json k = j;
    // An integer in the input must be accepted for the double member and come back with the same
    // value.
    k["m_nLengthwaysCount"] = 12;
    const verticalTendonItem back = k.get<verticalTendonItem>();
    EXPECT_EQ(back.m_nLengthwaysCount, 12.0);
    EXPECT_EQ(json(back), j);

    const json m = fullTendon().m_tendonMaterialList.at(0);
    // The flags are written as the number 1, not as true.
    EXPECT_EQ(m.at("m_bPreTensile").dump(), "1");
    EXPECT_EQ(m.at("m_bExternal").dump(), "1");
}

TEST(Tendon, FullTendonKeepsItsText)
{
    // Pins the complete text of the full sample, so changing a value in either girder builder
    // means updating the golden file as well.
    jsontest::expectGoldenText("structure/tests/golden/fixtures/Tendon.json", written(fullTendon()));
}
