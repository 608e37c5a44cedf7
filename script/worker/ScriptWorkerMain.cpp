// spancore-script-worker: runs the section scripts of the library that
// started it (script/ScriptWorker.h). The library starts it with its socket
// as descriptor 3 and 0 to 2 on /dev/null. The process started sets itself
// up, confines itself (script/ScriptConfinement.h), starts the worker's
// parent when the library says so and waits until the library, which has
// seen the worker greet, ends it, so that the worker is no child of the
// library's host (script/ScriptWorkerStart.h); the parent starts the worker
// and kills it when the library's socket hangs up, whatever state it is
// in, and whatever the host may still signal. What these processes cannot set up
// they say before they end. The worker greets with its pidfd and serves one
// request after another through the process of its runs, a child of its
// own, confined further, which runs each request in a fresh LuaSectionState
// (the random generator reset as a fresh process has it, os.clock counting
// from the run's start), sends its reply in a memory file, which the
// worker passes on, and readies the next run's state. The worker kills
// that process when a run outlives its deadline or the process stops, says
// so, and forks another; it ends when the library's socket hangs up, and
// the process of its runs with it.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/LuaBinding.h"
#include "script/LuaWatchdog.h"
#include "script/ScriptChannel.h"
#include "script/ScriptConfinement.h"
#include "script/ScriptPayload.h"
#include "script/ScriptRecords.h"
#include "script/ScriptWorkerStart.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace ScriptProtocol;

using WorkerStart::librarySocket;
using WorkerStart::setupFailed;
// Past a run's time limit: its process is killed half a second after it,
// or, once the script is over and its result on the way, shortly before the
// library gives up on the call a second after it.
constexpr std::chrono::milliseconds killGrace{500};
constexpr std::chrono::milliseconds handBackGrace{900};
// A run whose state held more than this ends its process rather than close
// the state: the kernel frees the memory sooner. A smaller one's process
// closes it, gives the memory back and takes the next run.
constexpr std::size_t keptAbove = std::size_t(64) << 20;
constexpr std::size_t trimAbove = std::size_t(16) << 20;
// The longest a run's process may take to close a run's state before the
// next run, whose time it would otherwise take.
constexpr std::chrono::seconds readyWait{2};
// Address space a run may take beyond what its process held before it and
// its budgets: the watchdog's stack, the allocator's own, the request.
constexpr std::uint64_t addressMargin = std::uint64_t(96) << 20;
// Room beyond the budgets for a reply's records and texts.
constexpr std::uint64_t replyMargin = std::uint64_t(1) << 20;
// Replies larger than this are announced before they are written.
constexpr std::uint64_t announcedReply = std::uint64_t(1) << 20;
// A reply's file that took more than this is not kept for the next.
constexpr std::uint64_t keptReply = std::uint64_t(32) << 20;

pid_t workerPid = 0;
int childSignals = -1;
std::uint64_t ownAddressSpace = 0;

