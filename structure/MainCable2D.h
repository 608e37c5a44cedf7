#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/GJInfor.h"
#include "structure/Node.h"

namespace Spanwork {

// A main cable given in a plane: laid on a 2D control line with a sag. Its ID
// is not written, so a cable read from a file keeps the one it drew.
class SPANCORE_API MainCable2D {
public:
    // Draws an ID.
    MainCable2D();

    int64_t id = 0;
    std::string name;
    std::string material;
    double controlH = 0.0;
    int32_t fixPointNumber = 1;
    double dArea = 10000.0;
    double weightFactor = 1.0;
    LocationInfo lcInformation;
    std::vector<Node> nodeInCable;
};

SPANCORE_API void to_json(nlohmann::json& j, const MainCable2D& cable);
SPANCORE_API void from_json(const nlohmann::json& j, MainCable2D& cable);

} // namespace Spanwork
