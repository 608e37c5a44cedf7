/*
 * Registers the project, its models, general settings, tendons and stiffening ribs with pybind11.
 * A script fills items, adds them to a Tendon or StiffeningRib, adds those to a KQ4Model and the
 * model to a KQ4Project, which then writes the JSON. Because the model and project come first but
 * take classes defined later, five classes are created early and get their methods in turn. Most
 * calls go straight to Spanwork; lambdas step in for text lists, for types that Python does not
 * know, and for file errors.
 */
#include "binding/Spanpy.h"

namespace spanpy {

using namespace Spanwork;

// Gives Unheld the name to print in signatures for a type that has no Python class. C++ requires
// an explicit specialization to be declared before the first use that would instantiate the
// template, so both stand ahead of the function that uses them.
template <>
struct UnheldName<PierAbut> {
    static constexpr auto name = py::detail::const_name("PierAbut");
};
template <>
struct UnheldName<TranSubDivItem> {
    static constexpr auto name = py::detail::const_name("TranSubDivItem");
};

// The project and its models, the model's general settings, tendons and
// stiffening ribs; rebars and transverse models follow in their own file.
void defineProjectClasses(py::module_& m) {
    // The model and the project take classes registered after them.
    const py::object ahead[] = {earlyClass<KQ4ModelGeneral>(m, "KQ4ModelGeneral"), earlyClass<Tendon>(m, "Tendon"),
                                earlyClass<StiffeningRib>(m, "StiffeningRib"), earlyClass<SteelBar>(m, "SteelBar"),
                                earlyClass<KQ4TLModel>(m, "KQ4TLModel")};
    // The early class objects in ahead let the signatures below show Python names instead of C++
    // ones. The array holds its references until this function returns, which covers the
    // classInTurn calls and defineRebarClasses at the end. A further class that is used here
    // before its own registration belongs in that array too.
    py::class_<KQ4Model> model(m, "KQ4Model");
    model.def(py::init<>());
    model.def(py::init<const std::string&>(), py::arg("modelName"));
    // Argument types that are not among the five early classes, such as those of the operation
    // stage, show their Python names here only if they were registered before this function runs.
    model.def("addSection", &KQ4Model::addSection, py::arg("section"));
    model.def("setBridgeModel", &KQ4Model::setBridgeModel, py::arg("model"));
    model.def("addConstruction", &KQ4Model::addConstruction, py::arg("stage"));
    model.def("setOperation", &KQ4Model::setOperation, py::arg("stage"));
    model.def("addEarthquake", &KQ4Model::addEarthquake, py::arg("analysis"));
    model.def("addKnockAnalysis", &KQ4Model::addKnockAnalysis, py::arg("analysis"));
    model.def("setGeneralInfo", &KQ4Model::setGeneralInfo, py::arg("general"));
    model.def("setGeologyInfo", &KQ4Model::setGeologyInfo, py::arg("geology"));
    model.def("setDrillHoleInfo", &KQ4Model::setDrillHoleInfo, py::arg("holes"));
    model.def("addMatDefine", &KQ4Model::addMatDefine, py::arg("material"));
    // Converting any argument to Unheld<PierAbut> fails, so pybind11 raises TypeError before the
    // lambda body runs. The body still has to compile against KQ4Model::addPierInfo, and the
    // method stays visible to scripts with its signature and docstring.
    model.def(
        "addPierInfo", [](KQ4Model& self, const Unheld<PierAbut>& pier) { self.addPierInfo(pier.value); },
        py::arg("pier"), "PierAbut is no Spanpy class: no value is taken, every call raises TypeError.");
    model.def("addSteelBar", &KQ4Model::addSteelBar, py::arg("bar"));
    model.def("addStiffeningRib", &KQ4Model::addStiffeningRib, py::arg("rib"));
    model.def("addTendon", &KQ4Model::addTendon, py::arg("tendon"));
    // Of the model's parts, only these two can be reached as attributes; sections, stages, tendons
    // and the rest can be added but not read back through the model.
    member(model, "generalInfo", &KQ4Model::generalInfo);
    member(model, "operation", &KQ4Model::operation);

    py::class_<KQ4Project> project(m, "KQ4Project");
    project.def(py::init<>());
    project.def(py::init<const std::string&>(), py::arg("projectName"));
    project.def("addModel", &KQ4Project::addModel, py::arg("model"));
    // projectFilePath is not read through self: it is one variable shared by all projects, not a
    // setting of this one. The test has to come before the write, so that the script gets the
    // message below instead of the plain file error.
    project.def("writeJson", [](const KQ4Project& self) {
        // Its path comes from setProjectFile, which scripts cannot call: a
        // bare "Invalid argument" would not tell them what to do instead.
        if (projectFilePath.empty()) {
            // Python calls OSError with the tuple's items as arguments, so the script sees errno
            // set to EINVAL and the text in strerror. A single string would leave errno as None.
            PyErr_SetObject(PyExc_OSError,
                            py::make_tuple(EINVAL, "writeJson() writes to the path that setProjectFile sets, which "
                                                   "scripts cannot set: write with writeJsonAs(path)")
                                .ptr());
            // error_already_set picks up the Python error that is pending at this moment, so it
            // must directly follow PyErr_SetObject; pybind11 restores the error on the way back to
            // the script.
            throw py::error_already_set();
        }
        // The script gave no path, so an empty FilePath goes along to the error wrapper.
        withFileErrors([&] { self.writeJson(); }, FilePath{});
    });
    // Here the path is used twice: its bytes go to the C++ writer, and the whole FilePath goes to
    // withFileErrors. This call does not look at projectFilePath, so it needs no check beforehand.
    project.def(
        "writeJsonAs",
        [](const KQ4Project& self, const FilePath& path) {
            withFileErrors([&] { self.writeJsonAs(path.bytes); }, path);
        },
        py::arg("path"));
    project.def("addTLModel", &KQ4Project::addTLModel, py::arg("model"));

    using General = KQ4ModelGeneral;
    // Continues the class that earlyClass created above, with the same type and name. A plain
    // py::class_ here would register the type a second time, which pybind11 rejects.
    auto general = classInTurn<General>(m, "KQ4ModelGeneral");
    general.def(py::init<>());
    general.def("SetCommonItem", &General::SetCommonItem, py::arg("description"), py::arg("calcCode"), py::arg("gama0"),
                py::arg("rh"), py::arg("corrosion"), py::arg("modeType"));
    general.def("SetConstraints", &General::SetConstraints, py::arg("constraints"), py::arg("fx"), py::arg("fy"),
                py::arg("fz"), py::arg("mx"), py::arg("my"), py::arg("mz"));
    // None of the thirteen arguments has a default, so a script must give them all. They follow
    // the order of the fields from m_bPreStress to m_bAdjustCable below; keywords are the surest
    // way to keep them apart.
    general.def("SetCalcContent", &General::SetCalcContent, py::arg("preStress"), py::arg("shrink"), py::arg("creep"),
                py::arg("liveLoad"), py::arg("liveLoadLayout"), py::arg("longHorForceCalc"), py::arg("stable"),
                py::arg("vibration"), py::arg("overTurnCalc"), py::arg("earthQuakeCalc"), py::arg("check"),
                py::arg("adjustTendon"), py::arg("adjustCable"));
    // The lambda exists for subDiv alone, as the other nine values pass through unchanged. Eight
    // of them are int: True arrives as 1, but 1.0 raises TypeError. stiffEleStiffAdjustCoeff is a
    // double and accepts both 1 and 1.0.
    general.def(
        "SetCalcSetting",
        [](General& self, int initPos, int momentAdjust, int steelStressPoint, int geoNolinear, int geoRigid,
           int needStrAnl, double stiffEleStiffAdjustCoeff, int changingConstructStageMaterialE, int subDivType,
           const std::vector<Unheld<TranSubDivItem>>& subDiv) {
            // Conversion has already failed for a list with any entry, so when this runs subDiv is
            // empty, the loop makes no pass and items stays empty. The loop keeps the lambda right
            // should TranSubDivItem become convertible one day.
            std::vector<TranSubDivItem> items;
            for (const auto& item : subDiv)
                items.push_back(item.value);
            self.SetCalcSetting(initPos, momentAdjust, steelStressPoint, geoNolinear, geoRigid, needStrAnl,
                                stiffEleStiffAdjustCoeff, changingConstructStageMaterialE, subDivType, items);
        },
        py::arg("initPos"), py::arg("momentAdjust"), py::arg("steelStressPoint"), py::arg("geoNolinear"),
        py::arg("geoRigid"), py::arg("needStrAnl"), py::arg("stiffEleStiffAdjustCoeff"),
        py::arg("changingConstructStageMaterialE"), py::arg("subDivType"), py::arg("subDiv"),
        "TranSubDivItem is no Spanpy class: subDiv takes only an empty list.");
    general.def("setNonlinearPtr", &General::setNonlinearPtr, py::arg("critF"), py::arg("critDisp"));
    // Takes two plain values, so unlike subDiv above it needs no TranSubDivItem from Python.
    general.def("addVecSubDiv", &General::addVecSubDiv, py::arg("day"), py::arg("num"));
    // As in addNodeSet below, the names come in as TextList and get() supplies the form the C++
    // method takes; the group name is a plain string and needs no such step.
    general.def(
        "addComponentGroup",
        [](General& self, const std::string& group, const TextList& components) {
            self.addComponentGroup(group, components.get());
        },
        py::arg("group"), py::arg("components"));
    general.def(
        "addNodeSet", [](General& self, const TextList& expressions) { self.addNodeSet(expressions.get()); },
        py::arg("expressions"));
    general.def("addPosComponent", &General::addPosComponent, py::arg("name"));
    // These attributes keep the m_ prefix in Python, so a script writes general.m_dRH while the
    // matching argument of SetCommonItem is rh.
    member(general, "m_nType", &General::m_nType);
    member(general, "m_description", &General::m_description);
    member(general, "m_calcCode", &General::m_calcCode);
    member(general, "m_dGama0", &General::m_dGama0);
    member(general, "m_dRH", &General::m_dRH);
    member(general, "m_corrosion", &General::m_corrosion);
    member(general, "m_modeType", &General::m_modeType);
    member(general, "m_constraints", &General::m_constraints);
    member(general, "m_bPreStress", &General::m_bPreStress);
    member(general, "m_bShrink", &General::m_bShrink);
    member(general, "m_bCreep", &General::m_bCreep);
    member(general, "m_bLiveLoad", &General::m_bLiveLoad);
    member(general, "m_bLiveLoadLayout", &General::m_bLiveLoadLayout);
    member(general, "m_bLongHorForceCalc", &General::m_bLongHorForceCalc);
    member(general, "m_bStable", &General::m_bStable);
    member(general, "m_bVibration", &General::m_bVibration);
    member(general, "m_bOverTurnCalc", &General::m_bOverTurnCalc);
    member(general, "m_bEarthQuakeCalc", &General::m_bEarthQuakeCalc);
    member(general, "m_bCheck", &General::m_bCheck);
    member(general, "m_bAdjustTendon", &General::m_bAdjustTendon);
    member(general, "m_bAdjustCable", &General::m_bAdjustCable);
    member(general, "m_bInitPos", &General::m_bInitPos);
    member(general, "m_bMomentAdjust", &General::m_bMomentAdjust);
    member(general, "m_nSteelStressPoint", &General::m_nSteelStressPoint);
    member(general, "m_bGeoNolinear", &General::m_bGeoNolinear);
    member(general, "m_bGeoRigid", &General::m_bGeoRigid);
    member(general, "m_bNeedStrAnl", &General::m_bNeedStrAnl);
    member(general, "m_dStiffEleStiffAdjustCoeff", &General::m_dStiffEleStiffAdjustCoeff);
    member(general, "m_changingConstructStageMaterialE", &General::m_changingConstructStageMaterialE);
    member(general, "m_nSubDivType", &General::m_nSubDivType);
    member(general, "m_vecSubDiv", &General::m_vecSubDiv);
    member(general, "m_Crit_F", &General::m_Crit_F);
    member(general, "m_Crit_Disp", &General::m_Crit_Disp);

    // Has only the empty constructor and no setters, so a script creates it and assigns field by
    // field before calling Tendon.addTendonMaterial. m_ID and m_MatID are separate fields.
    py::class_<tendonMaterial> material(m, "tendonMaterial");
    material.def(py::init<>());
    member(material, "m_dHoleArea", &tendonMaterial::m_dHoleArea);
    member(material, "m_nNum", &tendonMaterial::m_nNum);
    member(material, "m_dFrictionCoff", &tendonMaterial::m_dFrictionCoff);
    member(material, "m_dLocalCoff", &tendonMaterial::m_dLocalCoff);
    member(material, "m_dTemperature", &tendonMaterial::m_dTemperature);
    member(material, "m_dS", &tendonMaterial::m_dS);
    member(material, "m_dHuisuo", &tendonMaterial::m_dHuisuo);
    member(material, "m_bPreTensile", &tendonMaterial::m_bPreTensile);
    member(material, "m_bExternal", &tendonMaterial::m_bExternal);
    member(material, "m_dZhangla", &tendonMaterial::m_dZhangla);
    member(material, "m_dExternalMax", &tendonMaterial::m_dExternalMax);
    member(material, "m_dPreTensileLen", &tendonMaterial::m_dPreTensileLen);
    member(material, "m_dChaozhanglaFactor", &tendonMaterial::m_dChaozhanglaFactor);
    member(material, "m_ID", &tendonMaterial::m_ID);
    member(material, "m_MatID", &tendonMaterial::m_MatID);
    member(material, "m_strUserNote", &tendonMaterial::m_strUserNote);

    // The six fields match the arguments of tendonItem.addTendonLayoutItem in the same order.
    // m_pwName also exists on tendonPW, but the binding does not compare the two, so a script has
    // to keep the names in agreement itself.
    py::class_<tendonLayoutItem> layout(m, "tendonLayoutItem");
    layout.def(py::init<>());
    member(layout, "m_name", &tendonLayoutItem::m_name);
    member(layout, "m_refLine", &tendonLayoutItem::m_refLine);
    member(layout, "m_dOffset", &tendonLayoutItem::m_dOffset);
    member(layout, "m_pwName", &tendonLayoutItem::m_pwName);
    member(layout, "m_nStretchBatch", &tendonLayoutItem::m_nStretchBatch);
    member(layout, "m_juxtaposition", &tendonLayoutItem::m_juxtaposition);

    py::class_<tendonConnector> connector(m, "tendonConnector");
    connector.def(py::init<>());
    member(connector, "m_xRefLine", &tendonConnector::m_xRefLine);
    member(connector, "m_dOffset", &tendonConnector::m_dOffset);
    member(connector, "m_constructionDirection", &tendonConnector::m_constructionDirection);

    // addRefPoint takes the same six arguments here and on tendonItem, and both types expose an
    // m_points of their own. If one of the signatures changes, check the other binding too.
    py::class_<tendonPW> shape(m, "tendonPW");
    shape.def(py::init<>());
    shape.def("addRefPoint", &tendonPW::addRefPoint, py::arg("xRefLine"), py::arg("yRefLine"), py::arg("xOffset"),
              py::arg("yOffset"), py::arg("radius"), py::arg("mode"));
    member(shape, "m_pwName", &tendonPW::m_pwName);
    member(shape, "m_symmetryAxis", &tendonPW::m_symmetryAxis);
    member(shape, "m_points", &tendonPW::m_points);

    py::class_<tendonItem> item(m, "tendonItem");
    item.def(py::init<>());
    item.def("SetTendon", &tendonItem::SetTendon, py::arg("name"), py::arg("symmetryAxis"), py::arg("steelType"),
             py::arg("tensileType"));
    item.def("addRefPoint", &tendonItem::addRefPoint, py::arg("xRefLine"), py::arg("yRefLine"), py::arg("xOffset"),
             py::arg("yOffset"), py::arg("radius"), py::arg("mode"));
    // Takes the values one by one, so a script does not have to build a tendonLayoutItem for this
    // call; addTendonConnector does the same with the three fields of tendonConnector.
    item.def("addTendonLayoutItem", &tendonItem::addTendonLayoutItem, py::arg("name"), py::arg("refLine"),
             py::arg("offset"), py::arg("pwName"), py::arg("stretchBatch"), py::arg("juxtaposition"));
    item.def("addTendonConnector", &tendonItem::addTendonConnector, py::arg("xRefLine"), py::arg("offset"),
             py::arg("constructionDirection"));
    member(item, "m_name", &tendonItem::m_name);
    member(item, "m_symmetryAxis", &tendonItem::m_symmetryAxis);
    member(item, "m_steelType", &tendonItem::m_steelType);
    member(item, "m_tensileType", &tendonItem::m_tensileType);
    member(item, "m_points", &tendonItem::m_points);
    member(item, "m_layouts", &tendonItem::m_layouts);
    member(item, "m_tendonConnectors", &tendonItem::m_tendonConnectors);

    py::class_<verticalTendonItem> vertical(m, "verticalTendonItem");
    vertical.def(py::init<>());
    member(vertical, "m_name", &verticalTendonItem::m_name);
    member(vertical, "m_steelType", &verticalTendonItem::m_steelType);
    member(vertical, "m_tensileType", &verticalTendonItem::m_tensileType);
    member(vertical, "m_nStretchBatch", &verticalTendonItem::m_nStretchBatch);
    member(vertical, "m_nHorizontalCount", &verticalTendonItem::m_nHorizontalCount);
    member(vertical, "m_dOffsetTop", &verticalTendonItem::m_dOffsetTop);
    member(vertical, "m_dOffsetBot", &verticalTendonItem::m_dOffsetBot);
    member(vertical, "m_dStart", &verticalTendonItem::m_dStart);
    member(vertical, "m_dDistance", &verticalTendonItem::m_dDistance);
    member(vertical, "m_nLengthwaysCount", &verticalTendonItem::m_nLengthwaysCount);

    // The item classes are registered above, so these signatures and fields can refer to them by
    // their Python names. Moving this block up would put C++ names into the help text.
    auto tendon = classInTurn<Tendon>(m, "Tendon");
    tendon.def(py::init<>());
    // Python names are case-sensitive and follow C++ here: addtendon has a small t, while
    // addTendonPW and the others have a capital one.
    tendon.def("addtendon", &Tendon::addtendon, py::arg("item"));
    tendon.def("addTendonPW", &Tendon::addTendonPW, py::arg("pw"));
    tendon.def("addVerticalTendonItem", &Tendon::addVerticalTendonItem, py::arg("item"));
    tendon.def("addTendonMaterial", &Tendon::addTendonMaterial, py::arg("material"));
    member(tendon, "m_name", &Tendon::m_name);
    member(tendon, "m_tendonList", &Tendon::m_tendonList);
    member(tendon, "m_pwList", &Tendon::m_pwList);
    member(tendon, "m_verticalTendonList", &Tendon::m_verticalTendonList);
    member(tendon, "m_tendonMaterialList", &Tendon::m_tendonMaterialList);

    // Pure data without methods: a script sets the fields and passes the object to
    // StiffeningRib.addShearConnectionItem.
    py::class_<shearConnectionItem> shear(m, "shearConnectionItem");
    shear.def(py::init<>());
    member(shear, "m_type", &shearConnectionItem::m_type);
    member(shear, "m_subSec", &shearConnectionItem::m_subSec);
    member(shear, "m_nHorizontalCount", &shearConnectionItem::m_nHorizontalCount);
    member(shear, "m_dDiameter", &shearConnectionItem::m_dDiameter);
    member(shear, "m_dTensileStrength", &shearConnectionItem::m_dTensileStrength);
    member(shear, "m_dStudEs", &shearConnectionItem::m_dStudEs);
    member(shear, "m_dCircularHoleDiameter", &shearConnectionItem::m_dCircularHoleDiameter);
    member(shear, "m_kkb_thickness", &shearConnectionItem::m_kkb_thickness);
    member(shear, "m_kkb_cl_name", &shearConnectionItem::m_kkb_cl_name);
    member(shear, "m_gccj_cl_name", &shearConnectionItem::m_gccj_cl_name);
    member(shear, "m_dStart", &shearConnectionItem::m_dStart);
    member(shear, "m_dDistance", &shearConnectionItem::m_dDistance);
    member(shear, "m_nLengthwaysCount", &shearConnectionItem::m_nLengthwaysCount);

    py::class_<ribItem> rib(m, "ribItem");
    rib.def(py::init<>());
    member(rib, "m_masterName", &ribItem::m_masterName);
    member(rib, "m_typeName", &ribItem::m_typeName);
    member(rib, "m_layoutSide", &ribItem::m_layoutSide);

    // addRibItem takes the three values that ribItem has as fields, in the same order, so ribs can
    // be added without creating a ribItem. Spacing is not among them: m_dStart, m_dDistance and
    // m_nLengthwaysCount are set on the group itself.
    py::class_<stiffeningRibItem> ribGroup(m, "stiffeningRibItem");
    ribGroup.def(py::init<>());
    ribGroup.def("addRibItem", &stiffeningRibItem::addRibItem, py::arg("masterName"), py::arg("typeName"),
                 py::arg("layoutSide"));
    member(ribGroup, "m_ribItem", &stiffeningRibItem::m_ribItem);
    member(ribGroup, "m_dStart", &stiffeningRibItem::m_dStart);
    member(ribGroup, "m_dDistance", &stiffeningRibItem::m_dDistance);
    member(ribGroup, "m_nLengthwaysCount", &stiffeningRibItem::m_nLengthwaysCount);

    // Completes the third early class, again after the item types its methods deal with. Python
    // sees stiffeningRibItem and StiffeningRib as unrelated classes, so passing one where the
    // other is expected raises TypeError.
    auto ribs = classInTurn<StiffeningRib>(m, "StiffeningRib");
    ribs.def(py::init<>());
    ribs.def("addShearConnectionItem", &StiffeningRib::addShearConnectionItem, py::arg("item"));
    ribs.def("addStiffeningRibList", &StiffeningRib::addStiffeningRibList, py::arg("item"));
    member(ribs, "m_name", &StiffeningRib::m_name);
    member(ribs, "m_shearConnectionList", &StiffeningRib::m_shearConnectionList);
    member(ribs, "m_stiffeningRibList", &StiffeningRib::m_stiffeningRibList);

    // SteelBar and KQ4TLModel were created early but have received no methods so far. The call
    // stays inside this function so that ahead still holds their class objects while the remaining
    // classes are registered.
    defineRebarClasses(m);
}

} // namespace spanpy
