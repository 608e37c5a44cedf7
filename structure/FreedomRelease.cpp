#include "structure/FreedomRelease.h"

#include "core/Json.h"

namespace Spanwork {

FreedomRelease::FreedomRelease(const std::string& strName, const std::string& strCoord)
    : name(strName), coord(strCoord)
{
}

void FreedomRelease::setNode(const std::string& componentName, const std::string& node_, int side)
{
    node.setData(componentName, node_, side);
}

void FreedomRelease::setFreedom(bool dx_, bool dy_, bool dz_, bool rx_, bool ry_, bool rz_, bool w_)
{
    dx = dx_;
    dy = dy_;
    dz = dz_;
    rx = rx_;
    ry = ry_;
    rz = rz_;
    w = w_;
}

void to_json(json& j, const FreedomRelease& r)
{
    writeText(j, "name", r.name);
    writeValue(j, "node", r.node);
    writeText(j, "coord", r.coord);
    writeValue(j, "dx", r.dx);
    writeValue(j, "dy", r.dy);
    writeValue(j, "dz", r.dz);
    writeValue(j, "rx", r.rx);
    writeValue(j, "ry", r.ry);
    writeValue(j, "rz", r.rz);
    writeValue(j, "w", r.w);
}

void from_json(const json& j, FreedomRelease& r)
{
    readText(j, "name", r.name, Presence::Unchecked);
    readValue(j, "node", r.node);
    readText(j, "coord", r.coord, Presence::Unchecked);
    readValue(j, "dx", r.dx, Presence::Unchecked);
    readValue(j, "dy", r.dy, Presence::Unchecked);
    readValue(j, "dz", r.dz, Presence::Unchecked);
    readValue(j, "rx", r.rx, Presence::Unchecked);
    readValue(j, "ry", r.ry, Presence::Unchecked);
    readValue(j, "rz", r.rz, Presence::Unchecked);
    readValue(j, "w", r.w, Presence::Unchecked);
}

} // namespace Spanwork
