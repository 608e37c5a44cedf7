// script-worker-conditions: a host that runs section scripts in the
// library's workers under conditions it makes for real, for the tests of
// script/tests/ScriptHostConditionsTest.cpp: a system-call filter that
// refuses what workers need, an exception while it reads a reply, limits
// of address space, descriptors and processes, credentials it drops, a
// mount namespace, descriptors it closes behind the library's back, no
// /proc of its own. Each
// command prints what it saw as key=value lines.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptChannel.h"
#include "script/ScriptPayload.h"
#include "script/ScriptRecords.h"
#include "script/ScriptWorker.h"
#include "script/tests/WorkerProcesses.h"
#include "script/tests/host/HostOutput.h"

namespace {

using namespace spanworktest;

void printOutcome(const char* prefix, const ScriptRunOutcome& out)
{
    const std::string p = prefix;
    print((p + "status").c_str(), out.status);
    print((p + "fault").c_str(), static_cast<long long>(out.fault));
    print((p + "detail").c_str(), out.faultDetail);
    print((p + "message").c_str(), out.message);
}

// This process's children by state: all of them, and the zombies.
void printChildren()
{
    long all = 0;
    long zombies = 0;
    DIR* proc = opendir("/proc");
    for (dirent* entry = proc ? readdir(proc) : nullptr; entry; entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        const ProcessState s = pid > 0 ? processState(pid) : ProcessState();
        if (s.state != 0 && s.parent == getpid()) {
            ++all;
            zombies += s.state == 'Z';
        }
    }
    if (proc)
        closedir(proc);
    print("children", all);
    print("zombies", zombies);
}

long openDescriptors()
{
    return static_cast<long>(descriptors(getpid()).size());
}

// Ends the process, saying so, unless disarmed within a minute: a guard
// against a hang, not a measure of time.
class HangGuard {
public:
    HangGuard()
        : thread_([this] {
              for (int i = 0; i < 600 && !done_; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              if (!done_) {
                  print("hang", 1);
                  _exit(0);
              }
          })
    {
    }
    ~HangGuard()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// ---- a system-call filter that refuses one call ----

long callNumber(const std::string& name)
{
    if (name == "pidfd_open")
        return __NR_pidfd_open;
    if (name == "waitid")
        return __NR_waitid;
    if (name == "pidfd_send_signal")
        return __NR_pidfd_send_signal;
    return -1;
}

bool refuse(long call, int error)
{
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog prog{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &prog) == 0;
}

// A filter refuses a call with an errno, as container profiles do; then
// runs: none leaves a child behind.
int refused(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    const long call = callNumber(argv[2]);
    if (call < 0 || !refuse(call, std::atoi(argv[3])))
        return 2;
    ScriptRunOutcome out;
    Section result;
    for (int i = 0; i < std::atoi(argv[4]); ++i)
        out = plainRun(result);
    printOutcome("", out);
    printChildren();
    return 0;
}

// ---- exceptions while a reply is read ----

// A caller whose storage runs out at the first region it is given.
class ThrowingSink : public ScriptProtocol::RegionSink {
public:
    void region(int, oneRegion&&, std::size_t) override { throw std::bad_alloc(); }
    void points(const onePoint*, std::size_t) override {}
};

const char* const manyPoints = "local p = onePoint() p.x = 1 p.y = 2\n"
                               "SectionG.S1:resize(1) SectionG.S1:at(0).vecPoint:assign(4000000, p)";

// count runs whose reply cannot be stored, the caller's sink throwing or
// its memory running out for real: each is ended, nothing of it is left,
// and the next run works; the bound on workers (the host runs on one
// processor) is never reached by runs that are over.
int exceptions(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const std::string how = argv[2];
    const int count = std::atoi(argv[3]);
    print("most", static_cast<long long>(mostScriptWorkers()));
    const long before = openDescriptors();
    if (!plainRunWorks())
        return 2;
    HangGuard guard;
    rlimit space{};
    getrlimit(RLIMIT_AS, &space);
    if (how == "memory") {
        rlimit low = space;
        low.rlim_cur = static_cast<rlim_t>(statusKb("VmSize")) * 1024 + (rlim_t(16) << 20);
        if (setrlimit(RLIMIT_AS, &low) != 0)
            return 2;
    }
    int caught = 0;
    for (int i = 0; i < count; ++i) {
        try {
            ThrowingSink throwing;
            Section received;
            ScriptProtocol::SectionSink storing(received);
            ScriptProtocol::RegionSink& sink = how == "memory" ? static_cast<ScriptProtocol::RegionSink&>(storing)
                                                               : static_cast<ScriptProtocol::RegionSink&>(throwing);
            runScriptInWorker(how == "memory" ? manyPoints : plainScript, LuaScriptLimits(), Section(), sink, 0);
        } catch (const std::bad_alloc&) {
            ++caught;
        }
    }
    setrlimit(RLIMIT_AS, &space);
    print("caught", caught);
    print("afterWorks", plainRunWorks() ? 1 : 0);
    endIdleScriptWorkers();
    print("workersLeft", static_cast<long long>(scriptWorkerPids().size()));
    print("descriptorsLeft", openDescriptors() - before);
    return 0;
}

// ---- limits of address space ----

// The soft limit of a process's address space as /proc shows it.
std::string softAddressSpace(pid_t pid)
{
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);)
        if (line.rfind("Max address space", 0) == 0) {
            std::string rest = line.substr(std::strlen("Max address space"));
            rest = rest.substr(rest.find_first_not_of(' '));
            return rest.substr(0, rest.find(' '));
        }
    return "(unknown)";
}

// soft: workers start while the soft limit is low, a few MB above what
// this process holds, and the host lifts it after; hard MB: both limits
// are that low.
int addressSpace(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string how = argv[2];
    rlimit space{};
    getrlimit(RLIMIT_AS, &space);
    rlimit low = space;
    if (how == "soft")
        low.rlim_cur = static_cast<rlim_t>(statusKb("VmSize")) * 1024 + (rlim_t(3) << 20);
    else if (argc > 3)
        low.rlim_cur = low.rlim_max = static_cast<rlim_t>(std::atol(argv[3])) << 20;
    else
        return 2;
    if (setrlimit(RLIMIT_AS, &low) != 0)
        return 2;
    Section result;
    printOutcome("first.", plainRun(result));
    const std::vector<pid_t> workers = scriptWorkerPids();
    print("workers", static_cast<long long>(workers.size()));
    if (!workers.empty())
        print("workerSoftLimit", softAddressSpace(workers[0]));
    if (how == "soft") {
        setrlimit(RLIMIT_AS, &space);
        int works = 0;
        ScriptRunOutcome out;
        for (int i = 0; i < 3; ++i) {
            out = plainRun(result);
            works += out.status == 0;
        }
        print("afterWorks", works);
        printOutcome("after.", out);
    }
    return 0;
}

// ---- descriptors ----

// With only free descriptors free below the soft limit of open files: a
// shortage is said as one, and nothing is left of the run.
int fewDescriptors(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const int free = std::atoi(argv[2]);
    // A first run and its end, so that what a run meets once (the
    // sanitizers' caches too, which test memory through a pipe) is met
    // before the descriptors run short; the next run starts a worker.
    if (!plainRunWorks())
        return 2;
    endIdleScriptWorkers();
    const long before = openDescriptors();
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // The number of the free descriptor after the free ones left.
    int limit = 0;
    for (int seen = 0;; ++limit)
        if (fcntl(limit, F_GETFD) < 0 && errno == EBADF && seen++ == free)
            break;
    rlimit few = files;
    few.rlim_cur = static_cast<rlim_t>(limit);
    if (setrlimit(RLIMIT_NOFILE, &few) != 0)
        return 2;
    Section result;
    const ScriptRunOutcome out = plainRun(result);
    setrlimit(RLIMIT_NOFILE, &files);
    printOutcome("", out);
    printChildren();
    print("afterWorks", plainRunWorks() ? 1 : 0);
    endIdleScriptWorkers();
    print("descriptorsLeft", openDescriptors() - before);
    return 0;
}

// A host that closes every descriptor it did not open, as daemons do,
// and opens files of its own that take their numbers: the next run leaves
// them as they are.
int closeAll(int, char**)
{
    if (!plainRunWorks())
        return 2;
    if (syscall(SYS_close_range, 3U, ~0U, 0U) != 0)
        return 2;
    struct Own {
        int fd;
        struct stat st;
    };
    std::vector<Own> own;
    for (int i = 0; i < 8; ++i) {
        Own o{memfd_create(("host-file-" + std::to_string(i)).c_str(), 0), {}};
        if (o.fd < 0 || fstat(o.fd, &o.st) != 0)
            return 2;
        own.push_back(o);
    }
    print("runWorks", plainRunWorks() ? 1 : 0);
    print("runWorksAgain", plainRunWorks() ? 1 : 0);
    int kept = 0;
    for (const Own& o : own) {
        struct stat now {};
        kept += fstat(o.fd, &now) == 0 && now.st_dev == o.st.st_dev && now.st_ino == o.st.st_ino;
    }
    print("hostFilesKept", kept);
    return 0;
}

// ---- credentials ----

bool dropTo(uid_t uid)
{
    return setgroups(0, nullptr) == 0 && setresgid(uid, uid, uid) == 0 && setresuid(uid, uid, uid) == 0;
}

// Whether pid shows it is stopped within a minute.
bool awaitStopped(pid_t pid)
{
    for (int i = 0; i < 6000; ++i) {
        if (processState(pid).state == 'T')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A root host starts a worker, then drops its privileges for another
// user's; the tests stop the worker from outside and look whether it ends:
// exit (the host ends), take (the host runs again, after a run that its
// time limit ends), during (it is stopped in a run).
int dropped(int argc, char** argv)
{
    if (geteuid() != 0) {
        print("skip", "the host must be root to drop its privileges");
        return 0;
    }
    const std::string how = argc > 2 ? argv[2] : "exit";
    if (!plainRunWorks())
        return 2;
    const std::vector<pid_t> workers = scriptWorkerPids();
    if (workers.size() != 1)
        return 2;
    const int worker = openPidfd(workers[0]);
    if (worker < 0 || !dropTo(65534))
        return 2;
    if (how == "take") {
        LuaScriptLimits limit = endlessly();
        limit.seconds = 1.0;
        Section result;
        const auto start = std::chrono::steady_clock::now();
        const ScriptRunOutcome timed = runScriptInWorker(result, endless, limit);
        print("timedMessage", timed.message);
        print("timedSeconds",
              std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));
    }
    print("worker", workers[0]);
    if (how == "during") {
        ScriptRunOutcome out;
        std::thread spinning([&] {
            Section result;
            out = runScriptInWorker(result, endless, endlessly());
        });
        const std::vector<pid_t> runs = awaitRuns(1);
        if (runs.size() != 1)
            return 2;
        print("run", runs[0]);
        spinning.join();
        printOutcome("", out);
        return 0;
    }
    if (!awaitStopped(workers[0]))
        return 2;
    if (how == "take") {
        print("runWorks", plainRunWorks() ? 1 : 0);
        print("stoppedEnded", endsInAMinute(worker) ? 1 : 0);
    }
    return 0;
}

// As root, under a user of its own that no other process has, with at
// most limit processes and threads: a process the worker needs cannot
// be made, and it says which.
int fewProcesses(int argc, char** argv)
{
    if (geteuid() != 0) {
        print("skip", "the host must be root to take a user of its own");
        return 0;
    }
    if (argc < 3 || !dropTo(static_cast<uid_t>(1900000000 + getpid() % 100000)))
        return 2;
    rlimit processes{};
    getrlimit(RLIMIT_NPROC, &processes);
    processes.rlim_cur = processes.rlim_max = static_cast<rlim_t>(std::atoi(argv[2]));
    if (setrlimit(RLIMIT_NPROC, &processes) != 0)
        return 2;
    Section result;
    printOutcome("", plainRun(result));
    printChildren();
    print("workers", static_cast<long long>(scriptWorkerPids().size()));
    // Ends here: the leak sanitizer's check at the end starts a thread,
    // which this user may no longer have.
    _exit(0);
}

// ---- namespaces ----

// In a mount namespace of its own, mounts a small file system at folder;
// false, said, where it cannot.
bool mountedAt(const char* folder)
{
    if (!ownNamespaces(CLONE_NEWNS, "a mount namespace"))
        return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder, "tmpfs", 0, "size=1m") != 0) {
        print("skip", std::string("cannot mount a file system here: ") + std::strerror(errno));
        return false;
    }
    return true;
}

