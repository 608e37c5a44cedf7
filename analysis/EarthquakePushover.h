#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/LoadInfo.h"
#include "analysis/PileCapInertialForce.h"
#include "analysis/PushoverCheckPoint.h"
#include "analysis/PushoverDisplacement.h"
#include "core/Export.h"
#include "structure/SegmentSelectedInfo.h"

namespace Spanwork {

// One static pushover case of an earthquake analysis. The builders append,
// except addMovingValue, which replaces the case's single displacement.
class SPANCORE_API EarthquakePushover {
public:
    void addInstalledComponent(int type, const std::string& component, const std::string& selectedObjects);
    void addCheckComponent(int type, const std::string& component, const std::string& selectedObjects);
    // texts: component, node, selection method; the coefficient is the
    // leading number of its text (0 for none).
    void addCheckPoint(const std::vector<std::string>& texts, const std::string& direction,
                       const std::string& coefficient);
    // start and end: component, node, dx, dy, dz. The coordinate system
    // stays empty.
    void addLinearLoad(const std::string& direction, const std::vector<std::string>& start, double startLoad,
                       const std::vector<std::string>& end, double endLoad);
    void addPointLoad(const ConcentratedLoadInfo& load);
    void addPileCapForce(const std::string& foundation, double fx, double fy, double fz, double mx, double my,
                         double mz, const std::string& coordSystem);
    void addMovingValue(int type, const std::string& component, const std::string& node,
                        const std::string& direction, const std::string& value);
    void setData(const std::string& name, double dEqualFraction, const std::string& checkMethod, bool anti_shear,
                 bool function_fix);

    std::string name;
    std::vector<SegmentSelectedInfo> installledComponent;
    std::vector<SegmentSelectedInfo> checkComponent;
    std::string checkMethod;
    bool anti_shear = false;
    std::vector<PushoverCheckPoint> checkPoint;
    bool function_fix = false;
    std::vector<PileCapInertialForce> pilecapForces;
    LoadInfo pushoverLoad;
    PushoverDisplacement movingValue;
    double dEqualFraction = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const EarthquakePushover& pushover);
SPANCORE_API void from_json(const nlohmann::json& j, EarthquakePushover& pushover);

} // namespace Spanwork
