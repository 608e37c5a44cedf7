#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/LuaBinding.h"
#include "script/ScriptRecords.h"
#include "script/ScriptWorker.h"
#include "script/tests/ScriptCases.h"
#include "script/tests/WorkerProcesses.h"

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


// A worker's fault is said as one, never as the script's, and ends only the
// run it happened in: the process of a run that is killed, crashes or is
// stopped, or the worker itself killed or stopped, while it runs or while it
// waits for a run. A stopped process is ended at once, not left to the time
// limit; the next run works, on a worker of its own where the old one went.
TEST(ScriptWorker, AFailingWorkerIsSaidAsSuchAndReplaced)
{
    std::signal(SIGPIPE, SIG_DFL);
    const struct {
        const char* name;
        bool theWorker; // else the run's process
        int signal;
        WorkerFault fault;
        const char* message;
    } cases[] = {
        {"the run's process killed", false, SIGKILL, WorkerFault::Signalled,
         "the script worker ended unexpectedly (killed by signal 9)"},
        // SIGILL: the sanitizers catch SIGSEGV to report it, which the
        // filter would end first.
        {"the run's process crashing", false, SIGILL, WorkerFault::Signalled,
         "the script worker ended unexpectedly (killed by signal 4)"},
        {"the run's process stopped", false, SIGSTOP, WorkerFault::Stopped, "the script worker was stopped"},
        {"the worker killed", true, SIGKILL, WorkerFault::Vanished, "the script worker ended unexpectedly"},
        {"the worker stopped", true, SIGSTOP, WorkerFault::Stopped, "the script worker was stopped"},
    };
    for (const auto& c : cases) {
        endIdleScriptWorkers();
        ScriptRunOutcome endless;
        std::thread thread([&] {
            Section result;
            endless = runScriptInWorker(result, "local s = string.rep(string.rep('x', 1 << 20), 100) while true do end",
                                        seconds(std::numeric_limits<double>::infinity()));
        });
        // Its text of 100 MB shows that it runs.
        const std::vector<pid_t> runs = spanworktest::awaitRuns(1, 100 << 10);
        ASSERT_EQ(runs.size(), 1u) << c.name;
        const pid_t target = c.theWorker ? spanworktest::processState(runs[0]).parent : runs[0];
        const int pidfd = openPidfd(target);
        kill(target, c.signal);
        thread.join();
        EXPECT_EQ(endless.status, 1) << c.name;
        EXPECT_EQ(endless.fault, c.fault) << c.name;
        EXPECT_EQ(endless.message, c.message) << c.name;
        EXPECT_FALSE(endless.resultArrived) << c.name;
        EXPECT_TRUE(spanworktest::endsInAMinute(pidfd)) << c.name << ": the failed process lives on";
        close(pidfd);
        expectPlainRunWorks(c.name);
    }

    // A worker that went or was stopped while it waited for a run is
    // replaced without a word; the stopped one is ended.
    for (const int signal : {SIGKILL, SIGSTOP}) {
        endIdleScriptWorkers();
        expectPlainRunWorks("a first run");
        const std::vector<pid_t> idle = scriptWorkerPids();
        ASSERT_EQ(idle.size(), 1u);
        const int pidfd = openPidfd(idle[0]);
        kill(idle[0], signal);
        if (signal == SIGSTOP)
            while (spanworktest::processState(idle[0]).state != 'T')
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            ASSERT_TRUE(spanworktest::endsInAMinute(pidfd));
        expectPlainRunWorks(signal == SIGKILL ? "a run after its idle worker died" : "a run after it was stopped");
        EXPECT_TRUE(spanworktest::endsInAMinute(pidfd));
        close(pidfd);
    }

    // A run killed at its limit, and no socket that other programs would
    // inherit.
    EXPECT_EQ(timedRun(collidingFloatKeys(18), seconds(0.5)).outcome.message, timeLimit);
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode)) {
            EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "socket " << fd << " would pass into other programs";
        }
    }
    endIdleScriptWorkers();
    EXPECT_TRUE(scriptWorkerPids().empty());
}

