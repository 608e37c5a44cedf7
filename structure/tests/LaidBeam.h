#pragma once

// Components for the tests of BeamGJ, laid as the model builder lays them.

#include <string>

#include "structure/BeamGJ.h"
#include "structure/BridgeModel.h"

// A component on a straight line of the length: end nodes "L" at 0 and "R"
// at the length, and that length as its beamLength.
inline Spanwork::BeamGJ laidBeam(double length, const std::string& name = "G1")
{
    Spanwork::ControlPolyLine line;
    line.type = "2D";
    line.addPoint(0, 0);
    line.addPoint(length, 0);
    Spanwork::BridgeModel model;
    return *model.addBeamByLine(name, line, "0", "L");
}

// An ordinary node at a position, with a position text.
inline Spanwork::Node nodeAt(double position, const std::string& text = "")
{
    Spanwork::Node node;
    node.beginDist = position;
    node.strBeginDist = text;
    return node;
}
