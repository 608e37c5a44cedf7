#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/ConstructionJsonInterface.h"
#include "girderdesk/form/FormData.h"
#include "structure/BeamGJ.h"
#include "structure/BoundarySupport.h"

// The special nodes of a girder and the supports that stand on them.
namespace Girderdesk {

using Spans = std::vector<std::vector<double>>;

// The drawings the stage and support patterns are written for: at least two
// girders, all with the same number (at least one) of spans. Raises
// BuildError otherwise.
void checkGirderLayout(const Spans& allspans);

// Places the bearing, temporary-support, joint and parameter nodes of one
// girder (positions in m along it, wideD in mm). Raises BuildError when a
// bearing node cannot be placed, or when a later node has taken the place of
// a bearing node or an end node.
void createSpanNode(Spanwork::BeamGJ& beam, const std::vector<double>& spans, double e1, double e2, double s1,
                    double L1, double L2, double L3, double L4, double wideD);

// A permanent bearing with the six spring stiffnesses of one stiffness row.
Spanwork::BoundarySupport add_FixSupport(const std::string& supportName, const std::string& beamName,
                                         const std::string& nodeName, const std::array<Number, 6>& stiffness);

// The permanent bearings of every girder.
void add_Support(Spanwork::ConstructionJsonInterface& con, const Spans& allspans, const StiffnessSet& StiffnessData);

// The temporary supports of G girders of n spans, for the precasting,
// storage and erection stages.
void add_TempSupport(Spanwork::ConstructionJsonInterface& con, std::size_t G, std::size_t n);

} // namespace Girderdesk