// A worker lost during a run, one that had served runs before, ends the
// call at once with that fault: the script is not run again in another
// worker, and the call does not outlast its limit.
TEST(ScriptWorker, AWorkerLostDuringARunEndsTheCall)
{
    expectPlainRunWorks("a run that leaves its worker idle");
    const double limit = 8.0;
    TimedRun lost;
    std::thread thread([&] { lost = timedRun("local s = string.rep('x', 100 << 20) while true do end", seconds(limit)); });
    const std::vector<pid_t> runs = spanworktest::awaitRuns(1, 100 << 10);
    ASSERT_EQ(runs.size(), 1u);
    const auto killed = Clock::now();
    kill(spanworktest::processState(runs[0]).parent, SIGKILL);
    thread.join();
    EXPECT_EQ(lost.outcome.fault, WorkerFault::Vanished) << lost.outcome.message;
    EXPECT_EQ(lost.outcome.message, "the script worker ended unexpectedly");
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - killed).count(), overrun)
        << "the call went on after its worker was lost";
    EXPECT_LT(lost.seconds, limit + 1.0 + overrun);
    expectPlainRunWorks("a run after the lost one");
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

// Every run starts as a fresh lua5.3 does: its random numbers are those of
// a fresh process whatever the runs before drew or seeded, and os.clock()
// counts from its own start. The numbers are what lua5.3 prints for
// math.random() three times in a fresh process.
TEST(ScriptWorker, EveryRunStartsFresh)
{
    const char* const draws = "SectionG.S0:resize(1) local p = onePoint()\n"
                              "for i = 1, 3 do p.x = math.random() p.y = os.clock() SectionG.S0:at(0).vecPoint:push_back(p) end";
    const double fresh[] = {0.8401877167634666, 0.39438292663544416, 0.78309922339394689};
    const char* const before[] = {
        "math.randomseed(4242) for i = 1, 1000 do math.random() end",
        "local t = os.clock() while os.clock() - t < 0.5 do end",
        "",
    };
    for (const char* earlier : before) {
        Section spent;
        EXPECT_EQ(runScriptInWorker(spent, earlier, seconds(30)).status, 0) << earlier;
        Section result;
        const ScriptRunOutcome run = runScriptInWorker(result, draws, seconds(30));
        ASSERT_EQ(run.status, 0) << run.message;
        ASSERT_EQ(result.S0.size(), 1u);
        ASSERT_EQ(result.S0[0].vecPoint.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(result.S0[0].vecPoint[i].x, fresh[i]) << "after " << earlier;
            EXPECT_LT(result.S0[0].vecPoint[i].y, 0.25) << "os.clock() after " << earlier;
        }
    }
}

namespace {

// A caller that takes its time over each region it is given.
class SlowSink : public ScriptProtocol::RegionSink {
public:
    void region(int, oneRegion&&, std::size_t) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ++regions;
    }
    void points(const onePoint*, std::size_t count) override { points_ += count; }
    int regions = 0;
    std::size_t points_ = 0;
};

} // namespace

// A run's time limit bounds the script's work: the hand-back of what it
// gave is no part of it, however long the caller takes to store it.
TEST(ScriptWorker, TheHandBackIsNoPartOfTheTimeLimit)
{
    SlowSink sink;
    const ScriptRunOutcome run = runScriptInWorker(
        "local p = onePoint() p.x = 1 p.y = 2\n"
        "SectionG.S1:resize(5) for i = 0, 4 do SectionG.S1:at(i).vecPoint:assign(200000, p) end",
        seconds(0.3), Section(), sink, 0);
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_TRUE(run.resultArrived);
    EXPECT_EQ(sink.regions, 5);
    EXPECT_EQ(sink.points_, 1000000u);
}
