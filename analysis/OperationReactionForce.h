#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A request for the concurrent reactions of the named supports.
class SPANCORE_API OperationReactionForce {
public:
    std::string name;
    std::vector<std::string> supports;
};

// An empty support list is written as null, as the file format has it.
SPANCORE_API void to_json(nlohmann::json& j, const OperationReactionForce& request);
SPANCORE_API void from_json(const nlohmann::json& j, OperationReactionForce& request);

} // namespace Spanwork
