/*
 * Tests drawn girder and diaphragm axes against each other and throws a BuildError, with the place
 * in Chinese, at the first rule broken. Both public checks rest on approach(), which runs over the
 * segment pairs of two polylines and gets each pair's distance and place from segmentsApproach().
 * A single point is measured the same way, as a polyline of one vertex. Girder directions are
 * compared before contacts, so a reversed girder is reported first.
 */
#include "girderdesk/DrawingChecks.h"

#include <algorithm>
#include <cmath>

#include "girderdesk/BuildError.h"
#include "girderdesk/Numbers.h"
#include "girderdesk/SpanNodes.h"

namespace Girderdesk {

namespace {

using Line = std::vector<Vertex>;

// Axes closer than this (m) touch; the drawings are in metres.
const double touching = 0.001;

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

std::string pointText(const Vertex& v)
{
    // Three decimals are whole millimetres, the same size as the touching tolerance.
    return "(" + numberText(roundDecimals(v.x, 3)) + ", " + numberText(roundDecimals(v.y, 3)) + ")";
}

// Which side of line ab the point p lies on, as a signed area.
double side(const Vertex& a, const Vertex& b, const Vertex& p)
{
    // Positive when p is left of the direction a to b, zero when it is on the line; the size is
    // twice the triangle's area, so only signs and ratios are used.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

Vertex nearestOnSegment(const Vertex& a, const Vertex& b, const Vertex& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    // A one-vertex polyline or a repeated vertex gives a segment without length; dividing by it
    // would yield NaN.
    if (squared == 0.0)
        return a;
    // The clamp keeps the foot of the perpendicular on the segment: for a (0, 0), b (10, 0) and p
    // (12, 3), t is 1.2, cut to 1, and the nearest point is b.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0);
    return {a.x + t * dx, a.y + t * dy};
}

double distance(const Vertex& a, const Vertex& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where two polylines come closest: the distance, and the place on the first.
struct Approach {
    double distance;
    Vertex at;
};

Approach segmentsApproach(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    const double sa = side(c, d, a), sb = side(c, d, b), sc = side(a, b, c), sd = side(a, b, d);
    // Strict signs accept only a true crossing. Segments that meet at an end or overlap give a
    // zero here and are found by the end point distances below.
    if (((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) && ((sc > 0 && sd < 0) || (sc < 0 && sd > 0))) {
        // The signs differ, so the divisor is not zero: sa = 2 and sb = -6 put the crossing at t =
        // 0.25 from a to b.
        const double t = sa / (sa - sb);
        return {0.0, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}};
    }
    // Segments that don't cross are closest at an end of one of them, so four point distances are
    // enough.
    Approach best{distance(a, nearestOnSegment(c, d, a)), a};
    const auto consider = [&best](double length, const Vertex& at) {
        if (length < best.distance)
            best = {length, at};
    };
    consider(distance(b, nearestOnSegment(c, d, b)), b);
    for (const Vertex& p : {c, d}) {
        // The place must lie on the first segment, hence q and not p.
        const Vertex q = nearestOnSegment(a, b, p);
        consider(distance(p, q), q);
    }
    return best;
}

// A polyline of one vertex is that point.
std::size_t segments(const Line& line) { return line.size() < 2 ? line.size() : line.size() - 1; }

// For a single vertex the index stays at 0, so the segment starts and ends there.
Vertex segmentEnd(const Line& line, std::size_t s) { return line[std::min(s + 1, line.size() - 1)]; }

// The closest approach of two polylines; the first pair of segments (in vertex
// order) that touches gives the place where they touch.
Approach approach(const Line& p, const Line& q)
{
    // An empty polyline has no segments and leaves the distance infinite, which counts as not
    // touching.
    Approach best{INFINITY, {}};
    for (std::size_t s = 0; s < segments(p); ++s)
        for (std::size_t t = 0; t < segments(q); ++t) {
            const Approach a = segmentsApproach(p[s], segmentEnd(p, s), q[t], segmentEnd(q, t));
            if (a.distance <= touching)
                return a;
            if (a.distance < best.distance)
                best = a;
        }
    return best;
}

double distanceToLine(const Vertex& v, const Line& line) { return approach({v}, line).distance; }

std::string girderPolyline(std::size_t i, std::size_t G)
{
    return "第" + count(i + 1) + "条多段线（" + girderName(i, G) + "）";
}

} // namespace

std::string girderPlace(std::size_t i, std::size_t G)
{
    return girderName(i, G) + "（图层“主梁”第" + count(i + 1) + "条多段线）";
}

void checkGirderAxes(const std::vector<Line>& girders)
{
    const std::size_t G = girders.size();
    if (G == 0 || girders[0].empty())
        return;
    const double ux = girders[0].back().x - girders[0].front().x, uy = girders[0].back().y - girders[0].front().y;
    for (std::size_t i = 1; i < G; ++i) {
        const Line& g = girders[i];
        // The dot product of the start-to-end vectors is negative when they differ by more than 90
        // degrees: (30, 0) and (-30, 1) give -900. Bends between the ends don't matter.
        if (g.empty() || (g.back().x - g.front().x) * ux + (g.back().y - g.front().y) * uy >= 0)
            continue;
        throw BuildError("图层“主梁”的" + girderPolyline(i, G) + "从" + pointText(g.front()) + "画向" + pointText(g.back())
                         + "，与" + girderPolyline(0, G)
                         + "的方向相反：各片主梁应从桥的同一端画起，第一个顶点为梁的起点L、最后一个顶点为终点R");
    }
    for (std::size_t i = 0; i < G; ++i)
        for (std::size_t j = i + 1; j < G; ++j) {
            const Approach a = approach(girders[i], girders[j]);
            if (a.distance <= touching)
                throw BuildError("图层“主梁”的" + girderPolyline(i, G) + "与" + girderPolyline(j, G) + "在"
                                 + pointText(a.at)
                                 + "处接触、重叠或相交（相距不到1 mm）：每片主梁应由一条多段线从梁起点画到梁终点"
                                   "（包括它的所有跨），各片主梁的轴线互不接触");
        }
}

void checkDiaphragmAxes(const std::string& layer, const std::vector<Line>& diaphragms, const std::vector<Line>& girders)
{
    const std::size_t G = girders.size();
    for (std::size_t k = 0; k < diaphragms.size(); ++k) {
        const Line& axis = diaphragms[k];
        const std::string where = polylinePlace(layer, k + 1);
        for (std::size_t i = 0; i < G; ++i) {
            const double apart = approach(axis, girders[i]).distance;
            if (apart > touching)
                throw BuildError(where + "与" + girderPlace(i, G) + "不相交，相距" + numberText(roundDecimals(apart, 4))
                                 + " m：横梁的轴线应与每片主梁的轴线相交或止于其上（误差不超过1 mm）");
        }
        // Its length is the deck width between the edge girders.
        if (layer != "端横梁" || axis.empty() || G < 2)
            continue;
        const std::string rule = "的轴线上：端横梁应从一侧边梁的轴线画到另一侧边梁的轴线（误差不超过1 mm），"
                                 "它的长度就是两片边梁之间的桥面宽度";
        // The axis may be drawn from either side; the edge girder it starts on decides which one
        // it must end on. With four girders, a start on girder 3 requires an end on girder 0.
        const bool startsLeft = distanceToLine(axis.front(), girders[0]) <= touching;
        if (!startsLeft && distanceToLine(axis.front(), girders[G - 1]) > touching)
            throw BuildError(where + "的第一个顶点" + pointText(axis.front()) + "不在" + girderPlace(0, G) + "或"
                             + girderPlace(G - 1, G) + rule);
        const std::size_t other = startsLeft ? G - 1 : 0;
        if (distanceToLine(axis.back(), girders[other]) > touching)
            throw BuildError(where + "的最后一个顶点" + pointText(axis.back()) + "不在" + girderPlace(other, G) + rule);
    }
}

} // namespace Girderdesk
