/*
 * Registers with pybind11 the types from which a script builds an operation stage, along with
 * collision analysis and materials. Each type gets its constructors and then keyword-named
 * methods, readable fields or both. A script fills live loads and settings first and hands them to
 * the add and set methods of OperationJsonInterface, which is why that class is registered after
 * them. Nothing is computed here: calls go to the Spanwork methods, with a lambda in between where
 * an argument or a result has to be adapted. This can run only once per module, since pybind11
 * refuses to register a C++ type twice.
 */
#include "binding/Spanpy.h"

namespace spanpy {

using namespace Spanwork;

namespace {

// A factor at a component node; the offsets default to the integer 0.
template <class Cls, class F>
void defFactor(Cls& cls, const char* name, F f) {
    // F is left open so that one helper serves methods of different classes. f must take exactly
    // these six arguments: pybind11 compares the number of py::arg entries with the signature at
    // compile time. It cannot check their order, so a swapped pair would compile and give the
    // keywords the wrong meaning. Named offsets can be given alone: addFactor(f, c, n, dz=5)
    // passes dx = 0 and dy = 0.
    cls.def(name, f, py::arg("dFactor"), py::arg("component"), py::arg("node"), py::arg("dx") = 0,
            py::arg("dy") = 0, py::arg("dz") = 0);
}

// The impact factor and its two code methods, alike on every live load.
template <class Load>
void defImpactFactor(py::class_<Load>& cls) {
    // The live loads are registered without a common Python base, so these methods have to be
    // bound on each one, and a new live load needs its own call of this helper. Load must have all
    // three methods, each without overloads, or the member pointers do not compile.
    cls.def("setImpactFactor", &Load::setImpactFactor, py::arg("p"), py::arg("n"));
    cls.def("setImpactFactorStandMethod", &Load::setImpactFactorStandMethod, py::arg("structorType"), py::arg("dL"),
            py::arg("dM1"), py::arg("dF"), py::arg("dN"), py::arg("dHg"), py::arg("strComponent"), py::arg("strNode"),
            py::arg("iSide"));
    // Shares structorType, dL, strComponent, strNode and iSide with the method above, but has dhc,
    // dh, dnada and df in between. Keywords are case-sensitive: df belongs here and dF to the
    // method above, and mixing them up raises TypeError.
    cls.def("setImpactFactorStandMethodRailWay", &Load::setImpactFactorStandMethodRailWay, py::arg("structorType"),
            py::arg("dL"), py::arg("dhc"), py::arg("dh"), py::arg("dnada"), py::arg("df"), py::arg("strComponent"),
            py::arg("strNode"), py::arg("iSide"));
}

} // namespace

// The operation stage with its live loads and settings, the earthquake and
// collision analyses, and materials.
void defineOperationClasses(py::module_& m) {
    // By default a pybind11 class accepts no new attributes, so a field left out here cannot be
    // assigned from a script, and a misspelt field name raises AttributeError instead of being
    // silently stored.
    py::class_<PositionInfo> position(m, "PositionInfo");
    position.def(py::init<>());
    member(position, "type", &PositionInfo::type);
    // The string is the name scripts use; here and for node it drops the m_ of the C++ field.
    // After a rename in C++, change only the member pointer, because changing the string breaks
    // existing scripts.
    member(position, "component", &PositionInfo::m_component);
    member(position, "node", &PositionInfo::m_node);
    member(position, "dX", &PositionInfo::dX);
    member(position, "dY", &PositionInfo::dY);
    member(position, "dZ", &PositionInfo::dZ);

    // The thirteen fields are the arguments of both code methods taken together: five that they
    // share, dM1, dF, dN and dHg of the first, and dhc, dh, dnada and df of the railway one. dF
    // and df are two separate attributes.
    py::class_<ImpactStandMethod> impact(m, "ImpactStandMethod");
    impact.def(py::init<>());
    member(impact, "structorType", &ImpactStandMethod::structorType);
    member(impact, "dL", &ImpactStandMethod::dL);
    member(impact, "strComponent", &ImpactStandMethod::strComponent);
    member(impact, "strNode", &ImpactStandMethod::strNode);
    member(impact, "iSide", &ImpactStandMethod::iSide);
    member(impact, "dM1", &ImpactStandMethod::dM1);
    member(impact, "dF", &ImpactStandMethod::dF);
    member(impact, "dN", &ImpactStandMethod::dN);
    member(impact, "dHg", &ImpactStandMethod::dHg);
    member(impact, "dhc", &ImpactStandMethod::dhc);
    member(impact, "dh", &ImpactStandMethod::dh);
    member(impact, "dnada", &ImpactStandMethod::dnada);
    member(impact, "df", &ImpactStandMethod::df);

    py::class_<GradientTemperature> gradient(m, "GradientTemperature");
    gradient.def(py::init<>());
    member(gradient, "name", &GradientTemperature::name);
    member(gradient, "component", &GradientTemperature::component);
    member(gradient, "temMode", &GradientTemperature::temMode);

    // There are no setters, so a script fills these fields one by one before it passes the object
    // to setBuckling.
    py::class_<OperationBuckling> buckling(m, "OperationBuckling");
    buckling.def(py::init<>());
    member(buckling, "modNumber", &OperationBuckling::modNumber);
    member(buckling, "wholeTemp", &OperationBuckling::wholeTemp);
    member(buckling, "gradientTemp", &OperationBuckling::gradientTemp);
    member(buckling, "bucklingCombination", &OperationBuckling::bucklingCombination);

    // setSelfShakeData takes modNumber and loadToQuality as plain arguments, so a script does not
    // need to create this object for that call.
    py::class_<OperationShakeSelf> shake(m, "OperationShakeSelf");
    shake.def(py::init<>());
    member(shake, "modNumber", &OperationShakeSelf::modNumber);
    member(shake, "loadToQuality", &OperationShakeSelf::loadToQuality);
    member(shake, "pointLoad", &OperationShakeSelf::pointLoad);
    member(shake, "uniformLoad", &OperationShakeSelf::uniformLoad);

    py::class_<VerticalInfluenceLine> vertical(m, "VerticalInfluenceLine");
    vertical.def(py::init<>());
    // The two constructors differ in argument count, none or four, so pybind11 cannot mix them up.
    // The number has to come second: a string there raises TypeError, whereas two swapped strings
    // are accepted without notice, which makes the keywords worth using.
    vertical.def(py::init<const std::string&, double, const std::string&, const std::string&>(), py::arg("name"),
                 py::arg("span"), py::arg("activeLoad"), py::arg("drivingLine"));
    vertical.def("addBridgeDeck", &VerticalInfluenceLine::addBridgeDeck, py::arg("name"));
    defFactor(vertical, "addFactor", &VerticalInfluenceLine::addFactor);
    vertical.def("setPartialArrange", &VerticalInfluenceLine::setPartialArrange, py::arg("text"));
    vertical.def("setWalkWidth", &VerticalInfluenceLine::setWalkWidth, py::arg("width"));
    defImpactFactor(vertical);
    member(vertical, "name", &VerticalInfluenceLine::name);
    member(vertical, "span", &VerticalInfluenceLine::span);
    member(vertical, "units", &VerticalInfluenceLine::units);
    member(vertical, "activeLoad", &VerticalInfluenceLine::activeLoad);
    member(vertical, "drivingLine", &VerticalInfluenceLine::drivingLine);
    member(vertical, "partialLoadD", &VerticalInfluenceLine::partialLoadD);
    member(vertical, "impactFactorP", &VerticalInfluenceLine::impactFactorP);
    member(vertical, "impactFactorN", &VerticalInfluenceLine::impactFactorN);
    member(vertical, "sidewalkWidth", &VerticalInfluenceLine::sidewalkWidth);

    py::class_<HorizontalInfluenceLine> horizontal(m, "HorizontalInfluenceLine");
    horizontal.def(py::init<>());
    horizontal.def(py::init<const std::string&, const std::string&, const std::string&>(), py::arg("name"),
                   py::arg("activeLoad"), py::arg("crowd"));
    horizontal.def("addBridgeDeck", &HorizontalInfluenceLine::addBridgeDeck, py::arg("name"));
    defFactor(horizontal, "addFactor", &HorizontalInfluenceLine::addFactor);
    defFactor(horizontal, "addCrowdFactor", &HorizontalInfluenceLine::addCrowdFactor);
    // Takes the same optional offsets as the factor methods but has no leading dFactor, so
    // defFactor does not fit and the arguments are spelled out. Keep the defaults in step with
    // that helper.
    horizontal.def("setHorizontalStartPosition", &HorizontalInfluenceLine::setHorizontalStartPosition,
                   py::arg("component"), py::arg("node"), py::arg("dx") = 0, py::arg("dy") = 0, py::arg("dz") = 0);
    horizontal.def("addHorizontalArrange", &HorizontalInfluenceLine::addHorizontalArrange, py::arg("type"),
                   py::arg("width"), py::arg("laneNum"));
    defImpactFactor(horizontal);
    member(horizontal, "name", &HorizontalInfluenceLine::name);
    member(horizontal, "units", &HorizontalInfluenceLine::units);
    member(horizontal, "activeLoad", &HorizontalInfluenceLine::activeLoad);
    member(horizontal, "activeFactor", &HorizontalInfluenceLine::activeFactor);
    member(horizontal, "crowd", &HorizontalInfluenceLine::crowd);
    member(horizontal, "crowdFactor", &HorizontalInfluenceLine::crowdFactor);
    member(horizontal, "bridgeLayout", &HorizontalInfluenceLine::bridgeLayout);
    member(horizontal, "impactFactorP", &HorizontalInfluenceLine::impactFactorP);
    member(horizontal, "impactFactorN", &HorizontalInfluenceLine::impactFactorN);

    py::class_<MulSecMethod> section(m, "MulSecMethod");
    section.def(py::init<>());
    section.def(py::init<double, double>(), py::arg("x"), py::arg("y"));
    section.def("addArran", &MulSecMethod::addArran, py::arg("type"), py::arg("width"), py::arg("laneNum"),
                py::arg("location"));
    member(section, "x", &MulSecMethod::x);
    member(section, "y", &MulSecMethod::y);

    py::class_<InfluenceSurface> surface(m, "InfluenceSurface");
    surface.def(py::init<>());
    surface.def(py::init<const std::string&, double, const std::string&, double, double>(), py::arg("name"),
                py::arg("span"), py::arg("arrangeType"), py::arg("loadStep"), py::arg("sidewalkWidth"));
    surface.def("addBridgeDeck", &InfluenceSurface::addBridgeDeck, py::arg("name"));
    surface.def("setDeckLine", &InfluenceSurface::setDeckLine, py::arg("line"), py::arg("dOffset") = 0.0);
    surface.def("addArran", &InfluenceSurface::addArran, py::arg("lineType"), py::arg("axis"), py::arg("offset"),
                py::arg("laneNum"));
    // The method returns a reference to the new entry. Bound directly, pybind11 would by default
    // copy what an lvalue reference points to, and changes made to that copy in Python would not
    // reach the surface. So the lambda passes on the entry's address, together with its owner and
    // the member that holds it. The owner arrives as Self and not as a plain reference because
    // elementReference needs it too.
    surface.def(
        "addMulArran",
        [](const Self<InfluenceSurface>& self, double x, double y) {
            return elementReference(self, &InfluenceSurface::mulArrange, &self->addMulArran(x, y));
        },
        py::arg("x"), py::arg("y"));
    surface.def("setLoad", &InfluenceSurface::setLoad, py::arg("carLoad"), py::arg("carFactor"), py::arg("crowdLoad"),
                py::arg("crowdFactor"));
    defImpactFactor(surface);
    member(surface, "name", &InfluenceSurface::name);
    member(surface, "units", &InfluenceSurface::units);
    member(surface, "carLoad", &InfluenceSurface::carLoad);
    member(surface, "crowdLoad", &InfluenceSurface::crowdLoad);
    member(surface, "span", &InfluenceSurface::span);
    member(surface, "impactFactorP", &InfluenceSurface::impactFactorP);
    member(surface, "impactFactorN", &InfluenceSurface::impactFactorN);
    member(surface, "loadStep", &InfluenceSurface::loadStep);
    member(surface, "sidewalkWidth", &InfluenceSurface::sidewalkWidth);
    member(surface, "carFactor", &InfluenceSurface::carFactor);
    member(surface, "crowdFactor", &InfluenceSurface::crowdFactor);
    member(surface, "horArrange", &InfluenceSurface::horArrange);
    member(surface, "mulArrange", &InfluenceSurface::mulArrange);

    py::class_<OperationReactionForce> reaction(m, "OperationReactionForce");
    reaction.def(py::init<>());
    member(reaction, "name", &OperationReactionForce::name);
    member(reaction, "supports", &OperationReactionForce::supports);

    // Coming after the live loads and settings lets pybind11 print their Python names in these
    // signatures; a type still unregistered when def runs appears under its C++ name. No fields
    // are exposed, so a script can fill a stage through these methods but cannot read the values
    // back from it.
    py::class_<OperationJsonInterface> operation(m, "OperationJsonInterface");
    operation.def(py::init<>());
    operation.def("SetGeneralInfo", &OperationJsonInterface::SetGeneralInfo, py::arg("duration"), py::arg("increTemp"),
                  py::arg("decreTemp"), py::arg("negativeLoad"));
    operation.def("addPointLoad", &OperationJsonInterface::addPointLoad, py::arg("load"));
    operation.def("addLinearLoad", &OperationJsonInterface::addLinearLoad, py::arg("load"));
    operation.def("addForcedDisplacement", &OperationJsonInterface::addForcedDisplacement, py::arg("displacement"));
    operation.def("addGradientTemperature", &OperationJsonInterface::addGradientTemperature, py::arg("name"),
                  py::arg("component"), py::arg("temMode"));
    operation.def("addVerticalLine", &OperationJsonInterface::addVerticalLine, py::arg("line"));
    operation.def("addHorizontalLine", &OperationJsonInterface::addHorizontalLine, py::arg("line"));
    operation.def("addInfluenceSurface", &OperationJsonInterface::addInfluenceSurface, py::arg("surface"));
    // The supports arrive as TextList, the binding's own argument type, and get() yields what the
    // C++ method takes. Binding the method directly would bypass that conversion.
    operation.def(
        "addReactionForce",
        [](OperationJsonInterface& self, const std::string& name, const TextList& supports) {
            self.addReactionForce(name, supports.get());
        },
        py::arg("name"), py::arg("supports"));
    operation.def("setBuckling", &OperationJsonInterface::setBuckling, py::arg("buckling"));
    operation.def("setSelfShakeData", &OperationJsonInterface::setSelfShakeData, py::arg("modNumber"),
                  py::arg("loadToQuality"));
    operation.def("addPointMass", &OperationJsonInterface::addPointMass, py::arg("value"), py::arg("position"));
    operation.def("addLinearMass", &OperationJsonInterface::addLinearMass, py::arg("value"), py::arg("start"),
                  py::arg("end"));
    operation.def("setPreventInfo", &OperationJsonInterface::setPreventInfo, py::arg("method"), py::arg("axisLine"));
    operation.def("addPreventOverturn", &OperationJsonInterface::addPreventOverturn, py::arg("item"));

    // Adds its classes to the same module at this point. A type registered there must not be
    // registered again in this function, or the import fails.
    defineEarthquakeClasses(m);

    py::class_<KnockAnalysisJsonInterface> knock(m, "KnockAnalysisJsonInterface");
    knock.def(py::init<>());
    knock.def("addPointLoad", &KnockAnalysisJsonInterface::addPointLoad, py::arg("load"));

    // Write-only for scripts: the setters are bound but no field is, so a remark or factor cannot
    // be read back. The three constructor arguments are all strings, so pybind11 cannot notice a
    // wrong order.
    py::class_<MaterialDefine> material(m, "MaterialDefine");
    material.def(py::init<>());
    material.def(py::init<const std::string&, const std::string&, const std::string&>(), py::arg("name"),
                 py::arg("materialType"), py::arg("codeName"));
    material.def("setRemark", &MaterialDefine::setRemark, py::arg("text"));
    material.def("setFlyash", &MaterialDefine::setFlyash, py::arg("value"));
    material.def("setShrinkFactor", &MaterialDefine::setShrinkFactor, py::arg("value"));
    material.def("setCreepFactor", &MaterialDefine::setCreepFactor, py::arg("value"));
}

} // namespace spanpy
