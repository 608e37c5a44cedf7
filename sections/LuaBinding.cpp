#include "sections/LuaBinding.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "sections/LuaBoundedLibrary.h"
#include "sections/LuaGuardedBase.h"
#include "sections/LuaWatchdog.h"
#include "sections/ScriptRecords.h"

// The registration layer over the Lua C API. Debian's liblua5.3 is C, so a Lua
// error is a longjmp: no C++ exception may leave a lua_CFunction, and no Lua
// call that can raise (allocation, luaL_error) may run while a C++ object with
// a destructor is alive in that frame. Work with C++ objects is therefore done
// in noexcept helpers that only use non-raising Lua calls and return a static
// error text, and the lua_CFunction raises after they have returned.

namespace {

enum Kind { KPoint, KRegion, KSection, KPointList, KRegionList, KindCount };

const char* const kindNames[KindCount] = {"onePoint", "oneRegion", "Section", "vectoronePoint", "vectoroneRegion"};

// Registry keys of the metatables (their addresses).
char metatableKeys[KindCount];
// Registry key of the table that keeps the coroutines being resumed alive.
char runningKey;
// Coroutines resumed within each other at most: Lua allows some 200.
constexpr std::size_t mostRunning = 256;

enum class Mode : unsigned char {
    Owned,    // the value lives in this userdata
    External, // the caller's object; never destroyed here
    Child,    // a member or element of the parent held in the uservalue
};

// The head of every userdata of this layer. A Child handle names its place in
// the parent (member or index) and is resolved again on every use, so a
// handle kept across a resize fails instead of touching moved memory.
struct Handle {
    Kind kind;
    Mode mode;
    bool alive;           // Owned: value constructed and not yet destroyed
    int member;           // Child of a record: which list member
    lua_Integer index;    // Child of a list: element index
    void* target;         // Owned: the value in this block; External: the caller's object
    void (*destroy)(void*);
};

// Slots of the uservalue table.
constexpr int parentSlot = 1;
constexpr int attributeSlot = 2;

constexpr int maxChainDepth = 8;
// Instructions between two looks at the budget and the clock: small enough
// that even instructions that compare long strings are looked at often.
constexpr int hookStep = 100;
constexpr int hookMask = LUA_MASKCOUNT | LUA_MASKCALL;
// A call costs as much as this many instructions (the hook included).
constexpr int callSteps = 10;
// Allocations between two looks at the clock.
constexpr unsigned allocationClockStep = 64;
// Library steps between two looks at the clock.
constexpr long long libraryClockSteps = 4096;

const char* const listMembers[] = {"S0", "S1", "S2", "S3"};
std::vector<oneRegion> Section::*const sectionLists[] = {&Section::S0, &Section::S1, &Section::S2, &Section::S3};

} // namespace

struct LuaScriptContext {
    lua_State* L = nullptr;
    Section* result = nullptr;
    LuaScriptLimits limits;
    std::size_t luaBytes = 0;
    std::size_t listBytes = 0;
    long long instructions = 0;
    long long unclockedSteps = 0;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    unsigned allocations = 0;
    // Set by the watchdog when the deadline has passed.
    std::atomic<bool> timeUp{false};
    // The main thread and the coroutines resumed within each other, the one
    // running last; guarded by runningMutex, which the watchdog takes too.
    std::mutex runningMutex;
    std::vector<lua_State*> running;
    // Why the run must end; once set, every further instruction fails.
    const char* stopReason = nullptr;
    // The stop error has been raised: what allocates now unwinds it.
    bool stopRaised = false;
    // The memory limit refused an allocation (the script may have caught it).
    bool memoryRefused = false;
    // Metatables with metatables of their own are watched for __mode.
    bool watching = false;
    bool detached = false;
    bool ready = false;
    const void* metatables[KindCount] = {};
    LuaObjectCounts counts;
    std::string message;
};

namespace {

LuaScriptContext* contextOf(lua_State* L)
{
    return *static_cast<LuaScriptContext**>(lua_getextraspace(L));
}

const char* const instructionLimitText = "instruction limit exceeded";
const char* const timeLimitText = "time limit exceeded";
const char* const luaMemoryLimitText = "Lua memory limit exceeded";

bool pastDeadline(const LuaScriptContext* ctx)
{
    return ctx->timeUp.load(std::memory_order_relaxed) || std::chrono::steady_clock::now() > ctx->deadline;
}

void* limitedAlloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto* ctx = static_cast<LuaScriptContext*>(ud);
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        ctx->luaBytes -= old;
        return nullptr;
    }
    if (nsize > old && nsize - old > ctx->limits.luaBytes - ctx->luaBytes) {
        ctx->memoryRefused = true;
        return nullptr;
    }
    // C code that allocates without calling anything stops at the deadline
    // too. Once the run is stopped nothing grows until the stop is raised:
    // Lua collects and asks again when an allocation fails, and that request
    // must fail as well, so that the failed allocation raises and ends it.
    if (nsize > old && !ctx->stopRaised) {
        if (!ctx->stopReason && (ctx->timeUp.load(std::memory_order_relaxed) ||
                                 (++ctx->allocations % allocationClockStep == 0 && pastDeadline(ctx))))
            ctx->stopReason = timeLimitText;
        if (ctx->stopReason)
            return nullptr;
    }
    void* p = std::realloc(ptr, nsize);
    if (!p)
        return nullptr;
    ctx->luaBytes = ctx->luaBytes - old + nsize;
    return p;
}

