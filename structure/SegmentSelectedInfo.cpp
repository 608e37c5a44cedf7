#include "structure/SegmentSelectedInfo.h"

#include "core/Json.h"

namespace Spanwork {

void SegmentSelectedInfo::addData(int type_, const std::string& component, const std::string& selectedObjects)
{
    type = type_;
    m_component = component;
    m_selected_objects = selectedObjects;
}

void to_json(json& j, const SegmentSelectedInfo& info)
{
    writeValue(j, "type", info.type);
    writeText(j, "m_component", info.m_component);
    writeRawText(j, "m_selected_objects", info.m_selected_objects);
}

void from_json(const json& j, SegmentSelectedInfo& info)
{
    readValue(j, "type", info.type);
    readText(j, "m_component", info.m_component, Presence::Unchecked);
    readRawText(j, "m_selected_objects", info.m_selected_objects);
}

} // namespace Spanwork