std::uint64_t plus(std::uint64_t a, std::uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::uint64_t addressSpaceNow()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

Facility confinementStep(int step)
{
    switch (step) {
    case 1:
        return Facility::Limits;
    case 2:
        return Facility::Capabilities;
    case 3:
        return Facility::Privileges;
    default:
        return Facility::Filter;
    }
}

// In the process the library started: waits for it to say go on (by then it
// holds this process's pidfd), sets up what the worker and its runs keep,
// starts the worker's parent, which starts the worker, and waits to be
// ended; returns in the worker only.
void launch()
{
    WorkerStart::awaitGo();
    // Nothing of the host's working folder is held.
    if (chdir("/") != 0)
        setupFailed(librarySocket, Facility::Folder, errno);
    // A socket whose peer went gives an error, never SIGPIPE; a reply past
    // its file size gives an error, never SIGXFSZ. Each run's process waits
    // for nothing but its end; the worker hears its runs' stops through
    // SIGCHLD, blocked and read from a signalfd.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    if (sigprocmask(SIG_BLOCK, &child, nullptr) != 0 ||
        (childSignals = signalfd(-1, &child, SFD_CLOEXEC | SFD_NONBLOCK)) < 0)
        setupFailed(librarySocket, Facility::Signals, errno);
    // The address space the host's soft limit left: the worker sets its
    // runs' own, within the hard limit.
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || (space.rlim_cur = space.rlim_max, setrlimit(RLIMIT_AS, &space) != 0))
        setupFailed(librarySocket, Facility::Limits, errno);
    // What the runs would otherwise read from files: the time zone.
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // One arena: a run's watchdog thread reserves no address space of its own.
    mallopt(M_ARENA_MAX, 1);
    ownAddressSpace = addressSpaceNow();
    if (const int step = confineWorker())
        setupFailed(librarySocket, confinementStep(step), errno);
    WorkerStart::forkAnchor();
    // The anchor hears nothing of the runs.
    WorkerStart::forkWorker(childSignals);
}

void sendFault(RunFault kind, int detail)
{
    Fault fault;
    fault.kind = kind;
    fault.detail = detail;
    sendRecord(librarySocket, fault);
}

// The process of the worker's runs as the worker knows it.
struct RunProcess {
    pid_t pid = -1;
    int pidfd = -1;
    int socket = -1;
    bool ready = false;
    // Its address space when it said it was ready: the base of a run's bound.
    std::uint64_t addressSpace = 0;
    // It has the library's request file.
    bool hasRequests = false;
    explicit operator bool() const { return pidfd >= 0; }
};

// Why no process of runs is ready: what it, or the worker for it, could not
// set up, or, with no facility, how it ended.
struct NotReady {
    Facility facility = Facility::None;
    int detail = 0;
    bool exited = false;
};

// The library's request file, kept from the request that brought it.
int requests = -1;

// The run's process to its worker between runs, without a descriptor: it
// is ready for the next request.
struct Ready {
    std::uint32_t mark = readyMark;
    std::uint64_t addressSpace = 0;
};

// The address space the run's process holds: the worker's, and what its
// allocator has taken since (its files are not opened once confined).
std::uint64_t addressSpaceHeld()
{
    const struct mallinfo2 heap = mallinfo2();
    return plus(ownAddressSpace, plus(heap.arena, heap.hblkhd));
}

