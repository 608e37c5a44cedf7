#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// Releases the chosen degrees of freedom of one node, in coordinate system
// coord. It carries no ID.
class SPANCORE_API FreedomRelease {
public:
    FreedomRelease() = default;
    FreedomRelease(const std::string& strName, const std::string& strCoord);

    void setNode(const std::string& componentName, const std::string& node, int side = 0);
    void setFreedom(bool dx, bool dy, bool dz, bool rx, bool ry, bool rz, bool w);

    std::string name;
    std::string coord;
    NodeSelectedInfo node;
    bool dx = false;
    bool dy = false;
    bool dz = false;
    bool rx = false;
    bool ry = false;
    bool rz = false;
    bool w = false;
};

SPANCORE_API void to_json(nlohmann::json& j, const FreedomRelease& r);
SPANCORE_API void from_json(const nlohmann::json& j, FreedomRelease& r);

} // namespace Spanwork
