#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptConfinement.h"
#include "script/ScriptWorker.h"
#include "script/tests/HostPrograms.h"
#include "script/tests/WorkerProcesses.h"

// The library's workers as other people's programs meet them, through
// script-worker-host (script/tests/host/): a host found where it is, whose
// worker is missing or another program; a host that forks while its threads
// run scripts, that reaps its children, whose descriptors and environment
// are odd, that is the first process of a PID namespace, that is killed.

namespace {

using namespace spanworktest;

std::string hostProgram()
{
    return ownFolder() + "/script-worker-host";
}

} // namespace

// The worker is looked for beside the file that holds the library's code,
// found when it was loaded: a copy of a host with its own spancore/ folder
// runs that one, wherever its working folder is, and says plainly what is
// wrong with it, naming the path it looked at, when it is missing, cannot
// be run, never greets or is another program. A program in the working
// folder's spancore/ never runs.
TEST(ScriptHost, TheWorkerIsLookedForBesideTheLibrarysFile)
{
    std::string ignored;
    const std::string realWorker = scriptWorkerPath(ignored);
    ASSERT_FALSE(realWorker.empty()) << ignored;
    Folder elsewhere;
    ASSERT_FALSE(elsewhere.path.empty());
    ASSERT_EQ(mkdir((elsewhere.path + "/spancore").c_str(), 0755), 0);
    const std::string marker = elsewhere.path + "/ran";
    writeFile(elsewhere.path + "/spancore/spancore-script-worker", "#!/bin/sh\ntouch '" + marker + "'\n", 0755);

    const struct {
        const char* name;
        const char* worker; // "" for none, "real" for the library's own, else a shell script
        mode_t mode;
        int status;
        WorkerFault fault;
        const char* message; // what follows the path
    } cases[] = {
        {"the library's worker", "real", 0755, 0, WorkerFault::None, ""},
        {"no worker", "", 0, 1, WorkerFault::Missing, " is missing"},
        {"a worker that cannot be run", "real", 0644, 1, WorkerFault::NotExecutable, " cannot be run: Permission denied"},
        {"a worker that ends at once", "#!/bin/sh\nexit 3\n", 0755, 1, WorkerFault::NotStarted,
         " did not start (exit status 3)"},
        {"a worker that never greets", "#!/bin/sh\nexec sleep 60\n", 0755, 1, WorkerFault::Silent,
         " did not answer within 2 s"},
        {"another program", "#!/bin/sh\nprintf hello >&3\nexec sleep 60\n", 0755, 1, WorkerFault::Foreign,
         " is not this library's"},
    };
    for (const auto& c : cases) {
        Folder copy;
        ASSERT_FALSE(copy.path.empty());
        linkOrCopy(hostProgram(), copy.path + "/script-worker-host");
        const std::string worker = copy.path + "/spancore/spancore-script-worker";
        if (c.worker[0]) {
            ASSERT_EQ(mkdir((copy.path + "/spancore").c_str(), 0755), 0);
            if (std::string(c.worker) == "real") {
                std::ifstream in(realWorker, std::ios::binary);
                std::ofstream(worker, std::ios::binary) << in.rdbuf();
                chmod(worker.c_str(), c.mode);
            } else {
                writeFile(worker, c.worker, c.mode);
            }
        }
        const HostRun run = runHost(copy.path + "/script-worker-host",
                                    {"run", "5", "SectionG.S0:resize(1)", elsewhere.path});
        ASSERT_TRUE(exitedWell(run)) << c.name << ": " << run.text;
        EXPECT_EQ(run.value("status"), std::to_string(c.status)) << c.name;
        EXPECT_EQ(run.value("fault"), std::to_string(static_cast<int>(c.fault))) << c.name;
        EXPECT_EQ(run.value("path"), worker) << c.name;
        if (c.fault != WorkerFault::None) {
            EXPECT_EQ(run.value("message"), "the script worker " + worker + c.message) << c.name;
        }
        EXPECT_EQ(run.value("regions"), c.status == 0 ? "1" : "0") << c.name;
    }
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "the working folder's worker ran";
}

