#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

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

// A caller may set the public counter anywhere; at its maximum it stops
// with an error instead of wrapping to negative IDs.
TEST(IDs, CounterAtItsMaximumRaisesInsteadOfWrapping)
{
    const int64_t top = std::numeric_limits<int64_t>::max();
    const int64_t saved = KQSW_IDManager::maxID;
    KQSW_IDManager::maxID = top - 1;
    EXPECT_EQ(Spanwork::drawID(), top - 1);
    EXPECT_THROW(Spanwork::drawID(), std::overflow_error);
    EXPECT_EQ(KQSW_IDManager::maxID, top);
    {
        // Not counting: the value is handed out and nothing advances.
        KQSW_IDHelper guard;
        EXPECT_EQ(Spanwork::drawID(), top);
    }
    EXPECT_THROW(Spanwork::drawID(), std::overflow_error);
    KQSW_IDManager::maxID = saved;

    int32_t counter = std::numeric_limits<int32_t>::max() - 1;
    Spanwork::advanceCounter(counter, "c");
    try {
        Spanwork::advanceCounter(counter, "c");
        ADD_FAILURE() << "advanced";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "c is at its maximum and cannot advance");
    }
    EXPECT_EQ(counter, std::numeric_limits<int32_t>::max());
}
