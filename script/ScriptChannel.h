#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <poll.h>
#include <sys/types.h>

// The sockets between the library and a script worker, and between a worker
// and the process of one run: SOCK_SEQPACKET, so that a packet arrives whole
// or not at all, each packet one record of the protocol below in the
// machine's own layout (both ends are built together and check it in the
// greeting), with at most one descriptor passed along: the memory file
// that holds the bytes of a request or a reply (ScriptPayload.h), or
// the worker's pidfd. Nothing here waits: a reader polls with its deadline
// first (waitFor).

namespace ScriptProtocol {

constexpr std::uint32_t greetingMark = 0x53505357; // the worker is ready
constexpr std::uint32_t version = 3;
constexpr std::uint32_t goMark = 0x5350474f;       // to the process started: start the worker
constexpr std::uint32_t requestMark = 0x53505251;  // a run
constexpr std::uint32_t finishedMark = 0x53504644; // the script is over: the hand-back begins
constexpr std::uint32_t replyMark = 0x53505250;    // what the run gave
constexpr std::uint32_t faultMark = 0x53504654;    // the run's process failed
constexpr std::uint32_t readyMark = 0x53505244;    // the run's process is ready for a request
constexpr std::uint32_t setupFaultMark = 0x53505346; // a process of the worker could not set up

// What a process of the worker could not have: the call that failed, or
// the limit that is too low.
enum class Facility : std::uint32_t {
    None = 0,
    Folder,       // chdir
    Signals,      // signalfd
    Limits,       // setrlimit
    Capabilities, // capset
    Privileges,   // prctl
    Filter,       // seccomp
    Fork,         // fork
    Sockets,      // socketpair
    Pidfd,        // pidfd_open
    ParentDeath,  // prctl(PR_SET_PDEATHSIG)
    Thread,       // pthread_create
    MemoryFile,   // memfd_create
    Memory,       // malloc
    AddressSpace, // RLIMIT_AS
};

// Its name as the system names it; "" for one this build does not know.
const char* facilityName(Facility facility);

// A process of the worker to the library (before it greets), or the
// process of its runs to the worker (before it is ready), without a
// descriptor, as it ends: what it could not set up, and errno.
struct SetupFault {
    std::uint32_t mark = setupFaultMark;
    Facility facility = Facility::None;
    std::int32_t error = 0;
};

// The worker to the library, with the worker's pidfd.
struct Greeting {
    std::uint32_t mark = greetingMark;
    std::uint32_t version = ScriptProtocol::version;
    std::int32_t pid = 0;
};

struct Go {
    std::uint32_t mark = goMark;
};

// What the descriptor that comes with a request is.
enum class RequestFile : unsigned char {
    Kept = 0,   // none: the payload is in the request file passed before
    Keep = 1,   // the request file, for this request and those after it
    Once = 2,   // a file for this request alone
};

// The library to the worker, and the worker on to the process of its runs:
// the text and then the section "SectionG" starts as, in the memory file
// the descriptor says. Files are passed as seldom as may be: the kernel
// bounds the descriptors in flight by the sender's limit of open files,
// counted over all the processes of its user.
struct Request {
    std::uint32_t mark = requestMark;
    RequestFile file = RequestFile::Kept;
    unsigned char asked = 0;
    std::uint64_t luaBytes = 0;
    std::uint64_t listBytes = 0;
    std::int64_t instructions = 0;
    double seconds = 0.0;
    std::uint64_t payloadBytes = 0;
};

// The run's process to its worker, without a descriptor, before it writes a
// large reply: the script is over.
struct Finished {
    std::uint32_t mark = finishedMark;
};

// The run's process to its worker, and the worker on to the library: the
// message and then, with hasResult, the regions, in the reply file of the
// run's process, which comes with the first reply it holds and is kept for
// those after it.
struct Reply {
    std::uint32_t mark = replyMark;
    std::int32_t status = 1;
    std::uint64_t luaPeak = 0;
    std::uint64_t listBytes = 0;
    std::uint64_t messageBytes = 0;
    unsigned char hasResult = 0;
    std::uint64_t payloadBytes = 0;
    // When the script was over, on the steady clock (nanoseconds), which
    // every process of the machine shares.
    std::int64_t finishedAt = 0;
    // The run's process's peak resident size in kB.
    std::uint64_t peakKb = 0;
};

// How the process of a run failed to reply.
enum class RunFault : std::uint32_t {
    TimeLimit = 1, // killed at its deadline
    Signal,        // ended by signal detail
    Exit,          // ended with exit status detail
    Stopped,       // stopped by a signal, then killed
    Malformed,     // sent what the protocol does not hold, then killed
    NoRunProcess,  // none could be made: facility and errno detail, or, with none, it ended as exited says
    HostLimit,     // the worker's hard limit of address space (facility) is below what the run needs
};

// The worker to the library in place of a reply.
struct Fault {
    std::uint32_t mark = faultMark;
    RunFault kind = RunFault::Malformed;
    std::int32_t detail = 0;
    Facility facility = Facility::None;
    // With NoRunProcess and no facility: 1 where the process exited with
    // status detail, 0 where signal detail killed it.
    std::uint32_t exited = 0;
    // With HostLimit, in bytes.
    std::uint64_t needed = 0;
    std::uint64_t limit = 0;
};

} // namespace ScriptProtocol

