#pragma once

// The mass records the earthquake case's builders append. Internal: not exported.

#include <string>
#include <vector>

#include "analysis/EarthquakeMass.h"

namespace Spanwork {

namespace detail {

// The records the case's mass builders append: positions from text lists
// (PositionInfo::setArray), the direction left empty.
EarthquakePointMass makePointMass(const std::vector<std::string>& texts, double mass);
EarthquakeLinerMass makeLinerMass(const std::vector<std::string>& beginTexts,
                                  const std::vector<std::string>& endTexts, double mass);

} // namespace detail

} // namespace Spanwork
