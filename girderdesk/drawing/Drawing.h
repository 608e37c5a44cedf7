#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "girderdesk/drawing/Axes.h"

// A DXF drawing read once for the axes of the layers a build needs.
namespace Girderdesk {

// A layer of model space that holds lightweight polylines but was not asked
// for.
struct OtherLayer {
    std::string name;  // UTF-8; empty where the name does not decode
    std::string shown; // as messages name it: 图层“标注”, or by its bytes
    std::size_t line = 0;      // of the entity of its first polyline
    std::size_t polylines = 0; // in model space
};

// A lightweight polyline of such a layer.
struct OtherPolyline {
    std::size_t layer;  // its entry in Drawing::otherLayers
    std::size_t number; // among the polylines of its layer, from 1
    std::size_t line;   // of its entity
    std::vector<Vertex> vertices;
};

class Drawing {
public:
    // Reads and parses the ASCII DXF file at the UTF-8 path once and keeps the
    // axes of the named layers only, as Getbasedata reads them (names
    // compared as LayerNames.h folds them). A file that
    // cannot be read, is not an ASCII DXF, holds a layer or block name the
    // reader uses that does not decode while no line stands on the girder
    // layer, or is cut off raises BuildError; a
    // layer whose axes cannot be read faithfully raises its BuildError when it
    // is asked for.
    static Drawing read(const std::string& path, const std::vector<std::string>& layers);

    // The axes of a layer that was read. Raises the BuildError that refuses
    // the layer, and std::logic_error for a layer that was not read.
    const AxisLists& axes(const std::string& layer) const;

    // The layers not asked for whose model space holds lightweight
    // polylines, by the first of them in file order. Polylines on a layer
    // whose name only resembles one asked for (LayerNames.h) refuse that
    // layer instead.
    const std::vector<OtherLayer>& otherLayers() const { return others; }

    // The polylines of those layers, in file order, where the read was asked
    // for the girder layer; those on a layer that refuses another are left
    // out, and so are those whose vertices are no numbers or that do not lie
    // in the drawing's plane.
    const std::vector<OtherPolyline>& otherPolylines() const { return otherLines; }

private:
    struct Layer {
        AxisLists axes;
        std::string refusal; // empty: the axes hold
    };
    std::map<std::string, Layer> layers;
    std::vector<OtherLayer> others;
    std::vector<OtherPolyline> otherLines;
};

} // namespace Girderdesk
