#pragma once

// Records that hold one value per degree of freedom under the members and
// keys dx, dy, dz, rx, ry, rz. Internal to the structural records.

#include "core/Fields.h"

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

// The entries dx, dy, dz, rx, ry, rz of a field list, in that reading
// order, with the presence the list uses.
template <class IO, class R>
void sixDofFields(IO& io, R& r)
{
    io.value("dx", r.dx);
    io.value("dy", r.dy);
    io.value("dz", r.dz);
    io.value("rx", r.rx);
    io.value("ry", r.ry);
    io.value("rz", r.rz);
}

} // namespace detail
} // namespace Spanwork
