// Section scripts in their worker process: the cost of one GetRegions call
// of a small script section, and of a run killed at its limit, against the
// same run in this process; ordinary scripts (outline maths, writing an
// outline, classes whose metatables have metatables) against Lua's own
// library in a plain state, the same text in both, as the median of the
// ratios of runs made in turn; the hand-back of 1 M and 16 M points against
// memcpy; four threads' geometry against one's; runs beyond the bound on
// workers and their wait; and the peak memory of runs with large results
// against what they were charged. Prints each figure, its target
// and whether it holds. Not a test: run it with tools/bench on a quiet
// machine, or build/ScriptIsolationBench [runs].
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <lua.hpp>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/LuaBinding.h"
#include "script/ScriptRecords.h"
#include "script/ScriptWorker.h"
#include "script/tests/ScriptCases.h"
#include "sections/Kq4Section.h"
#include "sections/ScriptSection.h"
#include "sections/SectionScript.h"
#include "core/tests/ProcessStatus.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

template <class F>
double timed(F f)
{
    const auto start = Clock::now();
    f();
    return seconds(Clock::now() - start);
}

// Times a and b in turn, runs times: the median of each and the median of
// the ratios a/b pair by pair, so that a machine whose speed drifts meets
// both alike.
struct Paired {
    double a = 0.0;
    double b = 0.0;
    double ratio = 0.0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class A, class B>
Paired paired(int runs, A a, B b)
{
    std::vector<double> as, bs, ratios;
    for (int r = 0; r < runs; ++r) {
        as.push_back(a());
        bs.push_back(b());
        ratios.push_back(as.back() / bs.back());
    }
    return {median(as), median(bs), median(ratios)};
}

bool allHold = true;

void report(const char* what, double ratio, double target, const char* unit = "x")
{
    const bool holds = ratio <= target;
    allHold = allHold && holds;
    std::printf("  %-50s %6.2f%s (target at most %.1f%s): %s\n", what, ratio, unit, target, unit,
                holds ? "holds" : "MISSED");
}

std::string assembledText(const std::string& script)
{
    std::string header;
    return SectionScriptText::assembled(SectionScriptText::splitScript(script, "", header));
}

// ---- one GetRegions call ----

const char* const outline = "---10 points on a circle of radius R\n"
                            "for i = 1, 10 do\n"
                            "  local a = 2 * math.pi * (i - 1) / 10\n"
                            "  Section0.Region[1].Point[i].x = R * cos(a)\n"
                            "  Section0.Region[1].Point[i].y = R * sin(a) + H\n"
                            "end\n";

Kq4Section smallSection()
{
    Kq4Section section("bench");
    for (const char* name : {"R", "H"}) {
        ParamData p;
        p.strTitle = name;
        p.defaultValue = 500.0;
        ParamPoint a;
        a.x = 0.0;
        a.y = 500.0;
        p.controlPointTable = {a};
        section.paramDataTable.push_back(p);
    }
    return section;
}

// What GetRegions does, with the state in this process.
std::size_t regionsInProcess(Kq4Section& section, const std::string& script)
{
    std::vector<std::string> names;
    std::vector<double> values;
    section.calcParam(names, values, 0.0);
    std::string header;
    const std::string text = SectionScriptText::assembled(
        SectionScriptText::splitScript(script, scriptAssignments(names, values), header));
    Section result;
    LuaSectionState state(result);
    if (state.run(text) != 0) {
        std::fprintf(stderr, "in process: %s\n", state.message().c_str());
        std::exit(1);
    }
    state.close();
    return scriptRegions(result).size();
}

std::size_t regionsInWorker(Kq4Section& section, const std::string& script)
{
    ScriptSection part;
    part.strScript = script;
    Kq4SectionShape shape;
    part.GetRegions(0.0, &section, shape);
    return shape.regionList.size();
}

void callCost(int runs)
{
    Kq4Section section = smallSection();
    const int calls = 100;
    if (regionsInWorker(section, outline) != 1 || regionsInProcess(section, outline) != 1) {
        std::fprintf(stderr, "the outline script gives no region\n");
        std::exit(1);
    }
    const Paired cost = paired(
        runs,
        [&] {
            return timed([&] {
                for (int i = 0; i < calls; ++i)
                    regionsInWorker(section, outline);
            }) / calls;
        },
        [&] {
            return timed([&] {
                for (int i = 0; i < calls; ++i)
                    regionsInProcess(section, outline);
            }) / calls;
        });
    const double inProcess = cost.b;
    std::printf("One GetRegions call of a 10-point outline (section of two parameters), medians of %d runs of %d:\n",
                runs, calls);
    std::printf("  in this process %.3f ms, in a worker %.3f ms\n", cost.b * 1e3, cost.a * 1e3);
    report("in a worker against in this process", cost.ratio, 1.5);

    // A run killed at its limit, and the call after it, which starts a new worker.
    LuaScriptLimits limits;
    limits.seconds = 0.5;
    const std::string keys = collidingFloatKeys(18);
    double killed = 0.0;
    double after = 0.0;
    for (int r = 0; r < runs; ++r) {
        Section result;
        const auto start = Clock::now();
        const ScriptRunOutcome run = runScriptInWorker(result, keys, limits);
        killed = std::max(killed, seconds(Clock::now() - start));
        if (run.message.find("script stopped: time limit exceeded") == std::string::npos) {
            std::fprintf(stderr, "the killed run: %s\n", run.message.c_str());
            std::exit(1);
        }
        after += timed([&] { regionsInWorker(section, outline); });
    }
    after /= runs;
    std::printf("A run killed at its limit of %.1f s (float keys that collide at 2^18 nodes), worst of %d:\n",
                limits.seconds, runs);
    std::printf("  ended after %.3f s, %.3f s past its limit; the call after it %.3f ms\n", killed,
                killed - limits.seconds, after * 1e3);
    report("the killed run's time past its limit", killed - limits.seconds, 1.0, " s");
    std::printf("  the call after a kill (a new worker) against one in this process: %.2fx\n", after / inProcess);
}

// ---- ordinary scripts against Lua's own library ----

// The records as plain tables, so that the same text runs in a plain state.
const char* const plainRecords = "SectionG = {}\n"
                                 "function onePoint() return {x = -999.0, y = -999.0} end\n"
                                 "function oneRegion() return {bSolid = true} end\n"
                                 "function Section() return {} end\n";

double plainRun(const std::string& text)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string all = plainRecords + text;
    const auto start = Clock::now();
    if (luaL_loadbuffer(L, all.data(), all.size(), "plain") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
        std::fprintf(stderr, "Lua's own: %s\n", lua_tostring(L, -1));
        std::exit(1);
    }
    lua_close(L);
    return seconds(Clock::now() - start);
}

