/*
 * Pins down the edge cases of small shared helpers: comparisons with a tolerance, a delimiter
 * splitter, sine and cosine tables for a circle cut into equal steps, and the mutexes. The
 * tolerance is process-wide, so its test restores the default before it ends. The circle lookups
 * are also run from several threads at once and with other locks held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "sections/CircleTable.h"
#include "sections/CircleTableBuild.h"
#include "sections/Delimiters.h"
#include "sections/SectionMutexes.h"
#include "sections/Tolerance.h"

TEST(Tolerance, ComparisonTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double a, b;
        bool equal, less, greater;
    } cases[] = {
        {1.0, 1.0 + 1e-9, true, false, false}, // within the tolerance
        {1.0, 1.0 + 1e-8, true, false, false}, // at the tolerance
        {1.0, 1.0 + 1e-7, false, true, false},
        {2.0, 1.0, false, false, true},
        {-1.0, 1.0, false, true, false},
        {nan, 0.0, false, false, true}, // NaN counts as greater
        {0.0, nan, false, false, true},
    };
    const double tol = 1e-8;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(tolEqual(c.a, c.b, tol), c.equal);
        EXPECT_EQ(tolNotEqual(c.a, c.b, tol), !c.equal);
        EXPECT_EQ(tolLess(c.a, c.b, tol), c.less);
        EXPECT_EQ(tolGreater(c.a, c.b, tol), c.greater);
        // Greater-or-equal is the complement of less, so NaN passes it, while less-or-equal needs
        // equal or less and NaN fails it.
        EXPECT_EQ(tolGreaterEqual(c.a, c.b, tol), !c.less);
        EXPECT_EQ(tolLessEqual(c.a, c.b, tol), c.equal || c.less);
    }
}

TEST(Tolerance, ProcessWideValue)
{
    EXPECT_EQ(getTolerance(), 1e-8);
    EXPECT_EQ(setTolerance(0.5), 0.5);
    EXPECT_EQ(getTolerance(), 0.5);
    EXPECT_TRUE(tolEqual(1.0, 1.4, getTolerance()));
    // Resetting matters beyond this check, because 0.5 would otherwise stay in force for later
    // tests in the process.
    EXPECT_EQ(resetTolerance(), 1e-8);
    EXPECT_EQ(getTolerance(), 1e-8);
}

// Each delimiter closes one piece, so a run of them yields empty pieces and a trailing one yields
// an empty last piece, whereas empty text yields no piece at all. In the last row the gap between
// + and ( is the third piece.
TEST(Delimiters, SplitTable)
{
    const struct {
        const char* text;
        const char* delimiters;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", " ,;", {}},
        {"0 2", " ,;", {"0", "2"}},
        {"0,,2", " ,;", {"0", "", "2"}},
        {"0, 2", " ,;", {"0", "", "2"}},
        {"a,", " ,;", {"a", ""}},
        {",", " ,;", {"", ""}},
        {"abc", "", {"abc"}},
        {"x/L1+(L2)", "^*(),:;[]/+-", {"x", "L1", "", "L2", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitByDelimiters(c.text, c.delimiters), c.pieces) << '"' << c.text << '"';
}

TEST(CircleTable, BuildsEntriesFromTheStep)
{
    CircleTable table;
    buildCircleTable(table, 24);
    EXPECT_EQ(table.count, 24);
    ASSERT_EQ(table.cosValues.size(), 24u);
    ASSERT_EQ(table.sinValues.size(), 24u);
    const double step = 6.283185307179586 / 24;
    for (int i = 0; i < 24; ++i) {
        // Exact equality relies on the table multiplying the index by the step; adding the step up
        // repeatedly would drift.
        EXPECT_EQ(table.cosValues[i], std::cos(double(i) * step));
        EXPECT_EQ(table.sinValues[i], std::sin(double(i) * step));
    }
}

TEST(CircleTable, LookupsWrapAndGuardTheirArguments)
{
    EXPECT_EQ(circleCos(0, 4), 1.0);
    EXPECT_EQ(circleSin(1, 4), 1.0);
    EXPECT_NE(circleCos(1, 4), 0.0);
    EXPECT_NEAR(circleCos(1, 4), 6.12e-17, 1e-18);
    EXPECT_EQ(circleCos(2, 4), -1.0);
    EXPECT_EQ(circleCos(5, 4), circleCos(1, 4));
    // The sine function may build the table first.
    EXPECT_EQ(circleSin(6, 24), std::sin(6 * (6.283185307179586 / 24)));
    EXPECT_EQ(circleCos(6, 24), std::cos(6 * (6.283185307179586 / 24)));
    // Negative steps count back from the end; n below 1 is the one-step table.
    EXPECT_EQ(circleSin(-1, 4), circleSin(3, 4));
    EXPECT_EQ(circleCos(-5, 4), circleCos(3, 4));
    EXPECT_EQ(circleCos(3, 0), 1.0);
    EXPECT_EQ(circleSin(7, -2), 0.0);
}

TEST(CircleTable, ConcurrentFirstUseBuildsOneConsistentTable)
{
    std::vector<std::thread> threads;
    std::vector<double> sums(4, 0.0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &sums] {
            // Each thread writes only its own slot and adds in the same order, so the sums must
            // match to the last bit. They are read after the joins.
            for (int i = 0; i < 360; ++i)
                sums[t] += circleCos(i, 360) + circleSin(i, 360);
        });
    for (auto& th : threads)
        th.join();
    for (int t = 1; t < 4; ++t)
        EXPECT_EQ(sums[t], sums[0]);
}

TEST(SectionMutexes, DistinctLocksTakenGeometryFirst)
{
    std::mutex* locks[] = {&sectionGeometryMutex(), &sectionScriptMutex(), &circleTableMutex()};
    EXPECT_NE(locks[0], locks[1]);
    EXPECT_NE(locks[1], locks[2]);
    EXPECT_NE(locks[0], locks[2]);
    // The documented order: geometry first, then one of the others.
    std::lock_guard<std::mutex> geometry(sectionGeometryMutex());
    std::lock_guard<std::mutex> script(sectionScriptMutex());
    // The lookup must work with both locks held; if it took either again, relocking a std::mutex
    // on the same thread would be undefined behaviour.
    EXPECT_NE(circleCos(0, 8), 0.0);
}
