#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/tests/InChild.h"
#include "core/tests/ProcessStatus.h"
#include "core/tests/TempFolder.h"
#include "project/KQ4Project.h"
#include "project/tests/ProjectTestSupport.h"

using namespace Spanwork;

namespace {

// How a read in a child process ended.
enum Outcome { Read = 10, OutOfMemory = 11, OtherError = 12, ProjectChanged = 13 };

// Reads the file in a child process whose address space may grow by limitKb
// only. (Its main thread takes its memory from the heap's main arena alone,
// which can grow only by taking more address space.)
int readUnderLimit(const std::string& file, long limitKb)
{
    return spanworktest::exitOfChild([&] {
        KQ4Project project("before");
        project.addModel(KQ4Model("m"));
        const rlim_t bytes = static_cast<rlim_t>(spanworktest::statusKb("VmSize") + limitKb) * 1024;
        const rlimit limit{bytes, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 1;
        try {
            project.readJson(file);
            return static_cast<int>(Read);
        } catch (const std::bad_alloc&) {
            const bool kept = project.name == "before" && project.modelList.size() == 1;
            return static_cast<int>(kept ? OutOfMemory : ProjectChanged);
        } catch (...) {
            return static_cast<int>(OtherError);
        }
    });
}

class ProjectMemory : public TempFolderTest {};

} // namespace

// Running out of memory while a project file is read raises std::bad_alloc,
// wherever it happens (parsing the text, filling the project), and the
// process goes on: it neither ends (the half-built tree is
// released without allocating) nor reports a broken file, and the project
// keeps what it held.
TEST_F(ProjectMemory, RunningOutWhileReadingIsBadAlloc)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory outgrows any address-space limit";
#endif
    // A file of 4 MB, made in a child so that this process's heap, which
    // the readers inherit, holds no memory it freed.
    const std::string file = (dir / "big.json").string();
    ASSERT_EQ(spanworktest::exitOfChild([&] {
                  KQ4Project big(u8"大项目");
                  for (int i = 0; i < 120; ++i)
                      big.addModel(projecttest::sampleModel());
                  big.writeJsonAs(file);
                  return 0;
              }),
              0);

    // From too little to enough, by 1 MB.
    std::vector<int> outcomes;
    for (long limitMb = 1; limitMb <= 96 && (outcomes.empty() || outcomes.back() != Read); ++limitMb)
        outcomes.push_back(readUnderLimit(file, limitMb * 1024));
    for (std::size_t i = 0; i + 1 < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i], OutOfMemory) << testing::PrintToString(outcomes);
    EXPECT_GT(outcomes.size(), 3u) << testing::PrintToString(outcomes);
    EXPECT_EQ(outcomes.back(), Read) << testing::PrintToString(outcomes);
}

namespace {

// How a save in a child process ended.
enum SaveOutcome { Saved = 20, SaveOutOfMemory = 21, SaveOtherError = 22, SaveChangedProject = 23 };

// Writes the project over file in a child process whose address space may
// grow by limitKb only.
int saveUnderLimit(const KQ4Project& project, const std::string& file, long limitKb)
{
    return spanworktest::exitOfChild([&] {
        const rlim_t bytes = static_cast<rlim_t>(spanworktest::statusKb("VmSize") + limitKb) * 1024;
        const rlimit limit{bytes, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 1;
        const std::size_t nodes = project.modelList[0].bridgeModel.beamGJGroup[0].nodesInGJ.size();
        try {
            project.writeJsonAs(file);
            return static_cast<int>(Saved);
        } catch (const std::bad_alloc&) {
            const bool kept = project.modelList.size() == 1 &&
                              project.modelList[0].bridgeModel.beamGJGroup[0].nodesInGJ.size() == nodes;
            return static_cast<int>(kept ? SaveOutOfMemory : SaveChangedProject);
        } catch (...) {
            return static_cast<int>(SaveOtherError);
        }
    });
}

} // namespace

// Running out of memory while a project is saved raises std::bad_alloc
// wherever it happens (building the document, writing it, naming the file),
// and the process goes on: no JSON value it built is left to a destructor
// that allocates. The project and the previous file are as they were, and
// nothing else is left in the folder.
TEST_F(ProjectMemory, RunningOutWhileSavingIsBadAlloc)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory outgrows any address-space limit";
#endif
    KQ4Project project(u8"大项目");
    KQ4Model model = projecttest::sampleModel();
    BeamGJ& girder = model.bridgeModel.beamGJGroup[0];
    girder.beamLength = 3000.0;
    girder.densify(0.25);
    project.addModel(model);
    const std::string file = (dir / "big.json").string();
    const std::string old = "{}\r\n";
    projecttest::putFile(file, old);

    // From too little to enough, by 1 MB.
    std::vector<int> outcomes;
    for (long limitMb = 2; limitMb <= 400 && (outcomes.empty() || outcomes.back() != Saved); ++limitMb) {
        outcomes.push_back(saveUnderLimit(project, file, limitMb * 1024));
        if (outcomes.back() != Saved) {
            EXPECT_EQ(content(file), old) << limitMb << " MB";
            EXPECT_EQ(names(dir), std::vector<std::string>{"big.json"}) << limitMb << " MB";
        }
    }
    for (std::size_t i = 0; i + 1 < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i], SaveOutOfMemory) << testing::PrintToString(outcomes);
    EXPECT_GT(outcomes.size(), 3u) << testing::PrintToString(outcomes);
    EXPECT_EQ(outcomes.back(), Saved) << testing::PrintToString(outcomes);
}
