#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// One layer met by a drill hole: the soil or rock name and its thickness.
class SPANCORE_API TranDrillHole_SoilRock {
public:
    std::string m_strName;
    double m_dH = 0.0;
};

// One drill hole. Each new drill hole takes an ID.
class SPANCORE_API One_DrillHole {
public:
    One_DrillHole();

    void addSoilRock(const std::string& name, double thickness);

    std::string m_szName;
    double m_dElev_Top = 0.0;
    std::string m_WaterElev; // raw text
    std::vector<TranDrillHole_SoilRock> m_vecSoilRock;
    int32_t id_ = 0;
};

// The drill holes of a model.
class SPANCORE_API TranDrillHole {
public:
    // A new drill hole, owned by the caller; nothing is stored.
    std::unique_ptr<One_DrillHole> addDrillHole(const std::string& name, double topElevation,
                                                const std::string& waterElevation);
    // Takes the drill hole over and appends it; null does nothing. References
    // into m_vecDrillHole are valid until the list next grows.
    void addPdrillHole(std::unique_ptr<One_DrillHole> drillHole);

    std::vector<One_DrillHole> m_vecDrillHole;
};

SPANCORE_API void to_json(nlohmann::json& j, const TranDrillHole_SoilRock& l);
SPANCORE_API void from_json(const nlohmann::json& j, TranDrillHole_SoilRock& l);
SPANCORE_API void to_json(nlohmann::json& j, const One_DrillHole& d);
SPANCORE_API void from_json(const nlohmann::json& j, One_DrillHole& d);
SPANCORE_API void to_json(nlohmann::json& j, const TranDrillHole& t);
SPANCORE_API void from_json(const nlohmann::json& j, TranDrillHole& t);

} // namespace Spanwork
