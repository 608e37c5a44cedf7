/*
 * Tests the pushover case: what its setters and add calls store, and how it is written to JSON and
 * read back. filledPushover makes the case shared by the append test and the read test, while the
 * argument order test uses calls with numbered values. The read test also separates two kinds of
 * bad input: a single value of the wrong kind is an error, but a list that is not an array is
 * passed over.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "analysis/EarthquakePushover.h"
#include "core/tests/JsonTestSupport.h"
#include "core/tests/SetterTestSupport.h"

using namespace Spanwork;
using namespace jsontest;
using settertest::expectArgumentsInOrder;

namespace {

// Every list and member filled, texts in both code pages' reach.
EarthquakePushover filledPushover()
{
    EarthquakePushover p;
    p.setData("推覆1", 0.25, "规范", true, false);
    p.addInstalledComponent(1, "主梁", "1-5");
    p.addInstalledComponent(0, "墩1", "");
    p.addCheckComponent(2, "墩2", u8"全部"); // held
    p.addCheckPoint({"墩1", "5"}, "X向", "1.2");
    // The third entry selects the method, here 1, and the text "abc" holds no number, so its
    // coefficient ends up as 0.
    p.addCheckPoint({"墩2", "墩顶", "1"}, "Y", "abc");
    p.addPileCapForce("承台1", 10, 0, -2.5, 0, 1e6, 0.125, "局部坐标系");
    p.addLinearLoad("Z", {"主梁", "1", "0.5"}, 10.5, {"主梁", "跨中"}, 12.0);
    ConcentratedLoadInfo point;
    point.position = "主梁|3";
    point.coord = "整体";
    // The one force that is set; the others keep what a new record holds.
    point.fz = -100;
    p.addPointLoad(point);
    p.addMovingValue(2, "墩1", "8", "X", "0.35");
    return p;
}

} // namespace

TEST(EarthquakePushover, NewCaseJsonForm)
{
    EXPECT_EQ(toJson(EarthquakePushover()),
              json::parse(R"({"name":"","installledComponent":[],"checkComponent":[],"checkMethod":"",)"
                          R"("anti_shear":false,"checkPoint":[],"function_fix":false,"pilecapForces":[],)"
                          R"("pushoverLoad":{"pointLoad":[],"linearLoad":[]},)"
                          R"("movingValue":{"m_type":0,"m_component":"","node":"","direction":"","m_value":""},)"
                          R"("dEqualFraction":0.0})"));
}

TEST(EarthquakePushover, SetDataAndMovingValueOrder)
{
    EarthquakePushover p;
    // Each argument has its own place as its value, so two arguments stored in the wrong members
    // show up.
    p.setData("1", 2, "3", true, false);
    expectArgumentsInOrder({{"name", p.name}, {"dEqualFraction", p.dEqualFraction}, {"checkMethod", p.checkMethod}});
    EXPECT_TRUE(p.anti_shear);
    EXPECT_FALSE(p.function_fix);
    // The second call swaps the two flags. Each has then been seen both true and false, which
    // rules out mixed-up flags and a call that can only set them.
    p.setData("1", 2, "3", false, true);
    EXPECT_FALSE(p.anti_shear);
    EXPECT_TRUE(p.function_fix);

    // The moving value is a single record and not a list. The values of this first call have to be
    // gone after the second, so a member that is not overwritten is caught.
    p.addMovingValue(9, "a", "b", "c", "d");
    p.addMovingValue(1, "2", "3", "4", "5");
    const PushoverDisplacement& d = p.movingValue;
    expectArgumentsInOrder({{"m_type", d.m_type},
                            {"m_component", d.m_component},
                            {"node", d.node},
                            {"direction", d.direction},
                            {"m_value", d.m_value}});
}

TEST(EarthquakePushover, BuildersAppend)
{
    const EarthquakePushover p = filledPushover();
    ASSERT_EQ(p.installledComponent.size(), 2u);
    // Index 1 is the component added second, which shows that new entries go to the end.
    EXPECT_EQ(p.installledComponent[1].type, 0);
    EXPECT_EQ(p.installledComponent[0].m_component, "主梁");
    EXPECT_EQ(p.installledComponent[0].m_selected_objects, "1-5");
    ASSERT_EQ(p.checkComponent.size(), 1u);
    EXPECT_EQ(p.checkComponent[0].type, 2);

    ASSERT_EQ(p.checkPoint.size(), 2u);
    EXPECT_EQ(p.checkPoint[0].node.m_select_method, 0); // no third entry
    EXPECT_EQ(p.checkPoint[0].node.type, 0);
    EXPECT_EQ(p.checkPoint[0].coefficient, 1.2);
    EXPECT_EQ(p.checkPoint[1].node.m_select_method, 1);
    // The type follows the node text and not an argument: the name "墩顶" gives 1, where the number
    // "5" of the first point gave 0.
    EXPECT_EQ(p.checkPoint[1].node.type, 1);
    EXPECT_EQ(p.checkPoint[1].coefficient, 0.0);
    EXPECT_EQ(p.checkPoint[1].direction, "Y");
    // The coefficient is a decimal number: a hexadecimal text is its leading 0.
    EarthquakePushover hex;
    // The leading space is skipped, then the minus and the 0 are read, and reading stops at the x.
    // The result is minus zero; reading the text as hexadecimal would give -8.
    hex.addCheckPoint({"墩1", "5"}, "X", " -0x1p3");
    // Minus zero compares equal to 0.0, so signbit is needed to see that the sign was read.
    EXPECT_TRUE(hex.checkPoint.at(0).coefficient == 0.0 && std::signbit(hex.checkPoint.at(0).coefficient));

    ASSERT_EQ(p.pilecapForces.size(), 1u);
    // 1e6 is written as 1e+06, and the text ends with a comma after the coordinate system.
    EXPECT_EQ(p.pilecapForces[0].tostring(), "承台1,10,0,-2.5,0,1e+06,0.125,局部坐标系,");

    ASSERT_EQ(p.pushoverLoad.linearLoad.size(), 1u);
    const LinearLoadInfo& line = p.pushoverLoad.linearLoad[0];
    EXPECT_EQ(line.direction, "Z");
    // addLinearLoad has no argument for the coordinate system, so the member stays empty and is
    // written as "".
    EXPECT_EQ(line.coord, "");
    EXPECT_EQ(line.startPos.getStr(), "0|主梁|1|0.5|0|0");
    EXPECT_EQ(line.endPos.getStr(), "1|主梁|跨中|0|0|0");
    const json written = toJson(line);
    EXPECT_EQ(written.at("startLoad").dump(), "10.5");
    // 12.0 keeps its decimal point, which shows that the load is written as a real number.
    EXPECT_EQ(written.at("endLoad").dump(), "12.0");
    EXPECT_EQ(written.at("coord"), "");
    ASSERT_EQ(p.pushoverLoad.pointLoad.size(), 1u);
    EXPECT_EQ(p.pushoverLoad.pointLoad[0].fz, -100);
}

TEST(EarthquakePushover, RoundTripAndReadRules)
{
    const EarthquakePushover p = filledPushover();
    const json j = toJson(p);
    const EarthquakePushover back = expectStableText(p);
    EXPECT_EQ(back.name, "推覆1");
    EXPECT_EQ(back.checkMethod, "规范");
    EXPECT_EQ(back.pilecapForces[0].tostring(), p.pilecapForces[0].tostring());
    EXPECT_EQ(back.checkPoint[1].node.node, "墩顶");
    EXPECT_EQ(back.movingValue.m_component, "墩1");
    expectEveryKeyRequired<EarthquakePushover>(j);

    // Nothing is converted to fit: 1 and "true" are no booleans, and the text "0.25" is no number.
    const struct {
        const char* key;
        json value;
        int error;
    } wrong[] = {{"anti_shear", 1, 302}, {"function_fix", "true", 302}, {"dEqualFraction", "0.25", 302},
                 {"name", 5, 302}};
    for (const auto& w : wrong) {
        json copy = j;
        copy[w.key] = w.value;
        EarthquakePushover fresh;
        EXPECT_EQ(jsonErrorId([&] { from_json(copy, fresh); }), w.error) << w.key;
    }

    // A list value that is not an array leaves the list as it was.
    json notArrays = j;
    for (const char* key : {"installledComponent", "checkComponent", "checkPoint", "pilecapForces"})
        notArrays[key] = json::object();
    // Starts as a copy of the filled case, because in a new one a cleared list could not be told
    // from a list left alone.
    EarthquakePushover kept = p;
    from_json(notArrays, kept);
    EXPECT_EQ(toJson(kept), j);
}
