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
#include <linux/magic.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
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
// A descriptor of the pool, with the file it names: a host that closed it
// behind the library's back may have given its number to a file of its own.
struct Kept {
    int fd;
    dev_t device;
    ino_t inode;
};

struct Pool {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Worker> idle;
    std::vector<pid_t> pids;
    std::size_t live = 0;
    std::vector<Kept> descriptors;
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

// Keeps fd, just made; the lock held. Where it cannot be kept, it is
// closed: -1 with errno.
int keep(Pool& p, int fd)
{
    if (fd < 0)
        return fd;
    struct stat st {};
    fstat(fd, &st);
    try {
        p.descriptors.push_back(Kept{fd, st.st_dev, st.st_ino});
    } catch (const std::bad_alloc&) {
        close(fd);
        errno = ENOMEM;
        return -1;
    }
    return fd;
}

bool stillNames(int fd, const Kept& kept)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && st.st_dev == kept.device && st.st_ino == kept.inode;
}

std::vector<Kept>::iterator keptAt(Pool& p, int fd)
{
    return std::find_if(p.descriptors.begin(), p.descriptors.end(), [fd](const Kept& k) { return k.fd == fd; });
}

// Whether fd still names the file the pool kept under its number; the lock
// held.
bool ours(Pool& p, int fd)
{
    const auto at = keptAt(p, fd);
    return at != p.descriptors.end() && stillNames(fd, *at);
}

// Closes fd, where it still names the pool's file, and forgets it; the
// lock held. A number that another file took is the host's: it is only
// forgotten.
void drop(Pool& p, int& fd)
{
    if (fd < 0)
        return;
    const auto at = keptAt(p, fd);
    if (at != p.descriptors.end()) {
        if (stillNames(fd, *at))
            close(fd);
        p.descriptors.erase(at);
    }
    fd = -1;
}

void dropLocked(int& fd)
{
    std::lock_guard<std::mutex> lock(pool().mutex);
    drop(pool(), fd);
}

// Reads a packet without waiting; a descriptor that comes with it is kept.
// Short, with errno, where it could not be. With sender, the process that
// sent it where the socket passes credentials.
Received receiveKept(int socket, void* data, std::size_t room, std::size_t& got, int& fd, pid_t* sender = nullptr)
{
    std::lock_guard<std::mutex> lock(pool().mutex);
    const Received r = receivePacket(socket, data, room, got, fd, sender);
    const bool passed = fd >= 0;
    fd = keep(pool(), fd);
    return passed && fd < 0 ? Received::Short : r;
}

