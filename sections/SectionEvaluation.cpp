/*
 * Works out a section's parameter values at a position along it, and the expressions written in
 * terms of them. DoEval3 gets the values from calcParam, which resolves each curve's control
 * points and hands them to EvaluateY; it keeps them per whole millimetre and feeds them to a
 * muParser expression. Control point positions go through DoEval_Pos2, whose variables are the key
 * positions that calcParam loads first. Parsers are cached by their text, in one map for each kind
 * of variable. The caches change during evaluation and no lock is taken here, so callers have to
 * keep threads apart.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <muParser.h>

#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "sections/Kq4Section.h"
#include "sections/Delimiters.h"
#include "sections/SortPoint.h"
#include "sections/SteelPlateSection.h"
#include "sections/Tolerance.h"
#include "sections/Vec3d.h"

// A parser kept per expression text. Its variables point into slots, which
// the entry owns, so neither a section's cleared map nor a copy's differing
// parameters can leave a variable pointing at freed memory.
struct SectionExpression {
    mu::Parser parser;
    std::vector<std::string> names;
    // The parser holds the addresses of these elements, so the vector may change size only while
    // no variable is defined.
    std::vector<double> slots;
    bool bound = false;
};

namespace {

enum class CurveKind { Line, Function, Spline, Arc, Parabola };

// first and last are both inclusive, and neighbouring segments share a point: the last of one is
// the first of the next.
struct CurveSegment {
    std::size_t first;
    std::size_t last;
    CurveKind kind;
};

bool isFollowingPoint(const std::string& type) { return Spanwork::utf8_to_string(type) == "随后"; }

CurveKind curveKind(const std::string& type)
{
    const std::string kind = Spanwork::utf8_to_string(type);
    if (kind == "函数")
        return CurveKind::Function;
    if (kind == "样条")
        return CurveKind::Spline;
    if (kind == "圆弧")
        return CurveKind::Arc;
    if (kind == "抛物线")
        return CurveKind::Parabola;
    return CurveKind::Line;
}

// The first sub-interval i (first <= i < last) of the segment that holds e.
bool findInterval(const std::vector<ParamPoint>& q, const CurveSegment& seg, double e, double tol, std::size_t& i)
{
    for (i = seg.first; i < seg.last; ++i)
        if (tolGreaterEqual(e, q[i].x, tol) && tolLessEqual(e, q[i + 1].x, tol))
            return true;
    return false;
}

// Raises mu::ParserError, as a bad function curve does, when no circle of the
// radius passes through both points: the curve has no value anywhere.
double arcValue(const ParamPoint& a, const ParamPoint& b, double e)
{
    // The radius comes from the end point's text. From (0, 0) to (6, 0) with radius 5, h is 3 and
    // l is 4, the centre is (3, -4), and the value at 3 is -4 + 5 = 1; radius -5 gives 4 - 5 = -1.
    const double r = Spanwork::leadingNumber(b.strFunction);
    const Vec3d p1(a.x, a.y, 0.0), p2(b.x, b.y, 0.0);
    const Vec3d mid = (p1 + p2) * 0.5;
    Vec3d u = p2 - p1;
    const double h = u.length() * 0.5;
    // Written as a negated comparison so that a radius that is not a number raises too.
    if (!(std::fabs(r) >= h))
        throw mu::ParserError("arc radius " + Spanwork::formatGeneral(r, 17) + " is smaller than half its chord " +
                              Spanwork::formatGeneral(h, 17));
    const double l = std::sqrt(r * r - h * h);
    u.normalize();
    const Vec3d normal(-u.y, u.x, 0.0);
    // A position that the tolerance lets past an end of a half circle lies
    // on its rim.
    const auto rise = [r](double dx) { return std::sqrt(std::fmax(r * r - dx * dx, 0.0)); };
    // A positive radius bulges towards larger values, a negative one sags.
    if (r > 0.0) {
        const Vec3d c = mid - normal * l;
        return c.y + rise(e - c.x);
    }
    const Vec3d c = mid + normal * l;
    return c.y - rise(e - c.x);
}

double parabolaValue(const ParamPoint& a, const ParamPoint& b, double e)
{
    std::vector<std::string> pieces = splitByDelimiters(b.strFunction, " ,;");
    // Missing pieces become empty texts, so both indexes below exist.
    pieces.resize(2);
    int dir = Spanwork::leadingInt(pieces[0]);
    dir = dir > 1 ? 1 : (dir < 0 ? 0 : dir);
    const double pw = Spanwork::leadingNumber(pieces[1]);
    // Direction 0 measures from the first point, 1 from the second. With power 2 between (0, 0)
    // and (10, 100), the value at 5 is 100 / 100 * 25 = 25 for direction 0 and -100 / 100 * 25 +
    // 100 = 75 for direction 1.
    if (dir == 0)
        return (b.y - a.y) / std::pow(b.x - a.x, pw) * std::pow(e - a.x, pw) + a.y;
    return (a.y - b.y) / std::pow(std::fabs(a.x - b.x), pw) * std::pow(std::fabs(e - b.x), pw) + b.y;
}

// Parser errors propagate: a function curve has no fallback.
double functionValue(const std::string& text, double e)
{
    mu::Parser parser;
    parser.DefineConst("x", e);
    parser.SetExpr(text);
    return parser.Eval();
}

bool sameNames(const std::vector<std::string>& names, const std::map<std::string, double>& values)
{
    if (names.size() != values.size())
        return false;
    std::size_t i = 0;
    for (const auto& entry : values)
        if (names[i++] != entry.first)
            return false;
    return true;
}

// Evaluates the cached text with exactly the names of values as variables.
// Only a change of the name set re-binds (and so re-parses); otherwise the
// values are copied into the slots. Raises mu::ParserError.
double evaluateCached(Kq4Section::ParserCache& cache, const std::string& text,
                      const std::map<std::string, double>& values)
{
    auto found = cache.find(text);
    if (found == cache.end()) {
        auto entry = std::make_shared<SectionExpression>();
        entry->parser.SetExpr(text);
        found = cache.emplace(text, std::move(entry)).first;
    }
    SectionExpression& expr = *found->second;
    if (!expr.bound || !sameNames(expr.names, values)) {
        // Cleared first: if DefineVar rejects a name, the entry stays unbound and the next call
        // binds it afresh.
        expr.bound = false;
        expr.names.clear();
        expr.parser.ClearVar();
        // Sized after the old variables are gone and before any new address is taken, as growing
        // the vector may move its elements.
        expr.slots.assign(values.size(), 0.0);
        std::size_t i = 0;
        for (const auto& entry : values)
            expr.parser.DefineVar(entry.first, &expr.slots[i++]);
        for (const auto& entry : values)
            expr.names.push_back(entry.first);
        expr.bound = true;
    }
    std::size_t i = 0;
    for (const auto& entry : values)
        expr.slots[i++] = entry.second;
    return expr.parser.Eval();
}

} // namespace

void Kq4Section::calcParam(std::vector<std::string>& names, std::vector<double>& values, double x)
{
    // Loaded before the curves, because DoEval_Pos2 reads these as its variables.
    for (const auto& key : keyPosList)
        keyPosValues[key.first] = key.second;
    for (const ParamData& p : paramDataTable) {
        names.push_back(p.strTitle);
        ParamData w;
        w.defaultValue = p.defaultValue;
        for (const ParamPoint& c : p.controlPointTable) {
            ParamPoint n;
            double pos = 0.0;
            // The text position wins only if there are key positions and it evaluates; otherwise
            // the number c.x stays.
            n.x = !c.strX.empty() && !keyPosList.empty() && DoEval_Pos2(c.strX, pos) ? pos : c.x;
            n.y = c.y;
            n.strType = c.strType;
            n.strFunction = getParamRealFunction(c.strFunction);
            w.controlPointTable.push_back(n);
        }
        std::vector<double> out;
        EvaluateY(w, {x}, out);
        values.push_back(out.empty() ? 0.0 : out[0]);
    }
    for (const ParamData& f : fixDimInfoTable) {
        if (f.strTitle.empty())
            continue;
        // A fixed dimension never replaces a curve's value, and of several with the same title the
        // first counts.
        const Spanwork::SameText same(f.strTitle);
        bool known = false;
        for (const std::string& name : names)
            known = known || same(name);
        if (!known) {
            names.push_back(f.strTitle);
            values.push_back(f.defaultValue);
        }
    }
}

bool Kq4Section::EvaluateY(const ParamData& param, const std::vector<double>& xs, std::vector<double>& ys) const
{
    // Curves work in millimetres, like the dimensions they describe.
    std::vector<double> positions;
    positions.reserve(xs.size());
    for (double x : xs)
        positions.push_back(x * 1000.0);
    std::vector<ParamPoint> q = param.controlPointTable;
    for (ParamPoint& point : q)
        point.x *= 1000.0;
    ys.resize(positions.size());

    const std::size_t n = q.size();
    if (n <= 1) {
        const double value = n == 0 ? param.defaultValue : q[0].y;
        for (double& y : ys)
            y = value;
        return true;
    }

    const double tol = getTolerance();
    std::vector<CurveSegment> segments;
    double xmax = -1e10, xmin = 1e10;
    std::size_t start = 0;
    for (std::size_t m = 0; m < n; ++m) {
        // A segment runs on through points marked as following and closes at the next other point,
        // or at the last. Its closing point decides the kind: with types (any), 随后, 圆弧, 函数 the
        // result is points 0 to 2 as an arc and 2 to 3 as a function.
        if (m > 0 && (!isFollowingPoint(q[m].strType) || m == n - 1)) {
            segments.push_back({start, m, curveKind(q[m].strType)});
            start = m;
        }
        if (tolGreater(q[m].x, xmax, tol))
            xmax = q[m].x;
        if (tolLess(q[m].x, xmin, tol))
            xmin = q[m].x;
    }

    for (std::size_t k = 0; k < positions.size(); ++k) {
        const double e = positions[k];
        // Outside the curve the end values carry on unchanged; this takes the points to be listed
        // in rising x.
        if (tolLess(e, xmin, tol)) {
            ys[k] = q[0].y;
            continue;
        }
        if (tolGreater(e, xmax, tol)) {
            ys[k] = q[n - 1].y;
            continue;
        }
        const CurveSegment* seg = nullptr;
        for (const CurveSegment& s : segments) {
            if (tolGreaterEqual(e, q[s.first].x, tol) && tolLessEqual(e, q[s.last].x, tol)) {
                seg = &s;
                break;
            }
        }
        if (!seg)
            continue;
        std::size_t i = 0;
        switch (seg->kind) {
        case CurveKind::Line:
            if (!findInterval(q, *seg, e, tol, i))
                break;
            // Two points at one x would divide by zero below, so their mean is taken. Otherwise
            // points (0, 100) and (1000, 200) give 100 * 250 / 1000 + 100 = 125 at 250.
            if (tolEqual(q[i].x, q[i + 1].x, tol))
                ys[k] = (q[i].y + q[i + 1].y) * 0.5;
            else
                ys[k] = ((q[i + 1].y - q[i].y) * (e - q[i].x)) / (q[i + 1].x - q[i].x) + q[i].y;
            break;
        case CurveKind::Function:
            ys[k] = functionValue(q[seg->last].strFunction, e);
            break;
        case CurveKind::Spline:
            break;
        case CurveKind::Arc:
            ys[k] = arcValue(q[seg->first], q[seg->last], e);
            break;
        case CurveKind::Parabola:
            if (findInterval(q, *seg, e, tol, i))
                ys[k] = parabolaValue(q[i], q[i + 1], e);
            break;
        }
    }
    return true;
}

bool Kq4Section::DoEval3(double x, const std::string& text, double& out)
{
    if (text.empty()) {
        out = 0.0;
        return true;
    }
    if (Spanwork::bNumber(text)) {
        out = Spanwork::leadingNumber(text);
        return true;
    }
    if (text.find("#IND") != std::string::npos) {
        out = 0.0;
        return true;
    }
    // One set of parameter values per whole millimetre.
    const int32_t key = Spanwork::truncToInt32(x, INT32_MIN);
    // The set belongs to the first position asked for in that millimetre: after 1250.7, a request
    // for 1250.2 reuses its values.
    auto cached = paramValueCache.find(key);
    if (cached == paramValueCache.end()) {
        std::vector<std::string> names;
        std::vector<double> values;
        // Runs outside the try: an error in a curve leaves as an exception with no values cached,
        // while an error in text returns false.
        calcParam(names, values, x / 1000.0);
        std::map<std::string, double> map;
        for (std::size_t i = 0; i < names.size(); ++i)
            map[names[i]] = values[i];
        // The whole cache is emptied at the limit, before the insertion, so the iterator taken
        // from emplace stays good.
        if (paramValueCache.size() >= maxCachedPositions)
            paramValueCache.clear();
        cached = paramValueCache.emplace(key, std::move(map)).first;
    }
    try {
        out = evaluateCached(paramParserMap, text, cached->second);
        return true;
    } catch (const mu::ParserError&) {
        // out keeps its earlier value here, so a caller that ignores the result has to set it
        // beforehand.
        return false;
    }
}

bool Kq4Section::DoEval_Pos2(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    if (Spanwork::bNumber(text)) {
        out = Spanwork::leadingNumber(text);
        return true;
    }
    try {
        out = evaluateCached(posParserMap, text, keyPosValues);
        return true;
    } catch (const mu::ParserError&) {
        out = 0.0;
        return false;
    }
}

std::string Kq4Section::getParamRealFunction(const std::string& text) const
{
    std::string result = text;
    // Splitting at operators and brackets makes each operand a piece, so a key's name has to match
    // an operand as a whole.
    for (const std::string& piece : splitByDelimiters(text, "^*(),:;[]/+-")) {
        if (piece.empty())
            continue;
        const Spanwork::SameText same(piece);
        for (const auto& key : keyPosList) {
            if (same(key.first)) {
                Spanwork::replace_str(result, piece, Spanwork::DoubleToString(key.second, 3));
                break;
            }
        }
    }
    return result;
}

void Kq4Section::initVarList(double x)
{
    std::vector<std::string> names;
    std::vector<double> values;
    calcParam(names, values, x / 1000.0);
}

int Trans_CSectionCoorValue_UI::InializeCString(int x, Kq4Section* section)
{
    // section is used only with an expression. When that fails, m_dValue keeps its earlier value
    // and the result is still 1.
    if (m_strExp.empty())
        m_dValue = Spanwork::leadingDecimal(m_strValue);
    else
        section->DoEval3(x, m_strExp, m_dValue);
    return 1;
}
