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
// stops a script that gives a metatable __gc. Results and errors are Lua
// 5.3's otherwise. The base and coroutine libraries must be open.
void openGuardedBase(lua_State* L);

// Compiles length bytes of text as a text chunk in pieces as load does and
// pushes the function or the error, as lua_load does; returns its status.
int loadTextChunk(lua_State* L, const char* text, std::size_t length, const char* name);
