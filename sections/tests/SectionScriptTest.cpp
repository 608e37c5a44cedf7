/*
 * Follows a section script from its text to outline regions. The first tests take the text steps
 * one by one: splitScript inserts the parameter assignments, prelude and postlude enclose the
 * result, rewrite adapts it to Lua, and reportedLine leads a Lua line back to the user's script.
 * The later ones run whole scripts through runSectionScript, evaluateSectionScript or
 * ScriptSection and check results, reports, limits and faults of the worker process. Runs share
 * sectionScriptMutex, so tests of stopped scripts also check that it is free and that the next run
 * works.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "core/Format.h"
#include "core/NumberText.h"
#include "sections/Kq4Section.h"
#include "script/LuaBinding.h"
#include "script/tests/ScriptCases.h"
#include "script/tests/WorkerProcesses.h"
#include "sections/ScriptSection.h"
#include "sections/SectionMutexes.h"
#include "sections/SectionScript.h"

using namespace SectionScriptText;

namespace {

// A final "\r\n" yields no empty last piece: the prelude ends with one and still splits into
// exactly 36 lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out = Spanwork::stringSplit(text, "\r\n");
    return out;
}

// Gathers what runSectionScript returns and what it fills through references, so a test can look
// at all of it after one call.
struct Outcome {
    int status = 0;
    Section result;
    std::string header;
    std::vector<ScriptError> errors;
};

// assignmentLines must be the number of lines in assignments, because it is subtracted from the
// line Lua names. With a wrong count the reports point at a wrong line. The flag true asks for a
// report.
Outcome run(const std::string& script, const std::string& assignments = "", int assignmentLines = 0)
{
    Outcome o;
    o.status = runSectionScript(o.result, assignments, script, 1, true, assignmentLines, o.header, o.errors);
    return o;
}

std::string reported(int line)
{
    return Spanwork::format("脚本文件第%d行有误:可能语法错误或者变量没有定义。", line);
}

// The Lua message of the text that runSectionScript runs for script, with
// the time limit out of the way, so that in every build the limit of steps
// is what stops work that counts its steps.
std::string stopMessage(const std::string& script)
{
    std::string header;
    // The order counts: the assignments are put in before the prelude and postlude enclose the
    // text, and rewrite goes over the whole. The header is not needed here and is dropped.
    const std::string text = rewrite(prelude() + splitScript(script, "", header).body + postlude());
    Section result;
    LuaScriptLimits limits;
    limits.seconds = 1e6;
    LuaSectionState state(result, limits);
    // The message is only meaningful after a failed run, so a script that unexpectedly succeeds is
    // named here.
    EXPECT_EQ(state.run(text), 1) << script;
    return state.message();
}

bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

} // namespace

TEST(SectionScriptText, PreludeLines)
{
    const std::string text = prelude();
    const std::vector<std::string> all = lines(text);
    ASSERT_EQ(all.size(), 36u);
    EXPECT_EQ(text.size() - text.rfind("\r\n"), 2u);
    // Number of tabs after the code of each of the nine lines, followed by one blank. The groups
    // differ only in a digit, so one row serves all four.
    const int tabs[] = {11, 11, 12, 7, 8, 11, 4, 15, 15};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 9; ++i) {
            const std::string& line = all[g * 9 + i];
            const std::size_t code = line.find('\t');
            ASSERT_NE(code, std::string::npos) << line;
            EXPECT_EQ(line.substr(code), std::string(tabs[i], '\t') + " ") << g << " " << i;
        }
    EXPECT_EQ(all[0].substr(0, all[0].find('\t')), "Section0 = Section();");
    EXPECT_EQ(all[6].substr(0, all[6].find('\t')), "      Section0.Region[i].Point[j] = onePoint();");
    // Index 31 is 3 * 9 + 4, the fifth line of the group of Section3.
    EXPECT_EQ(all[31].substr(0, all[31].find('\t')), "   Section3.Region[i].Point = {};");
}

TEST(SectionScriptText, PostludeLines)
{
    const std::string text = postlude();
    // The leading line end keeps the postlude apart from a script whose last line has none; "b =
    // 2" would otherwise run into the first statement.
    ASSERT_EQ(text.substr(0, 2), "\r\n");
    const std::vector<std::string> all = lines(text.substr(2));
    // Five lines for each of the four groups, each padded with blanks to 56 characters. The last
    // has 30 characters of code and 26 blanks.
    ASSERT_EQ(all.size(), 20u);
    for (const std::string& line : all)
        EXPECT_EQ(line.size(), 56u) << line;
    EXPECT_EQ(all[1], "Section0.Region[i].vecPoint = Section0.Region[i].Point; ");
    EXPECT_EQ(all[2], "Section0.Region[i].bSolid   = Section0.Region[i].bSolid;");
    EXPECT_EQ(all[19], "SectionG.S3 = Section3.Region;" + std::string(26, ' '));
    // Index 16 is 3 * 5 + 1, the second line of the last group.
    EXPECT_EQ(all[16], "Section3.Region[i].vecPoint = Section3.Region[i].Point; ");
}

TEST(SectionScriptText, SplitForms)
{
    const std::string a = "H = 1.0;\r\n";
    // With "---" the assignments go behind the end of that line, and the script's own line end
    // follows them, which adds one empty line: "--- head\n", "H = 1.0;\r\n", "\nx = H\n". With
    // Section0 they go right before it and add none. A "---" line without a line end offers no
    // place, so the assignments go to the front as in a script without header.
    const struct {
        const char* script;
        const char* body;
        HeaderForm form;
        const char* header; // expected header; "(kept)" when untouched
    } cases[] = {
        {"x = 1\ny = 2\n", "H = 1.0;\r\nx = 1\ny = 2\n", HeaderForm::None, "(kept)"},
        {"--- head\nx = H\n", "--- head\nH = 1.0;\r\n\nx = H\n", HeaderForm::Dash, "--- head"},
        {"a = 1\n--- two\nb = 2", "a = 1\n--- two\nH = 1.0;\r\n\nb = 2", HeaderForm::Dash, "a = 1\n--- two"},
        {"--- no line end", "H = 1.0;\r\n--- no line end", HeaderForm::None, "(kept)"},
        {"a = 1\nSection0.Region[1].bSolid = false", "a = 1\nH = 1.0;\r\nSection0.Region[1].bSolid = false",
         HeaderForm::Section0, "a = 1\n"},
        // "---" decides even when Section0 comes first; the first occurrence counts.
        {"Section0 = 1\n---\n---\n", "Section0 = 1\n---\nH = 1.0;\r\n\n---\n", HeaderForm::Dash, "Section0 = 1\n---"},
        // A code page 936 character whose trail byte is '-' cannot start "---".
        {"a = '\x81--'\n", "H = 1.0;\r\na = '\x81--'\n", HeaderForm::None, "(kept)"},
    };
    for (const auto& c : cases) {
        // The preset text shows that form None does not write to header at all, not even to clear
        // it.
        std::string header = "(kept)";
        const Split split = splitScript(c.script, a, header);
        EXPECT_EQ(split.body, c.body) << c.script;
        EXPECT_EQ(split.form, c.form) << c.script;
        EXPECT_EQ(header, c.header) << c.script;
    }
}

TEST(SectionScriptText, Rewrites)
{
    // Only a bare name directly followed by '(' gets the prefix, so "cos (x)" stays. "//" turns
    // into a Lua comment, not a division. The literal "\xB0\xA1" "cos(1)" is in two parts because
    // 'c' is a hexadecimal digit and would be drawn into the escape. In the row with five bytes
    // the first pair is the wide semicolon and the second A3 A3, so the A3 BB across their border
    // is no match. A lead byte at the very end is kept.
    const struct {
        const char* text;
        const char* rewritten;
    } cases[] = {
        {"y = cos(a) + acos(b)", "y = math.cos(a) + math.acos(b)"},
        {"a = b // 2", "a = b -- 2"},
        {"a = 1；b = 2", "a = 1;b = 2"},
        {"asin(atan(tan(sin(x))))", "math.asin(math.atan(math.tan(math.sin(x))))"},
        {"ceil(deg(exp(floor(log(max(min(mod(rad(sqrt(1))))))))))",
         "math.ceil(math.deg(math.exp(math.floor(math.log(math.max(math.min(math.mod(math.rad(math.sqrt(1))))))))))"},
        {"cos (x) sqrt x", "cos (x) sqrt x"},
        // A qualified name, a method or a longer name is the script's own.
        {"math.cos(x) mycos(x) t:max(1) my_sqrt(2) x2sin(1)", "math.cos(x) mycos(x) t:max(1) my_sqrt(2) x2sin(1)"},
        {"math.sqrt(16) + math . max(1, 3) + t: min(2)", "math.sqrt(16) + math . max(1, 3) + t: min(2)"},
        // Concatenation, labels and line starts are no qualifiers.
        {"s = 'a'..cos(0) .. sin(0)", "s = 'a'..math.cos(0) .. math.sin(0)"},
        {"::top:: x = sqrt(9)\nmax(1, 2)", "::top:: x = math.sqrt(9)\nmath.max(1, 2)"},
        {"(cos(1))-sin(2)*tan(3),exp(1)", "(math.cos(1))-math.sin(2)*math.tan(3),math.exp(1)"},
        {"\xB0\xA1" "cos(1)", "\xB0\xA1" "math.cos(1)"},
        // Trail bytes are never the start of a match: B0 73 is one character.
        {"\xB0\x73in(1) \xB0\x2F/", "\xB0\x73in(1) \xB0\x2F/"},
        {"\xA3\xBB\xA3\xA3\xBB", ";\xA3\xA3\xBB"},
        {"x\xA3", "x\xA3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewrite(c.text), c.rewritten) << c.text;
}

TEST(SectionScriptText, ReportedLines)
{
    // First row: 41 less 36 prelude lines less 2 assignments gives 3. With a dash header one more
    // empty line comes off: 41 - 36 - 2 - 1 = 2. With Section0 it does not: 42 - 36 - 2 = 4. A
    // line inside the header stands before the assignments, so only the prelude counts: 37 gives 1
    // and 38 gives 2. Where a second number follows, as in "x.lua:45:3", the first is the line.
    // Without a line, or with one in prelude or assignments, the result is 0.
    const struct {
        const char* message;
        HeaderForm form;
        const char* header;
        int assignments;
        int line;
    } cases[] = {
        {"[string \"Section0 = Section();...\"]:41: oops", HeaderForm::None, "", 2, 3},
        {"[string \"Section0 = Section();...\"]:37: oops", HeaderForm::None, "", 2, 0}, // in the assignments
        {"[string \"Section0 = Section();...\"]:37: oops", HeaderForm::None, "", 0, 1},
        {"[string \"...\"]:41: oops", HeaderForm::Dash, "--- h", 2, 2},
        {"[string \"...\"]:37: oops", HeaderForm::Dash, "--- h", 2, 1},
        {"[string \"...\"]:42: oops", HeaderForm::Section0, "a\nb\n", 2, 4},
        {"[string \"...\"]:38: oops", HeaderForm::Section0, "a\nb\n", 2, 2},
        {"x.lua:45:3: oops", HeaderForm::None, "", 0, 9},
        {"not enough memory", HeaderForm::None, "", 0, 0},
        {"[string \"...\"]:12: in the prelude", HeaderForm::None, "", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportedLine(c.message, c.form, c.header, c.assignments), c.line) << c.message;
}

TEST(SectionScript, EmptyScriptFillsFourGroupsOfUnsetPoints)
{
    const Outcome o = run("");
    ASSERT_EQ(o.status, 0);
    EXPECT_TRUE(o.errors.empty());
    // Four groups of ten regions with a hundred points each, all at -999, the mark for an unset
    // point. Scripts can therefore assign to any of them without creating them first.
    for (const auto* group : {&o.result.S0, &o.result.S1, &o.result.S2, &o.result.S3}) {
        ASSERT_EQ(group->size(), 10u);
        for (const oneRegion& r : *group) {
            EXPECT_TRUE(r.bSolid);
            EXPECT_EQ(r.strMaterial, "C50");
            ASSERT_EQ(r.vecPoint.size(), 100u);
            for (const onePoint& p : r.vecPoint)
                ASSERT_TRUE(p.x == -999.0 && p.y == -999.0);
        }
    }
    // Regions without a set point are left out, so an empty script gives no outline though the
    // lists are full.
    EXPECT_TRUE(scriptRegions(o.result).empty());
}

TEST(SectionScript, RegionsTitlesAndSolidFlags)
{
    const std::string script = R"(
for i, p in ipairs({{0, 0}, {200, 0}, {200, 400}, {0, 400}}) do
    Section0.Region[1].Point[i].x = p[1]
    Section0.Region[1].Point[i].y = p[2]
end
Section1.Region[2].Point[2].x = 10
Section1.Region[2].Point[2].y = 20
Section1.Region[2].Point[5].x = 30
Section1.Region[2].Point[5].y = 40
Section1.Region[2].bSolid = false
Section3.Region[10].Point[1].x = -999.5   -- still unset: within 1 of -999 in x and y
)";
    const Outcome o = run(script);
    ASSERT_EQ(o.status, 0) << (o.errors.empty() ? "" : o.errors[0].first);
    const std::vector<ShapeRegion> regions = scriptRegions(o.result);
    // Three regions were touched, but the one in Section3 has a single point at (-999.5, -999),
    // which still counts as unset, so that region drops out.
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].regionTitle, "region1");
    EXPECT_TRUE(regions[0].bSolid);
    ASSERT_EQ(regions[0].pointList.size(), 4u);
    EXPECT_EQ(regions[0].pointList[2].x, 200.0);
    EXPECT_EQ(regions[0].pointList[2].y, 400.0);
    // S1's second region is the twelfth; a gap keeps only the set points.
    EXPECT_EQ(regions[1].regionTitle, "region12");
    // Numbering runs over all slots of the groups before, used or not: ten of S0 plus the second
    // of S1 give 12. A title thus stays the same when another region is filled or emptied.
    EXPECT_FALSE(regions[1].bSolid);
    ASSERT_EQ(regions[1].pointList.size(), 2u);
    EXPECT_EQ(regions[1].pointList[0].x, 10.0);
    EXPECT_EQ(regions[1].pointList[1].y, 40.0);
    // A point set only in y counts as set.
    Section manual;
    manual.S2.resize(1);
    // A name given by the script replaces the numbered title.
    manual.S2[0].strRegion = "hole";
    // The first point is a default one and stays unset; the second has only y away from the mark,
    // which is enough.
    manual.S2[0].vecPoint = {onePoint(), {-999.0, 5.0}};
    const std::vector<ShapeRegion> named = scriptRegions(manual);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].regionTitle, "hole");
    EXPECT_EQ(named[0].pointList.size(), 1u);
}

TEST(SectionScript, ParametersReachTheScript)
{
    const std::string script = "---Parametric rectangle\n"
                               "Section0.Region[1].Point[1].x = -B / 2\n"
                               "Section0.Region[1].Point[1].y = H * 1000\n"
                               "Section0.Region[1].Point[2].x = sqrt(B)\n"
                               "Section0.Region[1].Point[2].y = max(H, 2)\n";
    std::vector<ShapeRegion> regions;
    // Names and values pair up by position. With H = 1.5 and B = 300 the points are (-300 / 2, 1.5
    // * 1000) = (-150, 1500) and (sqrt(300), max(1.5, 2)) = (17.32, 2). The bare sqrt and max also
    // show that the text was rewritten.
    ASSERT_TRUE(evaluateSectionScript(script, {"H", "B"}, {1.5, 300.0}, regions));
    ASSERT_EQ(regions.size(), 1u);
    ASSERT_EQ(regions[0].pointList.size(), 2u);
    EXPECT_EQ(regions[0].pointList[0].x, -150.0);
    EXPECT_EQ(regions[0].pointList[0].y, 1500.0);
    EXPECT_DOUBLE_EQ(regions[0].pointList[1].x, std::sqrt(300.0));
    EXPECT_EQ(regions[0].pointList[1].y, 2.0);
    // A failed script appends nothing.
    EXPECT_FALSE(evaluateSectionScript("Section0.Region[1].Point[1].x = nosuch.x", {}, {}, regions));
    // The region from the first call is still in the list, so a size of 1 shows both that nothing
    // was added and that nothing was lost.
    EXPECT_EQ(regions.size(), 1u);
}

TEST(SectionScript, AssignmentsIgnoreTheProcessLocale)
{
    // Copied into a string because the next setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the same locale differently, so both names are tried before the test is
    // skipped.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no comma-decimal locale";
    // "extra" has no value and gets no line; the shorter of the two lists ends the assignments.
    const std::string text = scriptAssignments({"H", "B", "extra"}, {1.5, -0.25});
    std::vector<ShapeRegion> regions;
    const bool ran = evaluateSectionScript("Section0.Region[1].Point[1].x = H", {"H"}, {1.5}, regions);
    // Restored before the first check, since a fatal check leaves the function at once and would
    // keep the comma locale for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // With a decimal comma the text would be "H = 1,500000000000000;", which Lua does not read as
    // one number.
    EXPECT_EQ(text, "H = 1.500000000000000;\r\nB = -0.250000000000000;\r\n");
    ASSERT_TRUE(ran);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].pointList[0].x, 1.5);
}

TEST(SectionScript, ErrorLinesCountTheUsersScript)
{
    // Two lines, matching the 2 passed to runSectionScript below.
    const std::string a = "H = 1.000000000000000;\r\nB = 2.000000000000000;\r\n";
    const struct {
        const char* script;
        const char* header;
        int line;
    } cases[] = {
        {"x = 1\ny = 2\nz = nil + 1\n", "(kept)", 3},
        {"--- header\ny = 2\nz = nil + 1\n", "--- header", 3},
        {"a = 1\nSection0.Region[1].Point[1].x = H\nz = nil + 1\n", "a = 1\n", 3},
        {"a = 1\nb = = 2\n", "(kept)", 2},
        {"--- one\n--- two\nx = undefined.field\n", "--- one", 3},
    };
    for (const auto& c : cases) {
        Outcome o;
        o.header = "(kept)";
        o.status = runSectionScript(o.result, a, c.script, 1, true, 2, o.header, o.errors);
        EXPECT_EQ(o.status, 1) << c.script;
        // The header is handed over although the run fails, so it does not depend on success.
        EXPECT_EQ(o.header, c.header) << c.script;
        ASSERT_EQ(o.errors.size(), 1u) << c.script;
        EXPECT_EQ(o.errors[0].first, reported(c.line)) << c.script;
        EXPECT_EQ(o.errors[0].second, 0);
    }
    // The parameter H is defined on the line that follows the header.
    Outcome ok;
    ok.status = runSectionScript(ok.result, a, "a = 1\nSection0.Region[1].Point[1].x = H + B\n", 1, true, 2, ok.header,
                                 ok.errors);
    ASSERT_EQ(ok.status, 0);
    // H + B = 1 + 2; the assignments were therefore in force at the first use of Section0.
    EXPECT_EQ(ok.result.S0[0].vecPoint[0].x, 3.0);
    // An invalid parameter name fails in the inserted lines: line 0.
    const Outcome bad = run("x = 1\n", "1H = 2.0;\r\n", 1);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].first, reported(0));
    // Without report nothing is appended.
    Outcome quiet;
    // The status still tells of the failure; only the list of reports stays empty.
    EXPECT_EQ(runSectionScript(quiet.result, "", "error('x')", 1, false, 0, quiet.header, quiet.errors), 1);
    EXPECT_TRUE(quiet.errors.empty());
}

// Each script sets two points; the rewritten text runs and gives them.
TEST(SectionScript, RewrittenTextRuns)
{
    // "a = 9 // 2" becomes "a = 9 -- 2", so y of the first point is 9 and not 4. Its x is cos(0) +
    // acos(1) = 1 + 0. In the second script 'x'..max(1, 2) gives 'x2', which shows that a name
    // after the concatenation dots is rewritten and that the result stays an integer.
    const struct {
        const char* script;
        double x1, y1, x2, y2;
    } cases[] = {
        {"a = 9 // 2\n"
         "Section0.Region[1].Point[1].x = cos(0) + acos(1)；Section0.Region[1].Point[1].y = a\n"
         "Section0.Region[1].Point[2].x = mod(7, 3)\n"
         "Section0.Region[1].Point[2].y = floor(2.5)\n",
         1, 9, 1, 2},
        // Qualified names are left as they are; bare ones are still rewritten.
        {"Section0.Region[1].Point[1].x = math.sqrt(16)\n"
         "Section0.Region[1].Point[1].y = math.max(1, 3)\n"
         "Section0.Region[1].Point[2].x = sqrt(9)\n"
         "Section0.Region[1].Point[2].y = 'x'..max(1, 2) == 'x2' and 1 or 0\n",
         4, 3, 3, 1},
    };
    for (const auto& c : cases) {
        const Outcome o = run(c.script);
        ASSERT_EQ(o.status, 0) << c.script << (o.errors.empty() ? "" : o.errors[0].first);
        const oneRegion& r = o.result.S0[0];
        EXPECT_EQ(r.vecPoint[0].x, c.x1) << c.script;
        EXPECT_EQ(r.vecPoint[0].y, c.y1) << c.script;
        EXPECT_EQ(r.vecPoint[1].x, c.x2) << c.script;
        EXPECT_EQ(r.vecPoint[1].y, c.y2) << c.script;
    }
}

TEST(SectionScript, FailureLeavesTheResultUntouched)
{
    Outcome o;
    // Three entries in S2 mark the old content. The script sets a point before it stops, so an S0
    // that is still empty shows that results are handed over only after success.
    o.result.S2.resize(3);
    o.status = runSectionScript(o.result, "", "Section0.Region[1].Point[1].x = 5\nerror('stop')\n", 1, false, 0,
                                o.header, o.errors);
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.result.S0.empty());
    EXPECT_EQ(o.result.S2.size(), 3u);
}

TEST(SectionScript, SandboxedScriptsHaveNoSideEffects)
{
    // mkdtemp writes the name over the X characters, so this must be an array that can be changed,
    // not a pointer to a literal.
    char dir[] = "/tmp/section_script_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string base = dir;
    const std::string victim = base + "/victim.txt";
    const std::string module = base + "/mod.lua";
    std::ofstream(victim) << "keep\n";
    // The file exists and holds valid Lua, so dofile and loadfile cannot fail merely for want of
    // it.
    std::ofstream(module) << "Section0.Region[1].Point[1].x = 1\n";
    const std::string created = base + "/created.txt";
    // Each entry tries one way out of the script: starting programs, files, modules, native
    // libraries, precompiled chunks and the debug library. Each must end in an error, not just do
    // nothing.
    const std::string scripts[] = {
        "os.execute('touch " + created + "')",
        "io.open('" + created + "', 'w'):write('x')",
        "local f = io.popen('touch " + created + "')",
        "os.remove('" + victim + "')",
        "require('mod')",
        "dofile('" + module + "')",
        "loadfile('" + module + "')()",
        "package.loadlib('libc.so.6', 'system')",
        "assert(load(string.dump(function() Section0.Region[1].Point[1].x = 1 end)))()",
        "debug.sethook()",
    };
    for (const std::string& script : scripts) {
        std::vector<ShapeRegion> regions;
        // The line in front sets a point, which would deliver a region if the call behind it
        // passed without an error.
        EXPECT_FALSE(evaluateSectionScript("Section0.Region[1].Point[1].y = 1\n" + script, {}, {}, regions))
            << script;
        EXPECT_TRUE(regions.empty()) << script;
    }
    EXPECT_FALSE(exists(created));
    EXPECT_TRUE(exists(victim));
    // rmdir only removes an empty directory, so the two files go first.
    std::remove(victim.c_str());
    std::remove(module.c_str());
    rmdir(dir);
    // What the sections use is there.
    std::vector<ShapeRegion> regions;
    // The counterpart: tables, ipairs, string.format, tonumber and math must be there, or ordinary
    // scripts would break.
    EXPECT_TRUE(evaluateSectionScript("local t = {}\n"
                                      "table.insert(t, {3, 4})\n"
                                      "for i, p in ipairs(t) do\n"
                                      "  Section0.Region[i].Point[1].x = tonumber(string.format('%.1f', p[1]))\n"
                                      "  Section0.Region[i].Point[1].y = math.pi * p[2]\n"
                                      "end\n",
                                      {}, {}, regions));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].pointList[0].x, 3.0);
}

// A library writes nothing to its program's standard output.
TEST(SectionScript, PrintWritesNothing)
{
    testing::internal::CaptureStdout();
    const Outcome o = run("print('hello', 1, nil, {})\n"
                          "for i = 1, 3 do print(string.rep('x', i)) end\n"
                          "Section0.Region[1].Point[1].x = select('#', print('a'))\n"
                          "Section0.Region[1].Point[1].y = 2\n");
    // Text still in the stdio buffer would otherwise be missing from the capture and the check
    // would pass wrongly.
    std::fflush(stdout);
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(written, "");
    ASSERT_FALSE(o.result.S0.empty());
    // select('#', ...) counts the values print returns. 0 shows that print can still be called and
    // returns nothing, so scripts that use it run on.
    EXPECT_EQ(o.result.S0[0].vecPoint.at(0).x, 0.0);
}

// A NUL byte is part of the script: the text after it runs too.
TEST(SectionScript, TextAfterANulByteRuns)
{
    // Kept as an array because a std::string made from the pointer alone would end at the NUL. The
    // size less 1 drops only the terminator the compiler adds.
    const char text[] = "-- note \0 on the outline\n"
                        "Section0.Region[1].Point[1].x = 1\nSection0.Region[1].Point[1].y = 2\n"
                        "Section0.Region[1].Point[2].x = 3\nSection0.Region[1].Point[2].y = 4\n";
    std::vector<ShapeRegion> regions;
    ASSERT_TRUE(evaluateSectionScript(std::string(text, sizeof text - 1), {}, {}, regions));
    ASSERT_EQ(regions.size(), 1u);
    ASSERT_EQ(regions[0].pointList.size(), 2u);
    EXPECT_EQ(regions[0].pointList[1].x, 3.0);
    EXPECT_EQ(regions[0].pointList[1].y, 4.0);
}

// Classes as scripts write them, metatables that have metatables of their
// own, ten and a hundred of them: the section gets its outline.
TEST(SectionScript, ScriptsWithClassesGiveTheirOutline)
{
    for (int count : {10, 100}) {
        ScriptSection part;
        // Goes through ScriptSection::GetRegions, so the limits in force for a section part are
        // the ones tested.
        part.strScript = classesScript(count, 500000, true);
        Kq4Section section("classes");
        Kq4SectionShape shape;
        EXPECT_TRUE(part.GetRegions(0.0, &section, shape));
        ASSERT_EQ(shape.regionList.size(), 1u) << count << " classes";
        EXPECT_EQ(shape.regionList[0].pointList.size(), 4u) << count << " classes";
    }
}

// With the default limit of 10 s: a table whose keys all collide, rehashed
// in one assignment for half a minute or more, ends the run within about a
// second of the limit.
TEST(SectionScript, TheDefaultTimeLimitHoldsForOneLongStep)
{
    const std::string script = collidingFloatKeys(18);
    // The steady clock is not moved by changes of the system time, which would spoil the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = run(script);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(o.status, 1);
    // The 3 s on top leave room for a slow machine. They stay well below the half minute the
    // assignment would take if the limit were only looked at between steps.
    EXPECT_LT(seconds, 10.0 + 3.0);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_TRUE(o.result.S0.empty());
}

TEST(SectionScript, RunawayScriptFailsAndFreesTheMutex)
{
    const Outcome o = run("while true do end\n");
    EXPECT_EQ(o.status, 1);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_EQ(o.errors[0].first, reported(1));
    // try_lock makes a mutex left locked fail the test at once where lock could wait for ever. It
    // is unlocked again because the next run needs it.
    ASSERT_TRUE(sectionScriptMutex().try_lock());
    sectionScriptMutex().unlock();
    EXPECT_EQ(run("").status, 0);
}

// Each of these would run for minutes, or for ever, if a bound did not hold:
// each fails, reports its line, says which limit stopped it, frees the mutex
// and leaves the next run intact.
TEST(SectionScript, HostileScriptsStopAndTheNextRunWorks)
{
    const char* const steps = "script stopped: instruction limit exceeded";
    const char* const finalizers = "script stopped: finalizers (__gc) are not available to section scripts";
    const struct {
        const char* name;
        std::string script;
        int line;
        const char* limit; // a part of the Lua message
    } cases[] = {
        {"finalizer loop", "x = 1\nsetmetatable({}, {__gc = function() while true do end end})\n", 2, finalizers},
        {"long finalizer", "setmetatable({}, {__gc = function() for i = 1, 3e8 do end end})\ncollectgarbage()\n", 1,
         finalizers},
        {"finalizers in nested coroutines",
         "local co = coroutine.wrap(function()\n"
         "  coroutine.wrap(function()\n"
         "    setmetatable({}, {__gc = function() while true do end end})\n"
         "  end)()\n"
         "end)\n"
         "co()\n",
         6, finalizers}, // wrap puts the line of each resuming call first
        {"finalizer making objects while the state closes",
         "setmetatable({}, {__gc = function() for i = 1, 1e4 do local r = oneRegion() end end})\n", 1, finalizers},
        {"backtracking pattern", "x = 1\nlocal i = string.rep('a', 300):find(string.rep('a-', 12) .. 'b')\n", 2,
         steps},
        {"backtracking match", "string.match(string.rep('a', 300), string.rep('a*', 12) .. 'b')\n", 1, steps},
        {"backtracking gmatch", "for w in string.gmatch(string.rep('a', 300), string.rep('a-', 12) .. 'b') do end\n",
         1, steps},
        {"plain search", "local s = string.rep('a', 1e7)\nlocal i = s:find(string.rep('a', 5e6) .. 'b', 1, true)\n", 2,
         steps},
        {"repeated empty text", "local s = string.rep('', 1e15)\n", 1, steps},
        {"table.move over a huge range", "table.move({}, 1, 1e15, 2)\n", 1, steps},
        {"table.insert under a huge length",
         "local t = setmetatable({}, {__len = function() return math.maxinteger - 1 end})\ntable.insert(t, 1, 0)\n", 2,
         steps},
        {"gsub with a huge replacement", "string.gsub(string.rep('a', 1e5), '', string.rep('%0', 1e5))\n", 1, steps},
        {"back-reference to a position", "x = 1\nlocal i = string.find(string.rep('a', 60000), '()a-%1')\n", 2, steps},
        {"sort of one long text",
         "local s, t = string.rep('x', 2e7), {}\nfor i = 1, 3000 do t[i] = s end\ntable.sort(t)\n", 3, steps},
        {"load of a long chunk", "local chunk = string.rep('-', 6e7)\nlocal f = load(chunk)\n", 2, steps},
        // Charged before it is compiled: there is no line to point at.
        {"script too long to compile", "x = 1\n--" + std::string(30000000, ' ') + "\n", 0, steps},
        {"growing table", "local t = {}\nfor i = 1, 1e9 do t[i] = i end\n", 0,
         "not enough memory (Lua memory limit exceeded)"},
        {"growing list", "x = 1\nSectionG.S0:resize(1 << 40)\n", 2, "vectoroneRegion.resize: script memory limit exceeded"},
    };
    for (const auto& c : cases) {
        // Each script runs twice: here for the report, which gives only a line, and below in
        // stopMessage for the Lua message, which the report does not show.
        const Outcome o = run(c.script);
        EXPECT_EQ(o.status, 1) << c.name;
        ASSERT_EQ(o.errors.size(), 1u) << c.name;
        EXPECT_EQ(o.errors[0].first, reported(c.line)) << c.name;
        const std::string message = stopMessage(c.script);
        EXPECT_NE(message.find(c.limit), std::string::npos) << c.name << ": " << message;
        ASSERT_TRUE(sectionScriptMutex().try_lock()) << c.name;
        sectionScriptMutex().unlock();
        // A full run with a result, not just a status, to show that nothing of the stopped script
        // carries over into the next one.
        const Outcome plain = run("Section0.Region[1].Point[1].x = 1\nSection0.Region[1].Point[1].y = 2\n");
        ASSERT_EQ(plain.status, 0) << c.name;
        EXPECT_EQ(plain.result.S0.at(0).vecPoint.at(0).x, 1.0) << c.name;
        EXPECT_EQ(plain.result.S0.at(0).vecPoint.at(0).y, 2.0) << c.name;
    }
}

// Library calls that once ran past the limits, or did their work without
// counting it, run as a stored section part runs them. Each script gives its
// region itself and then returns what the call returns, so a call that went
// past its limit unnoticed would end in success and deliver the region; one
// that stops says that the limit of steps stopped it. Long sets cost one step
// per test and end well within the limits.
TEST(SectionScript, LibraryCallsStayWithinTheLimitsOfASectionPart)
{
    // Builds a one-point region and puts it straight into SectionG.S0, so it is in place before
    // the tested call begins.
    const std::string region = "local p = onePoint()\np.x = 1\np.y = 2\nlocal r = oneRegion()\n"
                               "r.vecPoint = {p}\nSectionG.S0 = {r}\n";
    // Ten million bytes for some eleven thousand steps.
    const std::string text = "local s = string.rep(string.rep('a', 1e4), 1e3) ";
    // Most stopping rows build their text cheaply and then repeat the call until the work adds up:
    // 15 passes over 1e7 bytes are 150 million, 120 over 9e5 are 108 million. Building the text
    // alone stays far below the limit. If a function stopped counting its work, the row would
    // therefore end in success and show a region. The two long sets mark the other side, work that
    // must still be allowed.
    const struct {
        const char* name;
        std::string call;
        bool stops;
    } cases[] = {
        {"back-reference to a position", "string.find(string.rep('a', 60000), '()a-%1')", true},
        {"sort of one long text",
         "(function() local s, t = string.rep('x', 2e7), {} for i = 1, 300 do t[i] = s end table.sort(t) end)()", true},
        {"load of a long chunk", "load(string.rep('-', 6e7))", true},
        {"long set", "string.find(string.rep('b', 20000), '[' .. string.rep('a', 16000000) .. ']')", false},
        {"long frontier set", "string.find(string.rep('b', 20000), '%f[' .. string.rep('a', 16000000) .. ']')", false},
        {"utf8.len over a long text", "(function() " + text + "for i = 1, 15 do utf8.len(s) end end)()", true},
        {"utf8.offset over a long text", "(function() " + text + "for i = 1, 15 do utf8.offset(s, 1e7) end end)()",
         true},
        {"utf8.codepoint of many bytes",
         "(function() local s = string.rep('a', 9e5) for i = 1, 120 do utf8.codepoint(s, 1, -1) end end)()", true},
        {"utf8.codes over continuation bytes",
         "(function() local c = 'a' .. string.rep(string.rep('\\x80', 1e4), 1e3) local f = utf8.codes(c) "
         "for i = 1, 15 do f(c, 1) end end)()",
         true},
        {"string.byte of many bytes",
         "(function() local s = string.rep('a', 9e5) for i = 1, 120 do string.byte(s, 1, -1) end end)()", true},
        {"table.unpack of many values",
         "(function() local t = {string.byte(string.rep('a', 9e5), 1, -1)} for i = 1, 120 do table.unpack(t) end end)()",
         true},
        {"table.concat of many empty texts",
         "(function() local t = {} for i = 1, 1e6 do t[i] = '' end for i = 1, 100 do table.concat(t) end end)()",
         true},
        {"string.format of a long text",
         "(function() " + text + "for i = 1, 15 do string.format('%.0s', s) end end)()", true},
        {"string.packsize of a long format",
         "(function() local f = string.rep(string.rep(' ', 1e4), 1e3) for i = 1, 15 do string.packsize(f) end end)()",
         true},
        {"string.pack of a long format",
         "(function() local f = string.rep(string.rep(' ', 1e4), 1e3) for i = 1, 15 do string.pack(f) end end)()", true},
        {"string.unpack of a long format",
         "(function() local f = string.rep(string.rep(' ', 1e4), 1e3) for i = 1, 15 do string.unpack(f, '') end end)()",
         true},
        {"os.date of a long format",
         "(function() local f = string.rep(string.rep('x', 1e4), 1e3) for i = 1, 15 do os.date(f) end end)()", true},
        {"tonumber of a long text", "(function() " + text + "for i = 1, 15 do tonumber(s, 36) end end)()", true},
    };
    for (const auto& c : cases) {
        ScriptSection part;
        // The return leaves the chunk before the postlude, which would replace SectionG.S0 by
        // Section0.Region and lose the region made above. Lua allows return only at the end of a
        // block, so it needs its own do ... end for the postlude to follow.
        part.strScript = region + "do return " + c.call + " end\n";
        Kq4Section section("script");
        Kq4SectionShape shape;
        // GetRegions returns true for stopped scripts as well, so the number of regions is what
        // tells the two outcomes apart.
        EXPECT_TRUE(part.GetRegions(0.0, &section, shape)) << c.name;
        EXPECT_EQ(shape.regionList.size(), c.stops ? 0u : 1u) << c.name;
        if (c.stops) {
            // Run again without the time limit, so the message proves that steps were counted and
            // not that the clock ran out.
            const std::string message = stopMessage(part.strScript);
            EXPECT_NE(message.find("script stopped: instruction limit exceeded"), std::string::npos)
                << c.name << ": " << message;
        }
    }
}

// A fault of the worker is said as one, in the library's own words, never
// as an error at a line of a script that did not run: each fault's text,
// with its cause (the call that failed and its error in words, how a
// process ended, the limit that is too low), and a report when the run's
// process is killed or stopped. Where the worker did not start, the text
// names the path looked at, or says that the library's own file is unknown.
TEST(SectionScript, WorkerFaultsAreSaidAsSuch)
{
    // Only put into the texts; no file needs to exist there.
    const std::string path = "/opt/spanwork/lib/spancore/spancore-script-worker";
    // cause tells how detail is to be read: as an error number, an exit status or a signal. With
    // None the number is not shown, as the 13 of NotExecutable demonstrates. Error 200 has no
    // wording and appears as a number. Faults before the start say the script did not run, later
    // ones that the run was broken off.
    const struct {
        WorkerFault fault;
        int detail;
        FaultCause cause;
        const char* call;
        const char* text;
    } cases[] = {
        {WorkerFault::Missing, 0, FaultCause::None, "",
         "脚本没有运行:找不到脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker。"},
        {WorkerFault::NotExecutable, 13, FaultCause::None, "",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker不能执行。"},
        {WorkerFault::NotStarted, EAGAIN, FaultCause::Error, "fork",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker不能启动(fork:资源暂时不可用)。"},
        {WorkerFault::NotStarted, EMFILE, FaultCause::Error, "socketpair",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker不能启动(socketpair:打开的文件过多)。"},
        {WorkerFault::NotStarted, 200, FaultCause::Error, "fork",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker不能启动(fork:错误码200)。"},
        {WorkerFault::NotStarted, 3, FaultCause::ExitStatus, "",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker不能启动(退出码3)。"},
        {WorkerFault::NotStarted, 9, FaultCause::Signal, "",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker不能启动(被信号9终止)。"},
        {WorkerFault::NotStarted, 0, FaultCause::None, "",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker不能启动。"},
        {WorkerFault::Silent, 0, FaultCause::None, "",
         "脚本没有运行:脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker启动后没有应答。"},
        {WorkerFault::Foreign, 0, FaultCause::None, "",
         "脚本没有运行:/opt/spanwork/lib/spancore/spancore-script-worker不是本程序库的脚本计算程序。"},
        {WorkerFault::Signalled, 31, FaultCause::Signal, "", "脚本运行中断:脚本计算程序被信号31终止。"},
        {WorkerFault::Exited, 2, FaultCause::ExitStatus, "", "脚本运行中断:脚本计算程序意外退出(退出码2)。"},
        {WorkerFault::Vanished, 0, FaultCause::None, "", "脚本运行中断:脚本计算程序意外终止。"},
        {WorkerFault::Stopped, 0, FaultCause::None, "", "脚本运行中断:脚本计算程序被暂停,已将其结束。"},
        {WorkerFault::Malformed, 0, FaultCause::None, "", "脚本运行中断:脚本计算程序的应答有误。"},
        {WorkerFault::Refused, ENOSYS, FaultCause::Error, "pidfd_open",
         "脚本没有运行:系统拒绝了脚本计算程序所需的pidfd_open(系统未实现该功能);需要Linux 5.4或更新的版本,"
         "且系统调用过滤不拒绝它。"},
        {WorkerFault::Refused, EPERM, FaultCause::Error, "waitid",
         "脚本没有运行:系统拒绝了脚本计算程序所需的waitid(没有访问权限);需要Linux 5.4或更新的版本,"
         "且系统调用过滤不拒绝它。"},
        {WorkerFault::Unreceived, EMFILE, FaultCause::Error, "recvmsg",
         "脚本运行中断:收不到脚本计算程序的应答(recvmsg:打开的文件过多)。"},
        {WorkerFault::ProcMissing, 0, FaultCause::None, "",
         "脚本没有运行:没有/proc,无法核实脚本计算程序/opt/spanwork/lib/spancore/spancore-script-worker;"
         "需要本程序所在PID命名空间的/proc。"},
        {WorkerFault::ProcForeign, 0, FaultCause::None, "",
         "脚本没有运行:/proc属于另一个PID命名空间,无法核实脚本计算程序/opt/spanwork/lib/spancore/"
         "spancore-script-worker;需要本程序所在PID命名空间的/proc。"},
    };
    for (const auto& c : cases) {
        // Inside this loop run is the outcome and hides the helper function of that name, which is
        // used again further down.
        ScriptRunOutcome run;
        run.fault = c.fault;
        run.faultDetail = c.detail;
        run.cause = c.cause;
        run.faultCall = c.call;
        run.workerPath = path;
        EXPECT_EQ(workerFaultText(run), c.text) << static_cast<int>(c.fault) << " " << c.call;
    }
    ScriptRunOutcome limited;
    limited.fault = WorkerFault::HostLimit;
    limited.faultCall = "RLIMIT_AS";
    // 200 << 20 bytes are 200 MB. The need is five bytes short of 644 MB and must be shown as 644,
    // so it is rounded up; cut down it would read 643 and name a limit that is still too low.
    limited.hostLimit = std::uint64_t(200) << 20;
    limited.runNeeds = (std::uint64_t(644) << 20) - 5;
    EXPECT_EQ(workerFaultText(limited), "脚本没有运行:本程序的地址空间上限(200 MB)低于运行脚本所需的644 MB。");
    // workerPath stays empty, which selects the wording that the library's own file could not be
    // located. The failed call and its error follow in brackets.
    ScriptRunOutcome unfound;
    unfound.fault = WorkerFault::NotStarted;
    unfound.faultDetail = ENOENT;
    unfound.cause = FaultCause::Error;
    unfound.faultCall = "/proc/self/exe";
    EXPECT_EQ(workerFaultText(unfound),
              "脚本没有运行:找不到脚本计算程序,不知道本程序库的文件在哪里(/proc/self/exe:文件或文件夹不存在)。");

    // SIGKILL ends the process, whereas SIGSTOP leaves it alive and silent. The second must be
    // noticed and the process ended, or the waiting caller would hang.
    for (const int signal : {SIGKILL, SIGSTOP}) {
        Outcome o;
        // The run blocks its caller, so it gets a thread of its own. The script works long enough
        // for the signal to arrive in the middle of it.
        std::thread thread([&] { o = run(collidingFloatKeys(18)); });
        // Waits until the run's process exists; a signal sent earlier would have no target.
        const std::vector<pid_t> runs = spanworktest::awaitRuns(1);
        ASSERT_EQ(runs.size(), 1u);
        kill(runs[0], signal);
        // The thread writes to o through a reference, so o may only be read after the join.
        thread.join();
        EXPECT_EQ(o.status, 1);
        ASSERT_EQ(o.errors.size(), 1u);
        EXPECT_EQ(o.errors[0].first, signal == SIGKILL ? "脚本运行中断:脚本计算程序被信号9终止。"
                                                       : "脚本运行中断:脚本计算程序被暂停,已将其结束。");
        // A lost process must not spoil later runs: the next script has to find a working one.
        EXPECT_EQ(run("Section0.Region[1].Point[1].x = 1\n").status, 0);
    }
}
