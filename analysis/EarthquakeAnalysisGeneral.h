#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The general settings of an earthquake case. The numeric settings are texts,
// written as JSON strings.
class SPANCORE_API EarthquakeAnalysisGeneral {
public:
    EarthquakeAnalysisGeneral();

    std::string note;
    std::string checkComponent;
    std::string modNumber;
    std::string spectrumReduction;
    std::string internalForceReduction;
    std::string timeHistoryRule;
    bool considerInternalForce = false;
    std::string dampingRatio;
    std::string checkMethod;
    bool outputNormalSecStrengthByM = true;
    std::string foundationMFactor;
    std::string foundationCapacityFactor;
    std::string loadToQuality;
    bool strength_using_stdvalue = false;
};

SPANCORE_API void to_json(nlohmann::json& j, const EarthquakeAnalysisGeneral& general);
SPANCORE_API void from_json(const nlohmann::json& j, EarthquakeAnalysisGeneral& general);

} // namespace Spanwork
