#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptChannel.h"
#include "script/ScriptWorker.h"
#include "script/tests/HostPrograms.h"
#include "script/tests/WorkerProcesses.h"

// The library's workers under conditions that hosts make for real, through
// script-worker-conditions (script/tests/host/): a system-call filter that
// refuses what workers need, exceptions while a reply is read, low limits,
// dropped privileges, a mount namespace, descriptors closed behind the
// library's back. Each case runs in a host of its own.

namespace {

using namespace spanworktest;

std::string conditionsProgram()
{
    return ownFolder() + "/script-worker-conditions";
}

std::string workerPath()
{
    std::string ignored;
    return scriptWorkerPath(ignored);
}

std::string faultText(WorkerFault fault)
{
    return std::to_string(static_cast<int>(fault));
}

// Runs the host on one processor: four workers at most.
void onOneProcessor(int out)
{
    dup2(out, 1);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    sched_setaffinity(0, sizeof one, &one);
}

// A process the test found, killed where it is still there at the end.
struct Found {
    pid_t pid = -1;
    int pidfd = -1;
    void take(const std::string& number)
    {
        pid = std::atoi(number.c_str());
        pidfd = openPidfd(pid);
    }
    ~Found()
    {
        if (pidfd >= 0) {
            killByPidfd(pidfd);
            close(pidfd);
        }
    }
};

} // namespace

// A filter that refuses a call workers need (with EPERM or ENOSYS, as
// container profiles before pidfds do): every run fails at once, naming
// the call the kernel refuses, and no process is left behind, however many
// runs were tried.
TEST(ScriptHostConditions, ARefusedKernelFacilityIsSaidAndLeavesNoChild)
{
    const struct {
        const char* call;
        int error;
    } cases[] = {
        {"pidfd_open", EPERM}, {"pidfd_open", ENOSYS}, {"waitid", EPERM},
        {"waitid", ENOSYS},    {"pidfd_send_signal", EPERM},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(conditionsProgram(), {"refused", c.call, std::to_string(c.error), "30"});
        ASSERT_TRUE(exitedWell(run)) << c.call;
        EXPECT_EQ(run.value("status"), "1") << c.call;
        EXPECT_EQ(run.value("fault"), faultText(WorkerFault::Refused)) << c.call;
        EXPECT_EQ(run.value("message"), "cannot start the script worker " + workerPath() + ": the kernel refuses " +
                                            c.call + ": " + std::strerror(c.error) +
                                            " (Linux 5.4 or later is needed, without a filter that refuses it)")
            << c.call;
        EXPECT_EQ(run.value("children"), "0") << c.call << ": " << run.value("zombies") << " of them zombies";
    }
}

// An exception while a reply is read (the caller's sink throwing, or its
// memory running out for real under a limit of address space) reaches the
// caller; the worker is ended with nothing of it left, and the runs that
// failed so never hold the bound on workers at once (four, on one
// processor): the next run works.
TEST(ScriptHostConditions, AnExceptionWhileAReplyIsReadLeavesNothing)
{
    for (const char* how : {"sink", "memory"}) {
#if defined(__SANITIZE_ADDRESS__)
        if (std::string(how) == "memory")
            continue; // AddressSanitizer's shadow memory takes terabytes of address space
#endif
        const HostRun run = runHost(conditionsProgram(), {"exceptions", how, "6"}, onOneProcessor);
        ASSERT_TRUE(exitedWell(run)) << how;
        EXPECT_EQ(run.value("most"), "4") << how;
        EXPECT_EQ(run.value("hang"), "(nothing)") << how << ": a run waited for ever for a worker";
        EXPECT_EQ(run.value("caught"), "6") << how;
        EXPECT_EQ(run.value("afterWorks"), "1") << how;
        EXPECT_EQ(run.value("workersLeft"), "0") << how;
        EXPECT_EQ(run.value("descriptorsLeft"), "0") << how;
    }
}

