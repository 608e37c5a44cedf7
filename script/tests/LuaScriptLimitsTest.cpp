#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <limits>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "script/LuaBinding.h"
#include "script/ScriptRecords.h"

// Runs that a limit ends: each stop is reported as a failure naming its
// limit, comes within about a second past it, and no script code runs once
// it is stopped. The time limits here are short so that the tests stay
// quick; the bounds on the time taken are generous for a busy machine
// running the sanitizers.

namespace {

struct LimitedRun {
    int status = 0;
    std::string message;
    double seconds = 0.0;
    Section result;
};

LimitedRun runLimited(const std::string& script, const LuaScriptLimits& limits)
{
    LimitedRun run;
    const auto start = std::chrono::steady_clock::now();
    {
        LuaSectionState state(run.result, limits);
        EXPECT_TRUE(state.ready()) << state.message();
        run.status = state.run(script);
        run.message = state.message();
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// A small budget of steps and no time limit: only the count stops a run.
LuaScriptLimits fewSteps()
{
    LuaScriptLimits limits;
    limits.instructions = 1000000;
    limits.seconds = std::numeric_limits<double>::infinity();
    return limits;
}

// Half a second of wall time and no budget of steps: only the clock stops a run.
LuaScriptLimits shortTime()
{
    LuaScriptLimits limits;
    limits.instructions = std::numeric_limits<long long>::max();
    limits.seconds = 0.5;
    return limits;
}

// Time a stopped run may take past its limit here.
constexpr double overrun = 3.0;

const char* const stepLimit = "script stopped: instruction limit exceeded";
const char* const timeLimit = "script stopped: time limit exceeded";

struct StopCase {
    const char* name;
    const char* script;
    LuaScriptLimits limits;
    const char* stop; // a part of the message
};

// Each case sets SectionG.S0 to one region where script code would run after
// the stop: in a message handler, after a pcall or a resume that caught it.
void expectStopsAndNothingRunsAfter(std::initializer_list<StopCase> cases)
{
    for (const StopCase& c : cases) {
        const LimitedRun run = runLimited(c.script, c.limits);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.message.find(c.stop), std::string::npos) << c.name << ": " << run.message;
        EXPECT_EQ(run.result.S0.size(), 0u) << c.name << ": script code ran after the stop";
        if (c.limits.seconds < 1e6) {
            EXPECT_LT(run.seconds, c.limits.seconds + overrun) << c.name;
        }
    }
}

} // namespace

TEST(LuaScriptLimits, AStopIsFinal)
{
    expectStopsAndNothingRunsAfter({
        {"message handler after the budget",
         "xpcall(function() while true do end end, function(e) SectionG.S0:resize(1) for i = 1, 2e7 do end return e "
         "end)",
         fewSteps(), stepLimit},
        {"message handler after the time limit",
         "xpcall(function() while true do end end, function(e) SectionG.S0:resize(1) for i = 1, 2e7 do end return e "
         "end)",
         shortTime(), timeLimit},
        {"message handler that allocates",
         "xpcall(function() while true do end end, function(e) local t = {} for i = 1, 1e5 do t[i] = {i} end "
         "SectionG.S0:resize(1) return e end)",
         fewSteps(), stepLimit},
        {"nested message handlers",
         "xpcall(function() xpcall(function() while true do end end, function(e) SectionG.S0:resize(1) return e end) "
         "end, function(e) SectionG.S0:resize(1) return e end)",
         fewSteps(), stepLimit},
        {"message handler of an ordinary error that runs into the budget",
         "xpcall(error, function(e) while true do end end) SectionG.S0:resize(1)", fewSteps(), stepLimit},
        {"pcall that catches the stop", "pcall(function() while true do end end) SectionG.S0:resize(1)", fewSteps(),
         stepLimit},
        {"pcall across a yield",
         "local co = coroutine.wrap(function() pcall(function() coroutine.yield() while true do end end) "
         "SectionG.S0:resize(1) end) co() co()",
         fewSteps(), stepLimit},
        {"resume in a coroutine",
         "coroutine.wrap(function() coroutine.resume(coroutine.create(function() while true do end end)) "
         "SectionG.S0:resize(1) end)()",
         fewSteps(), stepLimit},
        {"resume in a coroutine after the time limit",
         "coroutine.wrap(function() coroutine.resume(coroutine.create(function() while true do end end)) "
         "SectionG.S0:resize(1) end)()",
         shortTime(), timeLimit},
        {"reader of load", "load(function() while true do end end) SectionG.S0:resize(1)", fewSteps(), stepLimit},
    });
}

namespace {

// A chunk of count different 32-byte literals that Lua's compiler interns
// with hashes that collide (they differ only in the bytes its string hash
// skips), so that each costs as much as all before it.
std::string collidingLiterals(int count)
{
    std::string chunk = "return {\n";
    for (int i = 0; i < count; ++i) {
        std::string literal(32, 'x');
        for (int k = 0, n = i; k < 16; ++k, n /= 26)
            literal[2 * k] = static_cast<char>('a' + n % 26);
        chunk += "'" + literal + "',\n";
    }
    return chunk + "}\n";
}

} // namespace

// Once the time is up, no allocation succeeds: Lua collects and asks again,
// and the second request must fail too, or a compile that allocates goes on.
TEST(LuaScriptLimits, NothingGrowsOnceStopped)
{
    const std::string literals = collidingLiterals(40000);
    for (const std::string& script : {literals, "local f = load([==[" + literals + "]==])"}) {
        const LimitedRun run = runLimited(script, shortTime());
        EXPECT_EQ(run.status, 1) << script.substr(0, 40);
        EXPECT_NE(run.message.find(timeLimit), std::string::npos) << run.message;
        EXPECT_LT(run.seconds, shortTime().seconds + overrun) << script.substr(0, 40);
    }
}

namespace {

// Three chains of 40,000 elseif: Lua's compiler walks each chain's jumps
// at every branch it adds, seconds of work for half a megabyte per chain
// that allocates next to nothing.
std::string longElseifChains()
{
    std::string chunk;
    for (int k = 0; k < 3; ++k) {
        chunk += "do local a if a then ";
        for (int i = 0; i < 40000; ++i)
            chunk += "elseif a then ";
        chunk += "end end\n";
    }
    return chunk;
}

} // namespace

// Compiling is work too: every chunk is compiled piece by piece, and the
// clock is read between the pieces.
TEST(LuaScriptLimits, CompilingStopsAtTheTimeLimit)
{
    const std::string chains = longElseifChains();
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"the script itself", chains},
        {"load of a text", "local f = load([==[" + chains + "]==])"},
        {"load with a reader",
         "local chunk, given = [==[" + chains + "]==]\n"
         "local f = load(function() if not given then given = true return chunk end end)"},
    };
    for (const auto& c : cases) {
        const LimitedRun run = runLimited(c.script, shortTime());
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.message.find(timeLimit), std::string::npos) << c.name << ": " << run.message;
        EXPECT_LT(run.seconds, shortTime().seconds + overrun) << c.name;
    }
}

