/*
 * Checks the JSON of a whole construction stage and of the knock analysis, which holds just point
 * loads. filledStage calls the builders with known values, and the tests then look at the stored
 * copies, the written keys, the round trip and the order in which the keys are read. That order
 * matters because a failed read leaves the stage partly filled. A last stage test repeats the
 * girder tool's calls and checks the order and number of the entries. IDs come from the objects
 * themselves, so they are compared with the originals and not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/KnockAnalysisJsonInterface.h"
#include "analysis/OperationJsonInterface.h"
#include "analysis/tests/LiveLoadTestSupport.h"
#include "core/tests/JsonTestSupport.h"

using namespace Spanwork;
using namespace jsontest;

namespace {

// Each call constructs a new load with its own ID, so two loads of the same name can still be told
// apart.
PointLoad pointLoad(const char* name)
{
    PointLoad load(name, "集中力", "整体坐标");
    load.setPosition("主梁", "5", 0.5, 0, 0);
    load.setLoad(0, 0, -100, 0, 0, 0);
    return load;
}

// Every builder called once or more, with texts in the local code page.
OperationJsonInterface filledStage()
{
    OperationJsonInterface stage;
    // Order of the arguments: duration, temperature rise, temperature drop, negative moment text.
    // The drop is stored with the sign it is given, here -20.5.
    stage.SetGeneralInfo(3650, 25, -20.5, "负弯矩区");
    LinearLoad linear("二期恒载", "Z", "恒载", "整体坐标");
    linear.setStartPostion("主梁", "1", 0, 0, 0);
    linear.setEndPosition("主梁", "9", 0, 0, 0);
    linear.setLoad(-30, -30);
    stage.addLinearLoad(linear);
    stage.addPointLoad(pointLoad("集中1"));
    ForcedDisplacement settlement("支座沉降0", "左边梁永久支座1");
    // The third number is dz, so this support moves by -0.01 along z.
    settlement.setData(0, 0, -0.01, 0, 0, 0);
    stage.addForcedDisplacement(settlement);
    stage.addGradientTemperature("梯度升温", "主梁", "公路15混凝土桥升温模式");
    stage.addVerticalLine(filledVertical());
    stage.addHorizontalLine(filledHorizontal());
    stage.addInfluenceSurface(girderToolSurface());
    stage.addReactionForce("反力1", {"支座1", "支座2"});
    // The empty support list is intended: it is written as null and has to come back empty.
    stage.addReactionForce("反力2", {});
    BucklingAnalysis buckling(6, "整体升温", "梯度升温");
    stage.setBuckling(buckling);
    // The number of modes is passed as a double but stored as the text "20".
    stage.setSelfShakeData(20.0, "恒载转质量");
    // The list gives component, node and then offsets; those left out count as 0. This one is
    // stored as 0|主梁|12|0|0|0, followed by the mass text.
    stage.addPointMass("3.2", {"主梁", "12"});
    // The first list is the start and the second the end, while the mass, passed first, is stored
    // last. The start has the offset 0.5 and becomes 0|主梁|1|0.5|0|0; the named node at the end
    // gives type 1.
    stage.addLinearMass("2.5", {"主梁", "1", "0.5"}, {"主梁", "跨中"});
    stage.setPreventInfo("规范法", "轴线1");
    // The third argument is split into support names. The comma directly before the semicolon adds
    // no empty name, so exactly two points result.
    stage.addPreventOverturn(PreventOverturn("倾覆1", "2", "支座1,;支座2"));
    return stage;
}

} // namespace

TEST(OperationJsonInterface, NewStageWritesFourteenKeys)
{
    // The modNumber of m_Bucking is a number and that of m_Vibration a text, so their defaults are
    // 0 and an empty string. Parsing and dumping removes the layout and sorts the keys, so the
    // order here is free.
    const json expected = json::parse(R"({
        "m_General": {"m_dDecreTemp": 0.0, "m_dIncreTemp": 0.0, "m_nCSDuration": 0, "m_negativeLoad": ""},
        "m_vecLinearLoad": [], "m_vecPointLoad": [], "m_vecForcedDisplace": [], "m_vecGradientTemperature": [],
        "m_vecZxLiveLoad": [], "m_vecHxLiveLoad": [], "m_vecInfluenceSurface": [], "m_vecConcurrentReaction": [],
        "m_Bucking": {"gradientTemp": "", "linearLoads": [], "modNumber": 0, "pointLoads": [], "wholeTemp": ""},
        "m_Vibration": {"loadToQuality": "", "modNumber": "", "pointLoad": [], "uniformLoad": []},
        "m_data_prevent_oveturns": [], "m_prevent_oveturn_method": "", "m_pavent_axisLine": ""})");
    const json j = toJson(OperationJsonInterface());
    EXPECT_EQ(j.size(), 14u);
    EXPECT_EQ(j.dump(), expected.dump());
    expectStableText(OperationJsonInterface());
}

TEST(OperationJsonInterface, BuildersStoreCopies)
{
    PointLoad load = pointLoad("集中1");
    BucklingAnalysis buckling(6, "整体升温", "梯度升温");
    std::vector<std::string> supports{"支座1"};
    OperationJsonInterface stage;
    stage.addPointLoad(load);
    stage.setBuckling(buckling);
    stage.addReactionForce("反力1", supports);
    // Changes the three sources after they were handed over; the stage must still show the old
    // values.
    load.name = "changed";
    buckling.modNumber = 1;
    supports.push_back("支座2");
    EXPECT_EQ(stage.m_vecPointLoad.at(0).name, "集中1");
    // The stored copy has the same ID as the original, so the two can be matched.
    EXPECT_EQ(stage.m_vecPointLoad.at(0).id, load.id);
    EXPECT_EQ(stage.m_Bucking.modNumber, 6);
    EXPECT_EQ(stage.m_vecConcurrentReaction.at(0).supports, std::vector<std::string>{"支座1"});

    const OperationJsonInterface s = filledStage();
    EXPECT_EQ(s.m_General.m_nCSDuration, 3650);
    EXPECT_EQ(s.m_General.m_dIncreTemp, 25.0);
    EXPECT_EQ(s.m_General.m_dDecreTemp, -20.5);
    EXPECT_EQ(s.m_General.m_negativeLoad, "负弯矩区");
    const GradientTemperature& gradient = s.m_vecGradientTemperature.at(0);
    EXPECT_EQ(gradient.name + "/" + gradient.component + "/" + gradient.temMode,
              "梯度升温/主梁/公路15混凝土桥升温模式");
    EXPECT_EQ(s.m_vecZxLiveLoad.at(0).name, "纵向影响线");   // vertical lines
    EXPECT_EQ(s.m_vecHxLiveLoad.at(0).name, "横向影响线");   // horizontal lines
    EXPECT_EQ(s.m_vecConcurrentReaction.size(), 2u);
    EXPECT_EQ(s.m_Vibration.modNumber, "20");
    EXPECT_EQ(s.m_Vibration.loadToQuality, "恒载转质量");
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro arguments at the commas inside the braces.
    EXPECT_EQ(s.m_Vibration.pointLoad, (std::vector<std::array<std::string, 2>>{{"0|主梁|12|0|0|0", "3.2"}}));
    EXPECT_EQ(s.m_Vibration.uniformLoad,
              (std::vector<std::array<std::string, 3>>{{"0|主梁|1|0.5|0|0", "1|主梁|跨中|0|0|0", "2.5"}}));
    EXPECT_EQ(s.m_prevent_oveturn_method, "规范法");
    EXPECT_EQ(s.m_pavent_axisLine, "轴线1");
    EXPECT_EQ(s.m_data_prevent_oveturns.at(0).point, (std::vector<std::string>{"支座1", "支座2"}));

    // The fraction is cut off towards zero, not rounded: 12.9 gives "12" and -3.7 gives "-3".
    for (const auto& mode : {std::make_pair(20.0, "20"), std::make_pair(12.9, "12"), std::make_pair(-3.7, "-3")}) {
        OperationJsonInterface shaking;
        shaking.setSelfShakeData(mode.first, "");
        EXPECT_EQ(toJson(shaking).at("m_Vibration").at("modNumber"), mode.second) << mode.first;
    }
}

TEST(OperationJsonInterface, FilledStageRoundTrips)
{
    OperationJsonInterface stage = filledStage();
    // Set directly, because setSelfShakeData produces only digits, which look the same in both
    // encodings.
    stage.m_Vibration.modNumber = u8"二十"; // held: the file's bytes come back
    const json j = toJson(stage);
    EXPECT_EQ(j.at("m_prevent_oveturn_method"), u8"规范法");
    EXPECT_EQ(j.at("m_vecForcedDisplace").at(0).at("support"), u8"左边梁永久支座1");
    // json() is null. An empty support list is written this way, while the stage's own empty lists
    // are written as [].
    EXPECT_EQ(j.at("m_vecConcurrentReaction").at(1).at("supports"), json());

    const OperationJsonInterface back = expectStableText(stage);
    EXPECT_EQ(back.m_Vibration.modNumber, u8"二十");
    EXPECT_EQ(back.m_vecInfluenceSurface.at(0).loadStep, "0.000000");
    EXPECT_EQ(back.m_vecInfluenceSurface.at(0).sidewalkWidth, "1.500000");
    EXPECT_EQ(back.m_vecZxLiveLoad.at(0).partialLoadD, u8"1,2;3");
    // Compared with the stage that was written, since a newly built one would have other IDs.
    EXPECT_EQ(back.m_vecForcedDisplace.at(0).id, stage.m_vecForcedDisplace.at(0).id);
    EXPECT_EQ(back.m_vecForcedDisplace.at(0).dz, -0.01);
    EXPECT_EQ(back.m_General.m_negativeLoad, "负弯矩区");
    EXPECT_EQ(back.m_pavent_axisLine, "轴线1");
    EXPECT_TRUE(back.m_vecConcurrentReaction.at(1).supports.empty());
    expectEveryKeyRequired<OperationJsonInterface>(j);

    // A read into a filled stage replaces its lists and tables.
    OperationJsonInterface again = stage;
    from_json(j, again);
    EXPECT_EQ(toJson(again).dump(), j.dump());

    // A list whose value is not an array keeps what it held.
    json odd = j;
    odd["m_vecPointLoad"] = "none";
    odd["m_vecInfluenceSurface"] = json::object();
    OperationJsonInterface kept = filledStage();
    // The second load makes the sizes differ: kept holds two point loads and the written stage
    // one, so a size of 2 shows that the list was left alone.
    kept.m_vecPointLoad.push_back(pointLoad("集中2"));
    from_json(odd, kept);
    EXPECT_EQ(kept.m_vecPointLoad.size(), 2u);
    EXPECT_EQ(kept.m_vecInfluenceSurface.size(), 1u);
}

// A missing key stops the read there: the keys before it in reading order
// have been read, the later ones not.
TEST(OperationJsonInterface, MissingKeyStopsInReadingOrder)
{
    using Probe = std::function<bool(const OperationJsonInterface&)>;
    // Pairs each key with a test for whether its member was read. The entries follow the order in
    // which from_json takes the keys, not the sorted order of the JSON: m_Bucking comes before the
    // live loads, for instance. A probe works only if filledStage gives its member a value that a
    // new stage does not have, so a new key needs a line here and a value there.
    const std::vector<std::pair<const char*, Probe>> readingOrder = {
        {"m_General", [](const auto& s) { return s.m_General.m_nCSDuration != 0; }},
        {"m_vecLinearLoad", [](const auto& s) { return !s.m_vecLinearLoad.empty(); }},
        {"m_vecPointLoad", [](const auto& s) { return !s.m_vecPointLoad.empty(); }},
        {"m_vecForcedDisplace", [](const auto& s) { return !s.m_vecForcedDisplace.empty(); }},
        {"m_vecGradientTemperature", [](const auto& s) { return !s.m_vecGradientTemperature.empty(); }},
        {"m_Bucking", [](const auto& s) { return s.m_Bucking.modNumber != 0; }},
        {"m_Vibration", [](const auto& s) { return !s.m_Vibration.modNumber.empty(); }},
        {"m_vecZxLiveLoad", [](const auto& s) { return !s.m_vecZxLiveLoad.empty(); }},
        {"m_vecHxLiveLoad", [](const auto& s) { return !s.m_vecHxLiveLoad.empty(); }},
        {"m_vecInfluenceSurface", [](const auto& s) { return !s.m_vecInfluenceSurface.empty(); }},
        {"m_vecConcurrentReaction", [](const auto& s) { return !s.m_vecConcurrentReaction.empty(); }},
        {"m_data_prevent_oveturns", [](const auto& s) { return !s.m_data_prevent_oveturns.empty(); }},
        {"m_prevent_oveturn_method", [](const auto& s) { return !s.m_prevent_oveturn_method.empty(); }},
        {"m_pavent_axisLine", [](const auto& s) { return !s.m_pavent_axisLine.empty(); }},
    };
    const json written = toJson(filledStage());
    // Catches a key that is written but has no entry in the table.
    ASSERT_EQ(readingOrder.size(), written.size());
    for (std::size_t missing = 0; missing < readingOrder.size(); ++missing) {
        const std::string key = readingOrder[missing].first;
        json j = written;
        j.erase(key);
        // Has to be new in each pass, or members read in an earlier pass would make the probes
        // true.
        OperationJsonInterface stage;
        try {
            from_json(j, stage);
            ADD_FAILURE() << "read without " << key;
        } catch (const json::out_of_range& e) {
            // The whole message is compared, so the read must report exactly the key that was
            // removed, followed by " at " and that key once more.
            EXPECT_EQ(std::string(e.what()), "[json.exception.out_of_range.403] key '" + key + "' not found at " + key);
        }
        // Without m_vecPointLoad, missing is 2: the probes of m_General and m_vecLinearLoad must
        // be true and the other twelve false. Without m_General none may be true.
        for (std::size_t k = 0; k < readingOrder.size(); ++k)
            EXPECT_EQ(readingOrder[k].second(stage), k < missing)
                << readingOrder[k].first << " without " << key;
    }

    json wrong = written;
    // A wrong type one level down ends the read of the whole stage with the same 302.
    wrong["m_General"]["m_dIncreTemp"] = "25";
    OperationJsonInterface stage;
    EXPECT_EQ(jsonErrorId([&] { from_json(wrong, stage); }), 302);
}

// The girder tool's calls for a three-girder, two-span bridge with two end
// diaphragms: general values, settlements, gradient pairs and one surface.
TEST(OperationJsonInterface, GirderToolStage)
{
    const std::vector<std::string> girders{"左边梁", "中梁1", "右边梁"};
    const double settlement = 0.005;
    OperationJsonInterface stage;
    // The drop is passed as a positive 25 here and is written as 25.0, so the stage does not
    // impose a sign.
    stage.SetGeneralInfo(0, 20, 25, "");
    for (const std::string& girder : girders) {
        // Two spans have three supports. Load names count from 0 and support names from 1, so j =
        // 2 gives 支座沉降2 at 永久支座3.
        for (int j = 0; j <= 2; ++j) {
            ForcedDisplacement d("支座沉降" + std::to_string(j), girder + "永久支座" + std::to_string(j + 1));
            d.setData(0, 0, -settlement, 0, 0, 0);
            stage.addForcedDisplacement(d);
        }
        // Heating first, then cooling; the checks on the list below rely on this order.
        stage.addGradientTemperature("梯度升温", girder, "公路15混凝土桥升温模式");
        stage.addGradientTemperature("梯度降温", girder, "公路15混凝土桥降温模式");
    }
    for (const char* diaphragm : {"端横梁1", "端横梁2"}) {
        stage.addGradientTemperature("梯度升温", diaphragm, "公路15混凝土桥升温模式");
        stage.addGradientTemperature("梯度降温", diaphragm, "公路15混凝土桥降温模式");
    }
    // Kept in a variable because its ID is needed for the comparison at the end.
    const InfluenceSurface surface = girderToolSurface();
    stage.addInfluenceSurface(surface);

    const json j = toJson(stage);
    EXPECT_EQ(j.at("m_General").dump(),
              R"({"m_dDecreTemp":25.0,"m_dIncreTemp":20.0,"m_nCSDuration":0,"m_negativeLoad":""})");
    const json& settlements = j.at("m_vecForcedDisplace");
    // Three girders with three supports each. An entry has the index 3 * girder + j, so 3 is the
    // first support of the second girder and 8 the last support of the third.
    ASSERT_EQ(settlements.size(), 9u);
    EXPECT_EQ(settlements[0].at("name"), u8"支座沉降0");
    EXPECT_EQ(settlements[2].at("support"), u8"左边梁永久支座3");
    EXPECT_EQ(settlements[3].at("support"), u8"中梁1永久支座1");
    EXPECT_EQ(settlements[8].at("name"), u8"支座沉降2");
    EXPECT_EQ(settlements[8].at("support"), u8"右边梁永久支座3");
    for (const json& d : settlements)
        EXPECT_EQ(d.at("dz"), -settlement);
    const json& gradients = j.at("m_vecGradientTemperature");
    // Three girders and two diaphragms give five members with two entries each. Index 1 is the
    // cooling of the first girder; index 8 = 2 * 4 is the heating of the fifth member, the second
    // diaphragm.
    ASSERT_EQ(gradients.size(), 10u);
    EXPECT_EQ(gradients[1].dump(), u8R"({"component":"左边梁","name":"梯度降温","temMode":"公路15混凝土桥降温模式"})");
    EXPECT_EQ(gradients[8].at("component"), u8"端横梁2");

    ASSERT_EQ(j.at("m_vecInfluenceSurface").size(), 1u);
    const json& written = j.at("m_vecInfluenceSurface")[0];
    expectGirderToolSurfaceJson(written, surface.id);
    expectStableText(stage);
}

TEST(KnockAnalysisJsonInterface, PointLoadsRoundTrip)
{
    EXPECT_EQ(toJson(KnockAnalysisJsonInterface()).dump(), R"({"pointLoads":[]})");
    KnockAnalysisJsonInterface knock;
    PointLoad load = pointLoad("撞击力");
    knock.addPointLoad(load);
    knock.addPointLoad(pointLoad("撞击力2"));
    load.fz = 1; // the analysis holds a copy
    EXPECT_EQ(knock.pointLoads.at(0).fz, -100.0);

    const json j = toJson(knock);
    // An entry in the list has the same form as a point load written on its own.
    EXPECT_EQ(j.at("pointLoads").at(0).dump(), toJson(knock.pointLoads[0]).dump());
    const KnockAnalysisJsonInterface back = expectStableText(knock);
    ASSERT_EQ(back.pointLoads.size(), 2u);
    EXPECT_EQ(back.pointLoads[1].name, "撞击力2");
    // The ID is read from the JSON, so loads keep their identity through the round trip.
    EXPECT_EQ(back.pointLoads[0].id, knock.pointLoads[0].id);
    expectEveryKeyRequired<KnockAnalysisJsonInterface>(j);

    KnockAnalysisJsonInterface kept = knock;
    // Null is not an array, so the two loads stay; the empty array further down is a real list and
    // removes them.
    from_json(json::parse(R"({"pointLoads":null})"), kept);
    EXPECT_EQ(kept.pointLoads.size(), 2u);
    from_json(json::parse(R"({"pointLoads":[]})"), kept);
    EXPECT_TRUE(kept.pointLoads.empty());
}