void countHook(lua_State* L, lua_Debug*);

// The position of the first function from level on that has a line: the
// script's, also when the stop comes from C code that C code called.
void pushScriptWhere(lua_State* L, int level)
{
    lua_Debug ar;
    for (; lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "l", &ar);
        if (ar.currentline > 0) {
            luaL_where(L, level);
            return;
        }
    }
    lua_pushliteral(L, "");
}

// The instructions between two calls of the hook: every one once the run is
// over or its time is up, and while metatables are watched.
int hookCount(const LuaScriptContext* ctx)
{
    return ctx->stopReason || ctx->watching || ctx->timeUp.load(std::memory_order_relaxed) ? 1 : hookStep;
}

// Gives thread T the hook the run asks for now; runningMutex held.
void applyHook(const LuaScriptContext* ctx, lua_State* T)
{
    const int count = hookCount(ctx);
    if (lua_gethookcount(T) != count || lua_gethookmask(T) != hookMask)
        lua_sethook(T, countHook, hookMask, count);
}

void applyHooks(LuaScriptContext* ctx)
{
    std::lock_guard<std::mutex> lock(ctx->runningMutex);
    for (lua_State* T : ctx->running)
        applyHook(ctx, T);
}

// The watchdog's call at the deadline: every instruction from now on looks
// at the clock, whichever coroutine runs it.
void timeIsUp(void* context)
{
    auto* ctx = static_cast<LuaScriptContext*>(context);
    ctx->timeUp.store(true, std::memory_order_relaxed);
    applyHooks(ctx);
}

constexpr std::size_t notRunning = std::size_t(-1);

bool isRunning(LuaScriptContext* ctx, lua_State* T)
{
    std::lock_guard<std::mutex> lock(ctx->runningMutex);
    for (lua_State* running : ctx->running)
        if (running == T)
            return true;
    return false;
}

// Forgets the coroutines resumed within T (the running one: any left are
// those a resume that raised did not hand back) and lets them be collected;
// returns T's place, or notRunning.
std::size_t dropRunningAbove(lua_State* L, LuaScriptContext* ctx, lua_State* T)
{
    std::size_t at = notRunning;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(ctx->runningMutex);
        for (std::size_t k = ctx->running.size(); k-- > 0;)
            if (ctx->running[k] == T) {
                at = k;
                break;
            }
        if (at != notRunning) {
            dropped = ctx->running.size() - at - 1;
            ctx->running.resize(at + 1);
        }
    }
    if (dropped > 0) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, &runningKey);
        for (std::size_t k = at + 1; k < at + 1 + dropped; ++k) {
            lua_pushnil(L);
            lua_rawseti(L, -2, static_cast<lua_Integer>(k) + 1);
        }
        lua_pop(L, 1);
    }
    return at;
}

// Raises the stop error, located at the given stack level or the first one
// above it with a line, and makes every further instruction of this coroutine
// and of the ones that resumed it raise it again, so a script cannot swallow
// it and go on.
[[noreturn]] void raiseStop(lua_State* L, int level)
{
    LuaScriptContext* ctx = contextOf(L);
    ctx->stopRaised = true;
    applyHooks(ctx);
    lua_sethook(L, countHook, hookMask, 1);
    pushScriptWhere(L, level);
    lua_pushstring(L, "script stopped: ");
    lua_pushstring(L, contextOf(L)->stopReason);
    lua_concat(L, 3);
    lua_error(L);
    std::abort(); // lua_error does not return
}

// Ends the run for reason; the first reason given stays.
[[noreturn]] void stopScript(lua_State* L, const char* reason, int level)
{
    LuaScriptContext* ctx = contextOf(L);
    if (!ctx->stopReason)
        ctx->stopReason = reason;
    raiseStop(L, level);
}

// Adds work to the budget; the reason to stop when it or the time is spent.
// The clock is read at every charge, or with clockEvery set once that many
// steps have been charged since the last look; the watchdog's word counts
// at once.
const char* spend(LuaScriptContext* ctx, long long steps, long long clockEvery = 0)
{
    // Compared before adding: a charge may be near the largest count.
    if (steps > ctx->limits.instructions - ctx->instructions)
        return instructionLimitText;
    ctx->instructions += steps;
    if (ctx->timeUp.load(std::memory_order_relaxed))
        return timeLimitText;
    if (clockEvery > 0) {
        if (steps < clockEvery - ctx->unclockedSteps) {
            ctx->unclockedSteps += steps;
            return nullptr;
        }
        ctx->unclockedSteps = 0;
    }
    return pastDeadline(ctx) ? timeLimitText : nullptr;
}

