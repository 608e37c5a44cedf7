#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "girderdesk/DrawingChecks.h"
#include "girderdesk/tests/Fixtures.h"

using namespace Girderdesk;

namespace {

using Line = std::vector<Vertex>;
using Lines = std::vector<Line>;

// Three girders 2.4 m apart, two spans of 30 m, left (+y) first.
const Lines girders = {{{0, 4.8}, {30, 4.8}, {60, 4.8}}, {{0, 2.4}, {30, 2.4}, {60, 2.4}}, {{0, 0}, {30, 0}, {60, 0}}};

} // namespace

// Girder axes within 1 mm of each other, or drawn the other way than the
// first, are refused by both polylines; what stands apart passes.
TEST(DrawingChecks, GirdersStandApartAndRunOneWay)
{
    const struct Case {
        const char* what;
        Lines axes;
        const char* message; // empty: accepted
    } cases[] = {
        {"the sample", girders, ""},
        {"right to left", {{{60, 4.8}, {0, 4.8}}, {{60, 0}, {0, 0}}}, ""},
        {"1.1 mm apart", {{{0, 0.0011}, {30, 0.0011}}, {{0, 0}, {30, 0}}}, ""},
        {"across each other at right angles is not opposite", {{{0, 0}, {30, 0}}, {{40, -10}, {40, 10}}}, ""},
        {"0.9 mm apart", {{{0, 0.0009}, {30, 0.0009}}, {{0, 0}, {30, 0}}},
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（右边梁）在(0.0, 0.001)处接触、重叠或相交（相距不到1 mm）"},
        {"crossing", {{{0, 4.8}, {60, 0}}, {{0, 2.4}, {60, 2.4}}, {{0, 0}, {60, 4.8}}},
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（中梁1）在(30.0, 2.4)处"},
        {"an end on another girder", {{{0, 0}, {30, 0}}, {{30, 0}, {60, 0}}, {{0, -5}, {60, -5}}},
         u8"图层“主梁”的第1条多段线（左边梁）与第2条多段线（中梁1）在(30.0, 0.0)处"},
        {"middle reversed", {{{0, 4.8}, {60, 4.8}}, {{60, 2.4}, {0, 2.4}}, {{0, 0}, {60, 0}}},
         u8"图层“主梁”的第2条多段线（中梁1）从(60.0, 2.4)画向(0.0, 2.4)，与第1条多段线（左边梁）的方向相反"},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf([&] { checkGirderAxes(c.axes); });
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
        {"across and past the edges", u8"中横梁", {{15, 7}, {15, -2}}, ""},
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
