#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Export.h"

namespace Spanwork {

// The self-vibration settings of the operation stage with its mass tables.
class SPANCORE_API OperationShakeSelf {
public:
    std::string modNumber;
    std::string loadToQuality;
    // [position text, mass value]
    std::vector<std::array<std::string, 2>> pointLoad;
    // [start position text, end position text, value]
    std::vector<std::array<std::string, 3>> uniformLoad;
};

SPANCORE_API void to_json(nlohmann::json& j, const OperationShakeSelf& shake);
SPANCORE_API void from_json(const nlohmann::json& j, OperationShakeSelf& shake);

namespace detail {

// What the operation stage's self-vibration builders store. The mode count
// is the decimal text of the number cut toward zero (saturating, NaN gives 0).
void setShakeModes(OperationShakeSelf& shake, double modNumber, const std::string& loadToQuality);
// Positions are [component, node, dx, dy, dz] texts, stored as their
// PositionInfo text forms; the value text is stored as given, in the last
// column.
void appendPointMass(OperationShakeSelf& shake, const std::string& value, const std::vector<std::string>& position);
void appendLinearMass(OperationShakeSelf& shake, const std::string& value, const std::vector<std::string>& start,
                      const std::vector<std::string>& end);

} // namespace detail

} // namespace Spanwork
