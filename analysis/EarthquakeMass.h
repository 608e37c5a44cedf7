#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/PositionInfo.h"

namespace Spanwork {

// An extra mass of an earthquake case at one position.
class SPANCORE_API EarthquakePointMass {
public:
    PositionInfo pos;
    double mass = 0.0;
    std::string direction;
};

// An extra mass along the stretch between two positions.
class SPANCORE_API EarthquakeLinerMass {
public:
    PositionInfo beginPos;
    PositionInfo endPos;
    double mass = 0.0;
    std::string direction;
};

SPANCORE_API void to_json(nlohmann::json& j, const EarthquakePointMass& mass);
SPANCORE_API void from_json(const nlohmann::json& j, EarthquakePointMass& mass);
SPANCORE_API void to_json(nlohmann::json& j, const EarthquakeLinerMass& mass);
SPANCORE_API void from_json(const nlohmann::json& j, EarthquakeLinerMass& mass);

} // namespace Spanwork
