/*
 * Tests orderCounterClockwise, which reverses a point list in place unless it already runs
 * counter-clockwise, and runsCounterClockwise, which reports the direction. Which points count as
 * duplicates depends on a process-wide tolerance, so a test that changes it has to reset it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sections/PointOrder.h"

namespace {

struct Pt {
    double x, y, z;
    // Exact comparison, z included, so a moved or merged near-duplicate would be noticed.
    bool operator==(const Pt& o) const { return x == o.x && y == o.y && z == o.z; }
};

std::vector<Pt> reversed(std::vector<Pt> p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

} // namespace

TEST(PointOrder, ReversesOnlyWhatIsNotCounterClockwise)
{
    const std::vector<Pt> ccwSquare{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // Listed from the middle of the vertical rightmost edge: judged by the next point to the left.
    const std::vector<Pt> fromEdge{{10, 5, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}};
    // The last two points are 1e-9 apart and count as one.
    const std::vector<Pt> twoCoincide{{0, 0, 0}, {5, 5, 0}, {5, 5 + 1e-9, 0}};
    const std::vector<Pt> withRepeat{{0, 0, 7}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // Three collinear points have no direction and are reversed, while lists of two points or none
    // stay as they are.
    const struct {
        const char* name;
        std::vector<Pt> in, out;
    } cases[] = {
        {"counter-clockwise square", ccwSquare, ccwSquare},
        {"clockwise square", reversed(ccwSquare), ccwSquare},
        {"from the rightmost edge", fromEdge, fromEdge},
        {"from the rightmost edge, clockwise", reversed(fromEdge), fromEdge},
        {"two distinct points of three", twoCoincide, reversed(twoCoincide)},
        {"repeats kept, z untouched", reversed(withRepeat), withRepeat},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
        {"two points", {{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<Pt> points = c.in;
        orderCounterClockwise(points);
        EXPECT_EQ(points, c.out) << c.name;
    }
}

TEST(PointOrder, DuplicatesFollowTheProcessTolerance)
{
    // With a coarse tolerance the third point repeats the second: fewer than three distinct points.
    const std::vector<Pt> triangle{{0, 0, 0}, {10, 0, 0}, {10.5, 0.5, 0}, {0, 10, 0}};
    EXPECT_TRUE(runsCounterClockwise(triangle));
    setTolerance(20);
    // The second and third points are about 0.71 apart. EXPECT, unlike ASSERT, goes on after a
    // failure, so the reset below still runs.
    EXPECT_FALSE(runsCounterClockwise(triangle));
    resetTolerance();
}