// Counts instructions, and calls (a C function that a C loop calls back runs
// no instruction), over every coroutine. The clock is read at every call and
// every hundred instructions.
void countHook(lua_State* L, lua_Debug* ar)
{
    LuaScriptContext* ctx = contextOf(L);
    if (!ctx->stopReason) {
        ctx->stopReason = ar->event == LUA_HOOKCOUNT ? spend(ctx, lua_gethookcount(L), hookStep)
                                                     : spend(ctx, callSteps);
        if (!ctx->stopReason) {
            if (ctx->watching && ar->event == LUA_HOOKCOUNT && !checkWatchedMetatables(L)) {
                ctx->watching = false;
                applyHooks(ctx);
            }
            return;
        }
    }
    // A call is located at its caller's line.
    raiseStop(L, ar->event == LUA_HOOKCOUNT ? 0 : 1);
}

// Reserves list growth against the budget; false when it is exhausted.
bool chargeList(LuaScriptContext* ctx, std::size_t count, std::size_t each)
{
    const std::size_t left = ctx->limits.listBytes - ctx->listBytes;
    if (each != 0 && count > left / each)
        return false;
    ctx->listBytes += count * each;
    return true;
}

// What a copy of an element holds beyond the element itself.
std::size_t heldBytes(const onePoint&)
{
    return 0;
}

std::size_t heldBytes(const oneRegion& r)
{
    return r.vecPoint.size() * sizeof(onePoint) + r.strRegion.size() + r.strMaterial.size();
}

// Makes room for size elements in v, growing its storage as the vector
// itself would (to at least twice what it holds), or to size with exact.
// The new storage is charged in full: the old one is released only once it
// has been moved. False when the budget refuses.
template <class T>
bool reserveCharged(LuaScriptContext* ctx, std::vector<T>& v, std::size_t size, bool exact = false)
{
    if (size <= v.capacity())
        return true;
    const std::size_t doubled = v.capacity() <= v.max_size() / 2 ? 2 * v.capacity() : size;
    const std::size_t room = exact || doubled < size ? size : doubled;
    if (!chargeList(ctx, room, sizeof(T)))
        return false;
    v.reserve(room);
    return true;
}

const char* const memoryLimitText = "script memory limit exceeded";
const char* const noMemoryText = "not enough memory";

// The handle at idx when it is a userdata of this layer, else nullptr.
Handle* toHandle(lua_State* L, int idx)
{
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx))
        return nullptr;
    const void* mt = lua_topointer(L, -1);
    lua_pop(L, 1);
    const LuaScriptContext* ctx = contextOf(L);
    for (int k = 0; k < KindCount; ++k)
        if (ctx->metatables[k] == mt)
            return static_cast<Handle*>(lua_touserdata(L, idx));
    return nullptr;
}

// One step from a container to the member or element a child handle names.
void* stepInto(void* parent, Kind parentKind, const Handle& child, const char** err)
{
    switch (parentKind) {
    case KRegion:
        return &static_cast<oneRegion*>(parent)->vecPoint;
    case KSection:
        return &(static_cast<Section*>(parent)->*sectionLists[child.member]);
    case KPointList: {
        auto& list = *static_cast<std::vector<onePoint>*>(parent);
        if (child.index < 0 || static_cast<std::size_t>(child.index) >= list.size()) {
            *err = "the element of this handle no longer exists";
            return nullptr;
        }
        return &list[static_cast<std::size_t>(child.index)];
    }
    case KRegionList: {
        auto& list = *static_cast<std::vector<oneRegion>*>(parent);
        if (child.index < 0 || static_cast<std::size_t>(child.index) >= list.size()) {
            *err = "the element of this handle no longer exists";
            return nullptr;
        }
        return &list[static_cast<std::size_t>(child.index)];
    }
    default:
        *err = "invalid handle";
        return nullptr;
    }
}

// Follows the handle at idx to the C++ value it stands for, checking every
// member and index on the way. nullptr with *err set when there is none.
// Neither allocates nor raises.
void* resolve(lua_State* L, int idx, const char** err)
{
    const int top = lua_gettop(L);
    if (!lua_checkstack(L, 2 * maxChainDepth + 2)) {
        *err = noMemoryText;
        return nullptr;
    }
    Handle* chain[maxChainDepth];
    int depth = 0;
    int current = lua_absindex(L, idx);
    Handle* h = static_cast<Handle*>(lua_touserdata(L, current));
    while (h && h->mode == Mode::Child) {
        if (depth == maxChainDepth) {
            h = nullptr;
            break;
        }
        chain[depth++] = h;
        lua_getuservalue(L, current);
        lua_rawgeti(L, -1, parentSlot);
        current = lua_gettop(L);
        h = toHandle(L, current);
    }
    void* p = nullptr;
    if (!h) {
        *err = "invalid handle";
    } else if (h->mode == Mode::Owned) {
        if (h->alive)
            p = h->target;
        else
            *err = "the object has been destroyed";
    } else if (contextOf(L)->detached) {
        *err = "SectionG is no longer available";
    } else {
        p = h->target;
    }
    Kind kind = h ? h->kind : KPoint;
    while (p && depth > 0) {
        const Handle* child = chain[--depth];
        p = stepInto(p, kind, *child, err);
        kind = child->kind;
    }
    lua_settop(L, top);
    return p;
}

void pushMetatable(lua_State* L, Kind kind)
{
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metatableKeys[kind]);
}

template <class T>
void destroyValue(void* p)
{
    static_cast<T*>(p)->~T();
}

