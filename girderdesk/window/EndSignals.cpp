/*
 * Turns an ending signal into an orderly quit. The handler records the signal and writes a byte to
 * a pipe, whose notifier then exits the event loop from ordinary code. After the loop,
 * endAsSignalled raises the recorded signal again under its default action.
 */
#include "girderdesk/window/EndSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace Girderdesk {

namespace {

const int ending[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may only write to the pipe the event loop reads.
int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t received = 0;

extern "C" void onEndSignal(int signal)
{
    // write may change errno under the code the signal interrupted.
    const int saved = errno;
    received = signal;
    const char byte = 0;
    // Full or not, the loop learns of it.
    (void)!::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals()
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char bytes[16];
        // The pipe does not block, so read fails once it is empty and the loop ends.
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // The second signal takes its default action.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : ending)
        ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals()
{
    if (pipeEnds[0] < 0)
        return;
    // The handlers go before the pipe, so that none writes to a closed descriptor.
    for (const int signal : ending)
        std::signal(signal, SIG_DFL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void EndSignals::endAsSignalled() const
{
    if (const int signal = received) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace Girderdesk
