/*
 * Implements the stage loads: construction with a fresh ID, setters for positions and magnitudes,
 * and JSON conversion. Positions are delegated to PositionInfo, and the force and span entries
 * come from helpers shared with the pushover loads.
 */
#include "analysis/Loads.h"

#include "analysis/LoadFields.h"
#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

LinearLoad::LinearLoad() : id(lowID(drawID())) {}

// Direction comes before type in the arguments but after it in the members. All four arguments are
// strings, so a swapped pair would still compile.
LinearLoad::LinearLoad(const std::string& name_, const std::string& direction_, const std::string& type_,
                       const std::string& coord_)
    : id(lowID(drawID())), name(name_), type(type_), direction(direction_), coord(coord_)
{
}

void LinearLoad::setStartPostion(const std::string& component, const std::string& node, double dx, double dy,
                                 double dz)
{
    startPos.setData(component, node, dx, dy, dz);
}

void LinearLoad::setEndPosition(const std::string& component, const std::string& node, double dx, double dy,
                                double dz)
{
    endPos.setData(component, node, dx, dy, dz);
}

void LinearLoad::setLoad(double startLoad_, double endLoad_)
{
    startLoad = startLoad_;
    endLoad = endLoad_;
}

PointLoad::PointLoad() : id(lowID(drawID())) {}

PointLoad::PointLoad(const std::string& name_, const std::string& type_, const std::string& coord_)
    : id(lowID(drawID())), name(name_), type(type_), coord(coord_)
{
}

void PointLoad::setPosition(const std::string& component, const std::string& node, double dx, double dy, double dz)
{
    position.setData(component, node, dx, dy, dz);
}

void PointLoad::setLoad(double fx_, double fy_, double fz_, double mx_, double my_, double mz_)
{
    // Assigns all six components at once; pass zero for those that do not act, as earlier values
    // are overwritten.
    setForces(*this, fx_, fy_, fz_, mx_, my_, mz_);
}

template <class IO>
void fields(IO& io, FieldRef<IO, LinearLoad>& load)
{
    io.usePresence(Presence::Unchecked);
    // The ID is part of the record, so a read can replace the one drawn at construction.
    io.value("id", load.id);
    io.text("name", load.name);
    io.text("type", load.type);
    io.rawText("direction", load.direction);
    io.text("coord", load.coord);
    spanFields(io, load);
}

template <class IO>
void fields(IO& io, FieldRef<IO, PointLoad>& load)
{
    io.usePresence(Presence::Unchecked);
    io.value("id", load.id);
    io.text("name", load.name);
    io.text("type", load.type);
    // Checked applies to this entry alone; coord below still takes the Unchecked setting.
    io.value("position", load.position, Presence::Checked);
    io.text("coord", load.coord);
    // From here the entries are Checked, which makes the six force and moment components required.
    io.usePresence(Presence::Checked);
    forceFields(io, load);
}

void to_json(json& j, const LinearLoad& load) { writeFields(j, load); }
void from_json(const json& j, LinearLoad& load) { readFields(j, load); }
void to_json(json& j, const PointLoad& load) { writeFields(j, load); }
void from_json(const json& j, PointLoad& load) { readFields(j, load); }

} // namespace Spanwork
