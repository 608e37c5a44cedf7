/*
 * Carries four plain operation-stage values and their JSON conversions; there are no setters, so
 * callers write the members directly, starting from zero numbers and an empty text.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The general values of the operation stage.
class SPANCORE_API KQ4OperStageGeneral {
public:
    int32_t m_nCSDuration = 0;
    double m_dIncreTemp = 0.0;
    double m_dDecreTemp = 0.0;
    std::string m_negativeLoad;
};

SPANCORE_API void to_json(nlohmann::json& j, const KQ4OperStageGeneral& general);
SPANCORE_API void from_json(const nlohmann::json& j, KQ4OperStageGeneral& general);

} // namespace Spanwork
