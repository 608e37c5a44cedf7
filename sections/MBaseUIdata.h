#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A record holding only an ID.
class SPANCORE_API MBaseUIdata {
public:
    MBaseUIdata();

    int64_t id;
};

SPANCORE_API void to_json(nlohmann::json& j, const MBaseUIdata& data);
// "id" is required: out_of_range 403 when missing.
SPANCORE_API void from_json(const nlohmann::json& j, MBaseUIdata& data);

} // namespace Spanwork
