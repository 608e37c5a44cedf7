/*
 * Gives a new planar cable its ID and default material, and converts it to and from JSON through
 * one field list.
 */
#include "structure/MainCable2D.h"

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

MainCable2D::MainCable2D() : id(drawID()), material("主缆材料") {}

template <class IO>
void fields(IO& io, FieldRef<IO, MainCable2D>& cable)
{
    const Presence u = Presence::Unchecked;
    io.usePresence(u);
    io.text("name", cable.name);
    io.text("material", cable.material);
    io.value("controlH", cable.controlH);
    io.value("fixPointNumber", cable.fixPointNumber);
    io.value("dArea", cable.dArea);
    io.value("weightFactor", cable.weightFactor);
    io.value("lcInformation", cable.lcInformation);
    // The options ask that a read replace the nodes already held, and that a value which is not an
    // array count as an empty list.
    io.list("nodeInCable", cable.nodeInCable, ListRead{u, NonArray::Empty, ListMode::Replace});
}

void to_json(json& j, const MainCable2D& cable) { writeFields(j, cable); }

void from_json(const json& j, MainCable2D& cable) { readFields(j, cable); }

} // namespace Spanwork
