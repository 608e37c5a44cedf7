#pragma once

struct lua_State;

// The functions of the base and coroutine libraries through which script
// code could go on after its run was stopped. pcall and xpcall hand a stop
// on unchanged, and the message handler of xpcall is not called for one
// (Lua calls it before unwinding, also from the hook that raised the stop,
// where no hook would see what it does); coroutine.resume and the functions
// of coroutine.wrap hand on a stop of the coroutine they resumed. Results
// and errors are Lua 5.3's otherwise. The base and coroutine libraries must
// be open.
void openGuardedBase(lua_State* L);

// Whether the run of the state has been stopped. Defined by the owner of the
// state (LuaBinding.cpp).
bool scriptStopped(lua_State* L);
