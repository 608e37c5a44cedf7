/*
 * Checks that a master-slave constraint draws one ID, starts with its six flags off, and comes
 * back from JSON with its ID and contents. The setters fill the two nodes and the flags
 * separately, and the round trip then covers the combined state.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/MasterSlaveConstraint.h"

using namespace Spanwork;

TEST(MasterSlaveConstraint, SettersIdsAndRoundTrip)
{
    const int64_t before = KQSW_IDManager::maxID;
    MasterSlaveConstraint c("主从1");
    EXPECT_EQ(c.id, lowID(before));
    EXPECT_EQ(MasterSlaveConstraint().id, lowID(before + 1));
    for (bool flag : {c.dx, c.dy, c.dz, c.rx, c.ry, c.rz})
        EXPECT_FALSE(flag);

    c.setMainNode("质心", "主梁", "5");
    // The fourth argument becomes m_select_method; the main node is set without one and holds 0.
    c.setSlaveNode("支座位", "横梁", "L", 1);
    c.setConstraint(true, false, true, false, true, false);
    EXPECT_EQ(c.seat1, "质心");
    EXPECT_EQ(c.mainNode.component, "主梁");
    EXPECT_EQ(c.mainNode.m_select_method, 0);
    EXPECT_EQ(c.seat2, "支座位");
    EXPECT_EQ(c.subNode.node, "L");
    EXPECT_EQ(c.subNode.m_select_method, 1);
    EXPECT_TRUE(c.dx);
    EXPECT_FALSE(c.dy);
    EXPECT_TRUE(c.ry);

    MasterSlaveConstraint back;
    from_json(json::parse(json(c).dump()), back);
    EXPECT_EQ(back.id, c.id);
    EXPECT_EQ(json(back), json(c));
}
