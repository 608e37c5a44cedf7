#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/tests/ProcessStatus.h"
#include "script/LuaBinding.h"
#include "script/ScriptRecords.h"
#include "script/ScriptWorker.h"
#include "script/tests/ScriptCases.h"

// Runs in worker processes: what a run gives is what the state gives in
// the caller's process, and no run holds its caller much past its time
// limit, whatever a single step of it does. The limits here are short so
// that the tests stay quick, and the bounds on the time taken generous for
// a busy machine running the sanitizers.

namespace {

using Clock = std::chrono::steady_clock;

// Time a run may take past its limit here.
constexpr double overrun = 3.0;

const char* const timeLimit = "script stopped: time limit exceeded";

LuaScriptLimits seconds(double limit)
{
    LuaScriptLimits limits;
    limits.seconds = limit;
    limits.instructions = std::numeric_limits<long long>::max();
    return limits;
}

struct TimedRun {
    ScriptRunOutcome outcome;
    Section result;
    double seconds = 0.0;
};

TimedRun timedRun(const std::string& text, const LuaScriptLimits& limits)
{
    TimedRun run;
    const auto start = Clock::now();
    run.outcome = runScriptInWorker(run.result, text, limits);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

// The process's children: their pids and one-letter states.
std::vector<std::pair<pid_t, char>> children()
{
    std::vector<std::pair<pid_t, char>> found;
    DIR* proc = opendir("/proc");
    if (!proc)
        return found;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        // A process may end while it is read.
        const int fd = open(("/proc/" + std::string(entry->d_name) + "/stat").c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        char buffer[1024];
        const ssize_t got = read(fd, buffer, sizeof buffer - 1);
        close(fd);
        if (got <= 0)
            continue;
        const std::string stat(buffer, static_cast<std::size_t>(got));
        const std::size_t end = stat.rfind(')');
        if (end == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(end + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getpid())
            found.emplace_back(pid, state);
    }
    closedir(proc);
    return found;
}

// Waits until the process has exactly one child that runs and holds at
// least rss kB, and gives it.
pid_t theOneWorker(long rss = 0)
{
    for (int i = 0; i < 3000; ++i) {
        const auto found = children();
        if (found.size() == 1 && found[0].second != 'Z' && spanworktest::statusKb("VmRSS", found[0].first) >= rss)
            return found[0].first;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

bool noZombies()
{
    for (const auto& child : children())
        if (child.second == 'Z')
            return false;
    return true;
}

const char* const plainScript = "SectionG.S0:resize(1) SectionG.S0:at(0).vecPoint:resize(2)";

void expectPlainRunWorks(const char* after)
{
    Section result;
    const ScriptRunOutcome run = runScriptInWorker(result, plainScript);
    EXPECT_EQ(run.status, 0) << after << ": " << run.message;
    ASSERT_EQ(result.S0.size(), 1u) << after;
    EXPECT_EQ(result.S0[0].vecPoint.size(), 2u) << after;
}

} // namespace

// The worker's run is the state's: status, message and what the script
// left in SectionG, which starts from what the caller's result held and is
// given back also when the run fails.
TEST(ScriptWorker, RunsGiveWhatTheStateGives)
{
    const char* const scripts[] = {
        "local r = oneRegion() r.bSolid = false local p = onePoint() p.x = 1.5 p.y = -2\n"
        "r.vecPoint = {p, p} SectionG.S2 = {r, r, r}",
        "SectionG.S0:resize(0) SectionG.S1:resize(3) SectionG.S1:at(2).vecPoint:resize(100000)",
        "SectionG.S3:resize(1)\nerror('stop here')",
        "SectionG.S3:resize(2)\nlocal x = nil + 1",
        "local ok = pcall(string.rep) SectionG.S0:resize(5)",
        "x = = 1",
        "error({})",
        "while true do end",
        "SectionG.S1:resize(1 << 40)",
        "local t = {} for i = 1, 1e9 do t[i] = {} end",
    };
    LuaScriptLimits limits;
    limits.instructions = 2000000;
    limits.luaBytes = std::size_t(32) << 20;
    limits.listBytes = std::size_t(16) << 20;
    limits.seconds = 60;
    for (const char* script : scripts) {
        Section initial;
        initial.S3.resize(1);
        initial.S3[0].strRegion = "kept";
        initial.S3[0].strMaterial = "C40";
        initial.S3[0].dNum = 3.5;
        initial.S3[0].vecPoint = {onePoint{1, 2}};
        Section local = initial;
        LuaSectionState state(local, limits);
        const int status = state.run(script);
        const std::string message = state.message();
        state.close();

        Section isolated = initial;
        const ScriptRunOutcome run = runScriptInWorker(isolated, script, limits);
        EXPECT_EQ(run.status, status) << script;
        EXPECT_EQ(run.message, message) << script;
        EXPECT_TRUE(run.resultArrived) << script;
        const std::vector<oneRegion>* groups[][2] = {{&local.S0, &isolated.S0},
                                                      {&local.S1, &isolated.S1},
                                                      {&local.S2, &isolated.S2},
                                                      {&local.S3, &isolated.S3}};
        for (const auto& pair : groups) {
            ASSERT_EQ(pair[1]->size(), pair[0]->size()) << script;
            for (std::size_t i = 0; i < pair[0]->size(); ++i) {
                const oneRegion& a = (*pair[0])[i];
                const oneRegion& b = (*pair[1])[i];
                EXPECT_EQ(b.bSolid, a.bSolid) << script;
                EXPECT_EQ(b.dNum, a.dNum) << script;
                EXPECT_EQ(b.strRegion, a.strRegion) << script;
                EXPECT_EQ(b.strMaterial, a.strMaterial) << script;
                ASSERT_EQ(b.vecPoint.size(), a.vecPoint.size()) << script;
                for (std::size_t k = 0; k < a.vecPoint.size(); ++k)
                    ASSERT_TRUE(b.vecPoint[k].x == a.vecPoint[k].x && b.vecPoint[k].y == a.vecPoint[k].y) << script;
            }
        }
    }
}

// Work that a single step of Lua does where no hook runs, or that runs no
// instruction: the run ends shortly after its limit, says that the time
// limit stopped it, runs nothing after the stop, and the next run works.
TEST(ScriptWorker, NoSingleStepHoldsARunPastItsLimit)
{
    const double limit = 1.0;
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"the rehash of float keys that collide at 2^18 nodes", collidingFloatKeys(18)},
        {"the rehash of float keys that collide at 2^20 nodes", collidingFloatKeys(20)},
        {"a list assigned a table of colliding keys",
         collidingFloatKeys(15) + "local r = oneRegion() r.vecPoint = t r.vecPoint = t r.vecPoint = t"},
        {"comparing two texts of 127 MB",
         "local s = string.rep('\\0', 127 << 20) while true do local less = s < s end"},
        {"collecting a chain of weak-keyed entries",
         "local t = setmetatable({}, {__mode = 'k'}) local k = {}\n"
         "for i = 1, 3e5 do local n = {} t[k] = n k = n end\n"
         "while true do collectgarbage() end"},
        {"C functions that a C loop calls", "local t = setmetatable({}, {__index = table.concat})\n"
                                            "table.concat(t, '', 1, 1e15)"},
        {"texts that Lua interns in one chain",
         "local t, b = {}, {} for i = 1, 32 do b[i] = 'x' end\n"
         "for i = 0, 1e9 do local n = i for k = 0, 15 do b[2 * k + 1] = string.char(97 + n % 26) n = n // 26 end "
         "t[i + 1] = table.concat(b) end"},
    };
    for (const auto& c : cases) {
        const TimedRun run = timedRun("SectionG.S1:resize(1)\n" + c.script + "\nSectionG.S2:resize(1)", seconds(limit));
        EXPECT_EQ(run.outcome.status, 1) << c.name;
        EXPECT_NE(run.outcome.message.find(timeLimit), std::string::npos) << c.name << ": " << run.outcome.message;
        EXPECT_LT(run.seconds, limit + overrun) << c.name;
        EXPECT_TRUE(run.result.S2.empty()) << c.name << ": script code ran after the stop";
        expectPlainRunWorks(c.name);
    }
}

// A run that its worker is killed for holds no other run: runs made at once
// each have a worker of their own.
TEST(ScriptWorker, RunsMadeAtOnceDoNotWaitForEachOther)
{
    const double limit = 5.0;
    TimedRun slow;
    Clock::time_point slowEnded;
    std::thread thread([&] {
        slow = timedRun(collidingFloatKeys(18), seconds(limit));
        slowEnded = Clock::now();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = Clock::now();
    expectPlainRunWorks("a run beside a long one");
    const auto plainEnded = Clock::now();
    thread.join();
    EXPECT_LT(std::chrono::duration<double>(plainEnded - start).count(), 2.0);
    EXPECT_LT(plainEnded, slowEnded) << "the plain run waited for the long one";
    EXPECT_EQ(slow.outcome.status, 1);
    EXPECT_NE(slow.outcome.message.find(timeLimit), std::string::npos) << slow.outcome.message;
    EXPECT_LT(slow.seconds, limit + overrun);
}

// A worker that dies fails its run at once with a message saying how, and
// the next run starts a new one; killed and ended workers are reaped, and
// the library's ends of their sockets are not left open in other programs.
TEST(ScriptWorker, AWorkerThatDiesFailsItsRunAndIsReplaced)
{
    std::signal(SIGPIPE, SIG_DFL);
    endIdleScriptWorkers();
    ScriptRunOutcome endless;
    std::thread thread([&] {
        Section result;
        endless = runScriptInWorker(result, "local s = string.rep(string.rep('x', 1 << 20), 100) while true do end",
                                    seconds(std::numeric_limits<double>::infinity()));
    });
    // Its text of 100 MB shows that it runs.
    const pid_t worker = theOneWorker(100 << 10);
    ASSERT_GT(worker, 0);
    kill(worker, SIGKILL);
    thread.join();
    EXPECT_EQ(endless.status, 1);
    EXPECT_EQ(endless.message, "the script worker ended unexpectedly (killed by signal 9)");
    EXPECT_FALSE(endless.resultArrived);
    EXPECT_TRUE(noZombies());

    // One that dies while it waits for a run is replaced without a word.
    expectPlainRunWorks("the first run after a worker died");
    const pid_t idle = theOneWorker();
    ASSERT_GT(idle, 0);
    kill(idle, SIGKILL);
    expectPlainRunWorks("a run after its idle worker died");

    // A run killed at its limit.
    EXPECT_EQ(timedRun(collidingFloatKeys(18), seconds(0.5)).outcome.message, timeLimit);
    EXPECT_TRUE(noZombies());
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode)) {
            EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "socket " << fd << " would pass into other programs";
        }
    }
    endIdleScriptWorkers();
    EXPECT_TRUE(children().empty());
}

// A forked process has workers of its own: those it inherited the record
// of are its parent's, which keeps them.
TEST(ScriptWorker, AForkedProcessStartsItsOwnWorkers)
{
    expectPlainRunWorks("before the fork");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Section result;
        const ScriptRunOutcome run = runScriptInWorker(result, plainScript);
        endIdleScriptWorkers();
        _exit(run.status == 0 && result.S0.size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's run failed";
    expectPlainRunWorks("after the fork");
}
