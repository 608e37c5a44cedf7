/*
 * Builds a constraint in steps and converts it to and from JSON. The constructors draw the ID, the
 * node setters each fill a node with its seat, and setConstraint sets the flags; the setters do
 * not depend on each other's order.
 */
#include "structure/MasterSlaveConstraint.h"

#include "core/Fields.h"
#include "core/IDManager.h"
#include "structure/DofJson.h"

namespace Spanwork {

// The member is 32 bits wide, so the drawn ID is passed through lowID before it is stored.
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
    // seat2 belongs to subNode as seat1 does to mainNode; setting them together keeps each pair
    // matched.
    seat2 = seat;
    subNode.setData(componentName, node, side);
}

void MasterSlaveConstraint::setConstraint(bool dx_, bool dy_, bool dz_, bool rx_, bool ry_, bool rz_)
{
    detail::assignSixDofs(*this, dx_, dy_, dz_, rx_, ry_, rz_);
}

template <class IO>
void fields(IO& io, FieldRef<IO, MasterSlaveConstraint>& c)
{
    io.usePresence(Presence::Unchecked);
    // The ID and both nodes ask for checked presence, the names and seats do not.
    io.value("id", c.id, Presence::Checked);
    io.text("name", c.name);
    io.value("mainNode", c.mainNode, Presence::Checked);
    io.text("seat1", c.seat1);
    io.value("subNode", c.subNode, Presence::Checked);
    io.text("seat2", c.seat2);
    detail::sixDofFields(io, c);
}

void to_json(json& j, const MasterSlaveConstraint& c) { writeFields(j, c); }

void from_json(const json& j, MasterSlaveConstraint& c) { readFields(j, c); }

} // namespace Spanwork
