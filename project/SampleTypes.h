#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// Small exported sample types; nothing else in the library uses them.

struct SPANCORE_API A {
    void add(int value);

    int32_t a = 1;
};

// A process-wide table from names to IDs; an Id_name itself holds nothing.
struct SPANCORE_API Id_name {
    // A name already present keeps its ID.
    static void add_pair(const std::string& name, uint32_t id);
    // Raises std::out_of_range for a name that is not present.
    static int64_t get_id_by_name(const std::string& name);

    static std::map<std::string, int64_t> id_name;
};

namespace Spanwork {

class SPANCORE_API TBase {
public:
    std::string strName = "Mytest";
    int64_t id = 789;
};

class SPANCORE_API SubClass : public TBase {
public:
    std::string speed = "5";
};

// Texts pass unconverted.
SPANCORE_API void to_json(nlohmann::json& j, const TBase& base);
SPANCORE_API void from_json(const nlohmann::json& j, TBase& base);
// Only "speed": the TBase part is neither written nor read.
SPANCORE_API void to_json(nlohmann::json& j, const SubClass& sub);
SPANCORE_API void from_json(const nlohmann::json& j, SubClass& sub);

} // namespace Spanwork
