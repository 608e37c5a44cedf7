#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/CableNode.h"
#include "structure/GJInfor.h"
#include "structure/Node.h"

namespace Spanwork {

// A spatial main cable given by its nodes. With isAutoLine the file carries
// the dip node, otherwise the initial state.
class SPANCORE_API MainCable3D {
public:
    // Draws an ID (the dip node draws none).
    MainCable3D();

    // Component nodes for the cable nodes, positioned by running plan length;
    // each draws an ID. The cable is unchanged.
    std::vector<Node> GetNodeFormat() const;

    int64_t id = 0;
    std::string name;
    LocationInfo lcInformation;
    std::vector<CableNode> cableLine;
    std::string material;
    std::string strArea = "100000";
    bool isAutoLine = true;
    double weightFactor = 1.0;
    CableNode dipNode;
    double dipCoordZ = 0.0;
    std::string initialState;
};

SPANCORE_API void to_json(nlohmann::json& j, const MainCable3D& cable);
SPANCORE_API void from_json(const nlohmann::json& j, MainCable3D& cable);

} // namespace Spanwork
