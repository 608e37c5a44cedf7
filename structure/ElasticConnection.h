/*
 * Declares the record of an elastic link, which joins two node selections, each with a seat text,
 * and converts to JSON and back.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// A spring link between two nodes with six stiffnesses.
class SPANCORE_API ElasticConnection {
public:
    ElasticConnection();
    // Not explicit, so a string converts implicitly to a connection and draws an ID in doing so.
    ElasticConnection(const std::string& name);

    void setNode1(const std::string& seat, const std::string& componentName, const std::string& node, int side);
    void setNode2(const std::string& seat, const std::string& componentName, const std::string& node, int side);
    void setData(double dx, double dy, double dz, double rx, double ry, double rz);
    void setLinkInfo(double connectPos, double directionAngle);
    // "component1.method1(node1)-component2.method2(node2)".
    std::string getName() const;

    std::string name;
    NodeSelectedInfo node1;
    std::string seat1;
    NodeSelectedInfo node2;
    std::string seat2;
    double connectPos = 0.0;
    double directionAngle = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    // The one stiffness that does not start at zero; setData replaces it along with the rest.
    double dz = 1000000.0;
    double rx = 0.0;
    double ry = 0.0;
    double rz = 0.0;
    // Copying a connection copies this too, so a copy draws no ID of its own.
    int32_t id = 0;
};

SPANCORE_API void to_json(nlohmann::json& j, const ElasticConnection& c);
SPANCORE_API void from_json(const nlohmann::json& j, ElasticConnection& c);

} // namespace Spanwork
