/*
 * Gathers one construction stage and maps it to and from JSON. Setters overwrite the stage's
 * single values, while the add methods, install and unInstall append to the list of their kind, so
 * call order is the order within a list and nothing is merged or checked for duplicates. The
 * support builders turn a pattern, and for some a kind and two stiffnesses, into a BoundarySupport
 * and end in addBoundarySupport, which fills the list getSupportIDByName searches. The fields
 * template at the end names the JSON keys for both directions.
 */
#include "analysis/ConstructionJsonInterface.h"

#include <utility>

#include "analysis/SupportPatterns.h"
#include "core/Fields.h"
#include "core/Text.h"

namespace Spanwork {

ConstructionJsonInterface::ConstructionJsonInterface(const std::string& name_) : name(name_) {}

// Overwrites all six values at once, so a caller changing one must pass the other five again; name
// is left alone.
void ConstructionJsonInterface::setGeneralInfo(int dayCount_, double tempAverage_, double tempUp_, double tempDown_,
                                               const std::string& note_, bool createTendonMatrix_)
{
    dayCount = dayCount_;
    tempAverage = tempAverage_;
    tempUp = tempUp_;
    tempDown = tempDown_;
    note = note_;
    createTendonMatrix = createTendonMatrix_;
}

void ConstructionJsonInterface::setPreventInfo(const std::string& method, const std::string& axisLine)
{
    m_prevent_oveturn_method = method;
    m_pavent_axisLine = axisLine;
}

void ConstructionJsonInterface::setBasketOperation(const std::string& install_, const std::string& pouring,
                                                   const std::string& anchor, const std::string& forward,
                                                   const std::string& uninstall)
{
    // The five texts fill HangBasket by position, and as all are strings a swapped pair would
    // still compile. The whole struct is replaced, so nothing of an earlier call remains.
    hangBasket = HangBasket{install_, pouring, anchor, forward, uninstall};
}

// A stage holds one buckling analysis: a second call replaces the first together with its loads.
// Loads added to the caller's object afterwards do not reach the stage.
void ConstructionJsonInterface::setBuckling(const BucklingAnalysis& buckling) { m_data_buckling = buckling; }

void ConstructionJsonInterface::install(const std::string& component, const std::string& componentPart)
{
    // The action text means "install" and is stored as data; unInstall puts "拆除", "dismantle",
    // into the same list. Sharing the list keeps the order between the two: install A, unInstall
    // A, install B gives three entries in that order.
    m_data_component_install_uninstall.push_back(ComponentInstallUninstall{"安装", component, componentPart});
}

void ConstructionJsonInterface::unInstall(const std::string& component, const std::string& componentPart)
{
    m_data_component_install_uninstall.push_back(ComponentInstallUninstall{"拆除", component, componentPart});
}

void ConstructionJsonInterface::addTendonInstall(const std::string& option, const std::string& tendonName,
                                                 const std::string& tendonGroup)
{
    // Unlike the component entries, the action is not fixed here: the caller's option text is
    // stored as given, without a check against known values.
    m_data_tendon_install_uninstall.push_back(TendonInstallUninstall{option, tendonName, tendonGroup});
}

void ConstructionJsonInterface::addGradientTemperature(const std::string& name_, const std::string& component,
                                                       const std::string& temMode)
{
    m_data_gradient_temperature.push_back(GradientTemperature{name_, component, temMode});
}

void ConstructionJsonInterface::addAdjustChain(const std::string& cableGroup, const std::string& cableNum,
                                               double force, const std::string& adjustType)
{
    // emplace_back hands the four values to an AdjustChain constructor in this order. cableGroup
    // and cableNum are both strings, so the compiler would not notice them swapped.
    m_data_adjust_chain.emplace_back(cableGroup, cableNum, force, adjustType);
}

void ConstructionJsonInterface::addBoundarySupport(const BoundarySupport& support)
{
    // The support builders below end here too. Growing the vector may move its elements, so a
    // pointer or reference to a stored support must not be kept across a later add.
    m_data_boundary_support.push_back(support);
}

void ConstructionJsonInterface::addMasterSlaveConstraint(const MasterSlaveConstraint& constraint)
{
    m_data_master_slave_constraint.push_back(constraint);
}

void ConstructionJsonInterface::addElasticConnection(ElasticConnection connection)
{
    // The parameter is already the stage's own copy, so moving it into the list saves a second
    // one. A caller that passes a temporary need not copy at all.
    m_data_elastic_connection.push_back(std::move(connection));
}

void ConstructionJsonInterface::addFreedomRelease(const FreedomRelease& release)
{
    m_data_freedom_release.push_back(release);
}

void ConstructionJsonInterface::addPointLoad(const PointLoad& load) { m_data_concentrated_load.push_back(load); }

void ConstructionJsonInterface::addLinearLoad(const LinearLoad& load) { m_data_linear_load.push_back(load); }

void ConstructionJsonInterface::addForcedDisplacement(const ForcedDisplacement& displacement)
{
    m_data_forced_displacement.push_back(displacement);
}

void ConstructionJsonInterface::addPreventOverturn(const PreventOverturn& item)
{
    m_data_prevent_oveturns.push_back(item);
}

// Scans in list order and stops at the first match: with two supports named P1, added with IDs 7
// and 9 in that order, the result is 7. The builders return nothing, so this is the way to get the
// ID of a support just built, and it must be called after the builder.
int ConstructionJsonInterface::getSupportIDByName(const std::string& name_) const
{
    const SameText same(name_);
    for (const BoundarySupport& support : m_data_boundary_support)
        if (same(support.name))
            return support.id;
    return 0;
}

// The four numbered builders differ in the pattern alone: 1 is hinged, 2 link, 3 fixed and 4
// sliding. The other arguments pass through unchanged.
void ConstructionJsonInterface::addSupport1(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::hinged, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addSupport2(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::link, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addSupport3(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::fixed, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addSupport4(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::sliding, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addGDSupport(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::GD, name_, component, node, side, seat));
}

// Passes the same GD pattern as addGDSupport, so for equal arguments both ask for the same fixity.
void ConstructionJsonInterface::addGDSupportLG(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::GD, name_, component, node, side, seat));
}

// HX and HXLG are separate patterns, so unlike with GD and SX the choice between this and
// addHXSupportLG changes the pattern used.
void ConstructionJsonInterface::addHXSupport(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::HX, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addHXSupportLG(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::HXLG, name_, component, node, side, seat));
}

