#include "girderdesk/drawing/StrayLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

using Polyline = std::vector<Vertex>;

// How near a line stands to where an axis stands (m).
const double near = 0.01;

double distance(const Vertex& p, const Vertex& a, const Vertex& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distance(const Vertex& p, const Polyline& line)
{
    if (line.size() == 1)
        return std::hypot(p.x - line[0].x, p.y - line[0].y);
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t m = 1; m < line.size(); ++m)
        nearest = std::min(nearest, distance(p, line[m - 1], line[m]));
    return nearest;
}

double cross(const Vertex& o, const Vertex& a, const Vertex& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The least distance between two segments: 0 where they cross.
double distance(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0;
    return std::min({distance(a, c, d), distance(b, c, d), distance(c, a, b), distance(d, a, b)});
}

bool meets(const Polyline& stretch, const Polyline& line)
{
    for (std::size_t i = 1; i < stretch.size(); ++i)
        for (std::size_t m = 1; m < line.size(); ++m)
            if (distance(stretch[i - 1], stretch[i], line[m - 1], line[m]) <= near)
                return true;
    return false;
}

Vertex middle(const Vertex& a, const Vertex& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Whether the stretch lies on the line: its vertices and the middles of its
// segments.
bool liesOn(const Polyline& stretch, const Polyline& line)
{
    for (std::size_t i = 0; i < stretch.size(); ++i)
        if (distance(stretch[i], line) > near || (i > 0 && distance(middle(stretch[i - 1], stretch[i]), line) > near))
            return false;
    return true;
}

Polyline part(const Polyline& line, std::size_t first, std::size_t last)
{
    return Polyline(line.begin() + static_cast<std::ptrdiff_t>(first), line.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

class Bridge {
public:
    Bridge(const std::vector<Polyline>& girders, const std::vector<Polyline>& diaphragms)
        : girders(girders), diaphragms(diaphragms)
    {
        // Support k: the line through every girder's vertex k, left to right.
        const std::size_t vertices = girders.empty() ? 0 : girders.front().size();
        for (std::size_t k = 0; k < vertices; ++k) {
            supports.emplace_back();
            for (const Polyline& g : girders)
                supports.back().push_back(g[k]);
        }
    }

    bool holds() const
    {
        return girders.size() >= 2 && supports.size() >= 2
               && std::all_of(girders.begin(), girders.end(), [&](const Polyline& g) { return g.size() == supports.size(); });
    }

    // A stretch of as many vertices as a girder, each on the support of its
    // number from either end, that is no girder drawn.
    bool girderAt(const Polyline& v, std::size_t first, bool reversed) const
    {
        const std::size_t n = supports.size() - 1;
        const auto support = [&](std::size_t k) { return reversed ? n - k : k; };
        for (std::size_t k = 0; k <= n; ++k)
            if (distance(v[first + k], supports[support(k)]) > near)
                return false;
        return std::none_of(girders.begin(), girders.end(), [&](const Polyline& g) {
            for (std::size_t k = 0; k <= n; ++k)
                if (std::hypot(v[first + k].x - g[support(k)].x, v[first + k].y - g[support(k)].y) > near)
                    return false;
            return true;
        });
    }

    // The edge girder a vertex stands on: 0 the left one, 1 the right one, -1
    // neither.
    int edgeOf(const Vertex& p) const
    {
        if (distance(p, girders.front()) <= near)
            return 0;
        return distance(p, girders.back()) <= near ? 1 : -1;
    }

    // A stretch from one edge girder to the other that crosses every girder
    // between, runs along none and is no diaphragm drawn.
    bool diaphragmAt(const Polyline& stretch) const
    {
        for (std::size_t i = 1; i < stretch.size(); ++i) {
            const Polyline segment{stretch[i - 1], stretch[i]};
            if (std::any_of(girders.begin(), girders.end(), [&](const Polyline& g) { return liesOn(segment, g); }))
                return false;
        }
        for (std::size_t g = 1; g + 1 < girders.size(); ++g)
            if (!meets(stretch, girders[g]))
                return false;
        return std::none_of(diaphragms.begin(), diaphragms.end(),
                            [&](const Polyline& d) { return d.size() >= 2 && liesOn(stretch, d); });
    }

    std::size_t spans() const { return supports.size() - 1; }

private:
    const std::vector<Polyline>& girders;
    const std::vector<Polyline>& diaphragms;
    std::vector<Polyline> supports;
};

bool strayGirder(const Bridge& bridge, const Polyline& v, std::size_t& first)
{
    const std::size_t n = bridge.spans();
    for (first = 0; first + n < v.size(); ++first)
        if (bridge.girderAt(v, first, false) || bridge.girderAt(v, first, true))
            return true;
    return false;
}

bool strayDiaphragm(const Bridge& bridge, const Polyline& v, std::size_t& first, std::size_t& last)
{
    for (first = 0; first < v.size(); ++first) {
        const int edge = bridge.edgeOf(v[first]);
        if (edge < 0)
            continue;
        for (last = first + 1; last < v.size() && bridge.edgeOf(v[last]) < 0; ++last) {
        }
        if (last < v.size() && bridge.edgeOf(v[last]) != edge && bridge.diaphragmAt(part(v, first, last)))
            return true;
    }
    return false;
}

std::string point(const Vertex& v)
{
    return "(" + numberText(roundDecimals(v.x, 3)) + ", " + numberText(roundDecimals(v.y, 3)) + ")";
}

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

} // namespace

std::vector<StrayLine> strayLines(const std::vector<OtherPolyline>& polylines, const std::vector<Polyline>& girders,
                                  const std::vector<Polyline>& diaphragms)
{
    std::vector<StrayLine> strays;
    const Bridge bridge(girders, diaphragms);
    if (!bridge.holds())
        return strays;
    for (std::size_t p = 0; p < polylines.size(); ++p) {
        const Polyline& v = polylines[p].vertices;
        std::size_t first = 0, last = 0;
        if (strayGirder(bridge, v, first))
            strays.push_back({StrayLine::Girder, p, first, first + bridge.spans()});
        else if (strayDiaphragm(bridge, v, first, last))
            strays.push_back({StrayLine::Diaphragm, p, first, last});
    }
    return strays;
}

std::string strayLineWarning(const StrayLine& stray, const OtherPolyline& polyline, const OtherLayer& layer,
                             const std::string& path)
{
    const Polyline& v = polyline.vertices;
    const bool whole = stray.first == 0 && stray.last + 1 == v.size();
    const std::string stretch = whole ? "" : "的第" + count(stray.first + 1) + "至第" + count(stray.last + 1) + "个顶点";
    const bool girder = stray.kind == StrayLine::Girder;
    const std::string what = girder ? "像主梁一样从桥的一端画到另一端，位于两侧边梁之间，每个顶点都在梁端或墩的位置"
                                    : "像横梁一样从一侧边梁的轴线画到另一侧边梁的轴线，横跨每片主梁";
    const std::string where = girder ? "图层“主梁”" : "它的横梁图层（“端横梁”、“中横梁”或“虚拟横梁A”等）";
    return "dxf文件“" + path + "”第" + count(polyline.line) + "行起的多段线（" + layer.shown + "的第" + count(polyline.number)
           + "条）" + stretch + "，" + point(v[stray.first]) + "至" + point(v[stray.last]) + "，" + what + "，但" + layer.shown
           + "不是工具读取的图层，模型中没有这" + (girder ? "片主梁" : "道横梁") + "。若它是" + (girder ? "主梁" : "横梁")
           + "的轴线，请将它" + (whole ? "" : "从这条多段线中分出，") + "移到" + where + "上后重新生成；若不是，可不理会本提示";
}

} // namespace Girderdesk