double workerRun(const std::string& text)
{
    Section result;
    const auto start = Clock::now();
    const ScriptRunOutcome run = runScriptInWorker(result, text);
    const double t = seconds(Clock::now() - start);
    if (run.status != 0) {
        std::fprintf(stderr, "in a worker: %s\n", run.message.c_str());
        std::exit(1);
    }
    return t;
}

void ordinaryScripts(int runs)
{
    const struct {
        const char* name;
        std::string script;
        double target;
    } workloads[] = {
        {"outline maths",
         "local acc = 0\n"
         "for k = 1, 1000000 do\n"
         "  local a = k * 0.001\n"
         "  acc = acc + sqrt(a) * cos(a) + sin(a) / (1 + a) + atan(a) - floor(a)\n"
         "end\n"
         "for i = 1, 10 do\n"
         "  local a = 2 * math.pi * i / 10\n"
         "  Section0.Region[1].Point[i].x = 1000 * cos(a)\n"
         "  Section0.Region[1].Point[i].y = 1000 * sin(a) + acc * 1e-9\n"
         "end\n",
         2.0},
        {"writing an outline",
         "for r = 1, 2000 do\n"
         "  local B, H, T = 2000 + r, 1600, 250\n"
         "  for j = 1, 100 do\n"
         "    local a = 2 * math.pi * (j - 1) / 100\n"
         "    local x, y = B / 2 * cos(a), H / 2 * sin(a)\n"
         "    if y < 0 then y = math.max(y, -H / 2 + T) end\n"
         "    Section0.Region[1].Point[j].x = x\n"
         "    Section0.Region[1].Point[j].y = y\n"
         "  end\n"
         "end\n",
         2.0},
        // Each write a call into the records, where Lua's own sets a field:
        // shown beside the others, not counted against a target.
        {"writing points alone (reference)",
         "for r = 1, 1000 do\n"
         "  for i = 1, 10 do\n"
         "    for j = 1, 100 do\n"
         "      Section0.Region[i].Point[j].x = r + j\n"
         "      Section0.Region[i].Point[j].y = r - j\n"
         "    end\n"
         "  end\n"
         "end\n",
         0.0},
        {"classes: none (plain tables)",
         "local sx, n = 0, 0\n"
         "for i = 1, 300000 do local o = {x = i % 7, y = i % 5, factor = i % 10 + 1}\n"
         "  sx, n = sx + o.x * o.factor + o.y * o.factor, n + 1 end\n"
         "Section0.Region[1].Point[1].x = sx / n\nSection0.Region[1].Point[1].y = 0\n",
         2.0},
        {"classes: 1 inheriting from a base", classesScript(1, 300000), 3.0},
        {"classes: 3 inheriting from a base", classesScript(3, 300000), 3.0},
        {"classes: 10 inheriting from a base", classesScript(10, 300000), 3.0},
        {"classes: 100 inheriting from a base", classesScript(100, 300000), 3.0},
    };
    std::printf("Ordinary scripts, medians of %d runs: a worker's run (text sent, run, result back) against\n"
                "Lua's own library in a plain state in this process, the same text in both:\n",
                runs);
    for (const auto& w : workloads) {
        const std::string text = assembledText(w.script);
        const Paired p = paired(runs, [&] { return workerRun(text); }, [&] { return plainRun(text); });
        std::printf("  %-36s Lua's own %7.1f ms, worker %7.1f ms\n", w.name, p.b * 1e3, p.a * 1e3);
        if (w.target > 0.0)
            report(w.name, p.ratio, w.target);
        else
            std::printf("  %-50s %6.2fx\n", w.name, p.ratio);
    }
}

