/*
 * Carries a nonlinear link to and from JSON in nested layers: the link holds a Characteristic,
 * which holds one spring per degree of freedom. Each layer has its own field list.
 */
#include "structure/NonlinearConnection.h"

#include "core/Fields.h"
#include "core/IDManager.h"
#include "structure/DofJson.h"

namespace Spanwork {

// The id member has 32 bits, so the drawn ID passes through lowID; Node keeps its drawn ID in 64
// bits.
NonlinearConnection::NonlinearConnection() : id(lowID(drawID())) {}

// Returns the whole characteristic, not just dx, so the caller can go on to fill the other
// springs. The text members stiffness, stiffness2nd and yieldStrength are not updated: setDx(1000,
// 10, 50) changes characteristic.dx alone.
Characteristic* NonlinearConnection::setDx(double initialRigidity, double yieldRigidity, double yieldStrength_)
{
    characteristic.dx.initialRigidity = initialRigidity;
    characteristic.dx.yieldRigidity = yieldRigidity;
    characteristic.dx.yieldStrength = yieldStrength_;
    return &characteristic;
}

template <class IO>
void fields(IO& io, FieldRef<IO, StiffnessPtr>& s)
{
    io.value("initialRigidity", s.initialRigidity);
    io.value("yieldRigidity", s.yieldRigidity);
    io.value("yieldStrength", s.yieldStrength);
}

void to_json(json& j, const StiffnessPtr& s) { writeFields(j, s); }

void from_json(const json& j, StiffnessPtr& s) { readFields(j, s); }

template <class IO>
void fields(IO& io, FieldRef<IO, Characteristic>& c)
{
    detail::sixDofFields(io, c);
}

void to_json(json& j, const Characteristic& c) { writeFields(j, c); }

void from_json(const json& j, Characteristic& c) { readFields(j, c); }

template <class IO>
void fields(IO& io, FieldRef<IO, NonlinearConnection>& c)
{
    io.usePresence(Presence::Unchecked);
    io.text("name", c.name);
    io.value("node1", c.node1, Presence::Checked);
    io.text("seat1", c.seat1);
    io.value("node2", c.node2, Presence::Checked);
    io.text("seat2", c.seat2);
    io.rawText("connectPos", c.connectPos);
    io.value("m_is_node2_fixed", c.m_is_node2_fixed, Presence::Checked);
    io.rawText("directionAngle", c.directionAngle);
    io.rawText("direction", c.direction);
    io.rawText("stiffness", c.stiffness);
    io.rawText("stiffness2nd", c.stiffness2nd);
    io.rawText("yieldStrength", c.yieldStrength);
    // Ends the Unchecked stretch begun at the top; without this, the members below would be
    // handled as Unchecked too.
    io.usePresence(Presence::Checked);
    io.value("characteristic", c.characteristic);
    io.value("seat1Id", c.seat1Id);
    io.value("seat2Id", c.seat2Id);
    io.value("id", c.id);
}

void to_json(json& j, const NonlinearConnection& c) { writeFields(j, c); }

void from_json(const json& j, NonlinearConnection& c) { readFields(j, c); }

} // namespace Spanwork
