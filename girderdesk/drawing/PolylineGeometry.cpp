/*
 * Measures how axis polylines lie to one another in the plane. Everything rests on two primitives,
 * the signed area from side and the clamped projection in nearestOnSegment; segmentsApproach
 * combines them for two segments, and approach runs that over the segment pairs of two polylines.
 * A single point is handled as a segment of zero length, which lets distanceToLine reuse the same
 * path.
 */
#include "girderdesk/drawing/PolylineGeometry.h"

#include <algorithm>
#include <cmath>

#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

// A polyline of one vertex is that point.
std::size_t segments(const Line& line) { return line.size() < 2 ? line.size() : line.size() - 1; }

// The clamped index makes the only vertex of a one-vertex line its own segment end.
Vertex segmentEnd(const Line& line, std::size_t s) { return line[std::min(s + 1, line.size() - 1)]; }

} // namespace

std::string pointText(const Vertex& v)
{
    return "(" + numberText(roundDecimals(v.x, 3)) + ", " + numberText(roundDecimals(v.y, 3)) + ")";
}

double side(const Vertex& a, const Vertex& b, const Vertex& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

Vertex nearestOnSegment(const Vertex& a, const Vertex& b, const Vertex& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    // A segment of zero length has no direction, and the projection below would divide by zero.
    if (squared == 0.0)
        return a;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0);
    return {a.x + t * dx, a.y + t * dy};
}

double distance(const Vertex& a, const Vertex& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Approach segmentsApproach(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    const double sa = side(c, d, a), sb = side(c, d, b), sc = side(a, b, c), sd = side(a, b, d);
    // The strict signs accept only a crossing inside both segments. Shared ends, T-contacts and
    // collinear segments fall through to the end point distances below.
    if (((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) && ((sc > 0 && sd < 0) || (sc < 0 && sd > 0))) {
        // The signed areas are proportional to the distances from line cd: with sa = 2 and sb =
        // -6, t is 0.25, a quarter of the way from a to b.
        const double t = sa / (sa - sb);
        return {0.0, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}};
    }
    Approach best{distance(a, nearestOnSegment(c, d, a)), a};
    const auto consider = [&best](double length, const Vertex& at) {
        if (length < best.distance)
            best = {length, at};
    };
    consider(distance(b, nearestOnSegment(c, d, b)), b);
    // For the ends of cd the place reported is q, not p, so that it stays on the first segment.
    for (const Vertex& p : {c, d}) {
        const Vertex q = nearestOnSegment(a, b, p);
        consider(distance(p, q), q);
    }
    return best;
}

Approach approach(const Line& p, const Line& q)
{
    // Remains infinite if either polyline is empty, so such a pair never counts as near.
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

Line part(const Line& line, std::size_t from, std::size_t to)
{
    // The vertex at to is included, hence the + 1; both indexes must lie inside the line.
    return Line(line.begin() + static_cast<std::ptrdiff_t>(from), line.begin() + static_cast<std::ptrdiff_t>(to) + 1);
}

Vertex middle(const Vertex& a, const Vertex& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

} // namespace Girderdesk
