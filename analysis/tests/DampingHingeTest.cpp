/*
 * Tests a damper record and a plastic hinge record in JSON, together with the yield surface values
 * that the hinge holds three times. Each JSON test pins the keys and defaults of a record that has
 * only a name, then fills one, passes it through expectStableText and compares what was read back.
 * Altered copies of the written JSON then go to from_json, which has to refuse them. The hinge
 * test builds its surfaces with yieldOf, and the text test compares against joined.
 */
#include <gtest/gtest.h>

#include "analysis/EarthquakeDamping.h"
#include "analysis/EarthquakePlasticHinge.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

const Keys kYieldKeys{"P0", "Pt", "My0", "Mz0", "a1", "a2", "a3", "b1", "b2", "b3", "a", "b"};

// Gives the twelve members different values in steps of 0.5, so that two swapped members change
// the text. yieldOf(-1.5) runs from P0 = -1.5 to b = 4.
YieldSurfaceParam yieldOf(double first)
{
    YieldSurfaceParam p;
    double v = first;
    for (double* m : {&p.P0, &p.Pt, &p.My0, &p.Mz0, &p.a1, &p.a2, &p.a3, &p.b1, &p.b2, &p.b3, &p.a, &p.b}) {
        *m = v;
        v += 0.5;
    }
    return p;
}

// Puts v in front, then appends eleven more copies, each after a backquote: twelve values and no
// separator at either end.
std::string joined(const std::string& v)
{
    std::string text = v;
    for (int i = 1; i < 12; ++i)
        text += "`" + v;
    return text;
}

} // namespace

TEST(EarthquakeDamping, JsonForm)
{
    const json fresh = toJson(EarthquakeDamping("阻尼器1"));
    EXPECT_EQ(keysOf(fresh), (Keys{"name", "node1", "seat1", "node2", "seat2", "connectPos", "m_bground",
                                   "directionAngle", "stiffnessCoeff", "dampingFactor", "dampingExponent"}));
    EXPECT_EQ(fresh.at("name"), u8"阻尼器1");
    EXPECT_EQ(fresh.at("m_bground"), false);
    // The dumped text is compared because it also fixes the number form: 1 and 1.0 are equal as
    // json values but dump differently.
    EXPECT_EQ(fresh.at("node1").dump(), R"({"component":"","m_select_method":1,"node":"","type":0})");

    EarthquakeDamping d("阻尼器1");
    d.node1.setData("主梁", "12", 0);
    d.seat1 = "质心";
    d.node2.setData("桥墩", "墩顶", 1);
    d.seat2 = "顶";
    d.connectPos = u8"0.5Ｌ"; // the held texts come back byte for byte
    d.m_bground = true;
    d.directionAngle = "90";
    d.stiffnessCoeff = "1e5";
    d.dampingFactor = "2000.0";
    d.dampingExponent = "0.30";
    const json j = toJson(d);
    // These values look like numbers but have to be written as JSON strings. Passing "0.30"
    // through a double would lose its last zero.
    for (const char* key : {"connectPos", "directionAngle", "stiffnessCoeff", "dampingFactor", "dampingExponent"})
        EXPECT_TRUE(j.at(key).is_string()) << key;
    EXPECT_EQ(j.at("seat2"), u8"顶");

    const EarthquakeDamping back = expectStableText(d);
    EXPECT_EQ(back.name, "阻尼器1");
    EXPECT_EQ(back.seat1, "质心");
    EXPECT_EQ(back.node2.node, "墩顶");
    EXPECT_EQ(back.node2.type, 1);
    EXPECT_EQ(back.connectPos, u8"0.5Ｌ");
    EXPECT_EQ(back.dampingFactor, "2000.0");
    EXPECT_EQ(back.dampingExponent, "0.30");
    EXPECT_TRUE(back.m_bground);
    expectEveryKeyRequired<EarthquakeDamping>(j);

    // One wrong kind each for a text, a flag and a nested node. The flag does not take 1 for true.
    // Only a nonzero error is asked for here, not a certain number.
    for (const auto& [key, value] : {std::pair<const char*, json>{"connectPos", 0.5}, {"m_bground", 1},
                                     {"node1", "12"}}) {
        json wrong = j;
        wrong[key] = value;
        EarthquakeDamping target;
        EXPECT_NE(jsonErrorId([&] { from_json(wrong, target); }), 0) << key;
    }
}