// A descriptor of the pool that a run holds for a while: dropped when it
// goes, whatever ends the run, unless it was handed on.
class Held {
public:
    explicit Held(int fd = -1) : fd_(fd) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { dropLocked(fd_); }
    int get() const { return fd_; }
    int* place() { return &fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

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
    for (const Kept& kept : parents.descriptors)
        if (stillNames(kept.fd, kept))
            close(kept.fd);
    currentPlace = 1 - currentPlace;
    current = new (poolPlaces[currentPlace]) Pool;
}

// ---- the worker's program, found once when the library is loaded ----

struct WorkerProgram {
    std::string path;
    // Why there is none: the message, and where a file could not be
    // resolved, its name and errno.
    std::string why;
    std::string whyCall;
    int whyError = 0;
    std::size_t most = 4;
};

// The path of the module holding this code: the loader's name for it, or
// the kernel's for the program itself, made absolute against the working
// folder the loader found it from.
std::string modulePath(WorkerProgram& program)
{
    static const char anchor = 0;
    Dl_info info;
    link_map* map = nullptr;
    if (!dladdr1(&anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) {
        program.why = "cannot find the script worker: the library's own file is unknown";
        return {};
    }
    const char* name = map->l_name && map->l_name[0] ? map->l_name : "/proc/self/exe";
    char* real = realpath(name, nullptr);
    if (!real) {
        program.whyError = errno;
        program.whyCall = name;
        program.why = std::string("cannot find the script worker: ") + name + ": " + errorText(program.whyError);
        return {};
    }
    std::string path = real;
    std::free(real);
    return path;
}

WorkerProgram locate()
{
    WorkerProgram program;
    const std::string module = modulePath(program);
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

// Ends a worker: killed through its pidfd where that is still the pool's,
// and its socket closed, which ends it in any case (its parent kills it
// when the socket hangs up, stopped or not, whoever may signal it); never
// waited for, being no child of this process.
void endWorker(Worker& w, bool kill)
{
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (kill && w.pidfd >= 0 && ours(p, w.pidfd))
            killByPidfd(w.pidfd);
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

// Whether every descriptor of an idle worker still names its file: a host
// that closed them behind the library's back has lost the worker.
bool whole(const Worker& w)
{
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    for (const int fd : {w.socket, w.pidfd, w.requestFile, w.replyFile})
        if (fd >= 0 && !ours(p, fd))
            return false;
    return true;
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
        if (whole(w) && poll(&socket, 1, 0) == 0 && !ended(w.pidfd) && !stopped(w))
            return w;
        endWorker(w, true);
    }
}

void giveBack(Worker& w)
{
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.idle.size() < mostIdle) {
            try {
                p.idle.push_back(w);
                w = Worker();
            } catch (const std::bad_alloc&) {
            }
        }
    }
    if (w)
        endWorker(w, false);
    else
        p.changed.notify_one();
}

// A run's hold on the pool: a worker checked out of it, or the place among
// the workers at once to start one in. Whatever ends the run, an exception
// too, gives the worker back or ends it, and frees the place.
class Checkout {
public:
    Checkout() : worker_(take()), pooled_(static_cast<bool>(worker_)) {}
    Checkout(const Checkout&) = delete;
    Checkout& operator=(const Checkout&) = delete;
    ~Checkout()
    {
        if (worker_)
            endWorker(worker_, true);
        else if (placed_)
            leave();
    }
    Worker& worker() { return worker_; }
    // It served runs before this one.
    bool pooled() const { return pooled_; }
    void giveBack()
    {
        placed_ = false;
        ::giveBack(worker_);
    }
    void end(bool kill)
    {
        placed_ = false;
        endWorker(worker_, kill);
    }

private:
    // The place, where no worker took it.
    void leave()
    {
        Pool& p = pool();
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            --p.live;
        }
        p.changed.notify_one();
    }

    Worker worker_;
    bool pooled_;
    bool placed_ = true;
};

void setFault(ScriptRunOutcome& out, WorkerFault fault, const std::string& message, int detail = 0,
              FaultCause cause = FaultCause::None, const std::string& call = std::string())
{
    out.status = 1;
    out.fault = fault;
    out.faultDetail = detail;
    out.cause = cause;
    out.faultCall = call;
    out.message = message;
}

