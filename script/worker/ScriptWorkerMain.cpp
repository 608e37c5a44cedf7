// spancore-script-worker: runs the section scripts of the library that
// started it (script/ScriptWorker.h). The library starts it with its socket
// as descriptor 3 and 0 to 2 on /dev/null. The process started sets itself
// up, confines itself (script/ScriptConfinement.h), starts the worker when
// the library says so and ends at once, so that the worker is no child of
// the library's host. The worker greets with its pidfd and serves one
// request after another: each run is a process it forks, which confines
// itself further, runs one LuaSectionState and sends its reply in a sealed
// memory file, which the worker passes on. The worker kills a run's
// process that outlives its deadline or stops, and says so; it ends when
// the library's socket hangs up, killing the run it has.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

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

namespace {

using Clock = std::chrono::steady_clock;
using namespace ScriptProtocol;

constexpr int librarySocket = 3;
// Past a run's time limit: its process is killed half a second after it,
// or, once the script is over and its result on the way, shortly before the
// library gives up on the call a second after it.
constexpr std::chrono::milliseconds killGrace{500};
constexpr std::chrono::milliseconds handBackGrace{900};
// The longest a run's process may take to end after its reply.
constexpr std::chrono::seconds endWait{1};
// Address space a run's process may take beyond the worker's own and its
// budgets: the watchdog's stack, the allocator's own, the request.
constexpr std::uint64_t addressMargin = std::uint64_t(96) << 20;
// Room beyond the budgets for a reply's records and texts.
constexpr std::uint64_t replyMargin = std::uint64_t(1) << 20;

// Exit statuses of the process the library started, when it cannot set up.
enum StartFailure { NoGo = 64, NoSignals = 65, Confinement = 70, NoFork = 80 };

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

// In the process the library started: waits for it to say go on (by then it
// holds this process's pidfd), sets up what the worker and its runs keep,
// and starts the worker; returns in the worker only.
void launch()
{
    pollfd go{librarySocket, POLLIN, 0};
    char packet[16];
    std::size_t got = 0;
    int fd = -1;
    Go record;
    if (waitFor(&go, 1, Clock::time_point::max()) <= 0 ||
        receivePacket(librarySocket, packet, sizeof packet, got, fd) != Received::Packet || fd >= 0 ||
        !asRecord(packet, got, goMark, record))
        _exit(NoGo);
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
        _exit(NoSignals);
    // What the runs would otherwise read from files: the time zone.
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // One arena: a run's watchdog thread reserves no address space of its own.
    mallopt(M_ARENA_MAX, 1);
    ownAddressSpace = addressSpaceNow();
    if (const int step = confineWorker())
        _exit(Confinement + step);
    const pid_t pid = fork();
    if (pid < 0)
        _exit(NoFork);
    if (pid > 0)
        _exit(0);
    // No terminal's signals reach it.
    setsid();
}

void sendFault(RunFault kind, int detail)
{
    Fault fault;
    fault.kind = kind;
    fault.detail = detail;
    sendRecord(librarySocket, fault);
}

// The run's process: takes the request, confines itself and runs it, then
// ends without closing the state (its memory goes with the process).
[[noreturn]] void runProcess(const Request& request, int payload, int socket)
{
    // Ends with the worker.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0 || getppid() != workerPid)
        _exit(1);
    LuaScriptLimits limits;
    limits.luaBytes = static_cast<std::size_t>(request.luaBytes);
    limits.listBytes = static_cast<std::size_t>(request.listBytes);
    limits.instructions = request.instructions;
    limits.seconds = request.seconds;
    Section result;
    std::string text;
    {
        const MappedPayload mapped(payload, request.payloadBytes);
        PayloadReader in(mapped.data(), mapped.size());
        SectionSink sink(result);
        std::size_t budget = SIZE_MAX;
        if (!mapped.mapped() || !in.getText(text, SIZE_MAX) || !readSection(in, sink, budget))
            _exit(2);
    }
    close(payload);
    LuaSectionState state(result, limits);
    const int reply = newPayloadFile();
    if (reply < 0 || !LuaWatchdog::start())
        _exit(3);
    RunBounds bounds;
    const std::uint64_t budgets = plus(request.luaBytes, request.listBytes);
#if !defined(__SANITIZE_ADDRESS__)
    bounds.addressSpace = plus(plus(plus(ownAddressSpace, request.payloadBytes), budgets), addressMargin);
#endif
    bounds.fileSize = plus(plus(budgets, sectionPayloadBytes(result)), replyMargin);
    if (confineRun(bounds) != 0)
        _exit(4);
    const int status = state.run(text);
    const Clock::time_point finishedAt = Clock::now();
    sendRecord(socket, Finished{});
    text = std::string();
    Reply out;
    out.status = status;
    out.luaPeak = state.luaPeak();
    out.listBytes = state.listBytes();
    out.hasResult = status == 0 || (request.asked & resultOnFailure) ? 1 : 0;
    out.finishedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(finishedAt.time_since_epoch()).count();
    {
        PayloadWriter writer(reply);
        // The error text goes as it lies on the state's stack, uncopied.
        const std::string_view head = state.messageHead();
        const std::string& tail = state.messageTail();
        out.messageBytes = head.size() + tail.size();
        writer.putValue(out.messageBytes);
        writer.put(head.data(), head.size());
        writer.put(tail.data(), tail.size());
        if (out.hasResult)
            writeSection(writer, result, (request.asked & setPointsOnly) != 0);
        out.payloadBytes = writer.size();
        if (!writer.finish() || !sealPayload(reply))
            _exit(5);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out.peakKb = static_cast<std::uint64_t>(usage.ru_maxrss);
    _exit(sendRecord(socket, out, reply) ? 0 : 6);
}

void killRun(int pidfd)
{
    killByPidfd(pidfd);
}

siginfo_t reap(int pidfd)
{
    siginfo_t info{};
    while (waitid(P_PIDFD, static_cast<id_t>(pidfd), &info, WEXITED) != 0 && errno == EINTR)
        ;
    return info;
}

bool libraryGone()
{
    return peerHungUp(librarySocket);
}

// The run's process once its reply is on its way: it ends by itself, or is
// killed.
void awaitEnd(int run)
{
    pollfd ended{run, POLLIN, 0};
    if (waitFor(&ended, 1, Clock::now() + endWait) <= 0)
        killRun(run);
    reap(run);
}

// Serves one request: forks its process and watches it until it replies,
// ends, stops or outlives its deadline, and tells the library which.
void serve(const Request& request, int payload)
{
    const Clock::time_point start = Clock::now();
    const bool timed = std::isfinite(request.seconds) && request.seconds < 1e9;
    const auto limit = [&](std::chrono::milliseconds grace) {
        return timed ? start +
                           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(request.seconds)) +
                           grace
                     : Clock::time_point::max();
    };
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        close(payload);
        sendFault(RunFault::Exit, 127);
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(librarySocket);
        close(ends[0]);
        close(childSignals);
        runProcess(request, payload, ends[1]);
    }
    close(ends[1]);
    close(payload);
    const int run = pid > 0 ? openPidfd(pid) : -1;
    if (run < 0) {
        close(ends[0]);
        sendFault(RunFault::Exit, 127);
        return;
    }
    Clock::time_point deadline = limit(killGrace);
    bool finished = false;
    int fromRun = ends[0];
    for (;;) {
        pollfd fds[4] = {{librarySocket, POLLRDHUP, 0}, {fromRun, POLLIN, 0}, {run, POLLIN, 0}, {childSignals, POLLIN, 0}};
        const int ready = waitFor(fds, 4, deadline);
        if (fds[0].revents) {
            killRun(run);
            _exit(0);
        }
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
            if (r == Received::Packet && fd >= 0 && asRecord(packet, got, replyMark, reply)) {
                sendRecord(librarySocket, reply, fd);
                close(fd);
                break;
            }
            if (fd >= 0)
                close(fd);
            if (r != Received::Closed) {
                killRun(run);
                reap(run);
                sendFault(RunFault::Malformed, 0);
                close(ends[0]);
                close(run);
                return;
            }
            // Closed as it ended: its end says how.
            fromRun = -1;
            continue;
        }
        if (fds[2].revents) {
            const siginfo_t info = reap(run);
            sendFault(info.si_code == CLD_EXITED ? RunFault::Exit : RunFault::Signal, info.si_status);
            close(ends[0]);
            close(run);
            return;
        }
        if (fds[3].revents) {
            signalfd_siginfo seen;
            while (read(childSignals, &seen, sizeof seen) > 0)
                ;
            siginfo_t info{};
            if (waitid(P_PIDFD, static_cast<id_t>(run), &info, WSTOPPED | WNOHANG) == 0 && info.si_pid != 0) {
                killRun(run);
                reap(run);
                sendFault(RunFault::Stopped, info.si_status);
                close(ends[0]);
                close(run);
                return;
            }
            continue;
        }
        if (ready == 0 && Clock::now() >= deadline) {
            killRun(run);
            reap(run);
            sendFault(RunFault::TimeLimit, 0);
            close(ends[0]);
            close(run);
            return;
        }
    }
    awaitEnd(run);
    close(ends[0]);
    close(run);
}

} // namespace

int main()
{
    launch();
    workerPid = getpid();
    Greeting greeting;
    greeting.pid = workerPid;
    const int self = openPidfd(workerPid);
    if (self < 0 || !sendRecord(librarySocket, greeting, self))
        _exit(1);
    close(self);
    for (;;) {
        pollfd request{librarySocket, POLLIN, 0};
        if (waitFor(&request, 1, Clock::time_point::max()) <= 0)
            _exit(2);
        char packet[128];
        std::size_t got = 0;
        int payload = -1;
        const Received r = receivePacket(librarySocket, packet, sizeof packet, got, payload);
        Request record;
        if (r == Received::Nothing)
            continue;
        if (r == Received::Closed || libraryGone())
            _exit(0);
        if (r != Received::Packet || payload < 0 || !asRecord(packet, got, requestMark, record))
            _exit(2);
        serve(record, payload);
        if (libraryGone())
            _exit(0);
    }
}
