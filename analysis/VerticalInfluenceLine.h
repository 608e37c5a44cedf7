/*
 * Holds the inputs of one case as public members, with methods that fill them; code may use either
 * way, because the methods add no checks of their own. The JSON functions at the end stand in the
 * namespace of the class so that nlohmann::json finds them by argument-dependent lookup.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/ImpactStandMethod.h"
#include "core/Export.h"
#include "structure/PositionInfo.h"

namespace Spanwork {

// The longitudinal live-load case, evaluated by influence lines. The library
// only holds and writes it.
class SPANCORE_API VerticalInfluenceLine {
public:
    // Both draw an ID.
    VerticalInfluenceLine();
    // Sets only these four members and the ID; the lists start empty and the numbers at 0.0.
    VerticalInfluenceLine(const std::string& name, double span, const std::string& activeLoad,
                          const std::string& drivingLine);

    void addBridgeDeck(const std::string& name);
    // The position's type is 0 for a node number, 1 for a node name.
    void addFactor(double dFactor, const std::string& component, const std::string& node, double dx = 0.0,
                   double dy = 0.0, double dz = 0.0);
    void setPartialArrange(const std::string& text);
    void setWalkWidth(double width);
    void setImpactFactor(double p, double n);
    // Takes the five highway values; the railway form below shares only dL with it among the
    // numbers.
    void setImpactFactorStandMethod(const std::string& structorType, double dL, double dM1, double dF, double dN,
                                    double dHg, const std::string& strComponent, const std::string& strNode,
                                    int iSide);
    void setImpactFactorStandMethodRailWay(const std::string& structorType, double dL, double dhc, double dh,
                                           double dnada, double df, const std::string& strComponent,
                                           const std::string& strNode, int iSide);

    std::string name;
    double span = 0.0;
    std::string activeLoad;
    std::string drivingLine;
    std::vector<std::string> units;
    // One position and its factor per entry, in the order they were added.
    std::vector<std::pair<PositionInfo, double>> activeFactor;
    std::string partialLoadD;
    double impactFactorP = 0.0;
    double impactFactorN = 0.0;
    ImpactStandMethod impactStandMethod;
    double sidewalkWidth = 0.0;
    // A copy of the object keeps the same id, since only the two constructors above draw one.
    int32_t id = 0;
};

SPANCORE_API void to_json(nlohmann::json& j, const VerticalInfluenceLine& line);
SPANCORE_API void from_json(const nlohmann::json& j, VerticalInfluenceLine& line);

} // namespace Spanwork
