#include "sections/LuaGuardedBase.h"

#include <lua.hpp>

#include "sections/LuaBoundedLibrary.h"

// A Lua error is a longjmp here too: nothing with a destructor lives in
// these frames.

namespace {

// What a protected call gives: true and the results from extra on, or
// false and the error; a stop goes on as it came.
int finishProtectedCall(lua_State* L, int status, lua_KContext extra)
{
    if (status == LUA_OK || status == LUA_YIELD)
        return lua_gettop(L) - static_cast<int>(extra);
    if (scriptStopped(L))
        return lua_error(L);
    lua_pushboolean(L, 0);
    lua_pushvalue(L, -2);
    return 2;
}

// pcall(f, ...). A continuation, so that f may yield.
int protectedCall(lua_State* L)
{
    luaL_checkany(L, 1);
    lua_pushboolean(L, 1);
    lua_insert(L, 1);
    const int status = lua_pcallk(L, lua_gettop(L) - 2, LUA_MULTRET, 0, 0, finishProtectedCall);
    return finishProtectedCall(L, status, 0);
}

// The message handler xpcall installs around the script's (its upvalue).
int handleMessage(lua_State* L)
{
    if (scriptStopped(L))
        return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// xpcall(f, msgh, ...).
int protectedCallWithHandler(lua_State* L)
{
    const int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, handleMessage, 1);
    lua_replace(L, 2);
    // true and f below f's arguments: handler, true, f, arguments.
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);
    const int status = lua_pcallk(L, n - 2, LUA_MULTRET, 2, 2, finishProtectedCall);
    return finishProtectedCall(L, status, 2);
}

// Runs Lua's coroutine.resume (resume) in this frame on the arguments:
// true and what the coroutine gave, or false and its error. Returns the
// count of results.
int resumeThrough(lua_State* L, lua_CFunction resume)
{
    return resume(L);
}

// coroutine.resume(co, ...): Lua's own (upvalue 1), which refuses anything
// that is not a coroutine before it resumes; a stop of the coroutine goes
// on in the resuming one.
int resumeCoroutine(lua_State* L)
{
    const int results = resumeThrough(L, lua_tocfunction(L, lua_upvalueindex(1)));
    if (scriptStopped(L) && !lua_toboolean(L, -results))
        return lua_error(L);
    return results;
}

// A function made by coroutine.wrap: resumes its coroutine (upvalue 1)
// through Lua's resume (upvalue 2) and gives what it yields or returns; an
// error goes on, a text one after the place of this call, as Lua's does.
int resumeWrapped(lua_State* L)
{
    // A coroutine that calls its own function without arguments finds its
    // stack empty, as Lua's resume reads a dead one.
    if (lua_tothread(L, lua_upvalueindex(1)) == L && lua_gettop(L) == 0) {
        lua_pushliteral(L, "cannot resume dead coroutine");
    } else {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        const int results = resumeThrough(L, lua_tocfunction(L, lua_upvalueindex(2)));
        if (lua_toboolean(L, -results))
            return results - 1;
    }
    if (lua_type(L, -1) == LUA_TSTRING) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

// coroutine.wrap(f); upvalue 1 is Lua's coroutine.resume.
int wrapCoroutine(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, resumeWrapped, 2);
    return 1;
}

} // namespace

void openGuardedBase(lua_State* L)
{
    lua_register(L, "pcall", protectedCall);
    lua_register(L, "xpcall", protectedCallWithHandler);
    lua_getglobal(L, LUA_COLIBNAME);
    wrapLibraryFunction(L, -1, "resume", resumeCoroutine);
    lua_getfield(L, -1, "resume");
    lua_getupvalue(L, -1, 1);
    lua_pushcclosure(L, wrapCoroutine, 1);
    lua_setfield(L, -3, "wrap");
    lua_pop(L, 2);
}
