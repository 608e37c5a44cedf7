#include "structure/MasterSlaveConstraint.h"

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/DofJson.h"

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
    detail::assignSixDofs(*this, dx_, dy_, dz_, rx_, ry_, rz_);
}

void to_json(json& j, const MasterSlaveConstraint& c)
{
    writeValue(j, "id", c.id);
    writeText(j, "name", c.name);
    writeValue(j, "mainNode", c.mainNode);
    writeText(j, "seat1", c.seat1);
    writeValue(j, "subNode", c.subNode);
    writeText(j, "seat2", c.seat2);
    detail::writeSixDofs(j, c);
}

void from_json(const json& j, MasterSlaveConstraint& c)
{
    readValue(j, "id", c.id);
    readText(j, "name", c.name, Presence::Unchecked);
    readValue(j, "mainNode", c.mainNode);
    readText(j, "seat1", c.seat1, Presence::Unchecked);
    readValue(j, "subNode", c.subNode);
    readText(j, "seat2", c.seat2, Presence::Unchecked);
    detail::readSixDofs(j, c, Presence::Unchecked);
}

} // namespace Spanwork
