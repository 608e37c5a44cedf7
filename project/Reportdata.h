#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// One report entry of a model: the template to use and the component it covers.
class SPANCORE_API Rpdata {
public:
    std::string templatePath;
    std::string ComponentName;
};

// The report settings of a model.
class SPANCORE_API Reportdata {
public:
    std::vector<Rpdata> dataVec;
};

SPANCORE_API void to_json(nlohmann::json& j, const Rpdata& entry);
SPANCORE_API void from_json(const nlohmann::json& j, Rpdata& entry);
SPANCORE_API void to_json(nlohmann::json& j, const Reportdata& report);
SPANCORE_API void from_json(const nlohmann::json& j, Reportdata& report);

} // namespace Spanwork
