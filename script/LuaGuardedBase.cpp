#include "script/LuaGuardedBase.h"

#include <cstddef>
#include <cstring>

#include <lua.hpp>

#include "script/ScriptWork.h"

// A Lua error is a longjmp here too: nothing with a destructor lives in
// these frames.

namespace {

// Bytes the compiler is given at a time: the clock is read between two.
// Lua's compiler does work that grows faster than the text on long chains of
// branches and on literals whose hashes collide, so that a piece of this
// size compiles in a few tens of milliseconds at worst.
constexpr std::size_t pieceBytes = 4096;
// Compiling costs about as much as this many instructions a byte (dense code
// compiles at some 40 ns a byte).
constexpr long long chunkStepsPerByte = 4;
// Where load keeps the piece its reader function gave last, so that the
// compiler may read it.
constexpr int pieceSlot = 5;

// What is left of the text being compiled, or of the reader function's
// latest piece.
struct ChunkPieces {
    const char* text;
    std::size_t left;
    bool fromReader;   // the reader function is load's argument 1
    bool refuseBinary; // the mode would let a binary chunk through
    bool started;      // the first byte has been handed out
};

// The compiler's reader: a piece of at most pieceBytes at a time, each
// charged by its length before the compiler sees it.
const char* nextPiece(lua_State* L, void* data, std::size_t* size)
{
    auto* pieces = static_cast<ChunkPieces*>(data);
    if (pieces->left == 0 && pieces->fromReader) {
        luaL_checkstack(L, 2, "too many nested functions");
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            *size = 0;
            return nullptr;
        }
        if (!lua_isstring(L, -1))
            luaL_error(L, "reader function must return a string");
        lua_replace(L, pieceSlot);
        pieces->text = lua_tolstring(L, pieceSlot, &pieces->left);
    }
    // An empty piece ends the chunk, as Lua's reader protocol has it.
    const std::size_t n = pieces->left < pieceBytes ? pieces->left : pieceBytes;
    if (n > 0 && !pieces->started) {
        pieces->started = true;
        // The first byte tells Lua a binary chunk, which it would load.
        if (pieces->refuseBinary && pieces->text[0] == LUA_SIGNATURE[0]) {
            lua_pushliteral(L, "attempt to load a binary chunk (mode is 't')");
            lua_error(L);
        }
    }
    chargeScriptWork(L, static_cast<long long>(n) * chunkStepsPerByte);
    const char* piece = pieces->text;
    pieces->text += n;
    pieces->left -= n;
    *size = n;
    return n > 0 ? piece : nullptr;
}

// load(chunk [, chunkname [, mode [, env]]]) for text chunks only: a
// malformed binary chunk can corrupt memory, so one is refused as the mode
// "t" refuses it, whatever the mode asks. A stop while it compiles, or in its
// reader function, goes on. Results and errors are Lua's otherwise.
int loadChunk(lua_State* L)
{
    ChunkPieces pieces{nullptr, 0, false, false, false};
    pieces.text = lua_tolstring(L, 1, &pieces.left);
    const char* mode = luaL_optstring(L, 3, "bt");
    pieces.refuseBinary = std::strchr(mode, 'b') != nullptr;
    const int env = lua_isnone(L, 4) ? 0 : 4;
    const char* name = nullptr;
    if (pieces.text) {
        name = luaL_optstring(L, 2, pieces.text);
    } else {
        name = luaL_optstring(L, 2, "=(load)");
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_settop(L, pieceSlot);
        pieces.fromReader = true;
    }
    if (lua_load(L, nextPiece, &pieces, name, mode) != LUA_OK) {
        if (scriptStopped(L))
            return lua_error(L);
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    // The chunk's first upvalue is its environment.
    if (env != 0) {
        lua_pushvalue(L, env);
        if (!lua_setupvalue(L, -2, 1))
            lua_pop(L, 1);
    }
    return 1;
}

// setmetatable(t, mt): Lua's own (upvalue 1), but a metatable holding __gc
// stops the run. Lua runs finalizers with hooks off, during a collection,
// also after a stop and while the state closes, where no limit could stop
// one and script code would run after the run; and a table is marked for
// finalization only when its metatable holds __gc at this call. A call that
// Lua refuses is left to it.
int setmetatableGuarded(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TTABLE && lua_type(L, 2) == LUA_TTABLE &&
        luaL_getmetafield(L, 1, "__metatable") == LUA_TNIL) {
        lua_pushliteral(L, "__gc");
        const bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
        lua_pop(L, 1);
        if (finalizer)
            stopScriptRun(L, "finalizers (__gc) are not available to section scripts", 1);
    }
    return runWrappedFunction(L);
}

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
    const bool coroutine = lua_type(L, 1) == LUA_TTHREAD;
    if (coroutine)
        enterCoroutine(L, 1);
    const int results = resume(L);
    if (coroutine)
        leaveCoroutine(L);
    return results;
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

int loadTextChunk(lua_State* L, const char* text, std::size_t length, const char* name)
{
    ChunkPieces pieces{text, length, false, false, false};
    return lua_load(L, nextPiece, &pieces, name, "t");
}

void openGuardedBase(lua_State* L)
{
    lua_register(L, "load", loadChunk);
    lua_pushglobaltable(L);
    wrapLibraryFunction(L, -1, "setmetatable", setmetatableGuarded);
    lua_pop(L, 1);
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
