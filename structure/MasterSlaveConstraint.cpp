#include "structure/MasterSlaveConstraint.h"

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

MasterSlaveConstraint::MasterSlaveConstraint() : id(lowID(drawID())) {}

MasterSlaveConstraint::MasterSlaveConstraint(const std::string& name_) : name(name_), id(lowID(drawID())) {}

void MasterSlaveConstraint::setMainNode(const std::string& seat, const std::string& componentName,
                                        const std::string& node, int side)
{
    seat1 = seat;
    mainNode.setData(componentName, node, side);
}

void MasterSlaveConstraint::setSlaveNode(const std::string& seat, const std::string& componentName,
                                         const std::string& node, int side)
{
    seat2 = seat;
    subNode.setData(componentName, node, side);
}

void MasterSlaveConstraint::setConstraint(bool dx_, bool dy_, bool dz_, bool rx_, bool ry_, bool rz_)
{
    dx = dx_;
    dy = dy_;
    dz = dz_;
    rx = rx_;
    ry = ry_;
    rz = rz_;
}

void to_json(json& j, const MasterSlaveConstraint& c)
{
    writeValue(j, "id", c.id);
    writeText(j, "name", c.name);
    writeValue(j, "mainNode", c.mainNode);
    writeText(j, "seat1", c.seat1);
    writeValue(j, "subNode", c.subNode);
    writeText(j, "seat2", c.seat2);
    writeValue(j, "dx", c.dx);
    writeValue(j, "dy", c.dy);
    writeValue(j, "dz", c.dz);
    writeValue(j, "rx", c.rx);
    writeValue(j, "ry", c.ry);
    writeValue(j, "rz", c.rz);
}

void from_json(const json& j, MasterSlaveConstraint& c)
{
    readValue(j, "id", c.id);
    readText(j, "name", c.name, Presence::Unchecked);
    readValue(j, "mainNode", c.mainNode);
    readText(j, "seat1", c.seat1, Presence::Unchecked);
    readValue(j, "subNode", c.subNode);
    readText(j, "seat2", c.seat2, Presence::Unchecked);
    readValue(j, "dx", c.dx, Presence::Unchecked);
    readValue(j, "dy", c.dy, Presence::Unchecked);
    readValue(j, "dz", c.dz, Presence::Unchecked);
    readValue(j, "rx", c.rx, Presence::Unchecked);
    readValue(j, "ry", c.ry, Presence::Unchecked);
    readValue(j, "rz", c.rz, Presence::Unchecked);
}

} // namespace Spanwork
