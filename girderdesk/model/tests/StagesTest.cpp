/*
 * Checks the sequence of construction stages that createStages builds from the form, the span
 * lists, the diaphragm counts and a source of virtual layers. Layers replaces the drawing with
 * polyline counts and records which layers are asked for. The small helpers reduce a stage to
 * lists of names, so a test can compare installs, tendons and supports as a whole, including their
 * order. Stages are addressed by index, and these indexes shift with the number of storage stages
 * and with the pier joint stage, which exists only for more than one span. The last tests cover
 * the storage arithmetic, rejected form rows and a real drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Text.h"
#include "girderdesk/common/BuildError.h"
#include "girderdesk/model/Stages.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"

using namespace Girderdesk;
using Spanwork::ConstructionJsonInterface;

namespace {

// Virtual layers by name; every read is recorded.
struct Layers {
    // Number of polylines per layer; a layer missing here is answered with empty lists, not an
    // error.
    std::map<std::string, std::size_t> polylines;
    std::vector<std::string> reads;

    // The returned function keeps a pointer to this object, so the Layers must live as long as the
    // reader is called. Each call is recorded before the lookup, so requests for unknown layers
    // show up too.
    LayerReader reader()
    {
        return [this](const std::string& layer) {
            reads.push_back(layer);
            AxisLists axes;
            const auto it = polylines.find(layer);
            for (std::size_t k = 0; it != polylines.end() && k < it->second; ++k) {
                // The polylines of a layer are identical, two vertices each; only their number
                // matters to these tests.
                axes.X.push_back({"10", "10"});
                axes.Y.push_back({"2.35", "-2.35"});
            }
            return axes;
        };
    }
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Lists component and part in stage order. The option check sits here so that each stage a test
// looks at is also shown to install and not remove.
Pairs installs(const ConstructionJsonInterface& con)
{
    Pairs out;
    for (const auto& action : con.m_data_component_install_uninstall) {
        EXPECT_EQ(Spanwork::string_to_utf8(action.option), "安装");
        out.emplace_back(action.component, action.componentPart);
    }
    return out;
}

// Same idea for tendons: name and group in order, with the option checked on the way.
Pairs tendons(const ConstructionJsonInterface& con)
{
    Pairs out;
    for (const auto& action : con.m_data_tendon_install_uninstall) {
        EXPECT_EQ(action.option, "张拉且灌浆");
        out.emplace_back(action.tendonName, action.tendonGroup);
    }
    return out;
}

std::vector<std::string> supports(const ConstructionJsonInterface& con)
{
    std::vector<std::string> out;
    for (const auto& s : con.m_data_boundary_support)
        out.push_back(s.name);
    return out;
}

// all_of is true for an empty list, so a stage without supports has to be ruled out first.
bool temporary(const ConstructionJsonInterface& con)
{
    const std::vector<std::string> names = supports(con);
    return !names.empty()
        && std::all_of(names.begin(), names.end(),
                       [](const std::string& n) { return n.find("临时支座") != std::string::npos; });
}

// Counterpart of temporary(); a stage mixing both kinds of support fails both checks.
bool permanent(const ConstructionJsonInterface& con)
{
    const std::vector<std::string> names = supports(con);
    return !names.empty()
        && std::all_of(names.begin(), names.end(),
                       [](const std::string& n) { return n.find("永久支座") != std::string::npos; });
}

} // namespace

// Three T girders of two 40 m spans, two end and two middle diaphragms, one
// virtual diaphragm.
TEST(Stages, TwoSpanTGirders)
{
    const UIdata form = initialForm();
    Layers layers;
    layers.polylines["虚拟横梁A"] = 1;
    std::vector<ConstructionJsonInterface> stages;
    createStages(stages, form, {{40, 40}, {40, 40}, {40, 40}}, 2, 2, layers.reader());
    // The layer is requested exactly once, although its diaphragm appears in a stage further down.
    EXPECT_EQ(layers.reads, std::vector<std::string>{"虚拟横梁A"});

    // Nine stages: precasting, three for storage, erection, pier joints, deck, dead load and ten
    // years of creep, 10 * 365 = 3650 days.
    const std::vector<std::pair<std::string, int>> expected{
        {"主梁预制阶段", 28}, {"梁场存梁30天", 30}, {"梁场存梁60天", 30},
        {"梁场存梁90天", 30}, {"架设主梁", 10}, {"浇筑墩顶现浇段转连续体系", 10},
        {"浇筑横隔板及湿接缝", 10}, {"二期恒载", 10}, {"十年收缩徐变", 3650}};
    ASSERT_EQ(stages.size(), expected.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const ConstructionJsonInterface& s = stages[i];
        EXPECT_EQ(s.name, expected[i].first);
        EXPECT_EQ(s.dayCount, expected[i].second) << s.name;
        EXPECT_EQ(s.tempAverage, 20.0);
        EXPECT_EQ(s.tempUp, 30.0);
        EXPECT_EQ(s.tempDown, 20.0);
        EXPECT_EQ(s.note, "");
        EXPECT_FALSE(s.createTendonMatrix);
    }

    // Parts S0 and S2 are the two precast spans, and S1 is the joint between them, which is still
    // missing here. Two temporary supports per span give 3 * 2 * 2 = 12.
    const ConstructionJsonInterface& precast = stages[0];
    EXPECT_EQ(installs(precast), (Pairs{{"左边梁", "S0"}, {"中梁1", "S0"}, {"右边梁", "S0"},
                                        {"左边梁", "S2"}, {"中梁1", "S2"}, {"右边梁", "S2"}}));
    EXPECT_EQ(supports(precast).size(), 12u);
    EXPECT_TRUE(temporary(precast));
    EXPECT_EQ(tendons(precast), (Pairs{{"左边梁", "N"}, {"右边梁", "N"}, {"中梁1", "N"}}));
    // The storage stages and the erection stage add nothing, but each must list the full set of
    // temporary supports again.
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(supports(stages[i]), supports(precast)) << stages[i].name;
        EXPECT_TRUE(installs(stages[i]).empty());
        EXPECT_TRUE(tendons(stages[i]).empty());
    }

    // At this stage the structure becomes continuous: S1 is installed, the T tendons are stressed,
    // and the temporary supports give way to three permanent bearings per girder, 3 * 3 = 9.
    const ConstructionJsonInterface& joints = stages[5];
    EXPECT_EQ(installs(joints), (Pairs{{"左边梁", "S1"}, {"中梁1", "S1"}, {"右边梁", "S1"}}));
    EXPECT_EQ(supports(joints).size(), 9u);
    EXPECT_TRUE(permanent(joints));
    EXPECT_EQ(tendons(joints), (Pairs{{"左边梁", "T"}, {"右边梁", "T"}, {"中梁1", "T"}}));

    // Grouped by part first and girder second, the order in which createStages lists the girders.
    Pairs all;
    for (const char* x : {"S0", "S1", "S2"})
        for (const char* g : {"左边梁", "中梁1", "右边梁"})
            all.emplace_back(g, x);
    // The diaphragms come ahead of the girder parts: end, middle, then virtual. The girder parts
    // are listed again here although earlier stages installed them.
    Pairs deck{{"端横梁1", "S0"}, {"端横梁2", "S0"}, {"中横梁1", "S0"}, {"中横梁2", "S0"}, {"虚拟横梁A1", "S0"}};
    deck.insert(deck.end(), all.begin(), all.end());
    EXPECT_EQ(installs(stages[6]), deck);
    EXPECT_EQ(supports(stages[6]), supports(joints));
    EXPECT_TRUE(tendons(stages[6]).empty());

    const ConstructionJsonInterface& dead = stages[7];
    EXPECT_EQ(installs(dead), all);
    EXPECT_EQ(supports(dead), supports(joints));
    // Expected order: the two eccentric loads on the outer girders, left at negative and right at
    // positive dY, then one centred load per girder with the outer ones first. Values are negative
    // because they act against Fz.
    struct Load {
        const char* girder;
        double dy, value;
    } loads[] = {{"左边梁", -0.95, -12.0}, {"右边梁", 0.95, -12.0}, {"左边梁", 0, -9.375},
                 {"右边梁", 0, -9.375},   {"中梁1", 0, -11.75}};
    // Guards the indexing in the loop below, which would run past the end if loads were missing.
    ASSERT_EQ(dead.m_data_linear_load.size(), std::size(loads));
    for (std::size_t i = 0; i < std::size(loads); ++i) {
        const Spanwork::LinearLoad& l = dead.m_data_linear_load[i];
        EXPECT_EQ(l.name, "二期恒载");
        EXPECT_EQ(l.direction, "Fz");
        EXPECT_EQ(l.type, "结构重力及附加重力");
        EXPECT_EQ(l.coord, "整体坐标系");
        EXPECT_EQ(l.startPos.m_component, loads[i].girder);
        EXPECT_EQ(l.startPos.m_node, "L");
        EXPECT_EQ(l.endPos.m_component, loads[i].girder);
        EXPECT_EQ(l.endPos.m_node, "R");
        // Start and end must share the same offset and, below, the same value, so each load is
        // uniform from L to R.
        for (const auto* p : {&l.startPos, &l.endPos}) {
            EXPECT_EQ(p->dX, 0.0);
            EXPECT_NEAR(p->dY, loads[i].dy, 1e-12) << i;
            EXPECT_EQ(p->dZ, 0.0);
        }
        EXPECT_NEAR(l.startLoad, loads[i].value, 1e-12) << i;
        EXPECT_NEAR(l.endLoad, loads[i].value, 1e-12) << i;
    }

    EXPECT_TRUE(installs(stages[8]).empty());
    EXPECT_TRUE(dead.m_data_tendon_install_uninstall.empty());
    EXPECT_EQ(supports(stages[8]), supports(joints));
}

// Four small-box girders of one span; two virtual widths, the second layer
// empty.
TEST(Stages, OneSpanSmallBoxes)
{
    UIdata form = initialForm();
    SectionData& s = form.data.sectionData;
    s.BxL = s.BxR = 1650;
    s.B1 = 1200;
    s.Bs = 300;
    // Two widths make createStages ask for two layers, A and B. B has no entry in polylines, so it
    // is read but yields no diaphragm.
    form.data.XNHLD = {3200, 2500};
    Layers layers;
    layers.polylines["虚拟横梁A"] = 2;
    std::vector<ConstructionJsonInterface> stages;
    const std::vector<std::vector<double>> spans{{30}, {30}, {30}, {30}};
    // Zero middle diaphragms, so the deck list goes straight from the end diaphragms to the
    // virtual ones.
    createStages(stages, form, spans, 2, 0, layers.reader());
    EXPECT_EQ(layers.reads, (std::vector<std::string>{"虚拟横梁A", "虚拟横梁B"}));

    std::vector<std::string> names;
    for (const ConstructionJsonInterface& st : stages)
        names.push_back(st.name);
    // No pier, so no joint stage: eight stages instead of nine, with the deck at index 5 and the
    // dead load at index 6.
    EXPECT_EQ(names, (std::vector<std::string>{"主梁预制阶段", "梁场存梁30天", "梁场存梁60天", "梁场存梁90天",
                                               "架设主梁", "浇筑横隔板及湿接缝", "二期恒载", "十年收缩徐变"}));
    const Pairs girders{{"左边梁", "S0"}, {"中梁1", "S0"}, {"中梁2", "S0"}, {"右边梁", "S0"}};
    EXPECT_EQ(installs(stages[0]), girders);
    EXPECT_EQ(supports(stages[0]),
              (std::vector<std::string>{"左边梁临时支座1", "右边梁临时支座1", "左边梁临时支座2", "右边梁临时支座2",
                                        "中梁1临时支座1", "中梁1临时支座2", "中梁2临时支座1", "中梁2临时支座2"}));
    Pairs deck{{"端横梁1", "S0"}, {"端横梁2", "S0"}, {"虚拟横梁A1", "S0"}, {"虚拟横梁A2", "S0"}};
    deck.insert(deck.end(), girders.begin(), girders.end());
    EXPECT_EQ(installs(stages[5]), deck);
    // Four girders with a permanent bearing at each of their two ends.
    EXPECT_EQ(supports(stages[5]).size(), 8u);
    // The T tendons belong to the joint stage, so with one span only group N may occur in any
    // stage.
    for (const ConstructionJsonInterface& st : stages)
        for (const auto& t : st.m_data_tendon_install_uninstall)
            EXPECT_EQ(t.tendonGroup, "N") << st.name;

    std::vector<std::pair<double, double>> loads;
    for (const Spanwork::LinearLoad& l : stages[6].m_data_linear_load)
        loads.emplace_back(l.startPos.dY, l.startLoad);
    // The centred loads agree with 5 kN/m2 over 2 * (1.2 + 0.3) = 3 m on a middle girder, which
    // gives 15, and over 2.65 m on an outer one, which gives 13.25.
    const std::vector<std::pair<double, double>> expected{{-1.4, -12}, {1.4, -12}, {0, -13.25},
                                                          {0, -13.25}, {0, -15},   {0, -15}};
    ASSERT_EQ(loads.size(), expected.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_NEAR(loads[i].first, expected[i].first, 1e-12) << i;
        EXPECT_NEAR(loads[i].second, expected[i].second, 1e-12) << i;
    }
}

TEST(Stages, StorageStagesFromTotalAndCount)
{
    // Each stage lasts total / count in whole days, and its name carries the running sum of those
    // days, not the entered total: 100 / 3 is 33, so the names end at 99. A total below the count
    // gives stages of zero days. A plus sign and full-width digits are accepted as integers.
    struct Case {
        std::string total, count;
        std::vector<std::pair<std::string, int>> storage;
    } cases[] = {
        {"90", "3", {{"梁场存梁30天", 30}, {"梁场存梁60天", 30}, {"梁场存梁90天", 30}}},
        {"100", "3", {{"梁场存梁33天", 33}, {"梁场存梁66天", 33}, {"梁场存梁99天", 33}}},
        {"2", "3", {{"梁场存梁0天", 0}, {"梁场存梁0天", 0}, {"梁场存梁0天", 0}}},
        {"+15", "１", {{"梁场存梁15天", 15}}},
        // No storage stage: the total is neither read nor divided.
        {"不填", "0", {}},
        {"90", "-2", {}},
    };
    for (const Case& c : cases) {
        UIdata form = initialForm();
        form.data.ConstructionData = {{c.total, c.count, "12", "5"}};
        std::vector<ConstructionJsonInterface> stages;
        // The temporary Layers lives until the end of this statement, so its reader stays valid
        // for the whole call. It has no polylines, hence no virtual diaphragms.
        createStages(stages, form, {{30}, {30}}, 0, 0, Layers().reader());
        std::vector<std::pair<std::string, int>> storage;
        for (const ConstructionJsonInterface& st : stages)
            if (st.name.rfind("梁场存梁", 0) == 0) {
                storage.emplace_back(st.name, st.dayCount);
                // Two girders of one span on two temporary supports each.
                EXPECT_EQ(st.m_data_boundary_support.size(), 4u);
            }
        EXPECT_EQ(storage, c.storage) << c.total << " / " << c.count;
        // The five others are precasting, erection, deck, dead load and creep.
        EXPECT_EQ(stages.size(), 5 + c.storage.size());
    }
}

TEST(Stages, BadRowsStopTheBuild)
{
    // Both helpers return a change that replaces a whole table. The rows are captured by value
    // because the parameter is gone by the time the change is applied.
    auto construction = [](Rows rows) { return [rows](UIdata& v) { v.data.ConstructionData = rows; }; };
    auto operation = [](Rows rows) { return [rows](UIdata& v) { v.data.OperationData = rows; }; };
    struct Case {
        // Applied to a fresh initial form, so each case differs from valid input in a single table
        // or list.
        std::function<void(UIdata&)> change;
        const char* message;
    } cases[] = {
        {construction({{"90.0", "3", "12", "5"}}), "施工阶段表 shigong 第1行第1个值（总存梁时间）的内容“90.0”不是整数"},
        {construction({{"90", "3.0", "12", "5"}}), "施工阶段表 shigong 第1行第2个值（存梁阶段数）的内容“3.0”不是整数"},
        {construction({{"90", "99999999999", "12", "5"}}),
         "施工阶段表 shigong 第1行第2个值（存梁阶段数）的数值“99999999999”超出范围"},
        {construction({{"90", "3", "12"}}), "施工阶段表 shigong 第1行缺少数值：该行需要4个值，只有3个"},
        {construction({}), "施工阶段表 shigong 第1行不存在"},
        {construction({{"90", "3", "12", "x"}}), "施工阶段表 shigong 第1行第4个值（铺装恒载kN/m2）的内容“x”不是数字"},
        {operation({{"30", "20", "0.005", "40", "1", "0.5"}}), "运营阶段表 yunying 第1行缺少数值：该行需要7个值，只有6个"},
        {operation({{"热", "20", "0.005", "40", "1", "0.5", "0.5"}}),
         "运营阶段表 yunying 第1行第1个值（整体升温温差(℃)）的内容“热”不是数字"},
        {[](UIdata& v) { v.data.XNHLD.assign(27, 100.0); }, "虚拟横梁宽度XNHLD有27个"},
    };
    for (const Case& c : cases) {
        UIdata form = initialForm();
        c.change(form);
        std::vector<ConstructionJsonInterface> stages;
        const std::string message =
            failureOf([&] { createStages(stages, form, {{30}, {30}}, 0, 0, Layers().reader()); });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        // A failed build must leave the caller's list untouched, not holding the stages made
        // before the error.
        EXPECT_TRUE(stages.empty()) << c.message;
    }
}

// The virtual layer is taken from the drawing read once.
TEST(Stages, VirtualDiaphragmsOfTheSampleDrawing)
{
    std::vector<ConstructionJsonInterface> stages;
    // The layer is named when the drawing is read, and createStages then takes the Drawing in
    // place of a reader function.
    const Drawing drawing = Drawing::read(sample("bridge_3girder_2span.dxf"), {"虚拟横梁A"});
    createStages(stages, initialForm(), {{30, 30}, {30, 30}, {30, 30}}, 3, 2, drawing);
    ASSERT_EQ(stages.size(), 9u);
    const Pairs deck = installs(stages[6]);
    // Three end, two middle and four virtual diaphragms, then three parts for each of three
    // girders. The assertion also keeps begin() + 9 within the list.
    ASSERT_EQ(deck.size(), 3u + 2u + 4u + 9u);
    const Pairs diaphragms(deck.begin(), deck.begin() + 9);
    EXPECT_EQ(diaphragms, (Pairs{{"端横梁1", "S0"}, {"端横梁2", "S0"}, {"端横梁3", "S0"}, {"中横梁1", "S0"},
                                 {"中横梁2", "S0"}, {"虚拟横梁A1", "S0"}, {"虚拟横梁A2", "S0"},
                                 {"虚拟横梁A3", "S0"}, {"虚拟横梁A4", "S0"}}));
    // Layers are lettered from A, so index 25 is Z and the last one allowed. This is the same
    // limit that rejects 27 widths above.
    EXPECT_EQ(virtualLayer(25), "虚拟横梁Z");
    EXPECT_THROW(virtualLayer(26), BuildError);
}
