#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A ground-motion record: a name and its points [x, y] (time, acceleration).
class SPANCORE_API SeismicWave {
public:
    void addData(double x, double y);
    // "x,y;x,y" with trimDecimalText numbers; empty for no points.
    std::string getWave() const;

    std::string name;
    std::vector<std::array<double, 2>> wave;
};

SPANCORE_API void to_json(nlohmann::json& j, const SeismicWave& wave);
SPANCORE_API void from_json(const nlohmann::json& j, SeismicWave& wave);

} // namespace Spanwork
