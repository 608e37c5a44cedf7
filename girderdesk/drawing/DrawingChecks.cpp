#include "girderdesk/drawing/DrawingChecks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/drawing/Axes.h"
#include "girderdesk/drawing/PolylineGeometry.h"

namespace Girderdesk {

namespace {

// A girder polyline that begins this close (m) to where another one ends
// goes on from it.
const double pieceGap = 0.1;

// Going on within this angle (30 degrees, as cosine) is going on in line:
// pieces of a girder on a curve, drawn as chords, meet at a small angle.
const double inLine = 0.8660254037844386;
const double inLineAngle = 0.5235987755982988;

// Two diaphragms within touching of each other over more than this (m) run
// on each other. Crossing at an angle gives a stretch of 2 mm / sin(angle),
// under this above about 11 degrees.
const double doubledRun = 0.01;

// A diaphragm whose vertices stand on a girder's axis over more than this
// (m) runs along it.
const double alongGirder = 0.1;

// Why a line joined onto an axis is drawn so, as the messages say it.
const char* const joinedByWriters = "（有的程序会把首尾相接的两条线连成一条多段线，即使它们不在同一图层上）";

// Coordinates a drawing gives as 30.1 may differ in the last bits from
// what their differences are compared with.
const double slack = 1e-9;

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

Vertex minus(const Vertex& a, const Vertex& b) { return {a.x - b.x, a.y - b.y}; }

double dot(const Vertex& a, const Vertex& b) { return a.x * b.x + a.y * b.y; }

double cross(const Vertex& a, const Vertex& b) { return a.x * b.y - a.y * b.x; }

// The unit vector of v; (0, 0) for no length.
Vertex unit(const Vertex& v)
{
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? Vertex{v.x / length, v.y / length} : Vertex{};
}

// Vertices from to to (from 0) of a polyline, as messages name them.
std::string verticesText(const Line& line, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t m = from; m <= to; ++m)
        text += (text.empty() ? "" : "、") + pointText(line[m]);
    return "第" + count(from + 1) + "至第" + count(to + 1) + "个顶点" + text;
}

// The length of a polyline from vertex from to vertex to.
double lengthBetween(const Line& line, std::size_t from, std::size_t to)
{
    double length = 0;
    for (std::size_t m = from; m < to; ++m)
        length += distance(line[m], line[m + 1]);
    return length;
}

// The way of the segment of a polyline nearest to the point p; (0, 0) for
// a polyline without a segment of some length.
Vertex wayNear(const Line& line, const Vertex& p)
{
    Vertex way{};
    double nearest = INFINITY;
    for (std::size_t s = 0; s + 1 < line.size(); ++s) {
        const double apart = distance(p, nearestOnSegment(line[s], line[s + 1], p));
        if (apart < nearest && distance(line[s], line[s + 1]) > 0) {
            nearest = apart;
            way = unit(minus(line[s + 1], line[s]));
        }
    }
    return way;
}

std::string girderPolyline(std::size_t i, std::size_t G)
{
    return "第" + count(i + 1) + "条多段线（" + girderName(i, G) + "）";
}

// The direction of a polyline's first (or last) segment of some length, in
// vertex order; (0, 0) when it has none.
Vertex firstDirection(const Line& line)
{
    for (std::size_t m = 1; m < line.size(); ++m)
        if (distance(line[m - 1], line[m]) > 0)
            return unit(minus(line[m], line[m - 1]));
    return {};
}

Vertex lastDirection(const Line& line)
{
    for (std::size_t m = line.size(); m-- > 1;)
        if (distance(line[m - 1], line[m]) > 0)
            return unit(minus(line[m], line[m - 1]));
    return {};
}

// Girders whose vertices stand this close (m) to circles round one centre
// are a curve drawn as chords: coordinates rounded to the centimetre keep
// within it, and a polygon of straight girders taken for such a curve has
// its width off by about half as much.
const double onCircle = 0.01;

// Girders whose vertices stand this close (m) to concentric arcs tangent to
// one line's normal at a vertex are curves drawn as chords that change their
// radius or their sense there: the test compares each chord's direction,
// which coordinates rounded to the centimetre move at both ends.
const double onCurve = 0.02;

// How the girders run at a vertex where they are curves drawn as chords:
// square to the radius from the centre of the circles they bend round, or
// along one tangent where the curve changes its radius or turns the other
// way there. Neither at a vertex where they are straight girders that turn.
struct Bend {
    std::optional<Vertex> centre;
    std::optional<Vertex> along;
};
using Bends = std::vector<Bend>;

// The point every chord's perpendicular bisector passes through, in the
// least-squares sense; nothing where the chords are all parallel.
std::optional<Vertex> bisectorsMeet(const std::vector<std::pair<Vertex, Vertex>>& chords)
{
    double a = 0, b = 0, c = 0, p = 0, q = 0;
    for (const auto& [from, to] : chords) {
        const Vertex u = unit(minus(to, from));
        const double r = dot(u, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        a += u.x * u.x, b += u.x * u.y, c += u.y * u.y, p += u.x * r, q += u.y * r;
    }
    const double det = a * c - b * b;
    if (!(det > 1e-12 * (a + c) * (a + c)))
        return std::nullopt;
    return Vertex{(p * c - q * b) / det, (a * q - b * p) / det};
}

// Where the girders bend at vertex m round one centre (an end vertex takes
// the next pier's): each turns at that pier to the same side, the vertex
// more than 1 mm off the line through its neighbours, and the vertices of
// the two spans beside it all stand on circles round one point. A straight
// girder does not turn, and girders that flare from a pier bend round no
// common centre. The centre, and how far the vertices stand off the
// circles at most (m).
struct Circles {
    Vertex centre;
    double spread;
};

std::optional<Circles> bendCentre(const std::vector<Line>& girders, std::size_t m)
{
    const std::size_t size = girders.front().size();
    if (size < 3 || m >= size)
        return std::nullopt;
    const std::size_t at = std::clamp<std::size_t>(m, 1, size - 2);
    std::vector<std::pair<Vertex, Vertex>> chords;
    double turning = 0;
    for (const Line& g : girders) {
        if (g.size() != size)
            return std::nullopt;
        const Vertex &a = g[at - 1], &v = g[at], &b = g[at + 1];
        const double length = distance(a, b);
        const double off = length > 0 ? side(a, b, v) / length : 0.0;
        if (std::fabs(off) <= touching || (turning != 0 && (off > 0) != (turning > 0)))
            return std::nullopt;
        turning = off;
        chords.push_back({a, v});
        chords.push_back({v, b});
    }
    const std::optional<Vertex> centre = bisectorsMeet(chords);
    if (!centre)
        return std::nullopt;
    double spread = 0;
    for (const Line& g : girders) {
        const double r0 = distance(g[at - 1], *centre), r1 = distance(g[at], *centre), r2 = distance(g[at + 1], *centre);
        spread = std::max(spread, std::max({r0, r1, r2}) - std::min({r0, r1, r2}));
        if (spread > onCircle)
            return std::nullopt;
    }
    return Circles{*centre, spread};
}

// Where the girders are smooth curves drawn as chords whose radius changes
// at vertex m, or that turn the other way there (compound and reverse
// curves): the girders' vertices there stand on one line, the curves'
// common normal, and the two spans beside it are each concentric arcs (or
// straight girders) square to that line whose far supports stand on a
// radius too, every vertex within 2 cm. The tangent there, along the
// girders, the curvature (1/m, positive to the left) of the left girder's
// arc in each span, and how far the vertices stand off those arcs at most
// (m). Straight girders on skewed supports fit no such arcs: their far
// supports stand on no radius of them.
struct Smooth {
    Vertex along;
    double before, after;
    double spread;
};

std::optional<Smooth> smoothAt(const std::vector<Line>& girders, std::size_t m)
{
    const std::size_t size = girders.front().size();
    if (size < 3 || m < 1 || m + 2 > size)
        return std::nullopt;
    for (const Line& g : girders)
        if (g.size() != size)
            return std::nullopt;
    const Vertex& left = girders.front()[m];
    const Vertex across = unit(minus(girders.back()[m], left));
    if (across.x == 0 && across.y == 0)
        return std::nullopt;
    // Square to the line, the way the left girder goes on; n to its left.
    Vertex along{across.y, -across.x};
    if (dot(along, minus(girders.front()[m + 1], left)) < 0)
        along = {-along.x, -along.y};
    const Vertex n{-along.y, along.x};
    std::vector<double> offsets;
    for (const Line& g : girders) {
        if (std::fabs(cross(across, minus(g[m], left))) > onCurve)
            return std::nullopt;
        offsets.push_back(dot(minus(g[m], left), n));
    }
    // One span's chords from the vertex to the neighbours' (a step of -1 or
    // 1): the curvature of the left girder's arc where every chord is one of
    // concentric arcs tangent to the line's normal at the vertex.
    double spread = 0;
    const auto span = [&](int step) -> std::optional<double> {
        struct Chord {
            double length, angle; // the angle off the tangent, to the left
        };
        std::vector<Chord> chords;
        double sum = 0;
        for (std::size_t i = 0; i < girders.size(); ++i) {
            const Vertex& v = girders[i][m];
            const Vertex& w = girders[i][step < 0 ? m - 1 : m + 1];
            const double length = distance(v, w);
            const Vertex d = unit(minus(w, v));
            // Going back along the girder the tangent is reversed and so is
            // the sense of its turning.
            const Vertex t = step < 0 ? Vertex{-along.x, -along.y} : along;
            if (!(length > 0) || dot(t, d) <= 0)
                return std::nullopt;
            const double angle = std::atan2(cross(t, d), dot(t, d)) * step;
            chords.push_back({length, angle});
            // The left girder's curvature that this chord's arc implies.
            const double k = 2 * std::sin(angle) / length;
            sum += k / (1 + k * offsets[i]);
        }
        const double curvature = sum / static_cast<double>(girders.size());
        // The span's far supports stand on a radius too, the line through
        // their vertices and the arcs' centre (square to the girders where
        // they are straight).
        const Vertex& far = girders.front()[step < 0 ? m - 1 : m + 1];
        const Vertex radius = unit({n.x + curvature * (left.x - far.x), n.y + curvature * (left.y - far.y)});
        for (const Line& g : girders)
            if (std::fabs(cross(radius, minus(g[step < 0 ? m - 1 : m + 1], far))) > onCurve)
                return std::nullopt;
        for (std::size_t i = 0; i < girders.size(); ++i) {
            const double shrink = 1 - curvature * offsets[i];
            const double half = curvature / shrink * chords[i].length / 2;
            if (!(shrink > 0) || std::fabs(half) >= 1)
                return std::nullopt;
            spread = std::max(spread, chords[i].length * std::fabs(chords[i].angle - std::asin(half)));
            if (spread > onCurve)
                return std::nullopt;
        }
        return curvature;
    };
    const std::optional<double> before = span(-1), after = span(1);
    if (!before || !after)
        return std::nullopt;
    return Smooth{along, *before, *after, spread};
}

Bends bendsOf(const std::vector<Line>& girders)
{
    Bends bends;
    if (girders.size() < 2)
        return bends;
    const std::size_t size = girders.front().size();
    for (std::size_t m = 0; m < size; ++m) {
        // The vertices of concentric curves that change their radius or their
        // sense at a pier may also stand within a centimetre of circles round
        // one (wrong) centre, and those of one curve on supports a little
        // skewed close to curves that change there: the change is read
        // unless the circles fit the vertices closer by more than the
        // millimetre that rounded coordinates leave.
        const bool start = m == 0, end = m + 1 == size;
        const std::optional<Smooth> smooth = smoothAt(girders, start ? 1 : end ? m - 1 : m);
        const std::optional<Circles> circles = bendCentre(girders, m);
        bends.push_back({});
        if (!smooth || (circles && smooth->spread > circles->spread + touching)) {
            if (circles)
                bends.back().centre = circles->centre;
            continue;
        }
        // An end vertex takes the centre of its span's arc, as the next
        // pier shows it; where that span is straight, the chord.
        if (!start && !end) {
            bends.back().along = smooth->along;
            continue;
        }
        const std::size_t pier = start ? 1 : m - 1;
        const double curvature = start ? smooth->before : smooth->after;
        const Vertex& left = girders.front()[pier];
        const Vertex n{-smooth->along.y, smooth->along.x};
        const double length = distance(left, girders.front()[start ? 0 : m]);
        // Where the arc leaves its chord by a millimetre at most over the
        // span, the chord is the way.
        if (std::fabs(curvature) * length * length / 2 > touching)
            bends.back().centre = Vertex{left.x + n.x / curvature, left.y + n.y / curvature};
    }
    return bends;
}

// Where a support stands along its girder.
enum class Place { Start, Pier, End };

// A place a girder rests on, with the girder's direction there.
struct Support {
    Vertex at;
    Vertex direction;
    Place place;
};

// The supports of a girder in order along it: its vertices (its ends and
// piers) and its two end bearings e1 in from the ends. A straight girder
// runs along its end spans at its ends and along the mean of both spans'
// directions at a pier; where the girders are concentric curves drawn as
// chords, a girder runs square to the radius from the centre of its bend.
std::vector<Support> supports(const Line& girder, double e1, const Bends& bends = {})
{
    std::vector<Support> places;
    if (girder.size() < 2) {
        for (const Vertex& v : girder)
            places.push_back({v, {}, Place::Start});
        return places;
    }
    const std::size_t n = girder.size() - 1;
    const auto direction = [&girder](std::size_t s) { return unit(minus(girder[s + 1], girder[s])); };
    // Along the girder's way d, square to the radius of the bend at vertex
    // m where it has one.
    const auto heading = [&bends](std::size_t m, const Vertex& at, const Vertex& d) {
        if (m >= bends.size() || (!bends[m].centre && !bends[m].along))
            return d;
        Vertex way = *bends[m].along;
        if (bends[m].centre) {
            const Vertex radius = minus(at, *bends[m].centre);
            way = unit({-radius.y, radius.x});
        }
        return dot(way, d) < 0 ? Vertex{-way.x, -way.y} : way;
    };
    // The point a fraction f of span s from its start.
    const auto along = [&](std::size_t s, double f) {
        const Vertex d = direction(s);
        const double length = distance(girder[s], girder[s + 1]);
        return Vertex{girder[s].x + f * length * d.x, girder[s].y + f * length * d.y};
    };
    const double firstLength = distance(girder[0], girder[1]), lastLength = distance(girder[n - 1], girder[n]);
    places.push_back({girder[0], heading(0, girder[0], direction(0)), Place::Start});
    if (firstLength > 0) {
        const Vertex at = along(0, e1 / firstLength);
        places.push_back({at, heading(0, at, direction(0)), Place::Start});
    }
    for (std::size_t m = 1; m < n; ++m) {
        const Vertex mean = unit({direction(m - 1).x + direction(m).x, direction(m - 1).y + direction(m).y});
        places.push_back({girder[m], heading(m, girder[m], mean), Place::Pier});
    }
    if (lastLength > 0) {
        const Vertex at = along(n - 1, 1 - e1 / lastLength);
        places.push_back({at, heading(n, at, direction(n - 1)), Place::End});
    }
    places.push_back({girder[n], heading(n, girder[n], direction(n - 1)), Place::End});
    return places;
}

// The support of the girder nearest to the diaphragm within 1 mm.
std::optional<Support> supportMet(const Line& diaphragm, const Line& girder, double e1, const Bends& bends = {})
{
    std::optional<Support> met;
    double nearest = touching;
    for (const Support& s : supports(girder, e1, bends)) {
        const double apart = distanceToLine(s.at, diaphragm);
        if (apart <= nearest) {
            nearest = apart;
            met = s;
        }
    }
    return met;
}

// The part of segment ab (as parameters from 0 at a to 1 at b) that lies
// within touching of segment cd and beside it, not beyond its ends; from > to
// when there is none.
struct Span {
    double from = 0.0, to = 1.0;
    // Keeps the part where lo <= f0 + t df <= hi.
    void clip(double f0, double df, double lo, double hi)
    {
        if (df == 0) {
            if (f0 < lo || f0 > hi)
                from = 1, to = 0;
            return;
        }
        double a = (lo - f0) / df, b = (hi - f0) / df;
        if (df < 0)
            std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
    }
};

Span besideSegment(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    Span span;
    const double length = distance(c, d);
    if (!(length > 0))
        return {1, 0};
    const Vertex along = unit(minus(d, c)), normal{-along.y, along.x};
    const Vertex start = minus(a, c), step = minus(b, a);
    span.clip(dot(start, along), dot(step, along), 0, length);
    span.clip(dot(start, normal), dot(step, normal), -touching, touching);
    return span;
}

// A stretch of a polyline, by its length from the polyline's start.
struct Stretch {
    double from, to;
    Vertex start, end;
};

// The first stretch of p longer than doubledRun that runs within touching
// of q.
std::optional<Stretch> runOn(const Line& p, const Line& q)
{
    std::vector<Stretch> parts;
    double arc = 0;
    for (std::size_t s = 0; s + 1 < p.size(); ++s) {
        const Vertex& a = p[s];
        const Vertex& b = p[s + 1];
        const double length = distance(a, b);
        for (std::size_t t = 0; t + 1 < q.size(); ++t) {
            const Span span = besideSegment(a, b, q[t], q[t + 1]);
            if (span.from > span.to)
                continue;
            const auto at = [&](double u) { return Vertex{a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)}; };
            parts.push_back({arc + span.from * length, arc + span.to * length, at(span.from), at(span.to)});
        }
        arc += length;
    }
    std::sort(parts.begin(), parts.end(), [](const Stretch& x, const Stretch& y) { return x.from < y.from; });
    for (std::size_t k = 0; k < parts.size();) {
        Stretch run = parts[k];
        for (++k; k < parts.size() && parts[k].from <= run.to + slack; ++k)
            if (parts[k].to > run.to)
                run.to = parts[k].to, run.end = parts[k].end;
        if (run.to - run.from > doubledRun)
            return run;
    }
    return std::nullopt;
}

// The vertices of p along a stretch of it.
Line stretchLine(const Line& p, const Stretch& run)
{
    Line line{run.start};
    double arc = 0;
    for (std::size_t m = 1; m + 1 < p.size(); ++m) {
        arc += distance(p[m - 1], p[m]);
        if (arc > run.from && arc < run.to)
            line.push_back(p[m]);
    }
    line.push_back(run.end);
    return line;
}

struct Box {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    explicit Box(const Line& line)
    {
        for (const Vertex& v : line) {
            x0 = std::min(x0, v.x - touching), y0 = std::min(y0, v.y - touching);
            x1 = std::max(x1, v.x + touching), y1 = std::max(y1, v.y + touching);
        }
    }
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// A place along a polyline of two vertices or more: the number of the
// segment it lies in (from 0) plus its fraction of that segment, so that
// vertex m is at m.
double lengthTo(const Line& line, double u)
{
    double length = 0;
    for (std::size_t s = 0; s + 1 < line.size() && static_cast<double>(s) < u; ++s)
        length += distance(line[s], line[s + 1]) * std::min(1.0, u - static_cast<double>(s));
    return length;
}

// The place of girder ref beside place u of girder g, along the bridge: the
// same place where both have as many vertices (they share their supports),
// else the one at the same fraction of its length.
double besideStation(const Line& g, double u, const Line& ref)
{
    if (g.size() == ref.size())
        return u;
    const double whole = lengthTo(g, static_cast<double>(g.size() - 1));
    const double wanted = (whole > 0 ? lengthTo(g, u) / whole : 0.0) * lengthTo(ref, static_cast<double>(ref.size() - 1));
    double length = 0;
    for (std::size_t s = 0; s + 1 < ref.size(); ++s) {
        const double span = distance(ref[s], ref[s + 1]);
        if (length + span >= wanted && span > 0)
            return static_cast<double>(s) + std::max(0.0, wanted - length) / span;
        length += span;
    }
    return static_cast<double>(ref.size() - 1);
}

// The point at place u of a polyline of two vertices or more, and its way
// there: along its segment, at an inner vertex along the mean of both.
struct Heading {
    Vertex at;
    Vertex way;
};

Heading headingAt(const Line& line, double u)
{
    const std::size_t last = line.size() - 2;
    const double whole = std::floor(u);
    const std::size_t s = std::min(last, static_cast<std::size_t>(std::max(0.0, whole)));
    const double f = u - static_cast<double>(s);
    const Vertex way = unit(minus(line[s + 1], line[s]));
    const Vertex at{line[s].x + f * (line[s + 1].x - line[s].x), line[s].y + f * (line[s + 1].y - line[s].y)};
    if (f == 0 && s > 0) {
        const Vertex before = unit(minus(line[s], line[s - 1]));
        return {at, unit({before.x + way.x, before.y + way.y})};
    }
    return {at, way};
}

// The angle (radians) by which a way in direction a turns into direction b,
// to the left positive.
double turnOf(const Vertex& a, const Vertex& b) { return std::atan2(cross(a, b), dot(a, b)); }

// Where a girder polyline other than p and q turns nearest to the point at:
// the polyline and how much it turns there (at a vertex of its own, or where
// another polyline goes on from its end). Nothing where none turns.
struct Corner {
    std::size_t polyline;
    double turn;
};

std::optional<Corner> cornerBeside(const std::vector<Line>& girders, std::size_t p, std::size_t q, const Vertex& at)
{
    std::optional<Corner> nearest;
    double best = INFINITY;
    const auto consider = [&](std::size_t r, const Vertex& v, const Vertex& in, const Vertex& out) {
        const double apart = distance(v, at);
        if ((in.x != 0 || in.y != 0) && (out.x != 0 || out.y != 0) && apart < best) {
            best = apart;
            nearest = Corner{r, turnOf(in, out)};
        }
    };
    for (std::size_t r = 0; r < girders.size(); ++r) {
        const Line& g = girders[r];
        if (r == p || r == q || g.size() < 2)
            continue;
        for (std::size_t m = 1; m + 1 < g.size(); ++m)
            consider(r, g[m], unit(minus(g[m], g[m - 1])), unit(minus(g[m + 1], g[m])));
        for (std::size_t s = 0; s < girders.size(); ++s)
            if (s != r && s != p && s != q && girders[s].size() >= 2
                && distance(g.back(), girders[s].front()) <= pieceGap + slack)
                consider(r, g.back(), lastDirection(g), firstDirection(girders[s]));
    }
    return nearest;
}

// The girder polyline other than p and q that turns nearest to at as a
// polyline turning there from the way in to the way out does (within the
// same 30 degrees): a pier of a tight curve, not a bend of its own.
std::optional<std::size_t> turnsBeside(const std::vector<Line>& girders, std::size_t p, std::size_t q,
                                       const Vertex& at, const Vertex& in, const Vertex& out)
{
    const std::optional<Corner> beside = cornerBeside(girders, p, q, at);
    if (beside && std::fabs(turnOf(in, out) - beside->turn) < inLineAngle)
        return beside->polyline;
    return std::nullopt;
}

// How polyline q goes on from polyline p where p ends: in line, or turning
// there as the girder beside them turns (the polyline named).
struct GoingOn {
    std::optional<std::size_t> turnsLike;
};

// Whether polyline q begins where p ends, within pieceGap, going on in its
// direction, or on a curve turning there by more, as the girder beside them
// does at its pier (within the same 30 degrees): the two are pieces of one
// girder.
std::optional<GoingOn> goesOn(const std::vector<Line>& girders, std::size_t p, std::size_t q)
{
    const Line &a = girders[p], &b = girders[q];
    if (p == q || a.size() < 2 || b.size() < 2 || distance(a.back(), b.front()) > pieceGap + slack)
        return std::nullopt;
    const Vertex from = lastDirection(a), to = firstDirection(b);
    if (dot(from, to) >= inLine)
        return GoingOn{};
    if (const std::optional<std::size_t> beside = turnsBeside(girders, p, q, a.back(), from, to))
        return GoingOn{*beside};
    return std::nullopt;
}

// The girder polylines in file order as messages name them where some are
// pieces of one girder: each piece by the girder its pieces make ("左边梁的
// 第2段"), the girders numbered as whole ones in the file order of their
// first polylines.
std::vector<std::string> pieceNames(const std::vector<Line>& girders)
{
    const std::size_t G = girders.size(), none = G;
    // The piece each polyline goes on from: the first in file order.
    std::vector<std::size_t> before(G, none);
    for (std::size_t q = 0; q < G; ++q)
        for (std::size_t p = 0; p < G && before[q] == none; ++p)
            if (goesOn(girders, p, q))
                before[q] = p;
    // Each polyline's first piece and its place after it; a ring of pieces
    // starts at its first polyline in the file.
    std::vector<std::size_t> first(G), place(G);
    for (std::size_t i = 0; i < G; ++i) {
        std::vector<std::size_t> walk{i};
        std::vector<bool> walked(G);
        walked[i] = true;
        while (before[walk.back()] != none && !walked[before[walk.back()]]) {
            walk.push_back(before[walk.back()]);
            walked[walk.back()] = true;
        }
        std::size_t at = walk.size() - 1;
        if (before[walk.back()] != none) {
            const auto ring = std::find(walk.begin(), walk.end(), before[walk.back()]);
            at = static_cast<std::size_t>(std::min_element(ring, walk.end()) - walk.begin());
        }
        first[i] = walk[at];
        place[i] = at;
    }
    // The girders, in the file order of their earliest polylines.
    std::vector<std::size_t> girderOf(G, none), pieces;
    for (std::size_t i = 0; i < G; ++i) {
        std::size_t k = 0;
        while (k < pieces.size() && first[pieces[k]] != first[i])
            ++k;
        if (k == pieces.size())
            pieces.push_back(i);
        girderOf[i] = k;
    }
    std::vector<std::size_t> counts(pieces.size());
    for (std::size_t i = 0; i < G; ++i)
        ++counts[girderOf[i]];
    std::vector<std::string> names;
    for (std::size_t i = 0; i < G; ++i)
        names.push_back(girderName(girderOf[i], pieces.size())
                        + (counts[girderOf[i]] > 1 ? "的第" + count(place[i] + 1) + "段" : std::string()));
    return names;
}

} // namespace

void checkGirderPieces(const std::vector<Line>& girders)
{
    const std::size_t G = girders.size();
    for (std::size_t q = 0; q < G; ++q)
        for (std::size_t p = 0; p < G; ++p) {
            // Pieces that touch are told so too, before their span counts
            // or their touching would blame another girder.
            const std::optional<GoingOn> going = goesOn(girders, p, q);
            if (!going)
                continue;
            const Vertex& end = girders[p].back();
            const Vertex& start = girders[q].front();
            const double gap = distance(end, start);
            const std::vector<std::string> names = pieceNames(girders);
            const auto polyline = [&names](std::size_t i) { return "第" + count(i + 1) + "条多段线（" + names[i] + "）"; };
            const std::string other = polyline(p) + "的最后一个顶点" + pointText(end);
            const std::string apart = gap <= touching ? "与" + other + "重合（相距不到1 mm）"
                                                      : "离" + other + "只有" + numberText(roundDecimals(gap, 4)) + " m";
            const std::string way = going->turnsLike ? "并与旁边的" + names[*going->turnsLike] + "一样在该处转折"
                                                     : std::string("且与它方向一致");
            throw BuildError("图层“主梁”的" + polyline(q) + "的第一个顶点" + pointText(start) + apart + "，" + way
                             + "：这是一片主梁分成几段画出的，请将这几段合并为一条多段线，"
                               "从梁起点画到梁终点（包括它的所有跨）");
        }
}

void checkGirdersCarriedOn(const std::vector<Line>& girders)
{
    const std::size_t G = girders.size();
    // The stretch from vertex from to vertex to (inclusive) of girder i, off
    // the girder at turn, where it meets another girder's axis: named with
    // the girders it meets, from the girder outwards.
    const auto across = [&](std::size_t i, std::size_t from, std::size_t to, std::size_t turn) {
        const Line& g = girders[i];
        const Line stretch = part(g, from, to);
        std::vector<std::pair<double, std::size_t>> met;
        for (std::size_t j = 0; j < G; ++j)
            if (const Approach a = approach(stretch, girders[j]); j != i && a.distance <= touching)
                met.push_back({distance(a.at, g[turn]), j});
        if (met.empty())
            return;
        std::sort(met.begin(), met.end());
        std::string names;
        for (const auto& [apart, j] : met)
            names += (names.empty() ? "" : "、") + girderName(j, G);
        const std::string name = girderName(i, G);
        throw BuildError("图层“主梁”的" + girderPolyline(i, G) + "的" + verticesText(g, from, to) + "折离梁的方向，横穿桥面，经过"
                         + names + "的轴线：这一段是画在主梁多段线上的横梁，不是" + name + "的跨" + joinedByWriters
                         + "。请将这一段从该多段线中分离出来，画到它的横梁图层上（梁端的端横梁画在图层“端横梁”上），" + name
                         + "的多段线只从梁起点画到梁终点");
    };
    // Vertex m of girder i turns off the girder's way by more than a curve's
    // chords do.
    const auto turns = [&girders](std::size_t i, std::size_t m) {
        const Line& g = girders[i];
        return dot(unit(minus(g[m], g[m - 1])), unit(minus(g[m + 1], g[m]))) < inLine;
    };
    // Unless the girder beside turns alike there (within the same 30
    // degrees): a pier of a tight curve, whose later turns may come back
    // over the other girders in a loop.
    const auto offTheCurve = [&](std::size_t i, std::size_t m) {
        const Line& g = girders[i];
        if (!turns(i, m))
            return false;
        return !turnsBeside(girders, i, i, g[m], unit(minus(g[m], g[m - 1])), unit(minus(g[m + 1], g[m])));
    };
    for (std::size_t i = 0; i < G; ++i) {
        const Line& g = girders[i];
        for (std::size_t m = 1; m + 1 < g.size(); ++m)
            if (offTheCurve(i, m))
                across(i, m, g.size() - 1, m);
        for (std::size_t m = g.size() - 1; m-- > 1;)
            if (offTheCurve(i, m))
                across(i, 0, m, m);
    }
    // A short line joined onto a girder's end or start (a pier's mark) meets
    // no girder: it shows as the spans that girder has more than all the
    // others, beyond a vertex where it turns off.
    for (std::size_t i = 0; i < G && G >= 2; ++i) {
        const Line& g = girders[i];
        std::optional<std::size_t> others;
        for (std::size_t j = 0; j < G; ++j) {
            if (j == i)
                continue;
            if (girders[j].size() < 2 || (others && *others != girders[j].size() - 1)) {
                others.reset();
                break;
            }
            others = girders[j].size() - 1;
        }
        if (!others || g.size() < 3 || g.size() - 1 <= *others)
            continue;
        const std::size_t n = g.size() - 1;
        // The stretch from vertex from to vertex to, off the girder at turn.
        const auto joined = [&](std::size_t from, std::size_t to, std::size_t turn) {
            const std::string name = girderName(i, G);
            const std::string rest = G == 2 ? "而" + girderName(1 - i, G) + "有" : std::string("而其他主梁都有");
            throw BuildError("图层“主梁”的" + girderPolyline(i, G) + "在第" + count(turn + 1) + "个顶点" + pointText(g[turn])
                             + "处折离梁的方向：" + verticesText(g, from, to) + "不经过其他主梁的轴线，不是" + name
                             + "的跨，而是接在梁端的另一条线" + joinedByWriters + "，" + name + "因此有" + count(n) + "跨，" + rest + count(*others)
                             + "跨。请将这一段从该多段线中分离出来，画到它自己的图层上，" + name
                             + "的多段线只从梁起点画到梁终点");
        };
        // Where both ends would leave the others' spans, the line is the
        // shorter stretch.
        const std::size_t head = n - *others;
        const bool atEnd = turns(i, *others), atStart = turns(i, head);
        if (atEnd && (!atStart || lengthBetween(g, *others, n) <= lengthBetween(g, 0, head)))
            joined(*others, n, *others);
        if (atStart)
            joined(0, head, head);
    }
}

void checkGirderAxes(const std::vector<Line>& girders)
{
    const std::size_t G = girders.size();
    if (G == 0 || girders[0].empty())
        return;
    // Judged along the bridge, beside the first girder where each girder
    // stands, so that a curve of any turn (a loop ramp) is judged as a
    // straight bridge is: each girder's spans run the first girder's way
    // there, taken together.
    const Line& first = girders[0];
    const bool runs = first.size() >= 2;
    for (std::size_t i = 1; i < G && runs; ++i) {
        const Line& g = girders[i];
        double along = 0;
        for (std::size_t s = 0; s + 1 < g.size(); ++s)
            along += dot(minus(g[s + 1], g[s]), headingAt(first, besideStation(g, s + 0.5, first)).way);
        if (along >= 0)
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
    if (!runs)
        return;
    // The first polyline is the left girder, the last the right one: each
    // stands to the right of the one before, its vertices on the whole
    // further to the right of the first girder, seen along it beside them.
    const auto across = [&first](const Line& g) {
        double right = 0;
        for (std::size_t m = 0; m < g.size(); ++m) {
            const Heading h = headingAt(first, besideStation(g, static_cast<double>(m), first));
            right += cross(minus(g[m], h.at), h.way);
        }
        return right / static_cast<double>(g.size());
    };
    for (std::size_t i = 1; i < G; ++i) {
        if (girders[i].empty() || girders[i - 1].empty() || across(girders[i]) > across(girders[i - 1]))
            continue;
        throw BuildError("图层“主梁”的" + girderPolyline(i, G) + "不在" + girderPolyline(i - 1, G)
                         + "的右侧（沿第1条多段线从第一个顶点到最后一个顶点的方向看）：图层“主梁”中的多段线应从左到右依次排列，"
                           "第1条为左边梁，最后一条为右边梁；整座桥从另一端画起时，各片主梁的先后顺序也应随之倒过来");
    }
}

void checkDiaphragmAxes(const std::string& layer, const std::vector<Line>& diaphragms, const std::vector<Line>& girders)
{
    const std::size_t G = girders.size();
    const bool ends = layer == "端横梁";
    for (std::size_t k = 0; k < diaphragms.size(); ++k) {
        const Line& axis = diaphragms[k];
        const std::string where = polylinePlace(layer, k + 1);
        for (std::size_t i = 0; i < G; ++i) {
            const double apart = approach(axis, girders[i]).distance;
            if (apart > touching)
                throw BuildError(where + "与" + girderPlace(i, G) + "不相交，相距" + numberText(roundDecimals(apart, 4))
                                 + " m：横梁的轴线应与每片主梁的轴线相交或止于其上（误差不超过1 mm）");
        }
        if (axis.empty() || G < 2)
            continue;
        // A diaphragm past an edge girder would leave a stub standing free.
        const std::string rule = ends ? "的轴线上：端横梁应从一侧边梁的轴线画到另一侧边梁的轴线（误差不超过1 mm），"
                                        "它的长度就是两片边梁之间的桥面宽度"
                                      : "的轴线上：中横梁和虚拟横梁应与端横梁一样，从一侧边梁的轴线画到另一侧边梁的轴线"
                                        "（误差不超过1 mm），伸出边梁轴线的部分会成为一端悬空的构件";
        const bool startsLeft = distanceToLine(axis.front(), girders[0]) <= touching;
        if (!startsLeft && distanceToLine(axis.front(), girders[G - 1]) > touching)
            throw BuildError(where + "的第一个顶点" + pointText(axis.front()) + "不在" + girderPlace(0, G) + "或"
                             + girderPlace(G - 1, G) + rule);
        const std::size_t other = startsLeft ? G - 1 : 0;
        if (distanceToLine(axis.back(), girders[other]) > touching)
            throw BuildError(where + "的最后一个顶点" + pointText(axis.back()) + "不在" + girderPlace(other, G) + rule);
    }
}

void checkEndDiaphragmSupports(const std::vector<Line>& diaphragms, const std::vector<Line>& girders, double e1)
{
    const std::size_t G = girders.size();
    for (std::size_t k = 0; k < diaphragms.size(); ++k) {
        const Line& axis = diaphragms[k];
        const std::string where = polylinePlace("端横梁", k + 1);
        for (std::size_t i = 0; i < G; ++i) {
            if (girders[i].empty() || supportMet(axis, girders[i], e1))
                continue;
            const Vertex at = approach(axis, girders[i]).at;
            const std::vector<Support> places = supports(girders[i], e1);
            Vertex nearest = places.front().at;
            for (const Support& s : places)
                if (distance(s.at, at) < distance(nearest, at))
                    nearest = s.at;
            throw BuildError(where + "与" + girderPlace(i, G) + "相交于" + pointText(at) + "，不在该梁的支点上（离它最近的支点"
                             + pointText(nearest) + "相距" + numberText(roundDecimals(distance(nearest, at), 4))
                             + " m）：端横梁应在每片主梁的一个支点处与它相交（误差不超过1 mm），即主梁多段线在梁端或桥墩处的顶点，"
                               "或距梁端e1 = "
                             + numberText(e1) + " m的梁端支座处");
        }
    }
}

void checkBridgeEnds(const std::vector<Line>& diaphragms, const std::vector<Line>& girders, double e1)
{
    const std::size_t G = girders.size();
    if (diaphragms.empty() || G < 2 || girders.front().empty() || girders.back().empty())
        return;
    for (const Place end : {Place::Start, Place::End}) {
        const bool drawn = std::any_of(diaphragms.begin(), diaphragms.end(), [&](const Line& axis) {
            return std::all_of(girders.begin(), girders.end(), [&](const Line& girder) {
                const std::optional<Support> met = supportMet(axis, girder, e1);
                return met && met->place == end;
            });
        });
        if (drawn)
            continue;
        const bool start = end == Place::Start;
        const auto vertex = [start](const Line& g) { return start ? g.front() : g.back(); };
        throw BuildError(std::string("图层“端横梁”中没有桥") + (start ? "起点" : "终点") + "端的端横梁：各片主梁的"
                         + (start ? "第一个" : "最后一个") + "顶点（" + girderName(0, G) + "在" + pointText(vertex(girders.front()))
                         + "，" + girderName(G - 1, G) + "在" + pointText(vertex(girders.back())) + "）处和距梁端e1 = "
                         + numberText(e1)
                         + " m的梁端支座处都没有端横梁：画了端横梁时，桥的两端都应各有一道端横梁（桥墩处可以不画），"
                           "请在该处补画端横梁，从一侧边梁的轴线画到另一侧边梁的轴线");
    }
}

void checkDiaphragmsApart(const std::vector<LayerAxes>& layers, const std::vector<Line>& girders)
{
    struct Drawn {
        std::string place;
        const Line* axis;
        Box box;
    };
    std::vector<Drawn> drawn;
    for (const LayerAxes& layer : layers)
        for (std::size_t k = 0; k < layer.axes.size(); ++k)
            drawn.push_back({polylinePlace(layer.layer, k + 1), &layer.axes[k], Box(layer.axes[k])});
    for (std::size_t a = 0; a < drawn.size(); ++a)
        for (std::size_t b = a + 1; b < drawn.size(); ++b) {
            if (!drawn[a].box.meets(drawn[b].box))
                continue;
            const std::optional<Stretch> run = runOn(*drawn[a].axis, *drawn[b].axis);
            if (!run)
                continue;
            std::string passes;
            const Line stretch = stretchLine(*drawn[a].axis, *run);
            for (std::size_t i = 0; i < girders.size() && passes.empty(); ++i)
                if (approach(stretch, girders[i]).distance <= touching)
                    passes = "，重合段经过" + girderPlace(i, girders.size());
            throw BuildError(drawn[a].place + "与" + drawn[b].place + "从" + pointText(run->start) + "到"
                             + pointText(run->end) + "重合（相距不到1 mm）" + passes
                             + "：同一道横梁只应画一次，各横梁的轴线不能相互重叠");
        }
}

void checkDiaphragmsCarriedOn(const std::vector<LayerAxes>& layers, const std::vector<Line>& girders)
{
    const std::size_t G = girders.size();
    const auto meetsGirder = [&girders](const Line& stretch) {
        return std::any_of(girders.begin(), girders.end(),
                           [&stretch](const Line& g) { return approach(stretch, g).distance <= touching; });
    };
    for (const LayerAxes& layer : layers)
        for (std::size_t k = 0; k < layer.axes.size(); ++k) {
            const Line& axis = layer.axes[k];
            const std::string where = polylinePlace(layer.layer, k + 1);
            const std::string drawOnly = "，" + layer.layer + "的多段线只从一侧边梁的轴线画到另一侧边梁的轴线";
            // Vertices one after the other on a girder's axis: the diaphragm
            // carried on along it.
            for (std::size_t i = 0; i < G; ++i) {
                const auto on = [&](const Vertex& v) { return distanceToLine(v, girders[i]) <= touching; };
                for (std::size_t from = 0, to = 0; from < axis.size(); from = ++to) {
                    if (!on(axis[from]))
                        continue;
                    while (to + 1 < axis.size() && on(axis[to + 1]) && on(middle(axis[to], axis[to + 1])))
                        ++to;
                    const double length = lengthBetween(axis, from, to);
                    if (length <= alongGirder)
                        continue;
                    throw BuildError(where + "的" + verticesText(axis, from, to) + "沿" + girderPlace(i, G) + "的轴线延伸"
                                     + numberText(roundDecimals(length, 3))
                                     + " m（与它相距不到1 mm）：横梁应横穿各片主梁，这一段却与主梁重合，是接在横梁上的另一条线"
                                     + joinedByWriters + "。请将这一段从该多段线中分离出来，移到它自己的图层上（主梁已画在图层“主梁”上）"
                                     + drawOnly);
                }
            }
            // A stretch at an end, beyond a vertex, that runs along the
            // girders beside them without meeting one, at least half a span
            // long: a girder joined onto the diaphragm.
            const auto girderLike = [&](std::size_t from, std::size_t to) {
                const Line stretch = part(axis, from, to);
                if (meetsGirder(stretch))
                    return false;
                std::size_t nearest = 0;
                for (std::size_t i = 1; i < G; ++i)
                    if (approach(stretch, girders[i]).distance < approach(stretch, girders[nearest]).distance)
                        nearest = i;
                const Line& beside = girders[nearest];
                if (beside.size() < 2)
                    return false;
                double shortest = INFINITY;
                for (std::size_t m = 1; m < beside.size(); ++m)
                    shortest = std::min(shortest, distance(beside[m - 1], beside[m]));
                for (std::size_t m = from; m < to; ++m) {
                    const Vertex way = unit(minus(axis[m + 1], axis[m]));
                    if (std::fabs(dot(way, wayNear(beside, middle(axis[m], axis[m + 1])))) < inLine)
                        return false;
                }
                return lengthBetween(axis, from, to) >= shortest / 2;
            };
            const auto joined = [&](std::size_t turn, std::size_t from, std::size_t to) {
                throw BuildError(where + "在第" + count(turn + 1) + "个顶点" + pointText(axis[turn]) + "处折向主梁的方向："
                                 + verticesText(axis, from, to) + "沿主梁延伸" + numberText(roundDecimals(lengthBetween(axis, from, to), 3))
                                 + " m，与各片主梁的轴线都不相交，是画在横梁多段线上的一片主梁，不是横梁" + joinedByWriters
                                 + "，图层“主梁”中因而少了这片主梁。请将这一段从该多段线中分离出来，画到图层“主梁”上"
                                   "（各片主梁按从左到右的顺序排列，每片一条多段线，从梁起点画到梁终点）"
                                 + drawOnly);
            };
            if (axis.size() < 3 || G == 0)
                continue;
            const std::size_t last = axis.size() - 1;
            for (std::size_t m = 1; m + 1 < axis.size(); ++m)
                if (girderLike(m, last) && meetsGirder(part(axis, 0, m)))
                    joined(m, m, last);
            for (std::size_t m = last; m-- > 1;)
                if (girderLike(0, m) && meetsGirder(part(axis, m, last)))
                    joined(m, 0, m);
        }
}

std::optional<double> skewedDeckWidth(const Line& endDiaphragm, const std::vector<Line>& girders, double e1)
{
    if (girders.size() < 2)
        return std::nullopt;
    const Bends bends = bendsOf(girders);
    const std::optional<Support> left = supportMet(endDiaphragm, girders.front(), e1, bends);
    const std::optional<Support> right = supportMet(endDiaphragm, girders.back(), e1, bends);
    if (!left || !right)
        return std::nullopt;
    const Vertex along = unit({left->direction.x + right->direction.x, left->direction.y + right->direction.y});
    const Vertex deck = minus(right->at, left->at);
    if ((along.x == 0 && along.y == 0) || std::fabs(dot(along, deck)) <= touching)
        return std::nullopt;
    return roundDecimals(std::fabs(cross(along, deck)), 3);
}

} // namespace Girderdesk
