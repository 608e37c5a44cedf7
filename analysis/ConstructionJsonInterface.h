/*
 * Holds a construction stage in public members and offers setters, list adders and support
 * builders to fill them. Entries of different kinds go to separate vectors, so order is kept
 * within a vector but not between two of them. The filling calls can come in any order;
 * getSupportIDByName alone depends on earlier ones, since it sees just the supports added so far.
 * The JSON pair at the end converts a whole stage, nested loads and supports included.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/BucklingAnalysis.h"
#include "analysis/Loads.h"
#include "analysis/StageActions.h"
#include "core/Export.h"
#include "structure/BoundarySupport.h"
#include "structure/ElasticConnection.h"
#include "structure/ForcedDisplacement.h"
#include "structure/FreedomRelease.h"
#include "structure/MasterSlaveConstraint.h"

namespace Spanwork {

// One construction stage: its general data and everything that happens
// during it. Holds every element by value; each add... stores a copy.
class SPANCORE_API ConstructionJsonInterface {
public:
    // Leaves the members at the defaults given below. nlohmann's get needs such a constructor to
    // make the object that from_json then fills.
    ConstructionJsonInterface() = default;
    // explicit, so that a string passed where a stage is expected does not silently become a
    // stage.
    explicit ConstructionJsonInterface(const std::string& name);

    void setGeneralInfo(int dayCount, double tempAverage, double tempUp, double tempDown, const std::string& note,
                        bool createTendonMatrix);
    void setPreventInfo(const std::string& method, const std::string& axisLine);
    void setBasketOperation(const std::string& install, const std::string& pouring, const std::string& anchor,
                            const std::string& forward, const std::string& uninstall);
    void setBuckling(const BucklingAnalysis& buckling);

    void install(const std::string& component, const std::string& componentPart);
    void unInstall(const std::string& component, const std::string& componentPart);
    void addTendonInstall(const std::string& option, const std::string& tendonName, const std::string& tendonGroup);
    void addGradientTemperature(const std::string& name, const std::string& component, const std::string& temMode);
    void addAdjustChain(const std::string& cableGroup, const std::string& cableNum, double force,
                        const std::string& adjustType);

    // Supports of equal name are all kept, although the lookup by name reaches just the earliest
    // of them.
    void addBoundarySupport(const BoundarySupport& support);
    void addMasterSlaveConstraint(const MasterSlaveConstraint& constraint);
    void addElasticConnection(ElasticConnection connection);
    void addFreedomRelease(const FreedomRelease& release);
    void addPointLoad(const PointLoad& load);
    void addLinearLoad(const LinearLoad& load);
    void addForcedDisplacement(const ForcedDisplacement& displacement);
    void addPreventOverturn(const PreventOverturn& item);

    // The low 32 bits of the ID of the first support of that exact name; 0
    // when there is none.
    int getSupportIDByName(const std::string& name) const;

    // Support builders: each appends one support with its fixity pattern.
    void addSupport1(const std::string& name, const std::string& component, const std::string& node, int side,
                     const std::string& seat);
    // Takes the same arguments as the other plain builders, so changing the pattern means changing
    // the method name alone. side is the one argument that is not a string; a mix-up among name,
    // component and node would compile.
    void addSupport2(const std::string& name, const std::string& component, const std::string& node, int side,
                     const std::string& seat);
    void addSupport3(const std::string& name, const std::string& component, const std::string& node, int side,
                     const std::string& seat);
    void addSupport4(const std::string& name, const std::string& component, const std::string& node, int side,
                     const std::string& seat);
    void addGDSupport(const std::string& name, const std::string& component, const std::string& node, int side,
                      const std::string& seat);
    void addGDSupportLG(const std::string& name, const std::string& component, const std::string& node, int side,
                        const std::string& seat);
    void addHXSupport(const std::string& name, const std::string& component, const std::string& node, int side,
                      const std::string& seat);
    void addHXSupportLG(const std::string& name, const std::string& component, const std::string& node, int side,
                        const std::string& seat);
    void addSXSupport(const std::string& name, const std::string& component, const std::string& node, int side,
                      const std::string& seat);
    void addSXSupportLG(const std::string& name, const std::string& component, const std::string& node, int side,
                        const std::string& seat);
    void addZXSupport(const std::string& name, const std::string& component, const std::string& node, int side,
                      const std::string& seat);
    void addZXSupportLG(const std::string& name, const std::string& component, const std::string& node, int side,
                        const std::string& seat);
    // Two-stiffness forms: kind below 3 builds the plain (or LG) form; from 3
    // on, k1 (entries 0 and 1) and k2 (entry 2) above 1.0 make springs.
    void addGDSupport2(int kind, double k1, double k2, const std::string& name, const std::string& component,
                       const std::string& node, int side, const std::string& seat);
    void addGDSupport2LG(int kind, double k1, double k2, const std::string& name, const std::string& component,
                         const std::string& node, int side, const std::string& seat);
    // k1 and k2 are tested separately: with kind 3, k1 = 1.5 and k2 = 0, the restrained ones among
    // entries 0 and 1 become springs while entry 2 keeps the pattern's fixity.
    void addHXSupport2(int kind, double k1, double k2, const std::string& name, const std::string& component,
                       const std::string& node, int side, const std::string& seat);
    void addHXSupport2LG(int kind, double k1, double k2, const std::string& name, const std::string& component,
                         const std::string& node, int side, const std::string& seat);
    void addSXSupport2(int kind, double k1, double k2, const std::string& name, const std::string& component,
                       const std::string& node, int side, const std::string& seat);
    // kind is an int and converts to double without an error, so a call with kind and a stiffness
    // in the wrong order may still compile.
    void addSXSupport2LG(int kind, double k1, double k2, const std::string& name, const std::string& component,
                         const std::string& node, int side, const std::string& seat);
    void addZXSupport2(int kind, double k1, double k2, const std::string& name, const std::string& component,
                       const std::string& node, int side, const std::string& seat);
    void addZXSupport2LG(int kind, double k1, double k2, const std::string& name, const std::string& component,
                         const std::string& node, int side, const std::string& seat);

    std::string name;
    std::string note;
    int dayCount = 0;
    // The one general value with a default other than zero, false or empty; setGeneralInfo
    // overwrites it with the rest.
    double tempAverage = 20.0;
    double tempUp = 0.0;
    double tempDown = 0.0;
    bool createTendonMatrix = false;
    // Installs and removals share this list and are told apart by the action text at the front of
    // each entry; two lists would lose the order between them.
    std::vector<ComponentInstallUninstall> m_data_component_install_uninstall;
    std::vector<TendonInstallUninstall> m_data_tendon_install_uninstall;
    // Filled by addBoundarySupport directly and through the support builders; getSupportIDByName
    // scans it from the front.
    std::vector<BoundarySupport> m_data_boundary_support;
    std::vector<MasterSlaveConstraint> m_data_master_slave_constraint;
    std::vector<ElasticConnection> m_data_elastic_connection;
    std::vector<FreedomRelease> m_data_freedom_release;
    // Filled by addPointLoad, as the next list is by addLinearLoad. The loads of the buckling
    // analysis are of other types and stay apart, inside m_data_buckling.
    std::vector<PointLoad> m_data_concentrated_load;
    std::vector<LinearLoad> m_data_linear_load;
    std::vector<ForcedDisplacement> m_data_forced_displacement;
    std::vector<GradientTemperature> m_data_gradient_temperature;
    // Part of the stage from the start and not optional: until setBasketOperation is called it
    // holds HangBasket's own defaults.
    HangBasket hangBasket;
    // Held by value, so a stage without a call to setBuckling still has an analysis, with
    // modNumber 0 and no loads.
    BucklingAnalysis m_data_buckling;
    // This text and the axis line come from setPreventInfo, the items below from
    // addPreventOverturn; neither call touches the data of the other.
    std::string m_prevent_oveturn_method;
    std::string m_pavent_axisLine;
    std::vector<PreventOverturn> m_data_prevent_oveturns;
    std::vector<AdjustChain> m_data_adjust_chain;
};

// Exported on their own, because the SPANCORE_API on the class does not cover free functions.
SPANCORE_API void to_json(nlohmann::json& j, const ConstructionJsonInterface& stage);
SPANCORE_API void from_json(const nlohmann::json& j, ConstructionJsonInterface& stage);

} // namespace Spanwork
