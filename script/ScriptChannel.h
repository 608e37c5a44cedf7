#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/ScriptWork.h"

struct Section;
struct oneRegion;
struct onePoint;

// One end of the socket between the library and a script worker: values in
// the machine's own layout (both ends are built together and check it in
// their greeting) and counted byte strings, buffered, every wait bounded by
// the channel's deadline. A failure is final: every later call fails too.
class ScriptChannel {
public:
    using Clock = std::chrono::steady_clock;
    enum class State { Open, TimedOut, Closed, Failed };

    explicit ScriptChannel(int fd, Clock::time_point deadline = Clock::time_point::max());
    ScriptChannel(const ScriptChannel&) = delete;
    ScriptChannel& operator=(const ScriptChannel&) = delete;

    void setDeadline(Clock::time_point deadline) { deadline_ = deadline; }
    State state() const { return state_; }
    bool ok() const { return state_ == State::Open; }

    bool put(const void* data, std::size_t n);
    template <class T>
    bool putValue(const T& value)
    {
        return put(&value, sizeof value);
    }
    // A length, then the bytes.
    bool putText(const char* data, std::size_t n);
    // Sends what is buffered.
    bool flush();

    bool get(void* data, std::size_t n);
    template <class T>
    bool getValue(T& value)
    {
        return get(&value, sizeof value);
    }
    // A text of at most most bytes; a longer one is a failure.
    bool getText(std::string& text, std::size_t most);
    // Fails the channel: what the other end sent makes no sense.
    void refuse() { state_ = State::Failed; }
    // Whether anything has been read.
    bool heard() const { return heard_; }

private:
    bool wait(short events);
    bool send(const char* data, std::size_t n);

    int fd_;
    Clock::time_point deadline_;
    State state_ = State::Open;
    std::unique_ptr<char[]> out_;
    std::size_t outSize_ = 0;
    std::unique_ptr<char[]> in_;
    std::size_t inStart_ = 0;
    std::size_t inEnd_ = 0;
    bool heard_ = false;
};

// Whether the other end of the socket fd has closed it or written anything:
// an idle worker writes nothing, so either means it has gone.
bool scriptPeerGone(int fd);

// The protocol between the library and its script worker.
namespace ScriptProtocol {

constexpr std::uint32_t greeting = 0x53505357;    // the worker's first word
constexpr std::uint32_t version = 1;
constexpr std::uint32_t requestMark = 0x53505251; // begins every request
constexpr unsigned char closed = 1;               // the state is closed: ready for more
// What a request asks for besides the run.
constexpr unsigned char resultOnFailure = 1;      // the result also when the run fails
constexpr unsigned char setPointsOnly = 2;        // of each region its set points only

// Where the regions of a result go as they are read: each region's record
// without its points, then its points in pieces.
class RegionSink {
public:
    virtual ~RegionSink() = default;
    virtual void region(int group, oneRegion&& head, std::size_t points) = 0;
    virtual void points(const onePoint* points, std::size_t count) = 0;
};

// Reads the four groups into a Section.
class SectionSink : public RegionSink {
public:
    explicit SectionSink(Section& section) : section_(section) {}
    void region(int group, oneRegion&& head, std::size_t points) override;
    void points(const onePoint* points, std::size_t count) override;

private:
    Section& section_;
    std::vector<onePoint>* current_ = nullptr;
};

// Writes a Section, with setOnly each region with its set points only.
void writeSection(ScriptChannel& channel, const Section& section, bool setOnly = false);
// Reads a Section into sink; budget is the most bytes its records, points
// and texts may take, and what they took is subtracted from it. False when
// the channel fails or the budget would be exceeded.
bool readSection(ScriptChannel& channel, RegionSink& sink, std::size_t& budget);

void writeLimits(ScriptChannel& channel, const LuaScriptLimits& limits);
bool readLimits(ScriptChannel& channel, LuaScriptLimits& limits);

} // namespace ScriptProtocol
