#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The target displacement of a pushover case. The value stays a text.
class SPANCORE_API PushoverDisplacement {
public:
    int32_t m_type = 0;
    std::string m_component;
    std::string node;
    std::string direction;
    std::string m_value;
};

SPANCORE_API void to_json(nlohmann::json& j, const PushoverDisplacement& displacement);
SPANCORE_API void from_json(const nlohmann::json& j, PushoverDisplacement& displacement);

} // namespace Spanwork
