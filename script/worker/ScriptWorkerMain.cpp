// spancore-script-worker: runs the section scripts of the library that
// started it, one after another, each in a fresh LuaSectionState, and sends
// back what each run gave (ScriptWorker.h). Its standard input is its socket
// to the library; it ends when the library closes it.
#include <cmath>
#include <csignal>
#include <cstdint>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "script/LuaBinding.h"
#include "script/ScriptChannel.h"
#include "script/ScriptRecords.h"

namespace {

using namespace ScriptProtocol;

// A run that held more than this gives its memory back to the system.
constexpr std::size_t trimAbove = std::size_t(16) << 20;
// Seconds past a run's time limit after which a worker whose library has
// gone ends by itself; the library kills it well before.
constexpr unsigned orphanSeconds = 5;

bool readRequest(ScriptChannel& channel, LuaScriptLimits& limits, unsigned char& asked, Section& initial,
                 std::string& text)
{
    std::uint32_t mark = 0;
    std::size_t budget = SIZE_MAX;
    SectionSink sink(initial);
    return channel.getValue(mark) && mark == requestMark && readLimits(channel, limits) && channel.getValue(asked) &&
           readSection(channel, sink, budget) && channel.getText(text, SIZE_MAX);
}

void sendReply(ScriptChannel& channel, int status, const LuaSectionState& state, const Section& result,
               unsigned char asked)
{
    const bool withResult = status == 0 || (asked & resultOnFailure);
    const std::int32_t code = status;
    const std::uint64_t peak = state.luaPeak();
    const std::uint64_t listBytes = state.listBytes();
    channel.putValue(code);
    channel.putValue(peak);
    channel.putValue(listBytes);
    // The error text goes as it lies on the state's stack, uncopied.
    const std::string_view head = state.messageHead();
    const std::string& tail = state.messageTail();
    const std::uint64_t length = head.size() + tail.size();
    channel.putValue(length);
    channel.put(head.data(), head.size());
    channel.put(tail.data(), tail.size());
    const unsigned char hasResult = withResult ? 1 : 0;
    channel.putValue(hasResult);
    if (withResult)
        writeSection(channel, result, (asked & setPointsOnly) != 0);
    channel.flush();
}

// Stops the process at its alarm whatever its parent set up.
void keepAlarm()
{
    std::signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
}

} // namespace

int main()
{
    // Writes fail with an error where the library has gone (MSG_NOSIGNAL too).
    std::signal(SIGPIPE, SIG_IGN);
    keepAlarm();
    ScriptChannel channel(0);
    channel.putValue(greeting);
    channel.putValue(version);
    if (!channel.flush())
        return 1;
    for (;;) {
        LuaScriptLimits limits;
        unsigned char asked = 0;
        Section result;
        std::string text;
        if (!readRequest(channel, limits, asked, result, text))
            return channel.state() == ScriptChannel::State::Closed ? 0 : 2;
        if (std::isfinite(limits.seconds) && limits.seconds < 1e6)
            alarm(static_cast<unsigned>(std::ceil(limits.seconds)) + orphanSeconds);
        std::size_t held = 0;
        {
            LuaSectionState state(result, limits);
            const int status = state.run(text);
            text = std::string();
            sendReply(channel, status, state, result, asked);
            held = state.luaPeak() + state.listBytes();
            state.close();
        }
        result = Section();
        if (held > trimAbove)
            malloc_trim(0);
        alarm(0);
        channel.putValue(closed);
        if (!channel.flush())
            return 0;
    }
}
