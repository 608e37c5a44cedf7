#include "script/ScriptWorker.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <system_error>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptChannel.h"
#include "script/ScriptRecords.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace ScriptProtocol;

// The longest a worker may take to start and greet.
constexpr std::chrono::seconds startWait{2};
// How long a worker's file that started and never greeted is taken at its
// word: while the same file is there, calls in that time are refused at
// once instead of each waiting for a greeting that will not come; a start
// is tried again after it, in case the machine was only slow.
constexpr std::chrono::seconds silentRemembered{30};
// How long past its time limit a call may last: the worker kills the run's
// process half a second past it, or shortly before this once the script is
// over and its result on the way; the library kills the worker at this.
constexpr std::chrono::seconds handBackWait{1};
// How often a run that has waited that long looks whether its worker was
// stopped.
constexpr std::chrono::milliseconds stateCheckEvery{100};
// Idle workers kept at most; more end once their runs are over.
constexpr std::size_t mostIdle = 8;
// Room beyond a run's budgets for what a reply adds to them.
constexpr std::size_t replySlack = 4096;
// A request larger than this goes in a file of its own.
constexpr std::uint64_t keptPayload = std::uint64_t(32) << 20;

const char* const timeLimitMessage = "script stopped: time limit exceeded";

struct Worker {
    pid_t pid = -1;
    int socket = -1;
    int pidfd = -1;
    // The request file this process writes its requests to, and whether the
    // worker has it; the reply file of the worker's runs, as it came.
    int requestFile = -1;
    bool requestFilePassed = false;
    int replyFile = -1;
    explicit operator bool() const { return socket >= 0; }
};

// The workers of this process and every descriptor that its runs hold, so
// that a forked child can close them all. Its lock is held only for a look
// at the pool and for making or closing a descriptor, never while anything
// waits; a fork waits for it (forkPrepare), so the child finds the pool
// whole, closes what it holds and makes a new one, without touching the
// copies of the lock and the condition that a thread of the parent, which
// the child lacks, may be waiting on.
struct Pool {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Worker> idle;
    std::vector<pid_t> pids;
    std::size_t live = 0;
    std::vector<int> descriptors;
    // The worker's file as it was when it last started and did not greet.
    bool silentKnown = false;
    struct stat silentFile {};
    Clock::time_point silentAt;
};

// Two places for the pool: a forked child makes its own in the other, with
// no allocation in its fork handler, and leaves its parent's as it lies.
alignas(Pool) unsigned char poolPlaces[2][sizeof(Pool)];
Pool* current = nullptr;
int currentPlace = 0;

const struct WorkerProgram& loaded();

Pool& pool()
{
    loaded();
    return *current;
}

std::string errorText(int error)
{
    return std::system_category().message(error);
}

std::size_t plus(std::size_t a, std::size_t b)
{
    return a > SIZE_MAX - b ? SIZE_MAX : a + b;
}

bool timeLimited(double seconds)
{
    return std::isfinite(seconds) && seconds < 1e9;
}

Clock::time_point after(Clock::time_point start, double seconds, Clock::duration more)
{
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)) + more;
}

// ---- descriptors of the pool: made, kept and closed under its lock ----

// Keeps fd, just made; the lock held.
int keep(Pool& p, int fd)
{
    if (fd >= 0)
        p.descriptors.push_back(fd);
    return fd;
}

// Closes fd and forgets it; the lock held.
void drop(Pool& p, int& fd)
{
    if (fd < 0)
        return;
    const auto at = std::find(p.descriptors.begin(), p.descriptors.end(), fd);
    if (at != p.descriptors.end())
        p.descriptors.erase(at);
    close(fd);
    fd = -1;
}

void dropLocked(int& fd)
{
    std::lock_guard<std::mutex> lock(pool().mutex);
    drop(pool(), fd);
}

