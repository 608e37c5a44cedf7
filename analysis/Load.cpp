/*
 * Converts the linear and point loads of an earthquake case to and from JSON, with the same
 * list-reading policy for both.
 */
#include "analysis/Load.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, Load>& loads)
{
    io.list("linearLoad", loads.linearLoad, detail::stageList);
    io.list("pointLoad", loads.pointLoad, detail::stageList);
}

void to_json(json& j, const Load& loads) { writeFields(j, loads); }

void from_json(const json& j, Load& loads) { readFields(j, loads); }

} // namespace Spanwork
