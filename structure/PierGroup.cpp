#include "structure/PierGroup.h"

#include "core/Json.h"

namespace Spanwork {

void to_json(json& j, const PierGroup& group)
{
    writeText(j, "name", group.name);
    writeValue(j, "AxisLine", group.AxisLine);
    writeValue(j, "distFromStart", group.distFromStart);
    writeValue(j, "obliqueAngle", group.obliqueAngle);
    writeText(j, "horiArrang", group.horiArrang);
    writeValue(j, "vertPosition", group.vertPosition);
    writeValue(j, "height", group.height);
    writeText(j, "pileCapSize", group.pileCapSize);
    writeText(j, "pileArrang", group.pileArrang);
    writeValue(j, "pileD", group.pileD);
    writeValue(j, "pileL", group.pileL);
    writeValue(j, "isUnit", group.isUnit);
    writeText(j, "geologicalDrilling", group.geologicalDrilling);
}

void from_json(const json& j, PierGroup& group)
{
    const Presence u = Presence::Unchecked;
    readText(j, "name", group.name, u);
    readValue(j, "AxisLine", group.AxisLine, u);
    readValue(j, "distFromStart", group.distFromStart, u);
    readValue(j, "obliqueAngle", group.obliqueAngle, u);
    readText(j, "horiArrang", group.horiArrang, u);
    readValue(j, "vertPosition", group.vertPosition, u);
    readValue(j, "height", group.height, u);
    readText(j, "pileCapSize", group.pileCapSize, u);
    readText(j, "pileArrang", group.pileArrang, u);
    readValue(j, "pileD", group.pileD, u);
    readValue(j, "pileL", group.pileL, u);
    readValue(j, "isUnit", group.isUnit, u);
    readText(j, "geologicalDrilling", group.geologicalDrilling, u);
}

} // namespace Spanwork