template <class T>
constexpr std::size_t valueOffset()
{
    static_assert(alignof(T) <= alignof(void*), "Lua aligns userdata for pointers and doubles");
    return (sizeof(Handle) + alignof(T) - 1) / alignof(T) * alignof(T);
}

template <class T>
bool constructDefault(void* storage) noexcept
{
    try {
        new (storage) T();
        return true;
    } catch (...) {
        return false;
    }
}

// Pushes a new Lua-owned default T. The metatable (with __gc) is set before
// the value exists; alive tells __gc whether there is anything to destroy.
template <class T>
int pushOwned(lua_State* L, Kind kind)
{
    // Closing sweeps what is made meanwhile without finalizing it: the value
    // would never be destroyed.
    if (contextOf(L)->detached)
        return luaL_error(L, "%s: no objects can be made while the state closes", kindNames[kind]);
    void* block = lua_newuserdata(L, valueOffset<T>() + sizeof(T));
    Handle* h = new (block) Handle{kind, Mode::Owned, false, -1, -1, nullptr, nullptr};
    pushMetatable(L, kind);
    lua_setmetatable(L, -2);
    void* storage = static_cast<char*>(block) + valueOffset<T>();
    if (!constructDefault<T>(storage))
        return luaL_error(L, "%s", noMemoryText);
    h->target = storage;
    h->destroy = &destroyValue<T>;
    h->alive = true;
    ++contextOf(L)->counts.created;
    return 1;
}

// Pushes a handle to a member (member >= 0) or element (index >= 0) of the
// object at parent; the handle keeps the parent alive through its uservalue.
void pushChild(lua_State* L, int parent, Kind kind, int member, lua_Integer index)
{
    parent = lua_absindex(L, parent);
    void* block = lua_newuserdata(L, sizeof(Handle));
    new (block) Handle{kind, Mode::Child, false, member, index, nullptr, nullptr};
    pushMetatable(L, kind);
    lua_setmetatable(L, -2);
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, parent);
    lua_rawseti(L, -2, parentSlot);
    lua_setuservalue(L, -2);
}

int gcHandle(lua_State* L)
{
    auto* h = static_cast<Handle*>(lua_touserdata(L, 1));
    if (h && h->mode == Mode::Owned && h->alive) {
        h->alive = false;
        h->destroy(h->target);
        ++contextOf(L)->counts.destroyed;
    }
    return 0;
}

template <class T, Kind K>
int constructObject(lua_State* L)
{
    if (lua_gettop(L) != 0)
        return luaL_error(L, "%s() takes no arguments", kindNames[K]);
    return pushOwned<T>(L, K);
}

// ---- dynamic attributes: a per-instance table in the uservalue ----

int getAttribute(lua_State* L)
{
    if (lua_getuservalue(L, 1) != LUA_TTABLE || lua_rawgeti(L, -1, attributeSlot) != LUA_TTABLE) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    return 1;
}

int setAttribute(lua_State* L)
{
    if (lua_getuservalue(L, 1) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 2, 0);
        lua_pushvalue(L, -1);
        lua_setuservalue(L, 1);
    }
    if (lua_rawgeti(L, -1, attributeSlot) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, attributeSlot);
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    return 0;
}

// ---- list conversion and copies ----

Kind elementKind(Kind listKind)
{
    return listKind == KPointList ? KPoint : KRegion;
}

// Calls visit with the value at idx when it is a live object of kind.
template <class T, class Visit>
const char* visitElement(lua_State* L, int idx, Kind kind, Visit& visit)
{
    const Handle* h = toHandle(L, idx);
    if (!h || h->kind != kind)
        return nullptr;
    const char* err = nullptr;
    const void* p = resolve(L, idx, &err);
    return p ? visit(*static_cast<const T*>(p)) : nullptr;
}

// Calls visit with each object of kind in the table at tableIdx: keys 1..n
// in order, then the other entries; other values are skipped. Stops at the
// first error visit returns.
template <class T, class Visit>
const char* walkTable(lua_State* L, int tableIdx, Kind kind, Visit visit)
{
    lua_Integer n = 0;
    for (;;) {
        if (lua_rawgeti(L, tableIdx, n + 1) == LUA_TNIL) {
            lua_pop(L, 1);
            break;
        }
        const char* err = visitElement<T>(L, lua_gettop(L), kind, visit);
        lua_pop(L, 1);
        if (err)
            return err;
        ++n;
    }
    lua_pushnil(L);
    while (lua_next(L, tableIdx)) {
        const bool inSequence = lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1 && lua_tointeger(L, -2) <= n;
        const char* err = inSequence ? nullptr : visitElement<T>(L, lua_gettop(L), kind, visit);
        lua_pop(L, 1);
        if (err) {
            lua_pop(L, 1);
            return err;
        }
    }
    return nullptr;
}

