/*
 * Tests the record that holds the impact factor settings, first by itself and then inside the
 * live-load cases that own one. The first two tests cover its default JSON, the round trip and
 * values of the wrong kind. The typed test runs the same steps on three case classes: it calls the
 * railway setter, then the other one, and checks that each writes its own four values and leaves
 * those of the other alone.
 */
#include <gtest/gtest.h>

#include "analysis/HorizontalInfluenceLine.h"
#include "analysis/ImpactStandMethod.h"
#include "analysis/InfluenceSurface.h"
#include "analysis/VerticalInfluenceLine.h"
#include "analysis/tests/LiveLoadTestSupport.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(ImpactStandMethod, DefaultRecordWritesAllFourteenKeys)
{
    // Dumped texts are compared, so 0 in place of 0.0 would fail too.
    EXPECT_EQ(toJson(ImpactStandMethod()).dump(), defaultImpactJson().dump());
}

TEST(ImpactStandMethod, ReadBackKeepsAnyMethodAndConvertsTexts)
{
    ImpactStandMethod m;
    m.standType = 7; // not checked against the known methods
    m.structorType = "连续梁";
    m.strComponent = "左边梁";
    m.strNode = "T2";
    m.iSide = 1;
    m.dL = 32.5;
    m.dHg = 0.25;
    m.df = -1.5;
    const json j = toJson(m);
    EXPECT_EQ(j.at("structorType"), u8"连续梁");
    const ImpactStandMethod back = expectStableText(m);
    EXPECT_EQ(back.standType, 7);
    EXPECT_EQ(back.structorType, "连续梁");
    EXPECT_EQ(back.strComponent, "左边梁");
    EXPECT_EQ(back.dL, 32.5);
    EXPECT_EQ(back.df, -1.5);

    expectEveryKeyRequired<ImpactStandMethod>(j);
    // Covers a real number and two integers: the text "1" is not converted for either.
    for (const char* key : {"dM1", "standType", "iSide"}) {
        json wrong = j;
        wrong[key] = "1";
        ImpactStandMethod target;
        EXPECT_EQ(jsonErrorId([&] { from_json(wrong, target); }), 302) << key;
    }
}

// The setters behave the same on every live-load case.
template <class Case>
class ImpactSetters : public ::testing::Test {};
using LiveLoadCases = ::testing::Types<InfluenceSurface, VerticalInfluenceLine, HorizontalInfluenceLine>;
// Runs the typed test once for each of the three classes, so their setters cannot drift apart
// unnoticed.
TYPED_TEST_SUITE(ImpactSetters, LiveLoadCases);

TYPED_TEST(ImpactSetters, EachSetterKeepsTheOtherSet)
{
    TypeParam c;
    c.setImpactFactorStandMethodRailWay("简支梁", 16, 1, 2, 3, 4, "主梁", "3", 1);
    // A reference into c and not a copy: the checks after the second setter use it to see the new
    // values.
    const ImpactStandMethod& m = c.impactStandMethod;
    EXPECT_EQ(m.standType, 1);
    EXPECT_EQ(m.structorType, "简支梁");
    EXPECT_EQ(m.dL, 16.0);
    EXPECT_EQ(m.strComponent, "主梁");
    EXPECT_EQ(m.strNode, "3");
    EXPECT_EQ(m.iSide, 1);
    // This setter has to leave these four at zero. Its arguments 1 to 4 go to dhc, dh, dnada and
    // df, which are checked further down.
    EXPECT_EQ(m.dM1 + m.dF + m.dN + m.dHg, 0.0);

    // Has to be copied before the second setter runs, since the last two checks look for the
    // railway values in it.
    const TypeParam before = c;
    c.setImpactFactorStandMethod("连续梁", 30, 5, 6, 7, 8, "左边梁", "T2", 0);
    EXPECT_EQ(m.standType, 0);
    EXPECT_EQ(m.structorType, "连续梁");
    EXPECT_EQ(m.dL, 30.0);
    EXPECT_EQ(m.strComponent, "左边梁");
    EXPECT_EQ(m.strNode, "T2");
    EXPECT_EQ(m.iSide, 0);
    EXPECT_EQ(std::vector<double>({m.dM1, m.dF, m.dN, m.dHg}), std::vector<double>({5, 6, 7, 8}));
    // Still the values from the first call: the second setter replaces the shared fields and its
    // own four, but not these.
    EXPECT_EQ(std::vector<double>({m.dhc, m.dh, m.dnada, m.df}), std::vector<double>({1, 2, 3, 4}));
    // A copy holds its own record.
    EXPECT_EQ(before.impactStandMethod.standType, 1);
    EXPECT_EQ(before.impactStandMethod.dM1, 0.0);
}
