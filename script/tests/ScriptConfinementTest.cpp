#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptConfinement.h"

// What a worker and a run's process may do once confined: each case runs
// in a child of its own, confined as the worker is, or as a run is on top
// of that, and either goes on (and ends with 0) or is ended by the filter.

namespace {

enum class Confined { Worker, Run };

// How a child confined so and then doing what ended: its wait status.
int statusOf(Confined as, const std::function<int()>& act)
{
    const pid_t child = fork();
    if (child == 0) {
        if (confineWorker() != 0)
            _exit(100);
        if (as == Confined::Run) {
            RunBounds bounds;
            bounds.fileSize = 1 << 20;
#if !defined(__SANITIZE_ADDRESS__)
            bounds.addressSpace = std::uint64_t(1) << 32;
#endif
            if (confineRun(bounds) != 0)
                _exit(101);
        }
        _exit(act());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool endedByTheFilter(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

std::string describe(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    return "signal " + std::to_string(WTERMSIG(status));
}

struct Case {
    const char* name;
    std::function<int()> act;
    bool allowed;
};

// Each case, confined so, goes on (and ends with 0) or is ended by the
// filter, as it says.
void expectEach(Confined as, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const int status = statusOf(as, c.act);
        if (c.allowed)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": " << describe(status);
        else
            EXPECT_TRUE(endedByTheFilter(status)) << c.name << ": " << describe(status);
    }
}

} // namespace

// What the runs' process needs goes on: memory, the clocks, reading its
// limits, a memory file for a reply, abort (which ends it by its own
// signal); anything else ends it: files, sockets, processes and threads,
// signals to others, setting a limit, tracing, namespaces, executing a
// program.
TEST(ScriptConfinement, ARunDoesWhatItNeedsAndNothingElse)
{
    if (!systemCallFiltersOffered())
        GTEST_SKIP() << "this kernel offers no system-call filter";
    expectEach(Confined::Run, {
        {"memory",
         [] {
             void* p = mmap(nullptr, 1 << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             return p != MAP_FAILED && munmap(p, 1 << 20) == 0 && std::malloc(100 << 20) ? 0 : 1;
         },
         true},
        {"the clocks",
         [] {
             timespec t{};
             return clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0 && std::time(nullptr) > 0 ? 0 : 1;
         },
         true},
        {"a limit read", [] { rlimit r{}; return getrlimit(RLIMIT_NPROC, &r) == 0 && r.rlim_cur == 0 ? 0 : 1; },
         true},
        {"opening a file", [] { return open("/etc/hostname", O_RDONLY) >= 0 ? 0 : 1; }, false},
        {"opening by the raw call", [] { return static_cast<int>(syscall(SYS_openat, AT_FDCWD, "/", O_RDONLY)); },
         false},
        {"a network socket", [] { return socket(AF_INET, SOCK_STREAM, 0) >= 0 ? 0 : 1; }, false},
        {"a pair of local sockets",
         [] { int s[2]; return socketpair(AF_UNIX, SOCK_STREAM, 0, s); }, false},
        {"a process", [] { return fork() >= 0 ? 0 : 1; }, false},
        {"a thread", [] { std::thread([] {}).join(); return 0; }, false},
        {"a signal to the parent", [] { return kill(getppid(), 0); }, false},
        {"a signal to the parent's thread", [] { return static_cast<int>(syscall(SYS_tgkill, getppid(), getppid(), 0)); },
         false},
        {"raising a limit", [] { rlimit r{0, 0}; return setrlimit(RLIMIT_CORE, &r); }, false},
        {"being traced", [] { return static_cast<int>(ptrace(PTRACE_TRACEME, 0, nullptr, nullptr)); }, false},
        {"a namespace", [] { return unshare(CLONE_NEWUSER); }, false},
        {"a program", [] { char* none[] = {nullptr}; return execve("/bin/true", none, none); }, false},
        {"a new memory file for a reply", [] { return memfd_create("x", 0) >= 0 ? 0 : 1; }, true},
    });
    // abort() ends a run by its own signal, not by the filter.
    const int aborted = statusOf(Confined::Run, [] {
        std::abort();
        return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(aborted) && WTERMSIG(aborted) == SIGABRT) << describe(aborted);
}

// A run's file, made before it is confined, takes its reply within the file
// size it may write; a run may hold no descriptor numbered 256 or more, nor
// grow past its address space.
TEST(ScriptConfinement, ARunsLimitsHold)
{
    const int file = memfd_create("reply", 0);
    ASSERT_GE(file, 0);
    const int status = statusOf(Confined::Run, [file] {
        std::signal(SIGXFSZ, SIG_IGN);
        static char block[1 << 16];
        ssize_t written = 0;
        for (int i = 0; i < 16; ++i)
            written += write(file, block, sizeof block);
        if (written != 1 << 20 || write(file, block, 1) >= 0)
            return 1;
        if (fcntl(file, F_DUPFD, 256) >= 0 || fcntl(file, F_DUPFD, 3) < 0)
            return 3;
        rlimit r{};
        getrlimit(RLIMIT_AS, &r);
#if !defined(__SANITIZE_ADDRESS__)
        if (r.rlim_cur != std::uint64_t(1) << 32 || std::malloc(std::size_t(5) << 30) != nullptr)
            return 4;
#endif
        return 0;
    });
    close(file);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
}

// The worker may do more than its runs, and no more than it needs: fork,
// local socket pairs, but no file, network or program.
TEST(ScriptConfinement, TheWorkerDoesWhatItNeedsAndNothingElse)
{
    if (!systemCallFiltersOffered())
        GTEST_SKIP() << "this kernel offers no system-call filter";
    expectEach(Confined::Worker, {
        {"a process",
         [] {
             const pid_t child = fork();
             if (child == 0)
                 _exit(0);
             siginfo_t info{};
             return child > 0 && waitid(P_PID, static_cast<id_t>(child), &info, WEXITED) == 0 ? 0 : 1;
         },
         true},
        {"a pair of local sockets", [] { int s[2]; return socketpair(AF_UNIX, SOCK_SEQPACKET, 0, s); }, true},
        {"a new memory file", [] { return memfd_create("x", 0) >= 0 ? 0 : 1; }, true},
        {"opening a file", [] { return open("/etc/hostname", O_RDONLY) >= 0 ? 0 : 1; }, false},
        {"a network socket pair", [] { int s[2]; return socketpair(AF_INET, SOCK_STREAM, 0, s); }, false},
        {"a program", [] { char* none[] = {nullptr}; return execve("/bin/true", none, none); }, false},
        {"a signal by number", [] { return kill(getppid(), 0); }, false},
    });
}
