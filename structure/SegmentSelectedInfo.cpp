/*
 * Records a selection made on a component and converts it to and from JSON through one field list
 * that serves both directions.
 */
#include "structure/SegmentSelectedInfo.h"

#include "core/Fields.h"

namespace Spanwork {

// Replaces all three values, so an earlier selection is not kept.
void SegmentSelectedInfo::addData(int type_, const std::string& component, const std::string& selectedObjects)
{
    type = type_;
    m_component = component;
    m_selected_objects = selectedObjects;
}

template <class IO>
void fields(IO& io, FieldRef<IO, SegmentSelectedInfo>& info)
{
    io.value("type", info.type);
    io.text("m_component", info.m_component, Presence::Unchecked);
    io.rawText("m_selected_objects", info.m_selected_objects);
}

void to_json(json& j, const SegmentSelectedInfo& info) { writeFields(j, info); }

void from_json(const json& j, SegmentSelectedInfo& info) { readFields(j, info); }

} // namespace Spanwork
