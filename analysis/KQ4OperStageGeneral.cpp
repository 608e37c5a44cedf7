/*
 * Converts the general operation-stage values to and from JSON through one shared field list.
 */
#include "analysis/KQ4OperStageGeneral.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, KQ4OperStageGeneral>& general)
{
    // Sets the presence for the entries that follow, so none of the four needs to name its own.
    io.usePresence(Presence::Unchecked);
    io.value("m_nCSDuration", general.m_nCSDuration);
    io.value("m_dIncreTemp", general.m_dIncreTemp);
    io.value("m_dDecreTemp", general.m_dDecreTemp);
    io.text("m_negativeLoad", general.m_negativeLoad);
}

void to_json(json& j, const KQ4OperStageGeneral& general) { writeFields(j, general); }

void from_json(const json& j, KQ4OperStageGeneral& general) { readFields(j, general); }

} // namespace Spanwork
