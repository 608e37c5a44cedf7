#include "analysis/LoadInfo.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, LinearLoadInfo>& load)
{
    io.usePresence(Presence::Unchecked);
    io.rawText("direction", load.direction);
    io.rawText("coord", load.coord);
    io.value("startPos", load.startPos, Presence::Checked);
    io.value("startLoad", load.startLoad);
    io.value("endPos", load.endPos, Presence::Checked);
    io.value("endLoad", load.endLoad);
}

template <class IO>
void fields(IO& io, FieldRef<IO, ConcentratedLoadInfo>& load)
{
    io.usePresence(Presence::Unchecked);
    io.text("position", load.position);
    io.text("coord", load.coord);
    io.value("fx", load.fx);
    io.value("fy", load.fy);
    io.value("fz", load.fz);
    io.value("mx", load.mx);
    io.value("my", load.my);
    io.value("mz", load.mz);
}

template <class IO>
void fields(IO& io, FieldRef<IO, LoadInfo>& loads)
{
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
