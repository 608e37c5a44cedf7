#include "structure/MainCable3D.h"

#include <cmath>

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

MainCable3D::MainCable3D() : id(drawID()), material("主缆材料") {}

std::vector<Node> MainCable3D::GetNodeFormat() const
{
    std::vector<Node> nodes;
    nodes.reserve(cableLine.size());
    double s = 0.0;
    for (std::size_t i = 0; i < cableLine.size(); ++i) {
        Node node;
        if (i > 0) {
            const double dx = cableLine[i].X - cableLine[i - 1].X;
            const double dy = cableLine[i].Y - cableLine[i - 1].Y;
            s += std::sqrt(dx * dx + dy * dy);
        }
        if (i == 0)
            node.setStructNode("L");
        else if (i + 1 == cableLine.size())
            node.setStructNode("R");
        // A named cable node renames the end nodes too, but leaves the block mark.
        if (!cableLine[i].specialName.empty())
            node.setSpecialName(cableLine[i].specialName);
        node.beginDist = s;
        node.GJName = name;
        nodes.push_back(node);
    }
    return nodes;
}

void to_json(json& j, const MainCable3D& cable)
{
    writeValue(j, "id", cable.id);
    writeText(j, "name", cable.name);
    writeList(j, "cableLine", cable.cableLine);
    writeText(j, "material", cable.material);
    writeRawText(j, "strArea", cable.strArea);
    writeValue(j, "lcInformation", cable.lcInformation);
    writeValue(j, "weightFactor", cable.weightFactor);
    writeValue(j, "isAutoLine", cable.isAutoLine);
    if (cable.isAutoLine) {
        writeValue(j, "dipNode", cable.dipNode);
        writeValue(j, "dipCoordZ", cable.dipCoordZ);
    } else {
        writeText(j, "initialState", cable.initialState);
    }
}

void from_json(const json& j, MainCable3D& cable)
{
    const Presence u = Presence::Unchecked;
    readValue(j, "id", cable.id);
    readText(j, "name", cable.name, u);
    readList(j, "cableLine", cable.cableLine, ListRead{u, NonArray::Empty, ListMode::Replace});
    readText(j, "material", cable.material, u);
    readRawText(j, "strArea", cable.strArea, u);
    readValue(j, "lcInformation", cable.lcInformation, u);
    readValue(j, "weightFactor", cable.weightFactor, u);
    readValue(j, "isAutoLine", cable.isAutoLine, u);
    if (cable.isAutoLine) {
        readValue(j, "dipNode", cable.dipNode, u);
        readValue(j, "dipCoordZ", cable.dipCoordZ, u);
    } else {
        readText(j, "initialState", cable.initialState, u);
    }
}

} // namespace Spanwork