// Reads a packet without waiting; a descriptor that comes with it is kept.
Received receiveKept(int socket, void* data, std::size_t room, std::size_t& got, int& fd, pid_t* sender = nullptr)
{
    std::lock_guard<std::mutex> lock(pool().mutex);
    const Received r = receivePacket(socket, data, room, got, fd, sender);
    keep(pool(), fd);
    return r;
}

// ---- fork ----

void forkPrepare()
{
    pool().mutex.lock();
}

void forkParent()
{
    pool().mutex.unlock();
}

// The child holds none of its parent's workers' sockets, pidfds or files:
// it closes them without a signal (the parent still has its workers), and
// starts a pool of its own.
void forkChild()
{
    Pool& parents = pool();
    for (int fd : parents.descriptors)
        close(fd);
    currentPlace = 1 - currentPlace;
    current = new (poolPlaces[currentPlace]) Pool;
}

// ---- the worker's program, found once when the library is loaded ----

struct WorkerProgram {
    std::string path;
    std::string why;
    std::size_t most = 4;
};

// The path of the module holding this code: the loader's name for it, or
// the kernel's for the program itself, made absolute against the working
// folder the loader found it from.
std::string modulePath(std::string& error)
{
    static const char anchor = 0;
    Dl_info info;
    link_map* map = nullptr;
    if (!dladdr1(&anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) {
        error = "cannot find the script worker: the library's own file is unknown";
        return {};
    }
    const char* name = map->l_name && map->l_name[0] ? map->l_name : "/proc/self/exe";
    char* real = realpath(name, nullptr);
    if (!real) {
        error = std::string("cannot find the script worker: ") + name + ": " + errorText(errno);
        return {};
    }
    std::string path = real;
    std::free(real);
    return path;
}

WorkerProgram locate()
{
    WorkerProgram program;
    const std::string module = modulePath(program.why);
    if (!module.empty())
        program.path = module.substr(0, module.rfind('/') + 1) + "spancore/spancore-script-worker";
    // The processors this process may run on.
    cpu_set_t set;
    long processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : sysconf(_SC_NPROCESSORS_ONLN);
    program.most = 4 * static_cast<std::size_t>(processors > 0 ? processors : 1);
    return program;
}

// At load: the pool, its fork handlers and the worker's path.
const WorkerProgram& loaded()
{
    static const WorkerProgram program = [] {
        current = new (poolPlaces[0]) Pool;
        pthread_atfork(forkPrepare, forkParent, forkChild);
        return locate();
    }();
    return program;
}

[[maybe_unused]] const WorkerProgram& atLoad = loaded();

// ---- a worker's life ----

// Whether the process of pidfd has ended.
bool ended(int pidfd)
{
    pollfd p{pidfd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

// Whether the worker is stopped: its state read while its pidfd shows it
// alive before and after, so that the number still named it.
bool stopped(const Worker& w)
{
    if (ended(w.pidfd))
        return false;
    std::ifstream stat("/proc/" + std::to_string(w.pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size())
        return false;
    // Stopped by a signal; one that a debugger holds ('t') is left to it.
    return text[close + 2] == 'T' && !ended(w.pidfd);
}

// Ends a worker: killed through its pidfd, or asked to end by its socket
// closing; never waited for, being no child of this process.
void endWorker(Worker& w, bool kill)
{
    if (kill && w.pidfd >= 0)
        killByPidfd(w.pidfd);
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        drop(p, w.socket);
        drop(p, w.pidfd);
        drop(p, w.requestFile);
        drop(p, w.replyFile);
        p.pids.erase(std::remove(p.pids.begin(), p.pids.end(), w.pid), p.pids.end());
        --p.live;
    }
    p.changed.notify_all();
    w = Worker();
}

// An idle worker of this process, or none with room to start one: a run
// beyond the bound waits here for a worker to be given back or to end.
Worker take()
{
    Pool& p = pool();
    const std::size_t most = loaded().most;
    for (;;) {
        Worker w;
        {
            std::unique_lock<std::mutex> lock(p.mutex);
            p.changed.wait(lock, [&] { return !p.idle.empty() || p.live < most; });
            if (p.idle.empty()) {
                ++p.live;
                return w;
            }
            w = p.idle.back();
            p.idle.pop_back();
        }
        // An idle worker writes nothing: one whose socket reads has gone.
        // One that was stopped is ended and replaced now, not waited for.
        pollfd socket{w.socket, POLLIN, 0};
        if (poll(&socket, 1, 0) == 0 && !ended(w.pidfd) && !stopped(w))
            return w;
        endWorker(w, !ended(w.pidfd));
    }
}

void giveBack(Worker& w)
{
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.idle.size() < mostIdle) {
            p.idle.push_back(w);
            w = Worker();
        }
    }
    if (w)
        endWorker(w, false);
    else
        p.changed.notify_one();
}

void setFault(ScriptRunOutcome& out, WorkerFault fault, const std::string& message, int detail = 0)
{
    out.status = 1;
    out.fault = fault;
    out.faultDetail = detail;
    out.message = message;
}

// The failures a run's worker may report, or the library find, the same
// wherever they are seen.
void timedOut(ScriptRunOutcome& out)
{
    out.status = 1;
    out.message = timeLimitMessage;
}

void stoppedWorker(ScriptRunOutcome& out) { setFault(out, WorkerFault::Stopped, "the script worker was stopped"); }

void malformedReply(ScriptRunOutcome& out)
{
    setFault(out, WorkerFault::Malformed, "the script worker gave a malformed reply");
}

const char* const endedMessage = "the script worker ended unexpectedly";

std::string describeEnd(const siginfo_t& info)
{
    if (info.si_code == CLD_EXITED)
        return "exit status " + std::to_string(info.si_status);
    return "killed by signal " + std::to_string(info.si_status);
}

// Reaps the process started, once it ends by itself (it does as soon as
// it has started the worker) or is killed at the start's deadline. Another
// reaper of the host may have taken it: then nothing is known.
bool reapLauncher(int pidfd, Clock::time_point deadline, siginfo_t& info)
{
    pollfd p{pidfd, POLLIN, 0};
    if (waitFor(&p, 1, deadline) <= 0)
        killByPidfd(pidfd);
    info = siginfo_t{};
    return waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info, WEXITED) == 0 &&
           info.si_pid != 0;
}

