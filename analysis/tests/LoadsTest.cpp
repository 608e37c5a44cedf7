/*
 * Checks linear and point loads, the ID-less load records gathered in LoadInfo, and
 * HForcePosition. Each type is filled, passed through expectStableText and compared member by
 * member, then tried with keys left out and, for some, with a value of the wrong type. LinearLoad
 * and PointLoad draw their IDs from one counter, so their construction order matters. Converted
 * texts are given in the local code page and become UTF-8 in the JSON; held texts keep their
 * bytes, so they must already be UTF-8 to be dumped.
 */
#include <gtest/gtest.h>

#include "analysis/HForcePosition.h"
#include "analysis/LoadInfo.h"
#include "analysis/Loads.h"
#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// Gives the text of a position with zero offsets, its keys in the sorted order that dump() uses.
// The arguments are pasted in without escaping, so they must not contain quotes or backslashes.
std::string positionJson(const char* component, const char* node, int type)
{
    return std::string(R"({"dX":0.0,"dY":0.0,"dZ":0.0,"m_component":")") + component + R"(","m_node":")" + node +
           R"(","type":)" + std::to_string(type) + "}";
}

} // namespace

TEST(LinearLoad, ArgumentsIdsAndForm)
{
    // The name is passed as UTF-8 here, yet after the read below it is expected in the local code
    // page.
    const LinearLoad first(u8"二期恒载", "Fz", "结构重力及附加重力", "整体坐标系");
    EXPECT_EQ(first.direction, "Fz");
    EXPECT_EQ(first.type, "结构重力及附加重力");
    const LinearLoad second;
    const PointLoad third;
    const PointLoad fourth("P", "T", "C");
    // Linear and point loads share one number sequence, so these checks hold only while nothing
    // else is constructed in between.
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_EQ(third.id, first.id + 2);
    EXPECT_EQ(fourth.id, first.id + 3);
    // Copying keeps the ID and draws no new one.
    EXPECT_EQ(LinearLoad(first).id, first.id);

    LinearLoad load = first;
    load.setStartPostion("G1", "L", 0.5, 0, 0);
    load.setEndPosition("G1", "12", 0, 0, 0);
    load.setLoad(-10.5, -20);
    // The type follows from the node text: "L" gives 1 and the number "12" gives 0.
    EXPECT_EQ(load.startPos.type, 1);
    EXPECT_EQ(load.endPos.type, 0);
    const json j = toJson(load);
    EXPECT_EQ(j.at("direction"), "Fz");
    EXPECT_EQ(j.at("type"), u8"结构重力及附加重力");
    EXPECT_EQ(j.at("startPos").at("m_node"), "L");
    EXPECT_EQ(j.at("endLoad"), -20.0);

    // The ID survives a read although the counter has moved on.
    (void)drawID();
    const LinearLoad back = expectStableText(load);
    EXPECT_EQ(back.id, load.id);
    EXPECT_EQ(back.name, "二期恒载");
    expectEveryKeyRequired<LinearLoad>(j);

    // The direction is held: a code page 936 text cannot be written.
    load.direction = "竖向";
    // The json object accepts any bytes; the library checks for valid UTF-8 only when it dumps. So
    // dump() has to be inside the lambda for 316 to be caught.
    EXPECT_EQ(jsonErrorId([&] { (void)toJson(load).dump(); }), 316);
}

TEST(PointLoad, DefaultsAndForm)
{
    PointLoad load;
    EXPECT_EQ(toJson(load).dump(),
              R"({"coord":"","fx":0.0,"fy":0.0,"fz":0.0,"id":)" + std::to_string(load.id) +
                  R"(,"mx":0.0,"my":0.0,"mz":0.0,"name":"","position":)" + positionJson("", "", 0) +
                  R"(,"type":""})");

    // The assignment also takes over the ID of the new temporary, so load no longer has the number
    // checked above.
    load = PointLoad("吊重", "施工荷载", "整体坐标系");
    load.setPosition("G1", "D0", 1.5, 0, 0);
    load.setLoad(1, 2, -100, 4, 5, 6);
    const PointLoad back = expectStableText(load);
    EXPECT_EQ(back.id, load.id);
    EXPECT_EQ(back.coord, "整体坐标系");
    // "D0" contains a digit but is not a number, so it counts as a named node.
    EXPECT_EQ(back.position.type, 1);
    EXPECT_EQ(back.mz, 6.0);
    expectEveryKeyRequired<PointLoad>(toJson(load));

    json bad = toJson(load);
    // The text looks like a number but is not converted; a string in a number's place gives 302.
    bad["fz"] = "-100";
    EXPECT_EQ(jsonErrorId([&] { from_json(bad, load); }), 302);
}

