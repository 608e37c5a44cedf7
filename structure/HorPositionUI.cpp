/*
 * Converts the three texts that place a horizontal action to and from JSON, using one field list
 * with unchecked presence for both directions.
 */
#include "structure/HorPositionUI.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, HorPositionUI>& pos)
{
    io.usePresence(Presence::Unchecked);
    io.text("strLocateMode", pos.strLocateMode);
    io.text("strComponent", pos.strComponent);
    io.text("strObject", pos.strObject);
}

void to_json(json& j, const HorPositionUI& pos) { writeFields(j, pos); }

void from_json(const json& j, HorPositionUI& pos) { readFields(j, pos); }

} // namespace Spanwork
