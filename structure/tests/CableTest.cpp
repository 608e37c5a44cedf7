/*
 * Pins down how the cable classes start out, which JSON keys they write and what survives a trip
 * through text. Objects are filled with recognisable values and passed to expectStableText, and
 * the copy it returns is compared with what went in. Chinese names go in both as u8 and as plain
 * literals, while the names read back are compared with plain ones, so encoding is covered along
 * the way. IDs come from the shared counter KQSW_IDManager::maxID, sampled before the step that
 * takes them. MainCable3D is also converted to Node objects, whose distances, names and marks are
 * checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/CableGroup.h"
#include "structure/CableNode.h"
#include "structure/MainCable2D.h"
#include "structure/MainCable3D.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// Compared as a complete set, so a key that is added, dropped or respelled in the JSON fails the
// test.
const Keys cableNodeKeys{"X",  "Y",  "Z",  "specialName", "isSaddle", "initialVaule", "clampWeight", "coordType", "ox",
                         "oy", "oz", "x1", "x2",          "x3",       "y1",           "y2",          "y3"};

// The keys of a group that is not a sub-group. mainGroupName is left out here and inserted by the
// test once isSubGroup is true.
const Keys cableGroupKeys{"id",           "name",        "slopeNumberName", "cableNumber",   "isSubGroup",
                          "leftNumberMode", "leftNumber", "rightNumberMode", "rightNumber",  "leftAnchorPos",
                          "rightAnchorPos", "isDrawLeft", "materialName",    "area",         "areaMap"};

// Gives the fields values that stand out after reading: x1 and y2 go to 0 because their default is
// 1, and 0.1, 0.2 and 0.3 have no exact binary form, so they also exercise number formatting. The
// golden file test uses this node too, so a changed value here needs a changed fixture.
CableNode filledCableNode(double x, double y, double z)
{
    CableNode node(x, y, z);
    node.specialName = "索夹1";
    node.isSaddle = true;
    node.initialVaule = 0.125;
    node.clampWeight = 3.5;
    // UTF-8 bytes on purpose, where specialName above is a plain literal; the round trip expects
    // both back in the plain form.
    node.coordType = u8"局部";
    node.ox = 0.1;
    node.oy = 0.2;
    node.oz = 0.3;
    node.x1 = 0;
    node.x2 = 1;
    node.y1 = -1;
    node.y2 = 0;
    node.y3 = 0.5;
    return node;
}

} // namespace

TEST(CableNode, DefaultsAndEquality)
{
    const CableNode node;
    EXPECT_EQ(node.coordType, "随全局");
    EXPECT_EQ(node.x1, 1.0);
    EXPECT_EQ(node.y2, 1.0);
    EXPECT_EQ(node.x2 + node.x3 + node.y1 + node.y3, 0.0);
    EXPECT_EQ(keysOf(toJson(node)), cableNodeKeys);

    // The point's type is set to show that it does not leak into coordType, which keeps its
    // default after the conversion.
    Point p(1, 2, 3);
    p.type = "圆弧";
    const CableNode fromPoint(p);
    EXPECT_EQ(fromPoint.Z, 3.0);
    EXPECT_EQ(fromPoint.coordType, "随全局");

    CableNode a(1, 2, 3), b(1, 2, 3);
    // Name and saddle flag differ between a and b, yet they compare equal: equality looks at the
    // position and not at these fields.
    a.specialName = "A";
    b.specialName = "T";
    b.isSaddle = true;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == fromPoint);
    // No tolerance is applied: a difference of 0.0000001 in Z already makes two nodes unequal.
    EXPECT_FALSE(a == CableNode(1, 2, 3.0000001));
}

TEST(CableNode, RoundTrip)
{
    const CableNode back = expectStableText(filledCableNode(1, -2, 30));
    EXPECT_EQ(back.coordType, "局部");
    EXPECT_EQ(back.specialName, "索夹1");
    EXPECT_EQ(back.initialVaule, 0.125);
}

TEST(MainCable2D, NoIdIsWritten)
{
    // maxID holds the next ID to be given out, so it has to be read before the cable is
    // constructed.
    const int64_t id = KQSW_IDManager::maxID;
    MainCable2D cable;
    EXPECT_EQ(cable.id, id);
    EXPECT_EQ(cable.material, "主缆材料");
    EXPECT_EQ(cable.fixPointNumber, 1);
    EXPECT_EQ(cable.dArea, 10000.0);
    EXPECT_EQ(cable.weightFactor, 1.0);
    EXPECT_EQ(cable.lcInformation.endPosition, "L");
    // "id" is missing from the set, which is why a cable read back cannot recover its old ID and
    // gets a new one.
    EXPECT_EQ(keysOf(toJson(cable)), (Keys{"name", "material", "controlH", "fixPointNumber", "dArea",
                                           "weightFactor", "lcInformation", "nodeInCable"}));

    cable.name = u8"主缆";
    cable.controlH = 10;
    cable.fixPointNumber = 3;
    cable.dArea = 2500.5;
    cable.weightFactor = 1.1;
    cable.lcInformation.controlLine = "轴线4";
    cable.nodeInCable.resize(2);
    cable.nodeInCable[1].setSpecialName("R");
    const MainCable2D back = expectStableText(cable);
    EXPECT_EQ(back.name, "主缆");
    EXPECT_EQ(back.nodeInCable.size(), 2u);
    EXPECT_EQ(back.lcInformation.controlLine, "轴线4");

    // Two cables read from a file get two new, different IDs.
    const json list{{"mainCables2D", json::array({toJson(cable), toJson(cable)})}};
    std::vector<MainCable2D> read;
    // Sampled after the JSON list is built and right before reading, so the first cable read must
    // receive exactly this ID. The second is only required to differ.
    const int64_t before = KQSW_IDManager::maxID;
    readList(list, "mainCables2D", read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].id, before);
    EXPECT_NE(read[0].id, read[1].id);
    EXPECT_NE(read[0].id, cable.id);

    expectEveryKeyRequired<MainCable2D>(toJson(cable));
    json odd = toJson(cable);
    // A node list that is not an array is accepted and read as empty instead of raising an error.
    odd["nodeInCable"] = 5;
    MainCable2D c;
    from_json(odd, c);
    EXPECT_TRUE(c.nodeInCable.empty());
}

TEST(MainCable3D, KeysFollowIsAutoLine)
{
    MainCable3D cable;
    EXPECT_EQ(cable.strArea, "100000");
    EXPECT_TRUE(cable.isAutoLine);
    EXPECT_EQ(cable.material, "主缆材料");
    // Keys written in both modes. An automatic line adds dipNode and dipCoordZ, a manual one adds
    // initialState, and the two additions do not occur together.
    const Keys common{"id", "name", "cableLine", "material", "strArea", "lcInformation", "weightFactor", "isAutoLine"};
    Keys automatic = common;
    automatic.insert({"dipNode", "dipCoordZ"});
    EXPECT_EQ(keysOf(toJson(cable)), automatic);
    cable.isAutoLine = false;
    Keys manual = common;
    manual.insert("initialState");
    EXPECT_EQ(keysOf(toJson(cable)), manual);
    // The area stays a JSON string, not a number, since it may hold an expression such as
    // "12000/平方".
    EXPECT_EQ(toJson(cable)["strArea"], "100000");
}

TEST(MainCable3D, FilledCablesRoundTrip)
{
    MainCable3D cable;
    cable.name = u8"空间缆1";
    cable.lcInformation.controlLine = "轴线1";
    cable.cableLine = {filledCableNode(0, 0, 5), CableNode(3, 4, 9)};
    cable.material = "高强钢丝";
    cable.strArea = u8"12000/平方";
    cable.weightFactor = 1.02;
    cable.dipNode = filledCableNode(1, 1, -2);
    cable.dipCoordZ = -3.5;
    // isAutoLine is still true, so this text must not reach the JSON; the copy shows an empty
    // initialState.
    cable.initialState = "not written";
    const MainCable3D back = expectStableText(cable);
    EXPECT_EQ(back.id, cable.id);
    EXPECT_EQ(back.name, "空间缆1");
    EXPECT_EQ(back.strArea, u8"12000/平方"); // held
    EXPECT_EQ(back.dipNode.Z, -2.0);
    EXPECT_EQ(back.initialState, "");

    // The same cable now switches mode while still holding dipNode.Z = -2 and dipCoordZ = -3.5.
    // Neither is written, so the copy shows the defaults.
    cable.isAutoLine = false;
    cable.initialState = u8"成桥状态";
    const MainCable3D manual = expectStableText(cable);
    EXPECT_EQ(manual.initialState, "成桥状态");
    EXPECT_EQ(manual.dipNode.Z, 0.0); // left at its defaults
    EXPECT_EQ(manual.dipNode.coordType, "随全局");
    EXPECT_EQ(manual.dipCoordZ, 0.0);

    expectEveryKeyRequired<MainCable3D>(toJson(cable));
    // Both modes are checked because their key sets differ; one pass would leave the other mode's
    // keys untested.
    cable.isAutoLine = true;
    expectEveryKeyRequired<MainCable3D>(toJson(cable));
    MainCable3D c;
    EXPECT_EQ(jsonErrorId([&] { from_json(json::array(), c); }), 304); // "id" first, with at()
}

TEST(MainCable3D, GetNodeFormat)
{
    MainCable3D cable;
    cable.name = "主缆A";
    // Plan distances are 5 and 5, from 3-4-5 triangles, giving running totals 0, 5 and 10. The Z
    // values vary to show they do not count: with Z the first step would be the root of 41, about
    // 6.4.
    cable.cableLine = {CableNode(0, 0, 5), CableNode(3, 4, 9), CableNode(6, 8, 0)};
    const int64_t id = KQSW_IDManager::maxID;
    const std::vector<Node> nodes = cable.GetNodeFormat();
    ASSERT_EQ(nodes.size(), 3u);
    // One ID is spent per node, in cable order, so a second conversion of the same cable yields
    // nodes with other IDs.
    EXPECT_EQ(KQSW_IDManager::maxID, id + 3);
    const struct {
        double dist;
        const char* name;
        bool marked;
    } expected[] = {{0, "L", true}, {5, "", false}, {10, "R", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i].id, id + static_cast<int64_t>(i));
        EXPECT_DOUBLE_EQ(nodes[i].beginDist, expected[i].dist);
        EXPECT_EQ(nodes[i].specialName, expected[i].name);
        EXPECT_EQ(nodes[i].bSpeNode, expected[i].marked);
        // Without names of their own, just the two end nodes are special and block-marked.
        EXPECT_EQ(nodes[i].bStructBlock, expected[i].marked);
        EXPECT_EQ(nodes[i].GJName, "主缆A");
        EXPECT_EQ(nodes[i].strBeginDist, "");
    }

    // A named cable node renames the node; the block mark stays as it was.
    cable.cableLine[2].specialName = "T";
    cable.cableLine[1].specialName = "M";
    const std::vector<Node> named = cable.GetNodeFormat();
    EXPECT_EQ(named[2].specialName, "T");
    EXPECT_TRUE(named[2].bSpeNode && named[2].bStructBlock);
    EXPECT_EQ(named[1].specialName, "M");
    EXPECT_TRUE(named[1].bSpeNode);
    EXPECT_FALSE(named[1].bStructBlock);

    // With one point the node is both first and last; the start name "L" wins over "R".
    cable.cableLine.resize(1);
    const std::vector<Node> single = cable.GetNodeFormat();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].specialName, "L");
    cable.cableLine.clear();
    EXPECT_TRUE(cable.GetNodeFormat().empty());
}

TEST(CableGroup, KeysDefaultsAndRoundTrip)
{
    CableGroup group;
    EXPECT_EQ(group.slopeNumberName, "S");
    EXPECT_EQ(group.leftNumberMode, "梁节序号式");
    EXPECT_EQ(group.rightNumberMode, "梁节序号式");
    EXPECT_EQ(group.materialName, "拉索材料");
    EXPECT_EQ(group.area, 9000.0);
    EXPECT_TRUE(group.isDrawLeft);
    EXPECT_EQ(keysOf(toJson(group)), cableGroupKeys);
    EXPECT_EQ(toJson(group)["leftNumberMode"], u8"梁节序号式");

    group.singleSlopCable.resize(1);
    // The call leaves the list as it is, neither clearing the existing entry nor adding one.
    group.CreateSlopCable();
    EXPECT_EQ(group.singleSlopCable.size(), 1u);

    group.name = u8"索1";
    group.slopeNumberName = "C";
    group.cableNumber = 12;
    group.isSubGroup = true;
    group.mainGroupName = "主索组";
    group.leftNumberMode = "梁节名称法";
    group.leftNumber = "1,3,5";
    group.rightNumber = u8"2,4,6";
    group.leftAnchorPos = "锚点L";
    group.rightAnchorPos = "锚点R";
    group.isDrawLeft = false;
    group.materialName = "钢绞线";
    group.area = 4200.5;
    group.areaMap = {1.5, 2, 3.25};
    Keys sub = cableGroupKeys;
    sub.insert("mainGroupName");
    EXPECT_EQ(keysOf(toJson(group)), sub);
    // Area entries are written as numbers, unlike strArea of MainCable3D.
    EXPECT_TRUE(toJson(group)["areaMap"][1].is_number());

    const CableGroup back = expectStableText(group);
    EXPECT_EQ(back.name, "索1");
    EXPECT_EQ(back.mainGroupName, "主索组");
    EXPECT_EQ(back.areaMap, (std::vector<double>{1.5, 2, 3.25}));
    // The single cables are not among the written keys, so they do not come back.
    EXPECT_TRUE(back.singleSlopCable.empty());

    // mainGroupName is read only for a sub-group.
    json notSub = toJson(group);
    // The JSON still contains mainGroupName, so only the flag can be the reason it stays empty.
    notSub["isSubGroup"] = false;
    CableGroup plain;
    from_json(notSub, plain);
    EXPECT_EQ(plain.mainGroupName, "");

    expectEveryKeyRequired<CableGroup>(toJson(group));
    json odd = toJson(group);
    // Tolerance covers the container, not its content: a non-array reads as empty, while a string
    // inside an array raises type error 302.
    odd["areaMap"] = json::object();
    from_json(odd, plain);
    EXPECT_TRUE(plain.areaMap.empty());
    odd["areaMap"] = json::array({1, "2"});
    EXPECT_EQ(jsonErrorId([&] { from_json(odd, plain); }), 302);
}

TEST(SlopeCable, OwnJsonForm)
{
    const int64_t id = KQSW_IDManager::maxID;
    SlopeCable cable;
    // Constructing one SlopeCable uses an ID for each end node, left before right.
    EXPECT_EQ(cable.nodeLeft.id, id);
    EXPECT_EQ(cable.nodeRight.id, id + 1);
    cable.name = u8"斜拉索1";
    cable.nodeLeft.setSpecialName("A1");
    cable.dArea = 35.5;
    const SlopeCable back = expectStableText(cable);
    EXPECT_EQ(back.name, "斜拉索1");
    EXPECT_EQ(back.nodeLeft.specialName, "A1");
}

TEST(CableNode, FilledNodeKeepsItsText)
{
    expectGoldenText("structure/tests/golden/fixtures/CableNode.json", toJson(filledCableNode(1, -2, 30)));
}
