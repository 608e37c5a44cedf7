#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "girderdesk/drawing/Axes.h"

// Drawings whose axes are not the bridge that was drawn.
namespace Girderdesk {

// The girder axes in file order, none of them a piece of another: a
// polyline that begins within 0.1 m of where another one ends (touching it
// or not), going on in its direction, is one girder drawn in pieces. Raises
// BuildError naming both polylines, each as a piece of the girder its
// pieces make.
void checkGirderPieces(const std::vector<std::vector<Vertex>>& girders);

// The girder axes in file order, none carried on across the deck: a stretch
// at a girder's end or start that turns off it by more than 30 degrees and
// meets another girder's axis is a diaphragm drawn on the girder's
// polyline. Raises BuildError naming the girder, the stretch's vertices and
// the girders it meets.
void checkGirdersCarriedOn(const std::vector<std::vector<Vertex>>& girders);

// The girder axes in file order: each drawn the way the first one is (first
// to last vertex), no two within 1 mm of each other, and each to the right
// of the one before, seen along the first one. Raises BuildError naming both
// polylines.
void checkGirderAxes(const std::vector<std::vector<Vertex>>& girders);

// The diaphragm axes of one layer in file order: each meets every girder axis,
// crossing it or ending on it within 1 mm, and starts on one edge girder's
// axis and ends on the other's. Raises BuildError naming the diaphragm and the
// girder.
void checkDiaphragmAxes(const std::string& layer, const std::vector<std::vector<Vertex>>& diaphragms,
                        const std::vector<std::vector<Vertex>>& girders);

// The end diaphragms in file order: each meets every girder within 1 mm at
// a support, a vertex of the girder (its ends and piers) or an end bearing e1
// (m) in from either end. Raises BuildError naming the diaphragm, the girder
// and the support nearest to where they meet.
void checkEndDiaphragmSupports(const std::vector<std::vector<Vertex>>& diaphragms,
                               const std::vector<std::vector<Vertex>>& girders, double e1);

// The end diaphragms that checkEndDiaphragmSupports accepts, where there
// are any: one meets every girder at its start (first vertex or end bearing)
// and one at its end; a pier may go without. Raises BuildError naming the
// bridge end and the edge girders' vertices there.
void checkBridgeEnds(const std::vector<std::vector<Vertex>>& diaphragms,
                     const std::vector<std::vector<Vertex>>& girders, double e1);

// The diaphragm axes of one layer, for the checks across layers.
struct LayerAxes {
    std::string layer;
    std::vector<std::vector<Vertex>> axes;
};

// No two diaphragms, of one layer or of two, run on each other: within 1 mm
// over a stretch longer than 1 cm (crossing or meeting end to end is no such
// stretch). Raises BuildError naming both, the stretch and a girder it passes.
void checkDiaphragmsApart(const std::vector<LayerAxes>& layers, const std::vector<std::vector<Vertex>>& girders);

// The deck width (m) between the edge girders' axes where an end diaphragm
// that checkEndDiaphragmSupports accepts meets them, measured square to the
// girders there (the mean of the two girders' directions), to three decimals.
// A girder runs along its end span at an end and along the mean of its two
// spans at a pier; where all girders bend round one centre at a vertex
// (concentric curves drawn as chords), square to the radius; where they are
// concentric curves that change their radius or turn the other way at a
// pier, square to the line through their vertices there, and at the bridge
// end beside it square to the radius of the end span's arc. One span alone
// shows no curve. Nothing where the diaphragm runs square to them within
// 1 mm, whose own length is that width, or meets an edge girder at no
// support.
std::optional<double> skewedDeckWidth(const std::vector<Vertex>& endDiaphragm,
                                      const std::vector<std::vector<Vertex>>& girders, double e1);

} // namespace Girderdesk
