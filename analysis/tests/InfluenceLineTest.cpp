/*
 * Checks how vertical and horizontal influence lines are numbered, written as JSON and read back.
 * Default and named objects are compared with complete expected texts; the objects from
 * filledVertical and filledHorizontal then supply the data for the factor, layout, round-trip and
 * error tests. Constructors draw IDs from the shared counter KQSW_IDManager::maxID, so the ID
 * checks depend on construction order. Narrow literals are texts in the local code page, u8
 * literals the UTF-8 bytes found in the JSON.
 */
#include <gtest/gtest.h>

#include "analysis/HorizontalInfluenceLine.h"
#include "analysis/VerticalInfluenceLine.h"
#include "core/IDManager.h"
#include "analysis/tests/LiveLoadTestSupport.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// The offsets are doubles, so an argument of -1 is dumped as -1.0 like a member of type double,
// while type stays an integer.
json position(int type, const char* component, const char* node, double dx = 0, double dy = 0, double dz = 0)
{
    return {{"m_component", component}, {"m_node", node}, {"type", type}, {"dX", dx}, {"dY", dy}, {"dZ", dz}};
}

} // namespace

TEST(InfluenceLine, DefaultCases)
{
    // Read before the first construction, because each of the four constructors below takes the
    // next number. The declarations must stay in this order for first to first + 3 to fit.
    const int64_t first = KQSW_IDManager::maxID;
    const VerticalInfluenceLine v;
    const VerticalInfluenceLine named("V", 30, "L", "D");
    const HorizontalInfluenceLine h;
    const HorizontalInfluenceLine namedH("H", "L", "C");
    EXPECT_EQ(v.id, lowID(first));
    EXPECT_EQ(named.id, lowID(first + 1));
    EXPECT_EQ(h.id, lowID(first + 2));
    EXPECT_EQ(namedH.id, lowID(first + 3));

    json expected = json::parse(R"({"activeFactor":[],"activeLoad":"","drivingLine":"","impactFactorN":0.0,)"
                                R"("impactFactorP":0.0,"name":"","partialLoadD":"","sidewalkWidth":0.0,)"
                                R"("span":0.0,"units":[]})");
    expected["impactStandMethod"] = defaultImpactJson();
    expected["id"] = v.id;
    // Comparing dumps instead of json values also checks the kind of number: 0 and 0.0 are equal
    // as values but differ as text. Keys may be added to expected in any order, since json objects
    // sort them.
    EXPECT_EQ(toJson(v).dump(), expected.dump());
    expected["id"] = named.id;
    expected["name"] = "V";
    expected["span"] = 30.0;
    expected["activeLoad"] = "L";
    expected["drivingLine"] = "D";
    EXPECT_EQ(toJson(named).dump(), expected.dump());

    expected = json::parse(R"({"activeFactor":[],"activeLoad":"","crowd":"","crowdFactor":[],)"
                           R"("impactFactorN":0.0,"impactFactorP":0.0,"name":"","units":[]})");
    expected["impactStandMethod"] = defaultImpactJson();
    // json::array() is spelled out because an empty pair of braces would become null, not [].
    expected["bridgeLayout"] = {{"arrange", json::array()}, {"m_start_position", position(0, "", "")}};
    expected["id"] = h.id;
    EXPECT_EQ(toJson(h).dump(), expected.dump());
    expected["id"] = namedH.id;
    expected["name"] = "H";
    expected["activeLoad"] = "L";
    expected["crowd"] = "C";
    EXPECT_EQ(toJson(namedH).dump(), expected.dump());
}

TEST(InfluenceLine, FactorsAndLayoutJson)
{
    const json v = toJson(filledVertical());
    // A factor is written as a two-entry array, position first and value second, though addFactor
    // takes the value first. Node "12" gives type 0, the named node type 1.
    EXPECT_EQ(v.at("activeFactor").dump(),
              json::array({json::array({position(0, u8"主梁", "12"), 0.8}),
                           json::array({position(1, u8"主梁", u8"跨中", 0.5, -1, 2), 1.2})})
                  .dump());
    EXPECT_EQ(v.at("partialLoadD"), u8"1,2;3");
    EXPECT_EQ(v.at("sidewalkWidth"), 1.5);
    EXPECT_EQ(v.at("impactFactorN"), -0.1);

    const json h = toJson(filledHorizontal());
    EXPECT_EQ(h.at("crowdFactor").dump(),
              json::array({json::array({position(1, u8"横梁", u8"悬臂端", 0, 0.25), 0.5})}).dump());
    EXPECT_EQ(h.at("bridgeLayout").dump(),
              json({{"arrange", {{{"laneNum", 0}, {"type", u8"人行道"}, {"width", 1.5}},
                                 {{"laneNum", 2}, {"type", u8"行车道"}, {"width", 7.5}}}},
                    {"m_start_position", position(0, u8"横梁", "2", 0.1)}})
                  .dump());
    // The railway setter called in filledHorizontal gives 1; a new record has -1.
    EXPECT_EQ(h.at("impactStandMethod").at("standType"), 1);
}

