/*
 * Converts three position texts to and from JSON, using the same keys in both functions.
 */
#include "analysis/HorPositionUI.h"

#include "core/Json.h"

namespace Spanwork {

void to_json(json& j, const HorPositionUI& pos)
{
    writeText(j, "strLocateMode", pos.strLocateMode);
    writeText(j, "strComponent", pos.strComponent);
    writeText(j, "strObject", pos.strObject);
}

void from_json(const json& j, HorPositionUI& pos)
{
    // Each read names its key separately from the writer above, so a new field needs a line in
    // both.
    readText(j, "strLocateMode", pos.strLocateMode, Presence::Unchecked);
    readText(j, "strComponent", pos.strComponent, Presence::Unchecked);
    readText(j, "strObject", pos.strObject, Presence::Unchecked);
}

} // namespace Spanwork