// Moves fd above the descriptors the worker's own take (0 to 3); the lock
// held.
int aboveWorkersOwn(Pool& p, int fd)
{
    if (fd > 3)
        return fd;
    const int moved = keep(p, fcntl(fd, F_DUPFD_CLOEXEC, 4));
    drop(p, fd);
    return moved;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::string silentMessage(const std::string& path)
{
    return "the script worker " + path + " did not answer within " + std::to_string(startWait.count()) + " s";
}

// The process that pidfd names, as this process's fdinfo gives it; 0 where
// fd is no pidfd, -1 once that process is gone.
pid_t pidfdProcess(int pidfd)
{
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(pidfd));
    for (std::string line; std::getline(info, line);)
        if (line.compare(0, 4, "Pid:") == 0)
            return static_cast<pid_t>(std::atoi(line.c_str() + 4));
    return 0;
}

// Whether a greeting holds: its pidfd names the process that sent it
// (sender, as the kernel says: one that holds the end of the socket that
// only the process started was given), which gives its own number, is not
// the process started (the worker is its child, so that the host never
// meets it) and runs the worker's program. What /proc says of it is read
// while its pidfd shows it alive, and looked at again after, so that the
// number named it throughout. named: the pidfd is the sender's, a process
// of this start, which may be ended.
bool greetingHolds(const Greeting& greeting, pid_t sender, int pidfd, pid_t started, const struct stat& program,
                   bool& named)
{
    named = sender > 0 && pidfdProcess(pidfd) == sender && !ended(pidfd);
    if (!named || greeting.version != version || greeting.pid != sender || sender == started)
        return false;
    struct stat exe {};
    return stat(("/proc/" + std::to_string(sender) + "/exe").c_str(), &exe) == 0 && exe.st_dev == program.st_dev &&
           exe.st_ino == program.st_ino && !ended(pidfd);
}

