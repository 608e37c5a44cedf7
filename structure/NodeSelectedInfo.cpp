/*
 * Builds a node reference from values or a text array and turns it into text or JSON. Both ways of
 * building pass through setData, which derives type; from_json takes the stored type instead.
 */
#include "structure/NodeSelectedInfo.h"

#include "core/Fields.h"
#include "core/Format.h"
#include "core/NumberText.h"

namespace Spanwork {

void NodeSelectedInfo::setData(const std::string& component_, const std::string& node_, int selectMethod)
{
    component = component_;
    node = node_;
    m_select_method = selectMethod;
    type = bNumber(node_) ? 0 : 1;
}

void NodeSelectedInfo::setArray(const std::vector<std::string>& texts)
{
    // Short arrays are allowed: {"A", "5"} gives method 0, not the member's default of 1.
    auto entry = [&texts](std::size_t i) { return i < texts.size() ? texts[i] : std::string(); };
    setData(entry(0), entry(1), leadingInt(entry(2)));
}

std::string NodeSelectedInfo::node_to_str() const
{
    // The type comes first here, while setArray expects the component first.
    return std::to_string(type) + "|" + component + "|" + node + "|" + std::to_string(m_select_method);
}

template <class IO>
void fields(IO& io, FieldRef<IO, NodeSelectedInfo>& info)
{
    io.value("type", info.type);
    io.value("m_select_method", info.m_select_method);
    io.text("component", info.component, Presence::Unchecked);
    io.text("node", info.node, Presence::Unchecked);
}

void to_json(json& j, const NodeSelectedInfo& info) { writeFields(j, info); }

void from_json(const json& j, NodeSelectedInfo& info) { readFields(j, info); }

} // namespace Spanwork
