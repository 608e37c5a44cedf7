/*
 * Fills a release record for one node and converts it to and from JSON, with one field list for
 * both directions.
 */
#include "structure/FreedomRelease.h"

#include "core/Fields.h"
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
    // The shared six-degree helpers do not cover w, so it is handled separately here and again in
    // fields.
    w = w_;
}

template <class IO>
void fields(IO& io, FieldRef<IO, FreedomRelease>& r)
{
    io.usePresence(Presence::Unchecked);
    io.text("name", r.name);
    // Asks for checked presence, unlike the other fields listed here.
    io.value("node", r.node, Presence::Checked);
    io.text("coord", r.coord);
    detail::sixDofFields(io, r);
    io.value("w", r.w);
}

void to_json(json& j, const FreedomRelease& r) { writeFields(j, r); }

void from_json(const json& j, FreedomRelease& r) { readFields(j, r); }

} // namespace Spanwork
