/*
 * Holds the point and linear loads of a pushover case in two independent lists, with JSON
 * conversions for the loads and for the whole. The types are plain data without setters, and
 * creating one draws no ID.
 */
#pragma once

// The loads of a pushover case: the stage loads without identity.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/PositionInfo.h"

namespace Spanwork {

class SPANCORE_API LinearLoadInfo {
public:
    std::string direction;
    std::string coord;
    PositionInfo startPos;
    double startLoad = 0.0;
    PositionInfo endPos;
    double endLoad = 0.0;
};

// position is a free text naming the point of application.
class SPANCORE_API ConcentratedLoadInfo {
public:
    std::string position;
    std::string coord;
    // Components start at zero, so a caller need assign just those that act.
    double fx = 0.0;
    double fy = 0.0;
    double fz = 0.0;
    double mx = 0.0;
    double my = 0.0;
    double mz = 0.0;
};

class SPANCORE_API LoadInfo {
public:
    std::vector<ConcentratedLoadInfo> pointLoad;
    std::vector<LinearLoadInfo> linearLoad;
};

// Code that calls these conversions must include the full nlohmann header, since this one brings
// in forward declarations alone.
SPANCORE_API void to_json(nlohmann::json& j, const LinearLoadInfo& load);
SPANCORE_API void from_json(const nlohmann::json& j, LinearLoadInfo& load);
SPANCORE_API void to_json(nlohmann::json& j, const ConcentratedLoadInfo& load);
SPANCORE_API void from_json(const nlohmann::json& j, ConcentratedLoadInfo& load);
SPANCORE_API void to_json(nlohmann::json& j, const LoadInfo& loads);
SPANCORE_API void from_json(const nlohmann::json& j, LoadInfo& loads);

} // namespace Spanwork
