#pragma once

// The operation stage's self-vibration builders. Internal: not exported.

#include <string>
#include <vector>

#include "analysis/OperationShakeSelf.h"

namespace Spanwork {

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
