/*
 * Converts pushover loads to and from JSON, with one field list per type serving both directions.
 */
#include "analysis/LoadInfo.h"

#include "analysis/LoadFields.h"
#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, LinearLoadInfo>& load)
{
    io.usePresence(Presence::Unchecked);
    io.rawText("direction", load.direction);
    io.rawText("coord", load.coord);
    // The two positions override the current presence with Checked, while startLoad and endLoad
    // stay Unchecked.
    spanFields(io, load);
}

template <class IO>
void fields(IO& io, FieldRef<IO, ConcentratedLoadInfo>& load)
{
    io.usePresence(Presence::Unchecked);
    io.text("position", load.position);
    io.text("coord", load.coord);
    // The six components stay Unchecked here, unlike in PointLoad, which switches to Checked
    // before the same call.
    forceFields(io, load);
}

template <class IO>
void fields(IO& io, FieldRef<IO, LoadInfo>& loads)
{
    // One policy shared by both lists, so they cannot drift apart in how they are read.
    const ListRead keep{Presence::Checked, NonArray::Keep, ListMode::Replace};
    io.list("pointLoad", loads.pointLoad, keep);
    io.list("linearLoad", loads.linearLoad, keep);
}

void to_json(json& j, const LinearLoadInfo& load) { writeFields(j, load); }
void from_json(const json& j, LinearLoadInfo& load) { readFields(j, load); }
void to_json(json& j, const ConcentratedLoadInfo& load) { writeFields(j, load); }
void from_json(const json& j, ConcentratedLoadInfo& load) { readFields(j, load); }
void to_json(json& j, const LoadInfo& loads) { writeFields(j, loads); }
void from_json(const json& j, LoadInfo& loads) { readFields(j, loads); }

} // namespace Spanwork
