#pragma once

// Records that hold one value per degree of freedom under the members and
// keys dx, dy, dz, rx, ry, rz. Internal to the structural records.

#include "core/Json.h"

namespace Spanwork {
namespace detail {

template <class R, class V>
void assignSixDofs(R& r, V dx, V dy, V dz, V rx, V ry, V rz)
{
    r.dx = dx;
    r.dy = dy;
    r.dz = dz;
    r.rx = rx;
    r.ry = ry;
    r.rz = rz;
}

template <class R>
void writeSixDofs(json& j, const R& r)
{
    writeValue(j, "dx", r.dx);
    writeValue(j, "dy", r.dy);
    writeValue(j, "dz", r.dz);
    writeValue(j, "rx", r.rx);
    writeValue(j, "ry", r.ry);
    writeValue(j, "rz", r.rz);
}

// Read in the order dx, dy, dz, rx, ry, rz.
template <class R>
void readSixDofs(const json& j, R& r, Presence presence)
{
    readValue(j, "dx", r.dx, presence);
    readValue(j, "dy", r.dy, presence);
    readValue(j, "dz", r.dz, presence);
    readValue(j, "rx", r.rx, presence);
    readValue(j, "ry", r.ry, presence);
    readValue(j, "rz", r.rz, presence);
}

} // namespace detail
} // namespace Spanwork
