#include "script/ScriptWork.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <lua.hpp>

#include "script/LuaWatchdog.h"

// A Lua error is a longjmp: nothing with a destructor lives in the frames
// that charge or raise.

namespace {

using Clock = std::chrono::steady_clock;

// Registry key of the table that keeps the coroutines being resumed alive.
char runningKey;
// Coroutines resumed within each other at most: Lua allows some 200.
constexpr std::size_t mostRunning = 256;
// Instructions between two looks at the budget and the clock.
constexpr int hookStep = 100;
// Allocations between two looks at the clock, and how long past the
// deadline they go on: long enough for the hooks to stop the run where it
// is, with its line.
constexpr unsigned allocationClockStep = 64;
constexpr std::chrono::milliseconds allocationGrace{50};
// Library steps between two looks at the clock.
constexpr long long libraryClockSteps = 4096;

const char* const instructionLimitText = "instruction limit exceeded";
const char* const timeLimitText = "time limit exceeded";

bool pastDeadline(const ScriptMeter* m)
{
    return m->timeUp.load(std::memory_order_relaxed) || Clock::now() > m->deadline;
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

// A run counts its instructions a hundred at a time. Once it is over or its
// time is up every instruction and every call is looked at, so that
// nothing runs on.
bool lookingAtEveryStep(const ScriptMeter* m)
{
    return m->stopReason || m->timeUp.load(std::memory_order_relaxed);
}

// Gives thread T the hook the run asks for now; runningMutex held.
void applyHook(const ScriptMeter* m, lua_State* T)
{
    const bool every = lookingAtEveryStep(m);
    const int count = every ? 1 : hookStep;
    const int mask = every ? LUA_MASKCOUNT | LUA_MASKCALL : LUA_MASKCOUNT;
    if (lua_gethookcount(T) != count || lua_gethookmask(T) != mask)
        lua_sethook(T, countHook, mask, count);
}

void applyHooks(ScriptMeter* m)
{
    std::lock_guard<std::mutex> lock(m->runningMutex);
    for (lua_State* T : m->running)
        applyHook(m, T);
}

// The watchdog's call at the deadline: every instruction from now on looks
// at the clock, whichever coroutine runs it.
void timeIsUp(void* meter)
{
    auto* m = static_cast<ScriptMeter*>(meter);
    m->timeUp.store(true, std::memory_order_relaxed);
    applyHooks(m);
}

constexpr std::size_t notRunning = std::size_t(-1);

bool isRunning(ScriptMeter* m, lua_State* T)
{
    std::lock_guard<std::mutex> lock(m->runningMutex);
    for (lua_State* running : m->running)
        if (running == T)
            return true;
    return false;
}

// Forgets the coroutines resumed within T (the running one: any left are
// those a resume that raised did not hand back) and lets them be collected;
// returns T's place, or notRunning.
std::size_t dropRunningAbove(lua_State* L, ScriptMeter* m, lua_State* T)
{
    std::size_t at = notRunning;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(m->runningMutex);
        for (std::size_t k = m->running.size(); k-- > 0;)
            if (m->running[k] == T) {
                at = k;
                break;
            }
        if (at != notRunning) {
            dropped = m->running.size() - at - 1;
            m->running.resize(at + 1);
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
    ScriptMeter* m = ScriptMeter::of(L);
    m->stopRaised = true;
    applyHooks(m);
    lua_sethook(L, countHook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
    pushScriptWhere(L, level);
    lua_pushstring(L, "script stopped: ");
    lua_pushstring(L, m->stopReason);
    lua_concat(L, 3);
    lua_error(L);
    std::abort(); // lua_error does not return
}

// Adds work to the budget; the reason to stop when it or the time is spent.
// The clock is read at every charge, or with clockEvery set once that many
// steps have been charged since the last look; the watchdog's word counts
// at once.
const char* spend(ScriptMeter* m, long long steps, long long clockEvery = 0)
{
    // Compared before adding: a charge may be near the largest count.
    if (steps > m->limits.instructions - m->instructions)
        return instructionLimitText;
    m->instructions += steps;
    if (m->timeUp.load(std::memory_order_relaxed))
        return timeLimitText;
    if (clockEvery > 0) {
        if (steps < clockEvery - m->unclockedSteps) {
            m->unclockedSteps += steps;
            return nullptr;
        }
        m->unclockedSteps = 0;
    }
    return pastDeadline(m) ? timeLimitText : nullptr;
}

// Counts instructions over every coroutine, a hundred at a time, reading
// the clock each time; once the time is up, every instruction and call
// stops the run, and once it is over, raises the stop again.
void countHook(lua_State* L, lua_Debug* ar)
{
    ScriptMeter* m = ScriptMeter::of(L);
    if (!m->stopReason) {
        if (ar->event == LUA_HOOKCOUNT)
            m->stopReason = spend(m, lua_gethookcount(L), hookStep);
        else if (m->timeUp.load(std::memory_order_relaxed))
            m->stopReason = timeLimitText;
        if (!m->stopReason)
            return;
    }
    // A call is located at its caller's line.
    raiseStop(L, ar->event == LUA_HOOKCOUNT ? 0 : 1);
}

} // namespace

ScriptMeter::ScriptMeter(const LuaScriptLimits& limits_) : limits(limits_)
{
    running.reserve(mostRunning);
}

ScriptMeter::~ScriptMeter()
{
    end();
}

void* ScriptMeter::allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto* m = static_cast<ScriptMeter*>(ud);
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        m->luaBytes -= old;
        return nullptr;
    }
    if (nsize > old && nsize - old > m->limits.luaBytes - m->luaBytes) {
        m->memoryRefused = true;
        return nullptr;
    }
    // C code that allocates without calling anything stops shortly after
    // the deadline too. Once the run is stopped nothing grows until the stop
    // is raised:
    // Lua collects and asks again when an allocation fails, and that request
    // must fail as well, so that the failed allocation raises and ends it.
    if (nsize > old && !m->stopRaised) {
        if (!m->stopReason && ++m->allocations % allocationClockStep == 0 && m->deadline != Clock::time_point::max() &&
            Clock::now() > m->deadline + allocationGrace)
            m->stopReason = timeLimitText;
        if (m->stopReason)
            return nullptr;
    }
    void* p = std::realloc(ptr, nsize);
    if (!p)
        return nullptr;
    m->luaBytes = m->luaBytes - old + nsize;
    if (m->luaBytes > m->luaPeak)
        m->luaPeak = m->luaBytes;
    return p;
}

ScriptMeter* ScriptMeter::of(lua_State* L)
{
    return *static_cast<ScriptMeter**>(lua_getextraspace(L));
}

void ScriptMeter::attach(lua_State* state)
{
    L = state;
    *static_cast<ScriptMeter**>(lua_getextraspace(L)) = this;
    running.push_back(L);
}

void ScriptMeter::open()
{
    lua_createtable(L, static_cast<int>(mostRunning) + 1, 0);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &runningKey);
}

