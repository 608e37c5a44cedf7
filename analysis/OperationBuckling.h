#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// Buckling settings of the operation stage as scripts build them.
class SPANCORE_API OperationBuckling {
public:
    std::string modNumber;
    std::string wholeTemp;
    std::string gradientTemp;
    std::vector<std::array<std::string, 2>> bucklingCombination;
};

SPANCORE_API void to_json(nlohmann::json& j, const OperationBuckling& buckling);
SPANCORE_API void from_json(const nlohmann::json& j, OperationBuckling& buckling);

} // namespace Spanwork
