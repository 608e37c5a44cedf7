#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "script/ScriptWorker.h"
#include "script/tests/HostPrograms.h"

using namespace spanworktest;

// A program linked with the shared library, which the loader found by a
// relative LD_LIBRARY_PATH, changes its working folder before its first
// script section: the library runs the worker beside its own file, found
// when it was loaded, never the one in the new working folder's lib/spancore/.
// A library copied without its spancore/ folder draws no script outline.
TEST(ScriptWorkerLocation, TheWorkerBesideTheLoadedLibraryRuns)
{
    std::string why;
    const std::string worker = scriptWorkerPath(why);
    ASSERT_FALSE(worker.empty()) << why;
    const std::string built = ownFolder();
    Folder elsewhere;
    ASSERT_FALSE(elsewhere.path.empty());
    ASSERT_EQ(mkdir((elsewhere.path + "/lib").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((elsewhere.path + "/lib/spancore").c_str(), 0755), 0);
    // A library's name there too, where a name resolved against the new
    // working folder would lead.
    writeFile(elsewhere.path + "/lib/libSpancore.so.0", "", 0644);
    const std::string marker = elsewhere.path + "/ran";
    writeFile(elsewhere.path + "/lib/spancore/spancore-script-worker", "#!/bin/sh\ntouch '" + marker + "'\n", 0755);
    const char* const triangle = "Section0.Region[1].Point[1].x = 0 Section0.Region[1].Point[1].y = 0\n"
                                 "Section0.Region[1].Point[2].x = H Section0.Region[1].Point[2].y = 0\n"
                                 "Section0.Region[1].Point[3].x = 0 Section0.Region[1].Point[3].y = H\n";
    for (const bool withWorker : {true, false}) {
        Folder installed;
        ASSERT_FALSE(installed.path.empty());
        ASSERT_EQ(mkdir((installed.path + "/lib").c_str(), 0755), 0);
        // The file itself, not the build's link to it.
        char* library = realpath((built + "/libSpancore.so.0").c_str(), nullptr);
        ASSERT_NE(library, nullptr);
        linkOrCopy(library, installed.path + "/lib/libSpancore.so.0");
        std::free(library);
        linkOrCopy(built + "/libsection-evaluator.so", installed.path + "/lib/libsection-evaluator.so");
        linkOrCopy(built + "/section-library-host", installed.path + "/section-library-host");
        if (withWorker) {
            ASSERT_EQ(mkdir((installed.path + "/lib/spancore").c_str(), 0755), 0);
            linkOrCopy(worker, installed.path + "/lib/spancore/spancore-script-worker");
        }
        const std::string folder = installed.path;
        const HostRun run = runHost("./section-library-host", {elsewhere.path, triangle}, [&](int out) {
            dup2(out, 1);
            if (chdir(folder.c_str()) != 0)
                _exit(125);
            setenv("LD_LIBRARY_PATH", "lib", 1);
        });
        ASSERT_TRUE(exitedWell(run));
        EXPECT_EQ(run.value("regions"), withWorker ? "1" : "0") << (withWorker ? "with" : "without") << " its worker";
    }
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "the working folder's worker ran";
}