// Runs one request, whose payload is in the file payload, in state, which
// SectionG's result is bound to: sends its reply, written into reply;
// false when the process must end.
bool runOne(int socket, const Request& request, int payload, int reply, bool& replySent,
            std::unique_ptr<LuaSectionState>& state, Section& result, std::uint64_t& replyBytes)
{
    LuaScriptLimits limits;
    limits.luaBytes = static_cast<std::size_t>(request.luaBytes);
    limits.listBytes = static_cast<std::size_t>(request.listBytes);
    limits.instructions = request.instructions;
    limits.seconds = request.seconds;
    std::string text;
    {
        PayloadReader in(payload, request.payloadBytes);
        SectionSink sink(result);
        std::size_t budget = SIZE_MAX;
        if (!payloadFile(payload, request.payloadBytes) || !in.getText(text, SIZE_MAX) ||
            !readSection(in, sink, budget))
            return false;
    }
    const LuaScriptLimits defaults;
    if (limits.luaBytes != defaults.luaBytes || limits.listBytes != defaults.listBytes ||
        limits.instructions != defaults.instructions || !(limits.seconds == defaults.seconds)) {
        state.reset();
        state.reset(new LuaSectionState(result, limits));
    }
    if (reply < 0)
        return false;
    // math.random as a fresh process has it.
    srandom(1);
    const int status = state->run(text);
    const Clock::time_point finishedAt = Clock::now();
    Reply out;
    out.status = status;
    out.luaPeak = state->luaPeak();
    out.listBytes = state->listBytes();
    out.hasResult = status == 0 || (request.asked & resultOnFailure) ? 1 : 0;
    // A reply that takes a while to write is announced: its writing is no
    // part of the run's time. One that does not goes at once.
    const std::string_view head = state->messageHead();
    const std::string& tail = state->messageTail();
    out.messageBytes = head.size() + tail.size();
    if (out.messageBytes + (out.hasResult ? sectionPayloadBytes(result) : 0) > announcedReply)
        sendRecord(socket, Finished{});
    text = std::string();
    out.finishedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(finishedAt.time_since_epoch()).count();
    {
        PayloadWriter writer(reply);
        // The error text goes as it lies on the state's stack, uncopied.
        writer.putValue(out.messageBytes);
        writer.put(head.data(), head.size());
        writer.put(tail.data(), tail.size());
        if (out.hasResult)
            writeSection(writer, result, (request.asked & setPointsOnly) != 0);
        out.payloadBytes = writer.size();
        replyBytes = out.payloadBytes;
        if (!writer.finish())
            return false;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out.peakKb = static_cast<std::uint64_t>(usage.ru_maxrss);
    // The reply file goes with the first reply it holds.
    if (!sendRecord(socket, out, replySent ? -1 : reply))
        return false;
    replySent = true;
    return true;
}

// The process of the worker's runs: confines itself, then takes one
// request after another, each in a fresh state; the state for the next
// run, with the default limits that most runs ask for, is made while it
// waits for it.
[[noreturn]] void runProcess(int socket)
{
    // Ends with the worker. What it cannot set up it says before it ends,
    // in place of being ready.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0)
        setupFailed(socket, Facility::ParentDeath, errno);
    if (getppid() != workerPid)
        _exit(1);
    // A thread that cannot start fails as pthread_create does.
    if (!LuaWatchdog::start())
        setupFailed(socket, Facility::Thread, EAGAIN);
    // Its limits of address space and file size are the worker's to set for
    // each run.
    RunBounds bounds;
    bounds.fileSize = RLIM_INFINITY;
    if (const int step = confineRun(bounds))
        setupFailed(socket, confinementStep(step), errno);
    int reply = -1;
    bool replySent = false;
    std::uint64_t replyBytes = 0;
    // The library's request file as this process has it.
    int kept = -1;
    for (;;) {
        // The reply file is kept for the next, unless it grew large.
        if (reply < 0 || replyBytes > keptReply) {
            if (reply >= 0)
                close(reply);
            reply = newPayloadFile();
            if (reply < 0)
                setupFailed(socket, Facility::MemoryFile, errno);
            replySent = false;
        }
        Section result;
        std::unique_ptr<LuaSectionState> state;
        try {
            state.reset(new LuaSectionState(result, LuaScriptLimits()));
        } catch (const std::bad_alloc&) {
            setupFailed(socket, Facility::Memory, ENOMEM);
        }
        Ready ready;
        ready.addressSpace = addressSpaceHeld();
        if (!sendRecord(socket, ready))
            _exit(0);
        int payload = -1;
        Request request;
        if (!awaitRecord(socket, requestMark, request, payload))
            _exit(0);
        if (request.file == RequestFile::Keep && payload >= 0) {
            if (kept >= 0)
                close(kept);
            kept = payload;
        }
        const int from = request.file == RequestFile::Kept ? kept : payload;
        if (from < 0 || (request.file != RequestFile::Kept) != (payload >= 0) ||
            !runOne(socket, request, from, reply, replySent, state, result, replyBytes))
            _exit(0);
        if (request.file == RequestFile::Once)
            close(payload);
        const std::size_t held = state->luaPeak() + state->listBytes();
        if (held > keptAbove)
            _exit(0);
        state.reset();
        result = Section();
        if (held > trimAbove)
            malloc_trim(0);
    }
}

// Reaps the run's process, which has ended or been killed, and forgets it:
// how it ended.
siginfo_t dropRun(RunProcess& run)
{
    const siginfo_t info = WorkerStart::reap(run.pidfd);
    close(run.pidfd);
    close(run.socket);
    run = RunProcess();
    return info;
}

// Kills the run's process and reaps it: how it ended.
siginfo_t endRun(RunProcess& run)
{
    killByPidfd(run.pidfd);
    return dropRun(run);
}

// Whether the run's process was stopped, after the SIGCHLDs that said so
// are read.
bool runStopped(const RunProcess& run, int& signal)
{
    signalfd_siginfo seen;
    while (read(childSignals, &seen, sizeof seen) > 0)
        ;
    siginfo_t info{};
    if (!run || waitid(P_PIDFD, static_cast<id_t>(run.pidfd), &info, WSTOPPED | WNOHANG) != 0 || info.si_pid == 0)
        return false;
    signal = info.si_status;
    return true;
}

// Forks the process of the worker's runs; none, with why, when that fails.
RunProcess startRuns(NotReady& why)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        why = NotReady{Facility::Sockets, errno};
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Nothing of the worker's but its own end.
        const unsigned own = static_cast<unsigned>(ends[1]);
        if (own > 3)
            close_range(3, own - 1, 0);
        close_range(own + 1, ~0U, 0);
        runProcess(ends[1]);
    }
    const int error = errno;
    close(ends[1]);
    RunProcess run;
    run.pid = pid;
    run.pidfd = pid > 0 ? openPidfd(pid) : -1;
    run.socket = ends[0];
    if (!run) {
        why = NotReady{pid > 0 ? Facility::Pidfd : Facility::Fork, pid > 0 ? errno : error};
        close(ends[0]);
        // Its own child, unreaped, so the number is still the child's: it
        // ends once its socket has, and is reaped.
        siginfo_t info{};
        while (pid > 0 && waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED) != 0 && errno == EINTR)
            ;
        return {};
    }
    return run;
}

