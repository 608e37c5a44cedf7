#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/JsonFile.h"
#include "core/tests/AllocationSeam.h"
#include "core/tests/InChild.h"
#include "core/tests/ProcessStatus.h"
#include "structure/BeamGJ.h"
#include "structure/tests/LaidBeam.h"

using namespace Spanwork;

namespace {

// The component's nodes as they are written, with or without their IDs
// (each run draws new ones).
std::string nodesText(const BeamGJ& beam, bool ids = true)
{
    nlohmann::json nodes = nlohmann::json::array();
    for (const Node& node : beam.nodesInGJ) {
        nlohmann::json j;
        to_json(j, node);
        if (!ids)
            j.erase("id");
        nodes.push_back(std::move(j));
    }
    return nodes.dump();
}

enum Outcome { Completed = 10, OutOfMemory = 11, OtherError = 12, NodesChanged = 13, CompletedOtherwise = 14 };

// Runs build on beam, a copy of laid, and tells how it ended: out of memory
// with the nodes as they were, completed (with the nodes built, where they
// are given), or otherwise. A limit that is not negative runs it with that
// many allocations left (allocationSeam), a negative one under an address
// space that may grow by -limit kB.
int buildUnder(const BeamGJ& laid, const std::function<void(BeamGJ&)>& build, long limit,
               const std::string& built = "")
{
    BeamGJ beam = laid;
    const std::string before = nodesText(beam);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    try {
        if (limit >= 0) {
            allocationSeam::withAllocations(limit, [&] { build(beam); });
        } else {
            const rlim_t bytes = static_cast<rlim_t>(spanworktest::statusKb("VmSize") - limit) * 1024;
            const rlimit limited{bytes, RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &limited) != 0)
                return OtherError;
            build(beam);
            setrlimit(RLIMIT_AS, &unlimited);
        }
        return built.empty() || nodesText(beam, false) == built ? Completed : CompletedOtherwise;
    } catch (const std::bad_alloc&) {
        setrlimit(RLIMIT_AS, &unlimited);
        return nodesText(beam) == before ? OutOfMemory : NodesChanged;
    } catch (...) {
        return OtherError;
    }
}

} // namespace

// A node builder that runs out of memory raises std::bad_alloc and leaves
// the component as it was: 20,000,001 nodes asked for, under address-space
// limits from 8 MB to 256 MB, in forked children.
TEST(BeamGJMemory, ADensifyOutOfMemoryLeavesTheNodes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory outgrows any address-space limit";
#endif
    BeamGJ laid = laidBeam(20000.0);
    laid.densify(1000.0);
    for (long limitMb : {8, 16, 24, 40, 64, 100, 160, 256}) {
        const int outcome = spanworktest::exitOfChild([&] {
            return buildUnder(laid, [](BeamGJ& beam) { beam.densify(0.001); }, -limitMb * 1024);
        });
        EXPECT_EQ(outcome, OutOfMemory) << limitMb << " MB";
    }
}

// Every builder that appends nodes, memory running out at each of its
// allocations in turn and at every one after it (the component's name, too
// long to be held in place, takes one in every node).
TEST(BeamGJMemory, EveryAllocationOfANodeBuilderMayFail)
{
    BeamGJ laid = laidBeam(30.0, "a girder named at length");
    laid.addSpecNode(10.0, "M1");
    laid.addSpecNode(20.0, "T1");
    laid.nodesInGJ.push_back(nodeAt(25.0));
    laid.sortNodes(true);
    const std::vector<std::pair<const char*, std::function<void(BeamGJ&)>>> builders = {
        {"densify", [](BeamGJ& beam) { beam.densify(0.5); }},
        {"addNodes", [](BeamGJ& beam) { beam.addNodes(0.25, 0.75, 40); }},
        {"addNodeScope", [](BeamGJ& beam) { beam.addNodeScope({{0, 1}, {3, 4}}, 0.4); }},
        {"addSpecNodes", [](BeamGJ& beam) { beam.addSpecNodes(0.1, 0.7, 40, "T"); }},
        // Its first step sorts the nodes, which stay sorted.
        {"autoDensify", [](BeamGJ& beam) { beam.autoDensify(2.0, 0.5); }},
    };
    for (const auto& [name, build] : builders) {
        BeamGJ counted = laid;
        const long needed = allocationSeam::allocationsOf([&] { build(counted); });
        ASSERT_GT(counted.nodesInGJ.size(), laid.nodesInGJ.size() + 20) << name;
        // Where only a look-up table could not be made, the builder completes.
        const std::string built = nodesText(counted, false);
        long failed = 0;
        for (long n = 0; n < needed; ++n) {
            const int outcome = buildUnder(laid, build, n, built);
            failed += outcome != OutOfMemory && outcome != Completed;
        }
        EXPECT_EQ(failed, 0) << name;
        EXPECT_EQ(buildUnder(laid, build, needed, built), Completed) << name;
    }
}
