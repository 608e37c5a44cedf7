/*
 * Checks the influence surface: constructor defaults, the compact texts from getStr and
 * getArrangeStr, the JSON form, the round trip and the reaction to bad input. Most tests start
 * from girderToolSurface, which supplies three units and two sections, and change what they need.
 * Four values, the load step, the walkway width and the two impact factors, are kept as texts
 * although the constructor and setter take numbers. A copy of a surface keeps its ID, while each
 * construction draws a new one.
 */
#include <gtest/gtest.h>

#include "analysis/InfluenceSurface.h"
#include "core/IDManager.h"
#include "analysis/tests/LiveLoadTestSupport.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(InfluenceSurface, DefaultAndNamedConstructors)
{
    const int64_t first = KQSW_IDManager::maxID;
    InfluenceSurface plain;
    // The last two arguments are stored as texts with six decimals: 2.25 becomes 2.250000 in
    // loadStep and -1 becomes -1.000000 in sidewalkWidth. The default constructor leaves both
    // texts empty.
    InfluenceSurface named("S", 25, "A", 2.25, -1);
    EXPECT_EQ(plain.id, lowID(first));
    EXPECT_EQ(named.id, lowID(first + 1));

    json expected = json::parse(R"({"arrangeType":"","carFactor":1.0,"carLoad":"","crowdFactor":1.0,)"
                                R"("crowdLoad":"","horArrange":[],"impactFactorN":"","impactFactorP":"",)"
                                R"("loadStep":"","mulArrange":[],"name":"","offset":0.0,"road":"",)"
                                R"("sidewalkWidth":"","span":20.0,"units":[]})");
    expected["impactStandMethod"] = defaultImpactJson();
    expected["id"] = plain.id;
    EXPECT_EQ(toJson(plain).dump(), expected.dump());

    expected["id"] = named.id;
    expected["name"] = "S";
    expected["span"] = 25.0;
    expected["arrangeType"] = "A";
    expected["loadStep"] = "2.250000";
    expected["sidewalkWidth"] = "-1.000000";
    EXPECT_EQ(toJson(named).dump(), expected.dump());

    // The first argument goes to impactFactorP, the second to impactFactorN. Zero is stored as
    // 0.000000, so it can be told apart from the empty text of a factor that was not set.
    named.setImpactFactor(1.3, 0);
    EXPECT_EQ(named.impactFactorP, "1.300000");
    EXPECT_EQ(named.impactFactorN, "0.000000");
    named.setImpactFactor(-1, 1.5);
    EXPECT_EQ(named.impactFactorP, "-1.000000");
    EXPECT_EQ(named.impactFactorN, "1.500000");

    const InfluenceSurface copy = named;
    EXPECT_EQ(copy.id, named.id);
    // Two constructions moved the counter by two; the copy took no number.
    EXPECT_EQ(KQSW_IDManager::maxID, first + 2);
}

TEST(InfluenceSurface, TextForms)
{
    EXPECT_EQ(HorArrange("L", "A", 2.5, 3).getStr(), "L,A,2.5,3");
    EXPECT_EQ(HorArrange("L", "A", 10.0, 0).getStr(), "L,A,10,0");

    MulSecMethod section(12.5, 0);
    // A tilde follows each of the two numbers, so a section without items still ends with one.
    EXPECT_EQ(section.getStr(), "12.5~0~");
    section.addArran("防撞墙", 0.5, 0, "");
    // An empty location leaves two commas at the end: one after the lane number and one that
    // closes the item.
    EXPECT_EQ(section.horArrange[0].getStr(), "防撞墙,0.5,0,,");
    EXPECT_EQ(section.getStr(), "12.5~0~防撞墙,0.5,0,,");
    section.addArran("行车道", 11, 3, "");
    section.addArran("防撞墙", 0.5, 0, "右");
    EXPECT_EQ(section.getStr(), "12.5~0~防撞墙,0.5,0,,;行车道,11,3,,;防撞墙,0.5,0,右,");

    InfluenceSurface s;
    EXPECT_EQ(s.getStr(), "");
    EXPECT_EQ(s.getArrangeStr(), "");
    s.addArran("L", "A", 0.125, 1);
    EXPECT_EQ(s.getArrangeStr(), "L,A,0.125,1");
    s.addArran("R", "B", -2, 2);
    EXPECT_EQ(s.getArrangeStr(), "L,A,0.125,1;R,B,-2,2");

    // addMulArran returns the section held by the surface, so the chained addArran changes that
    // section and not a copy.
    s.addMulArran(1, 2).addArran("行车道", 10.0, 2, "");
    s.addMulArran(3.5, 0);
    // Semicolons only separate items, but the backtick closes a section, so the last one has it
    // too.
    EXPECT_EQ(s.getStr(), "1~2~行车道,10,2,,`3.5~0~`");
}

