/*
 * Builds elastic connections, fills them through setters and maps them to and from JSON with one
 * field list for both directions. Either constructor draws an ID and passes it through lowID to
 * fit the 32-bit id. The setters may be called in any order, as each overwrites only its own
 * fields. The six stiffnesses go through the helpers of DofJson.h, which rely on the members being
 * named dx to rz.
 */
#include "structure/ElasticConnection.h"

#include "core/Fields.h"
#include "core/IDManager.h"
#include "structure/DofJson.h"

namespace Spanwork {

ElasticConnection::ElasticConnection() : id(lowID(drawID())) {}

ElasticConnection::ElasticConnection(const std::string& name_) : name(name_), id(lowID(drawID())) {}

void ElasticConnection::setNode1(const std::string& seat, const std::string& componentName, const std::string& node,
                                 int side)
{
    seat1 = seat;
    node1.setData(componentName, node, side);
}

void ElasticConnection::setNode2(const std::string& seat, const std::string& componentName, const std::string& node,
                                 int side)
{
    seat2 = seat;
    node2.setData(componentName, node, side);
}

void ElasticConnection::setData(double dx_, double dy_, double dz_, double rx_, double ry_, double rz_)
{
    detail::assignSixDofs(*this, dx_, dy_, dz_, rx_, ry_, rz_);
}

void ElasticConnection::setLinkInfo(double connectPos_, double directionAngle_)
{
    connectPos = connectPos_;
    directionAngle = directionAngle_;
}

// Built afresh from the two nodes; name and the seats play no part. Component "A", method 0, node
// "L" joined to "B", 1, "R" gives "A.0(L)-B.1(R)".
std::string ElasticConnection::getName() const
{
    auto end = [](const NodeSelectedInfo& n) {
        return n.component + "." + std::to_string(n.m_select_method) + "(" + n.node + ")";
    };
    return end(node1) + "-" + end(node2);
}

template <class IO>
void fields(IO& io, FieldRef<IO, ElasticConnection>& c)
{
    io.usePresence(Presence::Unchecked);
    io.value("id", c.id);
    io.text("name", c.name);
    io.value("node1", c.node1, Presence::Checked);
    io.text("seat1", c.seat1);
    io.value("node2", c.node2, Presence::Checked);
    io.text("seat2", c.seat2);
    io.value("connectPos", c.connectPos);
    io.value("directionAngle", c.directionAngle);
    detail::sixDofFields(io, c);
}

void to_json(json& j, const ElasticConnection& c) { writeFields(j, c); }

void from_json(const json& j, ElasticConnection& c) { readFields(j, c); }

} // namespace Spanwork
