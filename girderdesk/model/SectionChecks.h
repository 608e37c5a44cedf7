#pragma once

#include <string>
#include <vector>

#include "girderdesk/form/FormData.h"

// Form values the girder sections cannot be built from faithfully.
namespace Girderdesk {

// The zones of the varying section parameters along one girder (spans in m):
// L1 + L2 from each girder end and L3 + L4 either side of each pier must fit
// in their spans, or the control points would run backwards. girder names the
// girder in the message.
void checkZones(const std::vector<double>& spans, const SectionData& d, const std::string& girder);
// The part of checkZones that needs no spans: L1 to L4 are not negative.
void checkZoneLengths(const SectionData& d);

// The outlines of a T girder or small box girder at the supports and at
// mid-span: simple polygons, the cavity inside the box. Raises BuildError
// naming the fields; another section type is not checked.
void checkOutline(const SectionData& d);

} // namespace Girderdesk
