/*
 * Checks how a Kq4Section turns its tables of parameters, parts, anchors and supports into one
 * Kq4SectionShape, and how that evaluation shares the geometry mutex with other threads and with
 * forked children. Fake text parts evaluate their coordinates through the section itself, so a
 * parameter such as H reaches the points by way of DoEval3. The first two tests check which
 * regions and named points end up in the shape. The others provoke a parser error, a script that
 * runs for seconds and forks in the middle of evaluations, and then check that evaluation still
 * works elsewhere.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <muParser.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/tests/ScriptCases.h"
#include "script/tests/WorkerProcesses.h"
#include "sections/Kq4Section.h"
#include "sections/ScriptSection.h"
#include "sections/SectionMutexes.h"

namespace {

// A part whose regions are lists of coordinate texts, evaluated through the
// section like a real part's; it also fills the parts of the shape that the
// section must drop.
struct TextRegionPart : BaseSectionData {
    struct Region {
        std::string title;
        // The x text and the y text of each point.
        std::vector<std::pair<std::string, std::string>> points;
    };
    std::vector<Region> regions;
    // Lets a test show that a part was not evaluated at all.
    int calls = 0;

    // Appends its regions to the list. An exception from an evaluation is not caught here, so it
    // reaches the section.
    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override
    {
        ++calls;
        shape.shapeName = "part";
        // No table uses the name "junk", so it can only appear in the result if the section took
        // over more of a part's shape than its regions.
        shape.anchorPoints["junk"] = Vec3d(1, 1, 1);
        shape.supportPoints["junk"] = Vec3d(1, 1, 1);
        for (const Region& r : regions) {
            ShapeRegion out;
            out.regionTitle = r.title;
            for (const auto& p : r.points) {
                double px = 0, py = 0;
                section->DoEval3(x, p.first, px);
                section->DoEval3(x, p.second, py);
                out.pointList.emplace_back(px, py, 0.0);
            }
            shape.regionList.push_back(out);
        }
        return true;
    }
};

std::shared_ptr<TextRegionPart> part(std::vector<TextRegionPart::Region> regions)
{
    auto p = std::make_shared<TextRegionPart>();
    p->regions = std::move(regions);
    return p;
}

// Sets no control points. The tests expect the default value at x = 0 and at x = 5000 alike.
ParamData constant(const std::string& title, double value)
{
    ParamData p;
    p.strTitle = title;
    p.defaultValue = value;
    return p;
}

// Texts and numbers are set independently, so a test can tell from a point which of the two it was
// made of.
CableAnchor anchor(const std::string& title, const std::string& posX, const std::string& posY, double dx,
                   double dy)
{
    CableAnchor a;
    a.strTitle = title;
    a.posX = posX;
    a.posY = posY;
    a.dx = dx;
    a.dy = dy;
    return a;
}

SupportPosition support(const std::string& title, const std::string& posX, const std::string& posY)
{
    SupportPosition p;
    p.strTitle = title;
    p.posX = posX;
    p.posY = posY;
    return p;
}

// Keeps the list order, so comparing the titles also checks the order of the regions.
std::vector<std::string> titles(const Kq4SectionShape& shape)
{
    std::vector<std::string> out;
    for (const ShapeRegion& r : shape.regionList)
        out.push_back(r.regionTitle);
    return out;
}

} // namespace

TEST(SectionGeometry, RegionsOfThePartsWithPoints)
{
    Kq4Section s("主梁");
    s.paramDataTable.push_back(constant("H", 1000));
    // With H = 1000 the third point (H, H/2) becomes (1000, 500).
    s.regionsTable.push_back(part({{"box", {{"0", "0"}, {"H", "0"}, {"H", "H/2"}, {"0", "H/2"}}}}));
    // Regions without points are dropped, and a null entry or a part without regions is passed
    // over. Of the three regions in the part after those, only "hole a" has a point, so it stays
    // although its outline goes.
    s.regionsTable.push_back(part({{"empty", {}}}));
    s.regionsTable.push_back(nullptr);
    s.regionsTable.push_back(part({}));
    s.regionsTable.push_back(part({{"hollow outer", {}}, {"hole a", {{"1", "1"}}}, {"hole b", {}}}));
    s.regionsTable.push_back(part({{"outer", {{"0", "0"}, {"H", "H"}}}, {"hole", {{"H/4", "H/4"}}}}));
    // Sits in the line table, not in the region table, so its call counter must stay 0.
    auto line = part({{"line", {{"0", "0"}}}});
    s.pLineTable.push_back(line);

    const Kq4SectionShape shape = s.calcSectionGeomery(5000);
    // The section's own name wins over the "part" that each text part writes.
    EXPECT_EQ(shape.shapeName, "主梁");
    EXPECT_EQ(titles(shape), (std::vector<std::string>{"box", "hole a", "outer", "hole"}));
    ASSERT_EQ(shape.regionList[0].pointList.size(), 4u);
    EXPECT_EQ(shape.regionList[0].pointList[2].x, 1000);
    EXPECT_EQ(shape.regionList[0].pointList[2].y, 500);
    EXPECT_EQ(shape.regionList[3].pointList[0].x, 250);
    EXPECT_TRUE(shape.anchorPoints.empty());
    EXPECT_TRUE(shape.supportPoints.empty());
    EXPECT_EQ(line->calls, 0);
}

TEST(SectionGeometry, AnchorAndSupportPoints)
{
    Kq4Section s;
    s.paramDataTable.push_back(constant("H", 1000));
    // An empty text falls back to the number beside it, and a text that cannot be evaluated gives
    // 0, not that number: "H*" makes y 0 although dy is 4. Rows with the same title replace each
    // other, so the second A1 counts, with x = 150 from dx and y = 1000 from H. The empty title is
    // a key like the others.
    s.cableAnchorTable = {
        anchor("A1", "", "", 1, 2),        anchor("A1", "", "H", 150, 7), anchor("A2", "H/2", "H*", 3, 4),
        anchor("", "1", "2", 0, 0),        anchor("", "5", "6", 0, 0),
    };
    // Supports have no numbers to fall back on, so an empty text gives 0. The last S2 row wins
    // with (1000, 0), which also hides the incomplete "H+" before it.
    s.supportPositionTable = {support("S1", "", "H"), support("S2", "H+", "-25.5"), support("S2", "H", "")};

    const Kq4SectionShape shape = s.calcSectionGeomery(0);
    ASSERT_EQ(shape.anchorPoints.size(), 3u);
    const auto check = [](const Vec3d& p, double x, double y) {
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
        EXPECT_EQ(p.z, 0);
    };
    check(shape.anchorPoints.at("A1"), 150, 1000);
    check(shape.anchorPoints.at("A2"), 500, 0);
    check(shape.anchorPoints.at(""), 5, 6);
    ASSERT_EQ(shape.supportPoints.size(), 2u);
    check(shape.supportPoints.at("S1"), 0, 1000);
    check(shape.supportPoints.at("S2"), 1000, 0);
}

// A broken anchor text becomes 0, but a broken function in a parameter throws out of the
// evaluation. The lock must be released on that way out too.
TEST(SectionGeometry, FunctionErrorLeavesAndReleasesTheLock)
{
    Kq4Section s;
    ParamData bad = constant("H", 0);
    bad.controlPointTable.resize(2);
    bad.controlPointTable[1].x = 10;
    bad.controlPointTable[1].strType = "函数";
    bad.controlPointTable[1].strFunction = "q*";
    s.paramDataTable.push_back(bad);
    s.regionsTable.push_back(part({{"r", {{"H", "0"}}}}));
    EXPECT_THROW(s.calcSectionGeomery(100), mu::ParserError);

    // Another thread can take the lock again (a held lock would block it).
    auto done = std::make_shared<std::promise<void>>();
    // The thread is detached and shares ownership of the promise. If the lock were still held, the
    // wait would fail after 30 seconds, while a join would hang the test, and the promise would
    // outlive the test's own pointer.
    std::future<void> finished = done->get_future();
    std::thread([done] {
        Kq4Section other;
        std::vector<std::pair<std::string, double>> keys{{"L1", 1}};
        other.setKeyPos(keys);
        other.calcSectionGeomery(0);
        done->set_value();
    }).detach();
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

namespace {

// A section whose outline is a text part's region and a script part's.
Kq4Section scriptedSection(const std::string& script)
{
    Kq4Section s;
    s.paramDataTable.push_back(constant("H", 2.0));
    s.regionsTable.push_back(part({{"r", {{"0", "0"}, {"1", "0"}, {"0", "H"}}}}));
    auto scripted = std::make_shared<ScriptSection>();
    scripted->strScript = script;
    // Second in the table, so the region "r" stands before it and must survive when the script
    // fails.
    s.regionsTable.push_back(scripted);
    return s;
}

// Regions and points count from 1. With H = 2 the corners are (0, 0), (2, 0) and (0, 2).
const char* const triangle = "Section0.Region[1].Point[1].x = 0 Section0.Region[1].Point[1].y = 0\n"
                             "Section0.Region[1].Point[2].x = H Section0.Region[1].Point[2].y = 0\n"
                             "Section0.Region[1].Point[3].x = 0 Section0.Region[1].Point[3].y = H\n";

} // namespace

// While a script part runs in its worker, the geometry lock is free: another
// thread's evaluation goes on meanwhile, and the evaluation that waits
// takes the lock again for the rest of its section.
TEST(SectionGeometry, AScriptRunHoldsNoLock)
{
    // A rehash that runs for seconds within one step: ended here by a kill.
    Kq4Section slow = scriptedSection(collidingFloatKeys(18));
    // Written by the waiting thread and read here only after the join. The flag below is atomic
    // because it is read while that thread still runs.
    Kq4SectionShape slowShape;
    std::atomic<bool> slowEnded{false};
    std::thread waiting([&] {
        slowShape = slow.calcSectionGeomery(0);
        slowEnded = true;
    });
    const std::vector<pid_t> runs = spanworktest::awaitRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    // try_lock does not block, so a lock held during the script run shows as a failure instead of
    // a hang. It is released at once because the evaluation below needs it on this same thread.
    ASSERT_TRUE(sectionGeometryMutex().try_lock());
    sectionGeometryMutex().unlock();
    Kq4Section other = scriptedSection(triangle);
    const Kq4SectionShape shape = other.calcSectionGeomery(0);
    EXPECT_EQ(shape.regionList.size(), 2u);
    EXPECT_FALSE(slowEnded) << "the slow script ended first";
    kill(runs[0], SIGKILL);
    waiting.join();
    // The killed script adds no region and raises no error; the text part's region stays.
    ASSERT_EQ(slowShape.regionList.size(), 1u);
    EXPECT_EQ(slowShape.regionList[0].regionTitle, "r");
}

// A child forked while other threads evaluate sections, their script parts
// too, evaluates its own: no lock that a thread it lacks held at the fork
// holds it up.
TEST(SectionGeometry, AForkedChildEvaluatesItsOwn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "this compiler's AddressSanitizer does not lock its allocator across a fork: a child forked "
                    "while another thread allocates may hang in the sanitizer itself";
#endif
    std::atomic<bool> stop{false};
    std::atomic<int> parentFailures{0};
    std::vector<std::thread> threads;
    // Each thread has a section of its own, so the threads meet only in what the evaluation itself
    // shares. They run without a pause to make it likely that a fork falls inside an evaluation.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            Kq4Section s = scriptedSection(triangle);
            while (!stop)
                if (s.calcSectionGeomery(0).regionList.size() != 2)
                    ++parentFailures;
        });
    int hangs = 0;
    int failures = 0;
    for (int i = 0; i < 60; ++i) {
        // Sleeps 0, 997, 1994, 2991 or 3988 microseconds in turn, so the forks hit different
        // moments of the evaluations.
        std::this_thread::sleep_for(std::chrono::microseconds(997 * (i % 5)));
        const pid_t child = fork();
        if (child == 0) {
            Kq4Section s = scriptedSection(triangle);
            // _exit skips the exit handlers and stream buffers copied from the parent. The exit
            // status carries the result.
            _exit(s.calcSectionGeomery(0).regionList.size() == 2 ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        // A pidfd can be polled with a time limit, which waitpid does not offer.
        const int pidfd = openPidfd(child);
        if (!spanworktest::endsInAMinute(pidfd)) {
            ++hangs;
            // Makes the waitpid below return. Such a child counts as a hang and, since a signal
            // ended it, as a failure too.
            kill(child, SIGKILL);
        }
        close(pidfd);
        int status = 0;
        waitpid(child, &status, 0);
        failures += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
    stop = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(hangs, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(parentFailures, 0);
}
