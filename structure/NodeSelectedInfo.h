#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// Names one node of a component by the component's name and the node's
// number (as text) or special name.
class SPANCORE_API NodeSelectedInfo {
public:
    // type is 0 when the node text is a number (bNumber), else 1.
    void setData(const std::string& component, const std::string& node, int selectMethod);
    // [component, node, method]; missing entries count as empty texts, the
    // method is its leading decimal integer (0 for a non-number).
    void setArray(const std::vector<std::string>& texts);
    // "type|component|node|method".
    std::string node_to_str() const;

    std::string component;
    std::string node;
    int32_t m_select_method = 1;
    int32_t type = 0;
};

SPANCORE_API void to_json(nlohmann::json& j, const NodeSelectedInfo& info);
SPANCORE_API void from_json(const nlohmann::json& j, NodeSelectedInfo& info);

} // namespace Spanwork
