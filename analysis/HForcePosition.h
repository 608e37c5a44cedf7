#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// Where a horizontal force acts: an expression, a component segment or a
// node list, and the three distances (texts).
class SPANCORE_API HForcePosition {
public:
    std::string m_strExpression;
    std::string m_strUserExpression;
    std::string component_name_;
    int32_t component_id_ = 0;
    std::string segment_name_;
    int32_t segment_id_ = 0;
    std::string node_list_;
    int32_t select_type_ = 0;
    std::string xdir_distance_;
    std::string ydir_distance_;
    std::string zdir_distance_;
};

SPANCORE_API void to_json(nlohmann::json& j, const HForcePosition& pos);
SPANCORE_API void from_json(const nlohmann::json& j, HForcePosition& pos);

} // namespace Spanwork
