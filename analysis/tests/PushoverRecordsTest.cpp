/*
 * Checks the JSON and text forms of the pushover records, and the two ways a check point is
 * filled: setData and makeCheckPoint. Both set the node's type from its text, 0 for a number and 1
 * for a name, but only makeCheckPoint takes the select method from its input. Reading JSON is
 * strict about types, while the builder turns text it cannot parse into 0.
 */
#include <gtest/gtest.h>

#include "analysis/PileCapInertialForce.h"
#include "analysis/PushoverCheckPoint.h"
#include "analysis/PushoverCheckPointBuilder.h"
#include "analysis/PushoverDisplacement.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(PushoverCheckPoint, DefaultsAndSetData)
{
    EXPECT_EQ(toJson(PushoverCheckPoint()).dump(),
              R"({"coefficient":1.0,"direction":"",)"
              R"("node":{"component":"","m_select_method":1,"node":"","type":0}})");

    const struct {
        const char* node;
        int type;
    } nodes[] = {{"5", 0}, {"墩顶", 1}};
    for (const auto& n : nodes) {
        PushoverCheckPoint p;
        p.setData("主梁", n.node, "X", 1.2);
        EXPECT_EQ(p.node.component, "主梁");
        EXPECT_EQ(p.node.node, n.node);
        // setData overwrites the default select method, which is 1 in a new record.
        EXPECT_EQ(p.node.m_select_method, 0);
        EXPECT_EQ(p.node.type, n.type);
        EXPECT_EQ(p.direction, "X");
        EXPECT_EQ(p.coefficient, 1.2);
    }

    PushoverCheckPoint p;
    p.setData("主梁", "跨中", "纵向", -0.5);
    const PushoverCheckPoint back = expectStableText(p);
    EXPECT_EQ(back.direction, "纵向");
    EXPECT_EQ(back.node.node, "跨中");
    EXPECT_EQ(back.coefficient, -0.5);
    expectEveryKeyRequired<PushoverCheckPoint>(toJson(p));
}

TEST(PushoverDisplacement, JsonForm)
{
    EXPECT_EQ(toJson(PushoverDisplacement()).dump(),
              R"({"direction":"","m_component":"","m_type":0,"m_value":"","node":""})");
    PushoverDisplacement d;
    d.m_type = 2;
    d.m_component = "墩1";
    d.node = "墩顶";
    d.direction = "Y";
    d.m_value = "0.35"; // a text, not a number
    const json j = toJson(d);
    EXPECT_EQ(j.at("m_value"), "0.35");
    const PushoverDisplacement back = expectStableText(d);
    EXPECT_EQ(back.m_type, 2);
    EXPECT_EQ(back.node, "墩顶");
    expectEveryKeyRequired<PushoverDisplacement>(j);

    json wrong = j;
    wrong["m_value"] = 0.35;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, d); }), 302);
    // Starts again from the good JSON. With the bad m_value still in place, its 302 could hide
    // whether m_type is checked.
    wrong = j;
    wrong["m_type"] = "2";
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, d); }), 302);
}

TEST(PileCapInertialForce, TextAndJsonForms)
{
    const PileCapInertialForce fresh;
    // Every field is followed by a comma, the last one included, so an empty name leaves a comma
    // at the front.
    EXPECT_EQ(fresh.tostring(), ",0,0,0,0,0,0,整体坐标系,");
    EXPECT_EQ(toJson(fresh).dump(), u8R"({"m_coordSystem":"整体坐标系","m_fundation":"","m_fx":0.0,"m_fy":0.0,)"
                                    u8R"("m_fz":0.0,"m_mx":0.0,"m_my":0.0,"m_mz":0.0})");

    PileCapInertialForce f;
    f.setData("P1", 10, 0, -2.5, 0, 0, 0, "整体坐标系");
    EXPECT_EQ(f.tostring(), "P1,10,0,-2.5,0,0,0,整体坐标系,");
    // The text form keeps six significant digits: 1234567 becomes 1.23457e+06. Equal tostring
    // results therefore do not prove equal forces.
    f.setData("承台2", 1234567, 0.0001, -1e-7, 1.5, 2, 3, "局部");
    EXPECT_EQ(f.tostring(), "承台2,1.23457e+06,0.0001,-1e-07,1.5,2,3,局部,");

    const PileCapInertialForce back = expectStableText(f);
    EXPECT_EQ(back.m_fundation, "承台2");
    EXPECT_EQ(back.m_coordSystem, "局部");
    EXPECT_EQ(back.tostring(), f.tostring());
    expectEveryKeyRequired<PileCapInertialForce>(toJson(f));
}

TEST(PushoverCheckPoint, BuilderParsesLeniently)
{
    // The coefficient is read from the front of its text: " -0.5m" gives -0.5, while "abc" and ""
    // give 0. The third node text is the select method, with 0 when it is missing or not a number
    // ("x"). Later texts are ignored, and an empty list still gives a point, of type 0.
    const struct {
        std::vector<std::string> texts;
        const char* coefficient;
        int method;
        int type;
        double value;
    } cases[] = {
        {{"C", "5"}, "1.2", 0, 0, 1.2},
        {{"C", "5"}, "abc", 0, 0, 0.0},
        {{"C", "墩顶", "2"}, " -0.5m", 2, 1, -0.5},
        {{"C", "7", "x", "ignored"}, "", 0, 0, 0.0},
        {{}, "3", 0, 0, 3.0},
    };
    for (const auto& c : cases) {
        const PushoverCheckPoint p = detail::makeCheckPoint(c.texts, "Y", c.coefficient);
        EXPECT_EQ(p.node.m_select_method, c.method) << c.coefficient;
        EXPECT_EQ(p.node.type, c.type) << c.coefficient;
        EXPECT_EQ(p.coefficient, c.value) << c.coefficient;
        EXPECT_EQ(p.direction, "Y");
        EXPECT_EQ(p.node.node, c.texts.size() > 1 ? c.texts[1] : "");
    }
}