TEST(LoadInfo, PushoverLoads)
{
    // Here position is a plain text, unlike the position object of PointLoad, and the record has
    // neither id nor name.
    EXPECT_EQ(toJson(ConcentratedLoadInfo()).dump(),
              R"({"coord":"","fx":0.0,"fy":0.0,"fz":0.0,"mx":0.0,"my":0.0,"mz":0.0,"position":""})");
    EXPECT_EQ(toJson(LinearLoadInfo()).dump(), R"({"coord":"","direction":"","endLoad":0.0,"endPos":)" +
                                                   positionJson("", "", 0) + R"(,"startLoad":0.0,"startPos":)" +
                                                   positionJson("", "", 0) + "}");
    EXPECT_EQ(toJson(LoadInfo()).dump(), R"({"linearLoad":[],"pointLoad":[]})");

    LoadInfo loads;
    ConcentratedLoadInfo point;
    point.position = "墩顶";
    point.coord = "整体坐标系";
    point.fx = 10;
    LinearLoadInfo linear;
    linear.direction = u8"X向";
    // UTF-8 like the direction, and expected back unchanged, whereas the coord of the point load
    // above is given in the local code page.
    linear.coord = u8"局部坐标系";
    linear.startPos.setData("P1", "1", 0, 0, 0);
    linear.endLoad = 3;
    // The same record may stand in the list twice, as it has no ID that would have to be unique.
    loads.pointLoad = {point, point};
    loads.linearLoad = {linear};
    const LoadInfo back = expectStableText(loads);
    ASSERT_EQ(back.pointLoad.size(), 2u);
    EXPECT_EQ(back.pointLoad[0].position, "墩顶");
    ASSERT_EQ(back.linearLoad.size(), 1u);
    EXPECT_EQ(back.linearLoad[0].direction, u8"X向"); // held
    EXPECT_EQ(back.linearLoad[0].coord, u8"局部坐标系");

    expectEveryKeyRequired<LoadInfo>(toJson(LoadInfo()));
    expectEveryKeyRequired<ConcentratedLoadInfo>(toJson(point));
    expectEveryKeyRequired<LinearLoadInfo>(toJson(linear));

    // A list that is not an array leaves the held list alone.
    LoadInfo kept = loads;
    // Null and an empty object raise no error, and the lists keep their two entries and one entry.
    from_json(json::parse(R"({"linearLoad":null,"pointLoad":{}})"), kept);
    EXPECT_EQ(kept.pointLoad.size(), 2u);
    EXPECT_EQ(kept.linearLoad.size(), 1u);
}

TEST(HForcePosition, HeldAndConvertedTexts)
{
    const HForcePosition empty;
    EXPECT_EQ(keysOf(toJson(empty)),
              (Keys{"m_strExpression", "m_strUserExpression", "component_name_", "component_id_", "segment_name_",
                    "segment_id_", "node_list_", "select_type_", "xdir_distance_", "ydir_distance_",
                    "zdir_distance_"}));
    // These three are numbers, 0 by default; the three distances further down are texts, so they
    // can hold words as well.
    for (const char* key : {"component_id_", "segment_id_", "select_type_"})
        EXPECT_EQ(toJson(empty).at(key), 0) << key;

    HForcePosition pos;
    pos.m_strExpression = "墩高/2";
    pos.m_strUserExpression = "H/2";
    pos.component_name_ = "桥墩1";
    pos.component_id_ = 7;
    // Held, so given as UTF-8, while component_name_ is given in the local code page and
    // converted.
    pos.segment_name_ = u8"段1";
    pos.segment_id_ = -2;
    pos.node_list_ = "1,2,3";
    pos.select_type_ = 1;
    pos.xdir_distance_ = "0.5";
    pos.ydir_distance_ = u8"左";
    pos.zdir_distance_ = "";
    const HForcePosition back = expectStableText(pos);
    EXPECT_EQ(back.m_strExpression, "墩高/2");
    EXPECT_EQ(back.component_name_, "桥墩1");
    EXPECT_EQ(back.segment_name_, u8"段1");
    EXPECT_EQ(back.ydir_distance_, u8"左");
    EXPECT_EQ(back.segment_id_, -2);
    expectEveryKeyRequired<HForcePosition>(toJson(pos));

    json bad = toJson(pos);
    bad["select_type_"] = "1";
    EXPECT_EQ(jsonErrorId([&] { from_json(bad, pos); }), 302);
}
