#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// Where a horizontal action is placed on a pier or abutment: how it is
// located, on which component and at which object of it.
class SPANCORE_API HorPositionUI {
public:
    std::string strLocateMode;
    std::string strComponent;
    std::string strObject;
};

SPANCORE_API void to_json(nlohmann::json& j, const HorPositionUI& pos);
SPANCORE_API void from_json(const nlohmann::json& j, HorPositionUI& pos);

} // namespace Spanwork
