#include <gtest/gtest.h>

#include "core/IDManager.h"

// ctest runs every test in its own process; only this one relies on the
// start value.
TEST(IDs, FreshProcessStartsAt3000)
{
    EXPECT_EQ(KQSW_IDManager::GetID(), 3000);
    EXPECT_EQ(KQSW_IDManager::GetID(), 3001);
}

TEST(IDs, CountsUpByOne)
{
    const int64_t first = Spanwork::drawID();
    EXPECT_EQ(Spanwork::drawID(), first + 1);
    EXPECT_EQ(KQSW_IDManager::maxID, first + 2);
}

TEST(IDs, GuardStopsCountingAndGuardsDoNotNest)
{
    const int64_t start = KQSW_IDManager::maxID;
    {
        KQSW_IDHelper outer;
        EXPECT_EQ(KQSW_IDManager::GetID(), start);
        EXPECT_EQ(KQSW_IDManager::GetID(), start);
        {
            KQSW_IDHelper inner;
            EXPECT_EQ(KQSW_IDManager::GetID(), start);
        }
        // The inner guard switched counting on although the outer one lives.
        EXPECT_TRUE(KQSW_IDManager::autoCreateID);
        EXPECT_EQ(KQSW_IDManager::GetID(), start);
        EXPECT_EQ(KQSW_IDManager::GetID(), start + 1);
    }
    EXPECT_TRUE(KQSW_IDManager::autoCreateID);
}

TEST(IDs, InstanceIsOneObject)
{
    KQSW_IDManager* first = KQSW_IDManager::Instance();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(KQSW_IDManager::Instance(), first);
}

TEST(IDs, LowBitsOfWideIDs)
{
    EXPECT_EQ(Spanwork::lowID(3005), 3005);
    EXPECT_EQ(Spanwork::lowID((int64_t(1) << 32) + 7), 7);
    EXPECT_EQ(Spanwork::lowID(0xFFFFFFFFLL), -1);
}