// ---- memory ----

struct MemoryFigures {
    double hostMb = 0.0;   // the calling process's peak growth
    double workerMb = 0.0; // the peak of the run's process
    double chargedMb = 0.0;
    int status = 0;
};

// Runs script as GetRegions runs it, in a child process of its own so that
// its peaks are its own, and reads them there.
MemoryFigures memoryOf(const std::string& script)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        MemoryFigures m;
        const long base = spanworktest::statusKb("VmHWM");
        std::vector<ShapeRegion> regions;
        ScriptRegionCollector collector(regions);
        const ScriptRunOutcome run =
            runScriptInWorker(assembledText(script), LuaScriptLimits(), Section(), collector, ScriptProtocol::setPointsOnly);
        m.hostMb = double(spanworktest::statusKb("VmHWM") - base) / 1024.0;
        m.chargedMb = double(run.luaPeak + run.listBytes) / 1048576.0;
        m.status = run.status;
        m.workerMb = double(run.runPeakKb) / 1024.0;
        endIdleScriptWorkers();
        if (write(pipeEnds[1], &m, sizeof m) != static_cast<ssize_t>(sizeof m))
            _exit(1);
        _exit(0);
    }
    close(pipeEnds[1]);
    MemoryFigures m;
    if (read(pipeEnds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m))
        m.status = -1;
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return m;
}

void memory()
{
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"a result of 15 million points (240 MB listed)",
         "local p = onePoint() p.x = 1 p.y = 2\n"
         "SectionG.S0:resize(1) SectionG.S0:at(0).vecPoint:assign(15000000, p)\n"
         "do return end\n"},
        {"an error text of 120 MB after a refused allocation",
         "local s = string.rep(string.rep('x', 1 << 20), 120)\n"
         "pcall(function() local t = {} for i = 1, 1e9 do t[i] = i end end)\n"
         "error(s, 0)\n"},
    };
    std::printf("Peak memory of a run with a large result, each in a process of its own:\n");
    for (const auto& c : cases) {
        const MemoryFigures m = memoryOf(c.script);
        const double allowed = 1.5 * m.chargedMb + 64.0;
        std::printf("  %s: status %d, charged %.0f MB, caller's peak growth %.0f MB (at most %.0f MB), "
                    "the run's process's peak %.0f MB\n",
                    c.name, m.status, m.chargedMb, m.hostMb, allowed, m.workerMb);
        report("the caller's peak against 1.5 x charged + 64 MB", m.hostMb / allowed, 1.0);
    }
}

// ---- handing back a large result ----

