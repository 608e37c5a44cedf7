#pragma once

#include <cstddef>

struct lua_State;

// Replaces the library functions whose C loops no hook can interrupt by
// versions of this library that give Lua 5.3's results and errors and charge
// their work through chargeScriptWork: string.find, string.match,
// string.gmatch and string.gsub (a step per pattern byte read, per test of a
// pattern item and per byte a test compares, scans or skips, and per
// replacement byte), string.rep (a step per repetition) and table.insert,
// table.remove, table.move (a step per element moved) and table.sort (a step
// per comparison, and per byte two texts have in common). The string and
// table libraries must be open.
void openBoundedLibrary(lua_State* L);

// Charges steps of library work to the running script, reading the clock
// every few thousand steps; raises the script's stop error (does not return)
// once the budget or the time is spent. Defined by the owner of the state
// (LuaBinding.cpp).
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

// The number of leading bytes that a and b have in common, of the first n.
std::size_t commonPrefixLength(const char* a, const char* b, std::size_t n);