// Starts a worker: the program is started with its end of a new socket as
// descriptor 3, descriptors 0 to 2 on /dev/null and nothing else open, no
// environment, every signal at its default and none blocked, in a process
// group of its own; once this holds its pidfd, it is told to go on and
// starts the worker, which greets with its own pidfd, and ends.
Worker startWorker(ScriptRunOutcome& out)
{
    const WorkerProgram& program = loaded();
    out.workerPath = program.path;
    if (program.path.empty()) {
        setFault(out, WorkerFault::NotStarted, program.why);
        return {};
    }
    const std::string& path = program.path;
    Pool& p = pool();
    struct stat file {};
    const bool seen = stat(path.c_str(), &file) == 0;
    int ends[2] = {-1, -1};
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (seen && p.silentKnown && sameFile(file, p.silentFile) && Clock::now() - p.silentAt < silentRemembered) {
            setFault(out, WorkerFault::Silent, silentMessage(path));
            return {};
        }
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0) {
            keep(p, ends[0]);
            keep(p, ends[1]);
            ends[0] = aboveWorkersOwn(p, ends[0]);
            ends[1] = aboveWorkersOwn(p, ends[1]);
            // The kernel says who sends the greeting.
            const int on = 1;
            if (ends[0] >= 0 && setsockopt(ends[0], SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0)
                drop(p, ends[0]);
        }
    }
    if (ends[0] < 0 || ends[1] < 0) {
        const int error = errno;
        dropLocked(ends[0]);
        dropLocked(ends[1]);
        setFault(out, WorkerFault::NotStarted, "cannot start the script worker: " + errorText(error), error);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    char* environment[] = {nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    int launcher = -1;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        drop(p, ends[1]);
        // It waits to be told to go on: its number is still its own.
        if (spawned == 0)
            launcher = keep(p, openPidfd(pid));
    }
    if (spawned != 0) {
        dropLocked(ends[0]);
        if (spawned == ENOENT)
            setFault(out, WorkerFault::Missing, "the script worker " + path + " is missing", spawned);
        else if (spawned == EACCES || spawned == ENOEXEC || spawned == EPERM)
            setFault(out, WorkerFault::NotExecutable,
                     "the script worker " + path + " cannot be run: " + errorText(spawned), spawned);
        else
            setFault(out, WorkerFault::NotStarted,
                     "cannot start the script worker " + path + ": " + errorText(spawned), spawned);
        return {};
    }
    if (launcher < 0) {
        const int error = errno;
        // Without a pidfd nothing is signalled: its socket closing ends it.
        dropLocked(ends[0]);
        setFault(out, WorkerFault::NotStarted,
                 "cannot start the script worker " + path + ": pidfd_open: " + errorText(error) +
                     " (Linux 5.4 or later is needed)",
                 error);
        return {};
    }
    const Clock::time_point deadline = Clock::now() + startWait;
    Worker w;
    w.socket = ends[0];
    bool foreign = false;
    bool closed = !sendRecord(w.socket, Go{});
    while (!foreign && !closed) {
        pollfd ready{w.socket, POLLIN, 0};
        if (waitFor(&ready, 1, deadline) <= 0)
            break;
        char packet[64];
        std::size_t got = 0;
        int fd = -1;
        pid_t sender = 0;
        const Received r = receiveKept(w.socket, packet, sizeof packet, got, fd, &sender);
        Greeting greeting;
        bool named = false;
        if (r == Received::Nothing)
            continue;
        if (r == Received::Packet && fd >= 0 && asRecord(packet, got, greetingMark, greeting)) {
            if (seen && greetingHolds(greeting, sender, fd, pid, file, named)) {
                const int off = 0;
                setsockopt(w.socket, SOL_SOCKET, SO_PASSCRED, &off, sizeof off);
                w.pid = greeting.pid;
                w.pidfd = fd;
                break;
            }
            // Refused: signalled only where its pidfd is the greeter's.
            if (named)
                killByPidfd(fd);
        }
        dropLocked(fd);
        closed = r == Received::Closed;
        foreign = !closed;
    }
    siginfo_t end{};
    const bool reaped = reapLauncher(launcher, foreign ? Clock::now() : deadline, end);
    dropLocked(launcher);
    if (w.pidfd >= 0) {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.pids.push_back(w.pid);
        p.silentKnown = false;
        return w;
    }
    dropLocked(w.socket);
    if (foreign)
        setFault(out, WorkerFault::Foreign, "the script worker " + path + " is not this library's");
    else if (closed)
        setFault(out, WorkerFault::NotStarted,
                 "the script worker " + path + " did not start" + (reaped ? " (" + describeEnd(end) + ")" : ""),
                 reaped ? end.si_status : 0);
    else {
        setFault(out, WorkerFault::Silent, silentMessage(path));
        std::lock_guard<std::mutex> lock(p.mutex);
        p.silentKnown = seen;
        p.silentFile = file;
        p.silentAt = Clock::now();
    }
    return {};
}

