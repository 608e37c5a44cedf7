/*
 * Checks how buckling loads and the analysis that holds them take IDs, print themselves as
 * delimited text and pass through JSON. Reads are judged by the resulting object or by the JSON
 * exception number: 302 for a value of the wrong type, 403 for a missing key. The round trip also
 * counts IDs by calling drawID() before and after the read, so the second call is part of the
 * expected difference.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/BucklingAnalysis.h"
#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

TEST(BucklingLoads, ConstructorsAndIds)
{
    // Point and linear loads share one ID sequence, so the declaration order here fixes the
    // offsets 1, 2 and 3. Copying a load keeps its ID.
    const BucklingPointLoad a;
    const BucklingPointLoad b("P1", "");
    const BucklingLinearLoad c;
    const BucklingLinearLoad d("L1", "Fz");
    EXPECT_EQ(b.id, a.id + 1);
    EXPECT_EQ(c.id, a.id + 2);
    EXPECT_EQ(d.id, a.id + 3);
    EXPECT_EQ(BucklingPointLoad(a).id, a.id);
    EXPECT_EQ(toJson(a).at("coord"), u8"整体坐标系");
    // An empty string passed in stays empty; the default text applies only when the argument is
    // left out.
    EXPECT_EQ(toJson(b).at("coord"), "");
    EXPECT_EQ(d.direction, "Fz");
}

TEST(BucklingLoads, TextForms)
{
    BucklingPointLoad point("P", "整体坐标系");
    point.setPosition("左边梁", "5", 1.5, 0, 0);
    point.setLoad(0, 0, -100, 0, 0, -0.0);
    EXPECT_EQ(point.position.type, 0);
    EXPECT_EQ(point.getStr(), "`0|左边梁|5|1.5|0|0`0`0`-100`0`0`-0`整体坐标系~");

    point.setPosition("G", "D0", 0, 0, 0.1234567);
    const std::string text = point.getStr();
    EXPECT_EQ(text.substr(0, 3), "`1|");
    // Eight backticks: one before the position, six before the load components and one before the
    // coordinate system.
    EXPECT_EQ(std::count(text.begin(), text.end(), '`'), 8);

    BucklingLinearLoad linear("L", "");
    linear.setStartPostion("G1", "1", 0, 0, 0);
    linear.setEndPpsition("G1", "S2", 2.5, 0, 0);
    linear.setLoad(-10, 1.0000004);
    // 1.0000004 rounds to six decimals and loses its trailing zeros, giving 1.
    EXPECT_EQ(linear.getStr(), "~``0|G1|1|0|0|0`-10`1|G1|S2|2.5|0|0`1`");
    linear.direction = "Fz";
    EXPECT_EQ(linear.getStr().substr(0, 5), "~`Fz`");
}

TEST(BucklingAnalysis, FormAndRoundTrip)
{
    EXPECT_EQ(toJson(BucklingAnalysis()).dump(),
              R"({"gradientTemp":"","linearLoads":[],"modNumber":0,"pointLoads":[],"wholeTemp":""})");

    BucklingAnalysis analysis(6, "整体升温", "梯度升温");
    BucklingPointLoad point("集中力", "整体坐标系");
    point.setPosition("G1", "5", 0, 0, 0);
    point.setLoad(1, 2, 3, 4, 5, 6);
    BucklingLinearLoad linear("均布", u8"Fz");
    linear.setStartPostion("G1", "L", 0, 0, 0);
    linear.setEndPpsition("G1", "R", 0, 0, 0);
    linear.setLoad(-5, -6);
    analysis.addPointLoad(point);
    analysis.addlinearLoad(linear);

    // If this returns 10, the two loads draw 11 and 12 while being read, and the next call returns
    // 13. Their drawn IDs are then replaced by those in the file.
    const int64_t before = drawID();
    const BucklingAnalysis back = expectStableText(analysis);
    // One ID per element read, and none follows the file.
    EXPECT_EQ(drawID(), before + 3);
    EXPECT_EQ(back.modNumber, 6);
    EXPECT_EQ(back.wholeTemp, "整体升温");
    ASSERT_EQ(back.pointLoads.size(), 1u);
    EXPECT_EQ(back.pointLoads[0].id, point.id);
    EXPECT_EQ(back.pointLoads[0].getStr(), point.getStr());
    ASSERT_EQ(back.linearLoads.size(), 1u);
    EXPECT_EQ(back.linearLoads[0].id, linear.id);
    EXPECT_EQ(back.linearLoads[0].getStr(), linear.getStr());

    const json j = toJson(analysis);
    expectEveryKeyRequired<BucklingAnalysis>(j);
    expectEveryKeyRequired<BucklingPointLoad>(j.at("pointLoads").at(0));
    expectEveryKeyRequired<BucklingLinearLoad>(j.at("linearLoads").at(0));
}

TEST(BucklingAnalysis, ReadErrorsAndNonArrays)
{
    json file = toJson(BucklingAnalysis(2, "", ""));
    file["wholeTemp"] = 1;
    BucklingAnalysis target;
    EXPECT_EQ(jsonErrorId([&] { from_json(file, target); }), 302);

    file = toJson(BucklingAnalysis(2, "", ""));
    file["pointLoads"] = nullptr;
    file["linearLoads"] = json::object();
    BucklingAnalysis fresh;
    from_json(file, fresh);
    EXPECT_TRUE(fresh.pointLoads.empty());

    BucklingAnalysis held;
    held.addPointLoad(BucklingPointLoad());
    held.addlinearLoad(BucklingLinearLoad());
    // A list that is not an array is skipped without an error, so the old loads stay while
    // modNumber is still updated.
    from_json(file, held);
    EXPECT_EQ(held.modNumber, 2);
    EXPECT_EQ(held.pointLoads.size(), 1u);
    EXPECT_EQ(held.linearLoads.size(), 1u);

    json loadFile = toJson(BucklingPointLoad());
    loadFile["position"] = json::object();
    BucklingPointLoad load;
    EXPECT_EQ(jsonErrorId([&] { from_json(loadFile, load); }), 403);
    loadFile = toJson(BucklingPointLoad());
    loadFile["fx"] = true;
    EXPECT_EQ(jsonErrorId([&] { from_json(loadFile, load); }), 302);
}