// A fault whose cause is the errno of a call: "what: call: its words".
void callFault(ScriptRunOutcome& out, WorkerFault fault, const std::string& what, const std::string& call, int error)
{
    setFault(out, fault, what + ": " + call + ": " + errorText(error), error, FaultCause::Error, call);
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

std::string describeEnd(int code, int status)
{
    if (code == CLD_EXITED)
        return "exit status " + std::to_string(status);
    return "killed by signal " + std::to_string(status);
}

FaultCause endCause(int code)
{
    return code == CLD_EXITED ? FaultCause::ExitStatus : FaultCause::Signal;
}

std::string startFailure(const std::string& path)
{
    return "cannot start the script worker " + path;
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

// The process started, until it is reaped: killed and reaped whatever
// ends the start, an exception too.
class Launcher {
public:
    Launcher() = default;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    ~Launcher()
    {
        if (pidfd_.get() >= 0) {
            siginfo_t ignored;
            reapLauncher(pidfd_.get(), Clock::now(), ignored);
        }
    }
    int* place() { return pidfd_.place(); }
    // Reaps it by deadline: whether its end is known, and how.
    bool reap(Clock::time_point deadline, siginfo_t& info)
    {
        const bool known = reapLauncher(pidfd_.get(), deadline, info);
        dropLocked(*pidfd_.place());
        return known;
    }

private:
    Held pidfd_;
};

// Moves fd above the descriptors the worker's own take (0 to 3); the lock
// held.
int aboveWorkersOwn(Pool& p, int fd)
{
    if (fd > 3)
        return fd;
    const int moved = keep(p, fcntl(fd, F_DUPFD_CLOEXEC, 4));
    const int error = errno;
    drop(p, fd);
    errno = error;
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

// Whether the kernel lets this process have what its workers need: a pidfd
// (its own, kept in reserve: its number is freed for the launcher's), a
// wait on one (this process is no child of itself: ECHILD) and a signal
// through one (0). Asked before each start, so that nothing is started
// that could not be reaped or signalled: a filter may have come since.
bool pidfdsAllowed(ScriptRunOutcome& out, const std::string& path, int& reserve)
{
    int error = 0;
    const char* call = "pidfd_open";
    {
        std::lock_guard<std::mutex> lock(pool().mutex);
        reserve = keep(pool(), openPidfd(getpid()));
        error = errno;
    }
    if (reserve >= 0) {
        siginfo_t info{};
        call = "waitid";
        error = waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(reserve), &info, WEXITED | WNOHANG) != 0
                    ? errno
                    : 0;
        if (error == ECHILD) {
            call = "pidfd_send_signal";
            error = syscall(SYS_pidfd_send_signal, reserve, 0, nullptr, 0) == 0 ? 0 : errno;
        }
    }
    if (error == 0)
        return true;
    dropLocked(reserve);
    if (error == EMFILE || error == ENFILE || error == ENOMEM)
        callFault(out, WorkerFault::NotStarted, startFailure(path), call, error);
    else
        setFault(out, WorkerFault::Refused,
                 startFailure(path) + ": the kernel refuses " + call + ": " + errorText(error) +
                     " (Linux 5.4 or later is needed, without a filter that refuses it)",
                 error, FaultCause::Error, call);
    return false;
}

// ---- the greeting, checked against what the kernel says ----

// The text of one of the kernel's small files of /proc, read through a
// descriptor of the pool; false with errno where it cannot be.
bool procText(const std::string& path, std::string& text)
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(pool().mutex);
        fd = keep(pool(), open(path.c_str(), O_RDONLY | O_CLOEXEC));
    }
    if (fd < 0)
        return false;
    Held held(fd);
    text.clear();
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
    const int error = errno;
    dropLocked(*held.place());
    errno = error;
    return n == 0;
}

// How a greeting stands: whether it holds; whether its pidfd is the
// sender's, a process of this start, which may be ended; where it could not
// be checked for want of descriptors or memory, the call that failed and
// errno.
struct GreetingCheck {
    bool holds = false;
    bool named = false;
    std::string call;
    int error = 0;
};

// Notes in check a failure that is this process's want, not the greeter's.
void noteWant(GreetingCheck& check, const std::string& call, int error)
{
    if (check.call.empty() && (error == EMFILE || error == ENFILE || error == ENOMEM)) {
        check.call = call;
        check.error = error;
    }
}

// The process that pidfd names, as this process's fdinfo gives it; 0 where
// fd is no pidfd, -1 once that process is gone.
pid_t pidfdProcess(int pidfd, GreetingCheck& check)
{
    std::string info;
    const std::string path = "/proc/self/fdinfo/" + std::to_string(pidfd);
    if (!procText(path, info)) {
        noteWant(check, path, errno);
        return 0;
    }
    const std::size_t at = info.find("\nPid:");
    return at == std::string::npos ? 0 : static_cast<pid_t>(std::atoi(info.c_str() + at + 5));
}

// The parent of the process of pid, as its /proc/<pid>/stat gives it; 0
// where that cannot be read.
pid_t parentOf(pid_t pid, GreetingCheck& check)
{
    std::string stat;
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    if (!procText(path, stat)) {
        noteWant(check, path, errno);
        return 0;
    }
    // Its name, in parentheses, may hold anything: its state and parent
    // follow the last one.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size())
        return 0;
    return static_cast<pid_t>(std::atoi(stat.c_str() + close + 4));
}

