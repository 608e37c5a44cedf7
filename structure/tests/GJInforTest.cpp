/*
 * Checks the defaults, the JSON round trip and the required keys of the small records that
 * describe a component, its segments, its check factors and its pier groups. Records are filled
 * with values that differ from their defaults and passed to a shared helper, which hands back the
 * object read from the text. Some records embed nodes, and these draw from the shared ID counter,
 * so the order of construction matters where IDs are compared.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "structure/GJInfor.h"
#include "structure/PierGroup.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(ComponentRecords, Defaults)
{
    const json info = toJson(GJInfor());
    EXPECT_EQ(info["checkType"], u8"钢筋砼梁");
    EXPECT_EQ(info["GJTemplate"], u8"常规平面砼主梁");
    EXPECT_EQ(info["referAxis"], u8"整体坐标系");
    EXPECT_EQ(info["weightFactor"], 1.0);
    EXPECT_EQ(info["loadAge"], 28.0);
    for (const char* zero : {"calLength", "calLength2", "beta"})
        EXPECT_EQ(info[zero], 0.0) << zero;
    for (const char* flag : {"bvertGj", "bVertSection", "bMirrorSection", "bShowJJL"})
        EXPECT_EQ(info[flag], false) << flag;

    const LocationInfo location;
    EXPECT_EQ(location.controlLine, "");
    EXPECT_EQ(location.startPosition, "0");
    EXPECT_EQ(location.endPosition, "L");

    const DeckCrack crack;
    const ShearFactor shear;
    EXPECT_EQ(crack.startPosition + crack.endPostion + shear.pos + shear.factor, 0.0);

    // Embedded nodes draw their IDs: one for a composite entry, two for a segment.
    const int64_t id = KQSW_IDManager::maxID;
    const StableFactorComposit composit;
    EXPECT_EQ(composit.checkNode.id, id);
    const Segment segment;
    // The start node is built before the end node, so it holds the lower ID; swapping the two
    // members would swap these values.
    EXPECT_EQ(segment.startNode.id, id + 1);
    EXPECT_EQ(segment.endNode.id, id + 2);
    EXPECT_EQ(KQSW_IDManager::maxID, id + 3);
}

TEST(ComponentRecords, FilledRecordsRoundTrip)
{
    GJInfor info;
    info.name = u8"主梁1";
    info.checkType = "钢结构";
    info.weightFactor = 1.05;
    info.loadAge = 7;
    info.calLength = 30;
    info.calLength2 = 15.5;
    info.beta = 0.25;
    info.referAxis = "局部坐标系";
    info.bvertGj = info.bMirrorSection = info.bShowJJL = true;
    const GJInfor infoBack = expectStableText(info);
    // The name went in as UTF-8 and comes back in code page 936.
    EXPECT_EQ(infoBack.name, "主梁1");
    EXPECT_TRUE(infoBack.bShowJJL);
    // Left unset while bvertGj was set, so a mix-up of the two similar keys would be seen here.
    EXPECT_FALSE(infoBack.bVertSection);

    LocationInfo location;
    location.controlLine = u8"轴线3";
    location.startPosition = u8"0.5*L";
    location.endPosition = u8"12.5米";
    const LocationInfo locationBack = expectStableText(location);
    // controlLine is converted to code page 936 on reading, whereas the positions stay in UTF-8.
    // Code that compares or joins these members has to respect the difference.
    EXPECT_EQ(locationBack.controlLine, "轴线3");         // converted
    EXPECT_EQ(locationBack.endPosition, u8"12.5米");      // held
    // An untouched record writes its default end position, not an empty text.
    EXPECT_EQ(toJson(LocationInfo{})["endPosition"], "L");

    DeckCrack crack;
    crack.startPosition = 1.5;
    crack.endPostion = 20.25;
    EXPECT_EQ(expectStableText(crack).endPostion, 20.25);

    ShearFactor shear;
    shear.pos = 3;
    shear.factor = 0.8;
    EXPECT_EQ(expectStableText(shear).factor, 0.8);

    StableFactorComposit composit;
    composit.checkNode.setSpecialName("跨中");
    composit.sideUnstableFactor = 0.9;
    composit.MyBuck = 1200;
    const StableFactorComposit compositBack = expectStableText(composit);
    EXPECT_EQ(compositBack.checkNode.specialName, "跨中");
    // The embedded node's ID comes from the text and replaces the one drawn when the copy was
    // constructed.
    EXPECT_EQ(compositBack.checkNode.id, composit.checkNode.id);

    StableFactorSteel steel;
    steel.strName = "稳定1";
    // The numbers 1 to 7 are all different, so a value stored under a neighbour's key could not
    // pass unnoticed; MzBuck must come back as exactly 7.
    steel.calLength = 1;
    steel.YRotFactor = 2;
    steel.MyFactor = 3;
    steel.MyBuck = 4;
    steel.ZRotFactor = 5;
    steel.MzFactor = 6;
    steel.MzBuck = 7;
    const StableFactorSteel steelBack = expectStableText(steel);
    EXPECT_EQ(steelBack.MzBuck, 7.0);
    EXPECT_EQ(steelBack.strName, "稳定1");

    Segment segment;
    segment.name = "节段1";
    segment.direct = "正向";
    segment.startNode.setStructNode("L");
    segment.endNode.beginDist = 10;
    segment.GJName = "主梁";
    const Segment segmentBack = expectStableText(segment);
    EXPECT_EQ(segmentBack.startNode.specialName, "L");
    // Both nodes of the segment carry IDs in the text, so the end node keeps its identity after
    // reading.
    EXPECT_EQ(segmentBack.endNode.id, segment.endNode.id);

    PierGroup pier;
    pier.name = "墩组1";
    pier.AxisLine.type = "points";
    pier.AxisLine.addVPoint(0, 0, 0);
    pier.AxisLine.addVPoint(0, 0, -12);
    pier.distFromStart = 30;
    pier.obliqueAngle = 15;
    pier.horiArrang = "2*5";
    pier.vertPosition = -2.5;
    pier.height = 12;
    pier.pileCapSize = "6*6";
    pier.pileArrang = "2*2";
    pier.pileD = 1.2;
    pier.pileL = 40;
    pier.isUnit = true;
    pier.geologicalDrilling = "ZK1";
    const PierGroup pierBack = expectStableText(pier);
    EXPECT_EQ(pierBack.vertPosition, -2.5);
    EXPECT_EQ(pierBack.AxisLine.name, pier.AxisLine.name);
    EXPECT_EQ(pierBack.AxisLine.vertices.size(), 2u);
}

TEST(ComponentRecords, RequiredKeys)
{
    // "bShowJJL" is read last: everything before it has been read.
    GJInfor info;
    info.name = "G9";
    info.beta = 2;
    json j = toJson(info);
    j.erase("bShowJJL");
    GJInfor target;
    // The read fails at its last step, so target already holds the name G9 and the beta of 2.
    EXPECT_THROW(from_json(j, target), json::out_of_range);
    EXPECT_EQ(target.name, "G9");
    EXPECT_EQ(target.beta, 2.0);

    // The end of a crack range is read from the misspelt key only.
    json crack = toJson(DeckCrack());
    // Moves the value to the correctly spelled key, so the data is still there but under a name
    // the reader does not look for.
    crack["endPosition"] = crack["endPostion"];
    crack.erase("endPostion");
    DeckCrack c;
    EXPECT_THROW(from_json(crack, c), json::out_of_range);

    json wrong = toJson(PierGroup());
    // The number 0 is not taken for false: a flag needs a JSON boolean, and the library reports
    // the mismatch as type error 302.
    wrong["isUnit"] = 0;
    PierGroup p;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, p); }), 302);
}
