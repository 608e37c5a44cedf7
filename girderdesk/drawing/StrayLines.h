#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "girderdesk/drawing/Axes.h"
#include "girderdesk/drawing/Drawing.h"

// Lines on layers the tool does not read that stand where an axis stands: a
// girder or a diaphragm left on another layer, alone or joined onto another
// line there (as Inkscape's DXF export joins a path to the next one that
// starts where it ends, even across layers).
namespace Girderdesk {

// A stretch of consecutive vertices of one polyline, first < last (from 0).
struct StrayLine {
    enum Kind { Girder, Diaphragm };
    Kind kind;
    std::size_t polyline; // its entry among the polylines looked at
    std::size_t first, last;
};

// The first such stretch of each polyline, in polyline order. A girder's
// runs from the bridge's start to its end between the edge girders with a
// vertex at every support (girder end or pier) of the girders, where no
// girder is drawn; a diaphragm's runs from one edge girder's axis to the
// other's, meeting every girder between, where no diaphragm of the
// diaphragm layers runs. Within 1 cm. girders: the accepted girder axes,
// left to right, all with the same spans; diaphragms: the diaphragm axes of
// every layer read.
std::vector<StrayLine> strayLines(const std::vector<OtherPolyline>& polylines,
                                  const std::vector<std::vector<Vertex>>& girders,
                                  const std::vector<std::vector<Vertex>>& diaphragms);

// The warning that names the stretch, its polyline and layer, what it looks
// like and what to do; the build goes on without it.
std::string strayLineWarning(const StrayLine& stray, const OtherPolyline& polyline, const OtherLayer& layer,
                             const std::string& path);

} // namespace Girderdesk
