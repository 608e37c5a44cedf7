#pragma once

#include <functional>
#include <string>

#include "girderdesk/form/FormData.h"

// Stiffnesses of laminated elastomeric bearings from the rows of the bearing
// table (shape flag, G, la, lb, t, te, t1; mm and MPa).
namespace Girderdesk {

// Row 1 keeps only SDz of the end bearing; row 2 holds all six values of the
// inner bearing. shapeWarning runs once for every row whose shape factor lies
// outside 5 to 12; the computation then goes on. Bad cells and zero divisors
// raise BuildError.
// gaps names the cells of a table row that were left empty (its later values
// moved left), for the message of a row that comes out short; it may be unset
// or give the empty text.
using GapNames = std::function<std::string(std::size_t row)>;
StiffnessSet computeStiffness(const Rows& rows, const std::function<void()>& shapeWarning,
                              const GapNames& gaps = {});

// The fixed set of the choice "use the defaults", all whole numbers.
StiffnessSet defaultStiffness();

} // namespace Girderdesk
