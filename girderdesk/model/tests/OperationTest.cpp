#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/model/Operation.h"
#include "girderdesk/drawing/ReadDXF.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"

using namespace Girderdesk;

TEST(Operation, LanesCountBoundsBelongToTheUpperRow)
{
    const std::pair<double, int> cases[] = {
        {-1, 0},  {0, 0},    {0.1, 1},   {5.899, 1}, {5.9, 2},  {8.4, 2},  {8.999, 2}, {9, 3},   {12.1, 4},
        {15.2, 5}, {18.3, 6}, {21.4, 7}, {24.499, 7}, {24.5, 8}, {30, 8},  {1e9, 8}};
    for (const auto& [wide, lanes] : cases)
        EXPECT_EQ(LanesCount(wide), lanes) << wide;
}

// Three T girders of two spans with the form's initial values: end
// diaphragms 4.7 m long at 0.6 and 79.4, two middle diaphragms.
TEST(Operation, TwoSpanTGirders)
{
    const AxisTexts X{{"0.6", "0.6"}, {"79.4", "79.4", "79.4"}};
    const AxisTexts Y{{"2.35", "-2.35"}, {"2.35", "0", "-2.35"}};
    Spanwork::OperationJsonInterface op;
    const std::vector<std::vector<Vertex>> axes = {
        {{0, 2.35}, {40, 2.35}, {80, 2.35}}, {{0, 0}, {40, 0}, {80, 0}}, {{0, -2.35}, {40, -2.35}, {80, -2.35}}};
    createOperation(op, initialForm(), {{40, 40}, {40, 40}, {40, 40}}, axes, X, Y, 2);

    EXPECT_EQ(op.m_General.m_nCSDuration, 0);
    EXPECT_EQ(op.m_General.m_dIncreTemp, 30.0);
    EXPECT_EQ(op.m_General.m_dDecreTemp, 20.0);
    EXPECT_EQ(op.m_General.m_negativeLoad, "");

    ASSERT_EQ(op.m_vecForcedDisplace.size(), 9u);
    const char* girders[] = {"左边梁", "中梁1", "右边梁"};
    for (std::size_t i = 0; i < 9; ++i) {
        const Spanwork::ForcedDisplacement& d = op.m_vecForcedDisplace[i];
        EXPECT_EQ(d.name, "支座沉降" + std::to_string(i % 3));
        EXPECT_EQ(d.support, std::string(girders[i / 3]) + "永久支座" + std::to_string(i % 3 + 1));
        EXPECT_EQ(d.dz, -0.005);
        EXPECT_EQ(d.dx + d.dy + d.rx + d.ry + d.rz, 0.0);
    }
    const std::vector<std::string> components{"左边梁", "中梁1", "右边梁", "端横梁1", "端横梁2", "中横梁1", "中横梁2"};
    ASSERT_EQ(op.m_vecGradientTemperature.size(), 2 * components.size());
    for (std::size_t i = 0; i < op.m_vecGradientTemperature.size(); ++i) {
        const Spanwork::GradientTemperature& g = op.m_vecGradientTemperature[i];
        EXPECT_EQ(g.component, components[i / 2]);
        EXPECT_EQ(g.name, i % 2 ? "梯度降温" : "梯度升温");
        EXPECT_EQ(g.temMode, i % 2 ? "公路15混凝土桥降温模式" : "公路15混凝土桥升温模式");
    }

    ASSERT_EQ(op.m_vecInfluenceSurface.size(), 1u);
    const Spanwork::InfluenceSurface& s = op.m_vecInfluenceSurface[0];
    EXPECT_EQ(s.name, "移动荷载");
    EXPECT_EQ(s.span, 40.0);
    EXPECT_EQ(s.arrangeType, "多面线法");
    EXPECT_EQ(s.units, (std::vector<std::string>{"左边梁", "中梁1", "右边梁"}));
    EXPECT_EQ(s.road, "左边梁轴线");
    EXPECT_EQ(s.offset, 1.2);
    ASSERT_EQ(s.mulArrange.size(), 2u);
    EXPECT_EQ(s.mulArrange[0].x, 0.6);
    EXPECT_EQ(s.mulArrange[1].x, 79.4);
    for (const Spanwork::MulSecMethod& m : s.mulArrange) {
        EXPECT_EQ(m.y, 0.0);
        ASSERT_EQ(m.horArrange.size(), 3u);
        EXPECT_EQ(m.horArrange[0].type, "防撞墙");
        EXPECT_EQ(m.horArrange[0].width, 0.5);
        EXPECT_EQ(m.horArrange[0].laneNum, 0);
        EXPECT_EQ(m.horArrange[0].location, "");
        EXPECT_EQ(m.horArrange[1].type, "行车道");
        EXPECT_NEAR(m.horArrange[1].width, 6.1, 1e-12);
        EXPECT_EQ(m.horArrange[1].laneNum, 2);
        EXPECT_EQ(m.horArrange[1].location, "");
        EXPECT_EQ(m.horArrange[2].type, "防撞墙");
        EXPECT_EQ(m.horArrange[2].width, 0.5);
        EXPECT_EQ(m.horArrange[2].location, "右");
    }
    EXPECT_EQ(s.carLoad, "公路-I级车道荷载");
    EXPECT_EQ(s.carFactor, 1.0);
    EXPECT_EQ(s.crowdLoad, "");
    EXPECT_EQ(s.crowdFactor, 0.0);
    const Spanwork::ImpactStandMethod& m = s.impactStandMethod;
    EXPECT_EQ(m.standType, 0);
    EXPECT_EQ(m.structorType, "连续梁");
    EXPECT_EQ(m.dL, 40.0);
    EXPECT_EQ(m.strComponent, "左边梁");
    EXPECT_EQ(m.strNode, "T2");
    EXPECT_EQ(m.iSide, 0);
    EXPECT_EQ(m.dM1 + m.dF + m.dN + m.dHg, 0.0);
}