// target (the list handle at targetIdx) = the objects of the table at
// tableIdx, in the storage they need.
template <class T>
const char* assignFromTable(lua_State* L, int targetIdx, int tableIdx, Kind kind) noexcept
{
    try {
        LuaScriptContext* ctx = contextOf(L);
        std::size_t count = 0;
        walkTable<T>(L, tableIdx, kind, [&count](const T&) -> const char* {
            ++count;
            return nullptr;
        });
        std::vector<T> items;
        if (!reserveCharged(ctx, items, count, true))
            return memoryLimitText;
        if (const char* err = walkTable<T>(L, tableIdx, kind, [&](const T& value) -> const char* {
                if (!chargeList(ctx, 1, heldBytes(value)))
                    return memoryLimitText;
                items.push_back(value);
                return nullptr;
            }))
            return err;
        const char* err = nullptr;
        void* target = resolve(L, targetIdx, &err);
        if (!target)
            return err;
        *static_cast<std::vector<T>*>(target) = std::move(items);
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

template <class T>
const char* assignFromList(lua_State* L, int targetIdx, int sourceIdx) noexcept
{
    try {
        const char* err = nullptr;
        const void* source = resolve(L, sourceIdx, &err);
        if (!source)
            return err;
        const auto& items = *static_cast<const std::vector<T>*>(source);
        std::vector<T> copy;
        std::size_t bytes = 0;
        for (const T& item : items)
            bytes += heldBytes(item);
        if (!reserveCharged(contextOf(L), copy, items.size(), true) || !chargeList(contextOf(L), 1, bytes))
            return memoryLimitText;
        copy.assign(items.begin(), items.end());
        void* target = resolve(L, targetIdx, &err);
        if (!target)
            return err;
        *static_cast<std::vector<T>*>(target) = std::move(copy);
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

// Assignment to a list member (the list handle at targetIdx): a table is
// converted, a list of the same type copied, anything else refused.
int assignList(lua_State* L, int targetIdx, int valueIdx, Kind listKind, const char* owner, const char* member)
{
    const char* err = nullptr;
    const Handle* source = toHandle(L, valueIdx);
    if (lua_type(L, valueIdx) == LUA_TTABLE) {
        err = listKind == KPointList ? assignFromTable<onePoint>(L, targetIdx, valueIdx, KPoint)
                                     : assignFromTable<oneRegion>(L, targetIdx, valueIdx, KRegion);
    } else if (source && source->kind == listKind) {
        err = listKind == KPointList ? assignFromList<onePoint>(L, targetIdx, valueIdx)
                                     : assignFromList<oneRegion>(L, targetIdx, valueIdx);
    } else {
        return luaL_error(L, "%s.%s: a table or %s expected, got %s", owner, member, kindNames[listKind],
                          source ? kindNames[source->kind] : luaL_typename(L, valueIdx));
    }
    if (err)
        return luaL_error(L, "%s.%s: %s", owner, member, err);
    return 0;
}

// ---- list methods ----

// The list handle in argument 1, or a raised error.
Handle* checkList(lua_State* L, const char* method)
{
    Handle* h = toHandle(L, 1);
    if (!h || (h->kind != KPointList && h->kind != KRegionList))
        luaL_error(L, "%s: a list expected as self (call it as v:%s(...))", method, method);
    return h;
}

// Argument idx as a whole number, or a raised error. No text is coerced.
// With negative set, a value below 0 is refused as a negative <negative>.
lua_Integer checkCount(lua_State* L, int idx, const char* list, const char* method, const char* negative = nullptr)
{
    int isInteger = 0;
    const lua_Integer n = lua_type(L, idx) == LUA_TNUMBER ? lua_tointegerx(L, idx, &isInteger) : 0;
    if (!isInteger)
        luaL_error(L, "%s.%s: argument %d must be an integer, got %s", list, method, idx - 1, luaL_typename(L, idx));
    if (negative && n < 0)
        luaL_error(L, "%s.%s: negative %s %I", list, method, negative, static_cast<LUAI_UACINT>(n));
    return n;
}

// Raises "<list>.<method>: <err>" when a helper reported err.
int methodResult(lua_State* L, const char* list, const char* method, const char* err)
{
    if (err)
        return luaL_error(L, "%s.%s: %s", list, method, err);
    return 0;
}

// The element value in argument idx, or a raised error.
const void* checkElement(lua_State* L, int idx, Kind listKind, const char* method)
{
    const Kind kind = elementKind(listKind);
    const Handle* h = toHandle(L, idx);
    if (!h || h->kind != kind)
        luaL_error(L, "%s.%s: %s expected, got %s", kindNames[listKind], method, kindNames[kind],
                   h ? kindNames[h->kind] : luaL_typename(L, idx));
    const char* err = nullptr;
    const void* p = resolve(L, idx, &err);
    if (!p)
        luaL_error(L, "%s.%s: %s", kindNames[listKind], method, err);
    return p;
}

void* checkResolved(lua_State* L, int idx, const char* what)
{
    const char* err = nullptr;
    void* p = resolve(L, idx, &err);
    if (!p)
        luaL_error(L, "%s: %s", what, err);
    return p;
}

// Appends one copy of value, or with replace makes the list count copies of
// it. The copy comes first: value may be an element of the list itself.
template <class T>
const char* storeCopies(LuaScriptContext* ctx, void* list, const void* value, std::size_t count, bool replace) noexcept
{
    try {
        T copy = *static_cast<const T*>(value);
        auto& v = *static_cast<std::vector<T>*>(list);
        if (replace && count > v.capacity()) {
            std::vector<T> fresh;
            if (!reserveCharged(ctx, fresh, count, true) || !chargeList(ctx, count, heldBytes(copy)))
                return memoryLimitText;
            fresh.assign(count, copy);
            v.swap(fresh);
            return nullptr;
        }
        if (!replace && !reserveCharged(ctx, v, v.size() + 1))
            return memoryLimitText;
        if (!chargeList(ctx, count, heldBytes(copy)))
            return memoryLimitText;
        if (replace)
            v.assign(count, copy);
        else
            v.push_back(std::move(copy));
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

template <class T>
const char* resizeList(LuaScriptContext* ctx, void* list, lua_Integer n) noexcept
{
    try {
        auto& v = *static_cast<std::vector<T>*>(list);
        const auto size = static_cast<std::size_t>(n);
        if (size > v.size() && (!reserveCharged(ctx, v, size) || !chargeList(ctx, size - v.size(), heldBytes(T()))))
            return memoryLimitText;
        v.resize(size);
        return nullptr;
    } catch (...) {
        return noMemoryText;
    }
}

std::size_t listSize(const Handle& h, const void* list)
{
    return h.kind == KPointList ? static_cast<const std::vector<onePoint>*>(list)->size()
                                : static_cast<const std::vector<oneRegion>*>(list)->size();
}

int listPushBack(lua_State* L)
{
    Handle* h = checkList(L, "push_back");
    const char* name = kindNames[h->kind];
    const void* value = checkElement(L, 2, h->kind, "push_back");
    void* list = checkResolved(L, 1, name);
    return methodResult(L, name, "push_back",
                        h->kind == KPointList ? storeCopies<onePoint>(contextOf(L), list, value, 1, false)
                                              : storeCopies<oneRegion>(contextOf(L), list, value, 1, false));
}

int listAt(lua_State* L)
{
    Handle* h = checkList(L, "at");
    const char* name = kindNames[h->kind];
    const lua_Integer i = checkCount(L, 2, name, "at");
    const std::size_t size = listSize(*h, checkResolved(L, 1, name));
    if (i < 0 || static_cast<std::size_t>(i) >= size)
        return luaL_error(L, "%s.at: index %I out of range (size %I)", name, static_cast<LUAI_UACINT>(i),
                          static_cast<LUAI_UACINT>(size));
    pushChild(L, 1, elementKind(h->kind), -1, i);
    return 1;
}

int listResize(lua_State* L)
{
    Handle* h = checkList(L, "resize");
    const char* name = kindNames[h->kind];
    const lua_Integer n = checkCount(L, 2, name, "resize", "size");
    void* list = checkResolved(L, 1, name);
    return methodResult(L, name, "resize",
                        h->kind == KPointList ? resizeList<onePoint>(contextOf(L), list, n)
                                              : resizeList<oneRegion>(contextOf(L), list, n));
}

int listSizeMethod(lua_State* L)
{
    Handle* h = checkList(L, "size");
    const std::size_t size = listSize(*h, checkResolved(L, 1, kindNames[h->kind]));
    lua_pushinteger(L, static_cast<lua_Integer>(size));
    return 1;
}

int listAssign(lua_State* L)
{
    Handle* h = checkList(L, "assign");
    const char* name = kindNames[h->kind];
    const lua_Integer n = checkCount(L, 2, name, "assign", "count");
    const void* value = checkElement(L, 3, h->kind, "assign");
    void* list = checkResolved(L, 1, name);
    const auto count = static_cast<std::size_t>(n);
    return methodResult(L, name, "assign",
                        h->kind == KPointList ? storeCopies<onePoint>(contextOf(L), list, value, count, true)
                                              : storeCopies<oneRegion>(contextOf(L), list, value, count, true));
}

const luaL_Reg listMethods[] = {{"push_back", listPushBack}, {"at", listAt},         {"resize", listResize},
                                {"size", listSizeMethod},   {"assign", listAssign}, {nullptr, nullptr}};

// ---- member access ----

// The list member a record kind registers under key: its number (and list
// kind), or -1. Regions have "vecPoint", sections "S0" to "S3".
int listMember(Kind kind, const char* key, Kind* listKind)
{
    if (kind == KRegion && std::strcmp(key, "vecPoint") == 0) {
        *listKind = KPointList;
        return 0;
    }
    if (kind == KSection)
        for (int k = 0; k < 4; ++k)
            if (std::strcmp(key, listMembers[k]) == 0) {
                *listKind = KRegionList;
                return k;
            }
    return -1;
}

bool isCoordinate(const char* key)
{
    return std::strcmp(key, "x") == 0 || std::strcmp(key, "y") == 0;
}

int indexHandle(lua_State* L)
{
    Handle* h = static_cast<Handle*>(lua_touserdata(L, 1));
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (!key)
        return getAttribute(L);
    const char* name = kindNames[h->kind];
    Kind listKind = KPointList;
    const int member = listMember(h->kind, key, &listKind);
    if (member >= 0) {
        checkResolved(L, 1, name);
        pushChild(L, 1, listKind, member, -1);
        return 1;
    }
    if (h->kind == KPoint && isCoordinate(key)) {
        const auto* p = static_cast<const onePoint*>(checkResolved(L, 1, name));
        lua_pushnumber(L, key[0] == 'x' ? p->x : p->y);
        return 1;
    }
    if (h->kind == KRegion && std::strcmp(key, "bSolid") == 0) {
        lua_pushboolean(L, static_cast<const oneRegion*>(checkResolved(L, 1, name))->bSolid);
        return 1;
    }
    if (h->kind == KPointList || h->kind == KRegionList)
        for (const luaL_Reg* m = listMethods; m->name; ++m)
            if (std::strcmp(key, m->name) == 0) {
                lua_pushcfunction(L, m->func);
                return 1;
            }
    return getAttribute(L);
}

int newindexHandle(lua_State* L)
{
    Handle* h = static_cast<Handle*>(lua_touserdata(L, 1));
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (!key)
        return setAttribute(L);
    const char* name = kindNames[h->kind];
    Kind listKind = KPointList;
    const int member = listMember(h->kind, key, &listKind);
    if (member >= 0) {
        checkResolved(L, 1, name);
        pushChild(L, 1, listKind, member, -1);
        return assignList(L, lua_gettop(L), 3, listKind, name, key);
    }
    if (h->kind == KPoint && isCoordinate(key)) {
        if (lua_type(L, 3) != LUA_TNUMBER)
            return luaL_error(L, "%s.%s: number expected, got %s", name, key, luaL_typename(L, 3));
        auto* p = static_cast<onePoint*>(checkResolved(L, 1, name));
        (key[0] == 'x' ? p->x : p->y) = lua_tonumber(L, 3);
        return 0;
    }
    if (h->kind == KRegion && std::strcmp(key, "bSolid") == 0) {
        if (lua_type(L, 3) != LUA_TBOOLEAN)
            return luaL_error(L, "%s.bSolid: boolean expected, got %s", name, luaL_typename(L, 3));
        static_cast<oneRegion*>(checkResolved(L, 1, name))->bSolid = lua_toboolean(L, 3) != 0;
        return 0;
    }
    return setAttribute(L);
}

// Pushes a handle to the caller's object; __gc leaves it alone.
void pushExternal(lua_State* L, Kind kind, void* target)
{
    void* block = lua_newuserdata(L, sizeof(Handle));
    new (block) Handle{kind, Mode::External, false, -1, -1, target, nullptr};
    pushMetatable(L, kind);
    lua_setmetatable(L, -2);
}

// print() goes nowhere: a library must not write to its program's output.
int printNowhere(lua_State*)
{
    return 0;
}

void openSafeLibraries(lua_State* L)
{
    const luaL_Reg libraries[] = {{"_G", luaopen_base},
                                  {LUA_COLIBNAME, luaopen_coroutine},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_UTF8LIBNAME, luaopen_utf8},
                                  {LUA_OSLIBNAME, luaopen_os}};
    for (const luaL_Reg& lib : libraries) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_register(L, "print", printNowhere);
    openGuardedBase(L);

    // os keeps only its clock and calendar functions.
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_createtable(L, 0, 4);
    for (const char* name : {"clock", "date", "difftime", "time"}) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, LUA_OSLIBNAME);
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_insert(L, -2);
    lua_setfield(L, -2, LUA_OSLIBNAME);
    lua_pop(L, 2);

    // The "mod(" rewrite of section scripts targets math.mod, gone since 5.1.
    lua_getglobal(L, LUA_MATHLIBNAME);
    lua_getfield(L, -1, "fmod");
    lua_setfield(L, -2, "mod");
    lua_pop(L, 1);
    openBoundedLibrary(L);
}

void registerRecords(lua_State* L)
{
    LuaScriptContext* ctx = contextOf(L);
    for (int k = 0; k < KindCount; ++k) {
        luaL_newmetatable(L, kindNames[k]);
        lua_pushcfunction(L, indexHandle);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, newindexHandle);
        lua_setfield(L, -2, "__newindex");
        lua_pushcfunction(L, gcHandle);
        lua_setfield(L, -2, "__gc");
        lua_pushliteral(L, "locked");
        lua_setfield(L, -2, "__metatable");
        ctx->metatables[k] = lua_topointer(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &metatableKeys[k]);
    }
    lua_register(L, "onePoint", (constructObject<onePoint, KPoint>));
    lua_register(L, "oneRegion", (constructObject<oneRegion, KRegion>));
    lua_register(L, "Section", (constructObject<Section, KSection>));
    lua_register(L, "vectoronePoint", (constructObject<std::vector<onePoint>, KPointList>));
    lua_register(L, "vectoroneRegion", (constructObject<std::vector<oneRegion>, KRegionList>));
    pushExternal(L, KSection, ctx->result);
    lua_setglobal(L, "SectionG");
}

int setupState(lua_State* L)
{
    openSafeLibraries(L);
    registerRecords(L);
    lua_createtable(L, static_cast<int>(mostRunning) + 1, 0);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &runningKey);
    return 0;
}

// Disarms the watchdog of a run however the run ends.
struct WatchdogTicket {
    unsigned long long ticket;
    ~WatchdogTicket() { LuaWatchdog::disarm(ticket); }
};

// Protects the message text: a non-string error value has none.
std::string errorText(lua_State* L)
{
    return lua_type(L, -1) == LUA_TSTRING ? std::string(lua_tostring(L, -1)) : std::string();
}

} // namespace

bool scriptStopped(lua_State* L)
{
    return contextOf(L)->stopReason != nullptr;
}

void stopScriptRun(lua_State* L, const char* reason, int level)
{
    stopScript(L, reason, level);
}

void watchMetatables(lua_State* L)
{
    LuaScriptContext* ctx = contextOf(L);
    if (ctx->watching)
        return;
    ctx->watching = true;
    applyHooks(ctx);
    lua_sethook(L, countHook, hookMask, 1);
}

void enterCoroutine(lua_State* L, int idx)
{
    LuaScriptContext* ctx = contextOf(L);
    lua_State* co = lua_tothread(L, idx);
    const std::size_t at = dropRunningAbove(L, ctx, L);
    // One that runs already cannot be resumed (Lua's resume says so), and a
    // thread this one does not know stays unknown.
    if (at == notRunning || at + 1 == mostRunning || isRunning(ctx, co))
        return;
    // Anchored before the watchdog may reach it.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &runningKey);
    lua_pushvalue(L, idx);
    lua_rawseti(L, -2, static_cast<lua_Integer>(at) + 2);
    lua_pop(L, 1);
    std::lock_guard<std::mutex> lock(ctx->runningMutex);
    ctx->running.push_back(co);
    applyHook(ctx, co);
}

void leaveCoroutine(lua_State* L)
{
    LuaScriptContext* ctx = contextOf(L);
    dropRunningAbove(L, ctx, L);
    std::lock_guard<std::mutex> lock(ctx->runningMutex);
    applyHook(ctx, L);
}

void chargeScriptWork(lua_State* L, long long steps)
{
    LuaScriptContext* ctx = contextOf(L);
    if (!ctx->stopReason) {
        ctx->stopReason = spend(ctx, steps, libraryClockSteps);
        if (!ctx->stopReason)
            return;
    }
    raiseStop(L, 1);
}

LuaSectionState::LuaSectionState(Section& result, const LuaScriptLimits& limits)
    : context_(new LuaScriptContext)
{
    LuaScriptContext* ctx = context_.get();
    ctx->result = &result;
    ctx->limits = limits;
    ctx->running.reserve(mostRunning);
    ctx->L = lua_newstate(limitedAlloc, ctx);
    if (!ctx->L) {
        ctx->message = "cannot create the Lua state";
        return;
    }
    *static_cast<LuaScriptContext**>(lua_getextraspace(ctx->L)) = ctx;
    ctx->running.push_back(ctx->L);
    lua_pushcfunction(ctx->L, setupState);
    if (lua_pcall(ctx->L, 0, 0, 0) != LUA_OK) {
        ctx->message = errorText(ctx->L);
        lua_settop(ctx->L, 0);
        return;
    }
    ctx->ready = true;
}

LuaSectionState::~LuaSectionState()
{
    close();
}

bool LuaSectionState::ready() const
{
    return context_->ready;
}

int LuaSectionState::run(const std::string& text)
{
    LuaScriptContext* ctx = context_.get();
    if (!ctx->ready)
        return 1;
    lua_State* L = ctx->L;
    lua_settop(L, 0);
    const std::chrono::duration<double> seconds(ctx->limits.seconds);
    const auto now = std::chrono::steady_clock::now();
    ctx->deadline = seconds < std::chrono::steady_clock::time_point::max() - now
                        ? now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(seconds)
                        : std::chrono::steady_clock::time_point::max();
    ctx->timeUp.store(false, std::memory_order_relaxed);
    lua_sethook(L, countHook, hookMask, hookCount(ctx));
    const WatchdogTicket alarm{ctx->deadline == std::chrono::steady_clock::time_point::max()
                                   ? 0
                                   : LuaWatchdog::arm(ctx->deadline, timeIsUp, ctx)};
    // The chunk is the text up to its first NUL, named by itself, compiled
    // in pieces as load compiles a chunk.
    const char* chunk = text.c_str();
    int status = loadTextChunk(L, chunk, std::strlen(chunk), chunk);
    if (status == LUA_OK)
        status = lua_pcall(L, 0, LUA_MULTRET, 0);
    if (status != LUA_OK)
        ctx->message = errorText(L);
    else if (ctx->stopReason) // raised in a coroutine whose failure was ignored
        ctx->message = std::string("script stopped: ") + ctx->stopReason;
    // The message says which limit ended the run, also when the error that
    // ended it was a refused allocation.
    if (ctx->stopReason && ctx->message.find(ctx->stopReason) == std::string::npos)
        ctx->message += std::string(" (script stopped: ") + ctx->stopReason + ")";
    else if (!ctx->stopReason && ctx->memoryRefused && ctx->message.find(noMemoryText) != std::string::npos)
        ctx->message += std::string(" (") + luaMemoryLimitText + ")";
    if (ctx->stopReason)
        status = LUA_ERRRUN;
    lua_settop(L, 0);
    dropRunningAbove(L, ctx, L);
    return status == LUA_OK ? 0 : 1;
}

const std::string& LuaSectionState::message() const
{
    return context_->message;
}

void LuaSectionState::close()
{
    LuaScriptContext* ctx = context_.get();
    if (!ctx->L)
        return;
    ctx->detached = true;
    ctx->ready = false;
    lua_close(ctx->L);
    ctx->L = nullptr;
}

LuaObjectCounts LuaSectionState::counts() const
{
    return context_->counts;
}
