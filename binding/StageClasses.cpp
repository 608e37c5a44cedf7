/*
 * Registers the construction-stage data classes with a pybind11 module, so that Python scripts can
 * build loads, supports, constraints, connections and buckling settings and put them into a stage.
 * Small templates first define the methods and attributes that the linear loads share and those
 * that the point loads share, each with its buckling counterpart. One function then registers the
 * classes in turn, the smaller ones before the stage class whose methods take or hold such data.
 * It must run once per module, because pybind11 raises an error when a type is registered twice.
 */
#include "binding/Spanpy.h"

#include <tuple>

namespace spanpy {

using namespace Spanwork;

namespace {

// Methods placing a load on a component node, with three offsets; the last
// offset's keyword differs between the methods.
template <class Cls, class F>
void defPosition(Cls& cls, const char* name, F f, const char* component, const char* lastOffset) {
    // The keywords pair with the parameters of f by position. pybind11 rejects a wrong count at
    // compile time but cannot notice two swapped names. With the defaults, a call that gives only
    // the component, the node and a last offset of 1.5 passes the offsets 0.0, 0.0 and 1.5.
    cls.def(name, f, py::arg(component), py::arg("node"), py::arg("dx") = 0.0, py::arg("dy") = 0.0,
            py::arg(lastOffset) = 0.0);
}

// What a stage's linear loads and a buckling analysis's have alike: the
// methods, and the positions and values that end the member list.
template <class Load, class End>
void defLinearLoadMethods(py::class_<Load>& cls, const char* endName, End end) {
    // Keyword calls must name the last offset dz for the start and sz for the end. The method name
    // given here is what scripts call, so changing its spelling breaks them.
    defPosition(cls, "setStartPostion", &Load::setStartPostion, "component", "dz");
    // The name and the member pointer are parameters because the two load classes spell this
    // method differently: setEndPosition on LinearLoad and setEndPpsition on BucklingLinearLoad.
    defPosition(cls, endName, end, "component", "sz");
    cls.def("setLoad", &Load::setLoad, py::arg("startLoad"), py::arg("endLoad"));
}

// Kept apart from the methods so that a caller can register its own attributes, such as name and
// direction, between the two calls.
template <class Load>
void defLinearLoadEnds(py::class_<Load>& cls) {
    member(cls, "startPos", &Load::startPos);
    member(cls, "startLoad", &Load::startLoad);
    member(cls, "endPos", &Load::endPos);
    member(cls, "endLoad", &Load::endLoad);
}

// The same for point loads: the methods, the position and the six values.
template <class Load>
void defPointLoadMethods(py::class_<Load>& cls) {
    // Here the component's keyword is componentName, whereas the linear loads use component, so
    // keyword calls cannot be carried over from one kind of load to the other.
    defPosition(cls, "setPosition", &Load::setPosition, "componentName", "dz");
    // None of the six values has a default, so a call with only some of them raises a TypeError in
    // Python instead of filling in zeros.
    cls.def("setLoad", &Load::setLoad, py::arg("fx"), py::arg("fy"), py::arg("fz"), py::arg("mx"), py::arg("my"),
            py::arg("mz"));
}

// Separate from the methods because the callers place coord differently: PointLoad registers it
// after these values, BucklingPointLoad before them.
template <class Load>
void defPointLoadValues(py::class_<Load>& cls) {
    member(cls, "position", &Load::position);
    member(cls, "fx", &Load::fx);
    member(cls, "fy", &Load::fy);
    member(cls, "fz", &Load::fz);
    member(cls, "mx", &Load::mx);
    member(cls, "my", &Load::my);
    member(cls, "mz", &Load::mz);
}

} // namespace

// Construction stages and the loads, supports and connections they hold.
void defineStageClasses(py::module_& m) {
    // These texts mean "structural gravity and additional gravity", "global coordinate system",
    // "centroid" and "cable force". pybind11 decodes a std::string as UTF-8 when it turns a
    // default into a Python object, and bytes in another encoding would raise an error while the
    // module loads. That conversion happens inside each def call, so the locals need not outlive
    // this function.
    const std::string deadLoad = string_to_utf8("结构重力及附加重力");
    const std::string globalCoord = string_to_utf8("整体坐标系");
    const std::string centroid = string_to_utf8("质心");
    const std::string cableForce = string_to_utf8("索力");

    py::class_<LinearLoad> linear(m, "LinearLoad");
    linear.def(py::init<>());
    // Only name and dir are required: LinearLoad("a", "b") gets the gravity type and the global
    // coordinate system. The keywords dir and crood differ from the attributes direction and coord
    // registered below, so a script uses one spelling to construct and another to read.
    linear.def(py::init<const std::string&, const std::string&, const std::string&, const std::string&>(),
               py::arg("name"), py::arg("dir"), py::arg("type") = deadLoad, py::arg("crood") = globalCoord);
    defLinearLoadMethods(linear, "setEndPosition", &LinearLoad::setEndPosition);
    member(linear, "name", &LinearLoad::name);
    member(linear, "type", &LinearLoad::type);
    member(linear, "direction", &LinearLoad::direction);
    member(linear, "coord", &LinearLoad::coord);
    defLinearLoadEnds(linear);

    py::class_<PointLoad> point(m, "PointLoad");
    point.def(py::init<>());
    // The type precedes coord, so a script that changes only the coordinate system must pass coord
    // by keyword; a second positional string would be taken as the type.
    point.def(py::init<const std::string&, const std::string&, const std::string&>(), py::arg("name"),
              py::arg("type") = deadLoad, py::arg("coord") = globalCoord);
    defPointLoadMethods(point);
    member(point, "name", &PointLoad::name);
    member(point, "type", &PointLoad::type);
    defPointLoadValues(point);
    member(point, "coord", &PointLoad::coord);

    py::class_<ForcedDisplacement> forced(m, "ForcedDisplacement");
    forced.def(py::init<>());
    // The support is given as a string, not as a BoundarySupport object.
    forced.def(py::init<const std::string&, const std::string&>(), py::arg("name"), py::arg("support"));
    forced.def("setData", &ForcedDisplacement::setData, py::arg("dx"), py::arg("dy"), py::arg("dz"), py::arg("rx"),
               py::arg("ry"), py::arg("rz"));
    member(forced, "name", &ForcedDisplacement::name);
    member(forced, "support", &ForcedDisplacement::support);
    member(forced, "dx", &ForcedDisplacement::dx);
    member(forced, "dy", &ForcedDisplacement::dy);
    member(forced, "dz", &ForcedDisplacement::dz);
    member(forced, "rx", &ForcedDisplacement::rx);
    member(forced, "ry", &ForcedDisplacement::ry);
    member(forced, "rz", &ForcedDisplacement::rz);
    member(forced, "id", &ForcedDisplacement::id);

    py::class_<BoundarySupport> support(m, "BoundarySupport");
    // There is no separate empty constructor because all three parameters have defaults:
    // BoundarySupport() yields an empty name, the centroid seat and the type text that means
    // "general support".
    support.def(py::init<const std::string&, const std::string&, const std::string&>(), py::arg("name") = "",
                py::arg("seat") = centroid, py::arg("supportType") = string_to_utf8("一般支座"));
    // Only side may be left out and is then 0. The seat is not an argument here, unlike in the
    // node setters of MasterSlaveConstraint; it comes from the constructor or the seat attribute.
    support.def("setNode", &BoundarySupport::setNode, py::arg("componentName"), py::arg("node"),
                py::arg("side") = 0);
    support.def("setFix", &BoundarySupport::setFix, py::arg("dof"), py::arg("bStiffness"), py::arg("direction"),
                py::arg("coefficient"), py::arg("bPier"));
    // One call carries a row and six values for it, all of them required.
    support.def("setMix", &BoundarySupport::setMix, py::arg("row"), py::arg("dDx"), py::arg("dDy"), py::arg("dDz"),
                py::arg("dRx"), py::arg("dRy"), py::arg("dRz"));
    support.def("setHingedSupport", &BoundarySupport::setHingedSupport);
    support.def("setLinkSupport", &BoundarySupport::setLinkSupport);
    support.def("setFixedSupport", &BoundarySupport::setFixedSupport);
    support.def("setSlidingSupport", &BoundarySupport::setSlidingSupport);
    member(support, "name", &BoundarySupport::name);
    member(support, "node", &BoundarySupport::node);
    member(support, "seat", &BoundarySupport::seat);
    member(support, "supportType", &BoundarySupport::supportType);
    member(support, "flx", &BoundarySupport::flx);
    member(support, "mix", &BoundarySupport::mix);
    member(support, "id", &BoundarySupport::id);

    py::class_<MasterSlaveConstraint> constraint(m, "MasterSlaveConstraint");
    constraint.def(py::init<>());
    constraint.def(py::init<const std::string&>(), py::arg("name"));
    // The seat comes first in both node setters, before the component name, so positional calls
    // written for BoundarySupport.setNode do not fit.
    constraint.def("setMainNode", &MasterSlaveConstraint::setMainNode, py::arg("seat"), py::arg("componentName"),
                   py::arg("node"), py::arg("side") = 0);
    constraint.def("setSlaveNode", &MasterSlaveConstraint::setSlaveNode, py::arg("seat"), py::arg("componentName"),
                   py::arg("node"), py::arg("side") = 0);
    constraint.def("setConstraint", &MasterSlaveConstraint::setConstraint, py::arg("dx"), py::arg("dy"), py::arg("dz"),
                   py::arg("rx"), py::arg("ry"), py::arg("rz"));
    member(constraint, "name", &MasterSlaveConstraint::name);
    member(constraint, "mainNode", &MasterSlaveConstraint::mainNode);
    member(constraint, "seat1", &MasterSlaveConstraint::seat1);
    member(constraint, "subNode", &MasterSlaveConstraint::subNode);
    member(constraint, "seat2", &MasterSlaveConstraint::seat2);
    member(constraint, "dx", &MasterSlaveConstraint::dx);
    member(constraint, "dy", &MasterSlaveConstraint::dy);
    member(constraint, "dz", &MasterSlaveConstraint::dz);
    member(constraint, "rx", &MasterSlaveConstraint::rx);
    member(constraint, "ry", &MasterSlaveConstraint::ry);
    // Set only through setConstraint.
    constraint.def_readonly("rz", &MasterSlaveConstraint::rz);
    // rz does not go through the member helper like its neighbours, so its type text is attached
    // by hand. decltype takes the type from the field's declaration, which keeps the text in step
    // if that type changes. Assigning to rz from Python raises an AttributeError.
    describeMember(constraint, "rz", &memberTypeText<decltype(MasterSlaveConstraint::rz)>);

    py::class_<FreedomRelease> release(m, "FreedomRelease");
    release.def(py::init<>());
    // The keywords are strName and strCoord, while the matching attributes are name and coord.
    release.def(py::init<const std::string&, const std::string&>(), py::arg("strName"),
                py::arg("strCoord") = globalCoord);
    release.def("setNode", &FreedomRelease::setNode, py::arg("componentName"), py::arg("node"),
                py::arg("side") = 0);
    // Takes seven values, the usual six plus w, and has no defaults, so a call with six is
    // refused.
    release.def("setFreedom", &FreedomRelease::setFreedom, py::arg("dx"), py::arg("dy"), py::arg("dz"), py::arg("rx"),
                py::arg("ry"), py::arg("rz"), py::arg("w"));
    member(release, "name", &FreedomRelease::name);
    member(release, "node", &FreedomRelease::node);
    member(release, "dx", &FreedomRelease::dx);
    member(release, "dy", &FreedomRelease::dy);
    member(release, "dz", &FreedomRelease::dz);
    member(release, "rx", &FreedomRelease::rx);
    member(release, "ry", &FreedomRelease::ry);
    member(release, "rz", &FreedomRelease::rz);
    member(release, "w", &FreedomRelease::w);
    member(release, "coord", &FreedomRelease::coord);

    py::class_<BucklingLinearLoad> bucklingLinear(m, "BucklingLinearLoad");
    bucklingLinear.def(py::init<>());
    // Unlike LinearLoad, this constructor takes no type or coordinate system, and its second
    // keyword is direction instead of dir.
    bucklingLinear.def(py::init<const std::string&, const std::string&>(), py::arg("name"), py::arg("direction"));
    defLinearLoadMethods(bucklingLinear, "setEndPpsition", &BucklingLinearLoad::setEndPpsition);
    member(bucklingLinear, "name", &BucklingLinearLoad::name);
    member(bucklingLinear, "direction", &BucklingLinearLoad::direction);
    defLinearLoadEnds(bucklingLinear);

    py::class_<BucklingPointLoad> bucklingPoint(m, "BucklingPointLoad");
    bucklingPoint.def(py::init<>());
    // Has no type parameter, so the second positional string is the coordinate system here but the
    // type in PointLoad.
    bucklingPoint.def(py::init<const std::string&, const std::string&>(), py::arg("name"),
                      py::arg("coord") = globalCoord);
    defPointLoadMethods(bucklingPoint);
    member(bucklingPoint, "name", &BucklingPointLoad::name);
    member(bucklingPoint, "coord", &BucklingPointLoad::coord);
    defPointLoadValues(bucklingPoint);

    // Registered before the stage class because pybind11 writes a method's signature text when the
    // method is defined. Were this class registered later, the help text of setBuckling would show
    // the C++ type name instead of the Python one.
    py::class_<BucklingAnalysis> buckling(m, "BucklingAnalysis");
    buckling.def(py::init<>());
    // The three arguments have no defaults, so a script passes either none or all of them.
    buckling.def(py::init<int, const std::string&, const std::string&>(), py::arg("modNumber"), py::arg("wholeTemp"),
                 py::arg("gradientTemp"));
    buckling.def("addlinearLoad", &BucklingAnalysis::addlinearLoad, py::arg("load"));
    buckling.def("addPointLoad", &BucklingAnalysis::addPointLoad, py::arg("load"));
    member(buckling, "modNumber", &BucklingAnalysis::modNumber);
    member(buckling, "wholeTemp", &BucklingAnalysis::wholeTemp);
    member(buckling, "gradientTemp", &BucklingAnalysis::gradientTemp);
    // The two load lists carry different names in Python: linearLoads becomes linear and
    // pointLoads becomes concentrated.
    member(buckling, "linear", &BucklingAnalysis::linearLoads);
    member(buckling, "concentrated", &BucklingAnalysis::pointLoads);

    // Has only an empty constructor, so a script that creates one itself must fill in the
    // attributes afterwards. The same holds for TendonInstallUninstall and HangBasket.
    py::class_<ComponentInstallUninstall> componentAction(m, "ComponentInstallUninstall");
    componentAction.def(py::init<>());
    member(componentAction, "option", &ComponentInstallUninstall::option);
    member(componentAction, "component", &ComponentInstallUninstall::component);
    member(componentAction, "componentPart", &ComponentInstallUninstall::componentPart);

    py::class_<TendonInstallUninstall> tendonAction(m, "TendonInstallUninstall");
    tendonAction.def(py::init<>());
    member(tendonAction, "option", &TendonInstallUninstall::option);
    member(tendonAction, "tendonName", &TendonInstallUninstall::tendonName);
    member(tendonAction, "tendonGroup", &TendonInstallUninstall::tendonGroup);

    py::class_<ElasticConnection> elastic(m, "ElasticConnection");
    elastic.def(py::init<>());
    elastic.def(py::init<const std::string&>(), py::arg("name"));
    // Here side has no default, unlike in the node setters of MasterSlaveConstraint, so all four
    // arguments must be given at both ends.
    elastic.def("setNode1", &ElasticConnection::setNode1, py::arg("seat"), py::arg("componentName"), py::arg("node"),
                py::arg("side"));
    elastic.def("setNode2", &ElasticConnection::setNode2, py::arg("seat"), py::arg("componentName"), py::arg("node"),
                py::arg("side"));
    elastic.def("setData", &ElasticConnection::setData, py::arg("dx"), py::arg("dy"), py::arg("dz"), py::arg("rx"),
                py::arg("ry"), py::arg("rz"));
    elastic.def("setLinkInfo", &ElasticConnection::setLinkInfo, py::arg("connectPos"), py::arg("directionAngle"));
    defConnectionEnds(elastic);
    member(elastic, "directionAngle", &ElasticConnection::directionAngle);
    member(elastic, "dx", &ElasticConnection::dx);
    member(elastic, "dy", &ElasticConnection::dy);
    member(elastic, "dz", &ElasticConnection::dz);
    member(elastic, "rx", &ElasticConnection::rx);
    member(elastic, "ry", &ElasticConnection::ry);
    member(elastic, "rz", &ElasticConnection::rz);

    py::class_<HangBasket> basket(m, "HangBasket");
    basket.def(py::init<>());
    // These five names are also the keywords of the stage's setBasketOperation, so a rename should
    // be made in both places.
    member(basket, "install", &HangBasket::install);
    member(basket, "pouring", &HangBasket::pouring);
    member(basket, "anchor", &HangBasket::anchor);
    member(basket, "forward", &HangBasket::forward);
    member(basket, "uninstall", &HangBasket::uninstall);

    py::class_<AdjustChain> chain(m, "AdjustChain");
    chain.def(py::init<>());
    // The cable force text is the default adjustment type, so three arguments are enough. The
    // stage's addAdjustChain takes the same four values but names the third one dForce instead of
    // force.
    chain.def(py::init<const std::string&, const std::string&, double, const std::string&>(), py::arg("cableGroup"),
              py::arg("cableNum"), py::arg("force"), py::arg("adjustType") = cableForce);
    member(chain, "m_cableGroup", &AdjustChain::m_cableGroup);
    member(chain, "m_cableNum", &AdjustChain::m_cableNum);
    member(chain, "m_force", &AdjustChain::m_force);
    member(chain, "m_adjustType", &AdjustChain::m_adjustType);

    py::class_<PreventOverturn> overturn(m, "PreventOverturn");
    overturn.def(py::init<>());
    // The third keyword is points, while the attribute that exposes the value is point.
    overturn.def(py::init<const std::string&, const std::string&, const std::string&>(), py::arg("name"),
                 py::arg("num"), py::arg("points"));
    member(overturn, "name", &PreventOverturn::name);
    member(overturn, "num", &PreventOverturn::num);
    member(overturn, "point", &PreventOverturn::point);

    using Stage = ConstructionJsonInterface;
    // Stage is only a local shorthand; Python sees the class under the full name given here.
    py::class_<Stage> stage(m, "ConstructionJsonInterface");
    stage.def(py::init<>());
    stage.def(py::init<const std::string&>(), py::arg("name"));
    // All six settings are required together; a script that wants to change just one assigns the
    // attribute of that name instead.
    stage.def("setGeneralInfo", &Stage::setGeneralInfo, py::arg("dayCount"), py::arg("tempAverage"), py::arg("tempUp"),
              py::arg("tempDown"), py::arg("note"), py::arg("createTendonMatrix"));
    // Neither install nor unInstall takes an option argument, whereas addTendonInstall below
    // expects the caller to pass one.
    stage.def("install", &Stage::install, py::arg("component"), py::arg("componentPart"));
    stage.def("unInstall", &Stage::unInstall, py::arg("component"), py::arg("componentPart"));
    stage.def("addTendonInstall", &Stage::addTendonInstall, py::arg("option"), py::arg("tendonName"),
              py::arg("tendonGroup"));
    stage.def("addBoundarySupport", &Stage::addBoundarySupport, py::arg("support"));
    // The middle type is taken from addSupport1, so the other three methods must have exactly its
    // signature or the table does not compile. By their descriptions all four restrain entries 1,
    // 2, 3 and 5 and leave 6 free; they differ in entries 0 and 4. The first adds 0, the second
    // neither, the third both and the fourth only 4.
    const std::tuple<const char*, decltype(&Stage::addSupport1), const char*> supports[] = {
        {"addSupport1", &Stage::addSupport1,
         "Appends a hinged support at the node: restrains the fixity entries 0, 1, 2, 3 and 5 and leaves 4 and 6 "
         "free."},
        {"addSupport2", &Stage::addSupport2,
         "Appends a link support at the node: restrains the fixity entries 1, 2, 3 and 5 and leaves 0, 4 and 6 "
         "free."},
        {"addSupport3", &Stage::addSupport3,
         "Appends a fixed support at the node: restrains the fixity entries 0, 1, 2, 3, 4 and 5 and leaves 6 free."},
        {"addSupport4", &Stage::addSupport4,
         "Appends a support at the node that restrains the fixity entries 1, 2, 3, 4 and 5 and leaves 0 and 6 "
         "free."},
    };
    // One loop gives the four methods the same keywords and defaults, so a change here affects
    // them all. A call with just name, component and node passes side 0 and the centroid position.
    // The trailing text becomes the Python docstring.
    for (const auto& [name, add, doc] : supports)
        stage.def(name, add, py::arg("name"), py::arg("component"), py::arg("node"), py::arg("side") = 0,
                  py::arg("position") = centroid, doc);
    stage.def("addMasterSlaveConstraint", &Stage::addMasterSlaveConstraint, py::arg("constraint"));
    stage.def("addElasticConnection", &Stage::addElasticConnection, py::arg("connection"));
    stage.def("addFreedomRelease", &Stage::addFreedomRelease, py::arg("release"));
    stage.def("addPointLoad", &Stage::addPointLoad, py::arg("load"));
    stage.def("addLinearLoad", &Stage::addLinearLoad, py::arg("load"));
    stage.def("addForcedDisplacement", &Stage::addForcedDisplacement, py::arg("displacement"));
    stage.def("addGradientTemperature", &Stage::addGradientTemperature, py::arg("name"), py::arg("component"),
              py::arg("temMode"));
    stage.def("setBasketOperation", &Stage::setBasketOperation, py::arg("install"), py::arg("pouring"),
              py::arg("anchor"), py::arg("forward"), py::arg("uninstall"));
    // The buckling settings are assigned as a whole, their load lists with them.
    stage.def(
        "setBuckling",
        [](const Self<Stage>& self, const BucklingAnalysis& buckling) {
            // Self gives access to the C++ stage through the arrow and to its Python object
            // through obj; the next call needs the latter, which is why a lambda is bound here
            // instead of the method itself.
            self->setBuckling(buckling);
            // Must follow the assignment, since it reports that what lies under m_data_buckling
            // has been replaced. If setBuckling throws, this line is skipped and pybind11 passes
            // the error on to Python.
            placesChanged(self.obj, memberKey(&Stage::m_data_buckling));
        },
        py::arg("buckling"));
    stage.def("setPreventInfo", &Stage::setPreventInfo, py::arg("method"), py::arg("axisLine"));
    stage.def("addPreventOverturn", &Stage::addPreventOverturn, py::arg("item"));
    stage.def("addAdjustChain", &Stage::addAdjustChain, py::arg("cableGroup"), py::arg("cableNum"),
              py::arg("dForce"), py::arg("adjustType") = cableForce);
    member(stage, "name", &Stage::name);
    member(stage, "dayCount", &Stage::dayCount);
    member(stage, "tempAverage", &Stage::tempAverage);
    member(stage, "tempUp", &Stage::tempUp);
    member(stage, "tempDown", &Stage::tempDown);
    member(stage, "note", &Stage::note);
    member(stage, "createTendonMatrix", &Stage::createTendonMatrix);
    // The attributes from here on keep the C++ member names letter for letter, so renaming a field
    // without keeping its string here would leave the two apart, and changing the string breaks
    // scripts that use it.
    member(stage, "m_data_linear_load", &Stage::m_data_linear_load);
    member(stage, "m_data_concentrated_load", &Stage::m_data_concentrated_load);
    member(stage, "m_data_forced_displacement", &Stage::m_data_forced_displacement);
    member(stage, "m_data_gradient_temperature", &Stage::m_data_gradient_temperature);
    member(stage, "m_data_boundary_support", &Stage::m_data_boundary_support);
    member(stage, "m_data_master_slave_constraint", &Stage::m_data_master_slave_constraint);
    member(stage, "m_data_freedom_release", &Stage::m_data_freedom_release);
    member(stage, "m_data_buckling", &Stage::m_data_buckling);
    member(stage, "m_data_component_install_uninstall", &Stage::m_data_component_install_uninstall);
    member(stage, "m_data_tendon_install_uninstall", &Stage::m_data_tendon_install_uninstall);
    member(stage, "m_data_elastic_connection", &Stage::m_data_elastic_connection);
    member(stage, "hangBasket", &Stage::hangBasket);
    member(stage, "m_prevent_oveturn_method", &Stage::m_prevent_oveturn_method);
    member(stage, "m_pavent_axisLine", &Stage::m_pavent_axisLine);
    member(stage, "m_data_prevent_oveturns", &Stage::m_data_prevent_oveturns);
    member(stage, "m_data_adjust_chain", &Stage::m_data_adjust_chain);
}

} // namespace spanpy
