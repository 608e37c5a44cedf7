/*
 * Builds up the lists that make up a bridge model and passes them to and from JSON. The add
 * functions assemble an item locally, link it to its control line by name where it has one, and
 * append it last. Those that return a pointer point into the list itself, so the next growth of
 * that list can invalidate it. Generated names come from the list size, so they must be made
 * before the item is appended.
 */
#include "structure/BridgeModel.h"

#include "core/Fields.h"
#include "core/Format.h"
#include "core/Text.h"

namespace Spanwork {

namespace {

// Generated names count the list before the call, plus one.
template <class T>
std::string nextName(const char* format_, const std::vector<T>& list)
{
    // With three items the next number is 4. Removing an item lowers the count, so a later name
    // can repeat one still in use.
    return format(format_, list.size() + 1);
}

// The pointer is good only until the same list grows again; finish with one item before adding the
// next, or look it up afresh.
template <class T>
T* appended(std::vector<T>& list, T item)
{
    list.push_back(std::move(item));
    return &list.back();
}

ControlPolyLine typedLine(const std::string& name, const char* type)
{
    ControlPolyLine line;
    line.name = name;
    line.type = type;
    return line;
}

// The list is passed only to number the name; the caller does the appending. The number modes keep
// the defaults of CableGroup.
CableGroup slopeCableGroup(const std::vector<CableGroup>& groups, std::string leftNumber, std::string rightNumber,
                           int32_t cableNumber)
{
    CableGroup group;
    group.name = nextName("索%d", groups);
    group.leftNumber = std::move(leftNumber);
    group.rightNumber = std::move(rightNumber);
    group.cableNumber = cableNumber;
    return group;
}

// Takes the arm by value and returns it, so a caller can set the name first and append the
// finished arm in one step. Nodes go in in the order of the pairs.
RigidArm withNodes(RigidArm arm, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    for (const auto& pair : pairs)
        arm.addNode(pair.first, pair.second);
    return arm;
}

} // namespace

// The line is appended without any curve points; the caller adds them through the returned
// pointer.
ControlPolyLine* BridgeModel::addControlLine2D(const std::string& name, const std::string& workPlane)
{
    ControlPolyLine line = typedLine(name, "2D");
    line.pl2D.workPlane = workPlane;
    return appended(controlLines, std::move(line));
}

ControlPolyLine* BridgeModel::addControlLine3D(const std::string& name)
{
    return appended(controlLines, typedLine(name, "3D"));
}

ControlPolyLine* BridgeModel::addControlLinePoints(const std::string& name)
{
    return appended(controlLines, typedLine(name, "points"));
}

// Makes a component with two special nodes, "L" at the start and "R" at the end, joined by one
// block. The line is a private copy used for its name and length and is not added to controlLines,
// so a line of that name has to be in the model for the reference to lead anywhere. The two
// position texts are stored as given and do not shorten the length taken here.
BeamGJ* BridgeModel::addBeamByLine(const std::string& name, ControlPolyLine line, const std::string& startPosition,
                                   const std::string& endPosition)
{
    BeamGJ beam(name);
    beam.lcInformation.controlLine = line.name;
    beam.lcInformation.startPosition = startPosition;
    beam.lcInformation.endPosition = endPosition;

    // Accepted while the length is still 0 only for a "0"-like start.
    Node start;
    start.beginDist = 0.0;
    start.setSpecialName("L");
    start.bStructBlock = true;
    // A block is named on the right of its first node and on the left of its last, so "S0" here
    // and on the end node describes a single block over the whole component.
    start.StructNameRight = "S0";
    beam.addNode(start);

    // Appended directly: the acceptance rules would refuse its placeholder
    // position, so its owner name stays empty.
    Node end;
    end.strBeginDist = "L";
    end.beginDist = -1.0;
    end.setSpecialName("R");
    end.bStructBlock = true;
    end.StructNameLeft = "S0";
    beam.nodesInGJ.push_back(end);

    const double length = line.GetLength();
    // back() is the end node whether or not the start node was accepted. This edit in place needs
    // no nodesEdited(), because the component's look-up record starts empty again when it is
    // carried into beamGJGroup.
    beam.nodesInGJ.back().beginDist = length;
    beam.beamLength = length;
    return appended(beamGJGroup, std::move(beam));
}

void BridgeModel::addBeam(const BeamGJ& beam) { beamGJGroup.push_back(beam); }

// The model keeps a copy and the passed object is destroyed on return, so raw pointers to it must
// not be used afterwards. Null adds nothing.
void BridgeModel::addBeam(std::unique_ptr<BeamGJ> beam)
{
    if (beam)
        beamGJGroup.push_back(*beam);
}

// The caller keeps ownership; later changes to its object do not reach the copy in the model,
// which has the same id.
void BridgeModel::addComponent(const BeamGJ* beam)
{
    if (beam)
        beamGJGroup.push_back(*beam);
}

// With duplicate names the first in the list is returned. The pointer allows editing in place and
// is subject to the same limit as those from the add functions.
BeamGJ* BridgeModel::getBeam(const std::string& name)
{
    const SameText same(name);
    for (BeamGJ& beam : beamGJGroup)
        if (same(beam.getName()))
            return &beam;
    return nullptr;
}

// Both counts must be nonzero, as they are divisors below.
void BridgeModel::addCapPile(Point center, double capThick, double sideAlong, double sideAcross, double pileD,
                             double pileLength, double countAlong, double countAcross)
{
    Foundation found;
    found.type = "承台桩基础";
    found.name = nextName("基础%d", founds);
    found.foundationCenter = std::move(center);
    found.pileCapFoundation.setValue(capThick, sideAlong, sideAcross);
    // Each spacing is the side divided by the count, less the pile diameter: a side of 12 with 3
    // piles of diameter 1.5 gives 12 / 3 - 1.5 = 2.5. The division uses the count as passed,
    // before its conversion to an integer.
    found.pileCapFoundation.pileRank.setValue(truncToInt32(countAlong), sideAlong / countAlong - pileD,
                                              truncToInt32(countAcross), sideAcross / countAcross - pileD);
    found.pileFoundation.designedD = pileD;
    found.pileFoundation.length = pileLength;
    founds.push_back(std::move(found));
}

// Adds two items, a control line through both points and a cable that refers to it. The sag is
// stored twice, as text in the second point's factor and as a number in controlH, so a later
// change must update both.
MainCable2D* BridgeModel::addMainCable2D(Point first, Point second, double sag, int32_t fixPointNumber,
                                         int32_t /*reserved*/)
{
    second.type = "悬链线";
    second.factor = formatFixed(sag, 6);

    ControlPolyLine line;
    line.type = "2D";
    line.name = nextName("轴线%d", controlLines);
    line.pl2D.workPlane = "立面工作面";
    line.pl2D.Curve.push_back(std::move(first));
    line.pl2D.Curve.push_back(std::move(second));
    // Copied, not moved, because the name is still needed for the cable below.
    controlLines.push_back(line);

    MainCable2D cable;
    cable.controlH = sag;
    cable.fixPointNumber = fixPointNumber;
    cable.lcInformation.controlLine = line.name;
    return appended(mainCables2D, std::move(cable));
}

// Each node gives one vertex of the new line and one entry of cableLine at the same index, so the
// two lists match in length and order. An empty input still adds a line and a cable.
MainCable3D* BridgeModel::addMainCable3D(std::vector<CableNode> nodes)
{
    ControlPolyLine line;
    MainCable3D cable;
    line.type = "points";
    line.name = nextName("轴线%d", controlLines);
    cable.name = nextName("空间缆%d", mainCables3D);
    for (CableNode& node : nodes) {
        // The coordinates are read before the node is moved from; the order of these two
        // statements matters.
        line.vertices.emplace_back(node.X, node.Y, node.Z);
        cable.cableLine.push_back(std::move(node));
    }
    // Has to come before the line is moved into the list, which would leave its name unspecified.
    cable.lcInformation.controlLine = line.name;
    controlLines.push_back(std::move(line));
    return appended(mainCables3D, std::move(cable));
}

// Returns a copy, so edits do not reach the model. The loop runs on after a match, so the last of
// several equal names wins, unlike getBeam; with no match the result is a default cable, not an
// error.
MainCable3D BridgeModel::FindMainCable3DByName(const std::string& name) const
{
    MainCable3D found;
    const SameText same(name);
    for (const MainCable3D& cable : mainCables3D)
        if (same(cable.name))
            found = cable;
    return found;
}

void BridgeModel::addSlopeCableGroupByNumber(std::string leftNumber, std::string rightNumber, int32_t cableNumber)
{
    cableGroups.push_back(slopeCableGroup(cableGroups, std::move(leftNumber), std::move(rightNumber), cableNumber));
}

void BridgeModel::addSlopeCableGroupByBeamName(std::string leftNumber, std::string rightNumber, int32_t cableNumber)
{
    CableGroup group = slopeCableGroup(cableGroups, std::move(leftNumber), std::move(rightNumber), cableNumber);
    // Both modes are set so that the two texts are taken as beam segment names; this is the only
    // difference from addSlopeCableGroupByNumber.
    group.leftNumberMode = "梁节名称法";
    group.rightNumberMode = "梁节名称法";
    cableGroups.push_back(std::move(group));
}

void BridgeModel::addWebRodGroupByNumber(std::string leftNumber, std::string rightNumber, int32_t groupNumber,
                                         int32_t nSegment)
{
    WebRodGroup group;
    group.name = nextName("腹杆组%d", webRods);
    group.leftNumber = std::move(leftNumber);
    group.rightNumber = std::move(rightNumber);
    // The group number gets a fixed prefix: 3 becomes "g1-3".
    group.number = "g1-" + std::to_string(groupNumber);
    group.nSegment = nSegment;
    webRods.push_back(std::move(group));
}

// The arm keeps the default name of RigidArm; the overload below sets one.
void BridgeModel::addRigidArm(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    rigidArmGroup.push_back(withNodes(RigidArm(), pairs));
}

void BridgeModel::addRigidArm(const std::vector<std::pair<std::string, std::string>>& pairs, std::string name)
{
    RigidArm arm;
    arm.name = std::move(name);
    rigidArmGroup.push_back(withNodes(std::move(arm), pairs));
}

void BridgeModel::addRib(const MRib& rib) { stiffeningRibTable.push_back(rib); }

// Despite its name this leaves the model unchanged. It hands the caller a named system to
// complete, which enters the list only through the overload below.
std::unique_ptr<userCoord> BridgeModel::addUserCoord(const std::string& name)
{
    auto coord = std::make_unique<userCoord>();
    coord->name = name;
    return coord;
}

// Stores a copy and lets the original go; null is ignored.
void BridgeModel::addUserCoord(std::unique_ptr<userCoord> coord)
{
    if (coord)
        userCoordSystems.push_back(*coord);
}

template <class IO>
void fields(IO& io, FieldRef<IO, BridgeModel>& model)
{
    // Required all the same; only the rib table is looked up with a check.
    const ListRead list{Presence::Unchecked, NonArray::Empty, ListMode::Replace};
    // Components and cables come back with their control line as a name only; nothing here checks
    // that such a line exists. Pointers into these lists should be dropped before a read, since it
    // replaces the contents.
    io.list("userCoordSystems", model.userCoordSystems, list);
    io.list("controlLines", model.controlLines, list);
    io.list("beamGJGroup", model.beamGJGroup, list);
    io.list("cableGroups", model.cableGroups, list);
    io.list("mainCables3D", model.mainCables3D, list);
    io.list("mainCables2D", model.mainCables2D, list);
    io.list("founds", model.founds, list);
    io.list("webRods", model.webRods, list);
    io.list("rigidArmGroup", model.rigidArmGroup, list);
    io.list("stiffeningRibTable", model.stiffeningRibTable,
            ListRead{Presence::Checked, NonArray::Empty, ListMode::Replace});
}

void to_json(json& j, const BridgeModel& model) { writeFields(j, model); }

void from_json(const json& j, BridgeModel& model) { readFields(j, model); }

} // namespace Spanwork