TEST(InfluenceLine, RoundTrips)
{
    const VerticalInfluenceLine v = filledVertical();
    const HorizontalInfluenceLine h = filledHorizontal();
    // Moves the counter on, so an ID drawn during the read cannot pass for the stored one.
    KQSW_IDManager::maxID += 10;

    const VerticalInfluenceLine vb = expectStableText(v);
    EXPECT_EQ(vb.id, v.id);
    EXPECT_EQ(vb.name, "纵向影响线");
    EXPECT_EQ(vb.units, v.units);
    EXPECT_EQ(vb.drivingLine, "行车线1");
    EXPECT_EQ(vb.partialLoadD, u8"1,2;3");
    ASSERT_EQ(vb.activeFactor.size(), 2u);
    // getStr joins type, component, node and the three offsets with bars and writes whole numbers
    // without decimals.
    EXPECT_EQ(vb.activeFactor[1].first.getStr(), "1|主梁|跨中|0.5|-1|2");
    EXPECT_EQ(vb.activeFactor[1].second, 1.2);
    // The sixth argument, 4, of setImpactFactorStandMethod ends up in dHg; the railway setter puts
    // its sixth argument in df, as the check on hb shows.
    EXPECT_EQ(vb.impactStandMethod.dHg, 4.0);

    const HorizontalInfluenceLine hb = expectStableText(h);
    EXPECT_EQ(hb.id, h.id);
    EXPECT_EQ(hb.crowd, "人群");
    EXPECT_EQ(hb.crowdFactor.at(0).first.m_node, "悬臂端");
    EXPECT_EQ(hb.bridgeLayout.m_start_position.getStr(), "0|横梁|2|0.1|0|0");
    ASSERT_EQ(hb.bridgeLayout.arrange.size(), 2u);
    EXPECT_EQ(hb.bridgeLayout.arrange[1].type, "行车道");
    EXPECT_EQ(hb.impactStandMethod.df, 4.0);
}

TEST(InfluenceLine, ReadErrors)
{
    const json v = toJson(filledVertical());
    const json h = toJson(filledHorizontal());
    expectEveryKeyRequired<VerticalInfluenceLine>(v);
    expectEveryKeyRequired<HorizontalInfluenceLine>(h);
    expectEveryKeyRequired<HorizontalLayoutData>(h.at("bridgeLayout"));
    expectEveryKeyRequired<HArrange>(h.at("bridgeLayout").at("arrange").at(0));

    // Numbers where the surface has texts; a factor pair needs two entries.
    const struct {
        const char* key;
        json value;
        // Exception number of the JSON library: 302 is a wrong type, 304 is at() on a value that
        // does not support it, 401 is an array index out of range. A pair with one entry fails at
        // index 1 with 401; a bare position object in place of the pair fails with 304.
        int error;
    } cases[] = {{"sidewalkWidth", "1.5", 302},
                 {"impactFactorP", "0.3", 302},
                 {"span", true, 302},
                 {"activeFactor", json::array({json::array({v.at("activeFactor")[0][0]})}), 401},
                 {"activeFactor", json::array({v.at("activeFactor")[0][0]}), 304},
                 {"activeFactor", json::array({json::array({v.at("activeFactor")[0][0], "0.8"})}), 302}};
    for (const auto& c : cases) {
        json wrong = v;
        wrong[c.key] = c.value;
        // A new target for each case, so values left by a read that stopped halfway cannot reach
        // the next one.
        VerticalInfluenceLine target;
        EXPECT_EQ(jsonErrorId([&] { from_json(wrong, target); }), c.error) << c.key << " " << c.value;
    }
    json wrong = h;
    // The inner array has no entry at all, so taking its first one already gives 401.
    wrong["crowdFactor"] = json::array({json::array()});
    HorizontalInfluenceLine target;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, target); }), 401);
}
