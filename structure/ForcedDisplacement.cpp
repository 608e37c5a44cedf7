/*
 * Builds forced displacements and maps them, and their text counterpart, to and from JSON, with
 * one field list per record for both directions.
 */
#include "structure/ForcedDisplacement.h"

#include "core/Fields.h"
#include "core/IDManager.h"
#include "structure/DofJson.h"

namespace Spanwork {

ForcedDisplacement::ForcedDisplacement() : id(lowID(drawID())) {}

// The support is held by name only; nothing here checks that it exists.
ForcedDisplacement::ForcedDisplacement(const std::string& name_, const std::string& support_)
    : name(name_), support(support_), id(lowID(drawID()))
{
}

// Overwrites all six values at once, so a direction without displacement has to be passed as 0.
void ForcedDisplacement::setData(double dx_, double dy_, double dz_, double rx_, double ry_, double rz_)
{
    detail::assignSixDofs(*this, dx_, dy_, dz_, rx_, ry_, rz_);
}

template <class IO>
void fields(IO& io, FieldRef<IO, ForcedDisplacement>& d)
{
    io.usePresence(Presence::Unchecked);
    io.text("name", d.name);
    io.text("support", d.support);
    detail::sixDofFields(io, d);
    io.value("id", d.id);
}

void to_json(json& j, const ForcedDisplacement& d) { writeFields(j, d); }

void from_json(const json& j, ForcedDisplacement& d) { readFields(j, d); }

template <class IO>
void fields(IO& io, FieldRef<IO, ForcedDisplacementInfo>& d)
{
    io.usePresence(Presence::Unchecked);
    // The six entries are listed one by one because sixDofFields hands its members to io.value,
    // while these texts go through io.rawText.
    io.rawText("position", d.position);
    io.rawText("dx", d.dx);
    io.rawText("dy", d.dy);
    io.rawText("dz", d.dz);
    io.rawText("rx", d.rx);
    io.rawText("ry", d.ry);
    io.rawText("rz", d.rz);
}

void to_json(json& j, const ForcedDisplacementInfo& d) { writeFields(j, d); }

void from_json(const json& j, ForcedDisplacementInfo& d) { readFields(j, d); }

} // namespace Spanwork
