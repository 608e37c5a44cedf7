#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis/ConstructionJsonInterface.h"
#include "girderdesk/drawing/Drawing.h"
#include "girderdesk/form/FormData.h"
#include "girderdesk/drawing/Axes.h"
#include "girderdesk/model/SpanNodes.h"

// The construction sequence of a prefabricated girder bridge.
namespace Girderdesk {

// The axes of a drawing layer by its name; production takes them from the
// drawing the run has read once.
using LayerReader = std::function<AxisLists(const std::string& layer)>;

// Raises BuildError for more than 26 virtual-diaphragm widths.
void checkVirtualWidths(std::size_t w);

// The layer of the virtual diaphragms of width number l (from 0), lettered A
// to Z.
// Raises BuildError beyond the 26 letters.
std::string virtualLayer(std::size_t l);

// Appends the construction stages, in their order, for the girders of
// allspans, endDiaphragms and middleDiaphragms diaphragm polylines and the
// virtual layers of every width of XNHLD (read through readLayer).
void createStages(std::vector<Spanwork::ConstructionJsonInterface>& stages, const UIdata& UIdata,
                  const Spans& allspans, std::size_t endDiaphragms, std::size_t middleDiaphragms,
                  const LayerReader& readLayer);
void createStages(std::vector<Spanwork::ConstructionJsonInterface>& stages, const UIdata& UIdata,
                  const Spans& allspans, std::size_t endDiaphragms, std::size_t middleDiaphragms,
                  const Drawing& drawing);

// The reader of the layers of a drawing read once.
LayerReader layersOf(const Drawing& drawing);

} // namespace Girderdesk
