#pragma once

// Internal: the field-list runs and setters that the point and linear load
// classes share. The entries without a presence take the list's current one.

#include "core/Fields.h"

namespace Spanwork {

template <class IO, class Load>
void forceFields(IO& io, Load& load)
{
    io.value("fx", load.fx);
    io.value("fy", load.fy);
    io.value("fz", load.fz);
    io.value("mx", load.mx);
    io.value("my", load.my);
    io.value("mz", load.mz);
}

// The two positions are always required.
template <class IO, class Load>
void spanFields(IO& io, Load& load)
{
    io.value("startPos", load.startPos, Presence::Checked);
    io.value("startLoad", load.startLoad);
    io.value("endPos", load.endPos, Presence::Checked);
    io.value("endLoad", load.endLoad);
}

template <class Load>
void setForces(Load& load, double fx, double fy, double fz, double mx, double my, double mz)
{
    load.fx = fx;
    load.fy = fy;
    load.fz = fz;
    load.mx = mx;
    load.my = my;
    load.mz = mz;
}

} // namespace Spanwork
