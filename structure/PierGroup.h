#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/ControlPolyLine.h"

namespace Spanwork {

// A pier group placed on an axis line. Constructing one constructs its line,
// which draws an ID and advances the control-line counter.
class SPANCORE_API PierGroup {
public:
    std::string name;
    ControlPolyLine AxisLine;
    double distFromStart = 0.0;
    double obliqueAngle = 0.0;
    std::string horiArrang;
    double vertPosition = 0.0;
    double height = 0.0;
    std::string pileCapSize;
    std::string pileArrang;
    double pileD = 0.0;
    double pileL = 0.0;
    bool isUnit = false;
    std::string geologicalDrilling;
};

SPANCORE_API void to_json(nlohmann::json& j, const PierGroup& group);
SPANCORE_API void from_json(const nlohmann::json& j, PierGroup& group);

} // namespace Spanwork
