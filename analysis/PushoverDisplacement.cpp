/*
 * Maps a pushover target displacement to and from JSON, with m_value kept as text.
 */
#include "analysis/PushoverDisplacement.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, PushoverDisplacement>& d)
{
    io.value("m_type", d.m_type);
    // Must stay after m_type, which is handled under the default presence; the setting applies to
    // the members below.
    io.usePresence(Presence::Unchecked);
    io.text("m_component", d.m_component);
    io.text("node", d.node);
    io.text("direction", d.direction);
    io.text("m_value", d.m_value);
}

void to_json(json& j, const PushoverDisplacement& displacement) { writeFields(j, displacement); }

void from_json(const json& j, PushoverDisplacement& displacement) { readFields(j, displacement); }

} // namespace Spanwork
