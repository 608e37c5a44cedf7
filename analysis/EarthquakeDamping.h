#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// A damper between two nodes. Unlike a connection it takes no ID, and its
// position, angle and coefficients are kept as the user typed them.
class SPANCORE_API EarthquakeDamping {
public:
    EarthquakeDamping() = default;
    explicit EarthquakeDamping(const std::string& name);

    std::string name;
    NodeSelectedInfo node1;
    std::string seat1;
    NodeSelectedInfo node2;
    std::string seat2;
    std::string connectPos;
    bool m_bground = false;
    std::string directionAngle;
    std::string stiffnessCoeff;
    std::string dampingFactor;
    std::string dampingExponent;
};

SPANCORE_API void to_json(nlohmann::json& j, const EarthquakeDamping& damping);
SPANCORE_API void from_json(const nlohmann::json& j, EarthquakeDamping& damping);

} // namespace Spanwork
