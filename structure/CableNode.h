#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/Point.h"

namespace Spanwork {

// A node of a spatial main cable.
class SPANCORE_API CableNode {
public:
    CableNode();
    CableNode(double x, double y, double z);
    // Takes the point's coordinates; its type and factor are ignored.
    CableNode(Point point);

    // Exact comparison of the coordinates; nothing else counts.
    bool operator==(const CableNode& other) const;

    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    std::string specialName;
    bool isSaddle = false;
    double initialVaule = 0.0;
    double clampWeight = 0.0;
    std::string coordType;
    double ox = 0.0;
    double oy = 0.0;
    double oz = 0.0;
    double x1 = 1.0;
    double x2 = 0.0;
    double x3 = 0.0;
    double y1 = 0.0;
    double y2 = 1.0;
    double y3 = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const CableNode& node);
SPANCORE_API void from_json(const nlohmann::json& j, CableNode& node);

} // namespace Spanwork