// In a mount namespace of its own, the host runs a script from a file
// system it mounted, then leaves it and unmounts it: no worker holds it.
int mountNamespace(int, char**)
{
    char folder[] = "/tmp/spanwork-mounted-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    if (!mountedAt(folder)) {
        rmdir(folder);
        return 0;
    }
    if (chdir(folder) != 0)
        return 2;
    print("runWorks", plainRunWorks() ? 1 : 0);
    const std::vector<pid_t> workers = scriptWorkerPids();
    char cwd[PATH_MAX] = {};
    if (!workers.empty() && readlink(("/proc/" + std::to_string(workers[0]) + "/cwd").c_str(), cwd, sizeof cwd - 1) > 0)
        print("workerFolder", cwd);
    if (chdir("/") != 0)
        return 2;
    print("unmounted", umount2(folder, 0) == 0 ? "yes" : std::strerror(errno));
    rmdir(folder);
    return 0;
}

// ---- /proc ----

// A run, and whether it left this process a child (/proc may tell nothing).
void runWithout()
{
    Section result;
    printOutcome("", plainRun(result));
    errno = 0;
    print("child", waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD ? "none" : "left");
    print("workers", static_cast<long long>(scriptWorkerPids().size()));
}

// A host without a /proc (missing: a file system mounted over it in a
// mount namespace of its own), or the first process of a PID namespace of
// its own that still has its parent's (foreign): it cannot check a
// worker's greeting, and its runs say why. Each in a child of its own,
// whose namespaces are its alone: the leak sanitizer's check at this
// process's end reads its /proc.
int proc(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string how = argv[2];
    if (how == "missing")
        return inChild([] {
            if (mountedAt("/proc"))
                runWithout();
            return 0;
        });
    if (how != "foreign")
        return 2;
    return inChild([] {
        if (!ownNamespaces(CLONE_NEWPID, "a PID namespace"))
            return 0;
        return inChild([] {
            runWithout();
            return 0;
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    return runCommand(argc, argv,
                      {{"refused", refused},
                       {"exceptions", exceptions},
                       {"addressSpace", addressSpace},
                       {"descriptors", fewDescriptors},
                       {"closeAll", closeAll},
                       {"dropped", dropped},
                       {"processes", fewProcesses},
                       {"mountns", mountNamespace},
                       {"proc", proc}},
                      "refused CALL ERRNO RUNS | exceptions sink|memory COUNT | addressSpace soft|hard [MB] |"
                      " descriptors FREE | closeAll | dropped exit|take|during | processes LIMIT | mountns | proc missing|foreign");
}
