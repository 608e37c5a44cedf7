#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "girderdesk/ReadDXF.h"

// Drawings whose axes are not the bridge that was drawn.
namespace Girderdesk {

// Girder i (from 0, file order) of G as messages name it, with its polyline.
std::string girderPlace(std::size_t i, std::size_t G);

// The girder axes in file order: each drawn the way the first one is (first
// to last vertex), no two within 1 mm of each other. Raises BuildError naming
// both polylines.
void checkGirderAxes(const std::vector<std::vector<Vertex>>& girders);

// The diaphragm axes of one layer in file order: each meets every girder axis,
// crossing it or ending on it within 1 mm; on the end-diaphragm layer each
// also starts on one edge girder's axis and ends on the other's. Raises
// BuildError naming the diaphragm and the girder.
void checkDiaphragmAxes(const std::string& layer, const std::vector<std::vector<Vertex>>& diaphragms,
                        const std::vector<std::vector<Vertex>>& girders);

} // namespace Girderdesk
