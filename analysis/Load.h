#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/BucklingAnalysis.h"
#include "core/Export.h"

namespace Spanwork {

// The loads of an earthquake case: the buckling-load kinds.
class SPANCORE_API Load {
public:
    std::vector<BucklingLinearLoad> linearLoad;
    std::vector<BucklingPointLoad> pointLoad;
};

SPANCORE_API void to_json(nlohmann::json& j, const Load& loads);
SPANCORE_API void from_json(const nlohmann::json& j, Load& loads);

} // namespace Spanwork
