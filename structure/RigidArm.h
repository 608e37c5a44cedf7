#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// Ties component nodes together; they are held as one text
// "struct.node@struct.node...".
class SPANCORE_API RigidArm {
public:
    // Draws an ID and takes the next rigid-arm number for its name.
    RigidArm();

    void addNode(const std::string& structName, const std::string& nodeName);

    int64_t id = 0;
    std::string name;
    std::string nodeGroup;
};

SPANCORE_API void to_json(nlohmann::json& j, const RigidArm& arm);
SPANCORE_API void from_json(const nlohmann::json& j, RigidArm& arm);

} // namespace Spanwork