// Whether the process of pid runs the worker's program (device and inode).
bool runsProgram(pid_t pid, const struct stat& program, GreetingCheck& check)
{
    struct stat exe {};
    const std::string path = "/proc/" + std::to_string(pid) + "/exe";
    if (stat(path.c_str(), &exe) != 0) {
        noteWant(check, path, errno);
        return false;
    }
    return exe.st_dev == program.st_dev && exe.st_ino == program.st_ino;
}

// Whether a greeting holds: its pidfd names the process that sent it
// (sender, as the kernel says: one that holds the end of the socket that
// only the process started was given), which gives its own number, runs the
// worker's program and is the child of the anchor, a child of the process
// started (alive and unreaped, so that its number is its own) that runs the
// worker's program too. So the worker is no child of the host, and has a
// parent that ends it when the host goes, and neither of those greets in
// its place. What /proc says of a process is read while its pidfd shows it
// alive, and looked at again after, so that the number named it
// throughout.
GreetingCheck checkGreeting(const Greeting& greeting, pid_t sender, int pidfd, pid_t started,
                            const struct stat& program)
{
    GreetingCheck check;
    check.named = sender > 0 && pidfdProcess(pidfd, check) == sender && !ended(pidfd);
    if (!check.named || greeting.version != version || greeting.pid != sender || sender == started ||
        !runsProgram(sender, program, check))
        return check;
    const pid_t anchor = parentOf(sender, check);
    if (anchor <= 0 || anchor == started || anchor == getpid())
        return check;
    int anchorPidfd = -1;
    {
        std::lock_guard<std::mutex> lock(pool().mutex);
        anchorPidfd = keep(pool(), openPidfd(anchor));
        if (anchorPidfd < 0)
            noteWant(check, "pidfd_open", errno);
    }
    Held held(anchorPidfd);
    // The worker, alive, still its child once the anchor's pidfd was made:
    // the number named the anchor then (a worker whose parent ends gets
    // another).
    check.holds = anchorPidfd >= 0 && parentOf(sender, check) == anchor && !ended(pidfd) &&
                  parentOf(anchor, check) == started && runsProgram(anchor, program, check) &&
                  !ended(anchorPidfd) && !ended(pidfd);
    return check;
}

// Whether /proc is of this process's own PID namespace, in which the kernel
// gives a greeting's sender, and in which the greeter's files are read; the
// fault, where it is not, in out.
bool ownProc(ScriptRunOutcome& out, const std::string& path)
{
    const char* const needed = " (the /proc of this process's PID namespace is needed)";
    struct statfs fs {};
    if (statfs("/proc", &fs) != 0 && errno != ENOENT && errno != ENOTDIR) {
        callFault(out, WorkerFault::NotStarted, startFailure(path), "/proc", errno);
        return false;
    }
    if (fs.f_type != PROC_SUPER_MAGIC) {
        setFault(out, WorkerFault::ProcMissing, startFailure(path) + ": /proc is missing" + needed);
        return false;
    }
    char self[32] = {};
    const ssize_t n = readlink("/proc/self", self, sizeof self - 1);
    if (n > 0 && std::strtol(self, nullptr, 10) == getpid())
        return true;
    // A /proc where this process is none has no /proc/self.
    if (n < 0 && errno != ENOENT) {
        callFault(out, WorkerFault::NotStarted, startFailure(path), "/proc/self", errno);
        return false;
    }
    setFault(out, WorkerFault::ProcForeign, startFailure(path) + ": /proc is another PID namespace's" + needed);
    return false;
}

