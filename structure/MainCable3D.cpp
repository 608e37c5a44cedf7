/*
 * Converts a spatial cable to and from JSON and derives component nodes from its cable nodes.
 * GetNodeFormat builds new nodes on each call, in cable order.
 */
#include "structure/MainCable3D.h"

#include <cmath>

#include "core/Fields.h"
#include "core/IDManager.h"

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
            // Only X and Y count, so height adds nothing to the distance. Points (0,0), (3,4) and
            // (3,10) give steps of 5 and 6, hence distances 0, 5 and 11.
            const double dx = cableLine[i].X - cableLine[i - 1].X;
            const double dy = cableLine[i].Y - cableLine[i - 1].Y;
            s += std::sqrt(dx * dx + dy * dy);
        }
        // The first test wins, so a cable with a single node gets "L" and no "R".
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

template <class IO>
void fields(IO& io, FieldRef<IO, MainCable3D>& cable)
{
    const Presence u = Presence::Unchecked;
    io.usePresence(u);
    io.value("id", cable.id, Presence::Checked);
    io.text("name", cable.name);
    io.list("cableLine", cable.cableLine, ListRead{u, NonArray::Empty, ListMode::Replace});
    io.text("material", cable.material);
    io.rawText("strArea", cable.strArea);
    io.value("lcInformation", cable.lcInformation);
    io.value("weightFactor", cable.weightFactor);
    // Listed before the branch, since on reading the value just read decides whether the dip
    // fields or initialState follow.
    io.value("isAutoLine", cable.isAutoLine);
    if (cable.isAutoLine) {
        io.value("dipNode", cable.dipNode);
        io.value("dipCoordZ", cable.dipCoordZ);
    } else {
        io.text("initialState", cable.initialState);
    }
}

void to_json(json& j, const MainCable3D& cable) { writeFields(j, cable); }

void from_json(const json& j, MainCable3D& cable) { readFields(j, cable); }

} // namespace Spanwork
