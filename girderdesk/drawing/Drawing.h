#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "girderdesk/drawing/Axes.h"

// A DXF drawing read once for the axes of the layers a build needs.
namespace Girderdesk {

class Drawing {
public:
    // Reads and parses the ASCII DXF file at the UTF-8 path once and keeps the
    // axes of the named layers only, as Getbasedata reads them. A file that
    // cannot be read, is not an ASCII DXF, holds a layer or block name the
    // reader uses that does not decode while no line stands on the girder
    // layer, or is cut off raises BuildError; a
    // layer whose axes cannot be read faithfully raises its BuildError when it
    // is asked for.
    static Drawing read(const std::string& path, const std::vector<std::string>& layers);

    // The axes of a layer that was read. Raises the BuildError that refuses
    // the layer, and std::logic_error for a layer that was not read.
    const AxisLists& axes(const std::string& layer) const;

private:
    struct Layer {
        AxisLists axes;
        std::string refusal; // empty: the axes hold
    };
    std::map<std::string, Layer> layers;
};

} // namespace Girderdesk
