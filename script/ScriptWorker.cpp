#include "script/ScriptWorker.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptRecords.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace ScriptProtocol;

// Time a run has past its limit to stop by itself, answer and close its
// state before its worker is killed.
constexpr std::chrono::milliseconds killGrace{500};
// The longest a worker may take to start and greet when its run has no
// time limit.
constexpr std::chrono::seconds startWait{30};
// The longest an idle worker asked to end may take before it is killed.
constexpr std::chrono::seconds endWait{2};
// Idle workers kept at most; more end once their runs are over.
constexpr std::size_t mostIdle = 8;
// Room beyond a run's budgets for what a reply adds to them.
constexpr std::size_t replySlack = 4096;

const char* const timeLimitMessage = "script stopped: time limit exceeded";

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    explicit operator bool() const { return pid > 0; }
};

// Constant-initialised, so that it exists before any static constructor runs.
std::mutex poolMutex;
// The idle workers and the process they belong to: a forked child's copy
// names its parent's workers, which it leaves alone.
std::vector<Worker>* idleWorkers = nullptr;
pid_t poolOwner = 0;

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

// How the wait status of an ended worker reads.
std::string describeEnd(int status)
{
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    return "wait status " + std::to_string(status);
}

// Ends a worker and reaps it: killed at once, or asked to end (its socket
// closed, which it reads as the end; one that has ended is only reaped)
// and killed only when it takes too long. Returns how it ended, empty when
// something else reaped it.
std::string endWorker(Worker& w, bool kill)
{
    if (w.fd >= 0)
        close(w.fd);
    w.fd = -1;
    if (kill)
        ::kill(w.pid, SIGKILL);
    int status = 0;
    pid_t got = 0;
    const auto giveUp = Clock::now() + endWait;
    for (;;) {
        got = waitpid(w.pid, &status, kill ? 0 : WNOHANG);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 0)
            break;
        if (Clock::now() > giveUp) {
            ::kill(w.pid, SIGKILL);
            kill = true;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w.pid = -1;
    return got > 0 ? describeEnd(status) : std::string();
}

// An idle worker of this process, or none.
Worker takeIdle()
{
    for (;;) {
        Worker w;
        {
            std::lock_guard<std::mutex> lock(poolMutex);
            if (!idleWorkers)
                idleWorkers = new std::vector<Worker>;
            if (poolOwner != getpid()) {
                for (const Worker& inherited : *idleWorkers)
                    close(inherited.fd);
                idleWorkers->clear();
                poolOwner = getpid();
            }
            if (idleWorkers->empty())
                return w;
            w = idleWorkers->back();
            idleWorkers->pop_back();
        }
        // An idle worker writes nothing: one whose socket reads has gone.
        if (!scriptPeerGone(w.fd))
            return w;
        endWorker(w, false);
    }
}

void giveBack(Worker& w)
{
    {
        std::lock_guard<std::mutex> lock(poolMutex);
        if (poolOwner == getpid() && idleWorkers->size() < mostIdle) {
            idleWorkers->push_back(w);
            return;
        }
    }
    endWorker(w, false);
}

// Moves fd above the standard streams, which the worker's own take.
int aboveStandardStreams(int fd)
{
    if (fd > 2)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

// Starts a worker on one end of a new socket, its standard input, with
// nothing else of this process open in it (every descriptor from 3 on is
// closed, standard output leads nowhere), no signal blocked and a process
// group of its own (a terminal's interrupt is the caller's to handle), and
// waits for its greeting.
Worker startWorker(Clock::time_point deadline, std::string& error)
{
    const std::string path = scriptWorkerPath(error);
    if (path.empty())
        return {};
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = "cannot start the script worker: " + errorText(errno);
        return {};
    }
    ends[0] = aboveStandardStreams(ends[0]);
    ends[1] = aboveStandardStreams(ends[1]);
    if (ends[0] < 0 || ends[1] < 0) {
        error = "cannot start the script worker: " + errorText(errno);
        for (int fd : ends)
            if (fd >= 0)
                close(fd);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = -1;
    const int started = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[1]);
    if (started != 0) {
        close(ends[0]);
        error = "cannot start the script worker " + path + ": " + errorText(started);
        return {};
    }
    Worker w{pid, ends[0]};
    const auto now = Clock::now();
    ScriptChannel channel(w.fd, deadline - now < startWait ? deadline : now + startWait);
    std::uint32_t greeting = 0;
    std::uint32_t version = 0;
    if (channel.getValue(greeting) && channel.getValue(version) && greeting == ScriptProtocol::greeting &&
        version == ScriptProtocol::version)
        return w;
    if (channel.state() == ScriptChannel::State::TimedOut && Clock::now() >= deadline) {
        error = timeLimitMessage;
        endWorker(w, true);
        return {};
    }
    const bool answered = channel.ok();
    const std::string end = endWorker(w, channel.state() != ScriptChannel::State::Closed);
    error = "the script worker " + path + (answered ? " is not this library's" : " did not start") +
            (end.empty() ? std::string() : " (" + end + ")");
    return {};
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

// The run is lost with its worker: a channel that timed out is the time
// limit, one that closed a worker that died, anything else a worker that
// answered what it should not.
void loseWorker(Worker& w, const ScriptChannel& channel, ScriptRunOutcome& out)
{
    out.status = 1;
    switch (channel.state()) {
    case ScriptChannel::State::TimedOut:
        endWorker(w, true);
        out.message = timeLimitMessage;
        return;
    case ScriptChannel::State::Closed: {
        // It has ended: a signal now might reach another process that
        // took its number once something else reaped it.
        const std::string end = endWorker(w, false);
        out.message = "the script worker ended unexpectedly" + (end.empty() ? std::string() : " (" + end + ")");
        return;
    }
    default:
        endWorker(w, true);
        out.message = "the script worker gave a malformed reply";
        return;
    }
}

bool sendRequest(ScriptChannel& channel, const std::string& text, const LuaScriptLimits& limits,
                 const Section& initial, unsigned char asked)
{
    channel.putValue(requestMark);
    writeLimits(channel, limits);
    channel.putValue(asked);
    writeSection(channel, initial);
    channel.putText(text.data(), text.size());
    return channel.flush();
}

// What the path of the module holding this code is: the loader's name for
// it, or the kernel's for the program itself.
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

} // namespace

std::string scriptWorkerPath(std::string& error)
{
    static std::once_flag found;
    static std::string path;
    static std::string why;
    std::call_once(found, [] {
        const std::string module = modulePath(why);
        if (!module.empty())
            path = module.substr(0, module.rfind('/') + 1) + "spancore/spancore-script-worker";
    });
    if (path.empty())
        error = why;
    return path;
}

ScriptRunOutcome runScriptInWorker(const std::string& text, const LuaScriptLimits& limits, const Section& initial,
                                   RegionSink& sink, unsigned char asked)
{
    ScriptRunOutcome out;
    const auto start = Clock::now();
    const bool timed = timeLimited(limits.seconds);
    const Clock::time_point deadline =
        timed ? start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.seconds)) +
                    killGrace
              : Clock::time_point::max();
    Worker w = takeIdle();
    bool pooled = static_cast<bool>(w);
    std::unique_ptr<ScriptChannel> channel;
    std::int32_t status = 1;
    std::uint64_t peak = 0;
    std::uint64_t listBytes = 0;
    unsigned char hasResult = 0;
    bool whole = false;
    for (;;) {
        if (!w) {
            w = startWorker(deadline, out.message);
            if (!w)
                return out;
        }
        channel = std::make_unique<ScriptChannel>(w.fd, deadline);
        // The time the worker took to start is the run's.
        LuaScriptLimits given = limits;
        if (timed)
            given.seconds = std::max(0.0, limits.seconds - std::chrono::duration<double>(Clock::now() - start).count());
        whole = sendRequest(*channel, text, given, initial, asked) && channel->getValue(status) &&
                channel->getValue(peak) && channel->getValue(listBytes) &&
                channel->getText(out.message, plus(limits.luaBytes, replySlack)) && channel->getValue(hasResult);
        // A worker that went while it waited for the run (it had not begun
        // to answer) is replaced, once.
        if (whole || !pooled || channel->state() != ScriptChannel::State::Closed || channel->heard())
            break;
        endWorker(w, false);
        w = Worker();
        pooled = false;
    }
    if (whole && (status < 0 || status > 1 || hasResult > 1)) {
        channel->refuse();
        whole = false;
    }
    if (whole && hasResult) {
        std::size_t budget = plus(plus(limits.listBytes, sectionBytes(initial)), replySlack);
        whole = readSection(*channel, sink, budget);
    }
    if (!whole) {
        loseWorker(w, *channel, out);
        return out;
    }
    out.status = status;
    out.luaPeak = static_cast<std::size_t>(peak);
    out.listBytes = static_cast<std::size_t>(listBytes);
    out.resultArrived = hasResult != 0;
    // The answer stands; a worker that does not close its state in time is
    // not kept.
    unsigned char closed = 0;
    if (channel->getValue(closed) && closed == ScriptProtocol::closed)
        giveBack(w);
    else
        endWorker(w, channel->state() != ScriptChannel::State::Closed);
    return out;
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
        std::lock_guard<std::mutex> lock(poolMutex);
        if (idleWorkers && poolOwner == getpid())
            ending.swap(*idleWorkers);
    }
    for (Worker& w : ending)
        endWorker(w, false);
}

std::mutex& scriptWorkerPoolMutex()
{
    return poolMutex;
}
