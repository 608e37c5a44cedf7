#pragma once

#include <string>
#include <vector>

#include "girderdesk/drawing/Drawing.h"
#include "girderdesk/form/FormData.h"
#include "girderdesk/drawing/Axes.h"
#include "girderdesk/model/Section.h"
#include "girderdesk/model/SpanNodes.h"
#include "girderdesk/model/Stages.h"
#include "project/KQ4Model.h"
#include "project/KQ4Project.h"

// The whole grillage model of a prefabricated girder bridge, from the form and
// the axes of the drawing.
namespace Girderdesk {

// The form's section values as the section and rebar builders take them,
// with the storage pair of the construction row.
SectionInput sectionInput(const UIdata& UIdata);

// The model named after the project: general settings, materials, girders
// (the polylines of the girder layer, left to right) with their sections,
// nodes, segments, tendons and rebars, the end, middle and virtual
// diaphragms, the construction stages and the service stage. The virtual
// layers are read through readLayer. Raises BuildError for a form value or a
// drawing the model cannot be built from (girder axes that touch, run the
// other way, stand out of order or are drawn in pieces, a diaphragm that
// misses a girder, runs past an edge girder or on another diaphragm, an end
// diaphragm away from the supports: girderdesk/drawing/DrawingChecks.h); nothing is
// returned then.
Spanwork::KQ4Model createModel(const UIdata& UIdata, const Spans& allspans, const AxisTexts& beamAxisX,
                               const AxisTexts& beamAxisY, const AxisTexts& DHLAxisX, const AxisTexts& DHLAxisY,
                               const AxisTexts& ZHLAxisX, const AxisTexts& ZHLAxisY, const LayerReader& readLayer);
// The same, taking the virtual layers from the drawing read once.
Spanwork::KQ4Model createModel(const UIdata& UIdata, const Spans& allspans, const AxisTexts& beamAxisX,
                               const AxisTexts& beamAxisY, const AxisTexts& DHLAxisX, const AxisTexts& DHLAxisY,
                               const AxisTexts& ZHLAxisX, const AxisTexts& ZHLAxisY, const Drawing& drawing);

// The form's values the builders read whatever the drawing: the section
// outline, the number of virtual widths, every cell of the rebar, tendon,
// construction and operation tables. Raises the builders' BuildError; the
// run command checks them before it asks for the drawing.
void checkForm(const UIdata& UIdata);

// The layers of the drawing a build reads: the girders, the end and middle
// diaphragms and the virtual diaphragms of the form's widths.
std::vector<std::string> drawingLayers(const UIdata& UIdata);

// The project of the run command: the drawing at dxfPath read once, its
// girder, end-diaphragm and middle-diaphragm axes taken, the spans computed
// and the one model built and added. Polylines on a virtual layer the form
// has no width for (or on a layer whose name resembles one) are refused by
// the width's field. warnings names the lines on layers the build does not
// read that stand where a girder or a diaphragm would
// (girderdesk/drawing/StrayLines.h); they stop nothing.
Spanwork::KQ4Project buildProject(const UIdata& UIdata, const std::string& dxfPath, std::vector<std::string>& warnings);
Spanwork::KQ4Project buildProject(const UIdata& UIdata, const std::string& dxfPath);

} // namespace Girderdesk
