#include "structure/MainCable2D.h"

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

MainCable2D::MainCable2D() : id(drawID()), material("主缆材料") {}

void to_json(json& j, const MainCable2D& cable)
{
    writeText(j, "name", cable.name);
    writeText(j, "material", cable.material);
    writeValue(j, "controlH", cable.controlH);
    writeValue(j, "fixPointNumber", cable.fixPointNumber);
    writeValue(j, "dArea", cable.dArea);
    writeValue(j, "weightFactor", cable.weightFactor);
    writeValue(j, "lcInformation", cable.lcInformation);
    writeList(j, "nodeInCable", cable.nodeInCable);
}

void from_json(const json& j, MainCable2D& cable)
{
    const Presence u = Presence::Unchecked;
    readText(j, "name", cable.name, u);
    readText(j, "material", cable.material, u);
    readValue(j, "controlH", cable.controlH, u);
    readValue(j, "fixPointNumber", cable.fixPointNumber, u);
    readValue(j, "dArea", cable.dArea, u);
    readValue(j, "weightFactor", cable.weightFactor, u);
    readValue(j, "lcInformation", cable.lcInformation, u);
    readList(j, "nodeInCable", cable.nodeInCable, ListRead{u, NonArray::Empty, ListMode::Replace});
}

} // namespace Spanwork