// Reads what the run's process sent between runs: its readiness, or what
// it could not set up.
void readReady(RunProcess& run, NotReady& why)
{
    char packet[64];
    std::size_t got = 0;
    int fd = -1;
    Ready ready;
    SetupFault setup;
    const Received r = receivePacket(run.socket, packet, sizeof packet, got, fd);
    if (r == Received::Nothing)
        return;
    if (fd >= 0)
        close(fd);
    if (r == Received::Packet && fd < 0 && asRecord(packet, got, readyMark, ready)) {
        run.ready = true;
        run.addressSpace = ready.addressSpace;
        return;
    }
    const siginfo_t info = endRun(run);
    if (r == Received::Packet && fd < 0 && asRecord(packet, got, setupFaultMark, setup))
        why = NotReady{setup.facility, setup.error};
    else
        why = NotReady{Facility::None, info.si_status, info.si_code == CLD_EXITED};
}

// The run's process ready for a request: the one there once it has closed
// its last run's state, or a new one; false, with why, when none gets
// ready.
bool awaitReady(RunProcess& run, NotReady& why)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!run)
            run = startRuns(why);
        const Clock::time_point deadline = Clock::now() + readyWait;
        while (run && !run.ready) {
            pollfd fds[2] = {{run.socket, POLLIN, 0}, {librarySocket, POLLRDHUP, 0}};
            if (waitFor(fds, 2, deadline) <= 0) {
                const siginfo_t info = endRun(run);
                why = NotReady{Facility::None, info.si_status, info.si_code == CLD_EXITED};
                break;
            }
            if (fds[1].revents)
                WorkerStart::leave(0);
            readReady(run, why);
        }
        if (run.ready)
            return true;
    }
    return false;
}

enum class Bound { Set, TooLow, Failed };