// A single instruction can take long: comparing a text of 32 MiB of zero
// bytes with itself takes some 0.2 s, so that the hundred instructions
// between two looks at the clock would take seconds. The time limit ends
// such a run at the instruction that runs when it is up, also in a coroutine.
TEST(LuaScriptLimits, LongInstructionsStopAtTheTimeLimit)
{
    const std::string compare = "local s = string.rep('\\0', 32 << 20) while true do local less = s < s end";
    for (const std::string& script : {compare, "coroutine.wrap(function() " + compare + " end)()",
                                      "coroutine.resume(coroutine.create(function() " + compare + " end))"}) {
        const LimitedRun run = runLimited(script, shortTime());
        EXPECT_EQ(run.status, 1) << script;
        EXPECT_NE(run.message.find(timeLimit), std::string::npos) << script << ": " << run.message;
        EXPECT_LT(run.seconds, shortTime().seconds + overrun) << script;
    }
}

namespace {

struct ThreadRun {
    std::string script;
    int status = -1;
    std::string message;
};

void* runOnThread(void* arg)
{
    auto* run = static_cast<ThreadRun*>(arg);
    Section result;
    LuaSectionState state(result);
    run->status = state.run(run->script);
    run->message = state.message();
    return nullptr;
}

} // namespace

// Pattern calls nest as deep as Lua lets C calls nest (about 200 levels, a
// replacement function calling gsub again), and each level must fit in the
// C stack that Lua's own needs: 2 MiB hold them all.
TEST(LuaScriptLimits, NestedPatternCallsFitInTwoMegabytesOfStack)
{
    for (const char* script : {
             "local function f(c) return (string.gsub(c, '.', f)) end f('x')",
             "local function f(c) return (string.gsub(c, '(.)(.-)$', f)) end f('xy')",
             "local t t = setmetatable({}, {__index = function(_, c) return (string.gsub(c, '%w+', t)) end}) "
             "string.gsub('x', '%w+', t)",
         }) {
        ThreadRun run;
        run.script = script;
        pthread_attr_t attributes;
        ASSERT_EQ(pthread_attr_init(&attributes), 0);
        ASSERT_EQ(pthread_attr_setstacksize(&attributes, std::size_t(2) << 20), 0);
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, &attributes, runOnThread, &run), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
        EXPECT_EQ(run.status, 1) << script;
        EXPECT_NE(run.message.find("stack overflow"), std::string::npos) << script << ": " << run.message;
    }
}

// The watchdog's thread is not copied into a forked process: a child gets a
// watchdog of its own, so that its time limit ends long instructions too.
TEST(LuaScriptLimits, AForkedProcessKeepsItsTimeLimit)
{
    const std::string compare = "local s = string.rep('\\0', 32 << 20) while true do local less = s < s end";
    ASSERT_EQ(runLimited("x = 1", shortTime()).status, 0); // the parent's watchdog runs
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const LimitedRun run = runLimited(compare, shortTime());
        const bool stopped = run.status == 1 && run.message.find(timeLimit) != std::string::npos;
        _exit(stopped && run.seconds < shortTime().seconds + overrun ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's run did not stop within its time limit";
}