// Sends one packet, with fd passed along when it is not -1. False when the
// peer has gone or the socket failed (errno says which); never SIGPIPE.
bool sendPacket(int socket, const void* data, std::size_t n, int fd = -1);

template <class Record>
bool sendRecord(int socket, const Record& record, int fd = -1)
{
    return sendPacket(socket, &record, sizeof record, fd);
}

// Short: the receiver lacked descriptors for what came with the packet
// (the kernel cut the control message short), which is lost.
enum class Received { Packet, Nothing, Closed, Failed, Short };

// Reads one packet without waiting into data (room bytes), its length in
// got and the descriptor that came with it (close-on-exec) in fd, -1 when
// none. A packet longer than room or with more than one descriptor Failed,
// its descriptors closed. With sender, the id of the process that sent it,
// as the kernel gives it where socket passes credentials (SO_PASSCRED), 0
// where it does not.
Received receivePacket(int socket, void* data, std::size_t room, std::size_t& got, int& fd, pid_t* sender = nullptr);

// The record of packet bytes data (got of them) when it is one of type
// Record with its mark.
template <class Record>
bool asRecord(const void* data, std::size_t got, std::uint32_t mark, Record& record)
{
    if (got != sizeof record)
        return false;
    std::memcpy(&record, data, sizeof record);
    return record.mark == mark;
}

// Waits for the next packet on socket, however long it takes, as a Record
// with its mark, and the descriptor that came with it (-1 for none); false
// when the socket closed or failed or the packet is another.
template <class Record>
bool awaitRecord(int socket, std::uint32_t mark, Record& record, int& fd);

// Waits until one of the descriptors is ready for what it asks or the
// deadline has passed (time_point::max(): no deadline); poll's count, 0 at
// the deadline, -1 when poll failed. Interrupted waits go on.
int waitFor(pollfd* fds, std::size_t count, std::chrono::steady_clock::time_point deadline);

// Whether the other end of the socket has hung up.
bool peerHungUp(int socket);

template <class Record>
bool awaitRecord(int socket, std::uint32_t mark, Record& record, int& fd)
{
    for (;;) {
        pollfd ready{socket, POLLIN, 0};
        char packet[sizeof(Record) + 1];
        std::size_t got = 0;
        if (waitFor(&ready, 1, std::chrono::steady_clock::time_point::max()) <= 0)
            return false;
        const Received r = receivePacket(socket, packet, sizeof packet, got, fd);
        if (r != Received::Nothing)
            return r == Received::Packet && asRecord(packet, got, mark, record);
    }
}

// The process of pid as a pidfd (close-on-exec), through which it is
// signalled and waited for even once its number names another; -1 with
// errno.
int openPidfd(pid_t pid);
// Kills the process of pidfd, and never another.
void killByPidfd(int pidfd);
