#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A node of a component plus an offset: where a point mass or a load sits.
class SPANCORE_API PositionInfo {
public:
    // type is 0 when the node text is a number (bNumber), else 1.
    void setData(const std::string& component, const std::string& node, double x, double y, double z);
    // [component, node, x, y, z]; missing entries count as empty texts, the
    // offsets are their leading decimal numbers (0 for a non-number).
    void setArray(const std::vector<std::string>& texts);
    // "type|component|node|x|y|z", the offsets as trimDecimalText texts.
    std::string getStr() const;
    std::string getX() const;
    std::string getY() const;
    std::string getZ() const;

    std::string m_component;
    std::string m_node;
    int32_t type = 0;
    double dX = 0.0;
    double dY = 0.0;
    double dZ = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const PositionInfo& info);
SPANCORE_API void from_json(const nlohmann::json& j, PositionInfo& info);

} // namespace Spanwork