// The hand-back of a result of count points: from the end of the script in
// the worker to the result held in this process, as bytes per second of
// its points, against memcpy of the same bytes into memory not touched
// before, as the result is new memory here (and, for reference, into
// memory in use).
void reply(std::size_t count, int runs)
{
    const std::string script = "local p = onePoint() p.x = 1 p.y = 2\n"
                               "SectionG.S0:resize(1) SectionG.S0:at(0).vecPoint:assign(" +
                               std::to_string(count) + ", p)\n";
    LuaScriptLimits limits;
    limits.listBytes = std::size_t(1) << 30;
    const std::size_t bytes = count * sizeof(onePoint);
    std::vector<onePoint> source(count, onePoint{1, 2});
    std::vector<onePoint> inUse(count);
    double warm = 1e9;
    const Paired p = paired(
        runs,
        [&] {
            Section result;
            const ScriptRunOutcome run = runScriptInWorker(result, script, limits);
            const double handBack = seconds(Clock::now() - run.finishedAt);
            if (run.status != 0 || result.S0.size() != 1 || result.S0[0].vecPoint.size() != count) {
                std::fprintf(stderr, "the reply of %zu points: %s\n", count, run.message.c_str());
                std::exit(1);
            }
            return handBack;
        },
        [&] {
            void* fresh = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (fresh == MAP_FAILED)
                std::exit(1);
            const double t = timed([&] { std::memcpy(fresh, source.data(), bytes); });
            munmap(fresh, bytes);
            warm = std::min(warm, timed([&] { std::memcpy(inUse.data(), source.data(), bytes); }));
            return t;
        });
    std::printf("  %5.1f M points (%4.0f MB): hand-back %7.1f ms (%5.2f GB/s), memcpy %6.1f ms (%5.2f GB/s; "
                "into memory in use %.1f ms)\n",
                double(count) / 1e6, double(bytes) / 1048576.0, p.a * 1e3, double(bytes) / p.a / 1e9, p.b * 1e3,
                double(bytes) / p.b / 1e9, warm * 1e3);
    const double share = 1.0 / p.ratio;
    const bool holds = share >= 0.25;
    allHold = allHold && holds;
    std::printf("  %-50s %6.2fx (target at least 0.25x): %s\n", "the hand-back's bytes per second against memcpy",
                share, holds ? "holds" : "MISSED");
}

void replies(int runs)
{
    std::printf("Handing back a large result, medians of %d runs (the script's end in the worker to the\n"
                "result held here, against memcpy of the same bytes into memory not touched before):\n",
                runs);
    reply(std::size_t(1) << 20, runs);
    reply(std::size_t(16) << 20, std::max(3, runs / 3));
}

// ---- runs beyond the bound on workers ----

void boundWait()
{
    const std::size_t most = mostScriptWorkers();
    const std::size_t calls = most + most / 2;
    const std::string spin = "local t = os.clock() while os.clock() - t < 0.2 do end";
    std::vector<double> waited(calls);
    std::vector<double> took(calls);
    std::vector<int> status(calls);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < calls; ++i)
        threads.emplace_back([&, i] {
            Section result;
            const auto start = Clock::now();
            const ScriptRunOutcome run = runScriptInWorker(result, spin);
            took[i] = seconds(Clock::now() - start);
            waited[i] = seconds(run.waited);
            status[i] = run.status;
        });
    for (std::thread& t : threads)
        t.join();
    std::size_t waitedAtAll = 0;
    int failed = 0;
    for (std::size_t i = 0; i < calls; ++i) {
        waitedAtAll += waited[i] > 0.05 ? 1 : 0;
        failed += status[i] != 0;
    }
    std::printf("%zu runs of 0.2 s of processor time at once, at most %zu workers at once (4 per processor):\n",
                calls, most);
    std::printf("  %zu waited for a worker, at most %.2f s; the longest call took %.2f s; %d failed\n", waitedAtAll,
                *std::max_element(waited.begin(), waited.end()), *std::max_element(took.begin(), took.end()), failed);
    allHold = allHold && failed == 0;
    endIdleScriptWorkers();
}

// ---- geometry in threads ----

// Four threads each evaluating the geometry of a script section against
// one thread doing as many: the geometry lock is not held while the
// scripts run.
void geometryThreads(int runs)
{
    const int each = 20;
    const auto evaluate = [&](int threads) {
        return timed([&] {
            std::vector<std::thread> running;
            for (int t = 0; t < threads; ++t)
                running.emplace_back([&] {
                    Kq4Section section = smallSection();
                    auto part = std::make_shared<ScriptSection>();
                    part->strScript = outline;
                    section.regionsTable.push_back(part);
                    for (int i = 0; i < each; ++i)
                        if (section.calcSectionGeomery(0).regionList.size() != 1)
                            std::exit(1);
                });
            for (std::thread& t : running)
                t.join();
        });
    };
    const Paired p = paired(runs, [&] { return evaluate(4); }, [&] { return evaluate(1); });
    std::printf("Geometry of a script section, %d evaluations in each thread, medians of %d runs:\n", each, runs);
    std::printf("  1 thread %.1f ms, 4 threads at once %.1f ms\n", p.b * 1e3, p.a * 1e3);
    report("4 threads against 1", p.ratio, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (argc > 2 && std::string(argv[2]) == "replies") {
        replies(runs);
        return 0;
    }
    // Medians of at least nine pairs: this machine is shared.
    callCost(std::max(runs, 9));
    ordinaryScripts(std::max(runs, 9));
    replies(std::max(runs, 9));
    geometryThreads(std::max(runs, 9));
    boundWait();
    memory();
    endIdleScriptWorkers();
    std::printf("section scripts in a worker: %s\n", allHold ? "every target holds" : "a target is MISSED");
    return allHold ? 0 : 1;
}
