// Ordinary pattern work of scripts (find, match, gmatch, gsub over lines of
// text), run by a section-script state with the library's bounded functions
// and by a plain Lua state with Lua's own, the same script in both. Prints
// each cost as a ratio against Lua's own and whether every ratio holds the
// target of 2. Not a test: run it with tools/bench on a quiet machine, or
// build/LuaPatternBench [runs].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include <lua.hpp>

#include "script/LuaBinding.h"
#include "script/ScriptRecords.h"

namespace {

using Clock = std::chrono::steady_clock;

// The text every workload reads: 2,000 lines of names, numbers and blanks.
const char* const setup = R"(
local lines = {}
for i = 1, 2000 do
  lines[i] = string.format('  key_%d = %d.%03d, name = "part %d"; flag=%s  ', i, i * 7, i % 1000, i,
                           i % 3 == 0 and 'yes' or 'no')
end
local text = table.concat(lines, '\n')
local sink = 0
)";

const struct Workload {
    const char* name;
    const char* body;
} workloads[] = {
    {"find a word", "for r = 1, 20 do for i = 1, #lines do if string.find(lines[i], 'name', 1, true) then sink = sink + 1 end "
                    "if string.find(lines[i], 'flag=yes') then sink = sink + 1 end end end"},
    {"match numbers", "for r = 1, 20 do for i = 1, #lines do local a, b = string.match(lines[i], '(%d+)%.(%d+)') "
                      "sink = sink + #a + #b end end"},
    {"match a key", "for r = 1, 20 do for i = 1, #lines do local k, v = lines[i]:match('^%s*([%w_]+)%s*=%s*([^,]+)') "
                    "sink = sink + #k + #v end end"},
    {"trim", "for r = 1, 20 do for i = 1, #lines do sink = sink + #lines[i]:match('^%s*(.-)%s*$') end end"},
    {"gmatch words", "for r = 1, 10 do for w in string.gmatch(text, '%a+') do sink = sink + 1 end end"},
    {"gmatch fields", "for r = 1, 10 do for i = 1, #lines do for f in lines[i]:gmatch('([^,;]*)') do sink = sink + 1 "
                      "end end end"},
    {"gsub blanks", "for r = 1, 20 do local s, n = string.gsub(text, '%s+', ' ') sink = sink + n end"},
    {"gsub with a table", "local t = {yes = 'Y', no = 'N'} for r = 1, 20 do local s, n = text:gsub('flag=(%a+)', t) "
                          "sink = sink + n end"},
    {"gsub with a function", "for r = 1, 10 do local s, n = text:gsub('%d+', function(d) return #d end) "
                             "sink = sink + n end"},
    {"quoted names", "for r = 1, 20 do for q in text:gmatch('\"(.-)\"') do sink = sink + #q end end"},
};

// A loop of calls of a function the library leaves alone, as many as "find
// a word" makes: what the state's hooks add to any call, shown beside the
// workloads and not counted against the target.
const Workload callsOnly = {"calls of string.byte",
                            "for r = 1, 20 do for i = 1, #lines do if string.byte(lines[i], 3) then sink = sink + 1 end "
                            "if string.byte(lines[i], 5) then sink = sink + 1 end end end"};

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Lua's own library in a plain state.
double plainRun(const std::string& script)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const auto start = Clock::now();
    if (luaL_dostring(L, script.c_str()) != LUA_OK) {
        std::fprintf(stderr, "Lua's own: %s\n", lua_tostring(L, -1));
        std::exit(1);
    }
    const double t = seconds(Clock::now() - start);
    lua_close(L);
    return t;
}

// The section-script state with its limits out of the way.
double boundedRun(const std::string& script)
{
    Section result;
    LuaScriptLimits limits;
    limits.instructions = std::numeric_limits<long long>::max();
    limits.seconds = std::numeric_limits<double>::infinity();
    LuaSectionState state(result, limits);
    const auto start = Clock::now();
    if (state.run(script) != 0) {
        std::fprintf(stderr, "bounded: %s\n", state.message().c_str());
        std::exit(1);
    }
    return seconds(Clock::now() - start);
}


// Best times of the workload in Lua's own library and in the bounded one.
std::pair<double, double> measure(const Workload& w, int runs)
{
    const std::string script = std::string(setup) + w.body + "\nreturn sink";
    double plain = std::numeric_limits<double>::infinity();
    double bounded = plain;
    // In turn, so that both meet the same machine.
    for (int r = 0; r < runs; ++r) {
        plain = std::min(plain, plainRun(script));
        bounded = std::min(bounded, boundedRun(script));
    }
    return {plain, bounded};
}

void print(const Workload& w, double plain, double bounded)
{
    std::printf("  %-22s Lua's own %7.2f ms, bounded %7.2f ms: %5.2fx\n", w.name, plain * 1e3, bounded * 1e3,
                bounded / plain);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double target = 2.0;
    double worst = 0.0;
    double plainTotal = 0.0;
    double boundedTotal = 0.0;
    std::printf("Lua patterns, best of %d runs: the section-script state against Lua's own library\n", runs);
    for (const Workload& w : workloads) {
        const auto [plain, bounded] = measure(w, runs);
        worst = std::max(worst, bounded / plain);
        plainTotal += plain;
        boundedTotal += bounded;
        print(w, plain, bounded);
    }
    const auto [plainCalls, boundedCalls] = measure(callsOnly, runs);
    std::printf("  reference, not a pattern function:\n");
    print(callsOnly, plainCalls, boundedCalls);
    const bool holds = worst <= target;
    std::printf("all workloads: %.2fx in total, worst %.2fx (target at most %.1fx): %s\n", boundedTotal / plainTotal,
                worst, target, holds ? "holds" : "MISSED");
    return holds ? 0 : 1;
}