// What a run's worker answered, or how it failed to.
struct Answer {
    enum Kind { Reply, Fault, Closed, TimedOut, Stopped, Failed } kind = Failed;
    ScriptProtocol::Reply reply;
    ScriptProtocol::Fault fault;
    int fd = -1;
};

Answer awaitAnswer(const Worker& w, Clock::time_point deadline)
{
    Answer a;
    const Clock::time_point firstLook = Clock::now() + stateCheckEvery;
    for (;;) {
        pollfd fds[2] = {{w.socket, POLLIN, 0}, {w.pidfd, POLLIN, 0}};
        const Clock::time_point until = std::min(deadline, std::max(firstLook, Clock::now() + stateCheckEvery));
        const int ready = waitFor(fds, 2, until);
        if (ready < 0) {
            a.kind = Answer::Failed;
            return a;
        }
        if (fds[0].revents) {
            char packet[128];
            std::size_t got = 0;
            const Received r = receiveKept(w.socket, packet, sizeof packet, got, a.fd);
            if (r == Received::Nothing)
                continue;
            if (r == Received::Closed) {
                a.kind = Answer::Closed;
                return a;
            }
            if (r == Received::Packet && asRecord(packet, got, replyMark, a.reply)) {
                a.kind = Answer::Reply;
                return a;
            }
            if (r == Received::Packet && a.fd < 0 && asRecord(packet, got, faultMark, a.fault)) {
                a.kind = Answer::Fault;
                return a;
            }
            a.kind = Answer::Failed;
            return a;
        }
        if (fds[1].revents) {
            // Gone: whatever it sent before is read first.
            fds[0].revents = 0;
            if (poll(fds, 1, 0) > 0)
                continue;
            a.kind = Answer::Closed;
            return a;
        }
        if (stopped(w)) {
            a.kind = Answer::Stopped;
            return a;
        }
        if (Clock::now() >= deadline) {
            a.kind = Answer::TimedOut;
            return a;
        }
    }
}

std::size_t sectionBytes(const Section& section)
{
    std::size_t bytes = 0;
    for (const auto* group : {&section.S0, &section.S1, &section.S2, &section.S3})
        for (const oneRegion& r : *group)
            bytes = plus(bytes, sizeof(oneRegion) + r.vecPoint.size() * sizeof(onePoint) + r.strRegion.size() +
                                    r.strMaterial.size());
    return bytes;
}

