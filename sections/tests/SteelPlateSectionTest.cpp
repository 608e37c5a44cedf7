/*
 * Checks a steel plate section from construction through JSON to geometry, and the point ordering
 * its regions rely on. One helper builds a filled plate that the JSON tests write out, read back
 * and damage one place at a time, while another compares point lists for the region, offset and
 * ordering tests. Object IDs come from a counter shared by the whole process, so the construction
 * test measures them from the value found at its start, and the order of its constructions
 * matters. Later steps in several tests also build on state that earlier steps left in the same
 * plate.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"
#include "sections/Kq4SectionShape.h"
#include "sections/SortPoint.h"
#include "sections/Tolerance.h"
#include "sections/SteelPlateSection.h"
#include "sections/tests/PartTestSupport.h"

using namespace parttest;
using jsontest::jsonErrorId;

namespace {

using Points = std::vector<Vec3d>;

// Compares x and y within 1e-9 and ignores z, so a wrong z passes unnoticed here.
void expectPoints(const Points& actual, const std::vector<std::pair<double, double>>& expected)
{
    // A failed size check returns from this helper only, which keeps the indexing below in range;
    // the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].second, 1e-9) << i;
    }
}

// Both orders start at (0, 0): exchanging the second and fourth corners gives (0,0), (0,10),
// (10,10), (10,0), which runs clockwise.
Points square(bool counterClockwise)
{
    Points p{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    if (!counterClockwise)
        std::swap(p[1], p[3]);
    return p;
}

// The JSON tests depend on the amounts set here: two points, one rib group and one cached polygon.
// The failure cases index straight into these lists, so removing an element would break them.
SteelPlateSection filledPlate()
{
    SteelPlateSection plate("顶板", "主截面", 1, "t1");
    plate.addPoint(-3177, -8);
    plate.addPoint(3177, -8);
    // The text and the number of the thickness are separate members and both must be set; the
    // expression "t1" comes from the constructor.
    plate.m_strThick.m_strValue = "16";
    plate.m_strThick.m_dValue = 16;
    plate.m_bMirror = true;
    plate.m_bRigid = 1;
    plate.rigidType = 2;
    plate.plateType = "顶板";
    plate.addRib("L", "R", "2*250+16*300", "L", "板肋JA", "R", "400");
    plate.m_veCRibGroupData[0].m_strName = "肋组1";
    // A cached polygon is a flat run of x and y values, so these eight numbers are the corners
    // (0,0), (100,0), (100,16) and (0,16).
    plate.m_cacheData = {{0, 0, 100, 0, 100, 16, 0, 16}};
    return plate;
}

} // namespace

TEST(SteelPlateSection, ConstructorsAndBuilders)
{
    // Must be read before the first construction. A draw hands out the current value and then
    // steps it: the plate's base takes next, the part replaces it with next + 1, and the counter
    // stands at next + 2.
    const int64_t next = KQSW_IDManager::maxID;
    const SteelPlateSection plate;
    EXPECT_EQ(plate.id, next + 1); // the base draws one, the part another
    EXPECT_EQ(KQSW_IDManager::maxID, next + 2);
    EXPECT_EQ(plate.className, "SteelPlateSection");
    EXPECT_EQ(plate.regionType, "多折板截面");
    EXPECT_EQ(plate.m_strTemplate, "Top");
    EXPECT_EQ(plate.layoutType, -1);

    SteelPlateSection titled("腹板", "SL", 1, "tw");
    EXPECT_EQ(titled.id, next + 3);
    EXPECT_EQ(titled.strTitle, "腹板");
    EXPECT_EQ(titled.sectionFlag, "SL");
    EXPECT_EQ(titled.layoutType, 1);
    EXPECT_EQ(titled.m_strThick.m_strExp, "tw");
    EXPECT_EQ(titled.m_strTemplate, "");
    EXPECT_EQ(titled.regionType, "多折板截面");
    const SteelPlateSection three("底板", 0, "tb");
    EXPECT_EQ(three.id, next + 5);
    EXPECT_EQ(three.sectionFlag, "");
    EXPECT_EQ(three.layoutType, 0);

    // Both members are overwritten first to tell them apart afterwards: addData restores the
    // region type but leaves the template alone.
    titled.regionType = "x";
    titled.m_strTemplate = "Web";
    titled.addData("悬臂", "SR", -1, "tc", 1, 2, 3, 4);
    // Three constructions took two IDs each, leaving the counter at next + 6. Unlike a
    // constructor, addData draws just one, so it receives exactly that value.
    EXPECT_EQ(titled.id, next + 6);
    EXPECT_EQ(titled.strTitle, "悬臂");
    EXPECT_EQ(titled.regionType, "多折板截面");
    EXPECT_EQ(titled.m_strThick.m_strExp, "tc");
    // Packs four arguments into one number, 1 + 10*2 + 100*3 + 1000*4 = 4321, so two exchanged
    // arguments would change a digit.
    EXPECT_EQ(titled.startFixed + 10 * titled.endFixed + 100 * titled.numberOfLongRib +
                  1000 * titled.stableReductionFactor,
              4321);
    EXPECT_EQ(titled.m_strTemplate, "Web");

    titled.addPoint(-3177, -8);
    ASSERT_EQ(titled.m_Points.size(), 1u);
    EXPECT_EQ(titled.m_Points[0].strX, "-3177.000000");
    EXPECT_EQ(titled.m_Points[0].strY, "-8.000000");

    titled.addRib("L", "R", "4*300", "L", "板肋JA", "R", "400");
    // This is a copy, so the changes below do not reach the group already stored in the plate.
    Trans_CRibGroupData group = titled.m_veCRibGroupData.at(0);
    EXPECT_EQ(group.m_strName, "");
    EXPECT_EQ(group.m_StartPos.m_strValue, "400");
    EXPECT_EQ(group.m_DistArray, "4*300");
    group.m_strName = "keep";
    Trans_CSectionCoorValue_UI start;
    start.addValue("50");
    group.setData("R", "L", "450", "R", "T肋", "L", &start);
    EXPECT_EQ(group.m_strName, "keep");
    EXPECT_EQ(group.m_StartPos.get_strValue(), "50");
    // With a null start the group keeps its earlier one, here still "50", while the other
    // arguments are accepted as usual.
    group.setData("R", "L", "450", "R", "T肋", "L", nullptr);
    EXPECT_EQ(group.m_StartPos.get_strValue(), "50");
    titled.addRib(&group);
    // A null group adds nothing, so the size below is two: one group from the seven-text call and
    // one from the pointer call.
    titled.addRib(static_cast<Trans_CRibGroupData*>(nullptr));
    ASSERT_EQ(titled.m_veCRibGroupData.size(), 2u);
    EXPECT_EQ(titled.m_veCRibGroupData[1].m_strTitle, "T肋");

    // Copies keep every member and draw nothing.
    const int64_t before = KQSW_IDManager::maxID;
    const SteelPlateSection copy(titled);
    EXPECT_EQ(KQSW_IDManager::maxID, before);
    EXPECT_EQ(copy.id, titled.id);
    EXPECT_EQ(copy.m_veCRibGroupData.size(), 2u);
}

TEST(SteelPlateSection, Json)
{
    const SteelPlateSection plate = filledPlate();
    const json j = writePart(plate);
    // The whole map is compared, so a key that is added, lost or changed in kind fails the test.
    EXPECT_EQ(kindsOf(j), withBase({{"m_cacheData", 'a'},
                                    {"m_strTemplate", 's'},
                                    {"m_bMirror", 'b'},
                                    {"m_bRigid", 'i'},
                                    {"rigidType", 'i'},
                                    {"startFixed", 'i'},
                                    {"endFixed", 'i'},
                                    {"layoutType", 'i'},
                                    {"stableReductionFactor", 'i'},
                                    {"numberOfLongRib", 'i'},
                                    {"m_Points", 'a'},
                                    {"m_strThick", 'a'},
                                    {"m_veCRibGroupData", 'a'},
                                    {"plateType", 's'}}));
    // The single thickness is written as an array of one object, and the reader expects that same
    // wrapping.
    EXPECT_EQ(j["m_strThick"], json::parse(R"([{"m_strValue":"16","m_strExp":"t1","m_dValue":16.0,"m_bFlag":0}])"));
    EXPECT_EQ(j["plateType"], u8"顶板");
    EXPECT_EQ(j["m_Points"][0], json::parse(R"({"strX":"-3177.000000","strY":"-8.000000"})"));
    const json& group = j["m_veCRibGroupData"][0];
    EXPECT_EQ(kindsOf(group), (Kinds{{"m_strName", 's'},
                                     {"m_strPos", 's'},
                                     {"m_StartPos", 'a'},
                                     {"m_strDirect", 's'},
                                     {"m_DistArray", 's'},
                                     {"m_RibLayoutStyle", 's'},
                                     {"m_strTitle", 's'},
                                     {"m_RibLayoutDir", 's'}}));
    EXPECT_EQ(group["m_strName"], u8"肋组1");
    EXPECT_EQ(group["m_StartPos"].size(), 1u);

    // Reading twice leaves each list with the file's elements once.
    SteelPlateSection back;
    json copy = j;
    // The base members are read through a qualified call of their own, before the part's reader
    // runs.
    back.BaseSectionData::fromJson(copy);
    back.fromJson(copy);
    back.fromJson(copy);
    EXPECT_EQ(copy, j);
    // If reading appended to the lists, the second read would leave four points instead of two.
    EXPECT_EQ(back.m_Points.size(), 2u);
    EXPECT_EQ(back.m_veCRibGroupData.size(), 1u);
    EXPECT_EQ(back.m_cacheData.size(), 1u);
    EXPECT_EQ(back.id, plate.id);
    EXPECT_EQ(back.plateType, "顶板");
    EXPECT_EQ(back.m_veCRibGroupData[0].m_strTitle, "板肋JA");
    EXPECT_EQ(writePart(back), j);

    // Without points and ribs: neither key, but the thickness and the cache.
    const json bare = writePart(SteelPlateSection());
    EXPECT_FALSE(bare.contains("m_Points"));
    EXPECT_FALSE(bare.contains("m_veCRibGroupData"));
    EXPECT_EQ(bare["m_cacheData"], json::array());
    // The thickness is written even for an untouched plate, because reading rejects a missing or
    // empty one; this is what lets the bare plate be read back.
    EXPECT_EQ(bare["m_strThick"].size(), 1u);
    const SteelPlateSection bareBack = readPart<SteelPlateSection>(bare);
    EXPECT_TRUE(bareBack.m_Points.empty());
    EXPECT_TRUE(bareBack.m_veCRibGroupData.empty());
}

// Each case damages one place in a fresh copy of valid JSON. In these cases a missing or empty
// one-element array (thickness or rib start) gives 214, and a missing or wrongly typed value gives
// 302.
TEST(SteelPlateSection, JsonFailures)
{
    const json j = writePart(filledPlate());
    const struct {
        const char* what;
        std::function<void(json&)> change;
        int error;
    } cases[] = {
        {"missing thickness", [](json& o) { o.erase("m_strThick"); }, 214},
        {"empty thickness", [](json& o) { o["m_strThick"] = json::array(); }, 214},
        {"missing rib start", [](json& o) { o["m_veCRibGroupData"][0].erase("m_StartPos"); }, 214},
        {"empty rib start", [](json& o) { o["m_veCRibGroupData"][0]["m_StartPos"] = json::array(); }, 214},
        {"missing scalar", [](json& o) { o.erase("numberOfLongRib"); }, 302},
        {"missing point text", [](json& o) { o["m_Points"][1].erase("strY"); }, 302},
        {"missing thickness value", [](json& o) { o["m_strThick"][0].erase("m_bFlag"); }, 302},
        {"text in cache", [](json& o) { o["m_cacheData"][0][1] = "x"; }, 302},
        {"missing plate type", [](json& o) { o.erase("plateType"); }, 302},
    };
    for (const auto& c : cases) {
        json o = j;
        c.change(o);
        EXPECT_EQ(jsonErrorId([&] { readPart<SteelPlateSection>(o); }), c.error) << c.what;
    }

    // Missing lists read as empty; a cache element that is no array is an
    // empty polygon.
    json lists = j;
    lists.erase("m_Points");
    lists.erase("m_veCRibGroupData");
    // The 5 keeps its slot as an empty polygon instead of being skipped, so two polygons are
    // expected.
    lists["m_cacheData"] = json::parse(R"([5, [1, 2, 3]])");
    const SteelPlateSection back = readPart<SteelPlateSection>(lists);
    EXPECT_TRUE(back.m_Points.empty());
    EXPECT_TRUE(back.m_veCRibGroupData.empty());
    ASSERT_EQ(back.m_cacheData.size(), 2u);
    EXPECT_TRUE(back.m_cacheData[0].empty());
}

TEST(SteelPlateSection, RegionsFromTheCache)
{
    SteelPlateSection plate("顶板", 1, "t");
    Kq4SectionShape shape;
    // An empty cache still counts as success and adds no region, so the same shape can be reused
    // below.
    EXPECT_TRUE(plate.GetRegions(0, nullptr, shape));
    EXPECT_TRUE(shape.regionList.empty());

    plate.bEmpty = true;
    // The first polygon reads as (0,0), (0,10), (10,10), with the unpaired 99 dropped. The second
    // is already counter-clockwise and keeps its order, and the empty third still produces a
    // region.
    plate.m_cacheData = {{0, 0, 0, 10, 10, 10, 99}, {0, 0, 10, 0, 10, 10, 0, 10}, {}};
    EXPECT_TRUE(plate.GetRegions(5, nullptr, shape));
    ASSERT_EQ(shape.regionList.size(), 3u);
    // Seven numbers give three points; the clockwise triangle is reversed.
    const ShapeRegion& first = shape.regionList[0];
    // The region is solid even though bEmpty was set on the plate.
    EXPECT_TRUE(first.bSolid);
    EXPECT_EQ(first.regionTitle, "顶板");
    expectPoints(first.pointList, {{10, 10}, {0, 10}, {0, 0}});
    expectPoints(shape.regionList[1].pointList, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(shape.regionList[2].pointList.empty());
    EXPECT_TRUE(shape.regionList[2].bSolid);
}

TEST(SteelPlateSection, OffsetPolyline)
{
    SteelPlateSection plate;
    // The line runs right and then down. Layout type 1 shifts it to the left of travel: the first
    // segment rises to y = 10, the second moves to x = 1010, and the corner is where they meet,
    // (1010, 10). Type -1 mirrors this and 0 leaves the line in place.
    const Points line{{0, 0, 0}, {1000, 0, 0}, {1000, -500, 0}};
    const struct {
        int layoutType;
        std::vector<std::pair<double, double>> expected;
    } cases[] = {{1, {{0, 10}, {1010, 10}, {1010, -500}}},
                 {-1, {{0, -10}, {990, -10}, {990, -500}}},
                 {0, {{0, 0}, {1000, 0}, {1000, -500}}}};
    for (const auto& c : cases) {
        plate.layoutType = c.layoutType;
        expectPoints(plate.GetMBPnts(line, 10), c.expected);
    }
    EXPECT_EQ(line[1].x, 1000.0);
    EXPECT_EQ(plate.layoutType, 0);

    // The loop ended with layout type 0, which would cancel every offset below.
    plate.layoutType = 1;
    // Collinear points move along the common normal.
    expectPoints(plate.GetMBPnts({{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}}, 5), {{0, 5}, {500, 5}, {1000, 5}});
    // No segment: nothing.
    EXPECT_TRUE(plate.GetMBPnts({}, 5).empty());
    EXPECT_TRUE(plate.GetMBPnts({{1, 2, 0}}, 5).empty());
    // A turn back and a repeated point give the offset start point, never a
    // division by zero.
    const Points back = plate.GetMBPnts({{0, 0, 0}, {100, 0, 0}, {0, 0, 0}}, 5);
    // Left of travel flips at the turn: going right it is y = 5, going back it is y = -5. The two
    // offset lines are parallel and never meet, so the corner takes the start of the second one,
    // (100, -5).
    expectPoints(back, {{0, 5}, {100, -5}, {0, -5}});
    const Points repeated = plate.GetMBPnts({{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 5);
    // The repeated point makes a segment of zero length; only the point count and finite
    // coordinates are required, not exact positions.
    ASSERT_EQ(repeated.size(), 4u);
    for (const Vec3d& p : repeated)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(SortPoint, Orientation)
{
    Points ccw = square(true);
    sortPoint(ccw);
    expectPoints(ccw, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Points cw = square(false);
    sortPoint(cw);
    // The list is reversed in place, so the former last point (10, 0) now comes first.
    expectPoints(cw, {{10, 0}, {10, 10}, {0, 10}, {0, 0}});

    // Fewer than three distinct points count as not counter-clockwise.
    Points twoDistinct{{0, 0, 0}, {5, 5, 0}, {5 + 1e-9, 5, 0}};
    sortPoint(twoDistinct);
    // The last two points differ by 1e-9, within tolerance, so they count as one and the list is
    // reversed. The list of only two points below stays as it was.
    EXPECT_EQ(twoDistinct[0].x, 5 + 1e-9);
    Points two{{0, 0, 0}, {1, 0, 0}};
    sortPoint(two);
    EXPECT_EQ(two[0].x, 0.0);

    // Listed from the middle of its vertical rightmost edge, a counter-clockwise
    // polygon is judged past that edge and stays.
    Points edge{{10, 5, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}};
    sortPoint(edge);
    // The first point lies between (10, 0) and (10, 10), so there is no turn at it to judge by. A
    // reversal would put (10, 0) first and give y = 0.
    EXPECT_EQ(edge[0].y, 5.0);
    EXPECT_EQ(edge[1].y, 10.0);
    EXPECT_TRUE(tolEqual(1, 1 + 1e-9, getTolerance()));
}
