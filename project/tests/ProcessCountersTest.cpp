/*
 * Checks that resetProcessCounters puts the process-wide numbering back to its starting values.
 * One set of values is drawn after a reset, the shared state is then disturbed, and a second set
 * after another reset must equal the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/IDManager.h"
#include "project/ProcessCounters.h"
#include "project/SampleTypes.h"
#include "project/tests/ProjectTestSupport.h"
#include "sections/Kq4Section.h"

using namespace Spanwork;

using projecttest::drawOnce;
using projecttest::Fresh;

TEST(ProcessCounters, ResetGivesTheNumbersOfAFreshProcess)
{
    // The counters are shared by the whole process, so tests run earlier may have moved them;
    // without this reset the fixed numbers below would depend on test order.
    resetProcessCounters();
    const Fresh first = drawOnce();
    EXPECT_EQ(first.id, 3000);
    EXPECT_EQ(first.line, "轴线1");
    EXPECT_EQ(first.section, "截面1");
    EXPECT_EQ(first.cantilever, "悬臂线1");
    EXPECT_EQ(first.web, "腹板线1");
    EXPECT_EQ(first.split, "分梁线1");
    EXPECT_EQ(first.tendonLine, "钢束位1");
    EXPECT_EQ(first.support, "支座位1");
    EXPECT_EQ(first.stressPoint, "应力点1");
    EXPECT_EQ(first.part, "标准截面1");
    EXPECT_EQ(first.shape, "参数截面1");
    EXPECT_EQ(first.rigidArm, "钢臂1");

    // Everything moved on, counting switched off, names recorded: the reset
    // undoes all of it.
    drawOnce();
    Kq4Section::add_id_name("a", 7);
    Id_name::add_pair("b", 8);
    // Left off, this switch would outlive the test; the reset below has to turn it on again.
    KQSW_IDManager::autoCreateID = false;
    resetProcessCounters();
    const Fresh again = drawOnce();
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.line, first.line);
    EXPECT_EQ(again.section, first.section);
    EXPECT_EQ(again.cantilever, first.cantilever);
    EXPECT_EQ(again.web, first.web);
    EXPECT_EQ(again.split, first.split);
    EXPECT_EQ(again.tendonLine, first.tendonLine);
    EXPECT_EQ(again.support, first.support);
    EXPECT_EQ(again.stressPoint, first.stressPoint);
    EXPECT_EQ(again.part, first.part);
    EXPECT_EQ(again.shape, first.shape);
    EXPECT_EQ(again.rigidArm, first.rigidArm);
    const int64_t next = KQSW_IDManager::GetID();
    EXPECT_EQ(KQSW_IDManager::GetID(), next + 1); // counting is on again
    // The 7 recorded under "a" must be gone.
    EXPECT_EQ(Kq4Section::get_id_by_name("a"), 0);
    EXPECT_TRUE(Id_name::id_name.empty());
}
