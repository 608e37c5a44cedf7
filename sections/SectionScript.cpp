/*
 * Turns parameter values and a section script into one Lua text, has a worker process run it, and
 * turns the result into shape regions or error texts. The text is a prelude that creates the
 * tables, the script with the parameter assignments inserted, and a postlude that hands the tables
 * over; rewrite then adapts the script's notation to Lua. reportedLine undoes these insertions to
 * find the script's own line, so a change to the number of added lines has to be made in both
 * places. evaluateSectionScript gathers regions through a collector, while runSectionScript fills
 * a Section and reports errors.
 */
#include "sections/SectionScript.h"

#include <cstdint>
#include <string_view>

#include "core/Format.h"
#include "core/SystemErrorWords.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "script/ScriptWorker.h"

using namespace Spanwork;

namespace SectionScriptText {

namespace {

// Four groups of nine lines come from prelude(); reportedLine subtracts this, so the two have to
// change together.
constexpr int preludeLines = 36;

bool isLeadByte(unsigned char c)
{
    // Byte range that starts a two-byte character in code page 936. The second byte can equal an
    // ASCII letter, which is why searches step over both.
    return c >= 0x81 && c <= 0xFE;
}

bool matchesAt(const std::string& text, std::size_t pos, const std::string& what)
{
    return text.compare(pos, what.size(), what) == 0;
}

std::string replaceGroup(const std::string& line, const std::string& group)
{
    std::string out = line;
    replace_str(out, "Section0", group);
    return out;
}

} // namespace

std::string prelude()
{
    // Each group gets 10 regions of 100 points in advance, so a script can set a point's fields
    // without creating the tables; indexing a missing one is an error in Lua.
    static const struct {
        const char* text;
        int tabs;
    } lines[] = {{"Section0 = Section();", 11},
                 {"Section0.Region = {};", 11},
                 {"for i = 1, 10 do", 12},
                 {"   Section0.Region[i] = oneRegion();", 7},
                 {"   Section0.Region[i].Point = {};", 8},
                 {"   for j = 1, 100 do", 11},
                 {"      Section0.Region[i].Point[j] = onePoint();", 4},
                 {"   end", 15},
                 {"end", 15}};
    std::string text;
    for (const char* group : {"Section0", "Section1", "Section2", "Section3"})
        for (const auto& line : lines)
            text += replaceGroup(line.text, group) + std::string(line.tabs, '\t') + " \r\n";
    return text;
}

std::string postlude()
{
    // The loop has to cover the same 10 regions as the prelude: going further would index a
    // missing region.
    static const char* const lines[] = {"for i = 1, 10 do", "Section0.Region[i].vecPoint = Section0.Region[i].Point;",
                                        "Section0.Region[i].bSolid   = Section0.Region[i].bSolid;", "end",
                                        "SectionG.S0 = Section0.Region;"};
    // Ends the script's last line, which may lack a break; a comment there would otherwise swallow
    // the first line added.
    std::string text = "\r\n";
    for (int g = 0; g < 4; ++g) {
        for (const char* line : lines) {
            std::string out = replaceGroup(line, "Section" + std::to_string(g));
            // The first replacement leaves "SectionG.S0" alone, so its digit needs a second one:
            // for g = 2 the line becomes "SectionG.S2 = Section2.Region;".
            replace_str(out, "SectionG.S0", "SectionG.S" + std::to_string(g));
            if (out.size() < 56)
                out.append(56 - out.size(), ' ');
            text += out + "\r\n";
        }
    }
    return text;
}

std::size_t find936(const std::string& text, const std::string& what, std::size_t from)
{
    if (what.empty())
        return from <= text.size() ? from : std::string::npos;
    for (std::size_t i = from; i < text.size();) {
        if (matchesAt(text, i, what))
            return i;
        // Stepping over both bytes keeps a match from starting at the second half of a character;
        // a lead byte at the very end counts as single.
        i += isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return std::string::npos;
}

Split splitScript(const std::string& script, const std::string& assignments, std::string& header)
{
    Split split;
    // The assignments go in after the first line holding "---", else before the first "Section0",
    // else at the front. A "---" on an unfinished last line also puts them at the front. header is
    // set only in the first two cases.
    const std::size_t dash = find936(script, "---");
    if (dash != std::string::npos) {
        const std::size_t lineEnd = find936(script, "\n", dash);
        if (lineEnd != std::string::npos) {
            header = script.substr(0, lineEnd);
            // The header gets its own break and the rest still begins with the old one, which
            // leaves an extra empty line; reportedLine takes off 1 for it.
            split.body = header + "\n" + assignments + script.substr(lineEnd);
            split.form = HeaderForm::Dash;
            return split;
        }
    } else {
        const std::size_t start = find936(script, "Section0");
        if (start != std::string::npos) {
            header = script.substr(0, start);
            split.body = header + assignments + script.substr(start);
            split.form = HeaderForm::Section0;
            return split;
        }
    }
    split.body = assignments + script;
    return split;
}

std::string assembled(const Split& split)
{
    // rewrite keeps every line break, so line numbers in the text it returns still match.
    return rewrite(prelude() + split.body + postlude());
}

namespace {

// Lua's name characters, ASCII only whatever the process locale.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// What precedes a place in the text, as far as a bare math name cares: the
// last character that is not blank, whether blanks follow it, and the
// character right before it.
struct Before {
    char last = 0;
    char beforeLast = 0;
    bool blanks = false;

    void see(char c)
    {
        if (isBlank(c)) {
            blanks = true;
            return;
        }
        // Blanks break up a pair: ". ." leaves beforeLast at 0 and is not taken for "..".
        beforeLast = blanks ? 0 : last;
        last = c;
        blanks = false;
    }
    void seeOther() { see('\x01'); }

    // A name right after a name character, or after a single '.' or ':'
    // (blanks between allowed, as Lua allows them), is a longer name, a field
    // or a method: not the bare function. ".." and "::" qualify nothing.
    bool qualifies() const
    {
        // "mysin(" is one longer name, but in "return sin(" the blank separates the two.
        if (!blanks && isNameChar(last))
            return true;
        return (last == '.' || last == ':') && beforeLast != last;
    }
};

} // namespace

std::string rewrite(const std::string& text)
{
    // "acos(" is tried before "cos(", so a match never restarts inside one.
    static const std::string calls[] = {"acos(", "asin(", "atan(", "ceil(", "cos(", "deg(", "exp(", "floor(",
                                        "log(",  "max(",  "min(",  "mod(",  "rad(", "sin(", "sqrt(", "tan("};
    const std::string fullWidthSemicolon = "\xA3\xBB";
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    Before before;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isLeadByte(c) && i + 1 < text.size()) {
            if (matchesAt(text, i, fullWidthSemicolon)) {
                out += ';';
                before.see(';');
            } else {
                out.append(text, i, 2);
                before.seeOther();
            }
            i += 2;
            continue;
        }
        if (matchesAt(text, i, "//")) {
            out += "--";
            before.see('-');
            i += 2;
            continue;
        }
        bool replaced = false;
        // "2*sin(cos(a))" becomes "2*math.sin(math.cos(a))"; "math.sin(a)" stays, as a single '.'
        // precedes the name. The bracket is part of the match, so "sin (a)" stays too.
        if (!before.qualifies()) {
            for (const std::string& call : calls) {
                if (matchesAt(text, i, call)) {
                    out += "math." + call;
                    i += call.size();
                    before.see('(');
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            before.see(text[i]);
            out += text[i++];
        }
    }
    return out;
}

int reportedLine(const std::string& message, HeaderForm form, const std::string& header, int assignmentLines)
{
    // Read in place: an error text may be as long as the memory allowed.
    std::string_view rest = message;
    // The search starts at ".lua:" when present, so that colons earlier in the message, as in a
    // path, are not counted; the number then lies between the first two colons from there.
    const std::size_t lua = rest.find(".lua:");
    if (lua != std::string_view::npos)
        rest = rest.substr(lua);
    std::string number;
    const std::size_t first = rest.find(':');
    if (first != std::string_view::npos) {
        const std::size_t second = rest.find(':', first + 1);
        if (second != std::string_view::npos)
            number = rest.substr(first + 1, second - first - 1);
    }
    const int m = truncToInt32(leadingNumber(number)) - preludeLines;
    int h = 0;
    // h counts the script lines ahead of the assignments; the Dash header ends without its break,
    // hence one more.
    if (form != HeaderForm::None) {
        for (char c : header)
            h += c == '\n';
        if (form == HeaderForm::Dash)
            ++h;
    }
    // No line in the message, or a line before the script: nothing in the script to point at.
    if (m < 0)
        return 0;
    if (m <= h)
        return m;
    // The inserted assignment lines are not the script's.
    if (m <= h + assignmentLines)
        return 0;
    return m - assignmentLines - (form == HeaderForm::Dash ? 1 : 0);
}

namespace {

// A cause in words, or by its number where the C library names none.
std::string errorWords(int error)
{
    const char* words = Spanwork::systemErrorWords(error);
    return words ? std::string(words) : format("错误码%d", error);
}

// What a fault's cause says in its parentheses: the call and its error in
// words, or how the process ended; empty where it has none.
std::string causeText(const ScriptRunOutcome& run)
{
    // faultDetail is an error number, an exit code or a signal number, depending on the cause.
    switch (run.cause) {
    case FaultCause::Error:
        return (run.faultCall.empty() ? std::string() : heldText(run.faultCall) + ":") + errorWords(run.faultDetail);
    case FaultCause::ExitStatus:
        return format("退出码%d", run.faultDetail);
    case FaultCause::Signal:
        return format("被信号%d终止", run.faultDetail);
    case FaultCause::None:
        break;
    }
    return {};
}

std::string inParentheses(const std::string& text)
{
    return text.empty() ? text : "(" + text + ")";
}

} // namespace

std::string workerFaultText(const ScriptRunOutcome& run)
{
    const std::string where = heldText(run.workerPath);
    const std::string cause = inParentheses(causeText(run));
    // There is no default label, so a compiler that warns of unhandled enumerators points to a
    // newly added fault; the return below serves a value outside the list.
    switch (run.fault) {
    case WorkerFault::None:
        return {};
    case WorkerFault::Missing:
        return format("脚本没有运行:找不到脚本计算程序%s。", where);
    case WorkerFault::NotExecutable:
        return format("脚本没有运行:脚本计算程序%s不能执行。", where);
    case WorkerFault::NotStarted:
        if (where.empty())
            return format("脚本没有运行:找不到脚本计算程序,不知道本程序库的文件在哪里%s。", cause);
        return format("脚本没有运行:脚本计算程序%s不能启动%s。", where, cause);
    case WorkerFault::Silent:
        return format("脚本没有运行:脚本计算程序%s启动后没有应答。", where);
    case WorkerFault::Foreign:
        return format("脚本没有运行:%s不是本程序库的脚本计算程序。", where);
    case WorkerFault::Signalled:
        return format("脚本运行中断:脚本计算程序被信号%d终止。", run.faultDetail);
    case WorkerFault::Exited:
        return format("脚本运行中断:脚本计算程序意外退出(退出码%d)。", run.faultDetail);
    case WorkerFault::Vanished:
        return "脚本运行中断:脚本计算程序意外终止。";
    case WorkerFault::Stopped:
        return "脚本运行中断:脚本计算程序被暂停,已将其结束。";
    case WorkerFault::Malformed:
        return "脚本运行中断:脚本计算程序的应答有误。";
    case WorkerFault::Refused:
        return format("脚本没有运行:系统拒绝了脚本计算程序所需的%s(%s);需要Linux 5.4或更新的版本,且系统调用过滤不拒绝它。",
                      heldText(run.faultCall), errorWords(run.faultDetail));
    case WorkerFault::HostLimit:
        return format("脚本没有运行:本程序的地址空间上限(%s)低于运行脚本所需的%s。", megabytes(run.hostLimit),
                      megabytes(run.runNeeds));
    case WorkerFault::Unreceived:
        return format("脚本运行中断:收不到脚本计算程序的应答%s。", cause);
    case WorkerFault::ProcMissing:
        return format("脚本没有运行:没有/proc,无法核实脚本计算程序%s;需要本程序所在PID命名空间的/proc。", where);
    case WorkerFault::ProcForeign:
        return format("脚本没有运行:/proc属于另一个PID命名空间,无法核实脚本计算程序%s;需要本程序所在PID命名空间的/proc。",
                      where);
    }
    return {};
}

} // namespace SectionScriptText

int runSectionScript(Section& result, const std::string& assignments, const std::string& script, int /*flag*/,
                     bool report, int assignmentLines, std::string& header, std::vector<ScriptError>& errors)
{
    using namespace SectionScriptText;
    const Split split = splitScript(script, assignments, header);
    const ScriptRunOutcome run = runScriptInWorker(result, assembled(split));
    if (run.status != 0 && report) {
        // A fault of the worker is no fault of the script, which did not run,
        // or not to its end.
        if (run.fault != WorkerFault::None) {
            errors.emplace_back(workerFaultText(run), 0);
        } else {
            const int line = reportedLine(run.message, split.form, header, assignmentLines);
            errors.emplace_back(format("脚本文件第%d行有误:可能语法错误或者变量没有定义。", line), 0);
        }
    }
    return run.status;
}

std::string scriptAssignments(const std::vector<std::string>& names, const std::vector<double>& values)
{
    std::string text;
    // One line per pair up to the shorter list; a name h with 2.5 gives "h = 2.500000000000000;".
    // assignmentLines has to equal this count when the text goes to runSectionScript.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        text += format("%s = %.15f;\r\n", names[i], values[i]);
    return text;
}

void ScriptRegionCollector::region(int, oneRegion&& head, std::size_t points)
{
    // Counts regions that turn out empty too, so a default title keeps its place in the numbering
    // across all groups.
    ++number_;
    head_ = std::move(head);
    left_ = points;
    current_ = nullptr;
}

void ScriptRegionCollector::points(const onePoint* points, std::size_t count)
{
    // A region's points may come in several calls: left_ and current_ carry over between them, and
    // left_ goes down for unset points as well.
    for (std::size_t i = 0; i < count; ++i, --left_) {
        const onePoint& p = points[i];
        // A region is created at its first set point, so one without any is never added.
        if (unsetPoint(p))
            continue;
        if (!current_) {
            ShapeRegion region;
            region.bSolid = head_.bSolid;
            region.regionTitle = head_.strRegion.empty() ? format("region%d", number_) : head_.strRegion;
            // Room for the points still to come, at most: no list grows by doubling.
            region.pointList.reserve(left_);
            regions_.push_back(std::move(region));
            // Taken after push_back, which may move the elements; regions_ must not be changed
            // elsewhere while a region is open.
            current_ = &regions_.back();
        }
        current_->pointList.emplace_back(p.x, p.y, 0.0);
    }
}

std::vector<ShapeRegion> scriptRegions(const Section& result)
{
    std::vector<ShapeRegion> regions;
    ScriptRegionCollector collector(regions);
    int group = 0;
    for (const auto* list : {&result.S0, &result.S1, &result.S2, &result.S3}) {
        for (const oneRegion& region : *list) {
            oneRegion head;
            head.bSolid = region.bSolid;
            head.strRegion = region.strRegion;
            collector.region(group, std::move(head), region.vecPoint.size());
            collector.points(region.vecPoint.data(), region.vecPoint.size());
        }
        ++group;
    }
    return regions;
}

bool evaluateSectionScript(const std::string& script, const std::vector<std::string>& names,
                           const std::vector<double>& values, std::vector<ShapeRegion>& regions)
{
    using namespace SectionScriptText;
    std::string header;
    const std::string text = assembled(splitScript(script, scriptAssignments(names, values), header));
    // Regions the caller already had stay; a failed run is cut back to this size.
    const std::size_t before = regions.size();
    ScriptRegionCollector collector(regions);
    const ScriptRunOutcome run =
        runScriptInWorker(text, LuaScriptLimits(), Section(), collector, ScriptProtocol::setPointsOnly);
    if (run.status == 0 && run.resultArrived)
        return true;
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(before), regions.end());
    return false;
}
