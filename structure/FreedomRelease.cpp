#include "structure/FreedomRelease.h"

#include "core/Json.h"
#include "structure/DofJson.h"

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
    detail::assignSixDofs(*this, dx_, dy_, dz_, rx_, ry_, rz_);
    w = w_;
}

void to_json(json& j, const FreedomRelease& r)
{
    writeText(j, "name", r.name);
    writeValue(j, "node", r.node);
    writeText(j, "coord", r.coord);
    detail::writeSixDofs(j, r);
    writeValue(j, "w", r.w);
}

void from_json(const json& j, FreedomRelease& r)
{
    readText(j, "name", r.name, Presence::Unchecked);
    readValue(j, "node", r.node);
    readText(j, "coord", r.coord, Presence::Unchecked);
    detail::readSixDofs(j, r, Presence::Unchecked);
    readValue(j, "w", r.w, Presence::Unchecked);
}

} // namespace Spanwork
