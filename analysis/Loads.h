#pragma once

// The loads of the construction and operation stages.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/PositionInfo.h"

namespace Spanwork {

// A load distributed between two positions. Every constructor but copy and
// move draws an ID; copies keep it.
class SPANCORE_API LinearLoad {
public:
    LinearLoad();
    // The second argument is the direction, the third the load case kind.
    LinearLoad(const std::string& name, const std::string& direction, const std::string& type,
               const std::string& coord);

    void setStartPostion(const std::string& component, const std::string& node, double dx, double dy, double dz);
    void setEndPosition(const std::string& component, const std::string& node, double dx, double dy, double dz);
    void setLoad(double startLoad, double endLoad);

    int32_t id = 0;
    std::string name;
    std::string type;
    std::string direction;
    std::string coord;
    PositionInfo startPos;
    double startLoad = 0.0;
    PositionInfo endPos;
    double endLoad = 0.0;
};

// Three forces and three moments at one position.
class SPANCORE_API PointLoad {
public:
    PointLoad();
    PointLoad(const std::string& name, const std::string& type, const std::string& coord);

    void setPosition(const std::string& component, const std::string& node, double dx, double dy, double dz);
    void setLoad(double fx, double fy, double fz, double mx, double my, double mz);

    int32_t id = 0;
    std::string name;
    std::string type;
    PositionInfo position;
    std::string coord;
    double fx = 0.0;
    double fy = 0.0;
    double fz = 0.0;
    double mx = 0.0;
    double my = 0.0;
    double mz = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const LinearLoad& load);
SPANCORE_API void from_json(const nlohmann::json& j, LinearLoad& load);
SPANCORE_API void to_json(nlohmann::json& j, const PointLoad& load);
SPANCORE_API void from_json(const nlohmann::json& j, PointLoad& load);

} // namespace Spanwork