// The end diaphragms of the committed drawing: three girders 2.4 m apart.
TEST(Operation, OneLaneArrangementPerEndDiaphragmOfTheSampleDrawing)
{
    const AxisLists ends = Getbasedata(sample("bridge_3girder_2span.dxf"), "端横梁");
    const AxisLists axes = Getbasedata(sample("bridge_3girder_2span.dxf"), "主梁");
    ASSERT_EQ(ends.X.size(), 3u);
    std::vector<std::vector<Vertex>> girders;
    for (std::size_t i = 0; i < axes.X.size(); ++i)
        girders.push_back(polylineVertices(axes.X[i], axes.Y[i], ""));
    Spanwork::OperationJsonInterface op;
    createOperation(op, initialForm(), {{30, 30}, {30, 30}, {30, 30}}, girders, ends.X, ends.Y, 0);
    const Spanwork::InfluenceSurface& s = op.m_vecInfluenceSurface.at(0);
    ASSERT_EQ(s.mulArrange.size(), 3u);
    const double xs[] = {0, 30, 60};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(s.mulArrange[k].x, xs[k]);
        // 4.8 + 2.4 - 1.0
        EXPECT_NEAR(s.mulArrange[k].horArrange.at(1).width, 6.2, 1e-12);
        EXPECT_EQ(s.mulArrange[k].horArrange.at(1).laneNum, 2);
    }
    EXPECT_EQ(op.m_vecGradientTemperature.size(), 12u);
}

