/*
 * Declares a buckling analysis as plain public data: a few settings and two lists that own their
 * loads by value. A caller builds a load, gives it a position and values, then adds it; since
 * adding copies, the load must be complete by then. The JSON functions are free functions in the
 * namespace of the types, where nlohmann::json finds them by argument-dependent lookup.
 */
#pragma once

// A buckling analysis and its loads; earthquake cases use the two load
// classes too.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/PositionInfo.h"

namespace Spanwork {

// A concentrated force and moment at a position. Every constructor but copy
// and move draws an ID; copies keep it.
class SPANCORE_API BucklingPointLoad {
public:
    BucklingPointLoad(); // global coordinates
    BucklingPointLoad(const std::string& name, const std::string& coord);

    void setPosition(const std::string& component, const std::string& node, double dx, double dy, double dz);
    void setLoad(double fx, double fy, double fz, double mx, double my, double mz);
    // "`position`fx`fy`fz`mx`my`mz`coord~".
    std::string getStr() const;

    // Both constructors initialise id with a drawn ID, so this 0 does not take effect in them.
    int64_t id = 0;
    std::string name;
    std::string coord;
    PositionInfo position;
    double fx = 0.0;
    double fy = 0.0;
    double fz = 0.0;
    double mx = 0.0;
    double my = 0.0;
    double mz = 0.0;
};

// A load distributed between two positions.
class SPANCORE_API BucklingLinearLoad {
public:
    // Draws an ID at once but leaves name and direction empty and both end values 0.
    BucklingLinearLoad();
    BucklingLinearLoad(const std::string& name, const std::string& direction);

    void setStartPostion(const std::string& component, const std::string& node, double dx, double dy, double dz);
    void setEndPpsition(const std::string& component, const std::string& node, double dx, double dy, double dz);
    void setLoad(double startLoad, double endLoad);
    // "~`direction`start`startLoad`end`endLoad`".
    std::string getStr() const;

    int64_t id = 0;
    std::string name;
    std::string direction;
    // startLoad belongs to startPos and endLoad to endPos; getStr writes each position just before
    // its value.
    PositionInfo startPos;
    double startLoad = 0.0;
    PositionInfo endPos;
    double endLoad = 0.0;
};

// Carries no ID of its own, unlike its loads. By default modNumber is 0 and the texts and lists
// are empty.
class SPANCORE_API BucklingAnalysis {
public:
    BucklingAnalysis() = default;
    // Sets the three settings alone; the lists start empty and are filled by the add calls.
    BucklingAnalysis(int modNumber, const std::string& wholeTemp, const std::string& gradientTemp);

    void addlinearLoad(const BucklingLinearLoad& load);
    void addPointLoad(const BucklingPointLoad& load);

    int modNumber = 0;
    std::string wholeTemp;
    std::string gradientTemp;
    std::vector<BucklingLinearLoad> linearLoads;
    std::vector<BucklingPointLoad> pointLoads;
};

SPANCORE_API void to_json(nlohmann::json& j, const BucklingPointLoad& load);
SPANCORE_API void from_json(const nlohmann::json& j, BucklingPointLoad& load);
SPANCORE_API void to_json(nlohmann::json& j, const BucklingLinearLoad& load);
SPANCORE_API void from_json(const nlohmann::json& j, BucklingLinearLoad& load);
SPANCORE_API void to_json(nlohmann::json& j, const BucklingAnalysis& analysis);
SPANCORE_API void from_json(const nlohmann::json& j, BucklingAnalysis& analysis);

} // namespace Spanwork
