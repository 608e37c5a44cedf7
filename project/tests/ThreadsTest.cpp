/*
 * Runs the same work in eight threads at once and checks the results once they are back in the
 * main thread. The first test draws default titles and IDs and looks for repeats; the second
 * builds, writes and rereads one project per thread and looks for IDs shared between the files.
 * Each thread stores its results in its own slot of a vector sized beforehand, so the tests
 * themselves need no lock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/JsonFile.h"
#include "core/tests/TempFolder.h"
#include "core/tests/Together.h"
#include "project/KQ4Project.h"
#include "project/tests/ProjectTestSupport.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

const int threads = 8;

// Every "id" and "id_" number of a document.
void collectIds(const nlohmann::json& value, std::vector<int64_t>& ids)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // An "id" that is not an integer is not collected but searched like any other value,
            // so IDs nested below it are still found.
            if ((it.key() == "id" || it.key() == "id_") && it.value().is_number_integer())
                ids.push_back(it.value().get<int64_t>());
            else
                collectIds(it.value(), ids);
        }
    } else if (value.is_array()) {
        for (const auto& element : value)
            collectIds(element, ids);
    }
}


} // namespace

// Threads drawing every process-wide number at once: each default title of
// each kind, and each ID, goes to one thread only.
TEST(Threads, EveryCounterGivesEachNumberOnce)
{
    const int rounds = 200;
    // The outer vector never grows while the threads run, so each push_back touches only the list
    // of its own thread.
    std::vector<std::vector<projecttest::Fresh>> drawn(threads);
    runTogether(threads, [&](int t) {
        for (int i = 0; i < rounds; ++i)
            drawn[t].push_back(projecttest::drawOnce());
    });
    using F = projecttest::Fresh;
    const struct {
        const char* kind;
        std::string F::*title;
    } kinds[] = {{"control line", &F::line},   {"section", &F::section},      {"cantilever line", &F::cantilever},
                 {"web line", &F::web},        {"split line", &F::split},     {"tendon line", &F::tendonLine},
                 {"support", &F::support},     {"stress point", &F::stressPoint}, {"section part", &F::part},
                 {"shape", &F::shape},         {"rigid arm", &F::rigidArm}};
    for (const auto& k : kinds) {
        std::set<std::string> seen;
        for (const auto& list : drawn)
            for (const F& f : list)
                seen.insert(f.*k.title);
        // A set drops repeats, so 8 threads of 200 rounds must leave 1600 titles; one title given
        // twice leaves 1599.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads * rounds)) << k.kind;
    }
    std::set<int64_t> ids;
    for (const auto& list : drawn)
        for (const F& f : list)
            ids.insert(f.id);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(threads * rounds));
}

using ThreadsFiles = TempFolderTest;

// Independent projects built, written and read in different threads at
// once: none fails, each file reads back and writes again byte for byte,
// and no ID of one thread's file is in another's.
TEST_F(ThreadsFiles, IndependentProjectsBuiltWrittenAndReadAtOnce)
{
    std::vector<std::string> texts(threads);
    std::vector<std::string> again(threads);
    runTogether(threads, [&](int t) {
        KQ4Project project = projecttest::sampleProject();
        BridgeModel& bridge = project.modelList[0].bridgeModel;
        bridge.beamGJGroup[0].densify(0.05);
        project.modelList[0].addSection(Kq4Section());
        // The thread number keeps the file names apart, p0.json to p7.json.
        const std::string path = (dir / ("p" + std::to_string(t) + ".json")).string();
        project.writeJsonAs(path);
        texts[t] = content(path);
        KQ4Project back;
        back.readJson(path);
        // Writes over the file just read, which is why its first text was kept in texts before.
        back.writeJsonAs(path);
        again[t] = content(path);
    });
    std::vector<std::vector<int64_t>> ids(threads);
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(again[t], texts[t]) << t;
        collectIds(nlohmann::json::parse(texts[t]), ids[t]);
        // Guards the comparison below: if collectIds found next to nothing, the lists would be
        // disjoint without proving anything.
        EXPECT_GT(ids[t].size(), 500u);
        // Both unique and set_intersection need sorted input; an ID may occur more than once
        // within one file, and only sharing between files counts.
        std::sort(ids[t].begin(), ids[t].end());
        ids[t].erase(std::unique(ids[t].begin(), ids[t].end()), ids[t].end());
    }
    // Starting b after a compares each pair of files once, 28 pairs for 8 threads.
    for (int a = 0; a < threads; ++a)
        for (int b = a + 1; b < threads; ++b) {
            std::vector<int64_t> shared;
            std::set_intersection(ids[a].begin(), ids[a].end(), ids[b].begin(), ids[b].end(),
                                  std::back_inserter(shared));
            EXPECT_TRUE(shared.empty()) << "threads " << a << " and " << b << " share " << shared.size() << " IDs";
        }
    // One file per thread and nothing else may remain in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), threads);
}
