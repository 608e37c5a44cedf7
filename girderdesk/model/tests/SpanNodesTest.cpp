/*
 * Checks where special nodes land on a girder and which supports are then hung on them. A Girder
 * builds a small model from an axis given as text, place() runs createSpanNode on its beam, and
 * the tests read the result back from nodesInGJ by special name. Placement comes first because it
 * changes the beam, so each case builds a fresh Girder. The support tests need no beam: they fill
 * a ConstructionJsonInterface from girder and span counts and compare its list entry by entry, so
 * order matters as well as content. Refused input is checked through the start of the error
 * message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/drawing/ReadDXF.h"
#include "girderdesk/model/SpanNodes.h"
#include "girderdesk/form/Stiffness.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "structure/BridgeModel.h"

using namespace Girderdesk;

namespace {

// A girder component along a straight axis of the given spans, with its
// ordinary nodes every 2 m, as the model builder lays it.
struct Girder {
    Spanwork::BridgeModel model;
    Spanwork::BeamGJ* beam = nullptr;

    // The coordinates arrive as text, as Getbasedata delivers them, and X and Y must be equally
    // long because one index walks both.
    Girder(const std::string& name, const std::vector<std::string>& X, const std::vector<std::string>& Y)
    {
        Spanwork::ControlPolyLine* line = model.addControlLine2D(name + "轴线", "T");
        for (std::size_t i = 0; i < X.size(); ++i)
            line->addPoint(readNumber(X[i], "X"), readNumber(Y[i], "Y"));
        beam = model.addBeamByLine(name, *line, "0", "L");
        // The ordinary nodes go in before a test places special ones, so a special position may
        // fall on a node that already exists.
        beam->densify(2);
    }

    // Indexes the beam's special nodes by name. The pointers refer to the beam's own nodes, so
    // call this after place(). Two nodes with the same name would collapse into one entry, which
    // the size checks in the tests would show as a missing node.
    std::map<std::string, const Spanwork::Node*> specials() const
    {
        std::map<std::string, const Spanwork::Node*> out;
        for (const Spanwork::Node& node : beam->nodesInGJ)
            if (node.bSpeNode)
                out[node.specialName] = &node;
        return out;
    }
};

// The numeric arguments of createSpanNode in call order. The cases below fill it by position, so
// reordering the fields would silently change their meaning.
struct Placement {
    double e1, e2, s1, L1, L2, L3, L4, wideD;
};
// Baseline for the tests: a case copies it or repeats its numbers and changes only the value under
// test.
const Placement initial{0.6, 0.65, 0.4, 1.56, 8.66, 8.6, 1.7, 600};

void place(Girder& g, const std::vector<double>& spans, const Placement& p = initial)
{
    createSpanNode(*g.beam, spans, p.e1, p.e2, p.s1, p.L1, p.L2, p.L3, p.L4, p.wideD);
}

} // namespace

// The middle girder of the committed drawing: two spans of 30 m.
TEST(SpanNodes, TwoSpanGirderOfTheSampleDrawing)
{
    // The file holds three polylines, and index 1 is the middle one. The size assertion has to
    // stop the test before axes.X[1] and spans[1] are read.
    const AxisLists axes = Getbasedata(sample("bridge_3girder_2span.dxf"), "主梁");
    ASSERT_EQ(axes.X.size(), 3u);
    const std::vector<std::vector<double>> spans = CalculateSpans(axes.X, axes.Y, "主梁");
    ASSERT_EQ(spans[1], (std::vector<double>{30.0, 30.0}));
    Girder g("中梁1", axes.X[1], axes.Y[1]);
    place(g, spans[1]);

    // Positions are metres from the girder start, on a 60 m axis with its pier at 30. From the
    // start: 0.6, 1.56 and 1.56 + 8.66 = 10.22. Mirrored from the end: 60 - 0.6 = 59.4, 60 - 1.56
    // = 58.44 and 58.44 - 8.66 = 49.78. Left of the pier: 30 - 0.65 = 29.35, 30 - 0.4 = 29.6, 30 -
    // 1.7 = 28.3 and 28.3 - 8.6 = 19.7. The same distances to the right give 30.65, 30.4, 31.7 and
    // 40.3.
    const std::map<std::string, double> expected{
        {"L", 0.0},    {"R", 60.0},    {"D0", 0.6},    {"T1", 1.56},   {"T2", 10.22}, {"D1", 30.0},
        {"SD1", 29.35}, {"S1", 29.6},  {"T3", 19.7},   {"T4", 28.3},   {"SD2", 30.65}, {"S2", 30.4},
        {"T5", 31.7},  {"T6", 40.3},   {"D2", 59.4},   {"T7", 49.78},  {"T8", 58.44}};
    const auto nodes = g.specials();
    // Equal sizes plus a lookup of each expected name rule out extra special nodes as well as
    // missing ones.
    ASSERT_EQ(nodes.size(), expected.size());
    for (const auto& [name, position] : expected) {
        ASSERT_EQ(nodes.count(name), 1u) << name;
        EXPECT_NEAR(nodes.at(name)->beginDist, position, 1e-9) << name;
        // Only the D nodes are span lines. SD1 and SD2 begin with S, so the first letter is enough
        // to tell them apart.
        EXPECT_EQ(nodes.at(name)->bSpanLine, name[0] == 'D') << name;
        if (name != "L" && name != "R") {
            EXPECT_EQ(nodes.at(name)->GJName, "中梁1") << name;
        }
    }
    // With two spans the first pier is also the last.
    EXPECT_TRUE(nodes.at("D1")->isReduceMoment);
    // Half of the 600 passed as wideD.
    EXPECT_DOUBLE_EQ(nodes.at("D1")->constraintWidth, 300.0);
    // The end bearings get no moment reduction, and their width stays at zero.
    for (const char* name : {"D0", "D2"}) {
        EXPECT_FALSE(nodes.at(name)->isReduceMoment) << name;
        EXPECT_EQ(nodes.at(name)->constraintWidth, 0.0) << name;
    }
}

TEST(SpanNodes, MomentReductionOnlyOverTheFirstAndLastPier)
{
    // Four spans have piers D1, D2 and D3, and only the outer two are reduced. Three spans have
    // just D1 and D2, so both are. A zero width switches the reduction off, and a single span has
    // no pier at all.
    struct Case {
        std::vector<double> spans;
        double wideD;
        std::vector<std::string> reduced;
    } cases[] = {
        {{40, 40, 40, 40}, 600, {"D1", "D3"}},
        {{40, 40, 40}, 600, {"D1", "D2"}},
        {{40, 40}, 0, {}},
        {{30}, 600, {}},
    };
    for (const Case& c : cases) {
        // Running sum that turns span lengths into axis vertices: {40, 40} becomes X = 0, 40, 80
        // with Y = 0 throughout.
        double total = 0;
        std::vector<std::string> X{"0"}, Y{"0"};
        for (double s : c.spans) {
            total += s;
            X.push_back(numberText(total));
            Y.push_back("0");
        }
        Girder g("左边梁", X, Y);
        Placement p = initial;
        p.wideD = c.wideD;
        place(g, c.spans, p);
        std::vector<std::string> reduced;
        for (const Spanwork::Node& node : g.beam->nodesInGJ)
            if (node.isReduceMoment) {
                reduced.push_back(node.specialName);
                EXPECT_EQ(node.constraintWidth, c.wideD / 2);
            }
        // Sorted by name so that the comparison does not depend on the order of nodesInGJ.
        std::sort(reduced.begin(), reduced.end());
        EXPECT_EQ(reduced, c.reduced) << c.spans.size() << " spans";
        // One span: no joint or temporary-support node.
        const auto nodes = g.specials();
        // L and R, one D node per support line, four T nodes per span, and four S or SD nodes per
        // pier. Two spans give 2 + 3 + 8 + 4 = 17, one span gives 2 + 2 + 4 + 0 = 8.
        EXPECT_EQ(nodes.size(), 2 + (c.spans.size() + 1) + 4 * c.spans.size() + 4 * (c.spans.size() - 1));
    }
}

// A bearing node that is refused, or that a later node takes over, would
// leave bearings and segments on a node the girder does not have.
TEST(SpanNodes, BearingNodesThatCannotStandStopTheBuild)
{
    // The axis is 80 m in each case, and spans defaults to two of 40 m. A position does not have
    // to match exactly to take over a node: 0.02 m from the start still replaces L, and 0.01 m
    // from the pier replaces D1.
    struct Case {
        const char* what;
        Placement placement;
        const char* message;
        std::vector<double> spans = {40, 40};
    } cases[] = {
        {"e1 0", {0, 0.65, 0.4, 1.56, 8.66, 8.6, 1.7, 600}, "左边梁的支座节点D0无法布置在距梁起点0.0 m处"},
        {"e1 beyond the end", {-0.02, 0.65, 0.4, 1.56, 8.66, 8.6, 1.7, 600}, "左边梁的支座节点D0无法布置"},
        // Rounded spans short of the axis leave room for D2.
        {"D0 takes the start node", {0.02, 0.65, 0.4, 1.56, 8.66, 8.6, 1.7, 600}, "左边梁的节点L被随后布置的节点D0取代",
         {40, 39.9}},
        {"T1 takes D0", {0.6, 0.65, 0.4, 0.6, 8.66, 8.6, 1.7, 600}, "左边梁的节点D0被随后布置的节点T1取代"},
        {"T4 takes D1", {0.6, 0.65, 0.4, 1.56, 8.66, 8.6, 0.01, 600}, "左边梁的节点D1被随后布置的节点T4取代"},
        {"SD1 takes D1", {0.6, 0.01, 0.4, 1.56, 8.66, 8.6, 1.7, 600}, "左边梁的节点D1被随后布置的节点SD1取代"},
    };
    for (const Case& c : cases) {
        Girder g("左边梁", {"0", "40", "80"}, {"0", "0", "0"});
        const std::string message = failureOf([&] { place(g, c.spans, c.placement); });
        // rfind with position 0 matches only at the beginning, so this is a prefix test and the
        // message may carry further detail after it.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
    }
    // A missing temporary-support or joint node is no failure.
    Girder g("左边梁", {"0", "40", "80"}, {"0", "0", "0"});
    Placement p = initial;
    // Puts SD1 and S1 at the same place, 40 - 0.65 = 39.35 m. The later S1 takes the node over,
    // and since no bearing node is lost the build goes on.
    p.s1 = 0.65;
    EXPECT_NO_THROW(place(g, {40, 40}, p));
    EXPECT_EQ(g.specials().count("SD1"), 0u);
    EXPECT_EQ(g.specials().count("S1"), 1u);
}

// Index 0 is the left girder even when it is the only one, the last index is the right girder, and
// those between are numbered by their index.
TEST(SpanNodes, GirderNamesAndLayoutChecks)
{
    EXPECT_EQ(girderName(0, 1), "左边梁");
    EXPECT_EQ(girderName(0, 4), "左边梁");
    EXPECT_EQ(girderName(2, 4), "中梁2");
    EXPECT_EQ(girderName(3, 4), "右边梁");
    EXPECT_EQ(girderName(10, 12), "中梁10");

    // The span lists stand for polylines: a line with a single vertex has no span. Messages count
    // polylines from 1, so index 1 is the second. In the last case the single-vertex message takes
    // precedence over the differing span count.
    struct Case {
        std::vector<std::vector<double>> spans;
        const char* message;
    } cases[] = {
        {{}, "dxf文件的图层“主梁”中没有多段线"},
        {{{40, 40}}, "图层“主梁”中只有一条多段线"},
        {{{40, 40}, {40}, {40, 40}}, "中梁1（图层“主梁”第2条多段线）有1跨，左边梁有2跨"},
        {{{40}, {}}, "右边梁（图层“主梁”第2条多段线）只有一个顶点"},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf([&] { checkGirderLayout(c.spans); });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
    EXPECT_NO_THROW(checkGirderLayout({{40, 40}, {40, 40}}));
}

namespace {

// Flat copy of the support fields that the temporary-support test compares; side holds
// m_select_method.
struct Placed {
    std::string name, component, node;
    int side;
};

std::vector<Placed> placed(const Spanwork::ConstructionJsonInterface& con)
{
    std::vector<Placed> out;
    for (const Spanwork::BoundarySupport& s : con.m_data_boundary_support)
        out.push_back({s.name, s.node.component, s.node.node, s.node.m_select_method});
    return out;
}

} // namespace

// The outer girders come first, left and right in turn, with the end bearings before the inner
// ones; then the middle girders follow one by one. The number in a name follows the position along
// the girder, not the order in the list: D3 is bearing 4 although it is listed ahead of D1.
TEST(SpanNodes, PermanentBearingsRunAlongEachGirder)
{
    const StiffnessSet stiffness = defaultStiffness();
    // The seven texts match flx[0] to flx[6]. They are compared as strings, so 1000000 has to be
    // written out without an exponent.
    const std::vector<std::string> ends{"0", "0", "1000000", "0", "0", "0", "0"};
    const std::vector<std::string> inner{"1000", "1000", "1000000", "10000", "10000", "100", "0"};
    struct Expected {
        std::string name, component, node;
        // Points at one of the two local lists above, which outlive the cases.
        const std::vector<std::string>* coefficients;
    };
    struct Case {
        std::vector<std::vector<double>> spans;
        std::vector<Expected> bearings;
    } cases[] = {
        // One span stands on the inner set at both ends.
        {{{30}, {30}, {30}},
         {{"左边梁永久支座1", "左边梁", "D0", &inner},
          {"右边梁永久支座1", "右边梁", "D0", &inner},
          {"左边梁永久支座2", "左边梁", "D1", &inner},
          {"右边梁永久支座2", "右边梁", "D1", &inner},
          {"中梁1永久支座1", "中梁1", "D0", &inner},
          {"中梁1永久支座2", "中梁1", "D1", &inner}}},
        {{{40, 40, 40}, {40, 40, 40}, {40, 40, 40}, {40, 40, 40}},
         {{"左边梁永久支座1", "左边梁", "D0", &ends},   {"右边梁永久支座1", "右边梁", "D0", &ends},
          {"左边梁永久支座4", "左边梁", "D3", &ends},   {"右边梁永久支座4", "右边梁", "D3", &ends},
          {"左边梁永久支座2", "左边梁", "D1", &inner},  {"右边梁永久支座2", "右边梁", "D1", &inner},
          {"左边梁永久支座3", "左边梁", "D2", &inner},  {"右边梁永久支座3", "右边梁", "D2", &inner},
          {"中梁1永久支座1", "中梁1", "D0", &ends},     {"中梁1永久支座4", "中梁1", "D3", &ends},
          {"中梁1永久支座2", "中梁1", "D1", &inner},    {"中梁1永久支座3", "中梁1", "D2", &inner},
          {"中梁2永久支座1", "中梁2", "D0", &ends},     {"中梁2永久支座4", "中梁2", "D3", &ends},
          {"中梁2永久支座2", "中梁2", "D1", &inner},    {"中梁2永久支座3", "中梁2", "D2", &inner}}},
    };
    for (const Case& c : cases) {
        Spanwork::ConstructionJsonInterface con("stage");
        add_Support(con, c.spans, stiffness);
        // Must stop on a mismatch, because the loop indexes the support list with the length of
        // the expected one.
        ASSERT_EQ(con.m_data_boundary_support.size(), c.bearings.size());
        for (std::size_t i = 0; i < c.bearings.size(); ++i) {
            const Spanwork::BoundarySupport& s = con.m_data_boundary_support[i];
            const Expected& e = c.bearings[i];
            EXPECT_EQ(s.name, e.name) << i;
            EXPECT_EQ(s.node.component, e.component) << e.name;
            EXPECT_EQ(s.node.node, e.node) << e.name;
            EXPECT_EQ(s.node.m_select_method, 0) << e.name;
            EXPECT_EQ(s.seat, "支座位");
            EXPECT_EQ(s.supportType, "一般支座");
            ASSERT_EQ(s.flx.size(), 7u);
            for (std::size_t k = 0; k < 7; ++k) {
                EXPECT_FALSE(s.flx[k].bStiffness) << e.name << " " << k;
                EXPECT_FALSE(s.flx[k].bPier);
                EXPECT_EQ(s.flx[k].strDirection, "双向");
                EXPECT_EQ(s.flx[k].dCoefficient, (*e.coefficients)[k]) << e.name << " " << k;
            }
        }
    }
    // Computed stiffnesses are doubles.
    StiffnessSet computed = stiffness;
    // The fraction must survive the conversion to text, where the default coefficients are whole
    // numbers.
    computed[0][2] = 1234.5;
    EXPECT_EQ(add_FixSupport("a", "b", "D0", computed[0]).flx[2].dCoefficient, "1234.5");
}

// Three spans need six supports per girder, numbered along it: D0, SD1, SD2, SD3, SD4, D3. The
// spans therefore stand on the pairs 1-2, 3-4 and 5-6, and on the middle girder each pair is side
// 0 followed by side 1. For three girders that makes 18 entries.
TEST(SpanNodes, TemporarySupportsHingeAndLinkEachPrecastSpan)
{
    // Three girders of three spans.
    Spanwork::ConstructionJsonInterface con("stage");
    add_TempSupport(con, 3, 3);
    const std::vector<Placed> expected{
        {"左边梁临时支座1", "左边梁", "D0", 0}, {"右边梁临时支座1", "右边梁", "D0", 0},
        {"左边梁临时支座6", "左边梁", "D3", 1}, {"右边梁临时支座6", "右边梁", "D3", 1},
        {"左边梁临时支座2", "左边梁", "SD1", 0}, {"右边梁临时支座2", "右边梁", "SD1", 0},
        {"左边梁临时支座3", "左边梁", "SD2", 0}, {"右边梁临时支座3", "右边梁", "SD2", 0},
        {"左边梁临时支座4", "左边梁", "SD3", 0}, {"右边梁临时支座4", "右边梁", "SD3", 0},
        {"左边梁临时支座5", "左边梁", "SD4", 0}, {"右边梁临时支座5", "右边梁", "SD4", 0},
        {"中梁1临时支座1", "中梁1", "D0", 0},   {"中梁1临时支座6", "中梁1", "D3", 1},
        {"中梁1临时支座2", "中梁1", "SD1", 1},  {"中梁1临时支座3", "中梁1", "SD2", 0},
        {"中梁1临时支座4", "中梁1", "SD3", 1},  {"中梁1临时支座5", "中梁1", "SD4", 0}};
    const std::vector<Placed> got = placed(con);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, expected[i].name) << i;
        EXPECT_EQ(got[i].component, expected[i].component) << expected[i].name;
        EXPECT_EQ(got[i].node, expected[i].node) << expected[i].name;
        EXPECT_EQ(got[i].side, expected[i].side) << expected[i].name;
        const Spanwork::BoundarySupport& s = con.m_data_boundary_support[i];
        EXPECT_EQ(s.seat, "支座位");
        // Hinged holds Dx, a link lets it slide.
        EXPECT_EQ(s.flx[0].bStiffness, expected[i].side == 0) << expected[i].name;
        // Entries 2 and 4 do not depend on the side: the first is held and the second is free on
        // hinge and link alike.
        EXPECT_TRUE(s.flx[2].bStiffness);
        EXPECT_FALSE(s.flx[4].bStiffness);
    }

    // One span, two girders: a hinge at D0 and a link at D1 on each.
    Spanwork::ConstructionJsonInterface single("stage");
    // Without a pier there are no SD nodes, so the second support stands on D1. The list holds
    // left 1, right 1, left 2, right 2, which is why indexes 2 and 3 are the far ends.
    add_TempSupport(single, 2, 1);
    const std::vector<Placed> one = placed(single);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[2].name, "左边梁临时支座2");
    EXPECT_EQ(one[2].node, "D1");
    EXPECT_EQ(one[3].name, "右边梁临时支座2");
    EXPECT_EQ(one[3].side, 1);
}
