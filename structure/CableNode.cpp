/*
 * Sets up cable nodes, compares them and maps them to and from JSON through one field list shared
 * by both directions.
 */
#include "structure/CableNode.h"

#include "core/Fields.h"

namespace Spanwork {

CableNode::CableNode() : coordType("随全局") {}

CableNode::CableNode(double x, double y, double z) : X(x), Y(y), Z(z), coordType("随全局") {}

// Delegates, so a node made from a point gets the same default coordType as one made from
// coordinates.
CableNode::CableNode(Point point) : CableNode(point.X, point.Y, point.Z) {}

// There is no tolerance: 0.1 + 0.2 and 0.3 count as different positions, and a node with a NaN
// coordinate does not equal even itself.
bool CableNode::operator==(const CableNode& other) const
{
    return X == other.X && Y == other.Y && Z == other.Z;
}

template <class IO>
void fields(IO& io, FieldRef<IO, CableNode>& node)
{
    io.usePresence(Presence::Unchecked);
    io.value("X", node.X);
    io.value("Y", node.Y);
    io.value("Z", node.Z);
    io.text("specialName", node.specialName);
    io.value("isSaddle", node.isSaddle);
    io.value("initialVaule", node.initialVaule);
    io.value("clampWeight", node.clampWeight);
    io.text("coordType", node.coordType);
    io.value("ox", node.ox);
    io.value("oy", node.oy);
    io.value("oz", node.oz);
    io.value("x1", node.x1);
    io.value("x2", node.x2);
    io.value("x3", node.x3);
    io.value("y1", node.y1);
    io.value("y2", node.y2);
    io.value("y3", node.y3);
}

void to_json(json& j, const CableNode& node) { writeFields(j, node); }

void from_json(const json& j, CableNode& node) { readFields(j, node); }

} // namespace Spanwork
