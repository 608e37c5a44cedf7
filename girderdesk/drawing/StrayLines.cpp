/*
 * Finds polylines on layers the tool does not read that are drawn the way a girder or a diaphragm
 * would be, and words a warning for each. Bridge derives the support lines from the girders that
 * were read; strayGirder and strayDiaphragm then slide along a polyline's vertices and ask Bridge
 * whether a stretch fits. strayLines reports at most one stretch per polyline, and nothing if the
 * girders do not form a regular grid. strayLineWarning turns a result into text.
 */
#include "girderdesk/drawing/StrayLines.h"

#include <algorithm>

#include "girderdesk/common/Numbers.h"
#include "girderdesk/drawing/PolylineGeometry.h"

namespace Girderdesk {

namespace {

using Polyline = std::vector<Vertex>;

// How near a line stands to where an axis stands (m).
const double near = 0.01;

// Within near of the line.
bool onLine(const Vertex& p, const Polyline& line) { return distanceToLine(p, line) <= near; }

// Whether the stretch meets the line.
bool meets(const Polyline& stretch, const Polyline& line) { return approach(stretch, line).distance <= near; }

// Whether the stretch lies on the line: its vertices and the middles of its
// segments.
bool liesOn(const Polyline& stretch, const Polyline& line)
{
    // The middles matter where the line bends: both ends of a segment can lie on it while the
    // segment cuts the corner.
    for (std::size_t i = 0; i < stretch.size(); ++i)
        if (!onLine(stretch[i], line) || (i > 0 && !onLine(middle(stretch[i - 1], stretch[i]), line)))
            return false;
    return true;
}

// The grid of girders and supports that stretches are compared with. Ask holds() first: the other
// methods index girders and supports by each other's counts and rely on the grid being complete.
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
        // One girder has no second edge for a diaphragm to reach, and one support makes no span.
        // Equal vertex counts let girderAt index every girder by support number.
        return girders.size() >= 2 && supports.size() >= 2
               && std::all_of(girders.begin(), girders.end(), [&](const Polyline& g) { return g.size() == supports.size(); });
    }

    // A stretch of as many vertices as a girder, each on the support of its
    // number from either end, that is no girder drawn.
    bool girderAt(const Polyline& v, std::size_t first, bool reversed) const
    {
        const std::size_t n = supports.size() - 1;
        // Maps a vertex of the stretch to its support for either drawing direction: with three
        // spans, reversed, vertex 0 belongs to support 3 and vertex 3 to support 0.
        const auto support = [&](std::size_t k) { return reversed ? n - k : k; };
        for (std::size_t k = 0; k <= n; ++k)
            if (!onLine(v[first + k], supports[support(k)]))
                return false;
        // A stretch that matches a known girder vertex for vertex is a copy of it, not a missing
        // girder. One vertex further off than near is enough to make it differ from that girder.
        return std::none_of(girders.begin(), girders.end(), [&](const Polyline& g) {
            for (std::size_t k = 0; k <= n; ++k)
                if (distance(v[first + k], g[support(k)]) > near)
                    return false;
            return true;
        });
    }

    // The edge girder a vertex stands on: 0 the left one, 1 the right one, -1
    // neither.
    int edgeOf(const Vertex& p) const
    {
        // Relies on the girders being ordered from left to right, so that front and back are the
        // edge girders.
        if (onLine(p, girders.front()))
            return 0;
        return onLine(p, girders.back()) ? 1 : -1;
    }

    // A stretch from one edge girder to the other that crosses every girder
    // between, runs along none and is no diaphragm drawn.
    bool diaphragmAt(const Polyline& stretch) const
    {
        // Tested segment by segment, since a single piece running along a girder rules the stretch
        // out even if the rest crosses the bridge.
        for (std::size_t i = 1; i < stretch.size(); ++i) {
            const Polyline segment{stretch[i - 1], stretch[i]};
            if (std::any_of(girders.begin(), girders.end(), [&](const Polyline& g) { return liesOn(segment, g); }))
                return false;
        }
        // The edge girders are left out because strayDiaphragm has already found the ends of the
        // stretch on them. With two girders there is nothing to test.
        for (std::size_t g = 1; g + 1 < girders.size(); ++g)
            if (!meets(stretch, girders[g]))
                return false;
        return std::none_of(diaphragms.begin(), diaphragms.end(),
                            [&](const Polyline& d) { return d.size() >= 2 && liesOn(stretch, d); });
    }

    std::size_t spans() const { return supports.size() - 1; }

private:
    // References, not copies: both lists must outlive the Bridge.
    const std::vector<Polyline>& girders;
    const std::vector<Polyline>& diaphragms;
    std::vector<Polyline> supports;
};

bool strayGirder(const Bridge& bridge, const Polyline& v, std::size_t& first)
{
    const std::size_t n = bridge.spans();
    // Written as a sum because v.size() - n would wrap for a polyline shorter than a girder. With
    // 3 spans and 6 vertices, first takes 0, 1 and 2.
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
        // Stops at the next vertex on either edge girder, so a stretch has no edge vertex between
        // its ends. If that vertex is on the same edge, the outer loop goes on to it: for edges 0,
        // -1, 0, -1, 1 the stretch tested is vertices 2 to 4.
        for (last = first + 1; last < v.size() && bridge.edgeOf(v[last]) < 0; ++last) {
        }
        if (last < v.size() && bridge.edgeOf(v[last]) != edge && bridge.diaphragmAt(part(v, first, last)))
            return true;
    }
    return false;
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
        // The girder test goes first and the diaphragm test runs only when it fails. Both leave
        // first at the start of the match; a girder's last vertex follows from the span count.
        if (strayGirder(bridge, v, first))
            strays.push_back({StrayLine::Girder, p, first, first + bridge.spans()});
        else if (strayDiaphragm(bridge, v, first, last))
            strays.push_back({StrayLine::Diaphragm, p, first, last});
    }
    return strays;
}

// The polyline must be the one the stray was found in, as first and last index its vertices
// unchecked.
std::string strayLineWarning(const StrayLine& stray, const OtherPolyline& polyline, const OtherLayer& layer,
                             const std::string& path)
{
    const Polyline& v = polyline.vertices;
    // When only part of the polyline matches, the text names the vertices, counted from 1, and
    // asks to split them off before moving them.
    const bool whole = stray.first == 0 && stray.last + 1 == v.size();
    const std::string stretch = whole ? "" : "的第" + count(stray.first + 1) + "至第" + count(stray.last + 1) + "个顶点";
    const bool girder = stray.kind == StrayLine::Girder;
    const std::string what = girder ? "像主梁一样从桥的一端画到另一端，位于两侧边梁之间，每个顶点都在梁端或墩的位置"
                                    : "像横梁一样从一侧边梁的轴线画到另一侧边梁的轴线，横跨每片主梁";
    const std::string where = girder ? "图层“主梁”" : "它的横梁图层（“端横梁”、“中横梁”或“虚拟横梁A”等）";
    return "dxf文件“" + path + "”第" + count(polyline.line) + "行起的多段线（" + layer.shown + "的第" + count(polyline.number)
           + "条）" + stretch + "，" + pointText(v[stray.first]) + "至" + pointText(v[stray.last]) + "，" + what + "，但" + layer.shown
           + "不是工具读取的图层，模型中没有这" + (girder ? "片主梁" : "道横梁") + "。若它是" + (girder ? "主梁" : "横梁")
           + "的轴线，请将它" + (whole ? "" : "从这条多段线中分出，") + "移到" + where + "上后重新生成；若不是，可不理会本提示";
}

} // namespace Girderdesk
