#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// The yield surface of a plastic hinge: twelve numbers. An aggregate, zero
// until set.
struct SPANCORE_API YieldSurfaceParam {
    // The twelve values with "%g", joined by '`' (no mark after the last).
    std::string tostring() const;

    double P0 = 0.0;
    double Pt = 0.0;
    double My0 = 0.0;
    double Mz0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double b3 = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// A plastic hinge at one node, with one yield surface each for time-history,
// pushover and strength analysis. No ID is taken.
class SPANCORE_API EarthquakePlasticHinge {
public:
    EarthquakePlasticHinge() = default;
    explicit EarthquakePlasticHinge(const std::string& name);

    std::string name;
    NodeSelectedInfo node;
    std::string type;
    std::string timeHistoryHingeFeature;
    YieldSurfaceParam timeHistoryParam;
    std::string pushOverHingeFeature;
    YieldSurfaceParam pushOverParam;
    std::string strengthHingeFeature;
    YieldSurfaceParam strengthParam;
    double totalVRatio = 1.0;
    std::string equivalentPlasticHingeLength;
    std::string maxAllowableAngle;
    std::string minAxialForce;
    std::string dDuctilityCoefficient;
};

SPANCORE_API void to_json(nlohmann::json& j, const YieldSurfaceParam& param);
SPANCORE_API void from_json(const nlohmann::json& j, YieldSurfaceParam& param);
SPANCORE_API void to_json(nlohmann::json& j, const EarthquakePlasticHinge& hinge);
SPANCORE_API void from_json(const nlohmann::json& j, EarthquakePlasticHinge& hinge);

} // namespace Spanwork