// Starts a worker into w: the program is started with its end of a new
// socket as descriptor 3, descriptors 0 to 2 on /dev/null and nothing else
// open, no environment, every signal at its default and none blocked, in a
// process group of its own; once this holds its pidfd, it is told to go on,
// sets itself up, starts the worker's parent, which starts the worker, and
// ends; the worker greets with its own pidfd, or a process of them says
// what it could not set up. False, with the fault in out, when no worker
// started.
bool startWorker(ScriptRunOutcome& out, Worker& w)
{
    const WorkerProgram& program = loaded();
    out.workerPath = program.path;
    if (program.path.empty()) {
        setFault(out, WorkerFault::NotStarted, program.why, program.whyError,
                 program.whyError ? FaultCause::Error : FaultCause::None, program.whyCall);
        return false;
    }
    const std::string& path = program.path;
    Pool& p = pool();
    struct stat file {};
    const bool seen = stat(path.c_str(), &file) == 0;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (seen && p.silentKnown && sameFile(file, p.silentFile) && Clock::now() - p.silentAt < silentRemembered) {
            setFault(out, WorkerFault::Silent, silentMessage(path));
            return false;
        }
    }
    Held reserve;
    if (!ownProc(out, path) || !pidfdsAllowed(out, path, *reserve.place()))
        return false;
    int ends[2] = {-1, -1};
    {
        std::lock_guard<std::mutex> lock(p.mutex);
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
    Held ours(ends[0]);
    Held theirs(ends[1]);
    if (ours.get() < 0 || theirs.get() < 0) {
        callFault(out, WorkerFault::NotStarted, "cannot start the script worker", "socketpair", errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs.get(), 3);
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
    Launcher launcher;
    int error = 0;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        drop(p, *theirs.place());
        // It waits to be told to go on: its number is still its own. The
        // reserve gives its number up for its pidfd.
        drop(p, *reserve.place());
        if (spawned == 0) {
            *launcher.place() = keep(p, openPidfd(pid));
            error = errno;
        }
    }
    if (spawned != 0) {
        if (spawned == ENOENT)
            setFault(out, WorkerFault::Missing, "the script worker " + path + " is missing", spawned);
        else if (spawned == EACCES || spawned == ENOEXEC || spawned == EPERM)
            setFault(out, WorkerFault::NotExecutable,
                     "the script worker " + path + " cannot be run: " + errorText(spawned), spawned);
        else
            setFault(out, WorkerFault::NotStarted, startFailure(path) + ": " + errorText(spawned), spawned,
                     FaultCause::Error, "posix_spawn");
        return false;
    }
    if (*launcher.place() < 0) {
        // No pidfd after all (another thread of the host took the reserve's
        // number, or memory ran out). The process is still certainly this
        // one's child, being alive and waiting to go on, so its number is
        // its own: killed and reaped by it at once.
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
            ;
        callFault(out, WorkerFault::NotStarted, startFailure(path), "pidfd_open", error);
        return false;
    }
    const Clock::time_point deadline = Clock::now() + startWait;
    bool foreign = false;
    bool closed = !sendRecord(ours.get(), Go{});
    SetupFault setup;
    bool setupFailed = false;
    bool lacking = false;
    // A greeting this process lacked the descriptors or memory to check.
    GreetingCheck unchecked;
    Held greeted;
    Greeting greeting;
    while (!foreign && !closed) {
        pollfd ready{ours.get(), POLLIN, 0};
        if (waitFor(&ready, 1, deadline) <= 0)
            break;
        char packet[64];
        std::size_t got = 0;
        int fd = -1;
        pid_t sender = 0;
        const Received r = receiveKept(ours.get(), packet, sizeof packet, got, fd, &sender);
        error = errno;
        if (r == Received::Nothing)
            continue;
        if (r == Received::Packet && fd >= 0 && asRecord(packet, got, greetingMark, greeting)) {
            const GreetingCheck check = seen ? checkGreeting(greeting, sender, fd, pid, file) : GreetingCheck();
            if (check.holds) {
                const int off = 0;
                setsockopt(ours.get(), SOL_SOCKET, SO_PASSCRED, &off, sizeof off);
                *greeted.place() = fd;
                break;
            }
            // Refused: signalled only where its pidfd is the greeter's.
            if (check.named)
                killByPidfd(fd);
            if (!check.call.empty()) {
                unchecked = check;
                dropLocked(fd);
                break;
            }
        }
        dropLocked(fd);
        if (r == Received::Packet && fd < 0 && asRecord(packet, got, setupFaultMark, setup)) {
            setupFailed = true;
            break;
        }
        // This process lacked the descriptor that came with the greeting.
        if (r == Received::Short) {
            lacking = true;
            break;
        }
        closed = r == Received::Closed;
        foreign = !closed;
    }
    siginfo_t end{};
    // The process started waits to be ended once the worker has greeted; one
    // whose socket closed has ended or is ending.
    const bool reaped = launcher.reap(closed ? deadline : Clock::now(), end);
    if (greeted.get() >= 0) {
        w.socket = ours.release();
        w.pidfd = greeted.release();
        w.pid = greeting.pid;
        std::lock_guard<std::mutex> lock(p.mutex);
        p.pids.push_back(w.pid);
        p.silentKnown = false;
        return true;
    }
    if (setupFailed)
        callFault(out, WorkerFault::NotStarted, startFailure(path), facilityName(setup.facility), setup.error);
    else if (lacking)
        callFault(out, WorkerFault::NotStarted, startFailure(path), "recvmsg", error);
    else if (!unchecked.call.empty())
        callFault(out, WorkerFault::NotStarted, startFailure(path), unchecked.call, unchecked.error);
    else if (foreign) {
        // Where /proc has changed since the start, the greeting could not
        // be checked: that is the cause.
        if (ownProc(out, path))
            setFault(out, WorkerFault::Foreign, "the script worker " + path + " is not this library's");
    } else if (closed)
        setFault(out, WorkerFault::NotStarted,
                 "the script worker " + path + " did not start" +
                     (reaped ? " (" + describeEnd(end.si_code, end.si_status) + ")" : ""),
                 reaped ? end.si_status : 0, reaped ? endCause(end.si_code) : FaultCause::None);
    else {
        setFault(out, WorkerFault::Silent, silentMessage(path));
        std::lock_guard<std::mutex> lock(p.mutex);
        p.silentKnown = seen;
        p.silentFile = file;
        p.silentAt = Clock::now();
    }
    return false;
}

