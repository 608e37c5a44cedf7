#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <mutex>
#include <vector>

struct lua_State;
struct lua_Debug;

// The work meter of a script run and the helpers with which the library
// functions charge their work and wrap Lua's own. Everything else of the
// script layer builds on this file; it knows nothing of what the state
// registers.

// Bounds of one script run: a runaway script fails instead of hanging the
// caller or exhausting memory.
struct LuaScriptLimits {
    // Memory the Lua state may allocate.
    std::size_t luaBytes = std::size_t(256) << 20;
    // Growth of the C++ lists that scripts fill (push_back, resize, assign,
    // list assignment): each storage a list reserves, in full, and what the
    // elements copied in hold (a region's points and texts), counted without
    // subtracting what is released.
    std::size_t listBytes = std::size_t(256) << 20;
    // Work over all coroutines of the run: Lua instructions, four steps per
    // byte of the script's chunk and of a chunk that load compiles (charged
    // piece by piece as it is compiled), and the steps of library work that
    // runs no instruction (pattern bytes read, items tested and bytes
    // compared or scanned by string.find, match, gmatch and gsub,
    // replacement bytes of gsub, repetitions of string.rep, elements moved
    // by table.insert, remove and move or joined by table.concat,
    // comparisons of table.sort and the bytes two compared texts share, and
    // the bytes, values or format bytes that the functions walking a span, a
    // count or a format that their arguments give go through:
    // LuaBoundedLibrary.h). About a second.
    long long instructions = 100000000;
    // Wall time of one run, looked at every hundred instructions, every
    // 4096 library steps and between the pieces of a chunk being compiled,
    // and, once it is up, by a watchdog that makes the next instruction or
    // call of the running coroutine look; allocations stop 50 ms past it
    // (the clock read every 64 of them). A single instruction
    // still ends what it does (one comparison of two long texts, one full
    // collection, the rehash of a table whose keys collide); a run in a
    // worker process (ScriptWorker.h) is killed when it has not ended
    // shortly after the deadline.
    double seconds = 10.0;
};

// The budget and clock of one run over a Lua state and its coroutines, and
// the allocator that bounds the state's memory. The state's extra space
// points at its meter. A stop is final: once a limit is hit, every further
// instruction, call and allocation of the run raises the stop error again.
// The owner of the state derives from it.
struct ScriptMeter {
    explicit ScriptMeter(const LuaScriptLimits& limits);
    ~ScriptMeter();
    ScriptMeter(const ScriptMeter&) = delete;
    ScriptMeter& operator=(const ScriptMeter&) = delete;

    // The allocator to create the state with; ud is the meter.
    static void* allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static ScriptMeter* of(lua_State* L);

    // Makes L, created with allocate, the meter's main thread.
    void attach(lua_State* L);
    // Makes the registry entries the meter needs; may raise.
    void open();
    // Starts the clock, the hooks and the watchdog of a run, and ends them.
    void begin();
    void end();

    LuaScriptLimits limits;
    lua_State* L = nullptr;
    std::size_t luaBytes = 0;
    // The most memory the state held at once.
    std::size_t luaPeak = 0;
    long long instructions = 0;
    long long unclockedSteps = 0;
    unsigned allocations = 0;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    // The process's processor time when the run began: os.clock counts from it.
    std::clock_t clockAtBegin = 0;
    // Set by the watchdog when the deadline has passed.
    std::atomic<bool> timeUp{false};
    unsigned long long alarm = 0;
    // The main thread and the coroutines resumed within each other, the one
    // running last; guarded by runningMutex, which the watchdog takes too.
    std::mutex runningMutex;
    std::vector<lua_State*> running;
    // Why the run must end; once set, every further instruction fails.
    const char* stopReason = nullptr;
    // The stop error has been raised: what allocates now unwinds it.
    bool stopRaised = false;
    // The memory limit refused an allocation (the script may have caught it).
    bool memoryRefused = false;
};

// Charges steps of library work to the running script; raises the script's
// stop error (does not return) once the budget or the time is spent.
void chargeScriptWork(lua_State* L, long long steps);

// Adds up the steps of one library call and charges them in batches. Plain
// data: a charge may raise, which is a longjmp through its owner's frame.
struct ScriptWorkMeter {
    explicit ScriptWorkMeter(lua_State* state) : L(state) {}

    void add(std::size_t steps)
    {
        if (steps >= batch - pending)
            flush(steps);
        else
            pending += steps;
    }
    // Charges what is pending and more; call it before raising an error,
    // before calling back into Lua and at the end of the call.
    void flush(std::size_t more = 0);

    lua_State* L;
    std::size_t pending = 0;
    static constexpr std::size_t batch = 4096;
};

// Charges the count of results a function is about to push, when the stack
// can take them all; when it cannot, the function raises its own error, so
// nothing is charged.
void chargeResults(lua_State* L, long long count);

// Whether the run of the state has been stopped.
bool scriptStopped(lua_State* L);
// Ends the run for reason, with the error located at the stack level given
// or the first one above it with a line.
[[noreturn]] void stopScriptRun(lua_State* L, const char* reason, int level);
// The coroutine at index idx is about to be resumed by L; L runs again once
// the resume is over. The watchdog of the time limit reaches the running one.
void enterCoroutine(lua_State* L, int idx);
void leaveCoroutine(lua_State* L);

// Replaces field name of the table at index t by wrapper, a C closure whose
// first upvalue is the function it replaces.
void wrapLibraryFunction(lua_State* L, int t, const char* name, int (*wrapper)(lua_State*));

// Stores in the registry, under the address key, a new metatable whose field
// name holds f.
void registerMetatable(lua_State* L, const void* key, const char* name, int (*f)(lua_State*));

// Runs, from a wrapper, the function it replaces in the wrapper's own frame,
// so that its errors name the function as the script called it and point at
// the script's line; returns its count of results.
int runWrappedFunction(lua_State* L);

// The number of leading bytes that a and b have in common, of the first n.
std::size_t commonPrefixLength(const char* a, const char* b, std::size_t n);
