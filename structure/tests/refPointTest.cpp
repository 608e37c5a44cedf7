/*
 * Checks how reinforcement objects turn into JSON and back, first through rules shared by the
 * classes and then through cases specific to refPoint. The shared tests receive a ClassCase, whose
 * stored functions write a default object or read JSON into a fresh one and write it again, so
 * they never name a concrete type. The refPoint tests build points directly or through the bar and
 * tendon builders, then compare fields, JSON text or the error raised by reading. Most comparisons
 * go through toJson, so a field that is not written would escape them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/IDManager.h"
#include "core/JsonFile.h"
#include "structure/SteelBar.h"
#include "structure/Tendon.h"
#include "structure/refPoint.h"
#include "structure/tests/refPointTestSupport.h"

using namespace Spanwork;
using namespace reinforcement_test;

// The conventions of all reinforcement classes; each test file instantiates
// these for its own classes.

TEST_P(ReinforcementJson, DefaultObjectWritesExactlyTheKeysKindsAndDefaults)
{
    const ClassCase& c = GetParam();
    const int64_t idBefore = KQSW_IDManager::maxID;
    const json j = c.writeDefault();
    // Text is compared because nlohmann's == treats 0 and 0.0 as equal, while dump() tells an
    // integer from a floating value.
    EXPECT_EQ(j.dump(), c.expectedDefault);
    EXPECT_EQ(c.reread(j).dump(), c.expectedDefault);
    EXPECT_EQ(KQSW_IDManager::maxID, idBefore) << "no reinforcement class draws an ID";
}

TEST_P(ReinforcementJson, ListValuesThatAreNotArraysReadAsEmptyAndUnknownKeysAreIgnored)
{
    const ClassCase& c = GetParam();
    const json full = c.writeDefault();
    for (const auto& entry : full.items()) {
        if (!entry.value().is_array())
            continue;
        // The last value, json(), is null. A default object whose class writes no arrays skips
        // this loop entirely, as refPoint does.
        for (const json& odd : {json(5), json("x"), json::object(), json()}) {
            json j = full;
            j[entry.key()] = odd;
            EXPECT_EQ(c.reread(j), full) << entry.key() << " = " << odd.dump();
        }
    }
    json extra = full;
    extra["zz_unknown"] = 1;
    EXPECT_EQ(c.reread(extra), full);
}

TEST_P(ReinforcementJson, WritesIntoTheGivenValueKeepingForeignKeys)
{
    const ClassCase& c = GetParam();
    const json full = c.writeDefault();
    json j = {{"zz_keep", 7}};
    // Every known key starts as a string, so a writer that appended to an existing value or kept
    // it would fail the comparison below.
    for (const auto& entry : full.items())
        j[entry.key()] = "stale";
    c.writeDefaultInto(j);
    EXPECT_EQ(j.at("zz_keep"), 7);
    j.erase("zz_keep");
    EXPECT_EQ(j, full);
}

// The expected text lists its keys alphabetically because nlohmann::json sorts object keys. The
// name passed to classCase also becomes the test's suffix through nameOf, so it must be unique
// within the suite and a valid test name.
INSTANTIATE_TEST_SUITE_P(refPoint, ReinforcementJson,
                         testing::Values(classCase<refPoint>(
                             "refPoint", R"({"m_bRMode":0,"m_dRadius":0.0,"m_xOffset":0.0,"m_xRefLine":"",)"
                                         R"("m_yOffset":0.0,"m_yRefLine":""})")),
                         nameOf);

TEST(refPoint, IsPolymorphicWithoutVirtualDestructor)
{
    static_assert(std::is_polymorphic_v<refPoint>);
    // Without a virtual destructor, deleting a derived object through a refPoint pointer is
    // undefined behaviour, so derived points must be destroyed as their own type.
    static_assert(!std::has_virtual_destructor_v<refPoint>);
    static_assert(std::is_copy_constructible_v<refPoint> && std::is_copy_assignable_v<refPoint>);
}

namespace {

// A point whose writer adds a key: shows the free functions call through the
// virtual slots.
struct TaggedPoint : refPoint {
    void toJson(json& j) const override
    {
        refPoint::toJson(j);
        j["tag"] = "written";
    }
    void fromJson(const json& j) override
    {
        refPoint::fromJson(j);
        read = true;
    }
    bool read = false;
};

} // namespace

TEST(refPoint, FreeFunctionsGoThroughTheVirtualOperations)
{
    TaggedPoint tagged;
    // The static type is the base here, so "tag" can appear only if to_json dispatches to the
    // override.
    const refPoint& point = tagged;
    json j;
    to_json(j, point);
    EXPECT_EQ(j.at("tag"), "written");
    from_json(j, static_cast<refPoint&>(tagged));
    EXPECT_TRUE(tagged.read);
}

TEST(refPoint, BarAndTendonBuildersTakeModeAndRadiusInOppositeOrders)
{
    struct Case {
        int mode;
        double radius;
    };
    // Int and double convert into each other silently, so swapped arguments would still compile.
    // The unequal pairs expose this: with mode 1 and radius 6.5 swapped, the point would hold mode
    // 6 and radius 1.0.
    for (const Case& c : {Case{0, 0.0}, Case{0, 120.0}, Case{1, 6.5}}) {
        steelBarItem bar;
        bar.addRefPoint("左端线", "顶缘线", 0, -50, c.mode, c.radius);
        tendonItem tendon;
        tendon.addRefPoint("左端线", "顶缘线", 0, -50, c.radius, c.mode);
        tendonPW curve;
        curve.addRefPoint("左端线", "顶缘线", 0, -50, c.radius, c.mode);

        ASSERT_EQ(bar.m_points.size(), 1u);
        const refPoint& p = bar.m_points[0];
        EXPECT_EQ(p.m_xRefLine, "左端线");
        EXPECT_EQ(p.m_yRefLine, "顶缘线");
        EXPECT_EQ(p.m_xOffset, 0.0);
        EXPECT_EQ(p.m_yOffset, -50.0);
        EXPECT_EQ(p.m_bRMode, c.mode);
        EXPECT_EQ(p.m_dRadius, c.radius);
        ASSERT_EQ(tendon.m_points.size(), 1u);
        ASSERT_EQ(curve.m_points.size(), 1u);
        EXPECT_EQ(written(tendon.m_points[0]), written(p));
        EXPECT_EQ(written(curve.m_points[0]), written(p));
    }
}

TEST(refPoint, WritesUtf8AndReadsBackTheLocalCodePage)
{
    steelBarItem bar;
    bar.addRefPoint("左端线", "顶缘线", 0, -50, 0, 0);
    const json j = bar.m_points[0];
    // The u8 prefix fixes the expected bytes as UTF-8, whatever encoding the compiler uses for the
    // plain literals passed to the builder.
    EXPECT_EQ(j.dump(), u8R"({"m_bRMode":0,"m_dRadius":0.0,"m_xOffset":0.0,"m_xRefLine":"左端线",)"
                        u8R"("m_yOffset":-50.0,"m_yRefLine":"顶缘线"})");
    const refPoint back = j.get<refPoint>();
    EXPECT_EQ(back.m_xRefLine, "左端线");
    EXPECT_EQ(back.m_yRefLine, "顶缘线");
    EXPECT_EQ(written(back), j);
}

TEST(refPoint, ReadsItsKeysInTheGivenOrder)
{
    steelBarItem bar;
    bar.addRefPoint("D1", "底缘线", 120, 150, 0, 800);
    const json full = written(bar.m_points[0]);
    const std::vector<std::string> order = {"m_xRefLine", "m_yRefLine", "m_xOffset",
                                            "m_yOffset",  "m_bRMode",   "m_dRadius"};
    // The expected text stays empty because only reread is used from this case.
    const ClassCase c = classCase<refPoint>("refPoint", "");
    json partial = json::object();
    for (const std::string& key : order) {
        // The object grows by one key per pass, so the error must name the first key still absent.
        // The empty object reports m_xRefLine; once that is added, m_yRefLine is reported, and so
        // on. Changing the read order in fromJson breaks this test.
        EXPECT_EQ(readError(c, partial), "403 [json.exception.out_of_range.403] key '" + key + "' not found at " + key);
        partial[key] = full.at(key);
    }
    EXPECT_EQ(c.reread(partial), full);
}

TEST(refPoint, NumbersConvertBetweenIntegerAndFloatingKinds)
{
    steelBarItem bar;
    bar.addRefPoint("左端线", "顶缘线", 0, 0, 0, 0);
    json j = written(bar.m_points[0]);
    j["m_bRMode"] = 1.0;
    j["m_xOffset"] = 12;
    const refPoint p = j.get<refPoint>();
    EXPECT_EQ(p.m_bRMode, 1);
    EXPECT_EQ(p.m_xOffset, 12.0);
    const json again = p;
    EXPECT_EQ(again.at("m_bRMode").dump(), "1");
    EXPECT_EQ(again.at("m_xOffset").dump(), "12.0");
    // A fraction is refused rather than cut.
    j["m_bRMode"] = 1.7;
    // A plain nlohmann conversion to int would turn 1.7 into 1 without an error, so the reader
    // needs its own check.
    EXPECT_THROW((void)j.get<refPoint>(), json::type_error);
}

TEST(refPoint, NonFiniteNumberIsNotWritten)
{
    // By itself nlohmann's dump() writes NaN and infinity as null, losing the value silently; here
    // the attempt must end in an exception that names the key.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        refPoint p;
        p.m_dRadius = bad;
        try {
            (void)jsonFileText(written(p));
            ADD_FAILURE() << "written";
        } catch (const std::domain_error& e) {
            EXPECT_STREQ(e.what(), "non-finite number at m_dRadius cannot be written");
        }
    }
}

// Values of the wrong kind, across the reinforcement classes.
TEST(refPoint, ValuesOfTheWrongKindAreTypeErrors)
{
    struct Case {
        ClassCase target;
        const char* key;
        json value;
    };
    // The same key can need different kinds: m_nStretchBatch refuses a number in tendonLayoutItem
    // and a string in verticalTendonItem. Booleans and numbers are not interchangeable either, so
    // m_bFrame refuses 0 and 1, and m_bRMode refuses true.
    const std::vector<Case> cases = {
        {classCase<lengthwaysSteelBarItem>("lengthwaysSteelBarItem", ""), "m_bFrame", 0},
        {classCase<lengthwaysSteelBarItem>("lengthwaysSteelBarItem", ""), "m_bFrame", 1},
        {classCase<steelBarItem>("steelBarItem", ""), "m_bFrame", "false"},
        {classCase<tendonLayoutItem>("tendonLayoutItem", ""), "m_nStretchBatch", 1},
        {classCase<verticalTendonItem>("verticalTendonItem", ""), "m_nStretchBatch", "N"},
        {classCase<refPoint>("refPoint", ""), "m_xOffset", "12"},
        {classCase<refPoint>("refPoint", ""), "m_bRMode", true},
        {classCase<refPoint>("refPoint", ""), "m_xRefLine", 3},
        {classCase<stirrupSteelItem>("stirrupSteelItem", ""), "m_nLengthwaysCount", "25"},
        {classCase<tendonMaterial>("tendonMaterial", ""), "m_bExternal", false},
    };
    for (const Case& c : cases) {
        // Starting from a complete default object leaves the replaced value as the only possible
        // cause of an error.
        json j = c.target.writeDefault();
        j[c.key] = c.value;
        const std::string error = readError(c.target, j);
        // Error id 302 is nlohmann's type_error for a mismatched kind. If reading succeeds,
        // readError returns an empty string, whose substr(0, 4) is also empty, so the check fails
        // without throwing.
        EXPECT_EQ(error.substr(0, 4), "302 ") << c.target.name << " " << c.key << " = " << c.value.dump() << ": "
                                             << error;
    }
}