// Sets the bounds of the run's address space and reply for request. TooLow,
// with the fault to send, where the hard limit of address space is below
// what the run needs; Failed where its process has gone.
Bound bound(const RunProcess& run, const Request& request, [[maybe_unused]] Fault& fault)
{
    const std::uint64_t budgets = plus(request.luaBytes, request.listBytes);
    rlimit fileSize{};
    if (prlimit(run.pid, RLIMIT_FSIZE, nullptr, &fileSize) != 0)
        return Bound::Failed;
    // A reply holds at most the message and the lists, and SectionG's start.
    fileSize.rlim_cur = std::min<rlim_t>(plus(plus(budgets, request.payloadBytes), replyMargin), fileSize.rlim_max);
#if !defined(__SANITIZE_ADDRESS__)
    rlimit addressSpace{};
    if (prlimit(run.pid, RLIMIT_AS, nullptr, &addressSpace) != 0)
        return Bound::Failed;
    const std::uint64_t needed = plus(plus(plus(run.addressSpace, request.payloadBytes), budgets), addressMargin);
    if (addressSpace.rlim_max != RLIM_INFINITY && addressSpace.rlim_max < needed) {
        fault.kind = RunFault::HostLimit;
        fault.facility = Facility::AddressSpace;
        fault.needed = needed;
        fault.limit = addressSpace.rlim_max;
        return Bound::TooLow;
    }
    addressSpace.rlim_cur = needed;
    if (prlimit(run.pid, RLIMIT_AS, &addressSpace, nullptr) != 0)
        return Bound::Failed;
#endif
    return prlimit(run.pid, RLIMIT_FSIZE, &fileSize, nullptr) == 0 ? Bound::Set : Bound::Failed;
}

// Tells the library that no process of runs could be made, and why.
void sendNotReady(const NotReady& why)
{
    Fault fault;
    fault.kind = RunFault::NoRunProcess;
    fault.facility = why.facility;
    fault.detail = why.detail;
    fault.exited = why.exited ? 1 : 0;
    sendRecord(librarySocket, fault);
}

// Serves one request, watching the run until it replies, ends, stops or
// outlives its deadline, and tells the library which; false where no
// process of runs got ready for it.
bool serve(Request request, int payload, RunProcess& run)
{
    // The request file goes on to a process of runs that lacks it.
    if (request.file == RequestFile::Keep) {
        if (requests >= 0)
            close(requests);
        requests = payload;
        payload = -1;
        run.hasRequests = false;
    }
    NotReady why;
    Fault tooLow;
    const bool ready = awaitReady(run, why);
    const Bound bounds = ready ? bound(run, request, tooLow) : Bound::Failed;
    bool sent = bounds == Bound::Set;
    if (sent && request.file != RequestFile::Once) {
        request.file = run.hasRequests ? RequestFile::Kept : RequestFile::Keep;
        payload = run.hasRequests ? -1 : requests;
    }
    sent = sent && (payload >= 0 || request.file == RequestFile::Kept) && sendRecord(run.socket, request, payload);
    run.hasRequests = run.hasRequests || (sent && request.file == RequestFile::Keep);
    if (request.file == RequestFile::Once)
        close(payload);
    if (!ready) {
        sendNotReady(why);
        return false;
    }
    if (bounds == Bound::TooLow) {
        sendRecord(librarySocket, tooLow);
        return true;
    }
    // The run's time begins now, once the last run's state is closed.
    const Clock::time_point start = Clock::now();
    const bool timed = std::isfinite(request.seconds) && request.seconds < 1e9;
    const auto limit = [&](std::chrono::milliseconds grace) {
        return timed ? start +
                           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(request.seconds)) +
                           grace
                     : Clock::time_point::max();
    };
    if (!sent) {
        // It ended while it waited.
        const siginfo_t info = endRun(run);
        sendFault(info.si_code == CLD_EXITED ? RunFault::Exit : RunFault::Signal, info.si_status);
        return true;
    }
    run.ready = false;
    Clock::time_point deadline = limit(killGrace);
    bool finished = false;
    int fromRun = run.socket;
    for (;;) {
        pollfd fds[4] = {
            {librarySocket, POLLRDHUP, 0}, {fromRun, POLLIN, 0}, {run.pidfd, POLLIN, 0}, {childSignals, POLLIN, 0}};
        const int ready = waitFor(fds, 4, deadline);
        if (fds[0].revents)
            WorkerStart::leave(0);
        if (fds[1].revents) {
            char packet[128];
            std::size_t got = 0;
            int fd = -1;
            const Received r = receivePacket(fromRun, packet, sizeof packet, got, fd);
            Finished done;
            Reply reply;
            if (r == Received::Nothing)
                continue;
            if (r == Received::Packet && fd < 0 && !finished && asRecord(packet, got, finishedMark, done)) {
                finished = true;
                deadline = limit(handBackGrace);
                continue;
            }
            if (r == Received::Packet && asRecord(packet, got, replyMark, reply)) {
                sendRecord(librarySocket, reply, fd);
                if (fd >= 0)
                    close(fd);
                return true;
            }
            if (fd >= 0)
                close(fd);
            if (r != Received::Closed) {
                endRun(run);
                sendFault(RunFault::Malformed, 0);
                return true;
            }
            // Closed as it ended: its end says how.
            fromRun = -1;
            continue;
        }
        if (fds[2].revents) {
            const siginfo_t info = dropRun(run);
            sendFault(info.si_code == CLD_EXITED ? RunFault::Exit : RunFault::Signal, info.si_status);
            return true;
        }
        if (fds[3].revents) {
            int signal = 0;
            if (runStopped(run, signal)) {
                endRun(run);
                sendFault(RunFault::Stopped, signal);
                return true;
            }
            continue;
        }
        if (ready == 0 && Clock::now() >= deadline) {
            endRun(run);
            sendFault(RunFault::TimeLimit, 0);
            return true;
        }
    }
}