TEST(InfluenceSurface, GirderToolSurfaceJson)
{
    const InfluenceSurface s = girderToolSurface();
    const InfluenceSurface stored = s; // the stage stores a copy
    const json j = toJson(stored);

    expectGirderToolSurfaceJson(j, s.id);
    EXPECT_EQ(s.getStr(), "12.5~0~防撞墙,0.5,0,,;行车道,11,3,,;防撞墙,0.5,0,右,`"
                          "42.5~0~防撞墙,0.5,0,,;行车道,11,3,,;防撞墙,0.5,0,右,`");
}

TEST(InfluenceSurface, RoundTripConvertsTextsAndHoldsTheNumberTexts)
{
    InfluenceSurface s = girderToolSurface();
    s.addArran("车道线", "轴线1", 2.5, 2);
    s.setLoad("城-A级车道荷载", 1.2, "人群", 0.8);
    s.setImpactFactor(0.3, 0.05);
    s.loadStep = u8"步长0.5"; // held: kept as the file's bytes
    const int32_t id = s.id;
    // Moves the counter away from the surface's ID, so a number drawn while reading cannot be
    // mistaken for the stored one.
    KQSW_IDManager::maxID += 10;

    const InfluenceSurface back = expectStableText(s);
    EXPECT_EQ(back.id, id);
    // Written as UTF-8 and expected back in the local code page, hence the narrow literal;
    // loadStep below is compared with u8 bytes because it is not converted.
    EXPECT_EQ(back.name, "移动荷载");
    EXPECT_EQ(back.units, s.units);
    EXPECT_EQ(back.road, "左边梁轴线");
    EXPECT_EQ(back.arrangeType, "多面线法");
    EXPECT_EQ(back.carLoad, "城-A级车道荷载");
    EXPECT_EQ(back.crowdLoad, "人群");
    EXPECT_EQ(back.impactFactorP, "0.300000");
    EXPECT_EQ(back.loadStep, u8"步长0.5");
    EXPECT_EQ(back.sidewalkWidth, "1.500000");
    ASSERT_EQ(back.horArrange.size(), 1u);
    EXPECT_EQ(back.horArrange[0].axis, "轴线1");
    ASSERT_EQ(back.mulArrange.size(), 2u);
    EXPECT_EQ(back.mulArrange[1].horArrange[2].location, "右");
    EXPECT_EQ(back.impactStandMethod.strComponent, "左边梁");
}

TEST(InfluenceSurface, ReadErrors)
{
    const json j = toJson(girderToolSurface());
    expectEveryKeyRequired<InfluenceSurface>(j);
    expectEveryKeyRequired<MulSecMethod>(j.at("mulArrange").at(0));
    expectEveryKeyRequired<HorArrangeMul>(j.at("mulArrange").at(0).at("horArrange").at(0));
    // The girder tool surface has an empty horArrange, so this record is built directly.
    expectEveryKeyRequired<HorArrange>(toJson(HorArrange("L", "A", 1, 2)));

    // The four number texts are read as strings, the numbers as numbers.
    const std::pair<const char*, json> wrongKinds[] = {
        {"loadStep", 0.0},  {"sidewalkWidth", 1.5}, {"impactFactorP", 1},
        {"impactFactorN", 0}, {"span", "20"},        {"units", json::array({1})}};
    // Each pass spoils one key of a valid object, so the error comes from that key. For units the
    // list itself is right and its number entry is wrong.
    for (const auto& [key, value] : wrongKinds) {
        json wrong = j;
        wrong[key] = value;
        InfluenceSurface target;
        EXPECT_EQ(jsonErrorId([&] { from_json(wrong, target); }), 302) << key;
    }
}

TEST(InfluenceSurface, ListThatIsNotAnArrayKeepsItsContent)
{
    InfluenceSurface target = girderToolSurface();
    // Gives horArrange an entry that could be lost; girderToolSurface leaves that list empty.
    target.addArran("L", "A", 1, 1);
    json j = toJson(InfluenceSurface());
    // Null, an object and a number stand where arrays belong. They are passed over without an
    // error, unlike a wrong entry inside a real array, which gives 302 above.
    j["units"] = nullptr;
    j["horArrange"] = json::object();
    j["mulArrange"] = 3;
    from_json(j, target);
    EXPECT_EQ(target.units.size(), 3u);
    EXPECT_EQ(target.horArrange.size(), 1u);
    EXPECT_EQ(target.mulArrange.size(), 2u);
    // The empty name from the default surface has arrived, so the read did run and left just the
    // three lists alone.
    EXPECT_EQ(target.name, "");

    // An empty array is a real list and clears the two sections.
    j["mulArrange"] = json::array();
    from_json(j, target);
    EXPECT_TRUE(target.mulArrange.empty());
}
