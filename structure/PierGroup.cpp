/*
 * Carries a pier group to and from JSON with one field list for both directions, so a new member
 * needs a single added line.
 */
#include "structure/PierGroup.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, PierGroup>& group)
{
    // Holds for the whole list, since no field below names a presence of its own.
    io.usePresence(Presence::Unchecked);
    io.text("name", group.name);
    // The complete line is nested in the group's record, not referred to by name or ID.
    io.value("AxisLine", group.AxisLine);
    io.value("distFromStart", group.distFromStart);
    io.value("obliqueAngle", group.obliqueAngle);
    io.text("horiArrang", group.horiArrang);
    io.value("vertPosition", group.vertPosition);
    io.value("height", group.height);
    io.text("pileCapSize", group.pileCapSize);
    io.text("pileArrang", group.pileArrang);
    io.value("pileD", group.pileD);
    io.value("pileL", group.pileL);
    io.value("isUnit", group.isUnit);
    io.text("geologicalDrilling", group.geologicalDrilling);
}

void to_json(json& j, const PierGroup& group) { writeFields(j, group); }

void from_json(const json& j, PierGroup& group) { readFields(j, group); }

} // namespace Spanwork
