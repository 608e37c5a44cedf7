/*
 * Converts the position of a horizontal force to and from JSON, with one fields template behind
 * both directions. Keys equal the member names, underscores included, so renaming a key cuts off
 * data already saved.
 */
#include "analysis/HForcePosition.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, HForcePosition>& pos)
{
    // Default for the text fields; the two ids and select_type_ ask for Checked themselves.
    io.usePresence(Presence::Unchecked);
    io.text("m_strExpression", pos.m_strExpression);
    io.text("m_strUserExpression", pos.m_strUserExpression);
    io.text("component_name_", pos.component_name_);
    io.value("component_id_", pos.component_id_, Presence::Checked);
    io.rawText("segment_name_", pos.segment_name_);
    io.value("segment_id_", pos.segment_id_, Presence::Checked);
    io.rawText("node_list_", pos.node_list_);
    io.value("select_type_", pos.select_type_, Presence::Checked);
    io.rawText("xdir_distance_", pos.xdir_distance_);
    io.rawText("ydir_distance_", pos.ydir_distance_);
    io.rawText("zdir_distance_", pos.zdir_distance_);
}

void to_json(json& j, const HForcePosition& pos) { writeFields(j, pos); }
void from_json(const json& j, HForcePosition& pos) { readFields(j, pos); }

} // namespace Spanwork
