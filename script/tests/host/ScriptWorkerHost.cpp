// script-worker-host: a program that runs section scripts in the library's
// workers as other people's programs do, for the tests of
// script/tests/ScriptHostTest.cpp: it forks while its threads run scripts,
// reaps its own children, runs with odd descriptors, as the first process
// of a PID namespace, and is killed. Each command prints what it saw as
// key=value lines.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptRecords.h"
#include "script/ScriptWorker.h"
#include "script/tests/WorkerProcesses.h"
#include "script/tests/host/HostOutput.h"

namespace {

using namespace spanworktest;

// Whether this process holds a socket: this program makes none, so any is
// one of the library's.
bool holdsASocket()
{
    for (const std::string& d : descriptors(getpid()))
        if (d.find("socket:") != std::string::npos)
            return true;
    return false;
}

// The lines of /proc/<pid>/status and limits that say what it may do.
void printHoldings(const char* who, pid_t pid)
{
    for (const std::string& d : descriptors(pid))
        print((std::string(who) + ".fd").c_str(), d);
    char cwd[PATH_MAX] = {};
    const ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/cwd").c_str(), cwd, sizeof cwd - 1);
    print((std::string(who) + ".cwd").c_str(), n > 0 ? std::string(cwd, static_cast<std::size_t>(n)) : "(unknown)");
    print((std::string(who) + ".environment").c_str(), static_cast<long long>(fileText("/proc/" + std::to_string(pid) + "/environ").size()));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        for (const char* key : {"NoNewPrivs:", "Seccomp:", "CapEff:", "CapPrm:", "CapBnd:", "CapAmb:"})
            if (line.compare(0, std::strlen(key), key) == 0)
                print((std::string(who) + "." + std::string(key, std::strlen(key) - 1)).c_str(),
                      line.substr(line.find_first_not_of(" \t", std::strlen(key))));
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);)
        for (const char* key : {"Max address space", "Max file size", "Max open files", "Max processes", "Max core file size"})
            if (line.compare(0, std::strlen(key), key) == 0) {
                std::string rest = line.substr(std::strlen(key));
                rest = rest.substr(rest.find_first_not_of(' '));
                print((std::string(who) + ".limit." + key).c_str(), rest.substr(0, rest.find(' ')));
            }
}

// ---- commands ----

int run(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    if (argc > 4 && chdir(argv[4]) != 0)
        return 2;
    // Further runs, the worker's file touched between them where asked:
    // what the last run saw is printed.
    const int runs = argc > 5 ? std::atoi(argv[5]) : 1;
    const bool touch = argc > 6 && std::strcmp(argv[6], "touch") == 0;
    Section result;
    ScriptRunOutcome out;
    for (int i = 0; i < runs; ++i) {
        if (i > 0 && touch && utimensat(AT_FDCWD, out.workerPath.c_str(), nullptr, 0) != 0)
            return 2;
        result = Section();
        out = runScriptInWorker(result, argv[3], seconds(std::atof(argv[2])));
    }
    print("status", out.status);
    print("fault", static_cast<long long>(out.fault));
    print("detail", out.faultDetail);
    print("path", out.workerPath);
    print("message", out.message);
    print("regions", static_cast<long long>(result.S0.size()));
    return 0;
}

// Forks count times while threads run scripts; each child holds none of
// its parent's sockets, runs a script and ends.
int forks(int argc, char** argv)
{
    const int count = argc > 2 ? std::atoi(argv[2]) : 100;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 8;
    std::atomic<bool> stop{false};
    std::atomic<long> parentFailures{0};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&] {
            while (!stop)
                if (!plainRunWorks())
                    ++parentFailures;
        });
    std::mt19937 random(12345);
    int hangs = 0;
    int sockets = 0;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        const pid_t child = fork();
        if (child == 0) {
            if (holdsASocket())
                _exit(3);
            _exit(plainRunWorks() ? 0 : 4);
        }
        if (child < 0)
            return 2;
        const int pidfd = openPidfd(child);
        if (!endsInAMinute(pidfd)) {
            ++hangs;
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        close(pidfd);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
            ++sockets;
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    stop = true;
    for (std::thread& t : running)
        t.join();
    print("hangs", hangs);
    print("sockets", sockets);
    print("failures", failures);
    print("parentFailures", parentFailures.load());
    return 0;
}

std::atomic<long> reaped{0};

void reapAll(int)
{
    const int saved = errno;
    while (waitpid(-1, nullptr, WNOHANG) > 0)
        ++reaped;
    errno = saved;
}

// Runs scripts as a host that reaps its own children (a SIGCHLD handler
// reaping any, or SIGCHLD ignored) or leaves them, and then looks for a
// child of its own.
int reaper(int argc, char** argv)
{
    const std::string mode = argc > 2 ? argv[2] : "none";
    if (mode == "handler") {
        struct sigaction action {};
        action.sa_handler = reapAll;
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigaction(SIGCHLD, &action, nullptr);
    } else if (mode == "ignore") {
        std::signal(SIGCHLD, SIG_IGN);
    }
    int works = 0;
    std::thread other([&] { works += plainRunWorks(); });
    works += plainRunWorks();
    other.join();
    works += plainRunWorks();
    print("works", works);
    const std::vector<pid_t> workers = scriptWorkerPids();
    print("workers", static_cast<long long>(workers.size()));
    int ours = 0;
    for (pid_t w : workers)
        ours += processState(w).parent == getpid();
    print("workersThatAreChildren", ours);
    errno = 0;
    const pid_t child = waitpid(-1, nullptr, WNOHANG);
    print("child", child < 0 && errno == ECHILD ? "none" : std::to_string(child));
    return 0;
}

