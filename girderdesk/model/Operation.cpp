/*
 * Turns the form's operation row and the bridge geometry into the service stage. createOperation
 * reads every number of the row first, then gives girders settlements and temperature gradients,
 * diaphragms gradients, and builds one moving-load surface with a lane arrangement per end
 * diaphragm. The work goes into a copy that replaces the caller's stage in the last step.
 * Components are addressed by name, so the names formed here must equal those createModel gives
 * them.
 */
#include "girderdesk/model/Operation.h"

#include <utility>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/DrawingChecks.h"
#include "girderdesk/drawing/ReadDXF.h"
#include "girderdesk/form/TableRow.h"
#include "girderdesk/common/Numbers.h"
#include "structure/ForcedDisplacement.h"

namespace Girderdesk {

namespace {

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

// Both mode names must also be registered on the component's section, which addTemperatures in
// Section.cpp does with the same two strings.
void gradients(Spanwork::OperationJsonInterface& operation, const std::string& component)
{
    operation.addGradientTemperature("梯度升温", component, "公路15混凝土桥升温模式");
    operation.addGradientTemperature("梯度降温", component, "公路15混凝土桥降温模式");
}

// The lane load of a design code and class; empty when the pair has none.
std::string laneLoad(const std::string& code, double liveClass)
{
    // The class is compared exactly, so a value such as 1.5 matches no load under either family of
    // codes.
    const bool highway = code == "2018公路规范" || code == "2015公路规范";
    const bool city = code == "2018城市规范";
    if (liveClass == 1 && highway)
        return "公路-I级车道荷载";
    if (liveClass == 2 && highway)
        return "公路-II级车道荷载";
    if (liveClass == 1 && city)
        return "城-A级车道荷载";
    if (liveClass == 2 && city)
        return "城-B级车道荷载";
    return std::string();
}

} // namespace

// Starts at one lane and adds one for each bound reached: 12.1 passes 5.9, 9 and 12.1 and gives 4,
// while 5.8 gives 1.
int LanesCount(double wide)
{
    if (wide <= 0)
        return 0;
    const double bounds[] = {5.9, 9, 12.1, 15.2, 18.3, 21.4, 24.5};
    int lanes = 1;
    for (double bound : bounds)
        if (wide >= bound)
            ++lanes;
    return lanes;
}

void createOperation(Spanwork::OperationJsonInterface& stage, const UIdata& UIdata, const Spans& allspans,
                     const std::vector<std::vector<Vertex>>& girderAxes, const AxisTexts& DHLAxisX,
                     const AxisTexts& DHLAxisY, std::size_t middleDiaphragms)
{
    checkGirderLayout(allspans);
    const std::size_t G = allspans.size();
    const SectionData& section = UIdata.data.sectionData;
    const TableRow row = operationRow(UIdata);
    const double rise = row.number(0);
    const double fall = row.number(1);
    const double d = row.number(2);
    const double span = row.number(3);
    const double liveClass = row.number(4);
    const double wL = row.number(5);
    const double wR = row.number(6);

    // Filled on a copy: nothing changes when a diaphragm axis fails.
    Spanwork::OperationJsonInterface operation = stage;
    operation.SetGeneralInfo(0, rise, fall, "");
    for (std::size_t i = 0; i < G; ++i) {
        const std::string girder = girderName(i, G);
        // Settlement j belongs to bearing line j of every girder.
        for (std::size_t j = 0; j <= allspans[i].size(); ++j) {
            // A girder of n spans has n + 1 bearing lines: with two spans, settlements 0 to 2 act
            // on bearings 1 to 3.
            Spanwork::ForcedDisplacement settlement("支座沉降" + count(j), girder + "永久支座" + count(j + 1));
            settlement.setData(0, 0, -d, 0, 0, 0);
            operation.addForcedDisplacement(settlement);
        }
        gradients(operation, girder);
    }
    for (std::size_t k = 1; k <= DHLAxisX.size(); ++k)
        gradients(operation, "端横梁" + count(k));
    // Virtual diaphragms get no gradients, in step with their sections, which carry no temperature
    // modes.
    for (std::size_t k = 1; k <= middleDiaphragms; ++k)
        gradients(operation, "中横梁" + count(k));

    Spanwork::InfluenceSurface surface("移动荷载", span, "多面线法", 0, 1.5);
    for (std::size_t i = 0; i < G; ++i)
        surface.addBridgeDeck(girderName(i, G));
    surface.setDeckLine("左边梁轴线", section.BxL / 1000);
    // One deck section at every end diaphragm: the deck from edge to edge
    // less both guardrails carries the lanes. Lanes are measured square to
    // traffic, so on a skew the deck is narrower than the diaphragm is long.
    for (std::size_t k = 0; k < DHLAxisX.size(); ++k) {
        const std::string where = polylinePlace("端横梁", k + 1);
        const std::vector<std::string> noY;
        // The Y list may be shorter than the X list; an empty one then stands in, so the index
        // stays in range.
        const std::vector<std::string>& Y = k < DHLAxisY.size() ? DHLAxisY[k] : noY;
        const double length = CalculateLength(DHLAxisX[k], Y, where);
        const double L =
            skewedDeckWidth(polylineVertices(DHLAxisX[k], Y, where), girderAxes, section.e1).value_or(length);
        // The form's overhangs are divided by 1000 to join the metre widths: L = 10, overhangs of
        // 1000 each and guardrails of 0.5 leave w = 11, which is 3 lanes.
        const double w = L + (section.BxL + section.BxR) / 1000 - wL - wR;
        if (DHLAxisX[k].empty())
            throw BuildError(where + "没有顶点");
        const double x = readNumber(DHLAxisX[k][0], where + "第1个顶点的X坐标");
        Spanwork::MulSecMethod& arrangement = surface.addMulArran(x, 0);
        arrangement.addArran("防撞墙", wL, 0, "");
        arrangement.addArran("行车道", w, LanesCount(w), "");
        arrangement.addArran("防撞墙", wR, 0, "右");
    }
    const std::string car = laneLoad(UIdata.data.guifan, liveClass);
    // Without a matching lane load the surface is still added, only with no load set on it.
    if (!car.empty())
        surface.setLoad(car, 1, "", 0);
    // The first girder can speak for the bridge because checkGirderLayout ran first.
    surface.setImpactFactorStandMethod(allspans[0].size() == 1 ? "简支梁" : "连续梁", span, 0, 0, 0, 0, "左边梁",
                                       "T2", 0);
    operation.addInfluenceSurface(surface);
    stage = std::move(operation);
}

} // namespace Girderdesk
