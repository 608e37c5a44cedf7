/*
 * Registers Python classes through pybind11, most of them as a default constructor plus entries
 * that publish C++ members. BeamGJ is the part with logic of its own, because Python can hold
 * references into its node list while calls reorder that list. setSection and setConstruction
 * therefore run inside lookingUp, which reports places shifted by a sort, and addSpecNode hands
 * back a reference made from a place in the list. Numbers for the node builders pass through
 * finite before they reach the component. Control ends in defineStructureModel, which builds on
 * the types registered here.
 */
#include "binding/Spanpy.h"

#include <cmath>

namespace spanpy {

using namespace Spanwork;

namespace {

// A script may change a node's position or name through a reference at any
// time, so every use of the node list makes the component check its node
// order afresh.
void nodesTouched(BeamGJ& beam) { beam.nodesEdited(); }

// Ties the node list to the callback that follows a change. The same list and callback are given
// to listMember for nodesInGJ below, so the two places have to stay in step; lookingUp takes its
// key from here and addSpecNode its references.
const MemberReach<BeamGJ, Node> beamNodes{&BeamGJ::nodesInGJ, nodesTouched};

// A look-up first sorts nodes that are out of order (also when it fails
// afterwards), which puts other nodes at the places of earlier references.
void lookingUp(const Self<BeamGJ>& self, const std::function<void()>& lookUp) {
    const std::string nodes = beamNodes.key();
    // Has to be worked out before the look-up: afterwards the nodes are in order and isNodeSorted
    // could no longer tell that places moved. placesWatched is asked first, so the order is not
    // tested when it answers false.
    const bool sorts = placesWatched(self.obj, nodes) && !self->isNodeSorted();
    try {
        lookUp();
    } catch (...) {
        // A failed look-up may have sorted the nodes as well, so the change is reported before the
        // error goes on to the script.
        if (sorts)
            placesChanged(self.obj, nodes);
        throw;
    }
    // With nodes lying as B, A, the look-up leaves them as A, B, and an earlier reference to place
    // 0 would find A where it meant B. placesChanged is told after the sort, and only if the nodes
    // were out of order beforehand.
    if (sorts)
        placesChanged(self.obj, nodes);
}

// A start, step or position for the node builders: one that is not finite
// adds nothing there, which a script would not notice.
double finite(double value, const char* name) {
    // Catches NaN and both infinities; zero and negative numbers pass. The ValueError carries the
    // argument's name and Python's own spelling of the value, as in "step must be a finite number,
    // not nan".
    if (!std::isfinite(value))
        throw py::value_error(std::string(name) + " must be a finite number, not " + utf8Of(py::repr(py::float_(value))));
    // Returned unchanged, so that the check can stand inside the argument list of the call it
    // protects.
    return value;
}

} // namespace

// Lines, components with their nodes and check data, and cables.
void defineStructureClasses(py::module_& m) {
    py::class_<Point> point(m, "Point");
    point.def(py::init<>());
    member(point, "X", &Point::X);
    member(point, "Y", &Point::Y);
    member(point, "Z", &Point::Z);
    member(point, "type", &Point::type);
    // May hold two parts split by a comma; arcFactors in binding/StructureModel.cpp takes them
    // apart when a component is added by line.
    member(point, "factor", &Point::factor);

    py::class_<Direct> direct(m, "Direct");
    direct.def(py::init<>());
    member(direct, "X", &Direct::X);
    member(direct, "Y", &Direct::Y);
    member(direct, "Z", &Direct::Z);

    py::class_<userCoord> coord(m, "userCoord");
    coord.def(py::init<>());
    member(coord, "origin", &userCoord::origin);
    member(coord, "xDir", &userCoord::xDir);
    member(coord, "yDir", &userCoord::yDir);
    member(coord, "name", &userCoord::name);
    member(coord, "plantZ", &userCoord::plantZ);

    py::class_<Polyline2D> line2D(m, "Polyline2D");
    line2D.def(py::init<>());
    member(line2D, "origin", &Polyline2D::origin);
    member(line2D, "XAxis", &Polyline2D::XAxis);
    member(line2D, "YAxis", &Polyline2D::YAxis);

    py::class_<Polyline3D> line3D(m, "Polyline3D");
    line3D.def(py::init<>());
    // The factor texts of this curve's points are gathered by arcFactors, together with those of
    // pl2D.Curve; those of vertCurve are not.
    member(line3D, "planeCurve", &Polyline3D::planeCurve);
    member(line3D, "vertCurve", &Polyline3D::vertCurve);

    py::class_<ControlPolyLine> line(m, "ControlPolyLine");
    line.def(py::init<>());
    line.def("addPoint", &ControlPolyLine::addPoint, py::arg("x"), py::arg("y"));
    line.def("addVPoint", &ControlPolyLine::addVPoint, py::arg("x"), py::arg("y"), py::arg("z"));
    line.def("addSpecPoint", &ControlPolyLine::addSpecPoint, py::arg("x"), py::arg("y"), py::arg("type"),
             py::arg("factor"));
    member(line, "typeID", &ControlPolyLine::typeID);
    member(line, "name", &ControlPolyLine::name);
    member(line, "pl2D", &ControlPolyLine::pl2D);
    member(line, "pl3D", &ControlPolyLine::pl3D);
    member(line, "vertices", &ControlPolyLine::vertices);
    member(line, "length", &ControlPolyLine::length);

    py::class_<GJInfor> info(m, "GJInfor");
    info.def(py::init<>());
    member(info, "name", &GJInfor::name);
    member(info, "checkType", &GJInfor::checkType);
    member(info, "GJTemplate", &GJInfor::GJTemplate);
    member(info, "weightFactor", &GJInfor::weightFactor);
    member(info, "loadAge", &GJInfor::loadAge);
    member(info, "calLength", &GJInfor::calLength);
    member(info, "beta", &GJInfor::beta);
    member(info, "referAxis", &GJInfor::referAxis);
    member(info, "bvertGj", &GJInfor::bvertGj);
    member(info, "bVertSection", &GJInfor::bVertSection);
    member(info, "bMirrorSection", &GJInfor::bMirrorSection);
    member(info, "bShowJJL", &GJInfor::bShowJJL);

    py::class_<LocationInfo> location(m, "LocationInfo");
    location.def(py::init<>());
    member(location, "controlLine", &LocationInfo::controlLine);
    member(location, "startPosition", &LocationInfo::startPosition);
    member(location, "endPosition", &LocationInfo::endPosition);

    py::class_<Node> node(m, "Node");
    node.def(py::init<>());
    member(node, "id", &Node::id);
    member(node, "strBeginDist", &Node::strBeginDist);
    member(node, "beginDist", &Node::beginDist);
    member(node, "bSpeNode", &Node::bSpeNode);
    member(node, "bStructBlock", &Node::bStructBlock);
    member(node, "StructNameLeft", &Node::StructNameLeft);
    member(node, "StructNameRight", &Node::StructNameRight);
    member(node, "specialName", &Node::specialName);
    member(node, "isOutLable", &Node::isOutLable);
    member(node, "bSpanLine", &Node::bSpanLine);
    member(node, "bXuanBiLine", &Node::bXuanBiLine);
    member(node, "isReduceMoment", &Node::isReduceMoment);
    member(node, "Section", &Node::Section);
    member(node, "suddenChangeSection", &Node::suddenChangeSection);
    member(node, "fitType", &Node::fitType);
    member(node, "constraintWidth", &Node::constraintWidth);
    member(node, "constraintPos", &Node::constraintPos);
    member(node, "subWeb", &Node::subWeb);
    member(node, "suddenChangeSubWeb", &Node::suddenChangeSubWeb);
    member(node, "addWeight", &Node::addWeight);
    member(node, "refAxis", &Node::refAxis);
    member(node, "originPt", &Node::originPt);
    member(node, "XAxis", &Node::XAxis);
    member(node, "YAxis", &Node::YAxis);
    member(node, "GJName", &Node::GJName);

    // These three have no default constructor of their own; py::init<>()
    // value-initialises them.
    py::class_<DeckCrack> crack(m, "DeckCrack");
    // Value-initialising sets plain numbers without an initialiser of their own to zero, so a
    // record freshly made by a script does not start with random contents.
    crack.def(py::init<>());
    member(crack, "startPosition", &DeckCrack::startPosition);
    // The string is what scripts have to write, and it follows the spelling of the C++ member, as
    // do initialVaule and isOutLable. Correcting it here alone would break scripts that use the
    // name.
    member(crack, "endPostion", &DeckCrack::endPostion);

    py::class_<StableFactorComposit> composit(m, "StableFactorComposit");
    composit.def(py::init<>());
    member(composit, "checkNode", &StableFactorComposit::checkNode);
    member(composit, "sideUnstableFactor", &StableFactorComposit::sideUnstableFactor);
    member(composit, "MyBuck", &StableFactorComposit::MyBuck);

    py::class_<StableFactorSteel> steel(m, "StableFactorSteel");
    steel.def(py::init<>());
    member(steel, "strName", &StableFactorSteel::strName);
    member(steel, "calLength", &StableFactorSteel::calLength);
    member(steel, "YRotFactor", &StableFactorSteel::YRotFactor);
    member(steel, "MyFactor", &StableFactorSteel::MyFactor);
    member(steel, "MyBuck", &StableFactorSteel::MyBuck);
    member(steel, "ZRotFactor", &StableFactorSteel::ZRotFactor);
    member(steel, "MzFactor", &StableFactorSteel::MzFactor);
    member(steel, "MzBuck", &StableFactorSteel::MzBuck);

    py::class_<ShearFactor> shear(m, "ShearFactor");
    shear.def(py::init<>());
    member(shear, "pos", &ShearFactor::pos);
    member(shear, "factor", &ShearFactor::factor);

    py::class_<BeamGJ> beam(m, "BeamGJ");
    beam.def(py::init<>());
    beam.def(py::init<const std::string&>(), py::arg("name"));
    // pybind11 turns default values into Python objects during registration, not at the call, and
    // decodes C++ strings as UTF-8. A default in another encoding would thus fail while the module
    // is being loaded.
    beam.def("setBaseData", &BeamGJ::setBaseData, py::arg("CheckType") = "",
             py::arg("GJTemplate") = string_to_utf8("常规空间钢梁"));
    // Node texts of digits only are node numbers.
    beam.def(
        "setSection",
        [](const Self<BeamGJ>& self, const std::string& node, const std::string& side,
           const std::string& sectionName) {
            // lookingUp is the outer call, so it also sees an error raised by withNumberTexts.
            // Only the node is passed as a number text; side and sectionName are left out.
            lookingUp(self, [&] {
                withNumberTexts([&] { self->setSection(node, side, sectionName); }, {numberText(node)});
            });
        },
        py::arg("node"), py::arg("side"), py::arg("sectionName"));
    beam.def(
        "addSpecNode",
        [](const Self<BeamGJ>& self, double position, const std::string& name) {
            // The position is checked while the arguments are evaluated, so a bad one raises
            // before addSpecNode has touched the component.
            const Node* node = self->addSpecNode(finite(position, "position"), name);
            // Without a node there is no place to refer to, and the subtraction below needs a
            // pointer that lies inside nodesInGJ.
            if (!node)
                return Ref<Node>{};
            // The distance from the start of the list is the node's place: a pointer to the third
            // node gives 2. data() is read after the call because adding a node may move the
            // vector's storage. The reference is built from the owner and this place, since a bare
            // address would go stale the next time the vector grows.
            return reference<Node>(self.obj,
                                   elementOf(beamNodes, static_cast<std::size_t>(node - self->nodesInGJ.data())));
        },
        py::arg("position"), py::arg("name"));
    beam.def(
        "addNodes",
        [](BeamGJ& self, double start, double step, int32_t count) {
            // Checked in a statement of its own because C++ leaves the order of evaluating call
            // arguments open. With both values bad, the error thus names start. count needs no
            // such check: pybind11 refuses floats and integers beyond 32 bits.
            finite(start, "start");
            self.addNodes(start, finite(step, "step"), count);
        },
        py::arg("start"), py::arg("step"), py::arg("count"));
    beam.def("setInfo", &BeamGJ::setInfo, py::arg("bvertGJ"), py::arg("bVertSection") = false,
             py::arg("bMirrorSection") = false);
    // The eight arguments bear the names of the StableFactorSteel members, in the same order, and
    // none has a default.
    beam.def("addStableFactor", &BeamGJ::addStableFactor, py::arg("strName"), py::arg("calLength"),
             py::arg("YRotFactor"), py::arg("MyFactor"), py::arg("MyBuck"), py::arg("ZRotFactor"), py::arg("MzFactor"),
             py::arg("MzBuck"));
    beam.def("getName", &BeamGJ::getName);
    beam.def("densify", [](BeamGJ& self, double step) { self.densify(finite(step, "step")); }, py::arg("step"));
    beam.def(
        "setConstruction",
        [](const Self<BeamGJ>& self, const std::string& startNode, const std::string& endNode,
           const std::string& blockName) {
            // Both node texts may be numbers and are passed as such; blockName is not. As in
            // setSection, finding the nodes can sort the list, hence the outer lookingUp.
            lookingUp(self, [&] {
                withNumberTexts([&] { self->setConstruction(startNode, endNode, blockName); },
                                {numberText(startNode), numberText(endNode)});
            });
        },
        py::arg("startNode"), py::arg("endNode"), py::arg("blockName"));
    member(beam, "id", &BeamGJ::id);
    member(beam, "beamInfo", &BeamGJ::beamInfo);
    member(beam, "lcInformation", &BeamGJ::lcInformation);
    // Bound with a callback, unlike the other members: a script that moves a node through this
    // list must make the component test its order again, or the next look-up could rely on an
    // order that no longer holds.
    listMember(beam, "nodesInGJ", &BeamGJ::nodesInGJ, nodesTouched);
    member(beam, "DeckCrackGroup", &BeamGJ::DeckCrackGroup);
    member(beam, "StableFactorGroupComposit", &BeamGJ::StableFactorGroupComposit);
    member(beam, "StableFactorGroupSteel", &BeamGJ::StableFactorGroupSteel);
    member(beam, "startAndEndShearLength", &BeamGJ::startAndEndShearLength);
    member(beam, "shearFactorGroup", &BeamGJ::shearFactorGroup);

    py::class_<CableGroup> cables(m, "CableGroup");
    cables.def(py::init<>());
    member(cables, "id", &CableGroup::id);
    member(cables, "name", &CableGroup::name);
    member(cables, "slopeNumberName", &CableGroup::slopeNumberName);
    member(cables, "cableNumber", &CableGroup::cableNumber);
    member(cables, "isSubGroup", &CableGroup::isSubGroup);
    member(cables, "mainGroupName", &CableGroup::mainGroupName);
    member(cables, "leftNumberMode", &CableGroup::leftNumberMode);
    member(cables, "leftNumber", &CableGroup::leftNumber);
    member(cables, "rightNumberMode", &CableGroup::rightNumberMode);
    member(cables, "rightNumber", &CableGroup::rightNumber);
    member(cables, "leftAnchorPos", &CableGroup::leftAnchorPos);
    member(cables, "rightAnchorPos", &CableGroup::rightAnchorPos);
    member(cables, "isDrawLeft", &CableGroup::isDrawLeft);
    member(cables, "materialName", &CableGroup::materialName);
    member(cables, "area", &CableGroup::area);
    member(cables, "areaMap", &CableGroup::areaMap);
    member(cables, "singleSlopCable", &CableGroup::singleSlopCable);

    py::class_<MainCable2D> cable2D(m, "MainCable2D");
    cable2D.def(py::init<>());
    member(cable2D, "id", &MainCable2D::id);
    member(cable2D, "name", &MainCable2D::name);
    member(cable2D, "material", &MainCable2D::material);
    member(cable2D, "controlH", &MainCable2D::controlH);
    member(cable2D, "fixPointNumber", &MainCable2D::fixPointNumber);
    member(cable2D, "dArea", &MainCable2D::dArea);
    member(cable2D, "weightFactor", &MainCable2D::weightFactor);
    member(cable2D, "lcInformation", &MainCable2D::lcInformation);
    member(cable2D, "nodeInCable", &MainCable2D::nodeInCable);

    // Scripts make these for addMainCable3D in binding/StructureModel.cpp, which takes a whole
    // list of them.
    py::class_<CableNode> cableNode(m, "CableNode");
    cableNode.def(py::init<>());
    member(cableNode, "X", &CableNode::X);
    member(cableNode, "Y", &CableNode::Y);
    member(cableNode, "Z", &CableNode::Z);
    member(cableNode, "specialName", &CableNode::specialName);
    member(cableNode, "isSaddle", &CableNode::isSaddle);
    member(cableNode, "initialVaule", &CableNode::initialVaule);
    member(cableNode, "clampWeight", &CableNode::clampWeight);

    py::class_<MainCable3D> cable3D(m, "MainCable3D");
    cable3D.def(py::init<>());
    member(cable3D, "id", &MainCable3D::id);
    member(cable3D, "name", &MainCable3D::name);
    member(cable3D, "lcInformation", &MainCable3D::lcInformation);
    member(cable3D, "cableLine", &MainCable3D::cableLine);
    member(cable3D, "material", &MainCable3D::material);
    member(cable3D, "strArea", &MainCable3D::strArea);
    member(cable3D, "isAutoLine", &MainCable3D::isAutoLine);
    member(cable3D, "weightFactor", &MainCable3D::weightFactor);
    member(cable3D, "dipNode", &MainCable3D::dipNode);
    member(cable3D, "dipCoordZ", &MainCable3D::dipCoordZ);
    member(cable3D, "initialState", &MainCable3D::initialState);

    // Stays last: the list type and the model's functions registered there use BeamGJ,
    // ControlPolyLine, Point and CableNode, and pybind11 looks up BeamGJ when it builds the list
    // type.
    defineStructureModel(m);
}

} // namespace spanpy
