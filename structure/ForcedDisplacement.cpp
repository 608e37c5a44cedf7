#include "structure/ForcedDisplacement.h"

#include "core/IDManager.h"
#include "core/Json.h"
#include "structure/DofJson.h"

namespace Spanwork {

ForcedDisplacement::ForcedDisplacement() : id(lowID(drawID())) {}

ForcedDisplacement::ForcedDisplacement(const std::string& name_, const std::string& support_)
    : name(name_), support(support_), id(lowID(drawID()))
{
}

void ForcedDisplacement::setData(double dx_, double dy_, double dz_, double rx_, double ry_, double rz_)
{
    detail::assignSixDofs(*this, dx_, dy_, dz_, rx_, ry_, rz_);
}

void to_json(json& j, const ForcedDisplacement& d)
{
    writeText(j, "name", d.name);
    writeText(j, "support", d.support);
    detail::writeSixDofs(j, d);
    writeValue(j, "id", d.id);
}

void from_json(const json& j, ForcedDisplacement& d)
{
    readText(j, "name", d.name, Presence::Unchecked);
    readText(j, "support", d.support, Presence::Unchecked);
    detail::readSixDofs(j, d, Presence::Unchecked);
    readValue(j, "id", d.id, Presence::Unchecked);
}

void to_json(json& j, const ForcedDisplacementInfo& d)
{
    writeRawText(j, "position", d.position);
    writeRawText(j, "dx", d.dx);
    writeRawText(j, "dy", d.dy);
    writeRawText(j, "dz", d.dz);
    writeRawText(j, "rx", d.rx);
    writeRawText(j, "ry", d.ry);
    writeRawText(j, "rz", d.rz);
}

void from_json(const json& j, ForcedDisplacementInfo& d)
{
    readRawText(j, "position", d.position, Presence::Unchecked);
    readRawText(j, "dx", d.dx, Presence::Unchecked);
    readRawText(j, "dy", d.dy, Presence::Unchecked);
    readRawText(j, "dz", d.dz, Presence::Unchecked);
    readRawText(j, "rx", d.rx, Presence::Unchecked);
    readRawText(j, "ry", d.ry, Presence::Unchecked);
    readRawText(j, "rz", d.rz, Presence::Unchecked);
}

} // namespace Spanwork