// A worker sets the limits it documents itself: one started while its
// host's soft limit of address space was low raises it (the hard one
// allows), and its runs work once the host has lifted its own; where the
// hard limit is below what a run needs, the run fails saying so, and where
// the worker cannot even make the process of its runs, it is ended.
TEST(ScriptHostConditions, AWorkerSetsItsOwnLimitsOrSaysTheHostsAreTooLow)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory takes terabytes of address space";
#endif
    const HostRun soft = runHost(conditionsProgram(), {"addressSpace", "soft"});
    ASSERT_TRUE(exitedWell(soft));
    EXPECT_EQ(soft.value("first.status"), "0") << soft.value("first.message");
    EXPECT_EQ(soft.value("workerSoftLimit"), "unlimited");
    EXPECT_EQ(soft.value("afterWorks"), "3") << soft.value("after.message");

    const HostRun hard = runHost(conditionsProgram(), {"addressSpace", "hard", "200"});
    ASSERT_TRUE(exitedWell(hard));
    EXPECT_EQ(hard.value("first.fault"), faultText(WorkerFault::HostLimit)) << hard.value("first.message");
    EXPECT_EQ(hard.value("first.message").rfind("the host's limit of address space (200 MB) is below the ", 0), 0u)
        << hard.value("first.message");

    const HostRun tiny = runHost(conditionsProgram(), {"addressSpace", "hard", "12"});
    ASSERT_TRUE(exitedWell(tiny));
    EXPECT_EQ(tiny.value("first.fault"), faultText(WorkerFault::NotStarted)) << tiny.value("first.message");
    EXPECT_NE(tiny.value("first.message").find("cannot start the process of its runs"), std::string::npos)
        << tiny.value("first.message");
    EXPECT_EQ(tiny.value("workers"), "0") << "a worker without the process of its runs was kept";
}

// With a few descriptors free, a run fails for want of them, saying so
// (a control message cut short is a shortage, never another program or a
// malformed reply), leaves nothing behind, and the next run works.
TEST(ScriptHostConditions, ADescriptorShortageIsSaidAsOne)
{
    bool shortSeen = false;
    for (int free = 0; free <= 6; ++free) {
        const HostRun run = runHost(conditionsProgram(), {"descriptors", std::to_string(free)});
        ASSERT_TRUE(exitedWell(run)) << free;
        if (run.value("status") != "0") {
            shortSeen = true;
            EXPECT_NE(run.value("message").find(std::strerror(EMFILE)), std::string::npos)
                << free << " free: " << run.value("message");
            EXPECT_NE(run.value("fault"), faultText(WorkerFault::Foreign)) << free;
            EXPECT_NE(run.value("fault"), faultText(WorkerFault::Malformed)) << free;
        }
        EXPECT_EQ(run.value("children"), "0") << free;
        EXPECT_EQ(run.value("afterWorks"), "1") << free;
        EXPECT_EQ(run.value("descriptorsLeft"), "0") << free;
    }
    EXPECT_TRUE(shortSeen);
}

// A host that closes every descriptor it did not open and reuses the
// numbers: the library forgets the numbers that are no longer its own and
// closes none of the host's files.
TEST(ScriptHostConditions, DescriptorsTheHostReusedAreLeftAlone)
{
    const HostRun run = runHost(conditionsProgram(), {"closeAll"});
    ASSERT_TRUE(exitedWell(run));
    EXPECT_EQ(run.value("runWorks"), "1");
    EXPECT_EQ(run.value("runWorksAgain"), "1");
    EXPECT_EQ(run.value("hostFilesKept"), "8");
}

