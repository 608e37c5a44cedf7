#pragma once

// The impact-method setters of the live-load cases. Internal: not exported.

#include <string>

#include "analysis/ImpactStandMethod.h"

namespace Spanwork {

namespace detail {

// The two setters every live-load case offers. Each chooses its method and
// fills only its own coefficients; the other set keeps its values.
void setHighwayMethod(ImpactStandMethod& method, const std::string& structorType, double dL, double dM1, double dF,
                      double dN, double dHg, const std::string& strComponent, const std::string& strNode,
                      int iSide);
void setRailwayMethod(ImpactStandMethod& method, const std::string& structorType, double dL, double dhc, double dh,
                      double dnada, double df, const std::string& strComponent, const std::string& strNode,
                      int iSide);

} // namespace detail

} // namespace Spanwork
