/*
 * Registers the remaining data records and then BridgeModel, the object that scripts fill with
 * them. The records are plain: a default constructor, member entries and here and there an add
 * method. The model's add functions are mostly lambdas that settle who owns what. Those that
 * create an element return a reference made from the model, one of its lists and the new element's
 * pointer, while addBeam passes on a copy of the script's object. addBeamByLine also gathers
 * number texts with arcFactors before the model reads the line.
 */
#include "binding/Spanpy.h"

#include <memory>

namespace spanpy {

using namespace Spanwork;

namespace {

using BeamList = std::vector<BeamGJ>;

// Items of a VectorBeamGJ are references into the list, not copies; it
// compares as the list of them.
void defineBeamList(py::module_& m) {
    // BeamGJ has to be registered by now, which defineStructureClasses sees to. bind_vector looks
    // the item type up and, if it finds none, makes the list type local to this module. The call
    // below then adds further methods to the class it returns.
    auto list = py::bind_vector<BeamList>(m, "VectorBeamGJ");
    listTypeMethods(list);
}

// The factor texts of a line's points, each with its radius and flag parts.
std::vector<NumberText> arcFactors(const ControlPolyLine& line) {
    std::vector<NumberText> factors;
    // Walks the 2D curve and then the plane curve of the 3D line; an empty one adds nothing, so
    // the line's kind need not be tested. The list holds pointers to avoid copying the curves, and
    // it compiles only while both curves have the same type.
    for (const auto* points : {&line.pl2D.Curve, &line.pl3D.planeCurve})
        for (const Point& point : *points) {
            const std::size_t comma = point.factor.find(',');
            // A text without a comma goes in as a single number. Otherwise the whole text is kept
            // together with its two parts: "500,1" gives the parts "500" and "1". Only the first
            // comma splits, so "500,1,2" gives "500" and "1,2", and "500," leaves an empty second
            // part.
            if (comma == std::string::npos)
                factors.push_back(numberText(point.factor));
            else
                factors.push_back({point.factor, {point.factor.substr(0, comma), point.factor.substr(comma + 1)}});
        }
    // Holds one entry for each point of the two curves, in their order; equal texts are not
    // merged.
    return factors;
}

} // namespace

// Foundations, geology, drill holes, web rods, rigid arms, ribs and the model.
void defineStructureModel(py::module_& m) {
    py::class_<PileRankFactor> rank(m, "PileRankFactor");
    // Without this entry pybind11 would refuse to create the object from Python. The same holds
    // for the other records below, which scripts make empty and then fill member by member.
    rank.def(py::init<>());
    member(rank, "alongBeamNumber", &PileRankFactor::alongBeamNumber);
    member(rank, "distAlongBeam", &PileRankFactor::distAlongBeam);
    member(rank, "FaceBeamNumber", &PileRankFactor::FaceBeamNumber);
    member(rank, "distFaceBeam", &PileRankFactor::distFaceBeam);

    py::class_<PileCap> cap(m, "PileCap");
    cap.def(py::init<>());
    member(cap, "capType", &PileCap::capType);
    member(cap, "capMaterial", &PileCap::capMaterial);
    member(cap, "capThick", &PileCap::capThick);
    member(cap, "capSideByBridge", &PileCap::capSideByBridge);
    member(cap, "capSideFaceBridge", &PileCap::capSideFaceBridge);
    member(cap, "isArrangInRank", &PileCap::isArrangInRank);
    member(cap, "pileRank", &PileCap::pileRank);
    member(cap, "pileGroupInfo", &PileCap::pileGroupInfo);
    member(cap, "rebarMaterial", &PileCap::rebarMaterial);
    member(cap, "rebarByBridgeD", &PileCap::rebarByBridgeD);
    member(cap, "rebarByBridgeH", &PileCap::rebarByBridgeH);
    member(cap, "rebarByBridgeN", &PileCap::rebarByBridgeN);
    member(cap, "rebarFaceBridgeD", &PileCap::rebarFaceBridgeD);
    member(cap, "rebarFaceBridgeH", &PileCap::rebarFaceBridgeH);
    member(cap, "rebarFaceBridgeN", &PileCap::rebarFaceBridgeN);

    py::class_<Pile> pile(m, "Pile");
    pile.def(py::init<>());
    member(pile, "pileType", &Pile::pileType);
    member(pile, "pileMaterial", &Pile::pileMaterial);
    member(pile, "designedD", &Pile::designedD);
    member(pile, "length", &Pile::length);
    member(pile, "rebarMaterial", &Pile::rebarMaterial);
    member(pile, "rebarDistToPileSide", &Pile::rebarDistToPileSide);
    member(pile, "rebarD", &Pile::rebarD);
    member(pile, "rebarLength", &Pile::rebarLength);
    member(pile, "rebarNumber", &Pile::rebarNumber);
    member(pile, "leastCenterDist", &Pile::leastCenterDist);
    member(pile, "isCalByMMethod", &Pile::isCalByMMethod);
    member(pile, "MmethodAccurate", &Pile::MmethodAccurate);
    member(pile, "bendStiffReduction", &Pile::bendStiffReduction);
    member(pile, "calLengthAlongBeam", &Pile::calLengthAlongBeam);
    member(pile, "calLengthFaceBeam", &Pile::calLengthFaceBeam);
    member(pile, "CalLengthOfPile", &Pile::CalLengthOfPile);
    member(pile, "clearBottonFactor", &Pile::clearBottonFactor);
    member(pile, "tipDragProportion", &Pile::tipDragProportion);
    member(pile, "CalSectionPos", &Pile::CalSectionPos);
    member(pile, "hooping_type", &Pile::hooping_type);
    member(pile, "hooping_diam", &Pile::hooping_diam);
    member(pile, "hooping_dist", &Pile::hooping_dist);
    member(pile, "hooping_length", &Pile::hooping_length);

    py::class_<CubicExtended> cubic(m, "CubicExtended");
    cubic.def(py::init<>());
    member(cubic, "material", &CubicExtended::material);
    member(cubic, "type", &CubicExtended::type);
    member(cubic, "sideByBridge", &CubicExtended::sideByBridge);
    member(cubic, "sideFaceBridge", &CubicExtended::sideFaceBridge);

    py::class_<UShapeExtended> ushape(m, "UShapeExtended");
    ushape.def(py::init<>());
    member(ushape, "material", &UShapeExtended::material);
    member(ushape, "type", &UShapeExtended::type);
    member(ushape, "dAlfa", &UShapeExtended::dAlfa);
    member(ushape, "dFrontLength", &UShapeExtended::dFrontLength);
    member(ushape, "dFrontWidth", &UShapeExtended::dFrontWidth);
    member(ushape, "dLeftLength", &UShapeExtended::dLeftLength);
    member(ushape, "dRightLength", &UShapeExtended::dRightLength);
    member(ushape, "dSideWidth", &UShapeExtended::dSideWidth);
    member(ushape, "strExPandInfo", &UShapeExtended::strExPandInfo);

    py::class_<WashAndGeo> wag(m, "WashAndGeo");
    wag.def(py::init<>());
    member(wag, "fdnTopElev", &WashAndGeo::fdnTopElev);
    member(wag, "groundElev", &WashAndGeo::groundElev);
    member(wag, "localElev", &WashAndGeo::localElev);
    member(wag, "drillID", &WashAndGeo::drillID);

    py::class_<Foundation> found(m, "Foundation");
    found.def(py::init<>());
    member(found, "name", &Foundation::name);
    // Bound without a callback, so setting it leaves the pile, cap, cubic and U-shaped parts below
    // as they are. These are separate members and can be reached whatever the type is.
    member(found, "type", &Foundation::type);
    member(found, "dbeta", &Foundation::dbeta);
    member(found, "foundationCenter", &Foundation::foundationCenter);
    member(found, "pileFoundation", &Foundation::pileFoundation);
    member(found, "pileCapFoundation", &Foundation::pileCapFoundation);
    member(found, "cubicExtendedFoundation", &Foundation::cubicExtendedFoundation);
    member(found, "uExtendedFoundation", &Foundation::uExtendedFoundation);
    member(found, "wag", &Foundation::wag);

    py::class_<TranSoil> soil(m, "TranSoil");
    soil.def(py::init<>());
    member(soil, "m_szName", &TranSoil::m_szName);
    member(soil, "m_bNotRock", &TranSoil::m_bNotRock);
    member(soil, "m_dFao", &TranSoil::m_dFao);
    member(soil, "m_dMu", &TranSoil::m_dMu);
    member(soil, "E1_coef", &TranSoil::E1_coef);
    member(soil, "m_bDank", &TranSoil::m_bDank);
    member(soil, "m_dK1", &TranSoil::m_dK1);
    member(soil, "m_dK2", &TranSoil::m_dK2);
    member(soil, "m_dK2_2", &TranSoil::m_dK2_2);
    member(soil, "m_dGama", &TranSoil::m_dGama);
    member(soil, "m_dGamaSat", &TranSoil::m_dGamaSat);
    member(soil, "m_bEsorArr", &TranSoil::m_bEsorArr);
    member(soil, "m_dEs", &TranSoil::m_dEs);
    member(soil, "m_Esi", &TranSoil::m_Esi);
    member(soil, "m_Pi", &TranSoil::m_Pi);
    member(soil, "m_dm", &TranSoil::m_dm);
    member(soil, "m_dmo", &TranSoil::m_dmo);
    member(soil, "m_dFai", &TranSoil::m_dFai);
    member(soil, "m_dQik", &TranSoil::m_dQik);
    member(soil, "m_dQrX", &TranSoil::m_dQrX);
    member(soil, "m_dFp", &TranSoil::m_dFp);
    member(soil, "m_dQrk1", &TranSoil::m_dQrk1);
    member(soil, "m_dQrk2", &TranSoil::m_dQrk2);
    member(soil, "m_dAi", &TranSoil::m_dAi);
    member(soil, "m_dAr", &TranSoil::m_dAr);
    member(soil, "m_strHatch", &TranSoil::m_strHatch);
    member(soil, "m_color", &TranSoil::m_color);

    py::class_<TranRock> rock(m, "TranRock");
    rock.def(py::init<>());
    member(rock, "m_szName", &TranRock::m_szName);
    member(rock, "m_bNotRock", &TranRock::m_bNotRock);
    member(rock, "m_dFao", &TranRock::m_dFao);
    member(rock, "m_dMu", &TranRock::m_dMu);
    member(rock, "E1_coef", &TranRock::E1_coef);
    member(rock, "E2_coef", &TranRock::E2_coef);
    member(rock, "m_dFrk", &TranRock::m_dFrk);
    member(rock, "m_dC0", &TranRock::m_dC0);
    member(rock, "m_dC1", &TranRock::m_dC1);
    member(rock, "m_dC2", &TranRock::m_dC2);
    member(rock, "m_bWZZS", &TranRock::m_bWZZS);
    member(rock, "m_strHatch", &TranRock::m_strHatch);
    member(rock, "m_color", &TranRock::m_color);

    py::class_<TranGeology> geology(m, "TranGeology");
    geology.def(py::init<>());
    // pybind11 matches these names to the C++ parameters by position and checks only their number.
    // Two swapped names would compile and send values to the wrong parameters. The order is not
    // that of the TranSoil members: Fao is tenth here but third there. All sixteen arguments are
    // required, so keywords are the clearer way to call it.
    geology.def("addVecSoil", &TranGeology::addVecSoil, py::arg("name"), py::arg("Gama"), py::arg("GamaSat"),
                py::arg("bDank"), py::arg("Es"), py::arg("m"), py::arg("mo"), py::arg("Fai"), py::arg("Qik"),
                py::arg("Fao"), py::arg("K1"), py::arg("K2"), py::arg("K2_2"), py::arg("QrX"), py::arg("Mu"),
                py::arg("color"));
    // Takes nine arguments, again matched by position. TranRock members without an argument here,
    // such as E2_coef and m_strHatch, are reached through the record itself.
    geology.def("addVecRock", &TranGeology::addVecRock, py::arg("name"), py::arg("Fao"), py::arg("Frk"), py::arg("C0"),
                py::arg("C1"), py::arg("C2"), py::arg("bWZZS"), py::arg("Mu"), py::arg("color"));
    member(geology, "m_vecSoil", &TranGeology::m_vecSoil);
    member(geology, "m_vecRock", &TranGeology::m_vecRock);

    py::class_<TranDrillHole_SoilRock> layer(m, "TranDrillHole_SoilRock");
    layer.def(py::init<>());
    member(layer, "m_strName", &TranDrillHole_SoilRock::m_strName);
    member(layer, "m_dH", &TranDrillHole_SoilRock::m_dH);

    py::class_<One_DrillHole> hole(m, "One_DrillHole");
    hole.def(py::init<>());
    // Takes the name and thickness directly, so a script need not build a TranDrillHole_SoilRock
    // first.
    hole.def("addSoilRock", &One_DrillHole::addSoilRock, py::arg("name"), py::arg("thickness"));
    member(hole, "m_szName", &One_DrillHole::m_szName);
    member(hole, "m_dElev_Top", &One_DrillHole::m_dElev_Top);
    member(hole, "m_WaterElev", &One_DrillHole::m_WaterElev);
    member(hole, "m_vecSoilRock", &One_DrillHole::m_vecSoilRock);

    py::class_<TranDrillHole> holes(m, "TranDrillHole");
    holes.def(py::init<>());
    // The new record belongs to the script.
    holes.def("addDrillHole", &TranDrillHole::addDrillHole, py::arg("name"), py::arg("topElevation"),
              py::arg("waterElevation"));
    // Spancore takes over what it is given: hand it a copy, the script keeps its own.
    holes.def(
        "addPdrillHole",
        [](TranDrillHole& self, const One_DrillHole& hole) {
            // The copy is made at the moment of the call. If the script later sets m_dElev_Top on
            // its own hole, the one handed over keeps the old value.
            self.addPdrillHole(std::make_unique<One_DrillHole>(hole));
        },
        py::arg("drillHole"));
    member(holes, "m_vecDrillHole", &TranDrillHole::m_vecDrillHole);

    py::class_<SectionDef> sectionDef(m, "SectionDef");
    sectionDef.def(py::init<>());
    member(sectionDef, "webRodNumber", &SectionDef::webRodNumber);
    member(sectionDef, "NodePos", &SectionDef::NodePos);
    member(sectionDef, "SectionName", &SectionDef::SectionName);
    member(sectionDef, "beta", &SectionDef::beta);
    member(sectionDef, "installStage", &SectionDef::installStage);

    py::class_<WebRodGroup> rods(m, "WebRodGroup");
    rods.def(py::init<>());
    member(rods, "id", &WebRodGroup::id);
    member(rods, "name", &WebRodGroup::name);
    member(rods, "number", &WebRodGroup::number);
    // The left and right number members have the same names as in CableGroup, but no common base
    // class is declared to pybind11. Python sees two unrelated types, and a member added to one
    // has to be bound for the other separately.
    member(rods, "leftNumberMode", &WebRodGroup::leftNumberMode);
    member(rods, "leftNumber", &WebRodGroup::leftNumber);
    member(rods, "rightNumberMode", &WebRodGroup::rightNumberMode);
    member(rods, "rightNumber", &WebRodGroup::rightNumber);
    member(rods, "sectionDefGroup", &WebRodGroup::sectionDefGroup);
    member(rods, "checkType", &WebRodGroup::checkType);
    member(rods, "GJTemplate", &WebRodGroup::GJTemplate);
    member(rods, "weightFactor", &WebRodGroup::weightFactor);
    member(rods, "stableFactorGroup", &WebRodGroup::stableFactorGroup);
    member(rods, "nSegment", &WebRodGroup::nSegment);
    member(rods, "RigidArmlength", &WebRodGroup::RigidArmlength);

    py::class_<RigidArm> arm(m, "RigidArm");
    arm.def(py::init<>());
    member(arm, "id", &RigidArm::id);
    member(arm, "name", &RigidArm::name);
    member(arm, "nodeGroup", &RigidArm::nodeGroup);

    py::class_<MRib> rib(m, "MRib");
    rib.def(py::init<>());
    rib.def("addData", &MRib::addData, py::arg("title"), py::arg("type"), py::arg("hs"), py::arg("ts"), py::arg("bs0"),
            py::arg("ts0"), py::arg("bBDWY"));
    // The C++ name is overloaded, so a plain member pointer would be ambiguous. overload_cast
    // picks the version taking one string, and only that one is published under this name.
    rib.def("addParameters", py::overload_cast<const std::string&>(&MRib::addParameters), py::arg("exp"));
    rib.def("addParam", &MRib::addParam, py::arg("v"));
    member(rib, "m_bSymetric", &MRib::m_bSymetric);
    member(rib, "m_bLeftDir", &MRib::m_bLeftDir);
    member(rib, "m_locateType", &MRib::m_locateType);
    member(rib, "m_dthick", &MRib::m_dthick);
    member(rib, "m_strTitle", &MRib::m_strTitle);
    member(rib, "m_bBDWY", &MRib::m_bBDWY);
    member(rib, "m_Parameters", &MRib::m_Parameters);
    member(rib, "m_hs", &MRib::m_hs);
    member(rib, "m_ts", &MRib::m_ts);
    member(rib, "m_bs0", &MRib::m_bs0);
    member(rib, "m_ts0", &MRib::m_ts0);
    member(rib, "m_nType", &MRib::m_nType);
    member(rib, "m_strThick", &MRib::m_strThick);

    defineBeamList(m);

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    py::class_<BridgeModel> model(m, "BridgeModel");
    model.def(py::init<>());
    model.def(
        "addControlLine2D",
        [](const Self<BridgeModel>& self, const std::string& name, const std::string& workPlane) {
            // Self brings the Python object along with the C++ one, so elementReference receives
            // the owner, the list and the pointer to the new line. The list named here must be the
            // one the add function puts the line in.
            return elementReference(self, &BridgeModel::controlLines, self->addControlLine2D(name, workPlane));
        },
        py::arg("name") = "", py::arg("workPlane") = "F");
    model.def(
        "addControlLine3D",
        [](const Self<BridgeModel>& self, const std::string& name) {
            return elementReference(self, &BridgeModel::controlLines, self->addControlLine3D(name));
        },
        py::arg("name"));
    model.def(
        "addControlLinePoints",
        [](const Self<BridgeModel>& self, const std::string& name) {
            // 2D lines, 3D lines and lines of points share the one list controlLines, so a script
            // finds the three kinds side by side there. Only addControlLine2D can be called
            // without arguments.
            return elementReference(self, &BridgeModel::controlLines, self->addControlLinePoints(name));
        },
        py::arg("name"));
    // The line's length reads the radius and flag of its arcs from their factors.
    model.def(
        "addBeamByLine",
        [](const Self<BridgeModel>& self, const std::string& name, const ControlPolyLine& line,
           const std::string& startPosition, const std::string& endPosition) {
            // Declared outside the lambda because the pointer is carried out through the capture;
            // what withNumberTexts itself returns is not used.
            BeamGJ* beam = nullptr;
            // arcFactors is an argument of this call, so the factor texts are collected before the
            // component is created. startPosition and endPosition are not among the texts passed
            // along.
            withNumberTexts([&] { beam = self->addBeamByLine(name, line, startPosition, endPosition); },
                            arcFactors(line));
            return elementReference(self, &BridgeModel::beamGJGroup, beam);
        },
        py::arg("name"), py::arg("line"), py::arg("startPosition"), py::arg("endPosition"));
    model.def(
        "addMainCable2D",
        [](const Self<BridgeModel>& self, Point first, Point second, double sag, int32_t fixPointNumber,
           int32_t reserved) {
            // Both points are taken by value, so the call works on copies and the script's own
            // points stay independent. reserved has no default and is passed on unchanged.
            return elementReference(self, &BridgeModel::mainCables2D,
                                    self->addMainCable2D(first, second, sag, fixPointNumber, reserved));
        },
        py::arg("first"), py::arg("second"), py::arg("sag"), py::arg("fixPointNumber"), py::arg("reserved"));
    model.def(
        "addMainCable3D",
        [](const Self<BridgeModel>& self, std::vector<CableNode> nodes) {
            // The vector belongs to this call alone, so it can be moved on without a second copy,
            // and the list the script passed in is not emptied by it.
            return elementReference(self, &BridgeModel::mainCables3D, self->addMainCable3D(std::move(nodes)));
        },
        py::arg("nodes"));
    // Spancore takes the component over: hand it a copy.
    model.def(
        "addBeam", [](BridgeModel& self, const BeamGJ& beam) { self.addBeam(std::make_unique<BeamGJ>(beam)); },
        py::arg("beam"));
    // A reference parameter refuses None, which the pointer would let through.
    model.def(
        "addComponent", [](BridgeModel& self, const BeamGJ& beam) { self.addComponent(&beam); }, py::arg("beam"));
    model.def("addRib", &BridgeModel::addRib, py::arg("rib"));
    // Both versions share one Python name and pybind11 chooses by the arguments: a call without
    // name takes this one, a call with a name, even an empty one, the next. Pairs come as a list
    // of two strings each, such as [("a", "b"), ("c", "d")]; an item with three strings is refused
    // with a TypeError.
    model.def("addRigidArm", py::overload_cast<const Pairs&>(&BridgeModel::addRigidArm), py::arg("pairs"));
    model.def("addRigidArm", py::overload_cast<const Pairs&, std::string>(&BridgeModel::addRigidArm), py::arg("pairs"),
              py::arg("name"));
    // The lists below include those the add functions refer into, so an element returned by
    // addBeamByLine is also found in beamGJGroup. For userCoordSystems, cableGroups, founds and
    // webRods no add function of that name is bound above, so scripts work on these members
    // directly.
    member(model, "userCoordSystems", &BridgeModel::userCoordSystems);
    member(model, "controlLines", &BridgeModel::controlLines);
    member(model, "beamGJGroup", &BridgeModel::beamGJGroup);
    member(model, "cableGroups", &BridgeModel::cableGroups);
    member(model, "mainCables2D", &BridgeModel::mainCables2D);
    member(model, "mainCables3D", &BridgeModel::mainCables3D);
    member(model, "founds", &BridgeModel::founds);
    member(model, "webRods", &BridgeModel::webRods);
    member(model, "rigidArmGroup", &BridgeModel::rigidArmGroup);
    member(model, "stiffeningRibTable", &BridgeModel::stiffeningRibTable);
}

} // namespace spanpy