TEST(Operation, LaneLoadSpanCountAndSettlementsPerGirder)
{
    struct Case {
        std::string code, liveClass;
        std::vector<std::vector<double>> spans;
        std::string carLoad;
        double carFactor, crowdFactor;
        std::string structure;
    } cases[] = {
        {"2018公路规范", "2", {{30}, {30}}, "公路-II级车道荷载", 1, 0, "简支梁"},
        {"2015公路规范", "1.0", {{30}, {30}}, "公路-I级车道荷载", 1, 0, "简支梁"},
        {"2015公路规范", "2", {{30, 30}, {30, 30}}, "公路-II级车道荷载", 1, 0, "连续梁"},
        {"2018城市规范", "1", {{30}, {30}}, "城-A级车道荷载", 1, 0, "简支梁"},
        {"2018城市规范", "2", {{30}, {30}}, "城-B级车道荷载", 1, 0, "简支梁"},
        {"2018城市规范", "3", {{30}, {30}}, "", 1, 1, "简支梁"},
        {"其他规范", "1", {{30}, {30}}, "", 1, 1, "简支梁"},
    };
    for (const Case& c : cases) {
        UIdata form = initialForm();
        form.data.guifan = c.code;
        form.data.OperationData[0][4] = c.liveClass;
        Spanwork::OperationJsonInterface op;
        createOperation(op, form, c.spans, {}, {}, {}, 0);
        const Spanwork::InfluenceSurface& s = op.m_vecInfluenceSurface.at(0);
        EXPECT_EQ(s.carLoad, c.carLoad) << c.code << " " << c.liveClass;
        EXPECT_EQ(s.carFactor, c.carFactor);
        EXPECT_EQ(s.crowdFactor, c.crowdFactor) << c.code << " " << c.liveClass;
        EXPECT_TRUE(s.mulArrange.empty());
        EXPECT_EQ(s.impactStandMethod.structorType, c.structure);
        EXPECT_EQ(op.m_vecForcedDisplace.size(), 2 * (c.spans[0].size() + 1));
    }

    UIdata form = initialForm();
    form.data.OperationData[0][2] = "下沉";
    Spanwork::OperationJsonInterface op;
    try {
        createOperation(op, form, {{30}, {30}}, {}, {}, {}, 0);
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "运营阶段表 yunying 第1行第3个值（支座沉降大小(m)）的内容“下沉”不是数字");
    }
    EXPECT_TRUE(op.m_vecForcedDisplace.empty());
}

namespace {

using Line = std::vector<Vertex>;

// Girders along +x, spacing apart square to them, with spans of 30 m on
// supports at skew degrees (each girder shifted by its distance from the
// left one times tan skew); reversed: drawn from the far end, the right one
// first.
std::vector<Line> skewedGirders(std::size_t G, double spacing, double skew, bool reversed = false)
{
    std::vector<Line> girders;
    for (std::size_t i = 0; i < G; ++i) {
        const double y = spacing * static_cast<double>(G - 1 - i);
        const double shift = spacing * static_cast<double>(i) * std::tan(skew * M_PI / 180);
        girders.push_back({{shift, y}, {30 + shift, y}, {60 + shift, y}});
        if (reversed)
            girders.back() = {girders.back()[2], girders.back()[1], girders.back()[0]};
    }
    if (reversed)
        girders = std::vector<Line>(girders.rbegin(), girders.rend());
    return girders;
}

// The polyline through the places of the girders at station, each moved
// along x by the girder's along.
Line across(const std::vector<Line>& girders, std::size_t station, const std::vector<double>& along = {})
{
    Line line;
    for (std::size_t i = 0; i < girders.size(); ++i)
        line.push_back({girders[i][station].x + (i < along.size() ? along[i] : 0.0), girders[i][station].y});
    return line;
}

} // namespace

