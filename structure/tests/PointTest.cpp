/*
 * Checks that Point keeps its type and factor through construction, set and JSON, and that
 * from_json rejects wrong kinds with the JSON library's type errors. Plain literals stand for code
 * page 936 text held in memory, u8 literals for the UTF-8 of the JSON side.
 */
#include <gtest/gtest.h>

#include "structure/Point.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(Point, ConstructorsAndSetKeepTypeAndFactor)
{
    const Point origin;
    EXPECT_EQ(origin.X, 0.0);
    EXPECT_EQ(origin.type, "直线");
    EXPECT_EQ(origin.factor, "");

    Point p(1.5, -2.0);
    EXPECT_EQ(p.Z, 0.0);
    EXPECT_EQ(p.type, "直线");

    p.type = "圆弧";
    p.factor = "5,0";
    p.set(1.0, 2.0, 3.0);
    // The two-argument form puts Z back to 0, so the 3.0 set just before must be gone.
    p.set(4.0, 5.0);
    EXPECT_EQ(p.X, 4.0);
    EXPECT_EQ(p.Y, 5.0);
    EXPECT_EQ(p.Z, 0.0);
    EXPECT_EQ(p.type, "圆弧");
    EXPECT_EQ(p.factor, "5,0");

    EXPECT_DOUBLE_EQ(Point(0, 0, 0).getDisTo(Point(1, 2, 2)), 3.0);
}

TEST(Point, JsonDefaultAndRoundTrip)
{
    EXPECT_EQ(toJson(Point())["type"], u8"直线");

    Point p(1.25, -3.5, 7.0);
    p.type = "悬链线";
    p.factor = u8"10.000000";
    const Point back = expectStableText(p);
    EXPECT_EQ(back.type, "悬链线"); // code page 936 again

    // A UTF-8 text set by a script comes back in code page 936.
    Point script;
    script.type = u8"圆弧";
    EXPECT_EQ(expectStableText(script).type, "圆弧");

    const Direct d = expectStableText(Direct(0.5, -1.0, 2.0));
    EXPECT_EQ(d.Y, -1.0);
}

TEST(Point, WrongKindsAreTypeErrors)
{
    json j = toJson(Point());
    j["X"] = "1";
    Point p;
    // 302 is the library's id for a value of the wrong kind, 305 for a string key used on a
    // non-object.
    EXPECT_EQ(jsonErrorId([&] { from_json(j, p); }), 302);
    EXPECT_EQ(jsonErrorId([&] { from_json(json::array(), p); }), 305);
}
