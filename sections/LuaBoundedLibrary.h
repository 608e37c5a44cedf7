#pragma once

#include <cstddef>

struct lua_State;

// Replaces the library functions whose C loops no hook can interrupt by
// versions of this library that give Lua 5.3's results and errors and charge
// their work through chargeScriptWork: string.find, string.match,
// string.gmatch and string.gsub (a step per pattern byte read, per test of a
// pattern item and per byte a test compares, scans or skips, and per
// replacement byte), string.rep (a step per repetition) and table.insert,
// table.remove, table.move (a step per element moved), table.sort (a step
// per comparison, and per byte two texts have in common) and table.concat
// (LuaBoundedTable.h). The functions whose loops walk a span, a count or a
// format that their arguments give are wrapped: the wrapper charges the
// steps and runs Lua's own function (a step per byte that utf8.len,
// utf8.codepoint and utf8.offset walk and that the utf8.codes iterator
// skips, per result of string.byte and table.unpack, per byte of the text
// arguments of string.format, of the format of string.pack,
// string.packsize, string.unpack and os.date and of the text that tonumber
// converts, and per byte that string.unpack may search for a zero). The
// base, string, table, utf8 and os libraries must be open.
void openBoundedLibrary(lua_State* L);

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

// Charges the count of results a function is about to push, when the stack
// can take them all; when it cannot, the function raises its own error, so
// nothing is charged.
void chargeResults(lua_State* L, long long count);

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
