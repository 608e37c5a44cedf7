/*
 * Declares the record that gathers the inputs of one seismic case, from masses, loads and supports
 * to hinges, waves and pushovers. Callers fill it through the add and set methods or straight
 * through the public members, since both reach the same data. No method has to be called before
 * another. The two free functions at the end let the JSON library convert a case as a whole.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/BucklingAnalysis.h"
#include "analysis/EarthquakeAnalysisGeneral.h"
#include "analysis/EarthquakeDamping.h"
#include "analysis/EarthquakeMass.h"
#include "analysis/EarthquakePlasticHinge.h"
#include "analysis/EarthquakePushover.h"
#include "analysis/Load.h"
#include "analysis/ResponseSpectrum.h"
#include "analysis/SeismicWave.h"
#include "analysis/TimeHistory.h"
#include "core/Export.h"
#include "structure/BoundarySupport.h"
#include "structure/ElasticConnection.h"
#include "structure/FreedomRelease.h"
#include "structure/MasterSlaveConstraint.h"
#include "structure/NonlinearConnection.h"

namespace Spanwork {

// One earthquake analysis case: everything the seismic analysis needs beyond
// the structure. It takes no ID; the add... methods store copies unchecked.
class SPANCORE_API EarthquakeJsonInterface {
public:
    // Has to stay: the JSON library's usual get first makes a default case and then reads into it.
    EarthquakeJsonInterface() = default;
    // Marked explicit so that a plain string is not silently turned into a case.
    explicit EarthquakeJsonInterface(const std::string& name);

    // texts: component, node, x, y, z (missing entries empty).
    void addPointMass(const std::vector<std::string>& texts, double mass);
    // Both text lists are read like the one of addPointMass, in the same order. One mass value is
    // stored for the whole stretch.
    void addLinearMass(const std::vector<std::string>& beginTexts, const std::vector<std::string>& endTexts,
                       double mass);
    void addLinearLoad(const BucklingLinearLoad& load);
    void addPointLoad(const BucklingPointLoad& load);
    void addStiffnessFactor(const std::string& t1, const std::string& t2, const std::string& t3,
                            const std::string& t4, const std::string& t5);
    // The row [component, "type|component|node|method"].
    void addStiffnessFactor(const std::string& component, const std::string& node, int selectMethod);
    void addBoundarySupport(const BoundarySupport& support);
    void addMasterSlave(const MasterSlaveConstraint& constraint);
    void addFreedomRelease(const FreedomRelease& release);
    void addElasticConnection(const ElasticConnection& connection);
    void addNonlinear(const NonlinearConnection& connection);
    void addDamping(const EarthquakeDamping& damping);
    void addPlasticHinge(const EarthquakePlasticHinge& hinge);
    // Replaces the spectrum held so far, unlike the add methods around it.
    void setResponseSpectrum(const ResponseSpectrum& spectrum);
    void addWave(const SeismicWave& wave);
    void addTHistory(const TimeHistory& history);
    void addPushover(const EarthquakePushover& pushover);

    // Supports built from a pattern; each draws one ID. addSXSupport2 with
    // kind below 3 is addSXSupport, otherwise Dz is a spring of k2 when k2 is
    // above 1.0; k1 has no use.
    void addSXSupport(const std::string& name, const std::string& component, const std::string& node, int side,
                      const std::string& seat);
    void addZXSupport(const std::string& name, const std::string& component, const std::string& node, int side,
                      const std::string& seat);
    void addSXSupport2(int kind, double k1, double k2, const std::string& name, const std::string& component,
                       const std::string& node, int side, const std::string& seat);

    std::string name;
    // No method sets this; callers fill it directly or read it from JSON.
    EarthquakeAnalysisGeneral general;
    std::vector<EarthquakePointMass> pointMass;
    std::vector<EarthquakeLinerMass> linerMass;
    // Holds linear and point loads in two lists, which addLinearLoad and addPointLoad extend.
    Load loads;
    // One inner list per stiffness row; its length depends on the addStiffnessFactor overload that
    // made it.
    std::vector<std::vector<std::string>> flexuralRigiditys;
    // Takes the supports passed to addBoundarySupport as well as those built by the SX and ZX
    // methods, so an index here counts both kinds.
    std::vector<BoundarySupport> supports;
    std::vector<MasterSlaveConstraint> constraints;
    std::vector<FreedomRelease> freedomReleases;
    std::vector<ElasticConnection> elasticConnections;
    std::vector<NonlinearConnection> nonlinearConnections;
    std::vector<EarthquakeDamping> dampings;
    std::vector<EarthquakePlasticHinge> plasticHinges;
    // One record and not a list, in spite of the plural name.
    ResponseSpectrum responseSpectrums;
    std::vector<SeismicWave> waves;
    std::vector<TimeHistory> timeHistories;
    std::vector<EarthquakePushover> pushovers;
};

// Both functions must stay in the namespace of the class, because the JSON library finds them by
// argument-dependent lookup.
SPANCORE_API void to_json(nlohmann::json& j, const EarthquakeJsonInterface& quake);
SPANCORE_API void from_json(const nlohmann::json& j, EarthquakeJsonInterface& quake);

} // namespace Spanwork
