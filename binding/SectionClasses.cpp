/*
 * Binds the cross-section model into the script module: the parts a section is drawn from, the
 * small records that describe it, and Kq4Section, which collects them. Ownership is what varies
 * between its methods. Factories return a new part that belongs to the script, addSection, addLine
 * and addIsotherm store a copy of the part they are given, and three methods that create something
 * inside the section return a reference resolved again at each use. defineSectionClasses registers
 * the text list and base data first, then parts, records and the section.
 */
#include "binding/Spanpy.h"

#include <memory>

namespace spanpy {

namespace {

using Texts = std::vector<std::string>;

// The parts have no base class in the module; each shows the common members
// of its Spancore base as its own.
template <class Part>
void baseMembers(py::class_<Part>& cls) {
    // The cast turns a pointer to a BaseSectionData member into one whose class is Part. Left as
    // it is, the pointer would name BaseSectionData, a class scripts don't have, and a lookup of
    // the owner by that type would fail. The cast also pins the type: if strTitle stopped being a
    // std::string, this line would no longer compile.
    member(cls, "strTitle", static_cast<std::string Part::*>(&BaseSectionData::strTitle));
    member(cls, "bEmpty", static_cast<bool Part::*>(&BaseSectionData::bEmpty));
    member(cls, "regionType", static_cast<std::string Part::*>(&BaseSectionData::regionType));
    member(cls, "sectionFlag", static_cast<std::string Part::*>(&BaseSectionData::sectionFlag));
}

// An isotherm is held by pointer in the section's line list: its reference
// lasts while the section still holds that very part.
Ref<RegionSection> lineReference(const Self<Kq4Section>& self, RegionSection* region) {
    // Weak, so that a script holding the reference does not keep a removed line alive. A bare
    // address would not do: once the part is freed, a new one may get the same address and be
    // taken for it, while an expired weak pointer locks to null.
    std::weak_ptr<BaseSectionData> part;
    // Finds the shared pointer that belongs to the raw pointer the section returned. If no entry
    // matches, part stays empty and the first lookup, made by makeReference before it returns,
    // throws the index error.
    for (const auto& held : self->pLineTable)
        if (held.get() == region)
            part = held;
    // Captures only the weak pointer, and gets the section from owner at each call, because the
    // section may itself be an element that has moved since.
    const auto locate = [part](py::handle owner) -> void* {
        const auto& lines = py::cast<Kq4Section&>(owner).pLineTable;
        const auto held = part.lock();
        // Searches by identity, so the line is still found after others were added, removed or
        // reordered around it. With the part second of three lines the loop stops at 1 and passes
        // the check. Once it is removed, the loop runs to 2 in a list of 2, and checkIndex throws.
        // A null held never matches, so it runs to the end in the same way.
        std::size_t index = 0;
        while (index < lines.size() && (!held || lines[index] != held))
            ++index;
        checkIndex(index, lines.size());
        // The table stores base pointers. The downcast holds because the entry was matched against
        // a RegionSection pointer when the reference was made. The raw pointer outlives held,
        // since the table still owns the part.
        return static_cast<RegionSection*>(held.get());
    };
    // The key uses the part's address where a list element would use its index, so the reference
    // keeps its equality and hash when the line changes position. The step is not marked as an
    // element, so no ListWatch is set and sorting the table does not make it stale. The table's
    // own key still comes first, so a change reported for the table also reaches watched lists
    // read through this line.
    return reference<RegionSection>(self.obj, {locate, memberKey(&Kq4Section::pLineTable) + partKey(region)});
}

void defineParts(py::module_& m) {
    // The four parts from here to SteelPlateSection each call baseMembers. ScriptSection does not,
    // so scripts see no title or section flag on it.
    py::class_<StandardSection> standard(m, "StandardSection");
    standard.def(py::init<>());
    baseMembers(standard);
    member(standard, "strName", &StandardSection::strName);
    member(standard, "alfa", &StandardSection::alfa);
    member(standard, "strKind", &StandardSection::strKind);
    member(standard, "strType", &StandardSection::strType);
    member(standard, "strCX", &StandardSection::strCX);
    member(standard, "strCY", &StandardSection::strCY);

    py::class_<ShapeSection> shape(m, "ShapeSection");
    shape.def(py::init<>());
    shape.def(py::init<const std::string&, double, double>(), py::arg("type"), py::arg("x"), py::arg("y"));
    // Every argument has a default, so a call may name just the ones it needs. Those left out are
    // still passed on with the values written here; the method can't tell them from values the
    // script gave.
    shape.def("setData", &ShapeSection::setData, py::arg("strType") = "", py::arg("CX") = 0.0,
              py::arg("CY") = 0.0, py::arg("sectionFlag") = "", py::arg("bEmpty") = false);
    shape.def("addParam", &ShapeSection::addParam, py::arg("ptrType") = "", py::arg("ptrValue") = 0.0,
              py::arg("ptrName") = "");
    baseMembers(shape);
    member(shape, "strType", &ShapeSection::strType);
    member(shape, "alfa", &ShapeSection::alfa);
    member(shape, "strDJType", &ShapeSection::strDJType);
    member(shape, "dDJRadius", &ShapeSection::dDJRadius);
    member(shape, "strCX", &ShapeSection::strCX);
    member(shape, "strCY", &ShapeSection::strCY);
    member(shape, "paramValuetable", &ShapeSection::paramValuetable);

    py::class_<RegionSection> region(m, "RegionSection");
    region.def(py::init<>());
    // The two overloads are told apart by argument type: two texts come here, two numbers go to
    // the next one. Mixing them, as in addPoint("H", 2.0), matches neither and raises TypeError,
    // so a number beside an expression has to be written as text.
    region.def("addPoint", py::overload_cast<const std::string&, const std::string&>(&RegionSection::addPoint),
               py::arg("xExpr"), py::arg("yExpr"));
    region.def("addPoint", py::overload_cast<double, double>(&RegionSection::addPoint), py::arg("x"), py::arg("y"));
    region.def("addLinePoint", &RegionSection::addLinePoint, py::arg("x"), py::arg("y"));
    region.def("setData", &RegionSection::setData, py::arg("flag"), py::arg("empty"));
    // These keywords mix names with and without the m_ prefix, and the four-text addIsotherm of
    // Kq4Section uses the same set. Keep the two alike, or scripts that pass the values by name
    // work with only one of them.
    region.def("setIsothermData", &RegionSection::setIsothermData, py::arg("addTMode") = "",
               py::arg("m_addT") = "", py::arg("m_downTMode") = "", py::arg("m_downT") = "");
    baseMembers(region);
    member(region, "bClose", &RegionSection::bClose);
    member(region, "coordValuetable", &RegionSection::coordValuetable);
    member(region, "isIsotherm", &RegionSection::isIsotherm);
    member(region, "addTMode", &RegionSection::addTMode);
    member(region, "m_addT", &RegionSection::m_addT);
    member(region, "m_downTMode", &RegionSection::m_downTMode);
    member(region, "m_downT", &RegionSection::m_downT);

    py::class_<SteelPlateSection> plate(m, "SteelPlateSection");
    plate.def(py::init<>());
    // The two filled constructors differ in count and in the second argument: four values with a
    // section flag second, or three with the integer layout type second. SteelPlateSection("t", 1,
    // "e") can therefore only be the shorter one.
    plate.def(py::init<const std::string&, const std::string&, int, const std::string&>(), py::arg("title"),
              py::arg("sectionFlag"), py::arg("layoutType"), py::arg("strExp"));
    plate.def(py::init<const std::string&, int, const std::string&>(), py::arg("title"), py::arg("layoutType"),
              py::arg("strExp"));
    // This keyword is spelt LayoutType, while the constructors and the member use layoutType.
    // Keywords are case-sensitive, so a script that passes it by name has to use the spelling of
    // the call it makes.
    plate.def("addData", &SteelPlateSection::addData, py::arg("strTitle") = "", py::arg("sectionFlag") = "",
              py::arg("LayoutType") = 0, py::arg("strExp") = "", py::arg("startFixed") = 0,
              py::arg("endFixed") = 0, py::arg("m_WebLongRibChlN") = 0, py::arg("m_bStableReductionFactor1") = 0);
    plate.def("addPoint", &SteelPlateSection::addPoint, py::arg("x"), py::arg("y"));
    using Text = const std::string&;
    // overload_cast has to repeat the parameter list exactly: the first text is taken by value and
    // the other six by const reference. Writing Text for all seven would select no overload and
    // fail to compile.
    plate.def("addRib", py::overload_cast<std::string, Text, Text, Text, Text, Text, Text>(&SteelPlateSection::addRib),
              py::arg("pos"), py::arg("direct"), py::arg("distArray"), py::arg("layoutStyle"), py::arg("title"),
              py::arg("layoutDir"), py::arg("startValue"));
    baseMembers(plate);
    member(plate, "m_Points", &SteelPlateSection::m_Points);
    member(plate, "m_strThick", &SteelPlateSection::m_strThick);
    member(plate, "m_strTemplate", &SteelPlateSection::m_strTemplate);
    member(plate, "m_bMirror", &SteelPlateSection::m_bMirror);
    member(plate, "m_bRigid", &SteelPlateSection::m_bRigid);
    member(plate, "rigidType", &SteelPlateSection::rigidType);
    member(plate, "startFixed", &SteelPlateSection::startFixed);
    member(plate, "endFixed", &SteelPlateSection::endFixed);
    member(plate, "layoutType", &SteelPlateSection::layoutType);
    member(plate, "stableReductionFactor", &SteelPlateSection::stableReductionFactor);
    member(plate, "numberOfLongRib", &SteelPlateSection::numberOfLongRib);
    member(plate, "plateType", &SteelPlateSection::plateType);
    member(plate, "m_veCRibGroupData", &SteelPlateSection::m_veCRibGroupData);

    py::class_<ScriptSection> script(m, "ScriptSection");
    script.def(py::init<>());
    script.def("addScriptSection",
               py::overload_cast<const std::string&, const Texts&>(&ScriptSection::addScriptSection), py::arg("script"),
               py::arg("names"));
}

void defineRecords(py::module_& m) {
    // The records in this function are made empty and filled through their members, except where a
    // constructor or a setter with arguments is bound as well. ConstructionJoint,
    // TorsionResistance and FiberboardReinforce have such a setter, ParamData has such a
    // constructor.
    py::class_<CableAnchor> anchor(m, "CableAnchor");
    anchor.def(py::init<>());
    member(anchor, "strTitle", &CableAnchor::strTitle);
    member(anchor, "posX", &CableAnchor::posX);
    member(anchor, "posY", &CableAnchor::posY);
    member(anchor, "vertCalMethod", &CableAnchor::vertCalMethod);

    py::class_<SupportPosition> support(m, "SupportPosition");
    support.def(py::init<>());
    member(support, "strTitle", &SupportPosition::strTitle);
    member(support, "posX", &SupportPosition::posX);
    member(support, "posY", &SupportPosition::posY);

    py::class_<StressCalPoint> stress(m, "StressCalPoint");
    stress.def(py::init<>());
    member(stress, "strTitle", &StressCalPoint::strTitle);
    member(stress, "applySection", &StressCalPoint::applySection);
    member(stress, "posX", &StressCalPoint::posX);
    member(stress, "posY", &StressCalPoint::posY);
    member(stress, "bCalMain", &StressCalPoint::bCalMain);
    member(stress, "bAutoCalcShear", &StressCalPoint::bAutoCalcShear);

    py::class_<TendonRelLine> tendon(m, "TendonRelLine");
    tendon.def(py::init<>());
    member(tendon, "strTitle", &TendonRelLine::strTitle);
    member(tendon, "strType", &TendonRelLine::strType);
    member(tendon, "posX", &TendonRelLine::posX);
    member(tendon, "posY", &TendonRelLine::posY);
    member(tendon, "strAngle", &TendonRelLine::strAngle);

    py::class_<ValidCalWidth> width(m, "ValidCalWidth");
    width.def(py::init<>());
    member(width, "strTitle", &ValidCalWidth::strTitle);
    member(width, "controlLineType", &ValidCalWidth::controlLineType);
    member(width, "strX", &ValidCalWidth::strX);
    member(width, "strBX", &ValidCalWidth::strBX);
    member(width, "posType", &ValidCalWidth::posType);
    member(width, "boxW", &ValidCalWidth::boxW);
    member(width, "boxBW", &ValidCalWidth::boxBW);
    member(width, "ltW", &ValidCalWidth::ltW);
    member(width, "rtW", &ValidCalWidth::rtW);
    member(width, "lbW", &ValidCalWidth::lbW);
    member(width, "rbW", &ValidCalWidth::rbW);
    member(width, "applyPart", &ValidCalWidth::applyPart);
    member(width, "strBH", &ValidCalWidth::strBH);
    member(width, "strHH", &ValidCalWidth::strHH);
    member(width, "strHF", &ValidCalWidth::strHF);
    member(width, "bIn", &ValidCalWidth::bIn);

    py::class_<ParamPoint> point(m, "ParamPoint");
    point.def(py::init<>());
    member(point, "x", &ParamPoint::x);
    member(point, "y", &ParamPoint::y);
    member(point, "strX", &ParamPoint::strX);
    member(point, "strType", &ParamPoint::strType);
    member(point, "strFunction", &ParamPoint::strFunction);

    py::class_<ParamData> param(m, "ParamData");
    param.def(py::init<>());
    // The remark may be left out: ParamData("H", 2.0) passes an empty one. The value may not, so a
    // call with just a name matches neither constructor and raises TypeError.
    param.def(py::init<const std::string&, double, const std::string&>(), py::arg("name"), py::arg("dValue"),
              py::arg("remark") = "");
    // Two arguments select this overload and five the next. Neither has defaults, so three or four
    // arguments raise TypeError.
    param.def("addControlPoint", py::overload_cast<double, double>(&ParamData::addControlPoint), py::arg("x"),
              py::arg("y"));
    param.def("addControlPoint",
              py::overload_cast<double, double, const std::string&, const std::string&, const std::string&>(
                  &ParamData::addControlPoint),
              py::arg("x"), py::arg("y"), py::arg("strX"), py::arg("strType"), py::arg("strFunction"));
    member(param, "strTitle", &ParamData::strTitle);
    member(param, "strRemark", &ParamData::strRemark);
    member(param, "defaultValue", &ParamData::defaultValue);
    member(param, "dScale", &ParamData::dScale);
    member(param, "strDimType", &ParamData::strDimType);
    member(param, "startPt", &ParamData::startPt);
    member(param, "endPt", &ParamData::endPt);
    member(param, "controlPointTable", &ParamData::controlPointTable);
    member(param, "leftLinkage", &ParamData::leftLinkage);
    member(param, "strLeftSection", &ParamData::strLeftSection);
    member(param, "strLeftRegion", &ParamData::strLeftRegion);
    member(param, "leftPtIndex", &ParamData::leftPtIndex);
    member(param, "rightLinkage", &ParamData::rightLinkage);
    member(param, "strRightSection", &ParamData::strRightSection);
    member(param, "strRightRegion", &ParamData::strRightRegion);
    member(param, "rightPtIndex", &ParamData::rightPtIndex);
    member(param, "dOffset", &ParamData::dOffset);

    py::class_<ConstructionJoint> joint(m, "ConstructionJoint");
    joint.def(py::init<>());
    // The title is not among the arguments and is set through strTitle. Kq4Section.addSGF takes
    // the same four keywords in the same order.
    joint.def("setData", &ConstructionJoint::setData, py::arg("bToLeft"), py::arg("subSectionName"), py::arg("strPos"),
              py::arg("applySection"));
    joint.def(
        "writeToFile",
        [](const ConstructionJoint& self, const FilePath& path) {
            // The write is passed as a callback so that it runs inside withFileErrors, which also
            // receives the path as the script gave it, while writeToFile gets only its bytes.
            withFileErrors([&] { self.writeToFile(path.bytes); }, path);
        },
        py::arg("path"));
    member(joint, "strTitle", &ConstructionJoint::strTitle);
    member(joint, "applySection", &ConstructionJoint::applySection);
    member(joint, "bToLeft", &ConstructionJoint::bToLeft);
    member(joint, "subSectionName", &ConstructionJoint::subSectionName);
    member(joint, "strPos", &ConstructionJoint::strPos);

    py::class_<CorrugatedSteelWeb> web(m, "CorrugatedSteelWeb");
    web.def(py::init<>());
    member(web, "bValid", &CorrugatedSteelWeb::bValid);
    member(web, "m_b0", &CorrugatedSteelWeb::m_b0);
    member(web, "m_h0", &CorrugatedSteelWeb::m_h0);
    member(web, "m_t3", &CorrugatedSteelWeb::m_t3);
    member(web, "m_t4", &CorrugatedSteelWeb::m_t4);
    member(web, "m_tw", &CorrugatedSteelWeb::m_tw);
    member(web, "m_hw", &CorrugatedSteelWeb::m_hw);
    member(web, "m_aw", &CorrugatedSteelWeb::m_aw);
    member(web, "m_bw", &CorrugatedSteelWeb::m_bw);
    member(web, "m_cw", &CorrugatedSteelWeb::m_cw);
    member(web, "m_dw", &CorrugatedSteelWeb::m_dw);
    member(web, "m_num", &CorrugatedSteelWeb::m_num);
    member(web, "m_MatInfo", &CorrugatedSteelWeb::m_MatInfo);

    py::class_<TranSectionPropertyValue> property(m, "TranSectionPropertyValue");
    property.def(py::init<>());
    member(property, "strSectionTitle", &TranSectionPropertyValue::strSectionTitle);
    member(property, "propertyValues", &TranSectionPropertyValue::propertyValues);

    py::class_<TorsionResistance> torsion(m, "TorsionResistance");
    torsion.def(py::init<>());
    // The thirteen arguments follow the order of the members below except that bot has no
    // argument, so a script reaches bot only through the member. Kq4Section.addKJCalcInfo repeats
    // this list, and a change to one should be weighed for the other.
    torsion.def("addData", &TorsionResistance::addData, py::arg("strType"), py::arg("height"), py::arg("width"),
                py::arg("top"), py::arg("web"), py::arg("coreWidth"), py::arg("coreHeight"), py::arg("stirrupMat"),
                py::arg("zjMat"), py::arg("stirrupD"), py::arg("stirrupDist"), py::arg("zjd"), py::arg("zjcount"));
    member(torsion, "strType", &TorsionResistance::strType);
    member(torsion, "height", &TorsionResistance::height);
    member(torsion, "width", &TorsionResistance::width);
    member(torsion, "top", &TorsionResistance::top);
    member(torsion, "bot", &TorsionResistance::bot);
    member(torsion, "web", &TorsionResistance::web);
    member(torsion, "coreWidth", &TorsionResistance::coreWidth);
    member(torsion, "coreHeight", &TorsionResistance::coreHeight);
    member(torsion, "stirrupMat", &TorsionResistance::stirrupMat);
    member(torsion, "zjMat", &TorsionResistance::zjMat);
    member(torsion, "stirrupD", &TorsionResistance::stirrupD);
    member(torsion, "stirrupDist", &TorsionResistance::stirrupDist);
    member(torsion, "zjd", &TorsionResistance::zjd);
    member(torsion, "zjcount", &TorsionResistance::zjcount);

    py::class_<SteelPlateReinforce> steel(m, "SteelPlateReinforce");
    steel.def(py::init<>());
    member(steel, "strType", &SteelPlateReinforce::strType);
    member(steel, "thickness", &SteelPlateReinforce::thickness);
    member(steel, "width", &SteelPlateReinforce::width);
    member(steel, "angle", &SteelPlateReinforce::angle);
    member(steel, "count", &SteelPlateReinforce::count);
    member(steel, "dist", &SteelPlateReinforce::dist);
    member(steel, "beginPos", &SteelPlateReinforce::beginPos);
    member(steel, "endPos", &SteelPlateReinforce::endPos);
    member(steel, "mat", &SteelPlateReinforce::mat);

    py::class_<FiberboardReinforce> fibre(m, "FiberboardReinforce");
    fibre.def(py::init<>());
    // mat is not among the twelve arguments and is set through the member. The last four, from
    // count to endPos, also close the argument list of Kq4Section.addGBJiaGu.
    fibre.def("addData", &FiberboardReinforce::addData, py::arg("strFlag"), py::arg("thickness"), py::arg("width"),
              py::arg("angle"), py::arg("layer"), py::arg("topLayeringWidth"), py::arg("botLayeringWidth"),
              py::arg("topToEdgeDist"), py::arg("count"), py::arg("dist"), py::arg("beginPos"), py::arg("endPos"));
    member(fibre, "strFlag", &FiberboardReinforce::strFlag);
    member(fibre, "thickness", &FiberboardReinforce::thickness);
    member(fibre, "width", &FiberboardReinforce::width);
    member(fibre, "angle", &FiberboardReinforce::angle);
    member(fibre, "layer", &FiberboardReinforce::layer);
    member(fibre, "topLayeringWidth", &FiberboardReinforce::topLayeringWidth);
    member(fibre, "botLayeringWidth", &FiberboardReinforce::botLayeringWidth);
    member(fibre, "topToEdgeDist", &FiberboardReinforce::topToEdgeDist);
    member(fibre, "count", &FiberboardReinforce::count);
    member(fibre, "dist", &FiberboardReinforce::dist);
    member(fibre, "beginPos", &FiberboardReinforce::beginPos);
    member(fibre, "endPos", &FiberboardReinforce::endPos);
    member(fibre, "mat", &FiberboardReinforce::mat);

    py::class_<PasteBendingSection> bending(m, "PasteBendingSection");
    bending.def(py::init<>());
    member(bending, "strFlag", &PasteBendingSection::strFlag);
    member(bending, "thickness", &PasteBendingSection::thickness);
    member(bending, "width", &PasteBendingSection::width);
    member(bending, "verticalPos", &PasteBendingSection::verticalPos);
    member(bending, "beginPos", &PasteBendingSection::beginPos);
    member(bending, "endPos", &PasteBendingSection::endPos);
    member(bending, "id", &PasteBendingSection::id);

    py::class_<TranSubSectionInfo> sub(m, "TranSubSectionInfo");
    sub.def(py::init<>());
    member(sub, "strSectionFlag", &TranSubSectionInfo::strSectionFlag);
    member(sub, "strMat", &TranSubSectionInfo::strMat);
    member(sub, "structureOrder", &TranSubSectionInfo::structureOrder);
    member(sub, "effectiveWidthMode", &TranSubSectionInfo::effectiveWidthMode);
    member(sub, "effectiveWidthType", &TranSubSectionInfo::effectiveWidthType);
    member(sub, "nDefaultNumber", &TranSubSectionInfo::nDefaultNumber);
    member(sub, "atmoLength", &TranSubSectionInfo::atmoLength);
    member(sub, "reinforceSection", &TranSubSectionInfo::reinforceSection);
    member(sub, "matAge", &TranSubSectionInfo::matAge);

    using Spanwork::BoxSectionParm;
    // Made empty, filled member by member and then passed to creatBoxSection(parm). Attribute
    // names are case-sensitive, and d and dD are separate members.
    py::class_<BoxSectionParm> box(m, "BoxSectionParm");
    box.def(py::init<>());
    member(box, "H", &BoxSectionParm::H);
    member(box, "B", &BoxSectionParm::B);
    member(box, "L", &BoxSectionParm::L);
    member(box, "tt", &BoxSectionParm::tt);
    member(box, "bt", &BoxSectionParm::bt);
    member(box, "zf", &BoxSectionParm::zf);
    member(box, "bf", &BoxSectionParm::bf);
    member(box, "xf", &BoxSectionParm::xf);
    member(box, "kf", &BoxSectionParm::kf);
    member(box, "pl", &BoxSectionParm::pl);
    member(box, "dD", &BoxSectionParm::dD);
    member(box, "dG", &BoxSectionParm::dG);
    member(box, "d", &BoxSectionParm::d);
    member(box, "n", &BoxSectionParm::n);
    member(box, "c", &BoxSectionParm::c);
    member(box, "x", &BoxSectionParm::x);
    member(box, "y", &BoxSectionParm::y);
    member(box, "u", &BoxSectionParm::u);
    member(box, "v", &BoxSectionParm::v);
    member(box, "dR", &BoxSectionParm::dR);
    member(box, "yR", &BoxSectionParm::yR);
}

void defineSection(py::module_& m) {
    using Text = const std::string&;
    // With this policy Python deletes the returned object when its last script reference goes. It
    // fits only methods that give up the pointer they return: on one whose result the section also
    // keeps, the part would be deleted twice.
    const auto own = py::return_value_policy::take_ownership;

    py::class_<Kq4Section> sec(m, "Kq4Section");
    sec.def(py::init<>());
    sec.def(py::init<const std::string&>(), py::arg("title"));
    sec.def("setTitle", &Kq4Section::setTitle, py::arg("title"));
    sec.def("addTemMode", &Kq4Section::addTemMode, py::arg("name"));
    sec.def("setGradientCInfo", &Kq4Section::setGradientCInfo, py::arg("label"), py::arg("value"));
    sec.def("addStandardSection", &Kq4Section::addStandardSection, py::arg("strKind"), py::arg("strType"), py::arg("x"),
            py::arg("y"), py::arg("sectionFlag"), py::arg("angle"));
    // Factories: the new part is the script's own, and reaches the section
    // only when the script hands it over.
    sec.def("addShapeSection", &Kq4Section::addShapeSection, own, py::arg("shapeType"), py::arg("x"), py::arg("y"),
            py::arg("sectionFlag"), py::arg("bEmpty"),
            "Returns a new ShapeSection that the section has not kept: fill it, then pass it to addSection, which "
            "stores a copy.");
    sec.def("addRegionSection", &Kq4Section::addRegionSection, own, py::arg("sectionFlag"), py::arg("bEmpty"),
            "Returns a new RegionSection that the section has not kept: add its points, then pass it to addSection, "
            "which stores a copy.");
    // No overload of this name has defaults, so the argument count alone decides: eleven here,
    // fifteen for the next one and eight for the last. Giving any argument a default could make
    // two of them accept the same call.
    sec.def("addFixDimInfo",
            py::overload_cast<Text, Text, double, Text, bool, Text, int, bool, Text, int, double>(
                &Kq4Section::addFixDimInfo),
            py::arg("strTitle"), py::arg("strRemark"), py::arg("defaultValue"), py::arg("strDimType"),
            py::arg("leftLinkage"), py::arg("strLeftRegion"), py::arg("leftPtIndex"), py::arg("rightLinkage"),
            py::arg("strRightRegion"), py::arg("rightPtIndex"), py::arg("dOffset"));
    // The eleven arguments of the first form followed by two points, x1, y1 and x2, y2. Five
    // doubles stand in a row at the end, so a slip in their order raises no error.
    sec.def("addFixDimInfo",
            py::overload_cast<Text, Text, double, Text, bool, Text, int, bool, Text, int, double, double, double,
                              double, double>(&Kq4Section::addFixDimInfo),
            py::arg("strTitle"), py::arg("strRemark"), py::arg("defaultValue"), py::arg("strDimType"),
            py::arg("leftLinkage"), py::arg("strLeftRegion"), py::arg("leftPtIndex"), py::arg("rightLinkage"),
            py::arg("strRightRegion"), py::arg("rightPtIndex"), py::arg("dOffset"), py::arg("x1"), py::arg("y1"),
            py::arg("x2"), py::arg("y2"));
    // The short form keeps the first four arguments and goes straight to the two points, with no
    // linkage, region, index or offset.
    sec.def("addFixDimInfo",
            py::overload_cast<Text, Text, double, Text, double, double, double, double>(&Kq4Section::addFixDimInfo),
            py::arg("strTitle"), py::arg("strRemark"), py::arg("defaultValue"), py::arg("strDimType"), py::arg("x1"),
            py::arg("y1"), py::arg("x2"), py::arg("y2"));
    sec.def("addParamData", &Kq4Section::addParamData, py::arg("data"));
    sec.def(
        "createAndAddParam",
        [](const Self<Kq4Section>& self, Text title, double value, Text remark) {
            // Returns a reference into paramDataTable instead of a pointer, because a later call
            // may grow the table and move its elements. The script can keep the result of one
            // call, add more parameters and still reach the first. The lambda takes Self because
            // the reference needs the section's script object as its owner, which it also keeps
            // alive.
            return elementReference(self, &Kq4Section::paramDataTable, self->createAndAddParam(title, value, remark));
        },
        py::arg("strTitle") = "", py::arg("defaultValue") = 0.0, py::arg("strRemark") = "");
    sec.def("addConstParam", &Kq4Section::addConstParam, py::arg("strTitle") = "", py::arg("defaultValue") = 0.0,
            py::arg("strRemark") = "");
    sec.def("addSteelBoxSection", &Kq4Section::addSteelBoxSection, own, py::arg("title"), py::arg("sectionFlag"),
            py::arg("layoutType"), py::arg("strThick"), py::arg("plateType"), py::arg("startFixed"),
            py::arg("endFixed"), py::arg("numberOfLongRib"), py::arg("stableReductionFactor"),
            "Returns a new SteelPlateSection that the section has not kept: add its points, then pass it to "
            "addSection, which stores a copy.");
    sec.def("addSupportPosition", &Kq4Section::addSupportPosition, py::arg("title"), py::arg("posX"), py::arg("posY"));
    // Both positions are read as numbers.
    sec.def(
        "addStressCalPoint",
        [](Kq4Section& self, Text title, Text x, Text y, Text applySection, bool bCalMain, bool bAutoCalcShear) {
            // Only the two positions go through numberText; title and applySection are passed as
            // ordinary text. Scripts name the arguments strTitle, strX and strY, since keywords
            // come from the py::arg list and not from the lambda's parameters.
            withNumberTexts([&] { self.addStressCalPoint(title, x, y, applySection, bCalMain, bAutoCalcShear); },
                            {numberText(x), numberText(y)});
        },
        py::arg("strTitle") = "", py::arg("strX") = "", py::arg("strY") = "", py::arg("applySection") = "",
        py::arg("bCalMain") = false, py::arg("bAutoCalcShear") = false);
    sec.def("addCantileverLine", &Kq4Section::addCantileverLine, py::arg("strX") = "", py::arg("strBX") = "");
    sec.def("addTBeamCantileverLine", &Kq4Section::addTBeamCantileverLine, py::arg("strX"), py::arg("strBX"),
            py::arg("strBH"), py::arg("strHH"), py::arg("strHF"), py::arg("bIn"));
    sec.def("addSplitLine", &Kq4Section::addSplitLine, py::arg("strX") = "", py::arg("strBX") = "");
    sec.def(
        "addWebLine",
        [](const Self<Kq4Section>& self, Text strX, Text webW, Text strBX, Text webBW) {
            // As in createAndAddParam, the result refers to an element of a section list, here
            // validCalWidthTable, so changes a script makes through it reach the section itself
            // and not a copy.
            return elementReference(self, &Kq4Section::validCalWidthTable, self->addWebLine(strX, webW, strBX, webBW));
        },
        py::arg("strX") = "", py::arg("webW") = "", py::arg("strBX") = "", py::arg("webBW") = "");
    // The section keeps the region it is given: hand it a copy, the script
    // keeps its own.
    sec.def(
        "addIsotherm",
        [](Kq4Section& self, const RegionSection& region) { self.addIsotherm(new RegionSection(region)); },
        py::arg("region"));
    // Four texts select this overload, one region the other. Here the section makes the line
    // itself, so the script gets a reference to the stored part, not an object of its own. That is
    // why no ownership policy is given: letting Python delete the part would leave the section
    // with a dead pointer.
    sec.def(
        "addIsotherm",
        [](const Self<Kq4Section>& self, Text addTMode, Text addT, Text downTMode, Text downT) {
            return lineReference(self, self->addIsotherm(addTMode, addT, downTMode, downT));
        },
        py::arg("addTMode"), py::arg("m_addT"), py::arg("m_downTMode"), py::arg("m_downT"));
    sec.def(
        "addLine", [](Kq4Section& self, const RegionSection& region) { self.addLine(new RegionSection(region)); },
        py::arg("region"));
    // Despite the shared name, the two overloads differ in effect. Passing a region stores a copy
    // in the section; passing a flag and a title stores nothing and hands the script a new line. A
    // script that drops this result has added no line.
    sec.def("addLine", py::overload_cast<bool, Text>(&Kq4Section::addLine), own, py::arg("bClose"), py::arg("title"),
            "Returns a new RegionSection line that the section has not kept: add its points, then pass it to "
            "addLine(region) or addIsotherm(region), which stores a copy.");
    sec.def(
        "addCableAnchor",
        [](Kq4Section& self, Text title, Text posX, Text posY, Text vertCalMethod) {
            // posX and posY are given as number texts, as in addStressCalPoint, while
            // vertCalMethod is passed as it is. All four arguments are required here.
            withNumberTexts([&] { self.addCableAnchor(title, posX, posY, vertCalMethod); },
                            {numberText(posX), numberText(posY)});
        },
        py::arg("title"), py::arg("posX"), py::arg("posY"), py::arg("vertCalMethod"));
    sec.def("addSGF", &Kq4Section::addSGF, py::arg("bToLeft"), py::arg("subSectionName"), py::arg("strPos"),
            py::arg("applySection"));
    sec.def("addTendonRelLine", &Kq4Section::addTendonRelLine, py::arg("posX"), py::arg("posY"), py::arg("strType"),
            py::arg("angle"));
    sec.def("addTendonRelLineWithTitle", &Kq4Section::addTendonRelLineWithTitle, py::arg("posX"), py::arg("posY"),
            py::arg("title"), py::arg("strType"), py::arg("angle"));
    // The argument names repeat members of SteelPlateReinforce, except that the first is strFlag
    // and not strType. That record's mat has no argument here.
    sec.def("addGBJiaGu", &Kq4Section::addGBJiaGu, py::arg("strFlag"), py::arg("thickness"), py::arg("width"),
            py::arg("angle"), py::arg("count"), py::arg("dist"), py::arg("beginPos"), py::arg("endPos"));
    // Takes the same twelve arguments in the same order as FiberboardReinforce.addData, so a
    // script can move between the two calls without rearranging values.
    sec.def("addXWBJiaGu", &Kq4Section::addXWBJiaGu, py::arg("strFlag"), py::arg("thickness"), py::arg("width"),
            py::arg("angle"), py::arg("layer"), py::arg("topLayeringWidth"), py::arg("botLayeringWidth"),
            py::arg("topToEdgeDist"), py::arg("count"), py::arg("dist"), py::arg("beginPos"), py::arg("endPos"));
    // Covers the members of PasteBendingSection apart from id, which has no argument here.
    sec.def("addKWGB", &Kq4Section::addKWGB, py::arg("strFlag"), py::arg("thickness"), py::arg("width"),
            py::arg("verticalPos"), py::arg("beginPos"), py::arg("endPos"));
    sec.def("addSectionFactor", &Kq4Section::addSectionFactor, py::arg("strSectionTitle"), py::arg("propertyValues"));
    sec.def("addSectionValue", &Kq4Section::addSectionValue, py::arg("strSectionTitle"), py::arg("propertyValues"));
    sec.def("addMainSectionFactor", &Kq4Section::addMainSectionFactor, py::arg("values"));
    sec.def("addMainSectionValue", &Kq4Section::addMainSectionValue, py::arg("values"));
    // pybind11 turns defaults into Python objects while the module is being defined, and reads a
    // std::string as UTF-8. The last default holds non-ASCII text, so it is converted first; bytes
    // in another encoding would raise there and stop the module from loading.
    sec.def("setSubSectionInfo", &Kq4Section::setSubSectionInfo, py::arg("strFlag") = "", py::arg("strMat") = "",
            py::arg("structureOrder") = "", py::arg("validWideMode") = "", py::arg("validWideType") = "",
            py::arg("pressPointNum") = 5, py::arg("atmoLength1") = 0.0,
            py::arg("reinforceType") = Spanwork::string_to_utf8("不加固"));
    sec.def("addScriptSection", py::overload_cast<Text>(&Kq4Section::addScriptSection), py::arg("script"));
    sec.def("addScriptSection", py::overload_cast<Text, const Texts&>(&Kq4Section::addScriptSection), py::arg("script"),
            py::arg("names"));
    // Six of the seven members of SectionBaseData have an argument here. strGradientCInfo has
    // none.
    sec.def("setSectionBaseData", &Kq4Section::setSectionBaseData, py::arg("beamLineX"), py::arg("beamLineY"),
            py::arg("splitNumber"), py::arg("strSecType"), py::arg("bAutoSortPoint"), py::arg("neutralAxisType"));
    // The script name differs from the C++ method it calls, addTorsionResistance. Search for both
    // when changing either, and keep the string, since scripts depend on it.
    sec.def("addKJCalcInfo", &Kq4Section::addTorsionResistance, py::arg("strType"), py::arg("height"), py::arg("width"),
            py::arg("top"), py::arg("web"), py::arg("coreWidth"), py::arg("coreHeight"), py::arg("stirrupMat"),
            py::arg("zjMat"), py::arg("stirrupD"), py::arg("stirrupDist"), py::arg("zjd"), py::arg("zjcount"));
    // The keywords are spelt like members of CorrugatedSteelWeb, m_ prefix included. Five of those
    // members have no argument here: m_b0, m_tw, m_cw, m_num and m_MatInfo.
    sec.def("addWaveWebInfo", &Kq4Section::addWaveWebInfo, py::arg("bValid"), py::arg("m_h0"), py::arg("m_t3"),
            py::arg("m_t4"), py::arg("m_hw"), py::arg("m_aw"), py::arg("m_bw"), py::arg("m_dw"));
    sec.def("set", &Kq4Section::set, py::arg("name"), py::arg("value"));
    // The empty overload_cast selects the version without parameters. The bare method name would
    // be ambiguous, since a second version takes a BoxSectionParm.
    sec.def("creatBoxSection", py::overload_cast<>(&Kq4Section::creatBoxSection));
    sec.def("creatBoxSection", py::overload_cast<const Spanwork::BoxSectionParm&>(&Kq4Section::creatBoxSection),
            py::arg("parm"));
    // Spancore copies the part; references refuse None, which the pointer
    // would let through.
    sec.def(
        "addSection", [](Kq4Section& self, ShapeSection& part) { self.addSection(&part); }, py::arg("part"));
    // The three part classes are unrelated to pybind11, so exactly one overload can match a given
    // part. A StandardSection or ScriptSection matches none and raises TypeError; their content
    // goes in through addStandardSection and addScriptSection. As a copy is stored, points added
    // to the script's region after this call don't appear in the section.
    sec.def(
        "addSection", [](Kq4Section& self, RegionSection& part) { self.addSection(&part); }, py::arg("part"));
    sec.def(
        "addSection", [](Kq4Section& self, SteelPlateSection& part) { self.addSection(&part); }, py::arg("part"));
}

} // namespace

// Section parts, section records and the section.
void defineSectionClasses(py::module_& m) {
    // Module-local: another extension may bind its own vector of texts.
    auto texts = py::bind_vector<Texts>(m, "VectorString");
    // Texts is the list type that the addScriptSection overloads with names take, on both
    // ScriptSection and Kq4Section. Its class is registered before defineParts and defineSection
    // bind those methods.
    listTypeMethods(texts);

    py::class_<SectionBaseData> base(m, "SectionBaseData");
    base.def(py::init<>());
    member(base, "beamLineX", &SectionBaseData::beamLineX);
    member(base, "beamLineY", &SectionBaseData::beamLineY);
    member(base, "splitNumber", &SectionBaseData::splitNumber);
    member(base, "strSecType", &SectionBaseData::strSecType);
    member(base, "strGradientCInfo", &SectionBaseData::strGradientCInfo);
    member(base, "bAutoSortPoint", &SectionBaseData::bAutoSortPoint);
    member(base, "neutralAxisType", &SectionBaseData::neutralAxisType);

    // Parts and records come before the section because pybind11 writes each signature when the
    // method is bound: a class not yet registered would show up in the help text under its C++
    // name. RegionSection must also be registered by the time a script calls the four-text
    // addIsotherm, since makeReference looks the class up by its type and throws if it is missing.
    defineParts(m);
    defineRecords(m);
    defineSection(m);
}

} // namespace spanpy
