/*
 * Moves one packet at a time, with at most one descriptor attached, across a Unix socket and
 * reports how the attempt ended. Receiving never blocks, so a reader calls waitFor before
 * receivePacket and polls again on Nothing. Descriptors that arrive but are not handed to the
 * caller are closed on the spot. The other functions tell whether a peer is gone, name a failed
 * setup step, and open or kill a process through a pidfd.
 */
#include "script/ScriptChannel.h"

#include <cerrno>
#include <climits>

#include <csignal>

#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

bool sendPacket(int socket, const void* data, std::size_t n, int fd)
{
    iovec part{const_cast<void*>(data), n};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        message.msg_control = control;
        // Must be set before CMSG_FIRSTHDR, which gives null when msg_controllen has no room for a
        // header.
        message.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
    }
    for (;;) {
        const ssize_t sent = sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent >= 0)
            return static_cast<std::size_t>(sent) == n;
        if (errno != EINTR)
            return false;
    }
}

Received receivePacket(int socket, void* data, std::size_t room, std::size_t& got, int& fd, pid_t* sender)
{
    got = 0;
    fd = -1;
    if (sender)
        *sender = 0;
    iovec part{data, room};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // Room for more descriptors than one, so that extra ones are closed
    // rather than left to the kernel's truncation, and for credentials,
    // which come first.
    constexpr int roomFor = 4;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(roomFor * sizeof(int))];
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n = -1;
    do
        n = recvmsg(socket, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    while (n < 0 && errno == EINTR);
    // ECONNRESET means that the peer closed with packets of ours still unread, so it counts as an
    // ordinary close.
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? Received::Nothing
               : errno == ECONNRESET                   ? Received::Closed
                                                       : Received::Failed;
    int passed = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS && sender &&
            c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
            ucred credentials;
            std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
            *sender = credentials.pid;
        }
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        // cmsg_len covers the header and the data: with a 16-byte header, 24 gives (24 - 16) / 4 =
        // 2 descriptors.
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int one = -1;
            std::memcpy(&one, CMSG_DATA(c) + i * sizeof(int), sizeof one);
            if (passed++ == 0)
                fd = one;
            else
                close(one);
        }
    }
    const bool cut = (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0;
    // A read of 0 bytes is how the socket reports its end; an empty packet without a descriptor
    // looks the same and also gives Closed.
    if (n == 0 && passed == 0 && !cut)
        return Received::Closed;
    // The kernel fills the room given before it cuts what does not fit (at
    // least roomFor descriptors, with credentials or without); it cuts short
    // of that only where this process has no descriptor left.
    if ((message.msg_flags & MSG_CTRUNC) && passed < roomFor) {
        if (fd >= 0)
            close(fd);
        fd = -1;
        errno = EMFILE;
        return Received::Short;
    }
    if (cut || passed > 1) {
        if (fd >= 0)
            close(fd);
        fd = -1;
        return Received::Failed;
    }
    // Only here is got set, so with any other result it is 0 and fd is -1.
    got = static_cast<std::size_t>(n);
    return Received::Packet;
}

int waitFor(pollfd* fds, std::size_t count, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        int timeout = -1;
        if (deadline != std::chrono::steady_clock::time_point::max()) {
            // Rounded up, so that 0.3 ms left waits 1 ms rather than returning early, and computed
            // afresh each round, so that interruptions do not extend the wait. A deadline already
            // past still polls once with 0.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                timeout = 0;
            else
                timeout = left > INT_MAX ? INT_MAX : static_cast<int>(left);
        }
        const int ready = poll(fds, static_cast<nfds_t>(count), timeout);
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

bool peerHungUp(int socket)
{
    // POLLRDHUP has to be asked for, while poll reports POLLHUP and POLLERR unasked. A failed poll
    // counts as not hung up.
    pollfd p{socket, POLLRDHUP, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

const char* ScriptProtocol::facilityName(Facility facility)
{
    // There is no default: a value copied from a packet may match no case, and then reaches the
    // empty name at the end.
    switch (facility) {
    case Facility::None:
        return "";
    case Facility::Folder:
        return "chdir";
    case Facility::Signals:
        return "signalfd";
    case Facility::Limits:
        return "setrlimit";
    case Facility::Capabilities:
        return "capset";
    case Facility::Privileges:
        return "prctl";
    case Facility::Filter:
        return "seccomp";
    case Facility::Fork:
        return "fork";
    case Facility::Sockets:
        return "socketpair";
    case Facility::Pidfd:
        return "pidfd_open";
    case Facility::ParentDeath:
        return "prctl";
    case Facility::Thread:
        return "pthread_create";
    case Facility::MemoryFile:
        return "memfd_create";
    case Facility::Memory:
        return "malloc";
    case Facility::AddressSpace:
        return "RLIMIT_AS";
    }
    return "";
}

int openPidfd(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void killByPidfd(int pidfd)
{
    // The result is dropped: if the process has already ended there is nothing left to kill. Its
    // parent still has to reap it.
    syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
}
