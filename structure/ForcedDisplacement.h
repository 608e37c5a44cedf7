#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// Imposes six displacement values on the boundary support named support.
class SPANCORE_API ForcedDisplacement {
public:
    ForcedDisplacement();
    ForcedDisplacement(const std::string& name, const std::string& support);

    void setData(double dx, double dy, double dz, double rx, double ry, double rz);

    std::string name;
    std::string support;
    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    double rz = 0.0;
    int32_t id = 0;
};

// The same quantities as texts, held as given; no ID.
class SPANCORE_API ForcedDisplacementInfo {
public:
    std::string position;
    std::string dx;
    std::string dy;
    std::string dz;
    std::string rx;
    std::string ry;
    std::string rz;
};

SPANCORE_API void to_json(nlohmann::json& j, const ForcedDisplacement& d);
SPANCORE_API void from_json(const nlohmann::json& j, ForcedDisplacement& d);
SPANCORE_API void to_json(nlohmann::json& j, const ForcedDisplacementInfo& d);
SPANCORE_API void from_json(const nlohmann::json& j, ForcedDisplacementInfo& d);

} // namespace Spanwork
