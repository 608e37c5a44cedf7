#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "sections/ScriptRecords.h"

// A message of the script runner and its code (always 0).
using ScriptError = std::pair<std::string, int>;

// Runs a section script (code page 936 text) between the generated prelude
// and postlude, after inserting the parameter assignments, in a fresh
// sandboxed Lua state under the process-wide script mutex. result is bound to
// "SectionG" by reference; the postlude fills its four groups. flag is
// ignored. header receives the script's header (the "---" line, or the text
// before "Section0"); it is left alone when there is none. With report on, a
// failure appends the script line of the error to errors.
// Returns 0 when the text loaded and ran, 1 otherwise.
int runSectionScript(Section& result, const std::string& assignments, const std::string& script, int flag,
                     bool report, int assignmentLines, std::string& header, std::vector<ScriptError>& errors);

// One outline region produced by a script: its set points in order.
struct ScriptRegion {
    bool bSolid = true;
    std::string title;
    std::vector<onePoint> points;
};

// The assignment text: one "name = value;" line per parameter, fifteen
// decimals with '.', each ended by CR LF.
std::string scriptAssignments(const std::vector<std::string>& names, const std::vector<double>& values);

// The regions of S0..S3 taken as one sequence numbered from 1, empty ones
// counted too; a region with a set point is kept, titled by its name or
// "region" and its number.
std::vector<ScriptRegion> scriptRegions(const Section& result);

// A script section's outline: runs script against the parameter values (as
// assignments, report off) and appends its regions. False, with nothing
// appended, when the script failed.
bool evaluateSectionScript(const std::string& script, const std::vector<std::string>& names,
                           const std::vector<double>& values, std::vector<ScriptRegion>& regions);

// The pieces of the assembled text, exposed for tests.
namespace SectionScriptText {

std::string prelude();
std::string postlude();

enum class HeaderForm { None, Dash, Section0 };

struct Split {
    std::string body;
    HeaderForm form = HeaderForm::None;
};
// The body with the assignments inserted; header is set in the two header forms.
Split splitScript(const std::string& script, const std::string& assignments, std::string& header);

// The rewrites: the full-width semicolon to ";", "//" to "--", and the bare
// math function names (not after a name character or a single '.' or ':').
std::string rewrite(const std::string& text);

// First occurrence of what at or after from, scanning code page 936
// characters (a lead byte takes its trail byte along); npos when none.
std::size_t find936(const std::string& text, const std::string& what, std::size_t from = 0);

// The script line to report for a Lua error message.
int reportedLine(const std::string& message, HeaderForm form, const std::string& header, int assignmentLines);

} // namespace SectionScriptText
