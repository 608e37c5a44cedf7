#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// A node whose displacement a pushover case watches, with its direction and
// a coefficient.
class SPANCORE_API PushoverCheckPoint {
public:
    // The node is chosen by number or name with selection method 0.
    void setData(const std::string& component, const std::string& node, const std::string& direction,
                 double coefficient);

    NodeSelectedInfo node;
    std::string direction;
    double coefficient = 1.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const PushoverCheckPoint& point);
SPANCORE_API void from_json(const nlohmann::json& j, PushoverCheckPoint& point);

} // namespace Spanwork
