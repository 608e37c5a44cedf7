/*
 * Tests three records that refer to parts of a model by text: a node of a component, a position
 * with offsets, and a selection of segments. Checked are the split into number or name, filling
 * from a string array, the text joined with bars, and the JSON form with its text encodings.
 */
#include <gtest/gtest.h>

#include "structure/NodeSelectedInfo.h"
#include "structure/PositionInfo.h"
#include "structure/SegmentSelectedInfo.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(NodeSelectedInfo, TypeFollowsTheNumberTest)
{
    // Type 0 stands for a number, 1 for a name. Digits, points and a leading minus pass as a
    // number, even 1.2.3 and the empty text; a plus sign, a letter or an inner minus makes a name.
    const struct {
        const char* node;
        int type;
    } cases[] = {{"12", 0}, {"D3", 1}, {"", 0}, {"-2.5", 0}, {"2-5", 1}, {"1.2.3", 0}, {"+1", 1}, {"L", 1}};
    for (const auto& c : cases) {
        NodeSelectedInfo info;
        info.setData("G1", c.node, 2);
        EXPECT_EQ(info.type, c.type) << c.node;
        EXPECT_EQ(info.node, c.node);
        EXPECT_EQ(info.m_select_method, 2);

        // PositionInfo has to class the same texts alike.
        PositionInfo pos;
        pos.setData("G1", c.node, 0, 0, 0);
        EXPECT_EQ(pos.type, c.type) << c.node;
    }
}

TEST(NodeSelectedInfo, SetArrayAndText)
{
    NodeSelectedInfo info;
    EXPECT_EQ(info.m_select_method, 1);
    // The parts are type, component, node and method.
    EXPECT_EQ(info.node_to_str(), "0|||1");

    // With two entries the method becomes 0 and not the default 1.
    info.setArray({"G1", "S2"});
    EXPECT_EQ(info.component, "G1");
    EXPECT_EQ(info.node, "S2");
    EXPECT_EQ(info.m_select_method, 0);
    EXPECT_EQ(info.type, 1);

    info.setArray({"G1", "5", "1", "ignored"});
    EXPECT_EQ(info.node_to_str(), "0|G1|5|1");

    // The method is read as a leading integer: blanks are skipped, reading stops at the first
    // character that does not fit (2.9 gives 2), and text without leading digits gives 0.
    const struct {
        const char* method;
        int expected;
    } methods[] = {{"3", 3}, {" 7x", 7}, {"x", 0}, {"-2", -2}, {"2.9", 2}, {"", 0}};
    for (const auto& m : methods) {
        info.setArray({"G1", "5", m.method});
        EXPECT_EQ(info.m_select_method, m.expected) << m.method;
    }

    info.setArray({});
    EXPECT_EQ(info.node_to_str(), "0|||0");

    // Names are stored and written as given.
    info.setData("主梁", "支点", 1);
    EXPECT_EQ(info.node_to_str(), "1|主梁|支点|1");
}

TEST(NodeSelectedInfo, Json)
{
    EXPECT_EQ(keysOf(toJson(NodeSelectedInfo())), (Keys{"component", "node", "m_select_method", "type"}));

    NodeSelectedInfo info;
    // The node goes in as UTF-8 and comes back in code page 936.
    info.setData("主梁", u8"支点", 3);
    const NodeSelectedInfo back = expectStableText(info);
    EXPECT_EQ(back.component, "主梁");
    EXPECT_EQ(back.node, "支点");
    EXPECT_EQ(back.type, 1);

    // The stored type is read, never recomputed from the node text.
    json j = toJson(info);
    j["type"] = 0;
    NodeSelectedInfo read;
    from_json(j, read);
    EXPECT_EQ(read.type, 0);

    expectEveryKeyRequired<NodeSelectedInfo>(toJson(info));

    // "type" is read before "m_select_method".
    json noMethod = toJson(info);
    noMethod.erase("m_select_method");
    noMethod["type"] = 7;
    NodeSelectedInfo partial;
    // A failed read is not undone; members read before the missing key keep their new values.
    EXPECT_THROW(from_json(noMethod, partial), json::out_of_range);
    EXPECT_EQ(partial.type, 7);
}

TEST(PositionInfo, SetArrayAndText)
{
    EXPECT_EQ(PositionInfo().getStr(), "0|||0|0|0");

    PositionInfo pos;
    pos.setArray({"G1", "3", "1.50", "x", "2"});
    EXPECT_EQ(pos.dX, 1.5);
    EXPECT_EQ(pos.dY, 0.0);
    EXPECT_EQ(pos.dZ, 2.0);
    EXPECT_EQ(pos.getStr(), "0|G1|3|1.5|0|2");
    // Decimal numbers: of a hexadecimal one only the leading 0.
    pos.setArray({"G1", "3", "0x10", "-0x1p2", "2.5"});
    EXPECT_EQ(pos.getStr(), "0|G1|3|0|-0|2.5");

    pos.setData("G1", "D1", 0.5, 0, -1.25);
    EXPECT_EQ(pos.getStr(), "1|G1|D1|0.5|0|-1.25");
    EXPECT_EQ(pos.getX(), "0.5");
    EXPECT_EQ(pos.getY(), "0");
    EXPECT_EQ(pos.getZ(), "-1.25");

    // 0.1234567e1 is 1.234567 and the letters after it are ignored. -0.0000004 is too small for
    // the written decimals and leaves just -0. The sixth entry is not used.
    pos.setArray({"C", "12", " 0.1234567e1abc", "-0.0000004", "1e3", "extra"});
    EXPECT_EQ(pos.getStr(), "0|C|12|1.234567|-0|1000");

    // Missing entries give an empty node and zero offsets.
    pos.setArray({"C"});
    EXPECT_EQ(pos.getStr(), "0|C||0|0|0");

    // Any non-zero type reads as a name.
    pos.type = 5;
    EXPECT_EQ(pos.getStr().substr(0, 2), "1|");
}

TEST(PositionInfo, Json)
{
    EXPECT_EQ(keysOf(toJson(PositionInfo())), (Keys{"m_component", "m_node", "type", "dX", "dY", "dZ"}));
    PositionInfo pos;
    pos.setData("主梁", u8"跨中", 0.5, -2, 3.25);
    const PositionInfo back = expectStableText(pos);
    EXPECT_EQ(back.m_node, "跨中");
    EXPECT_EQ(back.type, 1);
    EXPECT_EQ(back.dZ, 3.25);
    expectEveryKeyRequired<PositionInfo>(toJson(pos));
}

TEST(SegmentSelectedInfo, JsonHoldsTheSelectionRaw)
{
    EXPECT_EQ(keysOf(toJson(SegmentSelectedInfo())), (Keys{"type", "m_component", "m_selected_objects"}));

    SegmentSelectedInfo info;
    info.addData(2, "主梁", u8"1-5,单元7");
    const json j = toJson(info);
    EXPECT_EQ(j["m_component"], u8"主梁");
    EXPECT_EQ(j["m_selected_objects"], u8"1-5,单元7");

    const SegmentSelectedInfo back = expectStableText(info);
    EXPECT_EQ(back.type, 2);
    EXPECT_EQ(back.m_component, "主梁");
    EXPECT_EQ(back.m_selected_objects, u8"1-5,单元7"); // held, not converted

    expectEveryKeyRequired<SegmentSelectedInfo>(j);
}
