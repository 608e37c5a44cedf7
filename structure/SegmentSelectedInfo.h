#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A selection of members of a component. The selection text is held raw.
class SPANCORE_API SegmentSelectedInfo {
public:
    void addData(int type, const std::string& component, const std::string& selectedObjects);

    int32_t type = 0;
    std::string m_component;
    std::string m_selected_objects;
};

SPANCORE_API void to_json(nlohmann::json& j, const SegmentSelectedInfo& info);
SPANCORE_API void from_json(const nlohmann::json& j, SegmentSelectedInfo& info);

} // namespace Spanwork
