#include "script/LuaBoundedTable.h"

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdlib>

#include <lua.hpp>

#include "script/ScriptWork.h"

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

// Stores the value on top of the stack at a[i] and the one below it at
// a[j]: the two places exchange what was read from them.
void storeTwo(lua_State* L, lua_Integer i, lua_Integer j)
{
    lua_seti(L, 1, i);
    lua_seti(L, 1, j);
}

// Of the two values on top of the stack, read from a[j] and then from a[i],
// stores each where the other was when the one from a[i] comes before the
// one from a[j]; otherwise drops them.
void orderTwo(lua_State* L, lua_Integer i, lua_Integer j, ScriptWorkMeter& meter)
{
    const int top = lua_gettop(L);
    if (before(L, top, top - 1, meter))
        storeTwo(L, j, i);
    else
        lua_pop(L, 2);
}

// Intervals shorter than this take the middle element as their pivot.
constexpr lua_Integer smallInterval = 100;

// A new seed for pivots taken at random, from the clock: once a partition
// came out lopsided, an order that made it so must not make the next one so.
unsigned randomSeed()
{
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<unsigned>(ticks ^ (ticks >> 32)) | 1u;
}

// The pivot of a[lo..up]: its middle, or a place in its middle half that
// seed picks.
lua_Integer pivotPlace(lua_Integer lo, lua_Integer up, unsigned seed)
{
    if (up - lo < smallInterval || seed == 0)
        return lo + (up - lo) / 2;
    const lua_Integer quarter = (up - lo) / 4;
    return lo + quarter + static_cast<lua_Integer>(seed % static_cast<unsigned long long>(2 * quarter));
}

[[noreturn]] void invalidOrder(lua_State* L, ScriptWorkMeter& meter)
{
    meter.flush();
    luaL_error(L, "invalid order function for sorting");
    std::abort(); // luaL_error does not return
}

// Splits a[lo..up] around the pivot P, which is on top of the stack and at
// a[up - 1], with a[lo] <= P <= a[up] already: from the left the first
// element not below P, from the right the first not above it, exchanged,
// until the two meet; P then goes where they met, which is returned. An
// order function that finds an element below P where P itself stands, or
// one above it left of the meeting point, is inconsistent.
lua_Integer partition(lua_State* L, lua_Integer lo, lua_Integer up, ScriptWorkMeter& meter)
{
    const int pivot = lua_gettop(L);
    lua_Integer i = lo;
    lua_Integer j = up - 1;
    for (;;) {
        // pivot, a[i]
        for (lua_geti(L, 1, ++i); before(L, pivot + 1, pivot, meter); lua_geti(L, 1, ++i)) {
            if (i == up - 1)
                invalidOrder(L, meter);
            lua_pop(L, 1);
        }
        // pivot, a[i], a[j]
        for (lua_geti(L, 1, --j); before(L, pivot, pivot + 2, meter); lua_geti(L, 1, --j)) {
            if (j < i)
                invalidOrder(L, meter);
            lua_pop(L, 1);
        }
        if (j < i) {
            lua_pop(L, 1);
            // P to the meeting point, a[i] to where P stood.
            storeTwo(L, up - 1, i);
            return i;
        }
        storeTwo(L, i, j);
    }
}

// Sorts a[lo..up] by quicksort: the first, middle and last elements are put
// in order and the middle one is the pivot; the shorter side is sorted by a
// call of its own and the longer one by the loop, and once a split comes out
// lopsided the pivots are taken at random places.
void quicksort(lua_State* L, lua_Integer lo, lua_Integer up, unsigned seed, ScriptWorkMeter& meter)
{
    while (lo < up) {
        // a[lo] <= a[up]
        lua_geti(L, 1, lo);
        lua_geti(L, 1, up);
        orderTwo(L, up, lo, meter);
        if (up - lo == 1)
            break;
        // a[lo] <= a[p] <= a[up]
        lua_Integer p = pivotPlace(lo, up, seed);
        lua_geti(L, 1, p);
        lua_geti(L, 1, lo);
        const int top = lua_gettop(L);
        if (before(L, top - 1, top, meter)) {
            storeTwo(L, p, lo);
        } else {
            lua_pop(L, 1);
            lua_geti(L, 1, up);
            orderTwo(L, up, p, meter);
        }
        if (up - lo == 2)
            break;
        // The pivot stays on the stack and moves to a[up - 1].
        lua_geti(L, 1, p);
        lua_pushvalue(L, -1);
        lua_geti(L, 1, up - 1);
        storeTwo(L, p, up - 1);
        p = partition(L, lo, up, meter);
        lua_Integer shorter = 0;
        if (p - lo < up - p) {
            quicksort(L, lo, p - 1, seed, meter);
            shorter = p - lo;
            lo = p + 1;
        } else {
            quicksort(L, p + 1, up, seed, meter);
            shorter = up - p;
            up = p - 1;
        }
        if ((up - lo) / 128 > shorter)
            seed = randomSeed();
    }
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
        quicksort(L, 1, n, 0, meter);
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
