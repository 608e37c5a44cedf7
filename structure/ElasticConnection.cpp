#include "structure/ElasticConnection.h"

#include "core/IDManager.h"
#include "core/Json.h"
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

std::string ElasticConnection::getName() const
{
    auto end = [](const NodeSelectedInfo& n) {
        return n.component + "." + std::to_string(n.m_select_method) + "(" + n.node + ")";
    };
    return end(node1) + "-" + end(node2);
}

void to_json(json& j, const ElasticConnection& c)
{
    writeValue(j, "id", c.id);
    writeText(j, "name", c.name);
    writeValue(j, "node1", c.node1);
    writeText(j, "seat1", c.seat1);
    writeValue(j, "node2", c.node2);
    writeText(j, "seat2", c.seat2);
    writeValue(j, "connectPos", c.connectPos);
    writeValue(j, "directionAngle", c.directionAngle);
    detail::writeSixDofs(j, c);
}

void from_json(const json& j, ElasticConnection& c)
{
    readValue(j, "id", c.id, Presence::Unchecked);
    readText(j, "name", c.name, Presence::Unchecked);
    readValue(j, "node1", c.node1);
    readText(j, "seat1", c.seat1, Presence::Unchecked);
    readValue(j, "node2", c.node2);
    readText(j, "seat2", c.seat2, Presence::Unchecked);
    readValue(j, "connectPos", c.connectPos, Presence::Unchecked);
    readValue(j, "directionAngle", c.directionAngle, Presence::Unchecked);
    detail::readSixDofs(j, c, Presence::Unchecked);
}

} // namespace Spanwork
