#pragma once

// The pushover case's check-point builder. Internal: not exported.

#include <string>
#include <vector>

#include "analysis/PushoverCheckPoint.h"

namespace Spanwork {

namespace detail {

// The check point a pushover case's builder appends: the node from
// [component, node, method] (NodeSelectedInfo::setArray), the coefficient
// the leading number of its text (0 for none).
PushoverCheckPoint makeCheckPoint(const std::vector<std::string>& texts, const std::string& direction,
                                  const std::string& coefficient);

} // namespace detail

} // namespace Spanwork
