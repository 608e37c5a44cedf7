#include "script/ScriptWorkerStart.h"

#include <cerrno>
#include <chrono>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace WorkerStart {

using namespace ScriptProtocol;

namespace {

// The worker's parent, which ends it when the library's socket hangs up.
pid_t anchorPid = 0;
int anchorPidfd = -1;

// The anchor, for as long as the worker lives: the worker has its end as
// its parent-death signal, so that a worker ends when the library's socket
// hangs up (the library ended it, or its host ended) however it is, stopped
// too, and whoever the host has become since; it ends with the worker.
[[noreturn]] void anchor(pid_t worker)
{
    const int pidfd = openPidfd(worker);
    // Without it, its end ends the worker too.
    if (pidfd < 0)
        setupFailed(librarySocket, Facility::Pidfd, errno);
    pollfd fds[2] = {{librarySocket, POLLRDHUP, 0}, {pidfd, POLLIN, 0}};
    if (waitFor(fds, 2, std::chrono::steady_clock::time_point::max()) >= 0 && !fds[1].revents)
        killByPidfd(pidfd);
    reap(pidfd);
    _exit(0);
}

} // namespace

void awaitGo()
{
    Go go;
    int fd = -1;
    if (!awaitRecord(librarySocket, goMark, go, fd) || fd >= 0)
        _exit(NoGo);
}

void setupFailed(int socket, Facility facility, int error)
{
    SetupFault fault;
    fault.facility = facility;
    fault.error = error;
    sendRecord(socket, fault);
    _exit(SetupFailed);
}

siginfo_t reap(int pidfd)
{
    siginfo_t info{};
    while (waitid(P_PIDFD, static_cast<id_t>(pidfd), &info, WEXITED) != 0 && errno == EINTR)
        ;
    return info;
}

void forkAnchor()
{
    const pid_t forked = fork();
    if (forked < 0)
        setupFailed(librarySocket, Facility::Fork, errno);
    if (forked == 0) {
        anchorPid = getpid();
        return;
    }
    // While this process lives, the library sees the anchor its child. The
    // anchor ends when the library's socket hangs up, so this one never
    // outlives the library.
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(forked), &info, WEXITED) != 0 && errno == EINTR)
        ;
    _exit(0);
}

void forkWorker(int unneeded)
{
    const pid_t worker = fork();
    if (worker < 0)
        setupFailed(librarySocket, Facility::Fork, errno);
    if (worker > 0) {
        if (unneeded >= 0)
            close(unneeded);
        anchor(worker);
    }
    // Ends with its parent, which is still there.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0)
        setupFailed(librarySocket, Facility::ParentDeath, errno);
    if (getppid() != anchorPid)
        _exit(0);
    if ((anchorPidfd = openPidfd(anchorPid)) < 0)
        setupFailed(librarySocket, Facility::Pidfd, errno);
    // No terminal's signals reach it.
    setsid();
}

void greet()
{
    Greeting greeting;
    greeting.pid = getpid();
    const int self = openPidfd(greeting.pid);
    if (self < 0)
        setupFailed(librarySocket, Facility::Pidfd, errno);
    if (!sendRecord(librarySocket, greeting, self))
        leave(1);
    close(self);
}

void leave(int status)
{
    if (anchorPidfd >= 0)
        killByPidfd(anchorPidfd);
    _exit(status);
}

} // namespace WorkerStart