// A root host that drops its privileges for another user's can no longer
// signal the workers it started as root; a worker stopped from outside
// still ends: when the host ends, when it takes the worker for a run, and
// when it was stopped in a run (with the process of that run).
TEST(ScriptHostConditions, WorkersEndWithAHostThatDroppedItsPrivileges)
{
    for (const char* how : {"exit", "take", "during"}) {
        Found worker;
        Found run;
        const HostRun host = runHost(conditionsProgram(), {"dropped", how}, nullptr, [&](const HostRun& seen, pid_t) {
            if (worker.pid < 0 && seen.said.count("worker")) {
                worker.take(seen.value("worker"));
                if (std::string(how) != "during")
                    kill(worker.pid, SIGSTOP);
            }
            if (run.pid < 0 && seen.said.count("run")) {
                run.take(seen.value("run"));
                kill(worker.pid, SIGSTOP);
            }
            return true;
        });
        if (host.said.count("skip"))
            GTEST_SKIP() << host.value("skip");
        ASSERT_TRUE(exitedWell(host)) << how;
        ASSERT_GE(worker.pidfd, 0) << how;
        EXPECT_TRUE(endsInAMinute(worker.pidfd)) << how << ": the stopped worker outlived its host";
        if (std::string(how) == "take") {
            EXPECT_EQ(host.value("runWorks"), "1");
            EXPECT_EQ(host.value("stoppedEnded"), "1");
            EXPECT_NE(host.value("timedMessage").find("script stopped: time limit exceeded"), std::string::npos)
                << host.value("timedMessage");
            EXPECT_LT(std::atof(host.value("timedSeconds").c_str()), 4.0);
        }
        if (std::string(how) == "during") {
            EXPECT_EQ(host.value("fault"), faultText(WorkerFault::Stopped)) << host.value("message");
            ASSERT_GE(run.pidfd, 0);
            EXPECT_TRUE(endsInAMinute(run.pidfd)) << "the run of the stopped worker went on";
        }
    }
}

// As a user of its own with at most a few processes: the process that
// cannot be made (the launcher, the worker, the process that ends it) is
// said with the call that failed and why, and nothing is left behind.
TEST(ScriptHostConditions, AProcessThatCannotBeMadeIsSaid)
{
    const struct {
        int limit;
        const char* after; // what the message says after the path
    } cases[] = {
        {1, ": Resource temporarily unavailable"},
        {2, ": fork: Resource temporarily unavailable"},
        {3, ": fork: Resource temporarily unavailable"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(conditionsProgram(), {"processes", std::to_string(c.limit)});
        if (run.said.count("skip"))
            GTEST_SKIP() << run.value("skip");
        ASSERT_TRUE(exitedWell(run)) << c.limit;
        EXPECT_EQ(run.value("fault"), faultText(WorkerFault::NotStarted)) << c.limit;
        EXPECT_EQ(run.value("message"), "cannot start the script worker " + workerPath() + c.after) << c.limit;
        EXPECT_EQ(run.value("children"), "0") << c.limit;
        EXPECT_EQ(run.value("workers"), "0") << c.limit;
    }
}

// A host in a mount namespace of its own that ran a script from a file
// system it mounted can unmount it once it has left it: workers hold
// nothing of its working folder, they work in "/".
TEST(ScriptHostConditions, WorkersHoldNoFolderOfTheirHost)
{
    const HostRun run = runHost(conditionsProgram(), {"mountns"});
    if (run.said.count("skip"))
        GTEST_SKIP() << run.value("skip");
    ASSERT_TRUE(exitedWell(run));
    EXPECT_EQ(run.value("runWorks"), "1");
    EXPECT_EQ(run.value("workerFolder"), "/");
    EXPECT_EQ(run.value("unmounted"), "yes");
}

// A host without a /proc of its own PID namespace (none at all, or its
// parent's, as the first process of a PID namespace of its own) cannot
// check a worker's greeting: its runs start nothing and say why, never
// that the worker is another program's.
TEST(ScriptHostConditions, AHostWithoutItsOwnProcIsToldSo)
{
    const struct {
        const char* how;
        WorkerFault fault;
        const char* said;
    } cases[] = {
        {"missing", WorkerFault::ProcMissing, "/proc is missing"},
        {"foreign", WorkerFault::ProcForeign, "/proc is another PID namespace's"},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost(conditionsProgram(), {"proc", c.how});
        if (run.said.count("skip"))
            GTEST_SKIP() << run.value("skip");
        ASSERT_TRUE(exitedWell(run)) << c.how;
        EXPECT_EQ(run.value("status"), "1") << c.how;
        EXPECT_EQ(run.value("fault"), faultText(c.fault)) << c.how;
        EXPECT_EQ(run.value("message"), "cannot start the script worker " + workerPath() + ": " + c.said +
                                            " (the /proc of this process's PID namespace is needed)")
            << c.how;
        EXPECT_EQ(run.value("child"), "none") << c.how;
        EXPECT_EQ(run.value("workers"), "0") << c.how;
    }
}