// A worker's file that started and never greeted is not started again for
// every call: later calls are refused at once with the same fault, until
// the file changes (or some time has passed).
TEST(ScriptHost, ASilentWorkerIsNotWaitedForOnEveryCall)
{
    for (const bool touch : {false, true}) {
        Folder copy;
        ASSERT_FALSE(copy.path.empty());
        linkOrCopy(hostProgram(), copy.path + "/script-worker-host");
        ASSERT_EQ(mkdir((copy.path + "/spancore").c_str(), 0755), 0);
        const std::string worker = copy.path + "/spancore/spancore-script-worker";
        const std::string starts = copy.path + "/starts";
        writeFile(worker, "#!/bin/sh\necho started >> '" + starts + "'\nexec sleep 60\n", 0755);
        std::vector<std::string> args = {"run", "5", "SectionG.S0:resize(1)", copy.path, "3"};
        if (touch)
            args.push_back("touch");
        const HostRun run = runHost(copy.path + "/script-worker-host", args);
        ASSERT_TRUE(exitedWell(run)) << run.text;
        EXPECT_EQ(run.value("fault"), std::to_string(static_cast<int>(WorkerFault::Silent))) << touch;
        EXPECT_EQ(run.value("message"), "the script worker " + worker + " did not answer within 2 s") << touch;
        std::ifstream in(starts);
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
        EXPECT_EQ(lines, touch ? 3 : 1) << (touch ? "a changed file is tried again" : "started again");
    }
}

// A child forked at any moment, from a process whose threads run scripts,
// holds none of its parent's sockets and runs scripts of its own: none
// hangs on a lock that a thread it lacks held at the fork.
TEST(ScriptHost, ForkedChildrenNeverHangAndHoldNothingOfTheirParent)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "this compiler's AddressSanitizer does not lock its allocator across a fork: a child forked "
                    "while another thread allocates may hang in the sanitizer itself";
#endif
    const HostRun run = runHost(hostProgram(), {"fork", "200", "8"});
    ASSERT_TRUE(exitedWell(run)) << run.text;
    EXPECT_EQ(run.value("hangs"), "0");
    EXPECT_EQ(run.value("sockets"), "0");
    EXPECT_EQ(run.value("failures"), "0");
    EXPECT_EQ(run.value("parentFailures"), "0");
}

// A host that reaps any child of its own, or ignores SIGCHLD, or leaves its
// children: its workers are none of its children, it has no child left
// once its runs are over, and its runs work.
TEST(ScriptHost, AHostThatReapsItsChildrenMeetsNoWorker)
{
    for (const char* mode : {"none", "handler", "ignore"}) {
        const HostRun run = runHost(hostProgram(), {"reaper", mode});
        ASSERT_TRUE(exitedWell(run)) << mode << ": " << run.text;
        EXPECT_EQ(run.value("works"), "3") << mode;
        EXPECT_NE(run.value("workers"), "0") << mode;
        EXPECT_EQ(run.value("workersThatAreChildren"), "0") << mode;
        EXPECT_EQ(run.value("child"), "none") << mode;
    }
}

// The first process of a PID namespace reaps every process that ends in it,
// workers too: a worker it reaped gives its number to a helper of the host,
// and the next run neither signals nor reaps the helper.
TEST(ScriptHost, AReusedNumberIsNeverSignalled)
{
    const HostRun run = runHost(hostProgram(), {"pidreuse"});
    if (run.said.count("skip"))
        GTEST_SKIP() << run.value("skip");
    ASSERT_TRUE(exitedWell(run)) << run.text;
    ASSERT_EQ(run.value("helperTookTheNumber"), "1") << run.text;
    EXPECT_EQ(run.value("runAfter"), "1");
    EXPECT_EQ(run.value("helperAlive"), "1");
    EXPECT_EQ(run.value("helperEndedBy"), std::to_string(SIGTERM));
}

