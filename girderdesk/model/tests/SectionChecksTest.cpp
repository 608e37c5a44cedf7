/*
 * Holds the refusals of checkOutline and checkZones against geometry worked out separately. Each
 * outline case alters a copy of the example form and compares the text of the refusal. The same
 * form then goes through createSection and calcSectionGeomery, and the polygon helpers decide
 * whether the resulting outline crosses itself. An accepted form must give an outline that holds,
 * and a refused one marked as folding must give one that does not. The zone cases need no geometry
 * and compare span lengths with sums of L1 to L4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "girderdesk/model/SectionChecks.h"
#include "girderdesk/model/Section.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"
#include "project/KQ4Model.h"

using namespace Girderdesk;

namespace {

struct P {
    double x, y;
};

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are in line. For o (0, 0), a (2, 0) and b (0, 1) it is 2.
double cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Compares coordinates with the bounding box only, so the answer holds just for a p already known
// to be in line with a and b; meet tests the cross product for zero first.
bool onSegment(P a, P b, P p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
           && p.y <= std::max(a.y, b.y);
}

// Whether closed segments ab and cd share a point.
bool meet(P a, P b, P c, P d)
{
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A proper crossing needs both pairs of ends on strictly opposite sides. One pair alone also
    // holds for segments that pass each other at a distance.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // A zero puts an end exactly on the other segment's line, and it touches if it also lies
    // within that segment. The test is exact, without a tolerance.
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c))
           || (d4 == 0 && onSegment(a, b, d));
}

// The polygon without its repeated points crosses or touches itself nowhere
// but at the corners its edges share.
bool simple(std::vector<P> points)
{
    std::vector<P> ring;
    // With a wet joint of zero width -B1-Bs falls on -B1. The edge of no length would then make
    // its two neighbours, not adjacent by index, share a point, and a good outline would count as
    // folded.
    for (const P& p : points)
        if (ring.empty() || p.x != ring.back().x || p.y != ring.back().y)
            ring.push_back(p);
    while (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        ring.pop_back();
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // Edge i runs from corner i to corner i + 1, so the last edge ends at corner 0 and is
            // also a neighbour of the first.
            const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (adjacent) {
                // Adjacent edges must not fold back onto each other.
                const P a = ring[i], b = ring[(i + 1) % n], c = ring[(j + 1) % n];
                const P corner = j == i + 1 ? b : a;
                const P u = j == i + 1 ? a : b, v = j == i + 1 ? c : ring[j];
                // In line with a positive dot product, both edges leave the corner the same way
                // and overlap. From corner (0, 0), u (2, 0) and v (1, 0) give 2 and fold; v (-1,
                // 0) gives -2, a point in the middle of a straight edge, which is allowed.
                if (cross(corner, u, v) == 0 && (u.x - corner.x) * (v.x - corner.x) + (u.y - corner.y) * (v.y - corner.y) > 0)
                    return false;
                continue;
            }
            if (meet(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n]))
                return false;
        }
    return true;
}

bool inside(const std::vector<P>& polygon, P p)
{
    bool in = false;
    // Even-odd rule with a ray towards +x. The comparison of the two y values skips horizontal
    // edges, so the division is never by zero, and it counts a corner shared by two edges once.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if ((polygon[i].y > p.y) != (polygon[j].y > p.y)
            && p.x < (polygon[j].x - polygon[i].x) * (p.y - polygon[i].y) / (polygon[j].y - polygon[i].y) + polygon[i].x)
            in = !in;
    return in;
}

// The outlines the library evaluates for every girder place at a support (x
// 0) and at mid-span of one 40 m span: simple, the box's cavity inside.
bool outlinesHold(const SectionData& d)
{
    for (const char* site : {u8"左边梁", u8"中梁", u8"右边梁"}) {
        Spanwork::KQ4Model model;
        Kq4Section section = createSection(model, d.sectiontype, "s", {d, {}}, {40}, site);
        // Positions here are in millimetres while the spans are in metres: 20000 is the middle of
        // the 40 m span.
        for (int x : {0, 20000}) {
            const Kq4SectionShape shape = section.calcSectionGeomery(x);
            std::vector<std::vector<P>> regions;
            for (const ShapeRegion& r : shape.regionList) {
                regions.emplace_back();
                for (const auto& v : r.pointList)
                    regions.back().push_back({v.x, v.y});
                if (!simple(regions.back()))
                    return false;
            }
            // Two regions mean a box, the outer outline first and the cavity second; a T girder
            // has one region.
            if (regions.size() == 2)
                for (const P& p : regions[1])
                    if (!inside(regions[0], p))
                        return false;
        }
    }
    return true;
}

} // namespace

// Each refused form names its fields, and its outline would indeed fold; the
// form's own values and the edge cases that pass give outlines that hold.
TEST(SectionChecks, OutlinesThatFoldAreRefusedByTheirFields)
{
    using Change = std::function<void(SectionData&)>;
    // Form values are in millimetres and the messages in metres. For the web wider than the
    // flange, Bf2 = 1500 gives Bf2/2 = 0.75 m, and with B0 = 0.175 m the sum 0.925 m exceeds B1 =
    // 0.875 m.
    const struct Case {
        const char* type;
        const char* what;
        Change change;
        const char* message; // empty: accepted
        // Refused outlines fold, or stand where the form cannot mean them:
        // a haunch of negative width or height, a girder reaching into its
        // neighbour, a cantilever underside running back under the web.
        bool folds = true;
    } cases[] = {
        {u8"T梁", "initial values", [](SectionData&) {}, ""},
        {u8"T梁", "no haunch, no wet joint, no bulb chamfer", [](SectionData& d) { d.T2 = d.T1; d.Bs = 0; d.H3 = 0; }, ""},
        {u8"T梁", "girder height 1.2 m", [](SectionData& d) { d.H = 1200; },
         u8"在梁端及墩顶的支点区，H4 + H3 + T2 = 1.25 m，应小于梁高H = 1.2 m"},
        {u8"T梁", "mid-span chamfer too high", [](SectionData& d) { d.H1 = 2100; }, u8"在跨中，H2 + H1 + T2 = 2.55 m"},
        {u8"T梁", "web wider than the flange", [](SectionData& d) { d.Bf2 = 1500; },
         u8"B0 + Bf2/2 = 0.925 m，超过B1 = 0.875 m", false},
        {u8"T梁", "thin haunch root", [](SectionData& d) { d.T2 = 150; }, u8"T2 = 0.15 m 小于 T1 = 0.2 m", false},
        {u8"T梁", "flat bulb wider than the web", [](SectionData& d) { d.H1 = 0; d.H2 = 0; },
         u8"在跨中，马蹄底宽B2大于梁肋宽Bf1，H2与H1不能都为0"},
        {u8"T梁", "short cantilever", [](SectionData& d) { d.BxR = 800; }, u8"Bx右 = 0.8 m，小于B1 = 0.875 m"},
        {u8"T梁", "zero flange", [](SectionData& d) { d.T1 = 0; }, u8"T1 = 0.0 m，顶板厚度应大于0。请检查“T1”（input_T1）"},
        {u8"小箱梁", "initial values", [](SectionData&) {}, ""},
        {u8"小箱梁", "vertical webs", [](SectionData& d) { d.K = 1e6; d.B2 = 2000; }, ""},
        {u8"小箱梁", "no slope", [](SectionData& d) { d.K = 0.0; }, u8"K = 0.0，腹板斜率应大于0"},
        {u8"小箱梁", "slabs fill the height", [](SectionData& d) { d.H = 600; },
         u8"在梁端及墩顶的支点区，T1 + Dny + T3 + Dnx1 = 0.66 m，应小于梁高H = 0.6 m"},
        {u8"小箱梁", "webs meet at the top", [](SectionData& d) { d.Bf2 = 800; }, u8"Bf2 + Dnx = 0.95 m，应小于腹板顶部外缘的半宽"},
        {u8"小箱梁", "webs meet at the bottom", [](SectionData& d) { d.Bf1 = 560; },
         u8"在跨中，Bf1 + Dnx1 = 0.61 m，应小于底板倒角处外缘的半宽"},
        {u8"小箱梁", "chamfer beyond the wet joint", [](SectionData& d) { d.B1 = 700; }, u8"外倒角伸出了湿接缝", false},
        {u8"小箱梁", "cantilever shorter than the web", [](SectionData& d) { d.BxL = 1000; }, u8"Bx左 - B0 = 0.8 m", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SectionData d = exampleForm(c.type).data.sectionData;
        c.change(d);
        const std::string message = failureOf([&] { checkOutline(d); });
        if (*c.message == 0) {
            EXPECT_EQ(message, "");
            EXPECT_TRUE(outlinesHold(d));
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.rfind(u8"截面尺寸不成立：", 0), 0u) << message;
            // Cases with folds false are refused for their meaning alone, so nothing is asserted
            // about their outline.
            if (c.folds) {
                EXPECT_FALSE(outlinesHold(d));
            }
        }
    }
    try {
        SectionData d = exampleForm(u8"T梁").data.sectionData;
        d.H = 1200;
        checkOutline(d);
        // Without this the test would pass if checkOutline returned normally.
        ADD_FAILURE();
    } catch (const BuildError& e) {
        EXPECT_EQ(e.place().widget, "input_H");
    }
}

// An end span needs L1 + L2 + L3 + L4 = 20.52 m, an inner span 2 × 10.3 = 20.6 m between two
// piers, and a single span 2 × 10.22 = 20.44 m between two girder ends. A span of exactly the
// needed length is accepted.
TEST(SectionChecks, ZonesMustFitTheirSpans)
{
    const SectionData d = exampleForm(u8"T梁").data.sectionData; // L1 + L2 = 10.22, L3 + L4 = 10.3
    const struct Case {
        std::vector<double> spans;
        const char* message;
    } cases[] = {
        {{40, 40}, ""},
        {{20.52, 20.6, 20.52}, ""}, // the zones just meet
        {{20.44}, ""},
        {{20.4}, u8"G的第1跨长20.4 m，短于两端的2 × (L1 + L2) = 20.44 m"},
        {{16, 16}, u8"G的第1跨长16.0 m，短于梁端与墩旁的L1 + L2 + L3 + L4 = 20.52 m"},
        {{30, 20}, u8"G的第2跨长20.0 m，短于梁端与墩旁的L1 + L2 + L3 + L4 = 20.52 m"},
        {{30, 20, 30}, u8"G的第2跨长20.0 m，短于两侧墩旁的2 × (L3 + L4) = 20.6 m"},
    };
    for (const Case& c : cases) {
        const std::string failure = failureOf([&] { checkZones(c.spans, d, "G"); });
        // Where no refusal is expected, the whole failure is compared.
        EXPECT_EQ(failureStart(failure, c.message), c.message)
            << testing::PrintToString(c.spans) << ": " << failure;
    }
    // A negative length makes the sum of the zones smaller, so the comparison with the 40 m spans
    // alone would let it through.
    SectionData negative = d;
    negative.L4 = -1;
    EXPECT_NE(failureOf([&] { checkZones({40, 40}, negative, "G"); }).find(u8"L4 = -1.0 m，截面变化段的长度不能为负"),
              std::string::npos);
}
