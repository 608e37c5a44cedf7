/*
 * Holds a transverse live-load case evaluated by influence lines, with the JSON conversions for it
 * and its layout types. A case starts from a constructor and is filled by the add and set methods,
 * but its data is public and can also be written directly. Load factors are tied to positions,
 * while the lane bands sit in a nested layout with its own start position. The impact factor has
 * two separate homes: a direct pair of numbers and a design-code method record.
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

// One band of a transverse layout.
class SPANCORE_API HArrange {
public:
    std::string type;
    double width = 0.0;
    int32_t laneNum = 0;
};

// Where a transverse layout starts and its bands across the deck.
class SPANCORE_API HorizontalLayoutData {
public:
    void setStartPosition(const std::string& component, const std::string& node, double dx, double dy, double dz);
    void addArrange(const std::string& type, double width, int laneNum);

    PositionInfo m_start_position;
    std::vector<HArrange> arrange;
};

// The transverse live-load case, evaluated by influence lines. The library
// only holds and writes it.
class SPANCORE_API HorizontalInfluenceLine {
public:
    // Both draw an ID.
    HorizontalInfluenceLine();
    HorizontalInfluenceLine(const std::string& name, const std::string& activeLoad, const std::string& crowd);

    void addBridgeDeck(const std::string& name);
    // The offsets default to zero, so a component and a node are enough to name a position.
    void addFactor(double dFactor, const std::string& component, const std::string& node, double dx = 0.0,
                   double dy = 0.0, double dz = 0.0);
    void addCrowdFactor(double dFactor, const std::string& component, const std::string& node, double dx = 0.0,
                        double dy = 0.0, double dz = 0.0);
    void setHorizontalStartPosition(const std::string& component, const std::string& node, double dx = 0.0,
                                    double dy = 0.0, double dz = 0.0);
    void addHorizontalArrange(const std::string& type, double width, int laneNum);
    void setImpactFactor(double p, double n);
    // The highway dF and the railway df are different coefficients whose names differ only in
    // case.
    void setImpactFactorStandMethod(const std::string& structorType, double dL, double dM1, double dF, double dN,
                                    double dHg, const std::string& strComponent, const std::string& strNode,
                                    int iSide);
    void setImpactFactorStandMethodRailWay(const std::string& structorType, double dL, double dhc, double dh,
                                           double dnada, double df, const std::string& strComponent,
                                           const std::string& strNode, int iSide);

    std::string name;
    std::vector<std::string> units;
    std::string activeLoad;
    // The position comes first in the pair, although addFactor takes the factor first.
    std::vector<std::pair<PositionInfo, double>> activeFactor;
    std::string crowd;
    std::vector<std::pair<PositionInfo, double>> crowdFactor;
    HorizontalLayoutData bridgeLayout;
    // Kept as numbers here, whereas InfluenceSurface stores its pair as texts.
    double impactFactorP = 0.0;
    double impactFactorN = 0.0;
    ImpactStandMethod impactStandMethod;
    int32_t id = 0;
};

// These are free functions in the namespace of their types, which is how nlohmann::json finds
// them. The header needs just the forward declarations; code that calls them must include the full
// library header.
SPANCORE_API void to_json(nlohmann::json& j, const HArrange& band);
SPANCORE_API void from_json(const nlohmann::json& j, HArrange& band);
SPANCORE_API void to_json(nlohmann::json& j, const HorizontalLayoutData& layout);
SPANCORE_API void from_json(const nlohmann::json& j, HorizontalLayoutData& layout);
SPANCORE_API void to_json(nlohmann::json& j, const HorizontalInfluenceLine& line);
SPANCORE_API void from_json(const nlohmann::json& j, HorizontalInfluenceLine& line);

} // namespace Spanwork