// Writes the request's payload into the worker's request file, made the
// first time, or into a file of its own when it is large (the request file
// would keep its pages): the descriptor to pass with the request (-1 for
// none) and what it is. False when no file can be made or written.
bool requestPayload(Worker& w, const std::string& text, const Section& initial, ScriptProtocol::Request& request,
                    int& once)
{
    once = -1;
    const std::uint64_t bytes = 8 + text.size() + sectionPayloadBytes(initial);
    const bool alone = bytes > keptPayload;
    int fd = alone ? -1 : w.requestFile;
    if (fd < 0) {
        std::lock_guard<std::mutex> lock(pool().mutex);
        fd = keep(pool(), newPayloadFile());
    }
    if (fd < 0)
        return false;
    if (alone) {
        once = fd;
        request.file = RequestFile::Once;
    } else if (w.requestFile != fd) {
        w.requestFile = fd;
        w.requestFilePassed = false;
    }
    PayloadWriter out(fd);
    out.putText(text.data(), text.size());
    writeSection(out, initial);
    request.payloadBytes = out.size();
    if (!out.finish()) {
        dropLocked(alone ? once : w.requestFile);
        return false;
    }
    if (!alone && !w.requestFilePassed)
        request.file = RequestFile::Keep;
    return true;
}

// Reads a reply's payload: its message, then its result into sink. A reply
// holds a result exactly when the run succeeded or asked says so on failure.
bool readReply(const ScriptProtocol::Reply& reply, int fd, const LuaScriptLimits& limits, const Section& initial,
               RegionSink& sink, unsigned char asked, ScriptRunOutcome& out)
{
    const bool withResult = reply.status == 0 || (asked & resultOnFailure) != 0;
    if (reply.status < 0 || reply.status > 1 || reply.hasResult != (withResult ? 1 : 0) ||
        !payloadFile(fd, reply.payloadBytes))
        return false;
    PayloadReader in(fd, reply.payloadBytes);
    if (!in.getText(out.message, plus(limits.luaBytes, replySlack)) || out.message.size() != reply.messageBytes)
        return false;
    if (reply.hasResult) {
        std::size_t budget = plus(plus(limits.listBytes, sectionBytes(initial)), replySlack);
        if (!readSection(in, sink, budget))
            return false;
    }
    out.status = reply.status;
    out.luaPeak = static_cast<std::size_t>(reply.luaPeak);
    out.listBytes = static_cast<std::size_t>(reply.listBytes);
    out.resultArrived = reply.hasResult != 0;
    out.finishedAt = Clock::time_point(std::chrono::nanoseconds(reply.finishedAt));
    out.runPeakKb = reply.peakKb;
    return true;
}

void takeFault(const ScriptProtocol::Fault& fault, ScriptRunOutcome& out)
{
    const std::string ended = endedMessage;
    switch (fault.kind) {
    case RunFault::TimeLimit:
        timedOut(out);
        return;
    case RunFault::Signal:
        setFault(out, WorkerFault::Signalled, ended + " (killed by signal " + std::to_string(fault.detail) + ")",
                 fault.detail);
        return;
    case RunFault::Exit:
        setFault(out, WorkerFault::Exited, ended + " (exit status " + std::to_string(fault.detail) + ")",
                 fault.detail);
        return;
    case RunFault::Stopped:
        stoppedWorker(out);
        return;
    default:
        malformedReply(out);
        return;
    }
}

} // namespace

std::string scriptWorkerPath(std::string& error)
{
    const WorkerProgram& program = loaded();
    if (program.path.empty())
        error = program.why;
    return program.path;
}

