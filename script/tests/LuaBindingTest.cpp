/*
 * Runs short Lua scripts in this process through LuaSectionState and checks what they can do, how
 * they fail and what they leave behind. A check sits on one of two sides: asserts inside the
 * script, whose failure ends the run with status 1 and so fails the test, or C++ expectations on
 * the Section the script knows as SectionG. The helpers build a new state for each run, so no
 * global and no spent budget passes from one script to the next. Tests on destruction and setup
 * hold a state themselves, because they look at it after it was closed or did not open.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>

#include <lua.hpp>

#include "script/LuaBinding.h"
#include "script/ScriptRecords.h"

namespace {

// What remains of a run once its state is destroyed: the message is a copy, so it can be read
// after runScript has returned.
struct ScriptRun {
    int status;
    std::string message;
};

// The caller owns result and the state lives only inside this call, so tests read the regions when
// the Lua state is already gone. Nothing they find there can depend on a handle or on a later
// collection.
ScriptRun runScript(const std::string& script, Section& result, const LuaScriptLimits& limits = LuaScriptLimits())
{
    LuaSectionState state(result, limits);
    // ASSERT_TRUE would not compile here, as it returns without a value. After a failed setup the
    // run below still gives status 1, so the caller sees a failed script too.
    EXPECT_TRUE(state.ready()) << state.message();
    const int status = state.run(script);
    return {status, state.message()};
}

// For scripts that check themselves or are judged by their message: what they put into SectionG is
// dropped.
ScriptRun runScript(const std::string& script)
{
    Section result;
    return runScript(script, result);
}

void expectRuns(const std::string& script)
{
    const ScriptRun run = runScript(script);
    // The script is printed with the message because many of its asserts carry no text of their
    // own.
    EXPECT_EQ(run.status, 0) << run.message << "\n" << script;
}

// The whole of a literal that holds NUL bytes.
template <std::size_t N>
std::string withNul(const char (&text)[N])
{
    // N counts the NUL that ends the literal, hence the minus one: "a\0b" has N = 4 and gives 3
    // bytes. Building the string from the pointer alone would stop at the first NUL and give 1.
    return std::string(text, N - 1);
}

struct FailureCase {
    const char* script;
    const char* error; // a part of the expected message
};

// Passes when each script ends with status 1 and its message holds the expected part anywhere, so
// a case need not repeat the chunk name and line. The limits are shared as numbers only: each case
// starts with the whole budget.
void expectFailures(std::initializer_list<FailureCase> cases, const LuaScriptLimits& limits = LuaScriptLimits())
{
    for (const auto& c : cases) {
        // New for each case, so a script that changed its regions before failing leaves nothing to
        // the next one.
        Section result;
        const ScriptRun run = runScript(c.script, result, limits);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.message.find(c.error), std::string::npos) << c.script << "\n" << run.message;
    }
}

} // namespace

TEST(LuaBinding, ConstructorsGiveDefaultRecords)
{
    // The size is tested with math.type because a float 0.0 would also compare equal to 0. A
    // metatable that reads as "locked" keeps scripts from reaching the real one and changing how
    // all objects of the type behave.
    expectRuns(R"(
        local p = onePoint()
        assert(p.x == -999 and p.y == -999)
        local r = oneRegion()
        assert(r.bSolid == true)
        assert(r.vecPoint:size() == 0)
        local s = Section()
        for _, g in ipairs({s.S0, s.S1, s.S2, s.S3}) do assert(g:size() == 0) end
        assert(math.type(vectoronePoint():size()) == "integer")
        assert(vectoroneRegion():size() == 0)
        -- Registered names are not dynamic attributes.
        assert(r.strRegion == nil and r.dNum == nil)
        assert(getmetatable(p) == "locked")
    )");
}

TEST(LuaBinding, WrongTypesRaiseErrorsWithoutCoercion)
{
    // Lua by itself would take '1' as a number and 0 as true; here both are errors that name the
    // field. Methods taken off their object, as in f(1, 0), must check self as well. In the last
    // case getmetatable gives the text "locked", whose __gc field is nil, so the script calls nil
    // and never gets hold of a real finalizer.
    expectFailures({
        {"onePoint().x = '1'", "onePoint.x: number expected, got string"},
        {"onePoint().y = nil", "onePoint.y: number expected, got nil"},
        {"oneRegion().bSolid = 0", "oneRegion.bSolid: boolean expected, got number"},
        {"oneRegion().bSolid = 'true'", "boolean expected, got string"},
        {"oneRegion().vecPoint = 5", "oneRegion.vecPoint: a table or vectoronePoint expected, got number"},
        {"oneRegion().vecPoint = vectoroneRegion()", "expected, got vectoroneRegion"},
        {"Section().S2 = vectoronePoint()", "Section.S2: a table or vectoroneRegion expected, got vectoronePoint"},
        {"Section().S0 = onePoint()", "got onePoint"},
        {"onePoint(1)", "onePoint() takes no arguments"},
        {"vectoronePoint():push_back(oneRegion())", "vectoronePoint.push_back: onePoint expected, got oneRegion"},
        {"vectoroneRegion():push_back({})", "oneRegion expected, got table"},
        {"vectoronePoint():at(0)", "vectoronePoint.at: index 0 out of range (size 0)"},
        {"local v = vectoronePoint(); v:resize(2); v:at(2)", "index 2 out of range (size 2)"},
        {"local v = vectoronePoint(); v:resize(2); v:at(-1)", "index -1 out of range"},
        {"local v = vectoronePoint(); v:resize(2); v:at('0')", "argument 1 must be an integer, got string"},
        {"local v = vectoronePoint(); v:resize(2); v:at(0.5)", "must be an integer"},
        {"vectoroneRegion():resize(-1)", "vectoroneRegion.resize: negative size -1"},
        {"vectoronePoint():assign(-2, onePoint())", "negative count -2"},
        {"vectoronePoint():assign(2, 3)", "onePoint expected, got number"},
        {"local v = vectoronePoint(); v.size(onePoint())", "size: a list expected as self"},
        {"local v = vectoronePoint(); local f = v.at; f(1, 0)", "at: a list expected as self"},
        {"getmetatable(onePoint()).__gc(onePoint())", "attempt to call"},
    });
}

TEST(LuaBinding, ErrorsPointAtTheCallingLine)
{
    const ScriptRun run = runScript("local p = onePoint()\n\np.x = true\n");
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 finds the text only at the very start, so this is a prefix check. The
    // chunk is named by the first line of its own text, with dots for the rest.
    EXPECT_EQ(run.message.rfind("[string \"local p = onePoint()...\"]:3: onePoint.x", 0), 0u) << run.message;
}

// The chunk is the whole text: a NUL byte in a comment or a literal is part
// of it, and one where Lua takes none fails as it fails in Lua.
TEST(LuaBinding, NulBytesAreCompiledWithTheRest)
{
    Section result;
    // The second NUL is inside a Lua literal. Had the text been cut there, the literal would be
    // left open and the chunk would not compile.
    const ScriptRun run = runScript(withNul("x = 1 -- a comment with \0 in it\n"
                                            "SectionG.S0:resize(#'a\0b')\n"),
                                    result);
    ASSERT_EQ(run.status, 0) << run.message;
    // Lua's length operator counts the NUL: a, NUL and b make 3.
    EXPECT_EQ(result.S0.size(), 3u);
    const std::string code = withNul("x = 1\n\0 y = 2\n");
    lua_State* L = luaL_newstate();
    // A plain Lua state compiles the same bytes under the same chunk name, which makes its message
    // the measure for the binding's own.
    ASSERT_NE(luaL_loadbuffer(L, code.data(), code.size(), code.c_str()), LUA_OK);
    const std::string luas = lua_tostring(L, -1);
    lua_close(L);
    const ScriptRun bad = runScript(code);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.message, luas);
    // Pins the measure itself, so that two equally wrong messages could not pass as equal.
    EXPECT_EQ(luas, "[string \"x = 1...\"]:2: unexpected symbol");
}

// An error value that is not a text says what it is, as Lua's interpreter
// says it; a number reads as Lua writes it.
TEST(LuaBinding, ErrorValuesThatAreNoTextSayWhatTheyAre)
{
    // The table with __tostring expects the same text as a plain table, so that metamethod has no
    // say in the message. Level 0 in the last case keeps Lua from putting a position before the
    // text, which lets all messages be compared whole.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"error({})", "(error object is a table value)"},
        {"error(setmetatable({}, {__tostring = function() return 'x' end}))", "(error object is a table value)"},
        {"error(nil)", "(error object is a nil value)"},
        {"error(true)", "(error object is a boolean value)"},
        {"error(onePoint())", "(error object is a userdata value)"},
        {"error(42)", "42"},
        {"error(2.5)", "2.5"},
        {"error('text', 0)", "text"},
    };
    for (const auto& c : cases) {
        const ScriptRun run = runScript(c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_EQ(run.message, c.message) << c.script;
    }
}

TEST(LuaBinding, UnknownKeysAreInstanceAttributes)
{
    // Attributes belong to one object: other sees neither the key 7 nor Point. Setting one to nil
    // removes it again. A region kept in such an attribute keeps its own attributes, because the
    // table holds the object itself and not a converted copy.
    expectRuns(R"(
        local r, other = oneRegion(), oneRegion()
        assert(r.Point == nil)
        r.Point = {}
        r.Point[1] = onePoint()
        assert(r.Point[1].x == -999)
        r[7] = "seven"
        assert(r[7] == "seven" and other[7] == nil and other.Point == nil)
        r.Point = nil
        assert(r.Point == nil)
        local s = Section()
        s.Region = {}
        s.Region[1] = r
        assert(s.Region[1][7] == "seven")
        local v = vectoronePoint()
        v.tag = 1
        assert(v.tag == 1)
    )");
}

TEST(LuaBinding, TablesAreConvertedSequenceFirst)
{
    Section result;
    // The sequence part comes first and in order: of the entries 1 to 4, the points 1 and 3 are
    // taken, while "skip" and 42 are passed over. Then come the points under other keys, 10 and
    // 11. Lua leaves their order open, so only their sum, 21, is checked. The region under other
    // is skipped, which leaves 4 elements.
    const ScriptRun run = runScript(R"(
        local function pt(x) local p = onePoint(); p.x = x; return p end
        local t = {pt(1), "skip", pt(3), 42, [10] = pt(10), name = pt(11), other = oneRegion()}
        local r = oneRegion()
        r.vecPoint = t
        local v = r.vecPoint
        assert(v:size() == 4, v:size())
        assert(v:at(0).x == 1 and v:at(1).x == 3)
        local rest = v:at(2).x + v:at(3).x
        assert(rest == 21)
        -- The elements are copies.
        t[1].x = 100
        assert(v:at(0).x == 1)
        -- Regions: non-regions skipped, a list object copied.
        local g = oneRegion(); g.vecPoint = {pt(5)}; g.bSolid = false
        SectionG.S1 = {g, onePoint(), g}
        local copy = vectoroneRegion()
        copy:push_back(g)
        SectionG.S3 = copy
        copy:resize(0)
        SectionG.S2 = SectionG.S3
    )",
                              result);
    ASSERT_EQ(run.status, 0) << run.message;
    // The point between the two regions was skipped, so index 1 is the second copy of g.
    ASSERT_EQ(result.S1.size(), 2u);
    EXPECT_FALSE(result.S1[1].bSolid);
    ASSERT_EQ(result.S1[1].vecPoint.size(), 1u);
    EXPECT_EQ(result.S1[1].vecPoint[0].x, 5.0);
    // The list was copied on assignment: emptying copy afterwards does not reach S3, nor S2, which
    // was filled from S3.
    ASSERT_EQ(result.S3.size(), 1u);
    EXPECT_EQ(result.S2.size(), 1u);
    EXPECT_EQ(result.S0.size(), 0u);
}

TEST(LuaBinding, ListMethods)
{
    // A float with a whole value, 1.0, serves as a size, while at(0.5) is an error in the tests
    // above. Pushing v:at(0) onto v itself matters because the growth may move the storage that
    // the argument refers to; the new element must still read 9.
    expectRuns(R"(
        local v = vectoronePoint()
        local p = onePoint(); p.x = 1; p.y = 2
        v:push_back(p)
        p.x = 9
        assert(v:size() == 1 and v:at(0).x == 1 and v:at(0).y == 2)
        v:resize(3)
        assert(v:size() == 3 and v:at(2).x == -999 and v:at(0).x == 1)
        v:resize(1.0)
        assert(v:size() == 1)
        v:assign(4, p)
        assert(v:size() == 4 and v:at(3).x == 9)
        v:push_back(v:at(0))
        assert(v:size() == 5 and v:at(4).x == 9)
        v:assign(0, p)
        assert(v:size() == 0)
        local regions = vectoroneRegion()
        regions:resize(2)
        assert(regions:at(1).bSolid == true and regions:at(1).vecPoint:size() == 0)
    )");
}

TEST(LuaBinding, MemberReadsReferToTheElementInItsOwner)
{
    Section result;
    // Reading a member or an element gives a reference, so a chain such as
    // s.S0:at(1).vecPoint:at(2).y = 7 writes into s itself. Assigning a whole list copies it
    // instead. Both are checked from C++ below: S0 arrives by copy, S1 is written through
    // references.
    const ScriptRun run = runScript(R"(
        local s = Section()
        s.S0:resize(2)
        s.S0:at(1).vecPoint:resize(3)
        s.S0:at(1).vecPoint:at(2).y = 7
        s.S0:at(1).bSolid = false
        assert(s.S0:at(1).vecPoint:at(2).y == 7 and s.S0:at(1).bSolid == false)
        SectionG.S0 = s.S0
        SectionG.S1:resize(1)
        local points = SectionG.S1:at(0).vecPoint
        points:resize(2)
        points:at(1).x = 4.5
    )",
                              result);
    ASSERT_EQ(run.status, 0) << run.message;
    ASSERT_EQ(result.S0.size(), 2u);
    EXPECT_FALSE(result.S0[1].bSolid);
    ASSERT_EQ(result.S0[1].vecPoint.size(), 3u);
    EXPECT_EQ(result.S0[1].vecPoint[2].y, 7.0);
    ASSERT_EQ(result.S1.size(), 1u);
    ASSERT_EQ(result.S1[0].vecPoint.size(), 2u);
    EXPECT_EQ(result.S1[0].vecPoint[1].x, 4.5);
}

TEST(LuaBinding, KeptHandlesAreCheckedOnEveryUse)
{
    // A handle must find its element anew on each use instead of keeping an address. After the
    // resize to 1, index 2 is gone and both reading and writing raise an error that pcall can
    // catch. After 1,000 pushes the first element has probably moved, and a kept address would
    // write to freed memory.
    expectRuns(R"(
        local v = vectoronePoint()
        v:resize(3)
        local h = v:at(2)
        v:resize(1)
        local ok, err = pcall(function() return h.x end)
        assert(not ok and err:find("no longer exists"), err)
        ok, err = pcall(function() h.x = 1 end)
        assert(not ok and err:find("no longer exists"), err)
        -- Growth moves the storage; the handle finds its element again.
        local first = v:at(0)
        for i = 1, 1000 do v:push_back(onePoint()) end
        first.x = 3
        assert(v:at(0).x == 3)
        -- A member handle outlives a cleared owner list safely.
        local s = Section()
        s.S0:resize(1)
        local pts = s.S0:at(0).vecPoint
        s.S0:resize(0)
        ok, err = pcall(function() return pts:size() end)
        assert(not ok and err:find("no longer exists"), err)
        -- The handle keeps its owner alive.
        local kept
        do
            local w = vectoronePoint()
            w:resize(1)
            kept = w:at(0)
        end
        collectgarbage(); collectgarbage()
        kept.y = 8
        assert(kept.y == 8)
    )");
}

TEST(LuaBinding, OwnedObjectsAreDestroyedExactlyOnce)
{
    // Declared before the state, so it is destroyed after it; SectionG refers to it for as long as
    // the state lives.
    Section result;
    LuaSectionState state(result);
    ASSERT_TRUE(state.ready());
    ASSERT_EQ(state.run(R"(
        for i = 1, 200 do
            local r = oneRegion()
            r.vecPoint = {onePoint(), onePoint()}
            local s = Section()
            s.S0 = {r}
            local v = vectoroneRegion()
            v:assign(3, r)
        end
        collectgarbage()
        kept = vectoronePoint()
        kept:resize(10)
        SectionG.S0:resize(2)
        local ref = SectionG.S0:at(1)
    )"),
              0)
        << state.message();
    const LuaObjectCounts before = state.counts();
    // Each round makes five objects: a region, two points, a Section and a list of regions. With
    // the list in kept, that is 200 * 5 + 1 = 1001. Elements copied into lists and references such
    // as ref are not counted.
    EXPECT_EQ(before.created, 200 * 5 + 1);
    // The global kept still holds its list, so at least one object must be alive before the state
    // closes.
    EXPECT_LT(before.destroyed, before.created);
    state.close();
    const LuaObjectCounts after = state.counts();
    EXPECT_EQ(after.created, before.created);
    // Equality catches both errors: a leak would leave destroyed below created, a second
    // destruction would put it above.
    EXPECT_EQ(after.destroyed, after.created);
    // SectionG refers to the caller's result, which survives the state.
    EXPECT_EQ(result.S0.size(), 2u);
    // A closed state answers with a failure and can still be asked for its counts.
    EXPECT_EQ(state.run("x = 1"), 1);
}

TEST(LuaBinding, OnlyTheSafeLibrariesAreOpen)
{
    // math.mod keeps the sign of its first argument, so -7 and 3 give -1, where Lua's own operator
    // % gives 2. Dump must be missing from the string metatable too, or ('').dump would bring it
    // back. The load with env shows that y lands in the given table and not among the globals.
    expectRuns(R"(
        assert(io == nil and package == nil and debug == nil and require == nil)
        assert(dofile == nil and loadfile == nil)
        assert(os.execute == nil and os.remove == nil and os.rename == nil and os.getenv == nil)
        assert(os.exit == nil and os.tmpname == nil)
        assert(type(os.time()) == "number" and type(os.clock()) == "number" and os.date("%Y") ~= nil)
        assert(os.difftime(2, 1) == 1)
        assert(math.mod(7, 3) == 1 and math.mod(-7, 3) == -1)
        assert(string.format("%.2f", 1.5) == "1.50")
        local t = {}
        table.insert(t, 3)
        for _, v in ipairs(t) do assert(v == 3) end
        assert(utf8.char(72) == "H")
        assert(coroutine.wrap(function() return 5 end)() == 5)
        assert(load("return 1 + 1")() == 2)
        assert(string.dump == nil and getmetatable('').__index.dump == nil)
        -- A binary chunk is refused whatever the mode; none can be dumped.
        local binary = "\27Lua\83\0\25\147\13\10\26\10"
        local f, err = load(binary)
        assert(f == nil and err:find("attempt to load a binary chunk (mode is 't'", 1, true) == 1, err)
        f, err = load(binary, "x", "b")
        assert(f == nil and err:find("binary"), "mode b must be refused")
        local piece = binary
        f, err = load(function() local p = piece piece = nil return p end, "reader", "bt")
        assert(f == nil and err:find("binary"), "binary pieces must be refused")
        local env = {}
        load("y = 4", "chunk", "t", env)()
        assert(env.y == 4 and y == nil)
    )");
}

TEST(LuaBinding, RunawayScriptsAreStopped)
{
    // Small limits, each reached by different cases: a million instructions, 16 MB for Lua's own
    // memory and 1 MB for lists. The text of 1 << 15 times 1 << 15 bytes would take 1 GB.
    // Assigning 1000 regions of 1000 points each must fail as well, which shows that the points
    // inside copied regions are charged, not just the regions.
    LuaScriptLimits limits;
    limits.instructions = 1000000;
    limits.luaBytes = std::size_t(16) << 20;
    limits.listBytes = std::size_t(1) << 20;
    expectFailures({
        {"while true do end", "instruction limit exceeded"},
        {"while true do pcall(function() while true do end end) end", "instruction limit exceeded"},
        {"local co = coroutine.wrap(function() while true do end end) co()", "instruction limit exceeded"},
        {"local x = string.rep('x', 1000) local t = {} for i = 1, 1e9 do t[i] = x .. i end", "not enough memory"},
        {"local s = string.rep(string.rep('x', 1 << 15), 1 << 15)", "not enough memory"},
        {"vectoronePoint():resize(1 << 40)", "vectoronePoint.resize: script memory limit exceeded"},
        {"local v = vectoroneRegion() v:resize(100000)", "script memory limit exceeded"},
        {"local r = oneRegion() r.vecPoint:resize(1000) vectoroneRegion():assign(1000, r)",
         "vectoroneRegion.assign: script memory limit exceeded"},
        // Library loops count against the same budget, caught or not.
        {"string.find(string.rep('a', 300), string.rep('a-', 12) .. 'b')", ":1: script stopped: instruction limit"},
        {"pcall(string.gsub, string.rep('a', 300), string.rep('a*', 12) .. 'b', '') x = 1",
         "instruction limit exceeded"},
        {"x = 1\nlocal s = string.rep('', 2e6)", ":2: script stopped: instruction limit exceeded"},
        {"table.move({}, 1, 1e7, 2)", "instruction limit exceeded"},
        {"table.remove(setmetatable({}, {__len = function() return 1e7 end}), 1)", "instruction limit exceeded"},
    }, limits);
}

// Work that grows with the size of the data, not with the count of steps,
// stops at the time limit: without it these would run for ever here.
TEST(LuaBinding, SlowStepsStopAtTheTimeLimit)
{
    LuaScriptLimits limits;
    // Takes the count of instructions out of play, so that only the clock can end these scripts.
    // Each comparison of a and b goes through 64 MB of equal bytes in a single instruction, so a
    // check made only every so many instructions would come far too late.
    limits.instructions = std::numeric_limits<long long>::max();
    limits.seconds = 0.2;
    expectFailures({
        {"local a = string.rep(string.rep('x', 1024), 1 << 16)\n"
         "local b = string.rep(string.rep('x', 1024), 1 << 16)\n"
         "while true do local same = a == b end",
         "script stopped: time limit exceeded"},
        {"local t = {} for i = 1, 1e5 do t[i] = {} end\nwhile true do collectgarbage() end",
         "script stopped: time limit exceeded"},
        {"while true do end", "time limit exceeded"},
    }, limits);
}

TEST(LuaBinding, SetupFailuresAreReportedNotFatal)
{
    // Budgets too small for a state to be set up, chosen apart so that setup runs out of memory at
    // different points.
    for (std::size_t bytes : {std::size_t(512), std::size_t(2) << 10, std::size_t(8) << 10}) {
        LuaScriptLimits limits;
        limits.luaBytes = bytes;
        Section result;
        LuaSectionState state(result, limits);
        EXPECT_FALSE(state.ready()) << bytes;
        EXPECT_FALSE(state.message().empty()) << bytes;
        // A state that is not ready refuses to run and leaves the caller's regions alone, so code
        // that skips the ready() check gets a failure and not a crash.
        EXPECT_EQ(state.run("SectionG.S0:resize(1)"), 1);
        EXPECT_TRUE(result.S0.empty());
    }
}

// A finalizer would run with the instruction hook off, so none may be set.
TEST(LuaBinding, FinalizersAreRefused)
{
    // The value false is refused too, since it is the presence of the field that counts. The two
    // cases with x = 1 at the end show that neither pcall nor a coroutine lets the script go on
    // after the refusal.
    expectFailures({
        {"setmetatable({}, {__gc = function() SectionG.S0:resize(5) end})",
         "finalizers (__gc) are not available to section scripts"},
        {"setmetatable({}, {__gc = false})", "finalizers (__gc) are not available"},
        // Caught or not, the run is over.
        {"pcall(setmetatable, {}, {__gc = print}) x = 1", "finalizers (__gc) are not available"},
        {"coroutine.resume(coroutine.create(function() setmetatable({}, {__gc = print}) end)) x = 1",
         "finalizers (__gc) are not available"},
        {"setmetatable(onePoint(), {})", "table expected, got onePoint"},
        {"setmetatable({}, 1)", "nil or table expected"},
        {"setmetatable(setmetatable({}, {__metatable = 1}), {})", "cannot change a protected metatable"},
    });
    Section result;
    EXPECT_EQ(runScript("setmetatable({}, {__gc = function() SectionG.S0:resize(5) end})", result).status, 1);
    // Still empty after the state was destroyed, so the finalizer did not run at closing either.
    EXPECT_EQ(result.S0.size(), 0u);

    // A finalizer that would make objects while the state closes: nothing runs
    // then, and everything made is destroyed exactly once.
    {
        LuaSectionState state(result);
        EXPECT_EQ(state.run("kept = {onePoint(), vectoroneRegion()}\n"
                            "setmetatable({}, {__gc = function() for i = 1, 1000 do kept[i] = oneRegion() end end})"),
                  1);
        state.close();
        // Only the point and the list from the first line. Had the finalizer run at closing, up to
        // 1,000 regions would have been added.
        EXPECT_EQ(state.counts().created, 2);
        EXPECT_EQ(state.counts().destroyed, 2);
    }

    // Metatables without __gc work as always; a __gc added afterwards marks nothing.
    expectRuns(R"(
        local mt = {__index = function(t, k) return k * 2 end}
        local t = setmetatable({}, mt)
        assert(getmetatable(t) == mt and t[21] == 42)
        assert(setmetatable(t, nil) == t and getmetatable(t) == nil)
        setmetatable(t, mt)
        mt.__gc = function() while true do end end
        t = nil
        collectgarbage()
    )");
}

// Weak tables and metatables that have metatables of their own work as in
// Lua: a metatable may be given __mode before or after it serves, and
// inheritance chains cost nothing per instruction.
TEST(LuaBinding, MetatablesWorkAsInLua)
{
    expectRuns(R"(
        local cache = setmetatable({}, {__mode = 'k'})
        cache[{}] = 1
        local kept = {}
        cache[kept] = 2
        collectgarbage()
        local n = 0
        for k, v in pairs(cache) do n = n + 1 assert(k == kept and v == 2) end
        assert(n == 1)
        local mt = {}
        local values = setmetatable({}, mt)
        mt.__mode = 'v'
        values[1] = {}
        collectgarbage()
        assert(values[1] == nil and getmetatable(values) == mt)
        rawset(mt, '__index', function(_, k) return k .. '!' end)
        assert(values.x == 'x!')
        local Base = {hello = function() return 'base' end}
        Base.__index = Base
        local Derived = setmetatable({}, Base)
        Derived.__index = Derived
        local obj = setmetatable({}, Derived)
        function Derived.extra() return 'derived' end
        assert(obj.hello() == 'base' and obj.extra() == 'derived')
        assert(getmetatable(Derived) == Base and getmetatable(Base) == nil)
        local ok, err = pcall(function() mt[nil] = 1 end)
        assert(not ok and err:find(':26: table index is nil'), err)
    )");
}

// The lists a script fills are charged by the storage they reserve, which
// grows by doubling, not by their size: a list of just under the budget that
// grows by one more element would reserve twice the budget.
TEST(LuaBinding, ListsAreChargedByWhatTheyReserve)
{
    LuaScriptLimits limits;
    limits.listBytes = std::size_t(1) << 20; // 65,536 points
    const char* const refused = "script memory limit exceeded";
    // With 16 bytes a point, 65,000 points take 1,040,000 of 1,048,576 bytes. One more doubles the
    // storage to 130,000 points, about 2 MB, and is refused although 65,001 points would fit by
    // size. For the pushes, 40,000 need a step from 32,768 to 65,536 points, while the 30,000 in
    // the list below stop at 32,768.
    expectFailures({
        {"local v = vectoronePoint() v:resize(65000) v:resize(65001)", "vectoronePoint.resize: script memory"},
        {"local v, p = vectoronePoint(), onePoint() for i = 1, 40000 do v:push_back(p) end",
         "vectoronePoint.push_back: script memory"},
        {"local v = vectoroneRegion() v:resize(9000) v:resize(9001)", "vectoroneRegion.resize: script memory"},
        {"local v = vectoronePoint() v:assign(60000, onePoint()) v:push_back(onePoint())", refused},
        {"local t = {} for i = 1, 60000 do t[i] = onePoint() end\n"
         "local r = oneRegion() r.vecPoint = t r.vecPoint:push_back(onePoint())",
         refused},
        {"SectionG.S0:resize(9000) SectionG.S0:resize(9001)", refused},
    }, limits);
    // What fits in the storage a list holds costs nothing more.
    for (const char* script : {"local v = vectoronePoint() v:resize(60000) v:resize(0) v:resize(60000)",
                               "local v = vectoronePoint() v:assign(60000, onePoint()) v:assign(60000, onePoint())",
                               "local t = {} for i = 1, 60000 do t[i] = onePoint() end oneRegion().vecPoint = t",
                               "local v, p = vectoronePoint(), onePoint() for i = 1, 30000 do v:push_back(p) end"}) {
        // Each script gets a new state and so the whole list budget. Emptying a list keeps its
        // storage, which is why filling it again to 60,000 is not charged twice.
        Section result;
        const ScriptRun run = runScript(script, result, limits);
        EXPECT_EQ(run.status, 0) << script << "\n" << run.message;
    }
}
