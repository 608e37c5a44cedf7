#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// One control point of a tendon or bar profile: two named reference lines,
// the offsets from them (mm), a bend radius (mm) and a mode. Points are
// stored and written; nothing is computed from them.
//
// The two JSON functions are virtual while the destructor is not: points are
// held by value and never deleted through a base pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class SPANCORE_API refPoint {
public:
    refPoint();
    refPoint(const refPoint& other);
    refPoint& operator=(const refPoint& other);
    ~refPoint();

    virtual void toJson(nlohmann::json& j) const;
    virtual void fromJson(const nlohmann::json& j);

    std::string m_xRefLine;
    std::string m_yRefLine;
    double m_xOffset = 0.0;
    double m_yOffset = 0.0;
    int32_t m_bRMode = 0;
    double m_dRadius = 0.0;
};
#pragma GCC diagnostic pop

SPANCORE_API void to_json(nlohmann::json& j, const refPoint& p);
SPANCORE_API void from_json(const nlohmann::json& j, refPoint& p);

// Internal: builds a point from its six values and appends it, for the
// owners' addRefPoint builders (which take mode and radius in either order).
SPANCORE_API void appendRefPoint(std::vector<refPoint>& points, const std::string& xRefLine,
                                 const std::string& yRefLine, double xOffset, double yOffset, int mode, double radius);

} // namespace Spanwork
