#include "structure/CableNode.h"

#include "core/Json.h"

namespace Spanwork {

CableNode::CableNode() : coordType("随全局") {}

CableNode::CableNode(double x, double y, double z) : X(x), Y(y), Z(z), coordType("随全局") {}

CableNode::CableNode(Point point) : CableNode(point.X, point.Y, point.Z) {}

bool CableNode::operator==(const CableNode& other) const
{
    return X == other.X && Y == other.Y && Z == other.Z;
}

void to_json(json& j, const CableNode& node)
{
    writeValue(j, "X", node.X);
    writeValue(j, "Y", node.Y);
    writeValue(j, "Z", node.Z);
    writeText(j, "specialName", node.specialName);
    writeValue(j, "isSaddle", node.isSaddle);
    writeValue(j, "initialVaule", node.initialVaule);
    writeValue(j, "clampWeight", node.clampWeight);
    writeText(j, "coordType", node.coordType);
    writeValue(j, "ox", node.ox);
    writeValue(j, "oy", node.oy);
    writeValue(j, "oz", node.oz);
    writeValue(j, "x1", node.x1);
    writeValue(j, "x2", node.x2);
    writeValue(j, "x3", node.x3);
    writeValue(j, "y1", node.y1);
    writeValue(j, "y2", node.y2);
    writeValue(j, "y3", node.y3);
}

void from_json(const json& j, CableNode& node)
{
    const Presence u = Presence::Unchecked;
    readValue(j, "X", node.X, u);
    readValue(j, "Y", node.Y, u);
    readValue(j, "Z", node.Z, u);
    readText(j, "specialName", node.specialName, u);
    readValue(j, "isSaddle", node.isSaddle, u);
    readValue(j, "initialVaule", node.initialVaule, u);
    readValue(j, "clampWeight", node.clampWeight, u);
    readText(j, "coordType", node.coordType, u);
    readValue(j, "ox", node.ox, u);
    readValue(j, "oy", node.oy, u);
    readValue(j, "oz", node.oz, u);
    readValue(j, "x1", node.x1, u);
    readValue(j, "x2", node.x2, u);
    readValue(j, "x3", node.x3, u);
    readValue(j, "y1", node.y1, u);
    readValue(j, "y2", node.y2, u);
    readValue(j, "y3", node.y3, u);
}

} // namespace Spanwork