// SX restrains Dz alone. The LG form below passes the same pattern.
void ConstructionJsonInterface::addSXSupport(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::SX, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addSXSupportLG(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::SX, name_, component, node, side, seat));
}

// ZX restrains Dy and Dz; the LG form passes ZXLG instead.
void ConstructionJsonInterface::addZXSupport(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::ZX, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addZXSupportLG(const std::string& name_, const std::string& component,
                                            const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(patternSupport(SupportPattern::ZXLG, name_, component, node, side, seat));
}

// The stiffness builders pass the pattern of their plain counterparts and leave the choice to
// stiffnessSupport. Kind 2 gives the plain form whatever k1 and k2 are. With kind 3, k1 = 500 and
// k2 = 1.0, k1 is over the limit and k2 is not, because the value must be above 1.0 and not equal
// to it.
void ConstructionJsonInterface::addGDSupport2(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::GD, kind, k1, k2, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addGDSupport2LG(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::GD, kind, k1, k2, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addHXSupport2(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::HX, kind, k1, k2, name_, component, node, side, seat));
}

// Has to name HXLG, as addHXSupportLG does, so that a kind below 3 yields the same form as that
// builder.
void ConstructionJsonInterface::addHXSupport2LG(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::HXLG, kind, k1, k2, name_, component, node, side, seat));
}

// SX leaves entries 0 and 1 free, so k1 has no effect. Kind 3 with k1 = 500 and k2 = 2000 gives a
// Dz spring of 2000; with k2 = 0.5 Dz stays restrained.
void ConstructionJsonInterface::addSXSupport2(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::SX, kind, k1, k2, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addSXSupport2LG(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::SX, kind, k1, k2, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addZXSupport2(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::ZX, kind, k1, k2, name_, component, node, side, seat));
}

void ConstructionJsonInterface::addZXSupport2LG(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    addBoundarySupport(stiffnessSupport(SupportPattern::ZXLG, kind, k1, k2, name_, component, node, side, seat));
}

// writeFields and readFields both run this list, so a member left out of it is neither written nor
// read. The key texts repeat the member names letter for letter; changing one would leave that
// value unread in JSON written before.
template <class IO>
void fields(IO& io, FieldRef<IO, ConstructionJsonInterface>& stage)
{
    // A list key whose value is not an array leaves the list as it was.
    const ListRead keep{Presence::Checked, NonArray::Keep, ListMode::Replace};
    io.text("name", stage.name, Presence::Unchecked);
    io.value("dayCount", stage.dayCount);
    io.value("tempAverage", stage.tempAverage);
    io.value("tempUp", stage.tempUp);
    io.value("tempDown", stage.tempDown);
    io.text("note", stage.note, Presence::Unchecked);
    io.value("createTendonMatrix", stage.createTendonMatrix);
    io.list("m_data_linear_load", stage.m_data_linear_load, keep);
    io.list("m_data_concentrated_load", stage.m_data_concentrated_load, keep);
    io.list("m_data_forced_displacement", stage.m_data_forced_displacement, keep);
    io.list("m_data_gradient_temperature", stage.m_data_gradient_temperature, keep);
    io.list("m_data_boundary_support", stage.m_data_boundary_support, keep);
    io.list("m_data_master_slave_constraint", stage.m_data_master_slave_constraint, keep);
    io.list("m_data_freedom_release", stage.m_data_freedom_release, keep);
    // A nested object and not a list, so keep does not apply to it; BucklingAnalysis has its own
    // fields template, with its own rule for the two load lists.
    io.value("m_data_buckling", stage.m_data_buckling);
    io.list("m_data_component_install_uninstall", stage.m_data_component_install_uninstall, keep);
    io.list("m_data_tendon_install_uninstall", stage.m_data_tendon_install_uninstall, keep);
    io.list("m_data_elastic_connection", stage.m_data_elastic_connection, keep);
    io.value("hangBasket", stage.hangBasket);
    io.list("m_data_prevent_oveturns", stage.m_data_prevent_oveturns, keep);
    io.rawText("m_prevent_oveturn_method", stage.m_prevent_oveturn_method);
    io.text("m_pavent_axisLine", stage.m_pavent_axisLine, Presence::Unchecked);
    io.list("m_data_adjust_chain", stage.m_data_adjust_chain, keep);
}

// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in the namespace
// of the stage type.
void to_json(json& j, const ConstructionJsonInterface& stage) { writeFields(j, stage); }
void from_json(const json& j, ConstructionJsonInterface& stage) { readFields(j, stage); }

} // namespace Spanwork
