/*
 * Tests ParamData: its builders, the keys and value types of its JSON, and what the reader does
 * with incomplete input. The JSON is reduced to a map from key to type letter, so that a missing
 * key, an extra key and a changed type show in a single comparison. The reader assigns member by
 * member and stops at the first scalar it cannot read, so a failed read leaves an object that is
 * partly changed. Lists are treated more loosely than scalars and may be missing.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/tests/JsonTestSupport.h"
#include "sections/ParamData.h"
#include "sections/tests/PartTestSupport.h"

using namespace parttest;
using jsontest::jsonErrorId;

TEST(ParamData, ConstructorsAndBuilders)
{
    const ParamData named("H", 1800.0, "梁高");
    EXPECT_EQ(named.strTitle, "H");
    EXPECT_EQ(named.defaultValue, 1800.0);
    EXPECT_EQ(named.strRemark, "梁高");
    EXPECT_EQ(named.dScale, 1.0);
    EXPECT_TRUE(named.controlPointTable.empty());

    ParamData data;
    // The short form fills in the type 直线 and leaves strX empty; the longer call below overrides
    // both.
    data.addControlPoint(0.0, 1.5);
    data.addControlPoint(10.0, 2.5, "L/2", "圆弧", "3000");
    ASSERT_EQ(data.controlPointTable.size(), 2u);
    EXPECT_EQ(data.controlPointTable[0].strType, "直线");
    EXPECT_EQ(data.controlPointTable[0].strX, "");
    EXPECT_EQ(data.controlPointTable[1].strX, "L/2");
    EXPECT_EQ(data.controlPointTable[1].strType, "圆弧");
    EXPECT_EQ(data.controlPointTable[1].strFunction, "3000");
    EXPECT_EQ(ParamPoint().strType, "直线");

    // addPoint appends a triple each time.
    data.addPoint(1.0, 2.0, data.startPt);
    EXPECT_EQ(data.startPt, (std::vector<double>{1.0, 2.0, 0.0}));
    // The list is flat: point i starts at index 3 * i, and its z is 0.
    data.addPoint(3.0, 4.0, data.startPt);
    EXPECT_EQ(data.startPt, (std::vector<double>{1.0, 2.0, 0.0, 3.0, 4.0, 0.0}));

    // ParamInit sets its eleven members only.
    ParamData dim;
    // These members are not arguments of ParamInit. Setting them beforehand shows that the call
    // leaves them alone instead of resetting the object.
    dim.strLeftSection = "左";
    dim.strRightSection = "右";
    dim.strLeftRegionR = "R";
    dim.leftLinkageR = true;
    dim.endPt = {1.0, 1.0, 0.0};
    dim.ParamInit("B", "宽", 2.0, "水平", true, "顶板", 3, true, "底板", 4, 50.0);
    EXPECT_EQ(dim.strTitle, "B");
    EXPECT_EQ(dim.strRemark, "宽");
    EXPECT_EQ(dim.defaultValue, 2.0);
    EXPECT_EQ(dim.strDimType, "水平");
    EXPECT_TRUE(dim.leftLinkage);
    EXPECT_EQ(dim.strLeftRegion, "顶板");
    EXPECT_EQ(dim.leftPtIndex, 3);
    EXPECT_TRUE(dim.rightLinkage);
    EXPECT_EQ(dim.strRightRegion, "底板");
    EXPECT_EQ(dim.rightPtIndex, 4);
    EXPECT_EQ(dim.dOffset, 50.0);
    EXPECT_EQ(dim.strLeftSection, "左");
    EXPECT_EQ(dim.strRightSection, "右");
    EXPECT_EQ(dim.strLeftRegionR, "R");
    EXPECT_TRUE(dim.leftLinkageR);
    EXPECT_EQ(dim.endPt.size(), 3u);
}

TEST(ParamData, JsonKeysAndConversions)
{
    // controlPointTable is absent because the writer leaves it out when empty, while empty startPt
    // and endPt are written as []. The letter 'n' demands a floating number, so a whole value such
    // as 1.0 must not be written as an integer.
    const Kinds dataKinds{{"strTitle", 's'},        {"strRemark", 's'},       {"defaultValue", 'n'},
                          {"dScale", 'n'},          {"strDimType", 's'},      {"leftLinkage", 'b'},
                          {"strLeftSection", 's'},  {"strLeftRegion", 's'},   {"leftPtIndex", 'i'},
                          {"leftLinkageR", 'b'},    {"strLeftSectionR", 's'}, {"strLeftRegionR", 's'},
                          {"leftPtIndexR", 'i'},    {"rightLinkage", 'b'},    {"strRightSection", 's'},
                          {"strRightRegion", 's'},  {"rightPtIndex", 'i'},    {"dOffset", 'n'},
                          {"startPt", 'a'},         {"endPt", 'a'}};
    const json empty = writeRecord(ParamData());
    EXPECT_EQ(kindsOf(empty), dataKinds);
    EXPECT_EQ(empty["startPt"], json::array());
    EXPECT_EQ(empty["endPt"], json::array());
    EXPECT_TRUE(readRecord<ParamData>(empty).controlPointTable.empty());

    ParamData data("宽度", 2.5, "说明");
    data.strDimType = "竖向";
    data.strLeftSection = "截面A";
    data.strLeftRegion = "区域";
    data.strLeftSectionR = "截面B";
    data.strLeftRegionR = "区域R";
    data.strRightSection = "截面C";
    data.strRightRegion = "区域C";
    data.leftPtIndex = 2;
    data.leftPtIndexR = -1;
    data.rightPtIndex = 7;
    data.dOffset = 12.5;
    data.addPoint(1.0, 2.0, data.startPt);
    data.addPoint(3.0, 4.0, data.endPt);
    data.addControlPoint(0.0, 1.0);
    data.addControlPoint(5.0, 2.0, "支点", "函数", "x*2");
    const json j = writeRecord(data);
    // With control points present, the one extra key is controlPointTable.
    Kinds withPoints = dataKinds;
    withPoints["controlPointTable"] = 'a';
    EXPECT_EQ(kindsOf(j), withPoints);
    EXPECT_EQ(j["startPt"].dump(), "[1.0,2.0,0.0]");
    EXPECT_EQ(j["endPt"].dump(), "[3.0,4.0,0.0]");

    // Held texts keep their bytes; the others are written as UTF-8.
    EXPECT_EQ(j["strTitle"], std::string("宽度"));
    EXPECT_EQ(j["strDimType"], std::string("竖向"));
    EXPECT_EQ(j["strRemark"], u8"说明");
    // These six are compared with u8 literals because the writer converts them, unlike strTitle
    // and strDimType above.
    const std::pair<const char*, const char*> converted[] = {
        {"strLeftSection", u8"截面A"},  {"strLeftRegion", u8"区域"},   {"strLeftSectionR", u8"截面B"},
        {"strLeftRegionR", u8"区域R"}, {"strRightSection", u8"截面C"}, {"strRightRegion", u8"区域C"}};
    for (const auto& [key, utf8] : converted)
        EXPECT_EQ(j[key], utf8) << key;
    const json point = j["controlPointTable"][1];
    EXPECT_EQ(kindsOf(point), (Kinds{{"x", 'n'}, {"y", 'n'}, {"strX", 's'}, {"strType", 's'}, {"strFunction", 's'}}));
    EXPECT_EQ(point["strType"], u8"函数");
    EXPECT_EQ(point["strX"], std::string("支点"));
    EXPECT_EQ(j["controlPointTable"][0]["strType"], u8"直线");

    const ParamData back = readRecord<ParamData>(j);
    EXPECT_EQ(writeRecord(back), j);
    // Reading undoes the conversion, so the member matches the plain literal again, not the UTF-8
    // text.
    EXPECT_EQ(back.strRemark, "说明");
    EXPECT_EQ(back.controlPointTable[1].strType, "函数");
    EXPECT_EQ(back.controlPointTable[1].strX, "支点");
}

TEST(ParamData, ReaderFailsOnMissingScalarsAndRefillsLists)
{
    ParamData data("H", 1.0, "");
    // An empty control point list would not be written, and the checks on single control points at
    // the end need an entry to alter.
    data.addControlPoint(0.0, 1.0);
    const json j = writeRecord(data);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_array())
            continue;
        // The key is erased from a fresh copy, which keeps the iterator over j valid and limits
        // each case to one missing key.
        json copy = j;
        copy.erase(it.key());
        // A missing scalar is reported as a type error (302), not as a missing key (403).
        EXPECT_EQ(jsonErrorId([&] { readRecord<ParamData>(copy); }), 302) << it.key();
    }
    // Members read before the failing key keep their new values.
    json noOffset = j;
    noOffset.erase("dOffset");
    // The 9 differs from the value in j, so finding it afterwards shows that rightPtIndex was read
    // before dOffset failed.
    noOffset["rightPtIndex"] = 9;
    ParamData partly;
    EXPECT_EQ(jsonErrorId([&] { partly.fromJson(noOffset); }), 302);
    EXPECT_EQ(partly.strTitle, "H");
    EXPECT_EQ(partly.rightPtIndex, 9);

    // Lists are replaced; missing or null ones read as empty.
    ParamData held;
    // The old entries are all 9, so one that survived the read would be easy to tell from the new
    // data.
    held.addPoint(9.0, 9.0, held.startPt);
    held.addPoint(9.0, 9.0, held.endPt);
    held.addControlPoint(9.0, 9.0);
    json lists = j;
    lists.erase("startPt");
    lists["endPt"] = nullptr;
    held.fromJson(lists);
    EXPECT_TRUE(held.startPt.empty());
    EXPECT_TRUE(held.endPt.empty());
    // A size of 1 and x = 0 show that the old control point was replaced, not added to.
    ASSERT_EQ(held.controlPointTable.size(), 1u);
    EXPECT_EQ(held.controlPointTable[0].x, 0.0);

    // A control point needs all five keys.
    for (const char* key : {"x", "y", "strX", "strType", "strFunction"}) {
        json copy = j;
        copy["controlPointTable"][0].erase(key);
        // One incomplete control point makes the whole read fail; it is not skipped.
        EXPECT_EQ(jsonErrorId([&] { readRecord<ParamData>(copy); }), 302) << key;
    }
}
