/*
 * Tests how a KQ4Model passes to JSON and back, and what its builder, lookup and clearing methods
 * leave behind. The JSON tests mostly write a default or sample model with toJson, change a value
 * in the result and read it through modelFrom, checking either the model that comes back or the
 * error's id. Plain Chinese literals are code page 936, the form the model holds, and u8 literals
 * are UTF-8, the form the JSON holds, so comparing against one or the other shows on which side a
 * text was converted. The last test covers Reportdata by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tests/JsonTestSupport.h"
#include "project/KQ4Model.h"
#include "project/tests/ProjectTestSupport.h"
#include "sections/RegionSection.h"

using namespace Spanwork;
using jsontest::json;
using jsontest::jsonErrorId;
using jsontest::Keys;
using jsontest::keysOf;
using jsontest::toJson;

namespace {

// Compared as a whole with the keys of a written model, so a key added to or dropped from the
// writer must change here too.
const Keys modelKeys = {"sectionList",    "calcInfo",       "bridgeModel", "constructionList", "operation",
                        "earthquakeList", "knockList",      "generalInfo", "geologyInfo",      "drillHoleInfo",
                        "materialDefine", "pierInfo",       "name",        "steelbars",        "stiffeningribs",
                        "tendons",        "reportdata",     "calcMode"};

// Reads into a default model. An exception from from_json passes through, which is how the error
// tests get at its id and text.
KQ4Model modelFrom(const json& j)
{
    KQ4Model model;
    from_json(j, model);
    return model;
}

} // namespace

TEST(KQ4Model, DefaultWritesEveryKey)
{
    const json j = toJson(KQ4Model());
    EXPECT_EQ(keysOf(j), modelKeys);
    // Empty lists are written as empty arrays; leaving one out would make the file unreadable,
    // since reading requires the key.
    for (const char* list :
         {"sectionList", "constructionList", "earthquakeList", "steelbars", "stiffeningribs", "tendons"})
        EXPECT_EQ(j[list], json::array()) << list;
    EXPECT_EQ(j["calcInfo"], json::object());
    EXPECT_EQ(j["reportdata"], json({{"dataVec", json::array()}}));
    EXPECT_EQ(j["name"], "");
    EXPECT_EQ(j["calcMode"], "");
    // knockList is a single object that wraps its array, so its empty form differs from that of
    // the lists above.
    EXPECT_EQ(j["knockList"], json({{"pointLoads", json::array()}}));
}

TEST(KQ4Model, FilledModelRoundTripsItsParts)
{
    const KQ4Model filled = projecttest::sampleModel();
    const json written = toJson(filled);
    const KQ4Model back = jsontest::expectStableText(filled);
    // Each part comes back through its own conversion.
    for (const char* key : {"steelbars", "stiffeningribs", "tendons", "materialDefine", "pierInfo", "geologyInfo",
                            "drillHoleInfo", "constructionList", "operation", "earthquakeList", "bridgeModel",
                            "generalInfo"})
        EXPECT_EQ(toJson(back)[key], written[key]) << key;
    EXPECT_EQ(back.name, "主桥");
    EXPECT_EQ(back.calcMode, "施工阶段");
    ASSERT_EQ(back.constructionList.size(), 1u);
    EXPECT_EQ(back.constructionList[0].m_data_boundary_support.size(), 1u);
    EXPECT_EQ(back.constructionList[0].m_data_elastic_connection.size(), 1u);
    EXPECT_EQ(back.operation.m_vecPointLoad.size(), 1u);
    EXPECT_EQ(back.materialDefine.m_vecMaterialDefine.size(), 1u);
    // The JSON holds the name in UTF-8, while back.name above is in code page 936 again.
    EXPECT_EQ(written["name"], u8"主桥");
}

TEST(KQ4Model, SectionsReadAsNewSectionsInOrder)
{
    json j = toJson(projecttest::sampleModel());
    ASSERT_EQ(j["sectionList"].size(), 2u);
    // Made after the sample's sections and before the read, so an ID above this one shows that a
    // section took a new number while it was read. The second check below adds that the numbers
    // follow the order of the list.
    const int64_t before = Kq4Section().id;
    const KQ4Model back = modelFrom(j);
    ASSERT_EQ(back.sectionList.size(), 2u);
    EXPECT_EQ(back.sectionList[0].strTitle, "边梁");
    EXPECT_EQ(back.sectionList[1].strTitle, "中梁");
    EXPECT_EQ(back.sectionList[0].regionsTable.size(), 1u);
    EXPECT_GT(back.sectionList[0].id, before);
    EXPECT_GT(back.sectionList[1].id, back.sectionList[0].id);

    // null is accepted as an empty list, although the key itself must be there.
    j["sectionList"] = nullptr;
    EXPECT_TRUE(modelFrom(j).sectionList.empty());
}

TEST(KQ4Model, EveryKeyIsRequired)
{
    jsontest::expectEveryKeyRequired<KQ4Model>(toJson(projecttest::sampleModel()));
}

TEST(KQ4Model, ReadingOrderDecidesWhichKeyAnErrorNames)
{
    json j = toJson(KQ4Model());
    // Three keys are missing at once and the error names calcInfo, so calcInfo is read before name
    // and bridgeModel. Reordering the reads would change the message a user sees for such a file.
    j.erase("calcInfo");
    j.erase("name");
    j.erase("bridgeModel");
    try {
        modelFrom(j);
        FAIL() << "no error";
    } catch (const json::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "[json.exception.out_of_range.403] key 'calcInfo' not found at calcInfo");
    }
    // A value that is not an object: the looked-up keys raise 304, the
    // unchecked ones 305.
    EXPECT_EQ(jsonErrorId([] { modelFrom(json::array()); }), 304);
    json noName = toJson(KQ4Model());
    // A key that is present with the wrong type gives 302, where a missing key gives 403 as above.
    noName["name"] = 7;
    EXPECT_EQ(jsonErrorId([&] { modelFrom(noName); }), 302);
}

TEST(KQ4Model, ListsThatAreNoArraysReadAsEmpty)
{
    json j = toJson(projecttest::sampleModel());
    // sectionList is not in this loop: a number there raises a type error instead of reading as
    // empty.
    for (const char* list : {"constructionList", "earthquakeList", "steelbars", "stiffeningribs", "tendons"})
        j[list] = 5;
    j["reportdata"]["dataVec"] = "none";
    const KQ4Model back = modelFrom(j);
    EXPECT_TRUE(back.constructionList.empty());
    EXPECT_TRUE(back.earthquakeList.empty());
    EXPECT_TRUE(back.steelbars.empty());
    EXPECT_TRUE(back.stiffeningribs.empty());
    EXPECT_TRUE(back.tendons.empty());
    EXPECT_TRUE(back.reportdata.dataVec.empty());
}

TEST(KQ4Model, CalcInfoIsConvertedBothWays)
{
    KQ4Model model;
    model.calcInfo["荷载"] = "汽车";
    // A value already in UTF-8 is written unchanged and still comes back in code page 936, as the
    // last check on back shows.
    model.calcInfo["mode"] = u8"空间";
    const json j = toJson(model);
    EXPECT_EQ(j["calcInfo"], json({{u8"荷载", u8"汽车"}, {"mode", u8"空间"}}));
    const KQ4Model back = modelFrom(j);
    EXPECT_EQ(back.calcInfo.at("荷载"), "汽车");
    EXPECT_EQ(back.calcInfo.at("mode"), "空间");

    // The code page 936 key sorts before its UTF-8 twin, so the twin's value wins.
    KQ4Model twins;
    twins.calcInfo["截面"] = "gbk";
    twins.calcInfo[u8"截面"] = "utf8";
    // Two entries of the map become one key in the JSON, so a model holding both spellings does
    // not come back with both.
    EXPECT_EQ(toJson(twins)["calcInfo"], json({{u8"截面", "utf8"}}));
}

TEST(KQ4Model, CalcInfoMustBeAnObjectOfStrings)
{
    // The last value pairs a good entry with a null one: a single entry that is no string is
    // enough to refuse the whole object.
    for (const json& bad : {json::array(), json(3), json({{"a", 1}}), json({{"a", "x"}, {"b", nullptr}})}) {
        json j = toJson(KQ4Model());
        j["calcInfo"] = bad;
        EXPECT_EQ(jsonErrorId([&] { modelFrom(j); }), 302) << bad.dump();
    }
}

TEST(KQ4Model, BuildersReplaceOrAppend)
{
    KQ4Model model("桥");
    EXPECT_EQ(model.name, "桥");

    KnockAnalysisJsonInterface first, second;
    first.addPointLoad(PointLoad("撞击1", "力", "整体坐标"));
    second.addPointLoad(PointLoad("撞击2", "力", "整体坐标"));
    second.addPointLoad(PointLoad("撞击3", "力", "整体坐标"));
    // The second call replaces the first analysis: one load and then two leave two, not three,
    // starting with the second analysis's own first load.
    model.addKnockAnalysis(first);
    model.addKnockAnalysis(second);
    ASSERT_EQ(model.knockList.pointLoads.size(), 2u);
    EXPECT_EQ(model.knockList.pointLoads[0].name, "撞击2");

    // Constructions are appended in the order of the calls, in contrast to the knock analysis.
    model.addConstruction(ConstructionJsonInterface("阶段1"));
    model.addConstruction(ConstructionJsonInterface("阶段2"));
    ASSERT_EQ(model.constructionList.size(), 2u);
    EXPECT_EQ(model.constructionList[1].name, "阶段2");

    model.addMatDefine(MaterialDefine("C50", "混凝土", "C50"));
    // A second definition named C50 adds no entry and does not change the first: three calls leave
    // two definitions, and the one at index 0 keeps the code name C50.
    model.addMatDefine(MaterialDefine("C50", "混凝土", "C40"));
    model.addMatDefine(MaterialDefine("HRB400", "钢筋", "HRB400"));
    ASSERT_EQ(model.materialDefine.m_vecMaterialDefine.size(), 2u);
    EXPECT_EQ(model.materialDefine.m_vecMaterialDefine[0].m_strCodeName, "C50");

    Reportdata report;
    report.dataVec.push_back({"a.docx", "主梁"});
    model.addReport(report);
    // Adding the same report again leaves one entry, not two.
    model.addReport(report);
    EXPECT_EQ(model.reportdata.dataVec.size(), 1u);
}

TEST(KQ4Model, GetSectionFindsTheFirstOfTheTitle)
{
    KQ4Model model;
    model.addSection(Kq4Section("边梁"));
    model.addSection(Kq4Section("中梁"));
    model.addSection(Kq4Section("中梁"));
    // Comparing addresses tells the two sections of this title apart, which comparing titles could
    // not. It also shows that the pointer leads into the model's own list and is no copy.
    EXPECT_EQ(model.getSection("中梁"), &model.sectionList[1]);
    EXPECT_EQ(model.getSection("边梁"), &model.sectionList[0]);
    EXPECT_EQ(model.getSection(u8"边梁"), &model.sectionList[0]); // the same text in UTF-8
    // The whole title must match; its first character alone finds nothing.
    EXPECT_EQ(model.getSection(u8"边"), nullptr);
    EXPECT_EQ(model.getSection(""), nullptr);
}

TEST(KQ4Model, ClearEmptiesSectionsOfOneCopyOnly)
{
    Kq4Section section("边梁");
    section.addSec(new RegionSection());
    section.addSec(RegionSection());
    KQ4Model model;
    model.addSection(section);
    model.addSection(Kq4Section("中梁"));
    const int64_t id = model.sectionList[0].id;

    // Copying a model shares the section parts instead of duplicating them, so clearing one model
    // must let go of its own references without emptying the parts the other still uses.
    KQ4Model copy = model;
    model.clear();
    ASSERT_EQ(model.sectionList.size(), 2u);
    // clear keeps the sections themselves, with their titles and IDs, and empties their
    // regionsTable.
    EXPECT_EQ(model.sectionList[0].strTitle, "边梁");
    EXPECT_EQ(model.sectionList[0].id, id);
    EXPECT_TRUE(model.sectionList[0].regionsTable.empty());
    // The copy (and the caller's section) keep the shared parts.
    ASSERT_EQ(copy.sectionList[0].regionsTable.size(), section.regionsTable.size());
    EXPECT_FALSE(copy.sectionList[0].regionsTable.empty());
    EXPECT_EQ(copy.sectionList[0].regionsTable[0], section.regionsTable[0]);
    // Drops the caller's references. A count of 1 afterwards means the copy is the last owner and
    // the cleared model holds none.
    section = Kq4Section();
    EXPECT_EQ(copy.sectionList[0].regionsTable[0].use_count(), 1);
}

TEST(Reportdata, KeysConversionsAndRequiredKeys)
{
    Reportdata report;
    report.dataVec.push_back({"模板/桥.docx", "主梁"});
    const json j = toJson(report);
    const json expected = {{"ComponentName", u8"主梁"}, {"templatePath", u8"模板/桥.docx"}};
    EXPECT_EQ(j, json({{"dataVec", json::array({expected})}}));
    Reportdata back;
    from_json(j, back);
    ASSERT_EQ(back.dataVec.size(), 1u);
    EXPECT_EQ(back.dataVec[0].templatePath, "模板/桥.docx");
    EXPECT_EQ(back.dataVec[0].ComponentName, "主梁");

    jsontest::expectEveryKeyRequired<Reportdata>(j);
    // One entry taken out of the list, so that the two keys of Rpdata are checked apart from
    // dataVec.
    jsontest::expectEveryKeyRequired<Rpdata>(j["dataVec"][0]);
    // Unchecked reads: a value that is not an object is 305.
    Rpdata entry;
    EXPECT_EQ(jsonErrorId([&] { from_json(json::array(), entry); }), 305);
    EXPECT_EQ(jsonErrorId([&] { from_json(json::array(), back); }), 305);
}