// Whatever the host's descriptors, environment and working folder: a host
// whose standard descriptors were closed and that then opened a log (0) and
// a pipe (1 and 2), with LD_PRELOAD and a variable of its own set. Its
// worker, the worker's parent that ends it, and a run's process hold
// /dev/null as 0 to 2 and their own sockets, files, signalfd and pidfds
// only, an empty environment, "/" as their working folder, no privilege and
// a filter where the kernel offers one, and limits of their own.
TEST(ScriptHost, AWorkerHoldsNothingOfItsHost)
{
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string log = folder.path + "/log";
    const HostRun run = runHost(hostProgram(), {"holdings"}, [&](int out) {
        const int kept = fcntl(out, F_DUPFD, 10);
        close(0);
        close(1);
        close(2);
        if (open(log.c_str(), O_RDWR | O_CREAT, 0644) != 0 || dup2(kept, 1) != 1 || dup2(kept, 2) != 2)
            _exit(126);
        close(kept);
        setenv("LD_PRELOAD", "", 1);
        setenv("SPANWORK_HOST_MARK", "1", 1);
    });
    ASSERT_TRUE(exitedWell(run)) << run.text;
    const bool filtered = systemCallFiltersOffered();
    for (const char* who : {"worker", "anchor", "run"}) {
        const std::string w = who;
        ASSERT_TRUE(run.said.count(w + ".fd")) << who << " not found: " << run.text;
        const auto& fds = run.said.at(w + ".fd");
        for (const std::string& fd : fds) {
            const std::string number = fd.substr(0, fd.find(':'));
            const std::string target = fd.substr(fd.find(':') + 1);
            if (number == "0" || number == "1" || number == "2")
                EXPECT_EQ(target, "/dev/null") << who << " " << fd;
            else
                EXPECT_TRUE(target.rfind("socket:", 0) == 0 || target == "anon_inode:[signalfd]" ||
                            target == "anon_inode:[pidfd]" || target.rfind("/memfd:spancore-script", 0) == 0)
                    << who << " holds " << fd;
        }
        EXPECT_EQ(run.value(w + ".environment"), "0") << who;
        EXPECT_EQ(run.value(w + ".cwd"), "/") << who;
        EXPECT_EQ(run.value(w + ".NoNewPrivs"), "1") << who;
        if (filtered) {
            EXPECT_EQ(run.value(w + ".Seccomp"), "2") << who;
        }
        for (const char* set : {".CapEff", ".CapPrm", ".CapAmb"})
            EXPECT_EQ(run.value(w + set), "0000000000000000") << who << set;
        EXPECT_EQ(run.value(w + ".limit.Max core file size"), "0") << who;
        EXPECT_EQ(run.value(w + ".limit.Max file size"), w == "run" ? run.value("run.limit.Max file size") : "0");
    }
    EXPECT_EQ(run.value("worker.limit.Max open files"), "256");
    EXPECT_EQ(run.value("run.limit.Max open files"), "256");
    EXPECT_EQ(run.value("run.limit.Max processes"), "0");
    EXPECT_NE(run.value("run.limit.Max file size"), "unlimited");
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_NE(run.value("run.limit.Max address space"), "unlimited");
#endif
}

// A host killed in the middle of a run, with a forked child of its own
// alive: its worker and the run's process end with it, the child holding
// nothing that keeps them.
TEST(ScriptHost, WorkersEndWithTheirHost)
{
    int worker = -1;
    int runProcess = -1;
    pid_t child = -1;
    const HostRun run = runHost(hostProgram(), {"orphan"}, nullptr, [&](const HostRun& seen, pid_t host) {
        if (!seen.said.count("child"))
            return true;
        worker = openPidfd(std::atoi(seen.value("worker").c_str()));
        runProcess = openPidfd(std::atoi(seen.value("run").c_str()));
        child = std::atoi(seen.value("child").c_str());
        kill(host, SIGKILL);
        return false;
    });
    ASSERT_GE(worker, 0) << run.text;
    ASSERT_GE(runProcess, 0) << run.text;
    EXPECT_TRUE(spanworktest::endsInAMinute(worker)) << "the worker outlived its host";
    EXPECT_TRUE(spanworktest::endsInAMinute(runProcess)) << "the run outlived its host";
    EXPECT_EQ(spanworktest::processState(child).state != 0, true) << "the host's child is gone";
    kill(child, SIGKILL);
    close(worker);
    close(runProcess);
}

// A host that may run on one processor: four workers at once; a fifth run
// waits until one is free, and its wait, twice its limit, does not count.
TEST(ScriptHost, RunsBeyondTheBoundWaitForAWorker)
{
    const HostRun run = runHost(hostProgram(), {"bound"}, [](int out) {
        dup2(out, 1);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
        sched_setaffinity(0, sizeof one, &one);
    });
    ASSERT_TRUE(exitedWell(run)) << run.text;
    EXPECT_EQ(run.value("most"), "4");
    EXPECT_EQ(run.value("workersWhileWaiting"), "4");
    EXPECT_EQ(run.value("lateReturnedEarly"), "0") << run.text;
    EXPECT_EQ(run.value("lateStatus"), "0") << run.value("lateMessage");
    EXPECT_EQ(run.value("busyEnded"), "4");
}
