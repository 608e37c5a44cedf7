#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/IDManager.h"
#include "core/tests/Together.h"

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

    std::atomic<int32_t> counter{std::numeric_limits<int32_t>::max() - 1};
    EXPECT_EQ(Spanwork::advanceCounter(counter, "c"), std::numeric_limits<int32_t>::max() - 1);
    try {
        Spanwork::advanceCounter(counter, "c");
        ADD_FAILURE() << "advanced";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "c is at its maximum and cannot advance");
    }
    EXPECT_EQ(counter, std::numeric_limits<int32_t>::max());
}

// Threads drawing at once, released together, never share an ID, and the
// counter moves on by exactly the IDs drawn.
TEST(IDs, ThreadsDrawingAtOnceNeverShareAnID)
{
    const int threads = 8;
    const std::size_t each = 100000;
    std::vector<std::vector<int64_t>> drawn(threads);
    const int64_t first = KQSW_IDManager::maxID;
    runTogether(threads, [&](int t) {
        drawn[t].reserve(each);
        for (std::size_t i = 0; i < each; ++i)
            drawn[t].push_back(Spanwork::drawID());
    });
    std::vector<int64_t> all;
    for (const auto& ids : drawn)
        all.insert(all.end(), ids.begin(), ids.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "an ID was drawn twice";
    EXPECT_EQ(all.front(), first);
    EXPECT_EQ(all.back(), first + static_cast<int64_t>(all.size()) - 1);
    EXPECT_EQ(KQSW_IDManager::maxID, first + static_cast<int64_t>(all.size()));
}

// A guard stops counting in its own thread only: another thread building at
// the same time draws fresh IDs, never the one the guard's thread repeats.
TEST(IDs, AGuardStopsCountingInItsOwnThreadOnly)
{
    KQSW_IDHelper guard;
    const int64_t held = Spanwork::drawID();
    EXPECT_EQ(Spanwork::drawID(), held);
    std::vector<int64_t> other;
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
            other.push_back(Spanwork::drawID());
        // The other thread's own guard neither nests with this one nor ends it.
        KQSW_IDHelper inner;
        other.push_back(Spanwork::drawID());
    }).join();
    EXPECT_EQ(other, (std::vector<int64_t>{held, held + 1, held + 2, held + 3}));
    EXPECT_FALSE(KQSW_IDManager::autoCreateID);
    EXPECT_EQ(Spanwork::drawID(), held + 3);
    EXPECT_EQ(KQSW_IDManager::maxID, held + 3);
}
