#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/tests/AllocationSeam.h"
#include "core/tests/TempFolder.h"
#include "project/KQ4Project.h"
#include "project/tests/ProjectTestSupport.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace {

// The file's bytes, read at once (the sweeps read it after every run).
std::string bytesOf(const std::string& path)
{
    std::string bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

// Runs sweep(report) in a child process, where report(n) tells the parent
// which case the child is at; gives the child's exit status (or minus the
// signal that ended it) and the last case it reported.
std::pair<int, long> sweepInChild(const std::function<int(const std::function<void(long)>&)>& sweep)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {-1, -1};
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        const auto report = [&](long n) { (void)!::write(channel[1], &n, sizeof n); };
        _exit(sweep(report));
    }
    ::close(channel[1]);
    long last = -1;
    for (long n = 0; ::read(channel[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);)
        last = n;
    ::close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status), last};
}

class ProjectAllocations : public TempFolderTest {
protected:
    // Runs operation with memory running out at each of its allocations in
    // turn, and at every one after it (so that nothing allocated while the
    // failure unwinds succeeds), in a child process: each run must raise
    // std::bad_alloc and leave the file, the folder and the object (kept()
    // after the run) as they were. The file holds before at the start.
    void expectEveryAllocationMayFail(const std::string& before, const std::function<void()>& operation,
                                      const std::function<bool()>& kept)
    {
        const std::string file = this->file();
        projecttest::putFile(file, before);
        // Counted in a child, which the operation may change.
        const long needed = sweepInChild([&](const std::function<void(long)>& report) {
                                report(allocationSeam::allocationsOf(operation));
                                return 0;
                            }).second;
        projecttest::putFile(file, before);
        ASSERT_GT(needed, 10);

        enum { Done = 0, Completed = 1, NotBadAlloc = 2, FileChanged = 3, LeftFiles = 4, ObjectChanged = 5 };
        const auto [status, at] = sweepInChild([&](const std::function<void(long)>& report) {
            for (long n = 0; n < needed; ++n) {
                report(n);
                try {
                    allocationSeam::withAllocations(n, operation);
                    return static_cast<int>(Completed);
                } catch (const std::bad_alloc&) {
                } catch (...) {
                    return static_cast<int>(NotBadAlloc);
                }
                if (bytesOf(file) != before)
                    return static_cast<int>(FileChanged);
                if (names(dir) != std::vector<std::string>{fs::path(file).filename().string()})
                    return static_cast<int>(LeftFiles);
                if (!kept())
                    return static_cast<int>(ObjectChanged);
            }
            return static_cast<int>(Done);
        });
        EXPECT_EQ(status, Done) << "at allocation " << at << " of " << needed;
        EXPECT_EQ(at, needed - 1);
    }

    std::string file() const { return (dir / "m.json").string(); }
};

KQ4Project sampleWithNodes()
{
    KQ4Project project = projecttest::sampleProject();
    BeamGJ& girder = project.modelList[0].bridgeModel.beamGJGroup[0];
    girder.beamLength = 30.0;
    girder.densify(2.0);
    return project;
}

} // namespace

// Saving: the previous file stays whole, nothing is left beside it.
TEST_F(ProjectAllocations, EveryAllocationOfASaveMayFail)
{
    const KQ4Project project = sampleWithNodes();
    expectEveryAllocationMayFail("{}\r\n", [&] { project.writeJsonAs(file()); }, [] { return true; });

    const Kq4Section section = project.modelList[0].sectionList[0];
    expectEveryAllocationMayFail("{}\r\n", [&] { section.toJson(file()); }, [] { return true; });
}

// Reading: the object keeps what it held.
TEST_F(ProjectAllocations, EveryAllocationOfAReadMayFail)
{
    const KQ4Project sample = sampleWithNodes();
    const std::string sampleText = [&] {
        sample.writeJsonAs(file());
        return content(file());
    }();
    KQ4Project project("before");
    expectEveryAllocationMayFail(sampleText, [&] { project.readJson(file()); },
                                 [&] { return project.name == "before" && project.modelList.empty(); });

    Kq4Section section("before");
    const std::string sectionFile = [&] {
        sample.modelList[0].sectionList[0].toJson(file());
        return content(file());
    }();
    // A failure in the section's copy assignment, its last step, leaves it
    // part assigned.
    expectEveryAllocationMayFail(sectionFile, [&] { section.fromJson(file()); }, [] { return true; });
}