ScriptRunOutcome runScriptInWorker(const std::string& text, const LuaScriptLimits& limits, const Section& initial,
                                   RegionSink& sink, unsigned char asked)
{
    ScriptRunOutcome out;
    out.workerPath = loaded().path;
    const bool timed = timeLimited(limits.seconds);
    for (bool again = true;;) {
        const Clock::time_point taking = Clock::now();
        Worker w = take();
        out.waited += Clock::now() - taking;
        const bool pooled = static_cast<bool>(w);
        if (!w) {
            w = startWorker(out);
            if (!w) {
                Pool& p = pool();
                {
                    std::lock_guard<std::mutex> lock(p.mutex);
                    --p.live;
                }
                p.changed.notify_one();
                return out;
            }
        }
        // Waiting for a worker is no part of the run's time.
        const Clock::time_point start = Clock::now();
        const Clock::time_point deadline =
            timed ? after(start, limits.seconds, handBackWait) : Clock::time_point::max();
        ScriptProtocol::Request request;
        request.asked = asked;
        request.luaBytes = limits.luaBytes;
        request.listBytes = limits.listBytes;
        request.instructions = limits.instructions;
        request.seconds = limits.seconds;
        int once = -1;
        if (!requestPayload(w, text, initial, request, once)) {
            const int error = errno;
            giveBack(w);
            setFault(out, WorkerFault::NotStarted, "cannot pass the run to the script worker: " + errorText(error),
                     error);
            return out;
        }
        const int passed = request.file == RequestFile::Once ? once
                           : request.file == RequestFile::Keep ? w.requestFile
                                                               : -1;
        const bool sent = sendRecord(w.socket, request, passed);
        dropLocked(once);
        w.requestFilePassed = w.requestFilePassed || (sent && request.file == RequestFile::Keep);
        Answer a;
        if (sent)
            a = awaitAnswer(w, deadline);
        else
            a.kind = Answer::Closed;
        // A worker that went while it waited for the run is replaced, once.
        if (a.kind == Answer::Closed && pooled && again) {
            endWorker(w, false);
            again = false;
            continue;
        }
        switch (a.kind) {
        case Answer::Reply: {
            // A reply file that comes with a reply is the runs' new one.
            if (a.fd >= 0) {
                dropLocked(w.replyFile);
                w.replyFile = a.fd;
            }
            const bool whole = w.replyFile >= 0 && readReply(a.reply, w.replyFile, limits, initial, sink, asked, out);
            if (!whole) {
                out = ScriptRunOutcome{};
                out.workerPath = loaded().path;
                malformedReply(out);
                endWorker(w, true);
                return out;
            }
            giveBack(w);
            return out;
        }
        case Answer::Fault:
            takeFault(a.fault, out);
            giveBack(w);
            return out;
        case Answer::Closed:
            setFault(out, WorkerFault::Vanished, endedMessage);
            endWorker(w, false);
            return out;
        case Answer::Stopped:
            stoppedWorker(out);
            endWorker(w, true);
            return out;
        case Answer::TimedOut:
            timedOut(out);
            endWorker(w, true);
            return out;
        default:
            dropLocked(a.fd);
            malformedReply(out);
            endWorker(w, true);
            return out;
        }
    }
}

ScriptRunOutcome runScriptInWorker(Section& result, const std::string& text, const LuaScriptLimits& limits)
{
    Section received;
    SectionSink sink(received);
    ScriptRunOutcome out = runScriptInWorker(text, limits, result, sink, resultOnFailure);
    if (out.resultArrived)
        result = std::move(received);
    return out;
}

void endIdleScriptWorkers()
{
    std::vector<Worker> ending;
    {
        std::lock_guard<std::mutex> lock(pool().mutex);
        ending.swap(pool().idle);
    }
    for (Worker& w : ending)
        endWorker(w, false);
}

std::vector<pid_t> scriptWorkerPids()
{
    std::lock_guard<std::mutex> lock(pool().mutex);
    return pool().pids;
}

std::size_t mostScriptWorkers()
{
    return loaded().most;
}

std::mutex& scriptWorkerPoolMutex()
{
    return pool().mutex;
}
