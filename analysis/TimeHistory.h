#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// One time-history case: which waves act in the three directions and how the
// integration runs. stepNum is a number like the others; only the iteration
// count is an integer.
class SPANCORE_API TimeHistory {
public:
    std::string name;
    std::string method;
    double angle = 0.0;
    std::string lWave;
    std::string tWave;
    std::string vWave;
    double time = 0.0;
    double timeStep = 0.0;
    double stepNum = 0.0;
    bool linear = true;
    double deviation = 0.0;
    int32_t iterationNum = 15;
    double period = 0.0;
    double period2 = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const TimeHistory& history);
SPANCORE_API void from_json(const nlohmann::json& j, TimeHistory& history);

} // namespace Spanwork
