#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// How a live-load case obtains its impact factor from a design-code method.
// Both coefficient sets are always held and written; standType tells which
// one applies (-1 none, 0 highway, 1 railway).
class SPANCORE_API ImpactStandMethod {
public:
    int32_t standType = -1;
    std::string structorType;
    double dL = 0.0;
    std::string strComponent;
    std::string strNode;
    int32_t iSide = 0;
    // highway
    double dM1 = 0.0;
    double dF = 0.0;
    double dN = 0.0;
    double dHg = 0.0;
    // railway
    double dhc = 0.0;
    double dh = 0.0;
    double dnada = 0.0;
    double df = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const ImpactStandMethod& method);
SPANCORE_API void from_json(const nlohmann::json& j, ImpactStandMethod& method);

} // namespace Spanwork
