/*
 * Builds the filled live-load objects shared by the analysis tests and compares a written surface
 * with its expected JSON. girderToolSurface and expectGirderToolSurfaceJson belong together: a
 * value changed in one must be changed in the other. The two influence line builders feed tests
 * that repeat their numbers and texts, so those tests depend on them as well. Each call constructs
 * a new object, so callers compare IDs with the object they got.
 */
#include "analysis/tests/LiveLoadTestSupport.h"

#include <gtest/gtest.h>

#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using nlohmann::json;

InfluenceSurface girderToolSurface()
{
    // The load step 0 and the walkway width 1.5 are expected in the JSON as the texts 0.000000 and
    // 1.500000.
    InfluenceSurface s("移动荷载", 30.0, "多面线法", 0, 1.5);
    s.addBridgeDeck("左边梁");
    s.addBridgeDeck("中梁1");
    s.addBridgeDeck("右边梁");
    s.setDeckLine("左边梁轴线", 1.25);
    for (double x : {12.5, 42.5}) {
        // The reference leads into the surface, so the bands go straight into the stored section.
        // It is used only until the next section is added.
        MulSecMethod& section = s.addMulArran(x, 0);
        section.addArran("防撞墙", 0.5, 0, "");
        section.addArran("行车道", 11, 3, "");
        section.addArran("防撞墙", 0.5, 0, "右");
    }
    s.setLoad("公路-I级车道荷载", 1, "", 0);
    s.setImpactFactorStandMethod("连续梁", 30.0, 0, 0, 0, 0, "左边梁", "T2", 0);
    return s;
}

VerticalInfluenceLine filledVertical()
{
    VerticalInfluenceLine v("纵向影响线", 32, "公路-I级", "行车线1");
    v.addBridgeDeck("主梁");
    v.addBridgeDeck("边梁");
    v.addFactor(0.8, "主梁", "12");
    v.addFactor(1.2, "主梁", "跨中", 0.5, -1, 2);
    v.setPartialArrange(u8"1,2;3"); // held
    v.setWalkWidth(1.5);
    v.setImpactFactor(0.3, -0.1);
    // The four numbers after the span all differ, so two swapped members would show in a test.
    v.setImpactFactorStandMethod("简支梁", 32, 1, 2, 3, 4, "主梁", "3", 1);
    return v;
}

HorizontalInfluenceLine filledHorizontal()
{
    HorizontalInfluenceLine h("横向影响线", "公路-II级", "人群");
    h.addBridgeDeck("横梁");
    h.addFactor(1.0, "横梁", "1");
    h.addCrowdFactor(0.5, "横梁", "悬臂端", 0, 0.25);
    h.setHorizontalStartPosition("横梁", "2", 0.1);
    h.addHorizontalArrange("人行道", 1.5, 0);
    h.addHorizontalArrange("行车道", 7.5, 2);
    h.setImpactFactor(0.2, 0);
    h.setImpactFactorStandMethodRailWay("连续梁", 40, 1, 2, 3, 4, "横梁", "1", 0);
    return h;
}

void expectGirderToolSurfaceJson(const json& written, int32_t id)
{
    const char* const band = u8R"([{"laneNum":0,"location":"","type":"防撞墙","width":0.5},)"
                             u8R"({"laneNum":3,"location":"","type":"行车道","width":11.0},)"
                             u8R"({"laneNum":0,"location":"右","type":"防撞墙","width":0.5}])";
    json expected = json::parse(
        u8R"({"arrangeType":"多面线法","carFactor":1.0,"carLoad":"公路-I级车道荷载","crowdFactor":0.0,)"
        u8R"("crowdLoad":"","horArrange":[],"impactFactorN":"","impactFactorP":"","loadStep":"0.000000",)"
        u8R"("name":"移动荷载","offset":1.25,"road":"左边梁轴线","sidewalkWidth":"1.500000","span":30.0,)"
        u8R"("units":["左边梁","中梁1","右边梁"]})");
    expected["id"] = id;
    expected["impactStandMethod"] = json::parse(
        u8R"({"dF":0.0,"dHg":0.0,"dL":30.0,"dM1":0.0,"dN":0.0,"df":0.0,"dh":0.0,"dhc":0.0,"dnada":0.0,)"
        u8R"("iSide":0,"standType":0,"strComponent":"左边梁","strNode":"T2","structorType":"连续梁"})");
    // The key mulArrange does not exist yet: operator[] creates it as null and the first push_back
    // turns it into an array. The y value is written 0.0 because the comparison below is by text.
    for (double x : {12.5, 42.5})
        expected["mulArrange"].push_back({{"horArrange", json::parse(band)}, {"x", x}, {"y", 0.0}});

    // Must come before the loop, where at() would throw on a missing key and an extra key in
    // written would go unnoticed. A failure here leaves only this helper, not the calling test.
    ASSERT_EQ(jsontest::keysOf(written), jsontest::keysOf(expected));
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(written.at(it.key()).dump(), it.value().dump()) << it.key();
}
