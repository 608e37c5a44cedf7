/*
 * Checks that a freedom release has no ID, unlike the connections and constraints tested
 * elsewhere, and that its seven flags and its texts come back from JSON. The ID counter is
 * compared after construction and again after reading, so it must not be moved by anything else in
 * between.
 */
#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/FreedomRelease.h"

using namespace Spanwork;

TEST(FreedomRelease, NoIdAndFlagsRoundTrip)
{
    const int64_t before = KQSW_IDManager::maxID;
    FreedomRelease r("释放1", "整体坐标系");
    FreedomRelease unnamed;
    EXPECT_EQ(KQSW_IDManager::maxID, before);
    for (bool flag : {unnamed.dx, unnamed.dy, unnamed.dz, unnamed.rx, unnamed.ry, unnamed.rz, unnamed.w})
        EXPECT_FALSE(flag);

    r.setNode("主梁", "12");
    // The flags run dx, dy, dz, rx, ry, rz, w, so the last true sets w.
    r.setFreedom(false, true, false, true, false, true, true);
    EXPECT_EQ(r.node.m_select_method, 0);
    EXPECT_EQ(r.node.type, 0);
    EXPECT_EQ(r.coord, "整体坐标系");

    const json j = r;
    EXPECT_FALSE(j.contains("id"));
    FreedomRelease back;
    from_json(json::parse(j.dump()), back);
    EXPECT_EQ(KQSW_IDManager::maxID, before);
    EXPECT_TRUE(back.dy);
    EXPECT_FALSE(back.dz);
    EXPECT_TRUE(back.w);
    EXPECT_EQ(back.name, "释放1");
    EXPECT_EQ(json(back), j);
}
