#include "analysis/Loads.h"

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

LinearLoad::LinearLoad() : id(lowID(drawID())) {}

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
    fx = fx_;
    fy = fy_;
    fz = fz_;
    mx = mx_;
    my = my_;
    mz = mz_;
}

template <class IO>
void fields(IO& io, FieldRef<IO, LinearLoad>& load)
{
    io.usePresence(Presence::Unchecked);
    io.value("id", load.id);
    io.text("name", load.name);
    io.text("type", load.type);
    io.rawText("direction", load.direction);
    io.text("coord", load.coord);
    io.value("startPos", load.startPos, Presence::Checked);
    io.value("startLoad", load.startLoad);
    io.value("endPos", load.endPos, Presence::Checked);
    io.value("endLoad", load.endLoad);
}

template <class IO>
void fields(IO& io, FieldRef<IO, PointLoad>& load)
{
    io.usePresence(Presence::Unchecked);
    io.value("id", load.id);
    io.text("name", load.name);
    io.text("type", load.type);
    io.value("position", load.position, Presence::Checked);
    io.text("coord", load.coord);
    io.usePresence(Presence::Checked);
    io.value("fx", load.fx);
    io.value("fy", load.fy);
    io.value("fz", load.fz);
    io.value("mx", load.mx);
    io.value("my", load.my);
    io.value("mz", load.mz);
}

void to_json(json& j, const LinearLoad& load) { writeFields(j, load); }
void from_json(const json& j, LinearLoad& load) { readFields(j, load); }
void to_json(json& j, const PointLoad& load) { writeFields(j, load); }
void from_json(const json& j, PointLoad& load) { readFields(j, load); }

} // namespace Spanwork
