#include "sections/LuaBoundedTable.h"

#include <climits>
#include <cstddef>

#include <lua.hpp>

#include "sections/LuaBoundedLibrary.h"

// A Lua error is a longjmp here too: nothing with a destructor lives in
// these frames.

namespace {

enum Access : unsigned { Read = 1, Write = 2, Length = 4 };

// Lua accepts as a table anything whose metatable gives the access asked
// for: __index to read, __newindex to write, __len for the length.
void checkTableLike(lua_State* L, int arg, unsigned access)
{
    if (lua_type(L, arg) == LUA_TTABLE)
        return;
    const int top = lua_gettop(L);
    bool usable = lua_getmetatable(L, arg) != 0;
    const struct {
        unsigned access;
        const char* field;
    } needs[] = {{Read, "__index"}, {Write, "__newindex"}, {Length, "__len"}};
    for (const auto& need : needs) {
        if (!usable || !(access & need.access))
            continue;
        lua_pushstring(L, need.field);
        usable = lua_rawget(L, top + 1) != LUA_TNIL;
    }
    lua_settop(L, top);
    if (!usable)
        luaL_checktype(L, arg, LUA_TTABLE);
}

// v + 1 as Lua's own arithmetic gives it, wrapping at the largest integer.
lua_Integer plusOne(lua_Integer v)
{
    return static_cast<lua_Integer>(static_cast<lua_Unsigned>(v) + 1u);
}

int tableInsert(lua_State* L)
{
    checkTableLike(L, 1, Read | Write | Length);
    const lua_Integer firstEmpty = plusOne(luaL_len(L, 1));
    lua_Integer pos = firstEmpty;
    switch (lua_gettop(L)) {
    case 2:
        break;
    case 3: {
        pos = luaL_checkinteger(L, 2);
        luaL_argcheck(L, 1 <= pos && pos <= firstEmpty, 2, "position out of bounds");
        ScriptWorkMeter meter(L);
        for (lua_Integer i = firstEmpty; i > pos; --i) {
            meter.add(1);
            lua_geti(L, 1, i - 1);
            lua_seti(L, 1, i);
        }
        meter.flush();
        break;
    }
    default:
        return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, pos);
    return 0;
}

int tableRemove(lua_State* L)
{
    checkTableLike(L, 1, Read | Write | Length);
    const lua_Integer size = luaL_len(L, 1);
    lua_Integer pos = luaL_optinteger(L, 2, size);
    if (pos != size)
        luaL_argcheck(L, 1 <= pos && pos <= plusOne(size), 1, "position out of bounds");
    lua_geti(L, 1, pos);
    ScriptWorkMeter meter(L);
    for (; pos < size; ++pos) {
        meter.add(1);
        lua_geti(L, 1, pos + 1);
        lua_seti(L, 1, pos);
    }
    meter.flush();
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

int tableMove(lua_State* L)
{
    const lua_Integer from = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    const lua_Integer to = luaL_checkinteger(L, 4);
    const int target = lua_isnoneornil(L, 5) ? 1 : 5;
    checkTableLike(L, 1, Read);
    checkTableLike(L, target, Write);
    if (last >= from) {
        luaL_argcheck(L, from > 0 || last < LUA_MAXINTEGER + from, 3, "too many elements to move");
        const lua_Integer n = last - from + 1;
        luaL_argcheck(L, to <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
        // Overlapping ranges of one table are copied from the far end.
        const bool forward = to > last || to <= from || (target != 1 && !lua_compare(L, 1, target, LUA_OPEQ));
        ScriptWorkMeter meter(L);
        for (lua_Integer k = 0; k < n; ++k) {
            const lua_Integer i = forward ? k : n - 1 - k;
            meter.add(1);
            lua_geti(L, 1, from + i);
            lua_seti(L, target, to + i);
        }
        meter.flush();
    }
    lua_pushvalue(L, target);
    return 1;
}

// Whether the value at a comes before the one at b: the order function in
// argument 2, or Lua's '<'. Two texts cost the bytes they share.
bool before(lua_State* L, int a, int b, ScriptWorkMeter& meter)
{
    meter.add(1);
    if (!lua_isnil(L, 2)) {
        meter.flush();
        lua_pushvalue(L, 2);
        lua_pushvalue(L, a);
        lua_pushvalue(L, b);
        lua_call(L, 2, 1);
        const bool result = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return result;
    }
    if (lua_type(L, a) == LUA_TSTRING && lua_type(L, b) == LUA_TSTRING) {
        std::size_t la = 0;
        std::size_t lb = 0;
        const char* sa = lua_tolstring(L, a, &la);
        const char* sb = lua_tolstring(L, b, &lb);
        meter.add(commonPrefixLength(sa, sb, la < lb ? la : lb));
    }
    return lua_compare(L, a, b, LUA_OPLT) != 0;
}

// Sifts the value on top of the stack down from place hole of the heap
// t[1..size] (the largest first) and stores it where it stops.
void siftDown(lua_State* L, lua_Integer hole, lua_Integer size, ScriptWorkMeter& meter)
{
    const int value = lua_gettop(L);
    for (lua_Integer child; (child = 2 * hole) <= size; hole = child) {
        lua_geti(L, 1, child);
        if (child < size) {
            lua_geti(L, 1, child + 1);
            if (before(L, value + 1, value + 2, meter)) {
                lua_remove(L, value + 1);
                ++child;
            } else {
                lua_pop(L, 1);
            }
        }
        // Asked as "child before value" so that of two elements the second is
        // compared with the first, as Lua does: its error names them in that order.
        if (before(L, value + 1, value, meter)) {
            lua_pop(L, 1);
            break;
        }
        lua_seti(L, 1, hole);
    }
    lua_seti(L, 1, hole);
}

int tableSort(lua_State* L)
{
    checkTableLike(L, 1, Read | Write | Length);
    const lua_Integer n = luaL_len(L, 1);
    if (n > 1) {
        luaL_argcheck(L, n < INT_MAX, 1, "array too big");
        if (!lua_isnoneornil(L, 2))
            luaL_checktype(L, 2, LUA_TFUNCTION);
        lua_settop(L, 2);
        ScriptWorkMeter meter(L);
        for (lua_Integer i = n / 2; i >= 1; --i) {
            lua_geti(L, 1, i);
            siftDown(L, i, n, meter);
        }
        for (lua_Integer last = n; last > 1; --last) {
            // The largest goes to the end; the last element sifts down from the top.
            lua_geti(L, 1, last);
            lua_geti(L, 1, 1);
            lua_seti(L, 1, last);
            siftDown(L, 1, last - 1, meter);
        }
        meter.flush();
    }
    return 0;
}

// table.concat(list [, sep [, i [, j]]]): a step per element, whose text
// need not make the result grow. Lua reads the length even when j is given.
int tableConcat(lua_State* L)
{
    checkTableLike(L, 1, Read | Length);
    lua_Integer last = luaL_len(L, 1);
    std::size_t lsep = 0;
    const char* sep = luaL_optlstring(L, 2, "", &lsep);
    lua_Integer i = luaL_optinteger(L, 3, 1);
    last = luaL_optinteger(L, 4, last);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    if (i <= last) {
        ScriptWorkMeter meter(L);
        for (;; ++i) {
            meter.add(1);
            lua_geti(L, 1, i);
            if (!lua_isstring(L, -1)) {
                meter.flush();
                // Lua prints the index as a C int.
                return luaL_error(L, "invalid value (%s) at index %d in table for 'concat'", luaL_typename(L, -1),
                                  static_cast<int>(i));
            }
            luaL_addvalue(&b);
            if (i == last)
                break;
            luaL_addlstring(&b, sep, lsep);
        }
        meter.flush();
    }
    luaL_pushresult(&b);
    return 1;
}

// table.unpack(list [, i [, j]]): Lua's own, charged a step per value. The
// length that j defaults to is read here, once, and handed on as j.
int tableUnpack(lua_State* L)
{
    const lua_Integer first = luaL_optinteger(L, 2, 1);
    if (lua_isnoneornil(L, 3)) {
        const lua_Integer length = luaL_len(L, 1);
        if (lua_gettop(L) < 3)
            lua_settop(L, 3);
        lua_pushinteger(L, length);
        lua_replace(L, 3);
    }
    int isInteger = 0;
    const lua_Integer last = lua_tointegerx(L, 3, &isInteger);
    if (isInteger && first <= last) {
        const lua_Unsigned span = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
        if (span < INT_MAX)
            chargeResults(L, static_cast<long long>(span) + 1);
    }
    return runWrappedFunction(L);
}

} // namespace

void openBoundedTable(lua_State* L)
{
    const luaL_Reg functions[] = {{"insert", tableInsert}, {"remove", tableRemove}, {"move", tableMove},
                                  {"sort", tableSort},     {"concat", tableConcat}, {nullptr, nullptr}};
    lua_getglobal(L, LUA_TABLIBNAME);
    luaL_setfuncs(L, functions, 0);
    wrapLibraryFunction(L, -1, "unpack", tableUnpack);
    lua_pop(L, 1);
}
