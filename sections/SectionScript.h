#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "script/ScriptPayload.h"
#include "script/ScriptWorker.h"
#include "script/ScriptRecords.h"
#include "sections/Kq4SectionShape.h"

// A message of the script runner and its code (always 0).
using ScriptError = std::pair<std::string, int>;

// Runs a section script (code page 936 text) between the generated prelude
// and postlude, after inserting the parameter assignments, in a fresh
// sandboxed Lua state of a script worker (script/ScriptWorker.h). result is
// "SectionG": the run starts from what it holds, and it receives what the
// run left there, also when the run failed; a run killed at its time limit,
// or whose worker failed, leaves it as it was. flag is ignored. header
// receives the script's header (the "---" line, or the text before
// "Section0"); it is left alone when there is none. With report on, a
// failure appends the script line of the error to errors, or, where the
// worker failed, what failed (workerFaultText).
// Returns 0 when the text loaded and ran, 1 otherwise.
int runSectionScript(Section& result, const std::string& assignments, const std::string& script, int flag,
                     bool report, int assignmentLines, std::string& header, std::vector<ScriptError>& errors);

// The assignment text: one "name = value;" line per parameter, fifteen
// decimals with '.', each ended by CR LF.
std::string scriptAssignments(const std::vector<std::string>& names, const std::vector<double>& values);

// Takes the regions of a script result as the section does: S0..S3 as one
// sequence numbered from 1, empty ones counted too; a region with a set
// point becomes one shape region of its set points (z = 0), titled by its
// name or "region" and its number. It reads them as they arrive, so that a
// region's points are held once, as the shape holds them.
class ScriptRegionCollector : public ScriptProtocol::RegionSink {
public:
    explicit ScriptRegionCollector(std::vector<ShapeRegion>& regions) : regions_(regions) {}
    void region(int group, oneRegion&& head, std::size_t points) override;
    void points(const onePoint* points, std::size_t count) override;

private:
    std::vector<ShapeRegion>& regions_;
    int number_ = 0;
    oneRegion head_;
    std::size_t left_ = 0;
    ShapeRegion* current_ = nullptr;
};

// The regions of a result held in memory, as the collector takes them.
std::vector<ShapeRegion> scriptRegions(const Section& result);

// A script section's outline: runs script against the parameter values (as
// assignments, report off) and appends its regions. False, with nothing
// appended, when the script failed.
bool evaluateSectionScript(const std::string& script, const std::vector<std::string>& names,
                           const std::vector<double>& values, std::vector<ShapeRegion>& regions);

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

// The text that runs: prelude, body and postlude, rewritten.
std::string assembled(const Split& split);

// The rewrites: the full-width semicolon to ";", "//" to "--", and the bare
// math function names (not after a name character or a single '.' or ':').
std::string rewrite(const std::string& text);

// First occurrence of what at or after from, scanning code page 936
// characters (a lead byte takes its trail byte along); npos when none.
std::size_t find936(const std::string& text, const std::string& what, std::size_t from = 0);

// The script line to report for a Lua error message.
int reportedLine(const std::string& message, HeaderForm form, const std::string& header, int assignmentLines);

// What a report says of a fault of the worker, naming the path looked at
// where the worker did not start, and its cause: the call that failed with
// its error in words, or how the process ended (code page 936).
std::string workerFaultText(const ScriptRunOutcome& run);

} // namespace SectionScriptText
