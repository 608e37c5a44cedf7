#pragma once

#include <cstddef>
#include <string>

namespace Girderdesk {

// The component name of girder `index` of `count`, left to right: the left
// edge girder, the middle girders numbered by their index, the right edge
// girder. One girder is the left edge girder only.
std::string girderName(std::size_t index, std::size_t count);

// Whether a girder name is one of the two edge girders.
bool isEdgeGirder(const std::string& name);

} // namespace Girderdesk
