#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "girderdesk/drawing/DrawingChecks.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/common/tests/Fixtures.h"

using namespace Girderdesk;

namespace {

using Line = std::vector<Vertex>;
using Lines = std::vector<Line>;

// Three girders 2.4 m apart, two spans of 30 m, left (+y) first.
const Lines girders = {{{0, 4.8}, {30, 4.8}, {60, 4.8}}, {{0, 2.4}, {30, 2.4}, {60, 2.4}}, {{0, 0}, {30, 0}, {60, 0}}};

// What the girder checks say of the axes, in the order the build makes them.
std::string girderFailure(const Lines& axes)
{
    return failureOf([&] {
        checkGirderPieces(axes);
        checkGirdersCarriedOn(axes);
        checkGirderAxes(axes);
    });
}

} // namespace

// Girder axes within 1 mm of each other, drawn the other way than the first,
// out of order from left to right, in pieces or carried on across the deck
// are refused by the polylines, as the build checks them; what stands apart
// passes.
TEST(DrawingChecks, GirdersStandApartAndRunOneWay)
{
    const struct Case {
        const char* what;
        Lines axes;
        const char* message; // empty: accepted
    } cases[] = {
        {"the sample", girders, ""},
        {"right to left, the right girder seen that way first", {{{60, 0}, {0, 0}}, {{60, 4.8}, {0, 4.8}}}, ""},
        {"1.1 mm apart", {{{0, 0.0011}, {30, 0.0011}}, {{0, 0}, {30, 0}}}, ""},
        {"across each other at right angles is not opposite", {{{0, 0}, {30, 0}}, {{40, -30}, {40, -10}}}, ""},
        {"0.9 mm apart", {{{0, 0.0009}, {30, 0.0009}}, {{0, 0}, {30, 0}}},
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（右边梁）在(0.0, 0.001)处接触、重叠或相交（相距不到1 mm）"},
        {"crossing", {{{0, 4.8}, {60, 0}}, {{0, 2.4}, {60, 2.4}}, {{0, 0}, {60, 4.8}}},
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（中梁1）在(30.0, 2.4)处"},
        {"an end on another girder", {{{0, 0}, {30, 0}}, {{15, 0}, {45, -5}}, {{0, -8}, {60, -8}}},
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（中梁1）在(15.0, 0.0)处"},
        {"middle reversed", {{{0, 4.8}, {60, 4.8}}, {{60, 2.4}, {0, 2.4}}, {{0, 0}, {60, 0}}},
         u8"图层“主梁”的第2条多段线（中梁1）从(60.0, 2.4)画向(0.0, 2.4)，与第1条多段线（左边梁）的方向相反"},
        // Each girder to the right of the one before, seen along the first.
        {"skewed", {{{0, 4.8}, {30, 4.8}}, {{2.4, 2.4}, {32.4, 2.4}}, {{4.8, 0}, {34.8, 0}}}, ""},
        {"flared", {{{0, 2.4}, {30, 2.7}, {60, 3}}, {{0, 0}, {60, 0}}, {{0, -2.4}, {30, -2.7}, {60, -3}}}, ""},
        {"curving right as chords, the outer girder first",
         {{{0, 2.4}, {30.246, 0.127}, {59.813, -6.64}}, {{0, 0}, {29.888, -2.246}, {59.104, -8.933}},
          {{0, -2.4}, {29.529, -4.619}, {58.395, -11.226}}},
         ""},
        {"along -y, left is +x", {{{4.8, 60}, {4.8, 0}}, {{0, 60}, {0, 0}}}, ""},
        {"right girder first", {{{0, 0}, {60, 0}}, {{0, 2.4}, {60, 2.4}}, {{0, 4.8}, {60, 4.8}}},
         u8"图层“主梁”的第2条多段线（中梁1）不在第1条多段线（左边梁）的右侧（沿第1条多段线从第一个顶点到最后一个顶点的方向看）："
         u8"图层“主梁”中的多段线应从左到右依次排列"},
        {"all drawn the other way in the sample's order", {{{60, 4.8}, {0, 4.8}}, {{60, 0}, {0, 0}}},
         u8"图层“主梁”的第2条多段线（右边梁）不在第1条多段线（左边梁）的右侧"},
        {"middle girders swapped", {{{0, 7.2}, {60, 7.2}}, {{0, 2.4}, {60, 2.4}}, {{0, 4.8}, {60, 4.8}}, {{0, 0}, {60, 0}}},
         u8"图层“主梁”的第3条多段线（中梁2）不在第2条多段线（中梁1）的右侧"},
        {"the last one left of the rest", {{{0, 4.8}, {60, 4.8}}, {{0, 2.4}, {60, 2.4}}, {{0, 7.2}, {60, 7.2}}},
         u8"图层“主梁”的第3条多段线（右边梁）不在第2条多段线（中梁1）的右侧"},
        {"one after the other in line", {{{0, 0}, {30, 0}}, {{31, 0}, {60, 0}}},
         u8"图层“主梁”的第2条多段线（右边梁）不在第1条多段线（左边梁）的右侧"},
        // One girder drawn as polylines that begin where another one ends,
        // going on from it, is told to be joined.
        // Each piece is named by the girder its pieces make, the girders
        // numbered in the file order of their first polylines.
        {"in pieces 2 mm apart", {{{0, 2.4}, {30, 2.4}}, {{30.002, 2.4}, {60, 2.4}}, {{0, 0}, {60, 0}}},
         u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点(30.002, 2.4)离第1条多段线（左边梁的第1段）的最后一个顶点"
         u8"(30.0, 2.4)只有0.002 m，且与它方向一致：这是一片主梁分成几段画出的，请将这几段合并为一条多段线，"
         u8"从梁起点画到梁终点（包括它的所有跨）"},
        {"in pieces 0.1 m apart", {{{0, 0}, {30, 0}}, {{30.1, 0}, {60, 0}}},
         u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点(30.1, 0.0)"},
        {"in pieces, the later one first in the file", {{{0, 2.4}, {60, 2.4}}, {{30.005, 0}, {60, 0}}, {{0, 0}, {30, 0}}},
         u8"图层“主梁”的第2条多段线（右边梁的第2段）的第一个顶点(30.005, 0.0)离第3条多段线（右边梁的第1段）的最后一个顶点"
         u8"(30.0, 0.0)只有0.005 m"},
        {"the middle girder in three pieces",
         {{{0, 4.8}, {90, 4.8}}, {{0, 2.4}, {30, 2.4}}, {{30, 2.4}, {60, 2.4}}, {{60, 2.4}, {90, 2.4}}, {{0, 0}, {90, 0}}},
         u8"图层“主梁”的第3条多段线（中梁1的第2段）的第一个顶点(30.0, 2.4)与第2条多段线（中梁1的第1段）"},
        {"in pieces going on round a curve", {{{0, 0}, {30, 0}}, {{30.005, 0}, {59.55, -5.21}}},
         u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点(30.005, 0.0)离第1条多段线（左边梁的第1段）的最后一个顶点"
         u8"(30.0, 0.0)"},
        {"a ring of pieces", {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {10, 20}, {0, 20}}, {{0, 20}, {-10, 20}, {-10, 10}},
                              {{-10, 10}, {-10, 0}, {0, 0}}},
         u8"图层“主梁”的第1条多段线（左边梁的第1段）的第一个顶点(0.0, 0.0)与第4条多段线（左边梁的第4段）"},
        {"0.11 m apart is no piece", {{{0, 0}, {30, 0}}, {{30.11, 0}, {60, 0}}},
         u8"图层“主梁”的第2条多段线（右边梁）不在第1条多段线（左边梁）的右侧"},
        {"touching pieces", {{{0, 0}, {30, 0}}, {{30.0005, 0}, {60, 0}}, {{0, -2.4}, {60, -2.4}}},
         u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点(30.0, 0.0)与第1条多段线（左边梁的第1段）的最后一个顶点"
         u8"(30.0, 0.0)重合（相距不到1 mm），且与它方向一致：这是一片主梁分成几段画出的，请将这几段合并为一条多段线"},
        {"touching at a right angle is no piece", {{{0, 0}, {30, 0}}, {{30, 0}, {30, -10}}},
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（右边梁）在(30.0, 0.0)处接触"},
        {"at a right angle is no piece", {{{0, 0}, {30, 0}}, {{30.005, 0}, {30.005, -10}}}, ""},
        {"turning back is no piece", {{{0, 0}, {30, 0}}, {{30.005, 0.01}, {0, 0.01}}},
         u8"图层“主梁”的第2条多段线（右边梁）从(30.005, 0.01)画向(0.0, 0.01)，与第1条多段线（左边梁）的方向相反"},
        // A girder carried on across the deck along where a diaphragm runs,
        // as one polyline joined to the next path that starts where it ends.
        {"the right girder carried on to the left one at its end",
         {girders[0], girders[1], {{0, 0}, {30, 0}, {60, 0}, {60, 2.4}, {60, 4.8}}},
         u8"图层“主梁”的第3条多段线（右边梁）的第3至第5个顶点(60.0, 0.0)、(60.0, 2.4)、(60.0, 4.8)折离梁的方向，横穿桥面，"
         u8"经过中梁1、左边梁的轴线：这一段是画在主梁多段线上的横梁，不是右边梁的跨（有的程序会把首尾相接的两条线连成一条"
         u8"多段线，即使它们不在同一图层上）。请将这一段从该多段线中分离出来，画到它的横梁图层上（梁端的端横梁画在图层"
         u8"“端横梁”上），右边梁的多段线只从梁起点画到梁终点"},
        {"the left girder drawn on from the right one at its start",
         {{{0, 0}, {0, 2.4}, {0, 4.8}, {30, 4.8}, {60, 4.8}}, girders[1], girders[2]},
         u8"图层“主梁”的第1条多段线（左边梁）的第1至第3个顶点(0.0, 0.0)、(0.0, 2.4)、(0.0, 4.8)折离梁的方向，横穿桥面，"
         u8"经过中梁1、右边梁的轴线"},
        {"the middle girder carried on to the left one on a skew",
         {girders[0], {{0, 2.4}, {30, 2.4}, {60, 2.4}, {58, 4.8}}, girders[2]},
         u8"图层“主梁”的第2条多段线（中梁1）的第3至第4个顶点(60.0, 2.4)、(58.0, 4.8)折离梁的方向，横穿桥面，经过左边梁的轴线"},
        {"two girders, carried on to the other one",
         {{{0, 2.4}, {30, 2.4}}, {{0, 0}, {30, 0}, {30, 2.4}}},
         u8"图层“主梁”的第2条多段线（右边梁）的第2至第3个顶点(30.0, 0.0)、(30.0, 2.4)折离梁的方向，横穿桥面，经过左边梁的轴线"},
        // Turning off without reaching another girder: a line joined onto
        // its end, where it leaves the girder with the spans the others do
        // not have; going on as a curve's chords do is no such line.
        {"a short line turning off at the right girder's end", {girders[0], girders[1], {{0, 0}, {30, 0}, {60, 0}, {60, 1}}},
         u8"图层“主梁”的第3条多段线（右边梁）在第3个顶点(60.0, 0.0)处折离梁的方向：第3至第4个顶点(60.0, 0.0)、(60.0, 1.0)"
         u8"不经过其他主梁的轴线，不是右边梁的跨，而是接在梁端的另一条线（有的程序会把首尾相接的两条线连成一条多段线，"
         u8"即使它们不在同一图层上），右边梁因此有3跨，而其他主梁都有2跨。请将这一段从该多段线中分离出来，画到它自己的图层上，"
         u8"右边梁的多段线只从梁起点画到梁终点"},
        {"two girders, a line of two segments before the left one's start",
         {{{-1, 4.4}, {0, 3.9}, {0, 2.4}, {30, 2.4}, {60, 2.4}}, {{0, 0}, {30, 0}, {60, 0}}},
         u8"图层“主梁”的第1条多段线（左边梁）在第3个顶点(0.0, 2.4)处折离梁的方向：第1至第3个顶点(-1.0, 4.4)、(0.0, 3.9)、"
         u8"(0.0, 2.4)不经过其他主梁的轴线，不是左边梁的跨，而是接在梁端的另一条线（有的程序会把首尾相接的两条线连成一条多段线，"
         u8"即使它们不在同一图层上），左边梁因此有4跨，而右边梁有2跨"},
        {"chords of a tight curve meeting nothing", {girders[0], {{0, -10}, {30, -10}, {55.98, -25}}}, ""},
        // Spans the other girders do not share, but the others disagree too.
        {"every girder with another span count", {{{0, 4.8}, {30, 4.8}}, {{0, 2.4}, {30, 2.4}, {60, 2.4}, {60, 3}},
                                                  {{0, 0}, {30, 0}, {60, 0}}},
         ""},
    };
    for (const Case& c : cases) {
        const std::string message = girderFailure(c.axes);
        EXPECT_EQ(failureStart(message, c.message), c.message)
            << c.what << ": " << message;
    }
}

// A diaphragm meets every girder axis, crossing it or ending on it within
// 1 mm; an end diaphragm also runs from one edge girder's axis to the other's.
TEST(DrawingChecks, DiaphragmsMeetEveryGirder)
{
    const struct Case {
        const char* what;
        const char* layer;
        Line axis;
        const char* message; // empty: accepted
    } cases[] = {
        {"end to end", u8"端横梁", {{0, 4.8}, {0, 2.4}, {0, 0}}, ""},
        {"drawn right to left", u8"端横梁", {{60, 0}, {60, 4.8}}, ""},
        {"0.9 mm short of both edges", u8"端横梁", {{30, 4.7991}, {30, 0.0009}}, ""},
        {"across and past the edges", u8"中横梁", {{15, 7}, {15, -2}},
         u8"图层“中横梁”的第1条多段线的第一个顶点(15.0, 7.0)不在左边梁（图层“主梁”第1条多段线）或右边梁（图层“主梁”第3条多段线）"
         u8"的轴线上：中横梁和虚拟横梁应与端横梁一样，从一侧边梁的轴线画到另一侧边梁的轴线（误差不超过1 mm）"},
        {"slanted", u8"虚拟横梁A", {{10, 4.8}, {12, 0}}, ""},
        {"1.1 mm short", u8"中横梁", {{15, 4.8}, {15, 0.0011}},
         u8"图层“中横梁”的第1条多段线与右边梁（图层“主梁”第3条多段线）不相交，相距0.0011 m"},
        {"beyond the girders' ends", u8"虚拟横梁C", {{61, 4.8}, {61, 0}},
         u8"图层“虚拟横梁C”的第1条多段线与左边梁（图层“主梁”第1条多段线）不相交，相距1.0 m"},
        {"end diaphragm past an edge", u8"端横梁", {{0, 5.8}, {0, 0}},
         u8"图层“端横梁”的第1条多段线的第一个顶点(0.0, 5.8)不在左边梁（图层“主梁”第1条多段线）或右边梁（图层“主梁”第3条多段线）的轴线上"},
        {"end diaphragm back to its edge", u8"端横梁", {{0, 4.8}, {0, 0}, {1, 4.8}},
         u8"图层“端横梁”的第1条多段线的最后一个顶点(1.0, 4.8)不在右边梁（图层“主梁”第3条多段线）的轴线上"},
        {"end diaphragm from the middle girder", u8"端横梁", {{0, 2.4}, {0, 4.8}, {0, 0}},
         u8"图层“端横梁”的第1条多段线的第一个顶点(0.0, 2.4)不在左边梁"},
        // Middle and virtual diaphragms end on the edge girders too.
        {"middle diaphragm back to its edge", u8"中横梁", {{15, 0}, {15, 4.8}, {16, 0}},
         u8"图层“中横梁”的第1条多段线的最后一个顶点(16.0, 0.0)不在左边梁（图层“主梁”第1条多段线）的轴线上：中横梁和虚拟横梁"},
        {"virtual diaphragm 0.5 m past the right edge", u8"虚拟横梁B", {{22.5, 4.8}, {22.5, -0.5}},
         u8"图层“虚拟横梁B”的第1条多段线的最后一个顶点(22.5, -0.5)不在右边梁（图层“主梁”第3条多段线）的轴线上"},
        {"middle diaphragm drawn from the right", u8"中横梁", {{45, 0}, {45, 4.8}}, ""},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf([&] { checkDiaphragmAxes(c.layer, {c.axis}, girders); });
        EXPECT_EQ(failureStart(message, c.message), c.message)
            << c.what << ": " << message;
    }
    // Diaphragms are numbered by their place in the layer.
    EXPECT_NE(failureOf([&] {
                  checkDiaphragmAxes(u8"中横梁", {{{15, 4.8}, {15, 0}}, {{45, 4.8}, {45, 2}}}, girders);
              }).find(u8"图层“中横梁”的第2条多段线与右边梁"),
              std::string::npos);
}

// An end diaphragm meets every girder where it rests: a vertex of the girder
// (its ends and piers) or an end bearing e1 = 0.6 m in. Skewed, flared and
// curved bridges drawn with their end diaphragms through the girders'
// supports pass; on a skew an end diaphragm square to the girders misses the
// supports of the girders it does not start from.
TEST(DrawingChecks, EndDiaphragmsStandWhereTheGirdersRest)
{
    const double t30 = 2.4 * 0.57735026918962573; // 2.4 m tan 30 degrees
    const Lines skewed = {{{0, 4.8}, {30, 4.8}, {60, 4.8}},
                          {{t30, 2.4}, {30 + t30, 2.4}, {60 + t30, 2.4}},
                          {{2 * t30, 0}, {30 + 2 * t30, 0}, {60 + 2 * t30, 0}}};
    const Lines flared = {{{0, 2.4}, {30, 2.7}, {60, 3}}, {{0, 0}, {30, 0}, {60, 0}}, {{0, -2.4}, {30, -2.7}, {60, -3}}};
    // Three spans of 30 m on a curve of 200 m to the right, as chords.
    Lines curved;
    for (double r : {202.4, 200.0, 197.6}) {
        curved.emplace_back();
        for (int k = 0; k <= 3; ++k)
            curved.back().push_back({r * std::sin(0.15 * k), r * std::cos(0.15 * k) - 200});
    }
    const auto middle = [](const Line& g) { return Vertex{(g[0].x + g[1].x) / 2, (g[0].y + g[1].y) / 2}; };
    const auto bearing = [](const Line& g) {
        const double f = 0.6 / std::hypot(g[1].x - g[0].x, g[1].y - g[0].y);
        return Vertex{g[0].x + f * (g[1].x - g[0].x), g[0].y + f * (g[1].y - g[0].y)};
    };
    const struct Case {
        const char* what;
        const Lines& girders;
        Line axis;
        const char* message; // empty: accepted
    } cases[] = {
        {"over the first bearings", girders, {{0.6, 4.8}, {0.6, 0}}, ""},
        {"over the last bearings", girders, {{59.4, 0}, {59.4, 2.4}, {59.4, 4.8}}, ""},
        {"0.9 mm off the pier", girders, {{30.0009, 4.8}, {30.0009, 0}}, ""},
        {"at mid-span", girders, {{20, 4.8}, {20, 2.4}, {20, 0}},
         u8"图层“端横梁”的第1条多段线与左边梁（图层“主梁”第1条多段线）相交于(20.0, 4.8)，不在该梁的支点上"
         u8"（离它最近的支点(30.0, 4.8)相距10.0 m）：端横梁应在每片主梁的一个支点处与它相交（误差不超过1 mm），"
         u8"即主梁多段线在梁端或桥墩处的顶点，或距梁端e1 = 0.6 m的梁端支座处"},
        {"1.1 mm off the pier", girders, {{30.0011, 4.8}, {30.0011, 0}},
         u8"图层“端横梁”的第1条多段线与左边梁（图层“主梁”第1条多段线）相交于(30.001, 4.8)，不在该梁的支点上"
         u8"（离它最近的支点(30.0, 4.8)相距0.0011 m）"},
        {"between the end and its bearing", girders, {{0.25, 4.8}, {0.25, 0}},
         u8"图层“端横梁”的第1条多段线与左边梁（图层“主梁”第1条多段线）相交于(0.25, 4.8)，不在该梁的支点上"
         u8"（离它最近的支点(0.0, 4.8)相距0.25 m）"},
        {"past the pier on the right girder only", girders, {{30, 4.8}, {30, 2.4}, {31, 0}},
         u8"图层“端横梁”的第1条多段线与右边梁（图层“主梁”第3条多段线）相交于(31.0, 0.0)"},
        {"skewed, along the supports", skewed, {{30, 4.8}, {30 + t30, 2.4}, {30 + 2 * t30, 0}}, ""},
        {"skewed, over the last bearings", skewed, {{59.4, 4.8}, {59.4 + 2 * t30, 0}}, ""},
        {"skewed, square to the girders", skewed, {{30, 4.8}, {30, 2.4}, {30, 0}},
         u8"图层“端横梁”的第1条多段线与中梁1（图层“主梁”第2条多段线）相交于(30.0, 2.4)，不在该梁的支点上"
         u8"（离它最近的支点(31.386, 2.4)相距1.3856 m）"},
        {"flared, across the pier", flared, {{30, 2.7}, {30, -2.7}}, ""},
        {"curved, radial at the second pier", curved, {curved[0][2], curved[1][2], curved[2][2]}, ""},
        {"curved, over the first bearings", curved, {bearing(curved[0]), bearing(curved[1]), bearing(curved[2])}, ""},
        {"curved, radial through the middle of the first span", curved,
         {middle(curved[0]), middle(curved[1]), middle(curved[2])},
         u8"图层“端横梁”的第1条多段线与左边梁（图层“主梁”第1条多段线）相交于(15.123, 1.264)，不在该梁的支点上"},
        {"flared, over the first bearings", flared, {{0.6, 2.406}, {0.6, -2.406}}, ""},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf([&] {
            checkDiaphragmAxes(u8"端横梁", {c.axis}, c.girders);
            checkEndDiaphragmSupports({c.axis}, c.girders, 0.6);
        });
        EXPECT_EQ(failureStart(message, c.message), c.message)
            << c.what << ": " << message;
    }
}

// Two diaphragms of any layers within 1 mm of each other over a stretch are
// one drawn twice; crossing or meeting end to end is no such stretch.
TEST(DrawingChecks, DiaphragmsAreDrawnOnce)
{
    const Line middle = {{15, 4.8}, {15, 2.4}, {15, 0}};
    const struct Case {
        const char* what;
        std::vector<LayerAxes> layers;
        const char* message; // empty: accepted
    } cases[] = {
        {"the sample's", {{u8"端横梁", {{{0, 4.8}, {0, 0}}, {{30, 4.8}, {30, 0}}}}, {u8"中横梁", {middle, {{45, 4.8}, {45, 0}}}}},
         ""},
        {"a middle diaphragm twice", {{u8"端横梁", {{{0, 4.8}, {0, 0}}}}, {u8"中横梁", {middle, middle}}},
         u8"图层“中横梁”的第1条多段线与图层“中横梁”的第2条多段线从(15.0, 4.8)到(15.0, 0.0)重合（相距不到1 mm），"
         u8"重合段经过左边梁（图层“主梁”第1条多段线）：同一道横梁只应画一次，各横梁的轴线不能相互重叠"},
        {"an end diaphragm twice, the copy drawn back", {{u8"端横梁", {{{0, 4.8}, {0, 0}}, {{30, 4.8}, {30, 0}}, {{30, 0}, {30, 4.8}}}}},
         u8"图层“端横梁”的第2条多段线与图层“端横梁”的第3条多段线从(30.0, 4.8)到(30.0, 0.0)重合"},
        {"a virtual diaphragm on a middle one", {{u8"中横梁", {middle}}, {u8"虚拟横梁A", {{{15, 4.8}, {15, 0}}}}},
         u8"图层“中横梁”的第1条多段线与图层“虚拟横梁A”的第1条多段线从(15.0, 4.8)到(15.0, 0.0)重合"},
        {"over part of its length", {{u8"中横梁", {middle}}, {u8"虚拟横梁B", {{{15.0009, 1}, {15.0009, -3}}}}},
         u8"图层“中横梁”的第1条多段线与图层“虚拟横梁B”的第1条多段线从(15.0, 1.0)到(15.0, 0.0)重合（相距不到1 mm），"
         u8"重合段经过右边梁（图层“主梁”第3条多段线）"},
        {"between two girders", {{u8"中横梁", {middle}}, {u8"虚拟横梁A", {{{15, 4}, {15, 3}}}}},
         u8"图层“中横梁”的第1条多段线与图层“虚拟横梁A”的第1条多段线从(15.0, 4.0)到(15.0, 3.0)重合（相距不到1 mm）："},
        {"1.1 mm beside it", {{u8"中横梁", {middle}}, {u8"虚拟横梁A", {{{15.0011, 4.8}, {15.0011, 0}}}}}, ""},
        {"end to end", {{u8"中横梁", {{{15, 4.8}, {15, 2.4}}, {{15, 2.4}, {15, 0}}}}}, ""},
        {"crossing", {{u8"中横梁", {middle}}, {u8"虚拟横梁A", {{{14, 4.8}, {16, 0}}}}}, ""},
        {"crossing at a vertex", {{u8"中横梁", {middle}}, {u8"虚拟横梁A", {{{13, 4.8}, {15, 2.4}, {13, 0}}}}}, ""},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf([&] { checkDiaphragmsApart(c.layers, girders); });
        EXPECT_EQ(failureStart(message, c.message), c.message)
            << c.what << ": " << message;
    }
}

// Lines joined onto a diaphragm by a writer that joins a path to the next one
// starting where it ends: vertices on a girder's axis one after the other
// over more than 0.1 m (the diaphragm carried on along the girder), or a
// stretch at an end beyond a vertex that runs along the girders without
// meeting one (a girder left off the girder layer), whatever the layer and
// before any diaphragm is judged by the girders left. What only crosses a
// girder, or sticks out where no girder runs, is left to the other checks.
TEST(DrawingChecks, LinesJoinedOntoDiaphragmsAreToldApart)
{
    const Lines twoLeft = {girders[0], girders[1]};
    const Lines twoRight = {girders[1], girders[2]};
    const Line end0 = {{0, 4.8}, {0, 2.4}, {0, 0}}, end1 = {{30, 4.8}, {30, 2.4}, {30, 0}};
    const std::string joined = u8"（有的程序会把首尾相接的两条线连成一条多段线，即使它们不在同一图层上）";
    const struct Case {
        const char* what;
        const Lines& girders;
        std::vector<LayerAxes> layers;
        std::string message; // empty: accepted
    } cases[] = {
        {"the sample's", girders, {{u8"端横梁", {end0, end1}}, {u8"中横梁", {{{15, 4.8}, {15, 2.4}, {15, 0}}}}}, ""},
        {"a middle diaphragm carried on along the right girder", girders,
         {{u8"端横梁", {end0}}, {u8"中横梁", {{{15, 4.8}, {15, 2.4}, {15, 0}, {20, 0}}}}},
         u8"图层“中横梁”的第1条多段线的第3至第4个顶点(15.0, 0.0)、(20.0, 0.0)沿右边梁（图层“主梁”第3条多段线）的轴线延伸"
         u8"5.0 m（与它相距不到1 mm）：横梁应横穿各片主梁，这一段却与主梁重合，是接在横梁上的另一条线"
             + joined
             + u8"。请将这一段从该多段线中分离出来，移到它自己的图层上（主梁已画在图层“主梁”上），中横梁的多段线只从一侧边梁的"
               u8"轴线画到另一侧边梁的轴线"},
        {"a virtual diaphragm drawn on from the left girder, past a pier", girders,
         {{u8"虚拟横梁A", {{{25, 4.8}, {30, 4.8}, {32.5, 4.8}, {32.5, 0}}}}},
         u8"图层“虚拟横梁A”的第1条多段线的第1至第3个顶点(25.0, 4.8)、(30.0, 4.8)、(32.5, 4.8)沿左边梁（图层“主梁”第1条多段线）"
         u8"的轴线延伸7.5 m"},
        {"0.1 m along the girder at most", girders, {{u8"中横梁", {{{15, 4.8}, {15, 0}, {15.1, 0}}}}}, ""},
        {"0.15 m along it", girders, {{u8"中横梁", {{{15, 4.8}, {15, 0}, {15.15, 0}}}}},
         u8"图层“中横梁”的第1条多段线的第2至第3个顶点(15.0, 0.0)、(15.15, 0.0)沿右边梁（图层“主梁”第3条多段线）的轴线延伸0.15 m"},
        {"crossing the girders at 10 degrees", girders, {{u8"中横梁", {{{0, 4.8}, {27.222, 0}}}}}, ""},
        // The right girder, drawn from x = 60 m back to 0, joined onto the last
        // end diaphragm: the middle girder is the right one of those left.
        {"a girder joined onto an end diaphragm's end", twoLeft,
         {{u8"端横梁", {{{0, 4.8}, {0, 2.4}}, {{60, 4.8}, {60, 2.4}, {60, 0}, {30, 0}, {0, 0}}}}},
         u8"图层“端横梁”的第2条多段线在第3个顶点(60.0, 0.0)处折向主梁的方向：第3至第5个顶点(60.0, 0.0)、(30.0, 0.0)、(0.0, 0.0)"
         u8"沿主梁延伸60.0 m，与各片主梁的轴线都不相交，是画在横梁多段线上的一片主梁，不是横梁"
             + joined
             + u8"，图层“主梁”中因而少了这片主梁。请将这一段从该多段线中分离出来，画到图层“主梁”上（各片主梁按从左到右的顺序"
               u8"排列，每片一条多段线，从梁起点画到梁终点），端横梁的多段线只从一侧边梁的轴线画到另一侧边梁的轴线"},
        {"the left girder joined before the last end diaphragm, on the middle layer", twoRight,
         {{u8"端横梁", {{{0, 2.4}, {0, 0}}}}, {u8"中横梁", {{{0, 4.8}, {30, 4.8}, {60, 4.8}, {60, 2.4}, {60, 0}}}}},
         u8"图层“中横梁”的第1条多段线在第3个顶点(60.0, 4.8)处折向主梁的方向：第1至第3个顶点(0.0, 4.8)、(30.0, 4.8)、(60.0, 4.8)"
         u8"沿主梁延伸60.0 m"},
        {"a mark past the girders' end", girders, {{u8"端横梁", {{{60, 4.8}, {60, 0}, {61.5, 0}}}}},
         u8"图层“端横梁”的第1条多段线的最后一个顶点(61.5, 0.0)不在右边梁（图层“主梁”第3条多段线）的轴线上"},
        {"a short line beside the deck", girders, {{u8"中横梁", {{{15, 4.8}, {15, 0}, {15, -1}, {17, -1}}}}},
         u8"图层“中横梁”的第1条多段线的最后一个顶点(17.0, -1.0)不在右边梁"},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf([&] {
            checkDiaphragmsCarriedOn(c.layers, c.girders);
            for (const LayerAxes& layer : c.layers)
                checkDiaphragmAxes(layer.layer, layer.axes, c.girders);
        });
        EXPECT_EQ(failureStart(message, c.message), c.message)
            << c.what << ": " << message;
    }
}

namespace {

// A centreline span: its length and curvature (1/m, positive to the left).
struct Arc {
    double length, curvature;
};

// Girders at the offsets (m, positive to the left, the left girder first)
// from a centreline of arcs that starts at the origin along +x, drawn as
// chords between the supports, which stand on the radii.
Lines chordedAlignment(const std::vector<Arc>& spans, const std::vector<double>& offsets)
{
    std::vector<std::pair<Vertex, double>> stations{{{0, 0}, 0}}; // point, heading
    for (const Arc& a : spans) {
        const auto [p, heading] = stations.back();
        const double k = a.curvature, turned = heading + k * a.length;
        const Vertex next = k == 0 ? Vertex{p.x + a.length * std::cos(heading), p.y + a.length * std::sin(heading)}
                                   : Vertex{p.x + (std::sin(turned) - std::sin(heading)) / k,
                                            p.y + (std::cos(heading) - std::cos(turned)) / k};
        stations.push_back({next, turned});
    }
    Lines girders;
    for (double o : offsets) {
        girders.emplace_back();
        for (const auto& [p, heading] : stations)
            girders.back().push_back({p.x - o * std::sin(heading), p.y + o * std::cos(heading)});
    }
    return girders;
}

// G girders spacing apart round a centreline turning degrees in all (to the
// left for a radius above 0) in spans of equal angle, its radius shrinking
// by shrink (m) from the first span to the last (a spiral).
Lines loopRamp(std::size_t spans, double radius, double shrink, double degrees, std::size_t G, double spacing)
{
    std::vector<Arc> arcs;
    for (std::size_t k = 0; k < spans; ++k) {
        const double r = std::fabs(radius) - shrink * static_cast<double>(k) / static_cast<double>(spans);
        arcs.push_back({r * degrees * M_PI / 180 / static_cast<double>(spans), (radius > 0 ? 1 : -1) / r});
    }
    std::vector<double> offsets;
    for (std::size_t i = 0; i < G; ++i)
        offsets.push_back(spacing * ((static_cast<double>(G) - 1) / 2 - static_cast<double>(i)));
    return chordedAlignment(arcs, offsets);
}

// The girders' vertices at support m, left to right: a radial diaphragm.
Line acrossAt(const Lines& girders, std::size_t m)
{
    Line line;
    for (const Line& g : girders)
        line.push_back(g[m]);
    return line;
}

// Through each girder's end bearing, e1 in from its start or its end.
Line overBearings(const Lines& girders, bool start, double e1)
{
    Line line;
    for (const Line& g : girders) {
        const Vertex& end = start ? g.front() : g.back();
        const Vertex& next = start ? g[1] : g[g.size() - 2];
        const double f = e1 / std::hypot(next.x - end.x, next.y - end.y);
        line.push_back({end.x + f * (next.x - end.x), end.y + f * (next.y - end.y)});
    }
    return line;
}

double lengthOf(const Line& line)
{
    double length = 0;
    for (std::size_t k = 1; k < line.size(); ++k)
        length += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
    return length;
}

} // namespace

// The deck width at an end diaphragm is measured square to the girders: on
// curves drawn as chords, square to the curve also where it turns the other
// way (reverse curves) or changes its radius (compound curves) at a pier,
// and at the bridge ends beside such a pier; the diaphragm's own length
// where it runs square. One span drawn as one chord per girder shows no
// curve: it is read along the chords.
TEST(DrawingChecks, DeckWidthsSquareToCurvesDrawnAsChords)
{
    const auto loop = [](std::size_t spans, double radius, double shrink, double degrees, std::size_t G = 4,
                         double spacing = 2.5) {
        return loopRamp(spans, radius, shrink, degrees, G, spacing);
    };
    const auto spaced = [](std::size_t G, double spacing) {
        std::vector<double> offsets;
        for (std::size_t i = 0; i < G; ++i)
            offsets.push_back(spacing * ((static_cast<double>(G) - 1) / 2 - static_cast<double>(i)));
        return offsets;
    };
    const struct Case {
        const char* what;
        Lines girders;
        double width; // between the edge girders' axes, square to them
    } cases[] = {
        {"reverse, 150 m left then right", chordedAlignment({{30, 1 / 150.0}, {30, -1 / 150.0}}, spaced(4, 3.583)),
         3 * 3.583},
        {"reverse, 200 m left then 120 m right, unequal spans",
         chordedAlignment({{35, 1 / 200.0}, {28, -1 / 120.0}, {31, -1 / 120.0}}, spaced(6, 2.6)), 13.0},
        {"reverse at the last pier", chordedAlignment({{30, -1 / 400.0}, {30, -1 / 400.0}, {30, 1 / 250.0}}, spaced(3, 2.4)),
         4.8},
        {"compound, 270 m then 150 m", chordedAlignment({{40, -1 / 270.0}, {40, -1 / 150.0}}, spaced(10, 3.5)), 31.5},
        {"compound at the second pier, 300 m then 180 m",
         chordedAlignment({{32, 1 / 300.0}, {32, 1 / 300.0}, {32, 1 / 180.0}}, spaced(5, 2.9)), 11.6},
        {"straight, then a curve of 200 m", chordedAlignment({{30, 0}, {30, 1 / 200.0}}, spaced(3, 2.4)), 4.8},
        {"one curve of 150 m", chordedAlignment({{30, 1 / 150.0}, {30, 1 / 150.0}, {30, 1 / 150.0}}, spaced(4, 3.0)), 9.0},
        // Loop ramps, read along the bridge whatever their turn.
        {"a loop of 270 degrees on 50 m", loop(9, 50, 0, 270), 7.5},
        {"a loop of 200 degrees on 40 m to the right", loop(7, -40, 0, 200, 5, 2.2), 8.8},
        {"a spiral from 50 m coming back inside itself, 420 degrees", loop(14, 50, 13.125, 420), 7.5},
    };
    const double e1 = 0.6;
    for (const Case& c : cases) {
        std::vector<Line> diaphragms;
        for (std::size_t m = 0; m < c.girders.front().size(); ++m)
            diaphragms.push_back(acrossAt(c.girders, m));
        diaphragms.push_back(overBearings(c.girders, true, e1));
        diaphragms.push_back(overBearings(c.girders, false, e1));
        for (std::size_t k = 0; k < diaphragms.size(); ++k) {
            const std::optional<double> width = skewedDeckWidth(diaphragms[k], c.girders, e1);
            // On the radii the diaphragm runs square and is the width.
            if (k + 2 < diaphragms.size()) {
                EXPECT_FALSE(width) << c.what << " " << k << ": " << *width;
            }
            EXPECT_NEAR(width.value_or(lengthOf(diaphragms[k])), c.width, 0.002) << c.what << " " << k;
        }
    }
    // A one-span curve: parallel chords, radial ends, read as drawn.
    const Lines oneSpan = chordedAlignment({{30, 1 / 150.0}}, spaced(4, 3.0));
    for (std::size_t m : {0, 1}) {
        const std::optional<double> width = skewedDeckWidth(acrossAt(oneSpan, m), oneSpan, e1);
        ASSERT_TRUE(width) << m;
        EXPECT_NEAR(*width, roundDecimals(9.0 * std::cos(0.1), 3), 1e-9) << m;
    }
}

// The girders of a loop ramp are judged along the bridge, beside the first
// girder at the same supports, whatever the curve's turn: each runs the first
// one's way and stands to the right of the one before, also where a spiral
// comes back inside itself and a girder's nearest place on the left girder
// is on the other turn. A loop drawn in the wrong order stays refused, a full
// turn too (whose chord from first to last vertex has no length). A girder
// drawn in pieces that meet at a pier where the girders turn by more than
// 30 degrees is told to join them as on any other bridge.
TEST(DrawingChecks, LoopsAreJudgedAlongTheBridge)
{
    const auto reversed = [](Lines lines) {
        std::reverse(lines.begin(), lines.end());
        return lines;
    };
    const auto drawnBack = [](Lines lines, std::size_t i) {
        std::reverse(lines[i].begin(), lines[i].end());
        return lines;
    };
    // Pieces of girder i meeting at its vertex m, the later one gap (m) on.
    const auto inPieces = [](Lines lines, std::size_t i, std::size_t m, double gap) {
        const Line whole = lines[i];
        Line second(whole.begin() + static_cast<std::ptrdiff_t>(m), whole.end());
        const double length = std::hypot(second[1].x - second[0].x, second[1].y - second[0].y);
        second[0] = {second[0].x + gap * (second[1].x - second[0].x) / length,
                     second[0].y + gap * (second[1].y - second[0].y) / length};
        lines[i] = Line(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(m) + 1);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, second);
        return lines;
    };
    // The right girder carried on along the radius at its end to the left one.
    const auto carriedOn = [](Lines lines) {
        lines.back().push_back(lines[1].back());
        lines.back().push_back(lines[0].back());
        return lines;
    };
    const Lines left270 = loopRamp(9, 50, 0, 270, 4, 2.5);
    const Lines right200 = loopRamp(7, -40, 0, 200, 3, 2.2);
    const Lines spiral = loopRamp(14, 50, 13.125, 420, 4, 2.5);
    const Lines fullTurn = loopRamp(12, 60, 0, 360, 3, 3);
    // Three spans turning 40 and 60 degrees at each pier.
    const Lines tight40 = loopRamp(3, -40, 0, 120, 3, 2.4);
    const Lines tight60 = loopRamp(2, -30, 0, 120, 3, 2.4);
    const std::string notRight = u8"不在第1条多段线（左边梁）的右侧（沿第1条多段线从第一个顶点到最后一个顶点的方向看）";
    const struct Case {
        const char* what;
        Lines axes;
        std::string message; // empty: accepted
    } cases[] = {
        {"270 degrees to the left", left270, ""},
        {"200 degrees to the right", right200, ""},
        {"a spiral of 420 degrees coming back inside itself", spiral, ""},
        {"a full turn", fullTurn, ""},
        {"270 degrees, the right girder first", reversed(left270), u8"图层“主梁”的第2条多段线（中梁1）" + notRight},
        {"200 degrees, the right girder first", reversed(right200), u8"图层“主梁”的第2条多段线（中梁1）" + notRight},
        {"the spiral, the right girder first", reversed(spiral), u8"图层“主梁”的第2条多段线（中梁1）" + notRight},
        {"a full turn, the right girder first", reversed(fullTurn), u8"图层“主梁”的第2条多段线（中梁1）" + notRight},
        {"270 degrees, the middle girders swapped", {left270[0], left270[2], left270[1], left270[3]},
         u8"图层“主梁”的第3条多段线（中梁2）不在第2条多段线（中梁1）的右侧"},
        {"the spiral, its right girder drawn back", drawnBack(spiral, 3), u8"图层“主梁”的第4条多段线（右边梁）从("},
        {"a full turn, its middle girder drawn back", drawnBack(fullTurn, 1), u8"图层“主梁”的第2条多段线（中梁1）从("},
        // Pieces at a tight pier, in line or not.
        {"40 degrees at a pier, the middle girder in pieces there", inPieces(tight40, 1, 2, 0),
         u8"图层“主梁”的第3条多段线（中梁1的第2段）的第一个顶点(39.392, -33.054)与第2条多段线（中梁1的第1段）的最后一个顶点"
         u8"(39.392, -33.054)重合（相距不到1 mm），并与旁边的左边梁一样在该处转折：这是一片主梁分成几段画出的，"
         u8"请将这几段合并为一条多段线，从梁起点画到梁终点（包括它的所有跨）"},
        {"60 degrees, the left girder in pieces 5 mm apart", inPieces(tight60, 0, 1, 0.005),
         u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点"},
        {"40 degrees, every girder in pieces at the first pier",
         inPieces(inPieces(inPieces(tight40, 2, 1, 0), 1, 1, 0), 0, 1, 0),
         u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点"},
        {"the pieces of the spiral's left girder at a pier", inPieces(spiral, 0, 7, 0),
         u8"图层“主梁”的第2条多段线（左边梁的第2段）的第一个顶点"},
        // Turning as the girders beside turn at each pier is no diaphragm
        // carried on, even where the loop comes back over the other girders
        // (chords of 40 degrees past a full turn cross them); turning off
        // across the deck at the end still is.
        {"380 degrees in chords of 38 crossing the other girders", loopRamp(10, 50, 0, 380, 3, 2.4),
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（中梁1）在("},
        {"40 degrees, the right girder carried on across the deck at its end", carriedOn(tight40),
         u8"图层“主梁”的第3条多段线（右边梁）的第4至第6个顶点"},
    };
    for (const Case& c : cases) {
        const std::string message = girderFailure(c.axes);
        EXPECT_EQ(failureStart(message, c.message), c.message)
            << c.what << ": " << message;
    }
}
