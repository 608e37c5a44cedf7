#pragma once

#include <string>
#include <vector>

#include "girderdesk/drawing/Axes.h"

// The girder and diaphragm axes of a DXF drawing: the lightweight polylines
// of one layer, and the span lengths derived from them.
namespace Girderdesk {

// Reads the ASCII DXF file at the UTF-8 path anew and returns the vertices
// of every LWPOLYLINE of model space (the ENTITIES section less the entities
// of paper space, group 67 = 1) whose layer is Layername (UTF-8, compared as
// a whole text with the stripped layer value, ASCII letters in either case,
// full-width Latin letters and digits as the ASCII ones);
// block definitions are read only where an insert places them. A layer
// without polylines gives two empty lists. Groups inside application-defined
// groups (102) and extended data (1000 to 1071) are not the entity's. Texts
// are UTF-8 from release 2007 on; before it, UTF-8 where every non-ASCII
// text of the file is, else code page 936 where the header declares that or
// no code page; in any other, a name whose code page 936 bytes are one of
// the tool's layers is that layer. A name that does not decode is none the
// tool reads. A file that cannot be read, is not an ASCII DXF, holds a layer
// or block name the reader uses that does not decode and no line on the
// girder layer (or, where that is not asked for, on Layername), or is cut
// off (inside a polyline, or before the ENDSEC of ENTITIES) raises
// BuildError, and so does a drawing the axes of the layer cannot be read
// from faithfully: an INSERT of a block that draws a line on the layer at
// any depth (entities on layer 0 or BYBLOCK taking the insert's layer), a
// polyline of the layer with a bulge or an extrusion direction other than
// (0, 0, 1), any other entity that draws a line on the layer (POLYLINE,
// LINE, ARC, SPLINE, ELLIPSE, MLINE, XLINE, RAY). On the girder layer two
// consecutive vertices within 1 mm and a span over 100 m are refused too,
// and an empty layer while other layers hold lines names them. Polylines on
// a layer whose name only resembles Layername (nearAxisLayer, LayerNames.h)
// refuse it from the first of them. A build reads
// the drawing once for all its layers instead (Drawing).
AxisLists Getbasedata(const std::string& dxffile, const std::string& Layername);

// Per polyline, its segment lengths each rounded to three decimals. A
// segment longer than 10 km, or too long for a double, raises BuildError.
// layer only names the place in error messages.
std::vector<std::vector<double>> CalculateSpans(const AxisTexts& beamAxisX, const AxisTexts& beamAxisY,
                                                const std::string& layer = std::string());

// The sum of the rounded segment lengths of one polyline, in vertex order; 0
// below two vertices. where names the polyline in error messages (see
// polylinePlace).
double CalculateLength(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                       const std::string& where = std::string());

} // namespace Girderdesk
