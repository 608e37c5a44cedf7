#include "structure/NonlinearConnection.h"

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/DofJson.h"

namespace Spanwork {

NonlinearConnection::NonlinearConnection() : id(lowID(drawID())) {}

Characteristic* NonlinearConnection::setDx(double initialRigidity, double yieldRigidity, double yieldStrength_)
{
    characteristic.dx.initialRigidity = initialRigidity;
    characteristic.dx.yieldRigidity = yieldRigidity;
    characteristic.dx.yieldStrength = yieldStrength_;
    return &characteristic;
}

void to_json(json& j, const StiffnessPtr& s)
{
    writeValue(j, "initialRigidity", s.initialRigidity);
    writeValue(j, "yieldRigidity", s.yieldRigidity);
    writeValue(j, "yieldStrength", s.yieldStrength);
}

void from_json(const json& j, StiffnessPtr& s)
{
    readValue(j, "initialRigidity", s.initialRigidity);
    readValue(j, "yieldRigidity", s.yieldRigidity);
    readValue(j, "yieldStrength", s.yieldStrength);
}

void to_json(json& j, const Characteristic& c)
{
    detail::writeSixDofs(j, c);
}

void from_json(const json& j, Characteristic& c)
{
    detail::readSixDofs(j, c, Presence::Checked);
}

void to_json(json& j, const NonlinearConnection& c)
{
    writeText(j, "name", c.name);
    writeValue(j, "node1", c.node1);
    writeText(j, "seat1", c.seat1);
    writeValue(j, "node2", c.node2);
    writeText(j, "seat2", c.seat2);
    writeRawText(j, "connectPos", c.connectPos);
    writeValue(j, "m_is_node2_fixed", c.m_is_node2_fixed);
    writeRawText(j, "directionAngle", c.directionAngle);
    writeRawText(j, "direction", c.direction);
    writeRawText(j, "stiffness", c.stiffness);
    writeRawText(j, "stiffness2nd", c.stiffness2nd);
    writeRawText(j, "yieldStrength", c.yieldStrength);
    writeValue(j, "characteristic", c.characteristic);
    writeValue(j, "seat1Id", c.seat1Id);
    writeValue(j, "seat2Id", c.seat2Id);
    writeValue(j, "id", c.id);
}

void from_json(const json& j, NonlinearConnection& c)
{
    readText(j, "name", c.name, Presence::Unchecked);
    readValue(j, "node1", c.node1);
    readText(j, "seat1", c.seat1, Presence::Unchecked);
    readValue(j, "node2", c.node2);
    readText(j, "seat2", c.seat2, Presence::Unchecked);
    readRawText(j, "connectPos", c.connectPos, Presence::Unchecked);
    readValue(j, "m_is_node2_fixed", c.m_is_node2_fixed);
    readRawText(j, "directionAngle", c.directionAngle, Presence::Unchecked);
    readRawText(j, "direction", c.direction, Presence::Unchecked);
    readRawText(j, "stiffness", c.stiffness, Presence::Unchecked);
    readRawText(j, "stiffness2nd", c.stiffness2nd, Presence::Unchecked);
    readRawText(j, "yieldStrength", c.yieldStrength, Presence::Unchecked);
    readValue(j, "characteristic", c.characteristic);
    readValue(j, "seat1Id", c.seat1Id);
    readValue(j, "seat2Id", c.seat2Id);
    readValue(j, "id", c.id);
}

} // namespace Spanwork
