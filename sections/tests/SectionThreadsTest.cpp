#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/tests/Together.h"
#include "sections/Kq4Section.h"

namespace {

const int threads = 8;

} // namespace

// Threads making their first sections at once: the table of gradient
// labels is filled once and whole, every default title and every ID is
// different, and the part names of every section are all recorded. The
// table is emptied before each round, so that each round meets the first
// filling again.
TEST(SectionThreads, FirstSectionsInManyThreads)
{
    const int perThread = 4;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Kq4Section::temperatureParamMap.clear();
        const int64_t counter = Kq4Section::counter;
        std::vector<std::vector<std::string>> titles(threads);
        std::vector<std::vector<int64_t>> ids(threads);
        std::vector<std::vector<std::string>> gradients(threads);
        std::vector<std::vector<std::pair<std::string, int64_t>>> parts(threads);
        runTogether(threads, [&](int t) {
            for (int i = 0; i < perThread; ++i) {
                Kq4Section section;
                section.setGradientCInfo(u8"沥青铺装厚", "100");
                section.addStandardSection("工字钢", "I20", 0.0, 0.0, "主截面", 0.0);
                titles[t].push_back(section.strTitle);
                ids[t].push_back(section.id);
                gradients[t].push_back(section.baseData.strGradientCInfo);
                const BaseSectionData& part = *section.regionsTable.back();
                parts[t].emplace_back(section.strTitle + section.strTitle + part.strTitle, part.id);
            }
        });
        EXPECT_EQ(Kq4Section::temperatureParamMap.size(), 21u);
        std::set<std::string> expected;
        for (int i = 1; i <= threads * perThread; ++i)
            expected.insert("截面" + std::to_string(counter + i));
        std::set<std::string> seen;
        std::set<int64_t> seenIds;
        std::set<std::string> partNames;
        for (int t = 0; t < threads; ++t) {
            seen.insert(titles[t].begin(), titles[t].end());
            seenIds.insert(ids[t].begin(), ids[t].end());
            for (const std::string& gradient : gradients[t])
                EXPECT_EQ(gradient, "d:100;");
            for (const auto& [name, id] : parts[t]) {
                partNames.insert(name);
                seenIds.insert(id);
                EXPECT_EQ(Kq4Section::get_id_by_name(name), id) << name;
            }
        }
        EXPECT_EQ(seen, expected);
        // Part titles are numbered by a counter of their own: all different.
        EXPECT_EQ(partNames.size(), static_cast<std::size_t>(threads * perThread));
        EXPECT_EQ(seenIds.size(), static_cast<std::size_t>(2 * threads * perThread));
        EXPECT_EQ(Kq4Section::counter, counter + threads * perThread);
        if (HasFailure())
            break;
    }
}
