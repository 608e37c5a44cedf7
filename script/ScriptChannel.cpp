#include "script/ScriptChannel.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <poll.h>
#include <sys/socket.h>

#include "script/ScriptRecords.h"

namespace {

constexpr std::size_t bufferBytes = std::size_t(64) << 10;
// Points read or written at a time.
constexpr std::size_t pointBatch = 4096;

} // namespace

ScriptChannel::ScriptChannel(int fd, Clock::time_point deadline)
    : fd_(fd), deadline_(deadline), out_(new char[bufferBytes]), in_(new char[bufferBytes])
{
}

bool scriptPeerGone(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) != 0;
}

bool ScriptChannel::wait(short events)
{
    for (;;) {
        int timeout = -1;
        if (deadline_ != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0) {
                state_ = State::TimedOut;
                return false;
            }
            timeout = left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(left);
        }
        pollfd p{fd_, events, 0};
        const int ready = poll(&p, 1, timeout);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR) {
            state_ = State::Failed;
            return false;
        }
    }
}

// MSG_NOSIGNAL: a worker that has gone gives an error, never SIGPIPE.
bool ScriptChannel::send(const char* data, std::size_t n)
{
    while (n > 0) {
        if (!wait(POLLOUT))
            return false;
        const ssize_t sent = ::send(fd_, data, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            state_ = errno == EPIPE || errno == ECONNRESET ? State::Closed : State::Failed;
            return false;
        }
        data += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ScriptChannel::put(const void* data, std::size_t n)
{
    if (!ok())
        return false;
    const char* bytes = static_cast<const char*>(data);
    if (n == 0)
        return true;
    if (n <= bufferBytes - outSize_) {
        std::memcpy(out_.get() + outSize_, bytes, n);
        outSize_ += n;
        return true;
    }
    return flush() && send(bytes, n);
}

bool ScriptChannel::putText(const char* data, std::size_t n)
{
    const std::uint64_t length = n;
    return putValue(length) && put(data, n);
}

bool ScriptChannel::flush()
{
    if (!ok())
        return false;
    const bool sent = send(out_.get(), outSize_);
    outSize_ = 0;
    return sent;
}

bool ScriptChannel::get(void* data, std::size_t n)
{
    char* to = static_cast<char*>(data);
    while (n > 0) {
        if (!ok())
            return false;
        if (inStart_ < inEnd_) {
            const std::size_t take = inEnd_ - inStart_ < n ? inEnd_ - inStart_ : n;
            std::memcpy(to, in_.get() + inStart_, take);
            inStart_ += take;
            to += take;
            n -= take;
            continue;
        }
        if (!wait(POLLIN))
            return false;
        // A long read goes straight to its place.
        char* into = n >= bufferBytes ? to : in_.get();
        const std::size_t room = n >= bufferBytes ? n : bufferBytes;
        const ssize_t got = ::recv(fd_, into, room, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            state_ = errno == ECONNRESET ? State::Closed : State::Failed;
            return false;
        }
        if (got == 0) {
            state_ = State::Closed;
            return false;
        }
        heard_ = true;
        if (into == to) {
            to += got;
            n -= static_cast<std::size_t>(got);
        } else {
            inStart_ = 0;
            inEnd_ = static_cast<std::size_t>(got);
        }
    }
    return true;
}

bool ScriptChannel::getText(std::string& text, std::size_t most)
{
    std::uint64_t length = 0;
    if (!getValue(length))
        return false;
    if (length > most) {
        refuse();
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    return get(text.data(), text.size());
}

namespace ScriptProtocol {

void SectionSink::region(int group, oneRegion&& head, std::size_t points)
{
    std::vector<oneRegion>* groups[] = {&section_.S0, &section_.S1, &section_.S2, &section_.S3};
    std::vector<oneRegion>& list = *groups[group];
    list.push_back(std::move(head));
    current_ = &list.back().vecPoint;
    current_->reserve(points);
}

void SectionSink::points(const onePoint* points, std::size_t count)
{
    current_->insert(current_->end(), points, points + count);
}

namespace {

void writeRegion(ScriptChannel& channel, const oneRegion& r, bool setOnly)
{
    const unsigned char solid = r.bSolid ? 1 : 0;
    channel.putValue(solid);
    channel.putValue(r.dNum);
    channel.putText(r.strRegion.data(), r.strRegion.size());
    channel.putText(r.strMaterial.data(), r.strMaterial.size());
    if (!setOnly) {
        const std::uint64_t count = r.vecPoint.size();
        channel.putValue(count);
        channel.put(r.vecPoint.data(), r.vecPoint.size() * sizeof(onePoint));
        return;
    }
    std::uint64_t count = 0;
    for (const onePoint& p : r.vecPoint)
        count += unsetPoint(p) ? 0 : 1;
    channel.putValue(count);
    for (const onePoint& p : r.vecPoint)
        if (!unsetPoint(p))
            channel.putValue(p);
}

// Takes n bytes from budget; false when it holds fewer.
bool spend(std::size_t& budget, std::size_t n)
{
    if (n > budget)
        return false;
    budget -= n;
    return true;
}

bool readRegion(ScriptChannel& channel, int group, RegionSink& sink, std::size_t& budget)
{
    oneRegion head;
    head.strMaterial.clear();
    unsigned char solid = 0;
    std::uint64_t count = 0;
    if (!spend(budget, sizeof(oneRegion)) || !channel.getValue(solid) || !channel.getValue(head.dNum) ||
        !channel.getText(head.strRegion, budget) || !spend(budget, head.strRegion.size()) ||
        !channel.getText(head.strMaterial, budget) || !spend(budget, head.strMaterial.size()) ||
        !channel.getValue(count))
        return false;
    if (solid > 1 || count > budget / sizeof(onePoint)) {
        channel.refuse();
        return false;
    }
    budget -= static_cast<std::size_t>(count) * sizeof(onePoint);
    head.bSolid = solid != 0;
    sink.region(group, std::move(head), static_cast<std::size_t>(count));
    onePoint batch[pointBatch];
    for (std::uint64_t left = count; left > 0;) {
        const std::size_t n = left < pointBatch ? static_cast<std::size_t>(left) : pointBatch;
        if (!channel.get(batch, n * sizeof(onePoint)))
            return false;
        sink.points(batch, n);
        left -= n;
    }
    return true;
}

} // namespace

void writeSection(ScriptChannel& channel, const Section& section, bool setOnly)
{
    for (const auto* group : {&section.S0, &section.S1, &section.S2, &section.S3}) {
        const std::uint64_t count = group->size();
        channel.putValue(count);
        for (const oneRegion& r : *group)
            writeRegion(channel, r, setOnly);
    }
}

bool readSection(ScriptChannel& channel, RegionSink& sink, std::size_t& budget)
{
    for (int group = 0; group < 4; ++group) {
        std::uint64_t count = 0;
        if (!channel.getValue(count))
            return false;
        if (count > budget / sizeof(oneRegion)) {
            channel.refuse();
            return false;
        }
        for (std::uint64_t k = 0; k < count; ++k)
            if (!readRegion(channel, group, sink, budget)) {
                if (channel.ok())
                    channel.refuse();
                return false;
            }
    }
    return true;
}

void writeLimits(ScriptChannel& channel, const LuaScriptLimits& limits)
{
    const std::uint64_t luaBytes = limits.luaBytes;
    const std::uint64_t listBytes = limits.listBytes;
    const std::int64_t instructions = limits.instructions;
    channel.putValue(luaBytes);
    channel.putValue(listBytes);
    channel.putValue(instructions);
    channel.putValue(limits.seconds);
}

bool readLimits(ScriptChannel& channel, LuaScriptLimits& limits)
{
    std::uint64_t luaBytes = 0;
    std::uint64_t listBytes = 0;
    std::int64_t instructions = 0;
    if (!channel.getValue(luaBytes) || !channel.getValue(listBytes) || !channel.getValue(instructions) ||
        !channel.getValue(limits.seconds))
        return false;
    limits.luaBytes = static_cast<std::size_t>(luaBytes);
    limits.listBytes = static_cast<std::size_t>(listBytes);
    limits.instructions = instructions;
    return true;
}

} // namespace ScriptProtocol
