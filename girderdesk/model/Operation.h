#pragma once

#include <cstddef>

#include "analysis/OperationJsonInterface.h"
#include "girderdesk/form/FormData.h"
#include "girderdesk/drawing/Axes.h"
#include "girderdesk/model/SpanNodes.h"

// The service stage: temperatures, bearing settlements, gradients and the
// live load.
namespace Girderdesk {

// Design lanes of a carriageway wide metres wide; each bound belongs to the
// upper row, 0 for no width, never more than 8.
int LanesCount(double wide);

// Fills the operation stage in place for the girders of allspans, the end
// diaphragm axes (a lane arrangement at each, on the deck width between the
// edge girders of girderAxes square to them) and middleDiaphragms middle
// diaphragms.
void createOperation(Spanwork::OperationJsonInterface& operation, const UIdata& UIdata, const Spans& allspans,
                     const std::vector<std::vector<Vertex>>& girderAxes, const AxisTexts& DHLAxisX,
                     const AxisTexts& DHLAxisY, std::size_t middleDiaphragms);

} // namespace Girderdesk
