#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The inertial force of a pile cap in a pushover case: three forces and
// three moments in a coordinate system (the global one by default).
class SPANCORE_API PileCapInertialForce {
public:
    PileCapInertialForce();

    void setData(const std::string& foundation, double fx, double fy, double fz, double mx, double my, double mz,
                 const std::string& coordSystem);
    // The eight members, each followed by a comma, the forces with "%g".
    std::string tostring() const;

    std::string m_fundation;
    double m_fx = 0.0;
    double m_fy = 0.0;
    double m_fz = 0.0;
    double m_mx = 0.0;
    double m_my = 0.0;
    double m_mz = 0.0;
    std::string m_coordSystem;
};

SPANCORE_API void to_json(nlohmann::json& j, const PileCapInertialForce& force);
SPANCORE_API void from_json(const nlohmann::json& j, PileCapInertialForce& force);

} // namespace Spanwork
