#pragma once

#include <cstddef>

struct lua_State;

// The functions of the base and coroutine libraries that the limits of a
// script run reach into. load compiles text chunks only, in pieces of a few
// kilobytes, each charged four steps a byte before it is compiled, so that
// the clock is read between them. pcall and xpcall hand a stop on
// unchanged, and the message handler of xpcall is not called for one (Lua
// calls it before unwinding, also from the hook that raised the stop, where
// no hook would see what it does); coroutine.resume and the functions of
// coroutine.wrap hand on a stop of the coroutine they resumed. setmetatable
// stops a script that gives a metatable __gc or __mode, and a table that
// serves as a metatable keeps __mode out however it is written later:
// without a metatable of its own it gets a guard whose __newindex refuses
// it (getmetatable shows no metatable there), rawset refuses it, and one
// with a metatable of its own is watched (checkWatchedMetatables). Results
// and errors are Lua 5.3's otherwise. The base and coroutine libraries must
// be open.
void openGuardedBase(lua_State* L);

// Compiles length bytes of text as a text chunk in pieces as load does and
// pushes the function or the error, as lua_load does; returns its status.
int loadTextChunk(lua_State* L, const char* text, std::size_t length, const char* name);

// Stops the run if a metatable that has one of its own has been given
// __mode; returns whether any such is left to watch.
bool checkWatchedMetatables(lua_State* L);

// Defined by the owner of the state (LuaBinding.cpp):
// Whether the run of the state has been stopped.
bool scriptStopped(lua_State* L);
// Ends the run for reason, with the error located at the stack level given
// or the first one above it with a line.
[[noreturn]] void stopScriptRun(lua_State* L, const char* reason, int level);
// From now on checkWatchedMetatables is called before every instruction.
void watchMetatables(lua_State* L);
// The coroutine at index idx is about to be resumed by L; L runs again once
// the resume is over. The watchdog of the time limit reaches the running one.
void enterCoroutine(lua_State* L, int idx);
void leaveCoroutine(lua_State* L);