TEST(YieldSurfaceParam, TextForm)
{
    EXPECT_EQ(YieldSurfaceParam().tostring(), joined("0"));
    YieldSurfaceParam same;
    for (double* m : {&same.P0, &same.Pt, &same.My0, &same.Mz0, &same.a1, &same.a2, &same.a3, &same.b1, &same.b2,
                      &same.b3, &same.a, &same.b})
        *m = 1234567;
    // Six significant digits are kept, so the seven digits of 1234567 turn into 1.23457e+06.
    EXPECT_EQ(same.tostring(), joined("1.23457e+06"));
    EXPECT_EQ(yieldOf(-1.5).tostring(), "-1.5`-1`-0.5`0`0.5`1`1.5`2`2.5`3`3.5`4");
    // 0.0001 is the smallest power of ten that this format still writes without an exponent. rfind
    // cuts at the last backquote, which leaves just the last member, b.
    same.b = 0.0001;
    EXPECT_EQ(same.tostring().substr(same.tostring().rfind('`')), "`0.0001");
}

TEST(EarthquakePlasticHinge, JsonForm)
{
    const json fresh = toJson(EarthquakePlasticHinge("铰1"));
    EXPECT_EQ(keysOf(fresh),
              (Keys{"name", "node", "type", "timeHistoryHingeFeature", "timeHistoryParam", "pushOverHingeFeature",
                    "pushOverParam", "strengthHingeFeature", "strengthParam", "totalVRatio",
                    "equivalentPlasticHingeLength", "maxAllowableAngle", "minAxialForce", "dDuctilityCoefficient"}));
    // The dump shows that the ratio is written as a real number; comparing values would accept a
    // plain 1 as well.
    EXPECT_EQ(fresh.at("totalVRatio").dump(), "1.0");
    EXPECT_EQ(keysOf(fresh.at("strengthParam")), kYieldKeys);
    for (const char* key : {"type", "equivalentPlasticHingeLength", "dDuctilityCoefficient"})
        EXPECT_EQ(fresh.at(key), "") << key;

    EarthquakePlasticHinge h("铰1");
    h.node.setData("墩1", "1", 0);
    h.type = "PMM";
    h.timeHistoryHingeFeature = "武田";
    h.timeHistoryParam = yieldOf(1);
    h.pushOverHingeFeature = "理想弹塑性";
    h.pushOverParam = yieldOf(100);
    h.strengthHingeFeature = "强度";
    h.strengthParam = yieldOf(-7.25);
    h.totalVRatio = 0.85;
    h.equivalentPlasticHingeLength = "0.8";
    h.maxAllowableAngle = "0.02";
    h.minAxialForce = "-100";
    h.dDuctilityCoefficient = "延性系数";
    const json j = toJson(h);
    const EarthquakePlasticHinge back = expectStableText(h);
    EXPECT_EQ(back.pushOverParam.tostring(), h.pushOverParam.tostring());
    // b is the last value of yieldOf(-7.25), -7.25 + 11 * 0.5 = -1.75. Steps of 0.5 are exact in
    // binary, so exact comparison works.
    EXPECT_EQ(back.strengthParam.b, h.strengthParam.b);
    EXPECT_EQ(back.timeHistoryHingeFeature, "武田");
    EXPECT_EQ(back.dDuctilityCoefficient, "延性系数");
    EXPECT_EQ(back.totalVRatio, 0.85);
    expectEveryKeyRequired<EarthquakePlasticHinge>(j);
    // The nested surface is checked on its own, because the call above is given the keys of the
    // hinge.
    expectEveryKeyRequired<YieldSurfaceParam>(j.at("pushOverParam"));

    json wrong = j;
    // The fault sits one level down, so this also shows that an error in a nested surface comes
    // out of the read of the whole hinge.
    wrong["pushOverParam"]["My0"] = "1";
    EarthquakePlasticHinge target;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, target); }), 302);
}
