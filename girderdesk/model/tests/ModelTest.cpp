/*
 * Turns small bridge drawings and form values into complete project files and compares the JSON
 * read back with fixed expected numbers. The fixture gives each test its own folder, writes the
 * drawing there, runs the builder, and keeps the file's bytes and parsed project for the test to
 * inspect. Two reference bridges, three T girders on two spans and four box girders on one, supply
 * most of the expected values, and later tests vary them or load committed drawings. Refused input
 * goes through a second path that returns the message and checks that no file appeared, so a test
 * must delete an earlier output first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/model/Model.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"

using namespace Girderdesk;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Collects one text per item in list order, so comparing the result with a Names value checks
// count, order and duplicates together. An item without the key, or with a value that is not a
// string, makes the JSON library throw, which fails the test instead of skipping the item.
Names textsOf(const json& list, const char* key)
{
    Names out;
    for (const json& item : list)
        out.push_back(item.at(key).get<std::string>());
    return out;
}

// Gives the first item whose key holds the value. Items without the key are passed over, which
// matters for node lists, where ordinary nodes may have no specialName. The result refers into the
// list, so the list must outlive it.
const json& named(const json& list, const char* key, const std::string& value)
{
    for (const json& item : list)
        if (item.contains(key) && item.at(key) == value)
            return item;
    ADD_FAILURE() << "no " << key << " " << value;
    // Static, so the returned reference stays valid after the call. The object is empty: a caller
    // that goes on to read a key from it gets an exception on top of the failure already recorded.
    static const json none = json::object();
    return none;
}

// The installs of a stage as "component/part".
Names installs(const json& stage)
{
    Names out;
    for (const json& i : stage.at("m_data_component_install_uninstall"))
        out.push_back(i.at("component").get<std::string>() + "/" + i.at("componentPart").get<std::string>());
    return out;
}

// The supports of a stage as "name@component/node".
Names supports(const json& stage)
{
    Names out;
    for (const json& s : stage.at("m_data_boundary_support"))
        out.push_back(s.at("name").get<std::string>() + "@" + s.at("node").at("component").get<std::string>() + "/"
                      + s.at("node").at("node").get<std::string>());
    return out;
}

// Joins girder and tendon group with a space, as in "左边梁 N". The one-span test relies on that
// space when it searches for " T" to show that no T group is used.
Names tendonActions(const json& stage)
{
    Names out;
    for (const json& t : stage.at("m_data_tendon_install_uninstall"))
        out.push_back(t.at("tendonName").get<std::string>() + " " + t.at("tendonGroup").get<std::string>());
    return out;
}

// A folder of its own per test, for the drawing and the project file.
class Bridge : public testing::Test {
protected:
    // The process id keeps parallel runs of the test program apart and the test name keeps tests
    // within one run apart. The initializer can ask for the current test because googletest
    // creates the fixture while that test is already current.
    fs::path dir = fs::temp_directory_path() / ("model-" + std::to_string(::getpid()) + "-"
                                                + testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    // Runs after a failed ASSERT as well, so no folder is left behind by a failing test.
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }

    // Builds the project from the form and a drawing of the polylines, writes
    // it, and returns the model of the file read back.
    json build(const UIdata& form, const std::vector<DrawnPolyline>& drawing)
    {
        // The drawing and output names are fixed, so each call overwrites the files of the call
        // before. A BuildError thrown here leaves the function and fails the test; cases that
        // expect a refusal go through failure() instead.
        writeGbkDrawing(path("axes.dxf"), drawing);
        buildProject(form, path("axes.dxf")).writeJsonAs(path("out.json"));
        // Binary mode keeps the line ends as written, which the CR LF check and the byte
        // comparison of two runs depend on.
        std::ifstream in(path("out.json"), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        project = json::parse(text);
        EXPECT_EQ(project.at("modelList").size(), 1u);
        // Returned by value, so the caller's model is a copy that stays unchanged when a later
        // build replaces project.
        return project.at("modelList").at(0);
    }

    // Throws the build's BuildError; the output path stays absent.
    std::string failure(const UIdata& form, const std::vector<DrawnPolyline>& drawing)
    {
        writeGbkDrawing(path("axes.dxf"), drawing);
        // The refusal comes back as its message text for the caller to search, and an empty text
        // means that the build went through. Writing is inside the lambda too, so a failure while
        // saving would be caught in the same way.
        const std::string message =
            failureOf([&] { buildProject(form, path("axes.dxf")).writeJsonAs(path("out.json")); });
        // Holds only if out.json was absent before the call. A test that has already built
        // something must remove the file first, otherwise the older output is taken for a new one.
        EXPECT_FALSE(fs::exists(path("out.json"))) << message;
        return message;
    }

    // Exact bytes of the last file that build() read, kept beside the parsed form because parsing
    // loses line ends and layout. failure() changes neither this nor project.
    std::string text;
    json project;
};

// Three girders of two 40 m spans, two end and two middle diaphragms, one
// virtual diaphragm.
UIdata twoSpanForm()
{
    UIdata form = exampleForm(u8"T梁");
    form.data.projectname = u8"两跨T梁";
    return form;
}

const std::vector<DrawnPolyline> twoSpanDrawing = {
    {u8"主梁", {{0, 2.35}, {40, 2.35}, {80, 2.35}}},
    {u8"主梁", {{0, 0}, {40, 0}, {80, 0}}},
    {u8"主梁", {{0, -2.35}, {40, -2.35}, {80, -2.35}}},
    {u8"端横梁", {{0.6, 2.35}, {0.6, -2.35}}},
    {u8"端横梁", {{79.4, 2.35}, {79.4, 0}, {79.4, -2.35}}},
    {u8"中横梁", {{20, 2.35}, {20, -2.35}}},
    {u8"中横梁", {{60, 2.35}, {60, -2.35}}},
    {u8"虚拟横梁A", {{10, 2.35}, {10, -2.35}}},
};

// Four small box girders of one 30 m span, no middle diaphragm, two virtual
// diaphragms of the first width and none of the second.
UIdata oneSpanForm()
{
    // Differs from the two-span form in girder type, check type, design code, virtual widths and
    // live load row. The city code chosen here is expected to give 2018公路规范 as calculation code,
    // while the vehicle load is expected to be 城-B级车道荷载.
    UIdata form = exampleForm(u8"小箱梁");
    form.data.projectname = u8"单跨小箱梁";
    form.data.yansuan = u8"预制全预应力梁";
    form.data.guifan = u8"2018城市规范";
    form.data.XNHLD = {3200, 2500};
    form.data.OperationData = {{"30", "20", "0.005", "30", "2", "0.5", "0.5"}};
    return form;
}

// Four girders 3.0 m apart, again from left to right. The first end diaphragm has a vertex on
// every girder and the second only on the edge girders, so both ways of drawing it are covered.
// With a single span there is no pier, which removes the joint segment, the joint stage and the
// pier tendons from the expected model.
const std::vector<DrawnPolyline> oneSpanDrawing = {
    {u8"主梁", {{0, 4.5}, {30, 4.5}}},
    {u8"主梁", {{0, 1.5}, {30, 1.5}}},
    {u8"主梁", {{0, -1.5}, {30, -1.5}}},
    {u8"主梁", {{0, -4.5}, {30, -4.5}}},
    {u8"端横梁", {{0.6, 4.5}, {0.6, 1.5}, {0.6, -1.5}, {0.6, -4.5}}},
    {u8"端横梁", {{29.4, 4.5}, {29.4, -4.5}}},
    {u8"虚拟横梁A", {{10, 4.5}, {10, -4.5}}},
    {u8"虚拟横梁A", {{20, 4.5}, {20, -4.5}}},
};

} // namespace

TEST_F(Bridge, TwoSpanTGirdersProjectSettingsAndSections)
{
    const json model = build(twoSpanForm(), twoSpanDrawing);
    EXPECT_EQ(project.at("name"), u8"两跨T梁");
    EXPECT_EQ(model.at("name"), u8"两跨T梁");

    const json& g = model.at("generalInfo");
    EXPECT_EQ(g.at("m_calcCode"), u8"2018公路规范");
    EXPECT_EQ(g.at("m_modeType"), u8"空间杆系");
    EXPECT_EQ(g.at("m_dGama0"), 1.1);
    EXPECT_EQ(g.at("m_dRH"), 0.8);
    EXPECT_EQ(g.at("m_corrosion"), u8"Ⅰ类");
    EXPECT_EQ(g.at("m_description"), "");
    for (const char* key : {"m_bPreStress", "m_bLiveLoadLayout", "m_bShrink", "m_bCreep", "m_bCheck"})
        EXPECT_EQ(g.at(key), 1) << key;

    // The second concrete is the same C50 with creep and shrinkage factors of zero. Comparing "is
    // zero" with the flag works both ways: material 1 must have zero factors and the other four
    // must not.
    const json& materials = model.at("materialDefine").at("m_vecMaterialDefine");
    ASSERT_EQ(materials.size(), 5u);
    const Names materialNames = {u8"C50", u8"C50不计收缩徐变", u8"高强钢绞线", u8"HRB400", u8"HPB300"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(materials[i].at("m_MatInfo").at("m_strName"), materialNames[i]);
        const bool zero = i == 1;
        EXPECT_EQ(materials[i].at("creep_factor_") == 0.0, zero) << i;
        EXPECT_EQ(materials[i].at("shrinkage_factor_") == 0.0, zero) << i;
    }
    EXPECT_EQ(materials[2].at("m_MatInfo").at("m_MatType"), u8"预应力");
    EXPECT_EQ(materials[2].at("m_strCodeName"), u8"钢绞线d=15.2_fpk=1860");

    // Girder sections come first, from left to right, then the end diaphragm, the middle diaphragm
    // and one section for each virtual width. The index 5 used further down for the virtual
    // section depends on this order.
    const json& sections = model.at("sectionList");
    EXPECT_EQ(textsOf(sections, "strTitle"),
              (Names{u8"左边梁截面", u8"中梁截面1", u8"右边梁截面", u8"端横梁", u8"中横梁", u8"虚拟横梁A"}));
    const json& left = sections[0];
    ASSERT_EQ(left.at("paramDataTable").size(), 11u);
    const json& bf = named(left.at("paramDataTable"), "strTitle", "Bf");
    // Web width along the girder as pairs of x in metres and value in millimetres. It is 400 for
    // 1.56 m, tapers over 8.66 m to 200 at 10.22, widens again over 1.7 m from 29.7 to 31.4 and
    // stays 400 for the 8.6 m up to the pier at 40. These four lengths add up to the 20.52 m named
    // in the short-span refusal. The second half mirrors the first: 80 - 10.22 = 69.78.
    const std::vector<std::pair<double, double>> points = {{0, 400},    {1.56, 400},  {10.22, 200}, {29.7, 200},
                                                           {31.4, 400}, {48.6, 400},  {50.3, 200},  {69.78, 200},
                                                           {78.44, 400}, {80, 400}};
    ASSERT_EQ(bf.at("controlPointTable").size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(bf.at("controlPointTable")[k].at("x").get<double>(), points[k].first, 1e-9) << k;
        EXPECT_EQ(bf.at("controlPointTable")[k].at("y"), points[k].second) << k;
    }
    // A parameter that does not vary along the girder is written with its default value alone,
    // without a control point table.
    const json& h = named(left.at("paramDataTable"), "strTitle", "H");
    EXPECT_EQ(h.at("defaultValue"), 2500.0);
    EXPECT_FALSE(h.contains("controlPointTable"));
    ASSERT_EQ(left.at("regionsTable").size(), 1u);
    EXPECT_EQ(left.at("regionsTable")[0].at("coordValuetable").size(), 18u);
    EXPECT_EQ(left.at("strTemMode"), u8"公路15混凝土桥升温模式,公路15混凝土桥降温模式");
    EXPECT_EQ(left.at("baseData").at("strGradientCInfo"), "d:100");

    // The virtual diaphragm carries no temperature mode or gradient and uses the concrete without
    // creep and shrinkage. Together with the weight factor of 0 checked in the next test, it
    // brings none of these actions into the model.
    const json& virtualSection = sections[5];
    EXPECT_EQ(virtualSection.at("strTemMode"), "");
    EXPECT_EQ(virtualSection.at("baseData").at("strGradientCInfo"), "");
    EXPECT_EQ(virtualSection.at("subSectionDefine")[0].at("strMat"), u8"C50不计收缩徐变");
}

TEST_F(Bridge, TwoSpanTGirdersLinesComponentsAndNodes)
{
    const json model = build(twoSpanForm(), twoSpanDrawing);
    const json& bridge = model.at("bridgeModel");
    const json& lines = bridge.at("controlLines");
    const json& components = bridge.at("beamGJGroup");
    const Names componentNames = {u8"左边梁", u8"中梁1", u8"右边梁", u8"端横梁1",
                                  u8"端横梁2", u8"中横梁1", u8"中横梁2", u8"虚拟横梁A1"};
    const Names lineNames = {u8"左边梁轴线", u8"中梁轴线1", u8"右边梁轴线", u8"端横梁轴线1",
                             u8"端横梁轴线2", u8"中横梁轴线1", u8"中横梁轴线2", u8"虚拟横梁A轴线1"};
    EXPECT_EQ(textsOf(lines, "name"), lineNames);
    ASSERT_EQ(components.size(), 8u);
    // Points of each control line. Girders keep their three vertices as drawn. Diaphragms repeat
    // every inner vertex, so n vertices give 2n - 2 points: two stay two, and the three-vertex end
    // diaphragm gets four.
    const std::size_t curve[] = {3, 3, 3, 2, 4, 2, 2, 2};
    for (std::size_t i = 0; i < 8; ++i) {
        const json& line = lines[i];
        EXPECT_EQ(line.at("pl2D").at("workPlane"), "T");
        EXPECT_EQ(line.at("pl2D").at("Curve").size(), curve[i]) << lineNames[i];
        const json& c = components[i];
        const json& info = c.at("beamInfo");
        EXPECT_EQ(info.at("name"), componentNames[i]);
        EXPECT_EQ(c.at("lcInformation"),
                  (json{{"controlLine", lineNames[i]}, {"endPosition", "L"}, {"startPosition", "0"}}));
        EXPECT_EQ(c.at("nodesInGJ").size(), i < 3 ? 56u : 6u) << componentNames[i];
        EXPECT_EQ(info.at("GJTemplate"), u8"常规空间砼主梁");
        EXPECT_EQ(info.at("loadAge"), 28.0);
        // Index 7 is the virtual diaphragm, the one component without weight. The check type on
        // the next line splits the same list into girders (0 to 2), real diaphragms (3 to 6) and
        // the virtual one.
        EXPECT_EQ(info.at("weightFactor"), i == 7 ? 0.0 : 1.04);
        EXPECT_EQ(info.at("checkType"), i < 3 ? u8"预制A类预应力梁" : i < 7 ? u8"钢筋砼梁" : u8"非验算构件");
    }
    // The three-vertex end diaphragm takes its middle vertex twice.
    const json& curve5 = lines[4].at("pl2D").at("Curve");
    EXPECT_EQ(curve5[1].at("Y"), 0.0);
    EXPECT_EQ(curve5[2].at("Y"), 0.0);

    const json& nodes = components[0].at("nodesInGJ");
    Names specials;
    bool at40 = false;
    // Starts below zero so that the first node, at 0, passes the order check. The check allows
    // equal distances, so two nodes may share a position.
    double last = -1;
    for (const json& node : nodes) {
        const double x = node.at("beginDist").get<double>();
        EXPECT_GE(x, last);
        last = x;
        if (node.at("bSpeNode").get<bool>())
            specials.push_back(node.at("specialName").get<std::string>());
        else if (x == 40.0)
            at40 = true;
    }
    // Each span has four T nodes. Around the pier the order is SD1, S1, D1, S2, SD2: the temporary
    // supports SD lie outside the S nodes that bound the cast joint. That is why the two precast
    // pieces can stand on them before the joint exists.
    EXPECT_EQ(specials, (Names{"L", "D0", "T1", "T2", "T3", "T4", "SD1", "S1", "D1", "S2", "SD2", "T5", "T6", "T7",
                               "T8", "D2", "R"}));
    // Besides the special nodes, an ordinary node must lie at exactly 40 m, the pier position. The
    // flag is set by exact comparison, so a rounded coordinate would fail here.
    EXPECT_TRUE(at40);
    EXPECT_EQ(nodes.front().at("beginDist"), 0.0);
    EXPECT_EQ(nodes.back().at("beginDist"), 80.0);
    // The next lines follow the segment names along the girder. S0 runs from L to node S1, segment
    // S1 from node S1 to node S2 over the pier, and segment S2 from there to R. A node on a
    // boundary names the segment on each side of it, so S1 and S2 occur both as node names and as
    // segment names.
    const json& L = named(nodes, "specialName", "L");
    EXPECT_EQ(L.at("Section"), u8"左边梁截面");
    EXPECT_EQ(L.at("StructNameRight"), "S0");
    EXPECT_EQ(named(nodes, "specialName", "S1").at("StructNameLeft"), "S0");
    EXPECT_EQ(named(nodes, "specialName", "S1").at("StructNameRight"), "S1");
    EXPECT_EQ(named(nodes, "specialName", "S2").at("StructNameLeft"), "S1");
    EXPECT_EQ(named(nodes, "specialName", "S2").at("StructNameRight"), "S2");
    EXPECT_EQ(named(nodes, "specialName", "R").at("StructNameLeft"), "S2");
    // Ordinary nodes get an empty name here and so must have both flags false. Span lines are at
    // all three supports, but the moment reduction belongs to the inner pier support D1 alone.
    for (const json& node : nodes) {
        const std::string name = node.value("specialName", "");
        EXPECT_EQ(node.at("bSpanLine").get<bool>(), name == "D0" || name == "D1" || name == "D2") << name;
        EXPECT_EQ(node.at("isReduceMoment").get<bool>(), name == "D1") << name;
    }
    EXPECT_EQ(named(nodes, "specialName", "D1").at("constraintWidth"), 300.0);
}

TEST_F(Bridge, TwoSpanTGirdersStages)
{
    const json model = build(twoSpanForm(), twoSpanDrawing);
    const json& stages = model.at("constructionList");
    // One stage more than the one-span bridge: the pier joint that makes the girders continuous
    // sits at index 5. The three storage stages last 30 days each, 90 in all, and the last stage
    // lasts 3650 days.
    ASSERT_EQ(stages.size(), 9u);
    const Names stageNames = {u8"主梁预制阶段",   u8"梁场存梁30天", u8"梁场存梁60天",
                              u8"梁场存梁90天",   u8"架设主梁",     u8"浇筑墩顶现浇段转连续体系",
                              u8"浇筑横隔板及湿接缝", u8"二期恒载",     u8"十年收缩徐变"};
    const int days[] = {28, 30, 30, 30, 10, 10, 10, 10, 3650};
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(stages[k].at("name"), stageNames[k]);
        EXPECT_EQ(stages[k].at("dayCount"), days[k]) << k;
        EXPECT_EQ(stages[k].at("tempAverage"), 20.0);
        EXPECT_EQ(stages[k].at("tempUp"), 30.0);
        EXPECT_EQ(stages[k].at("tempDown"), 20.0);
    }

    // Numbers follow the position along the girder (1 at D0, 2 at SD1, 3 at SD2, 4 at D2), but the
    // list takes the two girder ends before the inner supports, and both edge girders before the
    // middle one. The method table that follows uses the same order, index by index.
    const Names temporary = {
        u8"左边梁临时支座1@左边梁/D0", u8"右边梁临时支座1@右边梁/D0", u8"左边梁临时支座4@左边梁/D2",
        u8"右边梁临时支座4@右边梁/D2", u8"左边梁临时支座2@左边梁/SD1", u8"右边梁临时支座2@右边梁/SD1",
        u8"左边梁临时支座3@左边梁/SD2", u8"右边梁临时支座3@右边梁/SD2", u8"中梁1临时支座1@中梁1/D0",
        u8"中梁1临时支座4@中梁1/D2",   u8"中梁1临时支座2@中梁1/SD1",   u8"中梁1临时支座3@中梁1/SD2"};
    // Hinged at the start and on every edge-girder SD node; links at the far
    // end and on the odd middle-girder SD nodes.
    const int method[] = {0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0};
    // One bearing for each girder and span line, nine in all, listed like the temporary ones: ends
    // before the pier, edge girders before the middle girder.
    const Names permanent = {u8"左边梁永久支座1@左边梁/D0", u8"右边梁永久支座1@右边梁/D0",
                             u8"左边梁永久支座3@左边梁/D2", u8"右边梁永久支座3@右边梁/D2",
                             u8"左边梁永久支座2@左边梁/D1", u8"右边梁永久支座2@右边梁/D1",
                             u8"中梁1永久支座1@中梁1/D0",   u8"中梁1永久支座3@中梁1/D2",
                             u8"中梁1永久支座2@中梁1/D1"};
    const Names allSegments = {u8"左边梁/S0", u8"中梁1/S0", u8"右边梁/S0", u8"左边梁/S1", u8"中梁1/S1",
                               u8"右边梁/S1", u8"左边梁/S2", u8"中梁1/S2", u8"右边梁/S2"};

    // Only S0 and S2 are precast. S1, the piece over the pier, must be missing here and appear in
    // the joint stage. The span tendons N are stressed at once, while the pier tendons T wait for
    // the joint they run through.
    const json& precast = stages[0];
    EXPECT_EQ(installs(precast),
              (Names{u8"左边梁/S0", u8"中梁1/S0", u8"右边梁/S0", u8"左边梁/S2", u8"中梁1/S2", u8"右边梁/S2"}));
    EXPECT_EQ(supports(precast), temporary);
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(precast.at("m_data_boundary_support")[k].at("node").at("m_select_method"), method[k]) << k;
    EXPECT_EQ(tendonActions(precast), (Names{u8"左边梁 N", u8"右边梁 N", u8"中梁1 N"}));
    // Storage and erection change nothing in the structure, yet each stage lists its supports in
    // full. An empty list would therefore not be the same as "unchanged".
    for (std::size_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(supports(stages[k]), temporary) << k;
        EXPECT_TRUE(installs(stages[k]).empty() && tendonActions(stages[k]).empty()) << k;
        EXPECT_TRUE(stages[k].at("m_data_linear_load").empty()) << k;
    }

    // The change of system happens in this one stage: the joint segments are installed, the T
    // tendons are stressed and the permanent bearings take the place of the temporary supports.
    const json& joints = stages[5];
    EXPECT_EQ(installs(joints), (Names{u8"左边梁/S1", u8"中梁1/S1", u8"右边梁/S1"}));
    EXPECT_EQ(supports(joints), permanent);
    EXPECT_EQ(tendonActions(joints), (Names{u8"左边梁 T", u8"右边梁 T", u8"中梁1 T"}));

    // Diaphragms come first in component order, then every girder segment. The segments are listed
    // again here and in the dead load stage although the precast and joint stages have already
    // installed them.
    Names deckInstalls = {u8"端横梁1/S0", u8"端横梁2/S0", u8"中横梁1/S0", u8"中横梁2/S0", u8"虚拟横梁A1/S0"};
    deckInstalls.insert(deckInstalls.end(), allSegments.begin(), allSegments.end());
    EXPECT_EQ(installs(stages[6]), deckInstalls);
    EXPECT_EQ(supports(stages[6]), permanent);

    const json& dead = stages[7];
    EXPECT_EQ(installs(dead), allSegments);
    EXPECT_EQ(supports(dead), permanent);
    // The middle girder carries 5 per metre of its 2.35 m width: 11.75. An edge girder carries
    // half of that width plus the cantilever inside the guardrail, 1.175 + 1.2 - 0.5 = 1.875 m,
    // giving 9.375. The separate load of 12 acts at the guardrail's centre, 1.2 - 0.25 = 0.95 m
    // from the girder axis. dY is negative on the left girder, so it grows towards the right.
    const json& loads = dead.at("m_data_linear_load");
    ASSERT_EQ(loads.size(), 5u);
    const struct {
        const char* girder;
        double dy, value;
    } expectedLoads[] = {{u8"左边梁", -0.95, -12.0},
                         {u8"右边梁", 0.95, -12.0},
                         {u8"左边梁", 0, -9.375},
                         {u8"右边梁", 0, -9.375},
                         {u8"中梁1", 0, -11.75}};
    for (std::size_t k = 0; k < 5; ++k) {
        const json& load = loads[k];
        EXPECT_EQ(load.at("name"), u8"二期恒载");
        EXPECT_EQ(load.at("startPos").at("m_component"), expectedLoads[k].girder);
        EXPECT_EQ(load.at("startPos").at("m_node"), "L");
        EXPECT_EQ(load.at("endPos").at("m_node"), "R");
        EXPECT_NEAR(load.at("startPos").at("dY").get<double>(), expectedLoads[k].dy, 1e-12) << k;
        EXPECT_NEAR(load.at("startLoad").get<double>(), expectedLoads[k].value, 1e-12) << k;
        EXPECT_EQ(load.at("startLoad"), load.at("endLoad"));
    }

    const json& creep = stages[8];
    EXPECT_EQ(supports(creep), permanent);
    EXPECT_TRUE(installs(creep).empty() && tendonActions(creep).empty());
}

TEST_F(Bridge, TwoSpanTGirdersServiceTendonsAndRebars)
{
    const json model = build(twoSpanForm(), twoSpanDrawing);
    const json& op = model.at("operation");
    const json& settlements = op.at("m_vecForcedDisplace");
    ASSERT_EQ(settlements.size(), 9u);
    const Names girders = {u8"左边梁", u8"中梁1", u8"右边梁"};
    // Walks girder by girder with three bearings each. The settlement names count from 0 and the
    // bearing names from 1: k = 5 is 支座沉降2 on 中梁1永久支座3.
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(settlements[k].at("name"), u8"支座沉降" + std::to_string(k % 3));
        EXPECT_EQ(settlements[k].at("support"), girders[k / 3] + u8"永久支座" + std::to_string(k % 3 + 1));
        EXPECT_EQ(settlements[k].at("dz"), -0.005);
    }
    // Fourteen equals two for each of the seven components that are not virtual: three girders,
    // two end and two middle diaphragms. The one-span bridge has six such components and twelve
    // entries.
    EXPECT_EQ(op.at("m_vecGradientTemperature").size(), 14u);
    ASSERT_EQ(op.at("m_vecInfluenceSurface").size(), 1u);
    const json& surface = op.at("m_vecInfluenceSurface")[0];
    EXPECT_EQ(surface.at("span"), 40.0);
    EXPECT_EQ(surface.at("units"), json(girders));
    EXPECT_EQ(surface.at("road"), u8"左边梁轴线");
    EXPECT_EQ(surface.at("offset"), 1.2);
    // The carriageway is the distance between the edge girders plus both cantilevers less both
    // guardrails: 4.7 + 2 × 1.2 - 2 × 0.5 = 6.1 m. The left guardrail has an empty location and
    // the right one says 右.
    const json bands = json::parse(u8R"([{"laneNum": 0, "location": "", "type": "防撞墙", "width": 0.5},
                                         {"laneNum": 2, "location": "", "type": "行车道", "width": 6.1},
                                         {"laneNum": 0, "location": "右", "type": "防撞墙", "width": 0.5}])");
    // One lane arrangement for each drawn end diaphragm, placed where it crosses the girders. The
    // pier has no end diaphragm in this drawing, so nothing is expected at 40 m.
    ASSERT_EQ(surface.at("mulArrange").size(), 2u);
    EXPECT_EQ(surface.at("mulArrange")[0].at("x"), 0.6);
    EXPECT_EQ(surface.at("mulArrange")[1].at("x"), 79.4);
    for (const json& arrangement : surface.at("mulArrange")) {
        ASSERT_EQ(arrangement.at("horArrange").size(), 3u);
        for (std::size_t b = 0; b < 3; ++b) {
            EXPECT_EQ(arrangement.at("horArrange")[b].at("type"), bands[b].at("type"));
            EXPECT_EQ(arrangement.at("horArrange")[b].at("laneNum"), bands[b].at("laneNum"));
            EXPECT_EQ(arrangement.at("horArrange")[b].at("location"), bands[b].at("location"));
            EXPECT_NEAR(arrangement.at("horArrange")[b].at("width").get<double>(),
                        bands[b].at("width").get<double>(), 1e-12);
        }
    }
    EXPECT_EQ(surface.at("carLoad"), u8"公路-I级车道荷载");
    EXPECT_EQ(surface.at("carFactor"), 1.0);
    EXPECT_EQ(surface.at("crowdFactor"), 0.0);
    const json& impact = surface.at("impactStandMethod");
    EXPECT_EQ(impact.at("standType"), 0);
    EXPECT_EQ(impact.at("structorType"), u8"连续梁");
    EXPECT_EQ(impact.at("strNode"), "T2");
    EXPECT_EQ(impact.at("dL"), 40.0);

    const json& tendons = model.at("tendons");
    EXPECT_EQ(textsOf(tendons, "m_name"), girders);
    // Span tendons are listed bundle by bundle with all spans of a bundle together, then the pier
    // tendons: 5 × 2 + 3 = 13 for every girder.
    const Names items = {u8"第1跨N1", u8"第2跨N1", u8"第1跨N2", u8"第2跨N2", u8"第1跨N3", u8"第2跨N3", u8"第1跨N4",
                         u8"第2跨N4", u8"第1跨N5", u8"第2跨N5", u8"中墩1T1", u8"中墩1T2", u8"中墩1T3"};
    for (const json& tendon : tendons)
        EXPECT_EQ(textsOf(tendon.at("m_tendonList"), "m_name"), items);
    // The strand count depends on the girder's place: the same tendon has 8 strands in the edge
    // girder and 7 in the middle one.
    EXPECT_EQ(tendons[0].at("m_tendonList")[0].at("m_steelType"), "15-8(1860)");
    EXPECT_EQ(tendons[1].at("m_tendonList")[0].at("m_steelType"), "15-7(1860)");
    // A bundle laid as a pair has two layouts with opposite offsets, symmetrical about the
    // girder's axis.
    const json& n5 = named(tendons[0].at("m_tendonList"), "m_name", u8"第2跨N5").at("m_layouts");
    ASSERT_EQ(n5.size(), 2u);
    EXPECT_EQ(n5[0].at("m_dOffset"), -117.0);
    EXPECT_EQ(n5[1].at("m_dOffset"), 117.0);

    // Girders and real diaphragms have reinforcement; the virtual diaphragm has none, which leaves
    // seven entries for eight components.
    const json& bars = model.at("steelbars");
    EXPECT_EQ(textsOf(bars, "m_name"),
              (Names{u8"左边梁", u8"中梁1", u8"右边梁", u8"端横梁1", u8"端横梁2", u8"中横梁1", u8"中横梁2"}));
    const json& girderBar = bars[0];
    EXPECT_EQ(girderBar.at("m_lengthwaysSteelBarList")[0].at("m_layouts").size(), 80u);
    EXPECT_EQ(girderBar.at("m_lengthwaysSteelBarList")[1].at("m_layouts").size(), 6u);
    const json& stirrups = girderBar.at("m_stirrupSteelList");
    // Compares start, spacing and count of one named stirrup zone, lengths in millimetres. The
    // last stirrup sits at start + (count - 1) × spacing: GJ ends at 100 + 101 × 100 = 10200, just
    // inside the 10.22 m where the web has become thin. GJ211 runs from 29800 to 50200, evenly
    // about the pier at 40000, and GJ0411 from 10400 to 29600, between those two zones.
    auto expectZone = [&](const std::string& name, std::vector<double> values) {
        const json& s = named(stirrups, "m_Name", name);
        const char* keys[] = {"m_dStart", "m_dDistance", "m_nLengthwaysCount"};
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(s.at(keys[k]).get<double>(), values[k], 1e-9) << name << " " << keys[k];
    };
    expectZone("GJ", {100, 100, 102});
    expectZone("GJ111", {69780, 100, 102});
    expectZone("GJ211", {29800, 100, 205});
    // Two spans get standard-zone stirrups in each span.
    expectZone("GJ0411", {10400, 150, 129});
    expectZone("GJ0311", {50400, 150, 129});
    // One stirrup for every 100 mm of the diaphragm's length: 4.7 m between the edge girders gives
    // 47. The 9 m diaphragm of the one-span bridge gives 90 in the same way.
    EXPECT_EQ(named(bars[3].at("m_stirrupSteelList"), "m_Name", "GJ").at("m_nLengthwaysCount"), 47.0);
}

TEST_F(Bridge, TwoSpanTGirdersFileReadsBack)
{
    build(twoSpanForm(), twoSpanDrawing);
    // The count guards the loop: a file without any line ends would pass the CR LF check without
    // testing anything.
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++lineEnds;
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
        }
    EXPECT_GT(lineEnds, 1000u);
    // Loads the file with the library's own reader rather than the JSON parser, so a key or type
    // that the library does not accept would show up here. The counts match those that the other
    // two-span tests find in the JSON.
    Spanwork::KQ4Project back;
    back.readJson(path("out.json"));
    ASSERT_EQ(back.modelList.size(), 1u);
    const Spanwork::KQ4Model& model = back.modelList[0];
    EXPECT_EQ(model.sectionList.size(), 6u);
    EXPECT_EQ(model.bridgeModel.beamGJGroup.size(), 8u);
    EXPECT_EQ(model.constructionList.size(), 9u);
    EXPECT_EQ(model.tendons.size(), 3u);
    EXPECT_EQ(model.steelbars.size(), 7u);
    EXPECT_EQ(model.operation.m_vecForcedDisplace.size(), 9u);
}

TEST_F(Bridge, OneSpanSmallBoxGirders)
{
    const json model = build(oneSpanForm(), oneSpanDrawing);
    EXPECT_EQ(model.at("generalInfo").at("m_calcCode"), u8"2018公路规范");

    const json& sections = model.at("sectionList");
    // Sections exist for the middle diaphragm and for virtual width B although the drawing has
    // neither. They follow from the form, while components follow from the drawing.
    EXPECT_EQ(textsOf(sections, "strTitle"), (Names{u8"左边梁截面", u8"中梁截面1", u8"中梁截面2", u8"右边梁截面",
                                                   u8"端横梁", u8"中横梁", u8"虚拟横梁A", u8"虚拟横梁B"}));
    for (std::size_t i = 0; i < 4; ++i) {
        const json& s = sections[i];
        // Edge girders have two more parameters than middle ones: their own flange value, BxL or
        // BxR by side, and B0. The size is asserted before the first three titles are copied,
        // since that copy and the index 4 need a table long enough.
        const bool edge = i == 0 || i == 3;
        const Names titles = textsOf(s.at("paramDataTable"), "strTitle");
        ASSERT_EQ(titles.size(), edge ? 16u : 14u) << i;
        const Names front = {"Bf", "T2", "H"};
        EXPECT_EQ(Names(titles.begin(), titles.begin() + 3), front);
        if (edge) {
            EXPECT_EQ(titles[3], i == 0 ? "BxL" : "BxR");
            EXPECT_EQ(titles[4], "B0");
        }
        const json& bf = named(s.at("paramDataTable"), "strTitle", "Bf").at("controlPointTable");
        const json& t2 = named(s.at("paramDataTable"), "strTitle", "T2").at("controlPointTable");
        // Both wall thicknesses change at the same places. Without a pier the second taper is the
        // first one mirrored about mid-span: 30 - 10.22 = 19.78 and 30 - 1.56 = 28.44.
        const double x[] = {0, 1.56, 10.22, 19.78, 28.44, 30};
        const double bfValues[] = {320, 320, 180, 180, 320, 320};
        const double t2Values[] = {360, 360, 250, 250, 360, 360};
        ASSERT_EQ(bf.size(), 6u);
        ASSERT_EQ(t2.size(), 6u);
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(bf[k].at("x").get<double>(), x[k], 1e-9);
            EXPECT_NEAR(t2[k].at("x").get<double>(), x[k], 1e-9);
            EXPECT_EQ(bf[k].at("y"), bfValues[k]);
            EXPECT_EQ(t2[k].at("y"), t2Values[k]);
        }
        for (const auto& [name, value] : std::vector<std::pair<const char*, double>>{
                 {"B2", 500}, {"T0", 250}, {"Dnx1", 50}, {"Dny1", 50}, {"K", 4}})
            EXPECT_EQ(named(s.at("paramDataTable"), "strTitle", name).at("defaultValue"), value) << name;
        // The box is an outer outline and an empty region for the cavity. Only the outer one
        // differs by place, with 11 points on an edge girder and 12 on a middle one; the cavity
        // has 8 in each.
        ASSERT_EQ(s.at("regionsTable").size(), 2u);
        EXPECT_EQ(s.at("regionsTable")[0].at("strTitle"), u8"小箱梁外轮廓");
        EXPECT_EQ(s.at("regionsTable")[0].at("coordValuetable").size(), edge ? 11u : 12u);
        EXPECT_EQ(s.at("regionsTable")[1].at("strTitle"), u8"小箱梁内腔");
        EXPECT_EQ(s.at("regionsTable")[1].at("coordValuetable").size(), 8u);
        EXPECT_TRUE(s.at("regionsTable")[1].at("bEmpty").get<bool>());
        EXPECT_EQ(textsOf(s.at("validCalWidthTable"), "controlLineType"),
                  (Names{u8"悬臂线", u8"悬臂线", u8"分梁线", u8"腹板线", u8"腹板线"}));
        EXPECT_EQ(s.at("subSectionDefine")[0].at("effectiveWidthMode"), u8"公路箱梁");
        EXPECT_EQ(s.at("subSectionDefine")[0].at("effectiveWidthType"), u8"上下缘");
    }

    const json& bridge = model.at("bridgeModel");
    const json& components = bridge.at("beamGJGroup");
    // Collected by hand because the name is nested in beamInfo, where textsOf() does not look.
    std::vector<std::string> componentNames;
    for (const json& c : components)
        componentNames.push_back(c.at("beamInfo").at("name"));
    EXPECT_EQ(componentNames, (Names{u8"左边梁", u8"中梁1", u8"中梁2", u8"右边梁", u8"端横梁1", u8"端横梁2",
                                     u8"虚拟横梁A1", u8"虚拟横梁A2"}));
    for (std::size_t i = 0; i < components.size(); ++i)
        EXPECT_EQ(components[i].at("nodesInGJ").size(), i < 4 ? 22u : 10u) << componentNames[i];
    // Four vertices with the two inner ones repeated give six points. The other end diaphragm,
    // drawn with two vertices, still gets the same number of nodes.
    EXPECT_EQ(named(bridge.at("controlLines"), "name", u8"端横梁轴线1").at("pl2D").at("Curve").size(), 6u);
    EXPECT_EQ(named(bridge.at("controlLines"), "name", u8"虚拟横梁A轴线2").at("pl2D").at("Curve")[0].at("X"), 20.0);
    Names specials;
    for (const json& node : components[0].at("nodesInGJ")) {
        if (node.at("bSpeNode").get<bool>())
            specials.push_back(node.at("specialName"));
        EXPECT_FALSE(node.at("isReduceMoment").get<bool>());
        const std::string name = node.value("specialName", "");
        EXPECT_EQ(node.at("bSpanLine").get<bool>(), name == "D0" || name == "D1") << name;
    }
    // There are no SD or S nodes, since nothing is cast over a pier. The girder is one segment,
    // S0, from L to R, as the next two checks confirm.
    EXPECT_EQ(specials, (Names{"L", "D0", "T1", "T2", "T3", "T4", "D1", "R"}));
    EXPECT_EQ(named(components[0].at("nodesInGJ"), "specialName", "L").at("StructNameRight"), "S0");
    EXPECT_EQ(named(components[0].at("nodesInGJ"), "specialName", "R").at("StructNameLeft"), "S0");

    // The joint stage is left out, so from here on the indexes are one lower than in the two-span
    // model: the deck is stage 5 and the dead load stage 6.
    const json& stages = model.at("constructionList");
    EXPECT_EQ(textsOf(stages, "name"), (Names{u8"主梁预制阶段", u8"梁场存梁30天", u8"梁场存梁60天", u8"梁场存梁90天",
                                             u8"架设主梁", u8"浇筑横隔板及湿接缝", u8"二期恒载", u8"十年收缩徐变"}));
    EXPECT_EQ(installs(stages[0]), (Names{u8"左边梁/S0", u8"中梁1/S0", u8"中梁2/S0", u8"右边梁/S0"}));
    EXPECT_EQ(supports(stages[0]),
              (Names{u8"左边梁临时支座1@左边梁/D0", u8"右边梁临时支座1@右边梁/D0", u8"左边梁临时支座2@左边梁/D1",
                     u8"右边梁临时支座2@右边梁/D1", u8"中梁1临时支座1@中梁1/D0", u8"中梁1临时支座2@中梁1/D1",
                     u8"中梁2临时支座1@中梁2/D0", u8"中梁2临时支座2@中梁2/D1"}));
    EXPECT_EQ(stages[0].at("m_data_boundary_support")[0].at("node").at("m_select_method"), 0);
    EXPECT_EQ(stages[0].at("m_data_boundary_support")[2].at("node").at("m_select_method"), 1);
    const json& deck = stages[5];
    EXPECT_EQ(installs(deck), (Names{u8"端横梁1/S0", u8"端横梁2/S0", u8"虚拟横梁A1/S0", u8"虚拟横梁A2/S0",
                                     u8"左边梁/S0", u8"中梁1/S0", u8"中梁2/S0", u8"右边梁/S0"}));
    const json& bearings = deck.at("m_data_boundary_support");
    ASSERT_EQ(bearings.size(), 8u);
    // Every permanent bearing is expected to have the same seven coefficients, written as texts
    // and in this order.
    const Names row2 = {"1000", "1000", "1000000", "10000", "10000", "100", "0"};
    for (const json& b : bearings)
        EXPECT_EQ(textsOf(b.at("flx"), "dCoefficient"), row2);
    // Same rule as for the two-span bridge with this girder's numbers: 5 × 3.0 = 15 on a middle
    // girder, 5 × (1.5 + 1.65 - 0.5) = 13.25 on an edge girder, and the guardrail load at 1.65 -
    // 0.25 = 1.4 m. Edge girders come first, then the middle ones.
    const double loads[][2] = {{-1.4, -12}, {1.4, -12}, {0, -13.25}, {0, -13.25}, {0, -15}, {0, -15}};
    const json& dead = stages[6].at("m_data_linear_load");
    ASSERT_EQ(dead.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(dead[k].at("startPos").at("dY").get<double>(), loads[k][0], 1e-12) << k;
        EXPECT_NEAR(dead[k].at("startLoad").get<double>(), loads[k][1], 1e-12) << k;
    }
    for (const json& stage : stages)
        for (const std::string& action : tendonActions(stage))
            EXPECT_EQ(action.find(" T"), std::string::npos) << action;

    const json& op = model.at("operation");
    EXPECT_EQ(op.at("m_vecForcedDisplace").size(), 8u);
    EXPECT_EQ(op.at("m_vecGradientTemperature").size(), 12u);
    const json& surface = op.at("m_vecInfluenceSurface")[0];
    EXPECT_EQ(surface.at("span"), 30.0);
    EXPECT_EQ(surface.at("units").size(), 4u);
    EXPECT_EQ(surface.at("offset"), 1.65);
    ASSERT_EQ(surface.at("mulArrange").size(), 2u);
    EXPECT_EQ(surface.at("mulArrange")[0].at("x"), 0.6);
    EXPECT_EQ(surface.at("mulArrange")[1].at("x"), 29.4);
    const json& lane = surface.at("mulArrange")[0].at("horArrange")[1];
    // 9.0 m between the edge girders + 2 × 1.65 - 2 × 0.5 = 11.3 m.
    EXPECT_NEAR(lane.at("width").get<double>(), 11.3, 1e-12);
    EXPECT_EQ(lane.at("laneNum"), 3);
    EXPECT_EQ(surface.at("carLoad"), u8"城-B级车道荷载");
    EXPECT_EQ(surface.at("impactStandMethod").at("structorType"), u8"简支梁");

    const json& tendons = model.at("tendons");
    ASSERT_EQ(tendons.size(), 4u);
    for (const json& tendon : tendons)
        EXPECT_EQ(textsOf(tendon.at("m_tendonList"), "m_name"),
                  (Names{u8"第1跨N1", u8"第1跨N2", u8"第1跨N3", u8"第1跨N4", u8"第1跨N5"}));
    // The tendon is symmetrical: each point is measured from the nearer girder end, so the x
    // offsets repeat with opposite sign. The outer points hang 550 below the top edge, the inner
    // ones lie 510 above the bottom edge, and only the inner ones are rounded.
    const json& points = tendons[0].at("m_tendonList")[0].at("m_points");
    const struct {
        const char* x;
        const char* y;
        double dx, dy, r;
    } expected[] = {{u8"左端线", u8"顶缘线", 240, -550, 0},
                    {u8"左端线", u8"底缘线", 12006, 510, 100000},
                    {u8"右端线", u8"底缘线", -12006, 510, 100000},
                    {u8"右端线", u8"顶缘线", -240, -550, 0}};
    ASSERT_EQ(points.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(points[k].at("m_xRefLine"), expected[k].x);
        EXPECT_EQ(points[k].at("m_yRefLine"), expected[k].y);
        EXPECT_NEAR(points[k].at("m_xOffset").get<double>(), expected[k].dx, 1e-9);
        EXPECT_NEAR(points[k].at("m_yOffset").get<double>(), expected[k].dy, 1e-9);
        EXPECT_EQ(points[k].at("m_dRadius"), expected[k].r);
    }

    const json& bars = model.at("steelbars");
    EXPECT_EQ(textsOf(bars, "m_name"),
              (Names{u8"左边梁", u8"中梁1", u8"中梁2", u8"右边梁", u8"端横梁1", u8"端横梁2"}));
    const json& stirrups = bars[0].at("m_stirrupSteelList");
    EXPECT_EQ(textsOf(stirrups, "m_Name"), (Names{"GJ", "GJ01", "GJ02"}));
    // Start, spacing and count as in the two-span test. The two dense zones end at 10200 and
    // 29880; the wider spacing fills the gap from 10320 to 10320 + 62 × 150 = 19620.
    const double zones[][3] = {{100, 100, 102}, {19780, 100, 102}, {10320, 150, 63}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(stirrups[k].at("m_dStart").get<double>(), zones[k][0], 1e-9);
        EXPECT_EQ(stirrups[k].at("m_dDistance"), zones[k][1]);
        EXPECT_EQ(stirrups[k].at("m_nLengthwaysCount"), zones[k][2]);
    }
    EXPECT_EQ(named(bars[4].at("m_stirrupSteelList"), "m_Name", "GJ").at("m_nLengthwaysCount"), 90.0);
}

TEST_F(Bridge, FailuresWriteNothing)
{
    // Skips the first three polylines, which are the girders. Adding or moving girders in
    // twoSpanDrawing means changing this offset.
    const std::vector<DrawnPolyline> diaphragmsOnly(twoSpanDrawing.begin() + 3, twoSpanDrawing.end());
    std::vector<DrawnPolyline> pointDiaphragm = twoSpanDrawing;
    // The third polyline on this layer, after the two that twoSpanDrawing already has; the
    // expected message counts it as such.
    pointDiaphragm.push_back({u8"中横梁", {{30, 0}}});
    struct Case {
        const char* name;
        void (*change)(UIdata&);
        const std::vector<DrawnPolyline>* drawing;
        const char* message;
    } cases[] = {
        {"e1 0", [](UIdata& f) { f.data.sectionData.e1 = 0; }, &twoSpanDrawing, u8"左边梁的支座节点D0无法布置"},
        {"dense spacing 0", [](UIdata& f) { f.steel_GJdata[1][2] = "0"; }, &twoSpanDrawing, u8"纵梁箍筋表"},
        {"27 widths", [](UIdata& f) { f.data.XNHLD.assign(27, 100.0); }, &twoSpanDrawing, u8"虚拟横梁宽度XNHLD有27个"},
        {"no girder", [](UIdata&) {}, &diaphragmsOnly, u8"dxf文件的图层“主梁”中没有多段线"},
        {"one-vertex diaphragm", [](UIdata&) {}, &pointDiaphragm, u8"图层“中横梁”的第3条多段线只有1个顶点"},
        {"short construction row", [](UIdata& f) { f.data.ConstructionData = {{"90", "3"}}; }, &twoSpanDrawing,
         u8"施工阶段表 shigong 第1行缺少数值"},
    };
    // Each case changes a fresh form, so no change carries over to the next. The 27 widths are one
    // more than the letters A to Z, which name the virtual diaphragms.
    for (const Case& c : cases) {
        UIdata form = twoSpanForm();
        c.change(form);
        const std::string message = failure(form, *c.drawing);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(Bridge, GirderCountsAndVirtualLayersNameTheParts)
{
    // Four girders of one span, no end or middle diaphragm, three virtual
    // widths of which only B is drawn, with a three-vertex line.
    UIdata form = exampleForm(u8"T梁");
    form.data.XNHLD = {3200, 2500, 2000};
    form.data.guifan = u8"2015公路规范";
    std::vector<DrawnPolyline> drawing;
    for (double y : {3.0, 1.0, -1.0, -3.0})
        drawing.push_back({u8"主梁", {{0, y}, {30, y}}});
    // Its middle vertex lies at y = 0, between the girders at 1 and -1, so an inner vertex need
    // not be on a girder. It is repeated all the same, giving the four points checked below.
    drawing.push_back({u8"虚拟横梁B", {{15, 3}, {15, 0}, {15, -3}}});
    const json model = build(form, drawing);

    EXPECT_EQ(model.at("generalInfo").at("m_calcCode"), u8"2018公路规范");
    EXPECT_EQ(textsOf(model.at("sectionList"), "strTitle"),
              (Names{u8"左边梁截面", u8"中梁截面1", u8"中梁截面2", u8"右边梁截面", u8"端横梁", u8"中横梁",
                     u8"虚拟横梁A", u8"虚拟横梁B", u8"虚拟横梁C"}));
    const json& bridge = model.at("bridgeModel");
    EXPECT_EQ(textsOf(bridge.at("controlLines"), "name"),
              (Names{u8"左边梁轴线", u8"中梁轴线1", u8"中梁轴线2", u8"右边梁轴线", u8"虚拟横梁B轴线1"}));
    EXPECT_EQ(bridge.at("controlLines")[4].at("pl2D").at("Curve").size(), 4u);
    const json& virtualBeam = bridge.at("beamGJGroup")[4];
    EXPECT_EQ(virtualBeam.at("beamInfo").at("name"), u8"虚拟横梁B1");
    EXPECT_EQ(named(virtualBeam.at("nodesInGJ"), "specialName", "L").at("Section"), u8"虚拟横梁B");
    // A one-span girder keeps its one segment.
    for (const json& node : bridge.at("beamGJGroup")[0].at("nodesInGJ"))
        EXPECT_NE(node.value("specialName", ""), "S1");
    // Only the four girders are reinforced, as the one diaphragm is virtual. Without end
    // diaphragms there is no place for a lane section either, so the arrangement list is empty
    // while the surface itself remains.
    EXPECT_EQ(model.at("steelbars").size(), 4u);
    EXPECT_TRUE(model.at("operation").at("m_vecInfluenceSurface")[0].at("mulArrange").empty());
    EXPECT_EQ(installs(model.at("constructionList")[5]),
              (Names{u8"虚拟横梁B1/S0", u8"左边梁/S0", u8"中梁1/S0", u8"中梁2/S0", u8"右边梁/S0"}));
}

// A run's file depends on its inputs only: the library's counters (IDs, line
// titles) start afresh with every build, also after one that failed.
TEST_F(Bridge, RepeatedRunsWriteTheSameBytes)
{
    build(twoSpanForm(), twoSpanDrawing);
    // A copy is needed because the next build() overwrites text.
    const std::string first = text;
    // Shows that the file really contains a counted title starting at 1. Without it, equal files
    // would prove nothing about the counters being reset.
    EXPECT_NE(first.find(u8"\"悬臂线1\""), std::string::npos);
    UIdata bad = twoSpanForm();
    bad.steel_GJdata[1][2] = "0"; // fails after the girders were built
    // failure() checks that no output exists, so the file of the first run has to go. Its message
    // is not examined; if the bad form were accepted, the file it wrote would fail that check.
    fs::remove(path("out.json"));
    failure(bad, twoSpanDrawing);
    build(twoSpanForm(), twoSpanDrawing);
    EXPECT_TRUE(text == first) << "the second run differs from the first";
}

// Drawings and forms the tool cannot build faithfully are refused with their
// message and no file; a block that nothing inserts adds no girder.
TEST_F(Bridge, DrawingsAndFormsThatCannotBeBuiltFaithfully)
{
    EXPECT_EQ(failureOf([&] {
                  buildProject(twoSpanForm(), sample("bridge_block_girder.dxf")).writeJsonAs(path("out.json"));
              }),
              "");
    project = json::parse(std::ifstream(path("out.json")));
    Names girders;
    // Picks out the girders by their check type, which the diaphragms do not share, so an extra
    // girder taken from the block would appear as a fourth name.
    for (const json& c : project.at("modelList")[0].at("bridgeModel").at("beamGJGroup"))
        if (c.at("beamInfo").at("checkType") == u8"预制A类预应力梁")
            girders.push_back(c.at("beamInfo").at("name"));
    EXPECT_EQ(girders, (Names{u8"左边梁", u8"中梁1", u8"右边梁"}));
    // The cases below check that no output exists, so the file from this successful build must go
    // first.
    fs::remove(path("out.json"));

    const std::string girder = u8"（图层“主梁”第";
    // A height of 1.2 m is just below the 1.25 m that the parts of the section need at the
    // supports. In longZones, L2 = 20 instead of 8.66 raises the zone total from 20.52 to 31.86 m,
    // more than the sample's 30 m span.
    UIdata low = twoSpanForm();
    low.data.sectionData.H = 1200;
    UIdata longZones = twoSpanForm();
    longZones.data.sectionData.L2 = 20;
    // Messages are given as parts that must each occur, so text between them, such as a file name
    // or a line number, need not be fixed.
    const struct Case {
        const char* drawing;
        const UIdata form;
        std::vector<std::string> message;
    } cases[] = {
        {"bridge_inserted_girder.dxf", twoSpanForm(), {u8"的块参照（INSERT）插入了块“GIRDER”，其中有图层“主梁”的多段线"}},
        {"bridge_inserted_diaphragm.dxf", twoSpanForm(), {u8"插入了块“DIAPHRAGMS”，其中有图层“中横梁”的多段线"}},
        {"bridge_bulged_girder.dxf", twoSpanForm(), {u8"起的图层“主梁”的第2条多段线第", u8"行含有圆弧段（凸度，组码42）"}},
        {"bridge_mirrored_diaphragm.dxf", twoSpanForm(), {u8"图层“端横梁”的第4条多段线第", u8"为（0.0, 0.0, -1.0），不是（0, 0, 1）"}},
        {"bridge_3girder_2x16m.dxf", twoSpanForm(),
         {u8"左边梁（图层“主梁”第1条多段线）的第1跨长16.0 m，短于梁端与墩旁的L1 + L2 + L3 + L4 = 20.52 m",
          u8"请检查“L1”（input_L1）、“L2”（input_L2）、“L3”（input_L3）、“L4”（input_L4）"}},
        {"bridge_3girder_2span.dxf", longZones, {u8"的第1跨长30.0 m，短于梁端与墩旁的L1 + L2 + L3 + L4 = 31.86 m"}},
        {"bridge_3girder_2span.dxf", low,
         {u8"截面尺寸不成立：在梁端及墩顶的支点区，H4 + H3 + T2 = 1.25 m，应小于梁高H = 1.2 m",
          u8"请检查“H”（input_H）、“H4”（input_H4）、“H3”（input_H3）、“T2”（input_T2）"}},
        // Drawings of another bridge than the file would describe: girders
        // out of order, diaphragms drawn twice, past the edge girders or
        // away from the supports, a girder drawn in pieces.
        {"bridge_right_girder_first.dxf", twoSpanForm(),
         {u8"图层“主梁”的第2条多段线（中梁1）不在第1条多段线（左边梁）的右侧（沿第1条多段线从第一个顶点到最后一个顶点的方向看）",
          u8"图层“主梁”中的多段线应从左到右依次排列"}},
        // The sample with every girder drawn from x = 60 m back to 0.
        {"bridge_girders_drawn_back.dxf", twoSpanForm(),
         {u8"图层“主梁”的第2条多段线（中梁1）不在第1条多段线（左边梁）的右侧"}},
        {"bridge_middle_girders_swapped.dxf", twoSpanForm(),
         {u8"图层“主梁”的第3条多段线（中梁2）不在第2条多段线（中梁1）的右侧"}},
        {"bridge_middle_diaphragm_twice.dxf", twoSpanForm(),
         {u8"图层“中横梁”的第1条多段线与图层“中横梁”的第2条多段线从(15.0, 4.8)到(15.0, 0.0)重合（相距不到1 mm），"
          u8"重合段经过左边梁" + girder + u8"1条多段线）",
          u8"同一道横梁只应画一次"}},
        {"bridge_end_diaphragm_twice.dxf", twoSpanForm(),
         {u8"图层“端横梁”的第2条多段线与图层“端横梁”的第3条多段线从(30.0, 4.8)到(30.0, 0.0)重合"}},
        {"bridge_middle_diaphragm_overhang.dxf", twoSpanForm(),
         {u8"图层“中横梁”的第1条多段线的第一个顶点(15.0, 5.3)不在左边梁" + girder + u8"1条多段线）或右边梁" + girder
              + u8"3条多段线）的轴线上",
          u8"中横梁和虚拟横梁应与端横梁一样，从一侧边梁的轴线画到另一侧边梁的轴线（误差不超过1 mm）"}},
        {"bridge_virtual_diaphragm_overhang.dxf", twoSpanForm(),
         {u8"图层“虚拟横梁A”的第2条多段线的第一个顶点(22.5, 5.3)不在左边梁"}},
        {"bridge_end_diaphragm_mid_span.dxf", twoSpanForm(),
         {u8"图层“端横梁”的第2条多段线与左边梁" + girder
              + u8"1条多段线）相交于(20.0, 4.8)，不在该梁的支点上（离它最近的支点(30.0, 4.8)相距10.0 m）",
          u8"端横梁应在每片主梁的一个支点处与它相交（误差不超过1 mm）"}},
        // Square to the girders on a 30 degree skew.
        {"bridge_skew30_square_ends.dxf", twoSpanForm(),
         {u8"图层“端横梁”的第1条多段线与左边梁" + girder
          + u8"1条多段线）相交于(2.771, 4.8)，不在该梁的支点上（离它最近的支点(0.6, 4.8)相距2.1713 m）"}},
        // Every girder drawn per span, 2 mm apart; the middle one alone, 5 mm:
        // each piece is named by the girder its pieces make.
        {"bridge_girder_pieces_gap.dxf", twoSpanForm(),
         {u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点(30.002, 4.8)离第1条多段线（左边梁的第1段）的最后一个顶点"
          u8"(30.0, 4.8)只有0.002 m",
          u8"这是一片主梁分成几段画出的，请将这几段合并为一条多段线"}},
        {"bridge_middle_girder_pieces.dxf", twoSpanForm(),
         {u8"图层“主梁”的第3条多段线（中梁1的第2段）的第一个顶点(30.005, 2.4)离第2条多段线（中梁1的第1段）的最后一个顶点"
          u8"(30.0, 2.4)只有0.005 m"}},
        // Two girders, the left one in two pieces that touch at the pier:
        // told as pieces, not by the span counts of the pieces.
        {"bridge_left_girder_pieces.dxf", twoSpanForm(),
         {u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点(30.0, 2.4)与第1条多段线（左边梁的第1段）的最后一个顶点"
          u8"(30.0, 2.4)重合（相距不到1 mm），且与它方向一致：这是一片主梁分成几段画出的，请将这几段合并为一条多段线"}},
        // The right girder carried on across the deck along the last end
        // diaphragm: told by its vertices there, not by its span count.
        {"bridge_girder_carried_on.dxf", twoSpanForm(),
         {u8"图层“主梁”的第3条多段线（右边梁）的第3至第5个顶点(60.0, 0.0)、(60.0, 2.4)、(60.0, 4.8)折离梁的方向，横穿桥面，"
          u8"经过中梁1、左边梁的轴线：这一段是画在主梁多段线上的横梁，不是右边梁的跨",
          u8"请将这一段从该多段线中分离出来，画到它的横梁图层上（梁端的端横梁画在图层“端横梁”上），"
          u8"右边梁的多段线只从梁起点画到梁终点"}},
        // End diaphragms drawn, but none at one end of the bridge.
        {"bridge_no_last_end_diaphragm.dxf", twoSpanForm(),
         {u8"图层“端横梁”中没有桥终点端的端横梁：各片主梁的最后一个顶点（左边梁在(60.0, 4.8)，右边梁在(60.0, 0.0)）处"
          u8"和距梁端e1 = 0.6 m的梁端支座处都没有端横梁",
          u8"桥的两端都应各有一道端横梁（桥墩处可以不画）"}},
        {"bridge_no_first_end_diaphragm.dxf", twoSpanForm(),
         {u8"图层“端横梁”中没有桥起点端的端横梁：各片主梁的第一个顶点（左边梁在(0.0, 4.8)，右边梁在(0.0, 0.0)）处"}},
    };
    for (const Case& c : cases) {
        const std::string message =
            failureOf([&] { buildProject(c.form, sample(c.drawing)).writeJsonAs(path("out.json")); });
        for (const std::string& part : c.message)
            EXPECT_NE(message.find(part), std::string::npos) << c.drawing << ": " << message;
        // Files are not removed between the cases. A drawing that was accepted by mistake leaves
        // its output behind and makes the later cases fail here too, so look at the first failure.
        EXPECT_FALSE(fs::exists(path("out.json"))) << c.drawing;
    }
    // Vertices so far apart that the squares of their distance overflow.
    std::vector<DrawnPolyline> far = twoSpanDrawing;
    // The last step is 2e308 long, above the largest double of about 1.8e308, so even the
    // difference of the coordinates is infinite. The message must name that second segment,
    // although the first has no length at all.
    far[1].vertices = {{-1e308, 0}, {-1e308, 0}, {1e308, 0}};
    EXPECT_NE(failure(twoSpanForm(), far).find(u8"图层“主梁”的第2条多段线第2段（第2至第3个顶点）的长度超出数值范围"),
              std::string::npos);
}

// Skewed, flared and curved bridges and a bridge drawn right to left build.
// The lanes take the deck width between the edge girders square to them: on
// a skew the end diaphragm is longer than the deck is wide.
TEST_F(Bridge, LanesTakeTheDeckWidthSquareToTheGirders)
{
    // widths and lanes are read with the same index and must have equal length. Their size is also
    // the expected number of lane sections, one for each end diaphragm, which is why the drawing
    // without one at the pier has just two.
    const struct Case {
        const char* drawing;
        const char* sectiontype;
        std::vector<double> widths; // of the carriageway at each end diaphragm
        std::vector<int> lanes;
    } cases[] = {
        // Six girders 2.4 m apart: 12.0 + 2.4 - 1.0 m. Along the end
        // diaphragms 18.37 m and 6 lanes at 45 degrees, 15.26 m and 5 at 30.
        {"bridge_skew45_6girder.dxf", u8"T梁", {13.4, 13.4, 13.4}, {4, 4, 4}},
        {"bridge_skew30_6girder.dxf", u8"T梁", {13.4, 13.4, 13.4}, {4, 4, 4}},
        // Small box girders on three: 4.8 + 3.3 - 1.0 m, not 9.09 m and 3.
        {"bridge_skew45_3girder.dxf", u8"小箱梁", {7.1, 7.1, 7.1}, {2, 2, 2}},
        {"bridge_flared.dxf", u8"T梁", {6.2, 6.8, 7.4}, {2, 2, 2}},
        {"bridge_curved_chords.dxf", u8"T梁", {6.2, 6.2, 6.2, 6.2}, {2, 2, 2, 2}},
        // Straight girders turning at the pier keep their end spans'
        // directions at the ends: 4.52 + 1.4 m at the start, not 5.894 m
        // and 1 lane.
        {"bridge_flare_at_pier.dxf", u8"T梁", {5.92, 5.946, 6.66}, {2, 2, 2}},
        // Ten girders 3.5 m apart on a curve of 150 m, spans of 21 and 45 m:
        // radial at the ends and the pier, 31.5 + 1.4 m.
        {"bridge_curve_r150.dxf", u8"T梁", {32.9, 32.9, 32.9}, {8, 8, 8}},
        // Radial where the curve turns the other way (four girders 3.583 m
        // apart: 10.749 + 1.4 m and 4 lanes, not 12.095 m and 3) and where
        // its radius changes, at the ends too.
        {"bridge_scurve_r150.dxf", u8"T梁", {12.149, 12.149, 12.149}, {4, 4, 4}},
        {"bridge_compound_r270_r150.dxf", u8"T梁", {32.9, 32.9, 32.9}, {8, 8, 8}},
        // A pier may go without its end diaphragm.
        {"bridge_no_pier_end_diaphragm.dxf", u8"T梁", {6.2, 6.2}, {2, 2}},
        {"bridge_right_to_left.dxf", u8"T梁", {6.2, 6.2, 6.2}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        UIdata form = exampleForm(c.sectiontype);
        form.data.OperationData[0][3] = "30";
        const std::string message =
            failureOf([&] { buildProject(form, sample(c.drawing)).writeJsonAs(path("out.json")); });
        // Stops the whole test at the first drawing that is refused, since without an output file
        // there is nothing to parse below.
        ASSERT_EQ(message, "") << c.drawing;
        // Held by value on purpose: the parsed document is a temporary that ends with this
        // statement, so a reference into it would dangle.
        const json surface = json::parse(std::ifstream(path("out.json")))
                                 .at("modelList")[0]
                                 .at("operation")
                                 .at("m_vecInfluenceSurface")[0];
        const json& arrangements = surface.at("mulArrange");
        // Asserted before the loop because the loop indexes arrangements by the size of widths.
        ASSERT_EQ(arrangements.size(), c.widths.size()) << c.drawing;
        for (std::size_t k = 0; k < c.widths.size(); ++k) {
            const json& lane = arrangements[k].at("horArrange")[1];
            EXPECT_NEAR(lane.at("width").get<double>(), c.widths[k], 1e-9) << c.drawing << " " << k;
            EXPECT_EQ(lane.at("laneNum"), c.lanes[k]) << c.drawing << " " << k;
            EXPECT_EQ(arrangements[k].at("y"), 0.0) << c.drawing;
        }
        // Removes the result so that the next drawing's numbers can only come from its own build.
        fs::remove(path("out.json"));
    }
}
