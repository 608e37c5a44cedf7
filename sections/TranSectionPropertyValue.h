#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A titled list of section property texts.
class SPANCORE_API TranSectionPropertyValue {
public:
    // The values are appended to "propertyValues" (no key when empty).
    void toJson(nlohmann::json& obj) const;
    // The list is refilled; a missing or null "propertyValues" reads as empty.
    void fromJson(nlohmann::json& obj);

    std::string strSectionTitle;
    std::vector<std::string> propertyValues;
};
