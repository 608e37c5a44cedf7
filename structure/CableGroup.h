#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/Node.h"

namespace Spanwork {

// One stay cable between two nodes; each node draws an ID.
class SPANCORE_API SlopeCable {
public:
    std::string name;
    Node nodeLeft;
    Node nodeRight;
    double dArea = 0.0;
};

// A group of stay cables named by the numbers or names of the nodes they
// connect. The single cables are neither written nor read.
class SPANCORE_API CableGroup {
public:
    // Draws an ID.
    CableGroup();

    // Does nothing: singleSlopCable is filled only by direct access.
    void CreateSlopCable();

    int64_t id = 0;
    std::string name;
    std::string slopeNumberName = "S";
    int32_t cableNumber = 0;
    bool isSubGroup = false;
    std::string mainGroupName;
    std::string leftNumberMode;
    std::string leftNumber;
    std::string rightNumberMode;
    std::string rightNumber;
    std::string leftAnchorPos;
    std::string rightAnchorPos;
    bool isDrawLeft = true;
    std::string materialName;
    double area = 9000.0;
    std::vector<double> areaMap;
    std::vector<SlopeCable> singleSlopCable;
};

SPANCORE_API void to_json(nlohmann::json& j, const SlopeCable& cable);
SPANCORE_API void from_json(const nlohmann::json& j, SlopeCable& cable);
SPANCORE_API void to_json(nlohmann::json& j, const CableGroup& group);
SPANCORE_API void from_json(const nlohmann::json& j, CableGroup& group);

} // namespace Spanwork
