#include "structure/CableGroup.h"

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

CableGroup::CableGroup()
    : id(drawID()), leftNumberMode("梁节序号式"), rightNumberMode("梁节序号式"), materialName("拉索材料")
{
}

void CableGroup::CreateSlopCable() {}

void to_json(json& j, const SlopeCable& cable)
{
    writeText(j, "name", cable.name);
    writeValue(j, "nodeLeft", cable.nodeLeft);
    writeValue(j, "nodeRight", cable.nodeRight);
    writeValue(j, "dArea", cable.dArea);
}

void from_json(const json& j, SlopeCable& cable)
{
    const Presence u = Presence::Unchecked;
    readText(j, "name", cable.name, u);
    readValue(j, "nodeLeft", cable.nodeLeft, u);
    readValue(j, "nodeRight", cable.nodeRight, u);
    readValue(j, "dArea", cable.dArea, u);
}

void to_json(json& j, const CableGroup& group)
{
    writeValue(j, "id", group.id);
    writeText(j, "name", group.name);
    writeText(j, "slopeNumberName", group.slopeNumberName);
    writeValue(j, "cableNumber", group.cableNumber);
    writeValue(j, "isSubGroup", group.isSubGroup);
    if (group.isSubGroup)
        writeText(j, "mainGroupName", group.mainGroupName);
    writeText(j, "leftNumberMode", group.leftNumberMode);
    writeText(j, "leftNumber", group.leftNumber);
    writeText(j, "rightNumberMode", group.rightNumberMode);
    writeText(j, "rightNumber", group.rightNumber);
    writeText(j, "leftAnchorPos", group.leftAnchorPos);
    writeText(j, "rightAnchorPos", group.rightAnchorPos);
    writeValue(j, "isDrawLeft", group.isDrawLeft);
    writeText(j, "materialName", group.materialName);
    writeValue(j, "area", group.area);
    writeList(j, "areaMap", group.areaMap);
}

void from_json(const json& j, CableGroup& group)
{
    const Presence u = Presence::Unchecked;
    readValue(j, "id", group.id);
    readText(j, "name", group.name, u);
    readText(j, "slopeNumberName", group.slopeNumberName, u);
    readValue(j, "cableNumber", group.cableNumber, u);
    readValue(j, "isSubGroup", group.isSubGroup, u);
    if (group.isSubGroup)
        readText(j, "mainGroupName", group.mainGroupName, u);
    readText(j, "leftNumberMode", group.leftNumberMode, u);
    readText(j, "leftNumber", group.leftNumber, u);
    readText(j, "rightNumberMode", group.rightNumberMode, u);
    readText(j, "rightNumber", group.rightNumber, u);
    readText(j, "leftAnchorPos", group.leftAnchorPos, u);
    readText(j, "rightAnchorPos", group.rightAnchorPos, u);
    readValue(j, "isDrawLeft", group.isDrawLeft, u);
    readText(j, "materialName", group.materialName, u);
    readValue(j, "area", group.area, u);
    readList(j, "areaMap", group.areaMap, ListRead{u, NonArray::Empty, ListMode::Replace});
}

} // namespace Spanwork
