/*
 * Checks how form values, girder spans and diaphragm axes become the loads of the operation stage.
 * Apart from the lane count test, the cases fill an empty OperationJsonInterface through
 * createOperation and read back its settlements, gradient temperatures and single influence
 * surface. The axes are written by hand, read from a committed drawing, or left empty where the
 * lane arrangement does not matter. The last case expects a BuildError for a text that is no
 * number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "girderdesk/BuildError.h"
#include "girderdesk/Operation.h"
#include "girderdesk/ReadDXF.h"
#include "girderdesk/tests/Fixtures.h"

using namespace Girderdesk;

TEST(Operation, LanesCountBoundsBelongToTheUpperRow)
{
    // A bound itself already gives the higher count: 5.899 is one lane, 5.9 two. From 9 on each
    // further lane takes 3.1, so 12.1 gives four, up to 24.5 for eight, where the count stays.
    // Zero and negative widths give none.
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
    // One list per end diaphragm, its x repeated for each y. The second has a point at 0 as well,
    // yet both reach from 2.35 to -2.35, so both must give the same road width.
    const AxisTexts X{{"0.6", "0.6"}, {"79.4", "79.4", "79.4"}};
    const AxisTexts Y{{"2.35", "-2.35"}, {"2.35", "0", "-2.35"}};
    Spanwork::OperationJsonInterface op;
    createOperation(op, initialForm(), {{40, 40}, {40, 40}, {40, 40}}, X, Y, 2);

    EXPECT_EQ(op.m_General.m_nCSDuration, 0);
    EXPECT_EQ(op.m_General.m_dIncreTemp, 30.0);
    EXPECT_EQ(op.m_General.m_dDecreTemp, 20.0);
    EXPECT_EQ(op.m_General.m_negativeLoad, "");

    // Three girders with 2 + 1 supports each.
    ASSERT_EQ(op.m_vecForcedDisplace.size(), 9u);
    const char* girders[] = {"左边梁", "中梁1", "右边梁"};
    // The order is girder by girder: i = 4 is girder 4 / 3 = 1 and support 4 % 3 = 1, so "支座沉降1"
    // at "中梁1永久支座2". The name counts from 0, the support from 1.
    for (std::size_t i = 0; i < 9; ++i) {
        const Spanwork::ForcedDisplacement& d = op.m_vecForcedDisplace[i];
        EXPECT_EQ(d.name, "支座沉降" + std::to_string(i % 3));
        EXPECT_EQ(d.support, std::string(girders[i / 3]) + "永久支座" + std::to_string(i % 3 + 1));
        EXPECT_EQ(d.dz, -0.005);
        EXPECT_EQ(d.dx + d.dy + d.rx + d.ry + d.rz, 0.0);
    }
    const std::vector<std::string> components{"左边梁", "中梁1", "右边梁", "端横梁1", "端横梁2", "中横梁1", "中横梁2"};
    // Seven components, three girders with two end and two middle diaphragms, each warmed at an
    // even place and cooled at the odd one after it.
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
        // 4.7 + 2.4 - 1.0, the last being the two barriers of 0.5. The sum is not exact in binary,
        // hence the tolerance; 6.1 lies between 5.9 and 9, which makes two lanes.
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
    ASSERT_EQ(ends.X.size(), 3u);
    Spanwork::OperationJsonInterface op;
    createOperation(op, initialForm(), {{30, 30}, {30, 30}, {30, 30}}, ends.X, ends.Y, 0);
    const Spanwork::InfluenceSurface& s = op.m_vecInfluenceSurface.at(0);
    ASSERT_EQ(s.mulArrange.size(), 3u);
    const double xs[] = {0, 30, 60};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(s.mulArrange[k].x, xs[k]);
        // 4.8 + 2.4 - 1.0
        EXPECT_NEAR(s.mulArrange[k].horArrange.at(1).width, 6.2, 1e-12);
        EXPECT_EQ(s.mulArrange[k].horArrange.at(1).laneNum, 2);
    }
    // Three girders and three end diaphragms, with no middle ones as the last argument is 0: six
    // components, each warmed and cooled.
    EXPECT_EQ(op.m_vecGradientTemperature.size(), 12u);
}

TEST(Operation, LaneLoadSpanCountAndSettlementsPerGirder)
{
    // One span gives "简支梁", two give "连续梁". Where code and class name no lane load, carLoad stays
    // empty and the crowd factor becomes 1, while the car factor is 1 throughout.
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
        createOperation(op, form, c.spans, {}, {}, 0);
        const Spanwork::InfluenceSurface& s = op.m_vecInfluenceSurface.at(0);
        EXPECT_EQ(s.carLoad, c.carLoad) << c.code << " " << c.liveClass;
        EXPECT_EQ(s.carFactor, c.carFactor);
        EXPECT_EQ(s.crowdFactor, c.crowdFactor) << c.code << " " << c.liveClass;
        EXPECT_TRUE(s.mulArrange.empty());
        EXPECT_EQ(s.impactStandMethod.structorType, c.structure);
        // Two girders, each with one support more than it has spans: 4 settlements for one span, 6
        // for two.
        EXPECT_EQ(op.m_vecForcedDisplace.size(), 2 * (c.spans[0].size() + 1));
    }

    UIdata form = initialForm();
    form.data.OperationData[0][2] = "下沉";
    Spanwork::OperationJsonInterface op;
    try {
        createOperation(op, form, {{30}, {30}}, {}, {}, 0);
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "运营阶段表 yunying 第1行第3个值（支座沉降大小(m)）的内容“下沉”不是数字");
    }
    // The bad text is met before a settlement is added, so none is left behind.
    EXPECT_TRUE(op.m_vecForcedDisplace.empty());
}