// What the worker and a run's process hold, from this host and its
// descriptors and environment whatever they are.
int holdings(int, char**)
{
    if (!plainRunWorks())
        return 2;
    const std::vector<pid_t> workers = scriptWorkerPids();
    if (workers.size() != 1)
        return 2;
    printHoldings("worker", workers[0]);
    // The worker's parent, which ends it where its host cannot.
    const pid_t anchor = processState(workers[0]).parent;
    char exe[PATH_MAX] = {};
    std::string ignored;
    if (readlink(("/proc/" + std::to_string(anchor) + "/exe").c_str(), exe, sizeof exe - 1) > 0 &&
        exe == scriptWorkerPath(ignored))
        printHoldings("anchor", anchor);
    std::thread spinning([] {
        Section result;
        runScriptInWorker(result, endless, endlessly());
    });
    const std::vector<pid_t> runs = awaitRuns(1);
    if (runs.size() == 1)
        printHoldings("run", runs[0]);
    for (pid_t r : runs)
        kill(r, SIGKILL);
    spinning.join();
    return 0;
}

// A run goes on in a thread while a forked child lives; then this process
// waits to be killed, which must end its worker and the run.
int orphan(int, char**)
{
    std::thread spinning([] {
        Section result;
        runScriptInWorker(result, endless, endlessly());
    });
    const std::vector<pid_t> runs = awaitRuns(1);
    if (runs.size() != 1)
        return 2;
    const pid_t child = fork();
    if (child == 0) {
        for (;;)
            pause();
    }
    print("worker", processState(runs[0]).parent);
    print("run", runs[0]);
    print("child", child);
    for (;;)
        pause();
}

// Runs beyond the bound on workers wait for one; the wait is no part of
// their time.
int bound(int, char**)
{
    const std::size_t most = mostScriptWorkers();
    print("most", static_cast<long long>(most));
    std::vector<std::thread> busy;
    std::atomic<int> busyEnded{0};
    for (std::size_t i = 0; i < most; ++i)
        busy.emplace_back([&] {
            Section result;
            runScriptInWorker(result, endless, endlessly());
            ++busyEnded;
        });
    std::vector<pid_t> runs = awaitRuns(most);
    if (runs.size() != most)
        return 2;
    std::atomic<bool> waiterDone{false};
    ScriptRunOutcome waiter;
    Section waiterResult;
    std::thread late([&] {
        waiter = runScriptInWorker(waiterResult, plainScript, seconds(1.0));
        waiterDone = true;
    });
    // Twice its limit: had the wait counted, the run would have failed.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    print("workersWhileWaiting", static_cast<long long>(scriptWorkerPids().size()));
    print("lateReturnedEarly", waiterDone ? 1 : 0);
    for (pid_t r : runs)
        kill(r, SIGKILL);
    late.join();
    print("lateStatus", waiter.status);
    print("lateMessage", waiter.message);
    for (std::thread& t : busy)
        t.join();
    print("busyEnded", busyEnded.load());
    return 0;
}

// As the first process of a PID namespace of its own, which reaps every
// process that ends in it: a worker that ends is reaped here, its number
// goes to a helper of this host, and the next run must leave the helper
// alone.
int asNamespaceInit()
{
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
        print("skip", std::string("cannot mount /proc in the namespace: ") + std::strerror(errno));
        return 0;
    }
    struct sigaction action {};
    action.sa_handler = reapAll;
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    if (!plainRunWorks())
        return 2;
    const std::vector<pid_t> workers = scriptWorkerPids();
    if (workers.size() != 1)
        return 2;
    const pid_t worker = workers[0];
    const long before = reaped;
    kill(worker, SIGKILL);
    while (reaped == before || processState(worker).state != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The helper takes the worker's number.
    pid_t helper = -1;
    for (int attempt = 0; attempt < 20 && helper != worker; ++attempt) {
        if (helper > 0) {
            kill(helper, SIGKILL);
            waitpid(helper, nullptr, 0);
        }
        std::ofstream("/proc/sys/kernel/ns_last_pid") << worker - 1;
        helper = fork();
        if (helper == 0) {
            for (;;)
                pause();
        }
    }
    // The reaping handler must not take the helper meanwhile.
    std::signal(SIGCHLD, SIG_DFL);
    print("helperTookTheNumber", helper == worker ? 1 : 0);
    print("runAfter", plainRunWorks() ? 1 : 0);
    int status = 0;
    print("helperAlive", waitpid(helper, &status, WNOHANG) == 0 ? 1 : 0);
    kill(helper, SIGTERM);
    waitpid(helper, &status, 0);
    print("helperEndedBy", WIFSIGNALED(status) ? WTERMSIG(status) : -1);
    return 0;
}

int inNamespaces()
{
    if (!ownNamespaces(CLONE_NEWPID | CLONE_NEWNS, "a PID namespace"))
        return 0;
    return inChild(asNamespaceInit);
}

// In a child of its own, whose namespaces are its alone: this process's
// children stay in its own, and it ends as any process does.
int pidReuse(int, char**)
{
    return inChild(inNamespaces);
}

} // namespace

int main(int argc, char** argv)
{
    return runCommand(argc, argv,
                      {{"run", run},
                       {"fork", forks},
                       {"reaper", reaper},
                       {"holdings", holdings},
                       {"orphan", orphan},
                       {"bound", bound},
                       {"pidreuse", pidReuse}},
                      "run SECONDS SCRIPT [FOLDER [RUNS [touch]]] | fork [COUNT [THREADS]] | reaper none|handler|ignore |"
                      " holdings | orphan | bound | pidreuse");
}
