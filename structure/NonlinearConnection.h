#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// A bilinear spring: initial stiffness, stiffness after yield, yield force.
class SPANCORE_API StiffnessPtr {
public:
    double initialRigidity = 0.0;
    double yieldRigidity = 0.0;
    double yieldStrength = 0.0;
};

// The bilinear spring of each degree of freedom of a nonlinear link.
class SPANCORE_API Characteristic {
public:
    StiffnessPtr dx;
    StiffnessPtr dy;
    StiffnessPtr dz;
    StiffnessPtr rx;
    StiffnessPtr ry;
    StiffnessPtr rz;
};

// A link between two nodes whose numbers are texts passed through unchanged.
class SPANCORE_API NonlinearConnection {
public:
    NonlinearConnection();

    // Sets the dx spring only; the pointer lives as long as the connection.
    Characteristic* setDx(double initialRigidity, double yieldRigidity, double yieldStrength);

    std::string name;
    NodeSelectedInfo node1;
    std::string seat1;
    NodeSelectedInfo node2;
    std::string seat2;
    std::string connectPos;
    bool m_is_node2_fixed = false;
    std::string directionAngle;
    std::string direction;
    std::string stiffness;
    std::string stiffness2nd;
    std::string yieldStrength;
    Characteristic characteristic;
    int32_t seat1Id = 0;
    int32_t seat2Id = 0;
    int32_t id = 0;
};

SPANCORE_API void to_json(nlohmann::json& j, const StiffnessPtr& s);
SPANCORE_API void from_json(const nlohmann::json& j, StiffnessPtr& s);
SPANCORE_API void to_json(nlohmann::json& j, const Characteristic& c);
SPANCORE_API void from_json(const nlohmann::json& j, Characteristic& c);
SPANCORE_API void to_json(nlohmann::json& j, const NonlinearConnection& c);
SPANCORE_API void from_json(const nlohmann::json& j, NonlinearConnection& c);

} // namespace Spanwork
