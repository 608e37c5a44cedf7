#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The self-vibration settings of the operation stage with its mass tables.
class SPANCORE_API OperationShakeSelf {
public:
    std::string modNumber;
    std::string loadToQuality;
    // [position text, mass value]
    std::vector<std::array<std::string, 2>> pointLoad;
    // [start position text, end position text, value]
    std::vector<std::array<std::string, 3>> uniformLoad;
};

SPANCORE_API void to_json(nlohmann::json& j, const OperationShakeSelf& shake);
SPANCORE_API void from_json(const nlohmann::json& j, OperationShakeSelf& shake);

} // namespace Spanwork