// What a run's worker answered, or how it failed to.
struct Answer {
    enum Kind { Reply, Fault, Closed, TimedOut, Stopped, Short, Failed } kind = Failed;
    ScriptProtocol::Reply reply;
    ScriptProtocol::Fault fault;
    int fd = -1;
    int error = 0;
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
            a.error = errno;
            if (r == Received::Nothing)
                continue;
            if (r == Received::Closed) {
                a.kind = Answer::Closed;
                return a;
            }
            if (r == Received::Short) {
                a.kind = Answer::Short;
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
                    int& once, const char*& call)
{
    once = -1;
    const std::uint64_t bytes = 8 + text.size() + sectionPayloadBytes(initial);
    const bool alone = bytes > keptPayload;
    int fd = alone ? -1 : w.requestFile;
    call = "memfd_create";
    if (fd < 0) {
        std::lock_guard<std::mutex> lock(pool().mutex);
        fd = keep(pool(), newPayloadFile());
    }
    if (fd < 0)
        return false;
    call = "pwrite";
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
        const int error = errno;
        dropLocked(alone ? once : w.requestFile);
        errno = error;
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

// What the worker said in place of a reply; false where it cannot serve
// another run.
bool takeFault(const ScriptProtocol::Fault& fault, const std::string& path, ScriptRunOutcome& out)
{
    const std::string ended = endedMessage;
    switch (fault.kind) {
    case RunFault::TimeLimit:
        timedOut(out);
        return true;
    case RunFault::Signal:
        setFault(out, WorkerFault::Signalled, ended + " (killed by signal " + std::to_string(fault.detail) + ")",
                 fault.detail, FaultCause::Signal);
        return true;
    case RunFault::Exit:
        setFault(out, WorkerFault::Exited, ended + " (exit status " + std::to_string(fault.detail) + ")",
                 fault.detail, FaultCause::ExitStatus);
        return true;
    case RunFault::Stopped:
        stoppedWorker(out);
        return true;
    case RunFault::NoRunProcess: {
        const std::string what = "the script worker " + path + " cannot start the process of its runs";
        const char* call = facilityName(fault.facility);
        if (call[0])
            callFault(out, WorkerFault::NotStarted, what, call, fault.detail);
        else
            setFault(out, WorkerFault::NotStarted,
                     what + " (" + describeEnd(fault.exited ? CLD_EXITED : CLD_KILLED, fault.detail) + ")",
                     fault.detail, endCause(fault.exited ? CLD_EXITED : CLD_KILLED));
        return false;
    }
    case RunFault::HostLimit:
        if (fault.facility != Facility::AddressSpace)
            break;
        setFault(out, WorkerFault::HostLimit,
                 "the host's limit of address space (" + megabytes(fault.limit) + ") is below the " +
                     megabytes(fault.needed) + " a run's process needs",
                 0, FaultCause::None, facilityName(fault.facility));
        out.hostLimit = fault.limit;
        out.runNeeds = fault.needed;
        return true;
    default:
        break;
    }
    malformedReply(out);
    return false;
}

// Whether a send failed because the peer had gone.
bool peerGone(int error)
{
    return error == EPIPE || error == ECONNRESET || error == ENOTCONN;
}

} // namespace

std::string megabytes(std::uint64_t bytes)
{
    return std::to_string((bytes + (std::uint64_t(1) << 20) - 1) >> 20) + " MB";
}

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
    const std::string& path = loaded().path;
    out.workerPath = path;
    const bool timed = timeLimited(limits.seconds);
    for (bool again = true;;) {
        const Clock::time_point taking = Clock::now();
        Checkout run;
        out.waited += Clock::now() - taking;
        Worker& w = run.worker();
        if (!w && !startWorker(out, w))
            return out;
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
        Held once;
        const char* call = "";
        if (!requestPayload(w, text, initial, request, *once.place(), call)) {
            const int error = errno;
            run.giveBack();
            setFault(out, WorkerFault::NotStarted, "cannot pass the run to the script worker: " + errorText(error),
                     error, FaultCause::Error, call);
            return out;
        }
        const int passed = request.file == RequestFile::Once ? once.get()
                           : request.file == RequestFile::Keep ? w.requestFile
                                                               : -1;
        const bool sent = sendRecord(w.socket, request, passed);
        const int sendError = errno;
        dropLocked(*once.place());
        w.requestFilePassed = w.requestFilePassed || (sent && request.file == RequestFile::Keep);
        // A worker that had gone before the run began (the request found no
        // one to take it) is replaced, once; one lost once it had the
        // request ends the call, which never runs the script again.
        if (!sent && peerGone(sendError) && run.pooled() && again) {
            run.end(false);
            again = false;
            continue;
        }
        Answer a;
        if (sent)
            a = awaitAnswer(w, deadline);
        else
            a.kind = Answer::Closed;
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
                out.workerPath = path;
                malformedReply(out);
                run.end(true);
                return out;
            }
            run.giveBack();
            return out;
        }
        case Answer::Fault:
            if (takeFault(a.fault, path, out))
                run.giveBack();
            else
                run.end(true);
            return out;
        case Answer::Closed:
            setFault(out, WorkerFault::Vanished, endedMessage);
            run.end(false);
            return out;
        case Answer::Stopped:
            stoppedWorker(out);
            run.end(true);
            return out;
        case Answer::TimedOut:
            timedOut(out);
            run.end(true);
            return out;
        case Answer::Short:
            // The reply's file is lost: the worker cannot serve another.
            callFault(out, WorkerFault::Unreceived, "cannot take the script worker's reply", "recvmsg", a.error);
            run.end(true);
            return out;
        default:
            dropLocked(a.fd);
            malformedReply(out);
            run.end(true);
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