// The worker between runs: the run's process readies itself meanwhile; one
// that ends or stops while it waits is replaced, unless it never got
// ready: then a new one is tried when a request comes, which says why
// where it fails again, rather than one after another meanwhile.
void serveAll()
{
    NotReady why;
    RunProcess run = startRuns(why);
    bool failing = !run;
    for (;;) {
        std::vector<pollfd> fds = {{librarySocket, POLLIN, 0}, {childSignals, POLLIN, 0}};
        if (run) {
            fds.push_back({run.pidfd, POLLIN, 0});
            if (!run.ready)
                fds.push_back({run.socket, POLLIN, 0});
        }
        if (waitFor(fds.data(), fds.size(), Clock::time_point::max()) < 0)
            WorkerStart::leave(2);
        const bool wasReady = run.ready;
        int signal = 0;
        if (fds[1].revents && runStopped(run, signal))
            endRun(run);
        if (run && fds.size() > 2 && fds[2].revents) {
            dropRun(run);
        } else if (run && fds.size() > 3 && fds[3].revents) {
            readReady(run, why);
        }
        failing = failing || (!run && !wasReady);
        if (!run && !failing)
            failing = !(run = startRuns(why));
        if (!fds[0].revents)
            continue;
        char packet[128];
        std::size_t got = 0;
        int payload = -1;
        const Received r = receivePacket(librarySocket, packet, sizeof packet, got, payload);
        Request record;
        if (r == Received::Nothing)
            continue;
        if (r == Received::Closed || peerHungUp(librarySocket))
            WorkerStart::leave(0);
        if (r != Received::Packet || !asRecord(packet, got, requestMark, record) ||
            (record.file != RequestFile::Kept) != (payload >= 0) || (record.file == RequestFile::Kept && requests < 0))
            WorkerStart::leave(2);
        failing = !serve(record, payload, run);
    }
}

} // namespace

int main()
{
    launch();
    workerPid = getpid();
    WorkerStart::greet();
    serveAll();
}