void ScriptMeter::begin()
{
    const std::chrono::duration<double> seconds(limits.seconds);
    const auto now = Clock::now();
    deadline = seconds < Clock::time_point::max() - now
                   ? now + std::chrono::duration_cast<Clock::duration>(seconds)
                   : Clock::time_point::max();
    timeUp.store(false, std::memory_order_relaxed);
    clockAtBegin = std::clock();
    {
        std::lock_guard<std::mutex> lock(runningMutex);
        applyHook(this, L);
    }
    alarm = deadline == Clock::time_point::max() ? 0 : LuaWatchdog::arm(deadline, timeIsUp, this);
}

void ScriptMeter::end()
{
    LuaWatchdog::disarm(alarm);
    alarm = 0;
    if (L)
        dropRunningAbove(L, this, L);
}

bool scriptStopped(lua_State* L)
{
    return ScriptMeter::of(L)->stopReason != nullptr;
}

void stopScriptRun(lua_State* L, const char* reason, int level)
{
    ScriptMeter* m = ScriptMeter::of(L);
    if (!m->stopReason)
        m->stopReason = reason;
    raiseStop(L, level);
}

void enterCoroutine(lua_State* L, int idx)
{
    ScriptMeter* m = ScriptMeter::of(L);
    lua_State* co = lua_tothread(L, idx);
    const std::size_t at = dropRunningAbove(L, m, L);
    // One that runs already cannot be resumed (Lua's resume says so), and a
    // thread this one does not know stays unknown.
    if (at == notRunning || at + 1 == mostRunning || isRunning(m, co))
        return;
    // Anchored before the watchdog may reach it.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &runningKey);
    lua_pushvalue(L, idx);
    lua_rawseti(L, -2, static_cast<lua_Integer>(at) + 2);
    lua_pop(L, 1);
    std::lock_guard<std::mutex> lock(m->runningMutex);
    m->running.push_back(co);
    applyHook(m, co);
}

void leaveCoroutine(lua_State* L)
{
    ScriptMeter* m = ScriptMeter::of(L);
    dropRunningAbove(L, m, L);
    std::lock_guard<std::mutex> lock(m->runningMutex);
    applyHook(m, L);
}

void chargeScriptWork(lua_State* L, long long steps)
{
    ScriptMeter* m = ScriptMeter::of(L);
    if (!m->stopReason) {
        m->stopReason = spend(m, steps, libraryClockSteps);
        if (!m->stopReason)
            return;
    }
    raiseStop(L, 1);
}

void ScriptWorkMeter::flush(std::size_t more)
{
    std::size_t steps = pending + more;
    if (steps < pending)
        steps = SIZE_MAX;
    pending = 0;
    if (steps > 0)
        chargeScriptWork(L, steps > static_cast<std::size_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(steps));
}

void chargeResults(lua_State* L, long long count)
{
    if (count > 0 && count < INT_MAX && lua_checkstack(L, static_cast<int>(count)))
        chargeScriptWork(L, count);
}

void wrapLibraryFunction(lua_State* L, int t, const char* name, int (*wrapper)(lua_State*))
{
    const int table = lua_absindex(L, t);
    lua_getfield(L, table, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setfield(L, table, name);
}

void registerMetatable(lua_State* L, const void* key, const char* name, int (*f)(lua_State*))
{
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, f);
    lua_setfield(L, -2, name);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

int runWrappedFunction(lua_State* L)
{
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

std::size_t commonPrefixLength(const char* a, const char* b, std::size_t n)
{
    constexpr std::size_t block = 256;
    std::size_t k = 0;
    while (n - k >= block && std::memcmp(a + k, b + k, block) == 0)
        k += block;
    while (n - k >= 8 && std::memcmp(a + k, b + k, 8) == 0)
        k += 8;
    while (k < n && a[k] == b[k])
        ++k;
    return k;
}
