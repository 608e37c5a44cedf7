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
// or not), going on in its direction, or turning there as the girder beside
// them turns at its pier (a tight curve), is one girder drawn in pieces.
// Raises BuildError naming both polylines, each as a piece of the girder its
// pieces make.
void checkGirderPieces(const std::vector<std::vector<Vertex>>& girders);

// The girder axes in file order, none carried on across the deck: a stretch
// at a girder's end or start that turns off it by more than 30 degrees (and
// by more than that from the turn of the girder beside, as at a pier of a
// tight curve) and meets another girder's axis is a diaphragm drawn on the
// girder's polyline. Raises BuildError naming the girder, the stretch's vertices and
// the girders it meets. A stretch beyond such a turn that meets no girder
// and holds the spans by which the girder has more than all the others (a
// short line joined onto its end, such as a pier's mark) is refused too,
// naming the vertex where it turns off and the stretch.
void checkGirdersCarriedOn(const std::vector<std::vector<Vertex>>& girders);

// The girder axes in file order: each drawn the way the first one is, no two
// within 1 mm of each other, and each to the right of the one before, seen
// along the first one. Both are judged along the bridge, beside the first
// girder at the same supports (at the same fraction of its length where the
// vertex counts differ), so curves of any turn are judged alike. Raises
// BuildError naming both polylines.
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

// No diaphragm of the layers holds another line joined onto it, as some
// writers join a path to the next one that starts where it ends: vertices
// one after the other on a girder's axis over more than 0.1 m (within 1 mm),
// or a stretch at an end beyond a vertex that runs along the girders (within
// 30 degrees) without meeting one, at least half the shortest span of the
// girder beside it long, which is a girder left off the girder layer. Raises
// BuildError naming the diaphragm, the stretch's vertices and what it is.
void checkDiaphragmsCarriedOn(const std::vector<LayerAxes>& layers, const std::vector<std::vector<Vertex>>& girders);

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
