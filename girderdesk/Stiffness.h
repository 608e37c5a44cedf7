#pragma once

#include <functional>

#include "girderdesk/FormData.h"

// Stiffnesses of laminated elastomeric bearings from the rows of the bearing
// table (shape flag, G, la, lb, t, te, t1; mm and MPa).
namespace Girderdesk {

// Row 1 keeps only SDz of the end bearing; row 2 holds all six values of the
// inner bearing. shapeWarning runs once for every row whose shape factor lies
// outside 5 to 12; the computation then goes on. Bad cells and zero divisors
// raise BuildError.
StiffnessSet computeStiffness(const Rows& rows, const std::function<void()>& shapeWarning);

// The fixed set of the choice "use the defaults", all whole numbers.
StiffnessSet defaultStiffness();

} // namespace Girderdesk
