#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct Section;
struct LuaScriptContext;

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
    // Work over all coroutines of the run: Lua instructions, calls (ten
    // each), four steps per byte of the script's chunk and of a chunk that
    // load compiles (charged piece by piece as it is compiled), and the steps of library work that runs no instruction
    // (pattern bytes read, items tested and bytes compared or scanned by
    // string.find, match, gmatch and gsub, replacement bytes of gsub,
    // repetitions of string.rep, elements moved by table.insert, remove and
    // move or joined by table.concat, comparisons of table.sort and the
    // bytes two compared texts share, and the bytes, values or format bytes
    // that the functions walking a span, a count or a format go through:
    // LuaBoundedLibrary.h). About a second.
    long long instructions = 100000000;
    // Wall time of one run(), looked at every hundred instructions, at every
    // call, between the pieces of a chunk being compiled, every 4096 library
    // steps and every 64 allocations, and, once it is up, by a watchdog that
    // makes the next instruction of the running coroutine look: the bound
    // for work that grows with the size of the data (comparing or copying
    // long texts, collecting garbage) rather than with the count of steps.
    // A single instruction still ends what it does (one comparison of two
    // long texts, one full collection).
    double seconds = 10.0;
};

// Owned objects a state created and destroyed; equal once the state is closed.
struct LuaObjectCounts {
    long long created = 0;
    long long destroyed = 0;
};

// One sandboxed Lua 5.3 state with the script-side records registered:
// "onePoint", "oneRegion", "Section", "vectoronePoint", "vectoroneRegion",
// and "SectionG" bound to result, which the state refers to and never owns.
// Only the base (without dofile and loadfile, load in text mode compiling in
// charged pieces, pcall and xpcall handing a stop on, setmetatable refusing
// __gc and __mode, print writing nothing: LuaGuardedBase.h), string, table,
// math (with mod = fmod), utf8 and coroutine libraries and os.clock, os.date,
// os.difftime and os.time are open; the library functions whose loops run
// no instruction count their work (LuaBoundedLibrary.h). A run that hits
// a limit, sets a finalizer or a weak mode is over: no script code runs
// again (no message handler, nothing after a pcall or a resume that caught
// it), no allocation succeeds until the stop is raised, and run() reports
// failure; its message names the limit.
class LuaSectionState {
public:
    explicit LuaSectionState(Section& result, const LuaScriptLimits& limits = LuaScriptLimits());
    ~LuaSectionState();
    LuaSectionState(const LuaSectionState&) = delete;
    LuaSectionState& operator=(const LuaSectionState&) = delete;

    // False when the state could not be created or set up (message() says why).
    bool ready() const;
    // Loads text as one text chunk, named by the text itself and compiled in
    // pieces as load compiles one (LuaGuardedBase.h), and runs it. 0 on success; 1 on failure, with the Lua error text in message(),
    // followed by "(script stopped: <limit>)" when a limit ended the run
    // elsewhere, or "(Lua memory limit exceeded)" when the memory limit
    // refused an allocation that left the script out of memory.
    int run(const std::string& text);
    const std::string& message() const;

    // Detaches "SectionG" and closes the state (the destructor does it too).
    void close();
    LuaObjectCounts counts() const;

private:
    std::unique_ptr<LuaScriptContext> context_;
};