// L for the lanes is the deck width between the edge girders' axes square to
// the girders where the end diaphragm meets them; an end diaphragm square to
// the girders keeps its own length to the last bit.
TEST(Operation, LanesTakeTheDeckWidthSquareToTheGirders)
{
    const std::vector<Line> skew45 = skewedGirders(6, 2.4, 45), skew30 = skewedGirders(6, 2.4, 30);
    const std::vector<Line> back45 = skewedGirders(6, 2.4, 45, true);
    const std::vector<Line> square = skewedGirders(4, 2.35, 0);
    const std::vector<Line> flared = {{{0, 2.4}, {30, 2.7}, {60, 3}}, {{0, 0}, {30, 0}, {60, 0}},
                                      {{0, -2.4}, {30, -2.7}, {60, -3}}};
    const double t45 = std::tan(M_PI / 4) * 2.4;
    // Three spans of 30 m on a curve of 200 m to the right, as chords.
    std::vector<Line> curved;
    for (double r : {202.4, 200.0, 197.6}) {
        curved.emplace_back();
        for (int k = 0; k <= 3; ++k)
            curved.back().push_back({r * std::sin(0.15 * k), r * std::cos(0.15 * k) - 200});
    }
    // Straight girders of a polygonal bridge turning by 0.2 rad to the right
    // at the pier, parallel 2.4 m apart, the pier's vertices on the bisector,
    // the ends square to the spans: no curve, though every girder turns one
    // way.
    std::vector<Line> polygon;
    const double turn = 0.2;
    const Vertex second{std::cos(turn), -std::sin(turn)}, normal{std::sin(turn), std::cos(turn)};
    const double bisector = std::tan(turn / 2);
    for (double o : {4.8, 2.4, 0.0})
        polygon.push_back({{0, o}, {30 + o * bisector, o}, {30 + 30 * second.x + o * normal.x, 30 * second.y + o * normal.y}});
    const struct Case {
        const char* what;
        const std::vector<Line>& girders;
        Line axis;
        double width; // of the carriageway, to the last bit where exact
        int lanes;
        bool exact = false;
    } cases[] = {
        // Along the diaphragm 16.97 + 1.4 = 18.37 m and 6 lanes.
        {"45 degrees, at the ends", skew45, across(skew45, 0), 13.4, 4},
        {"45 degrees, at the pier, drawn from the right", skew45, Line{across(skew45, 1).back(), across(skew45, 1)[0]},
         13.4, 4},
        {"45 degrees, over the last bearings", skew45, Line{{59.4, 12}, {59.4 + 5 * t45, 0}}, 13.4, 4},
        {"45 degrees, the bridge drawn back", back45, across(back45, 2), 13.4, 4},
        {"30 degrees", skew30, across(skew30, 2), 13.4, 4},
        // The sum of the rounded segments, as before; drawn up to 0.9 mm off
        // the supports.
        {"square, four girders 2.35 m apart", square, across(square, 1, {0, 0.0003, 0.0006, 0.0009}),
         8.450000000000001, 2, true},
        {"flared, square to the middle girder", flared, across(flared, 2), 7.4, 2},
        // Radial: the girders run along the curve's tangent at their ends too.
        {"curved, at the start", curved, across(curved, 0), 6.199999999999999, 2, true},
        {"curved, at the end", curved, across(curved, 3), 6.199999999999999, 2, true},
        {"curved, at a pier", curved, across(curved, 1), 6.199999999999999, 2, true},
        {"a polygon, at the start", polygon, across(polygon, 0), 6.199999999999999, 2, true},
        {"a polygon, at the end", polygon, across(polygon, 2), 6.199999999999999, 2, true},
    };
    for (const Case& c : cases) {
        AxisTexts X(1), Y(1);
        for (const Vertex& v : c.axis) {
            X[0].push_back(numberText(v.x));
            Y[0].push_back(numberText(v.y));
        }
        const Spans spans(c.girders.size(), {30, 30});
        Spanwork::OperationJsonInterface op;
        createOperation(op, initialForm(), spans, c.girders, X, Y, 0);
        const Spanwork::MulSecMethod& m = op.m_vecInfluenceSurface.at(0).mulArrange.at(0);
        EXPECT_EQ(m.x, c.axis[0].x) << c.what;
        if (c.exact)
            EXPECT_EQ(m.horArrange.at(1).width, c.width) << c.what;
        else
            EXPECT_NEAR(m.horArrange.at(1).width, c.width, 1e-9) << c.what;
        EXPECT_EQ(m.horArrange.at(1).laneNum, c.lanes) << c.what;
    }
}
